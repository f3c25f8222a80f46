/*
 * Puts the chapter points it was built with into the open project before announcing the change,
 * and returns FALSE when no project is open.
 */
#include "outside/burn/CmdSetChapterPoints.h"

#include "outside/burn/BurnUI.h"

CmdSetChapterPoints::CmdSetChapterPoints(UINT textId, int flags, const ChapterPointList& chapters)
    : m_textId(textId), m_flags(flags), m_chapters(chapters)
{
}

BOOL CmdSetChapterPoints::Do()
{
    BurnUI* project = BurnUI::Instance();
    if (project == nullptr)
        return FALSE;
    project->GetBurnInfo().SetChapterPoints(m_chapters);
    project->OnChapterPointsChanged();
    return TRUE;
}
