#pragma once
// AlbumTimelineModeCT: the Date view's command target: "Find in Timeline", and the view kept in
// step with the date navigator's selection. The mode makes it when it is attached.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

class CCmdUI;
class TimelineMode;

class AlbumTimelineModeCT : public AlbumPhotowellModeCT {
    DECLARE_DYNAMIC(AlbumTimelineModeCT)
public:
    static constexpr UINT FindInTimelineCommand = 3711;

    explicit AlbumTimelineModeCT(TimelineMode* mode);

    int OnHint(Hint* hint) override;

    TimelineMode* GetTimelineMode() const { return m_timelineMode; }

protected:
    void OnFindInTimeline();
    void OnUpdateFindInTimeline(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()

private:
    TimelineMode* m_timelineMode;
};
