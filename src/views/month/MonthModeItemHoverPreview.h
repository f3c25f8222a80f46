#pragma once
// MonthModeItemHoverPreview: the preview that plays a calendar day's only item in place over the
// day's picture in the month and year calendars, after the pointer has rested there for the delay.
#include "src/views/ItemHoverPreview.h"

class MonthModeItemDay;

class MonthModeItemHoverPreview : public ItemHoverPreview {
    DECLARE_DYNAMIC(MonthModeItemHoverPreview)
public:
    MonthModeItemHoverPreview() = default;
    ~MonthModeItemHoverPreview() override;

    // Arms the preview for a day holding exactly one item; a null day closes it. 1 when armed or
    // unchanged.
    int ShowForItem(CWnd* view, MonthModeItemDay* day);
    MonthModeItemDay* GetDay() const { return m_day; }

protected:
    AlbumItem* CurrentAlbumItem() override;
    void ClearTarget() override { m_day = nullptr; }
    DWORD GetEraseColour() const override;

private:
    MonthModeItemDay* m_day = nullptr;
};
