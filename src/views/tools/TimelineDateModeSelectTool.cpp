/*
 * Hands one mode pointer both to the base tool and to its own typed member.
 */
#include "src/views/tools/TimelineDateModeSelectTool.h"

#include "src/views/timeline/TimelineDateMode.h"

TimelineDateModeSelectTool::TimelineDateModeSelectTool(CWnd* view, TimelineDateMode* mode)
    : TimelineModeSelectTool(view, mode), m_timelineDateMode(mode)
{
}
