#pragma once
// MonthModeDateBanner: the sliding strip of periods above the calendar (months in the Month view,
// years in the Year view), with a bar of each period's photo count.
#include "platform/core/Geometry.h"
#include "platform/core/OleDateTime.h"

class MonthMode;

class MonthModeDateBanner {
public:
    MonthModeDateBanner() = default;
    virtual ~MonthModeDateBanner() = default;
    MonthModeDateBanner(const MonthModeDateBanner&) = delete;
    MonthModeDateBanner& operator=(const MonthModeDateBanner&) = delete;

    virtual void Attach(MonthMode* mode) { m_mode = mode; }
    virtual void SetDate(const COleDateTime& date) { m_date = date; }
    virtual void SetSize(const CRect& rect) { m_rect = rect; }

    void UpdateCounts() {}
    // TRUE once the current period sits on the box.
    BOOL Slide(double step)
    {
        (void)step;
        return TRUE;
    }
    // TRUE once every bar shows its count.
    BOOL AnimateBars(double step)
    {
        (void)step;
        return TRUE;
    }

    MonthMode* GetMode() const { return m_mode; }
    const COleDateTime& GetDate() const { return m_date; }
    const CRect& GetRect() const { return m_rect; }

protected:
    MonthMode* m_mode = nullptr;
    COleDateTime m_date;
    CRect m_rect{0, 0, 0, 0};
};
