#pragma once
// MonthModeHitTestTracker: the tracker of the calendar views: the month cell under the pointer,
// its day cell and the day's parts (picture, number band with its diary and event icons), or over
// the date banner its arrows and period cells.
#include "src/views/tools/HitTestTracker.h"

class MonthMode;
class MonthModeDateBannerItem;
class MonthModeItem;
class MonthModeItemDay;
class MonthModeSelectTool;
class LtUserMemBitmap;

class MonthModeHitTestTracker : public HitTestTracker {
    DECLARE_DYNAMIC(MonthModeHitTestTracker)
public:
    void Attach(UINT intervalMs, CWnd* window, MonthModeSelectTool* tool);
    int HitTest(const CPoint& point, int& kind) override;
    void OnHitChanged() override;
    CPoint GetPointerPosition() override { return GetMessagePointInOwner(); }

    // The months are about to go: nothing may name their cells.
    void Forget();

    MonthModeItem* GetMonth() const { return m_month; }
    MonthModeItemDay* GetDay() const { return m_day; }
    MonthModeDateBannerItem* GetHeading() const { return m_heading; }
    MonthModeSelectTool* GetTool() const { return m_tool; }

protected:
    // The tool's mode while the view shows it; null otherwise.
    MonthMode* GetShownMode() const;
    void TestMonth(MonthMode* mode, const CPoint& point, int& kind);
    void TestBanner(MonthMode* mode, const CPoint& point, int& kind);

    MonthModeSelectTool* m_tool = nullptr;
    CWnd* m_window = nullptr;
    MonthModeItem* m_month = nullptr;
    MonthModeItem* m_previousMonth = nullptr;
    MonthModeItemDay* m_day = nullptr;
    MonthModeItemDay* m_previousDay = nullptr;
    MonthModeDateBannerItem* m_heading = nullptr;
    MonthModeDateBannerItem* m_previousHeading = nullptr;
};

// Whether a point relative to a picture's corner lies on it: everywhere except the transparent
// pixels of a 32-bit picture, so a point outside the picture counts as on it.
BOOL IsOnPicture(const LtUserMemBitmap* picture, const CPoint& point);
