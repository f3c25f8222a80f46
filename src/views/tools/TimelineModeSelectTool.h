#pragma once
// TimelineModeSelectTool: the Date view's select tool: the photowell's, with a tracker that also
// knows the date banners and a tooltip over a banner listing the day's events, its diary text and
// its photos with their first and last time.
#include "src/views/tools/PhotowellModeSelectTool.h"

class TimelineMode;
class TimelineModeDateSection;
class TimelineModeHitTestTracker;

class TimelineModeSelectTool : public PhotowellModeSelectTool {
public:
    // A banner's tooltip id: above every hit kind, one for each section, so that another banner
    // renews the tooltip.
    static constexpr int SectionToolTipBase = 0x10000;

    TimelineModeSelectTool(CWnd* view, TimelineMode* mode);

    void CreateHitTestTracker() override;
    BOOL GetToolTipText(NMTTDISPINFO* info) override;
    BOOL GetToolTipRect(int* toolTipId, CRect* rect) override;
    virtual void OnSectionHoverChanged(TimelineModeDateSection* previous, TimelineModeDateSection* section,
                                       int previousKind, int kind);

    // The banner's tooltip: empty for a day with no events, diary text or photos.
    CString GetSectionToolTip(TimelineModeDateSection* section);
    TimelineModeHitTestTracker* GetSectionTracker() const;

private:
    TimelineMode* m_timelineMode;
};
