#pragma once
// TimelineDateModeSelectTool: the select tool of the Date view beside the calendars; the Date
// view's own, bound to the narrowed mode.
#include "src/views/tools/TimelineModeSelectTool.h"

class TimelineDateMode;

class TimelineDateModeSelectTool : public TimelineModeSelectTool {
public:
    TimelineDateModeSelectTool(CWnd* view, TimelineDateMode* mode);

    TimelineDateMode* GetTimelineDateMode() const { return m_timelineDateMode; }

private:
    TimelineDateMode* m_timelineDateMode;
};
