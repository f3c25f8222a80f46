#pragma once
// MonthModeItemHoverPreview: the enlarged preview that opens over a day's picture while the
// pointer rests on it. Until the preview window exists it shows nothing.
class CWnd;
class MonthModeItemDay;

class MonthModeItemHoverPreview {
public:
    MonthModeItemHoverPreview() = default;
    virtual ~MonthModeItemHoverPreview() = default;
    MonthModeItemHoverPreview(const MonthModeItemHoverPreview&) = delete;
    MonthModeItemHoverPreview& operator=(const MonthModeItemHoverPreview&) = delete;

    // A null day hides the preview.
    virtual void ShowForDay(CWnd* view, MonthModeItemDay* day)
    {
        (void)view;
        (void)day;
    }
    void Hide() { ShowForDay(nullptr, nullptr); }
};
