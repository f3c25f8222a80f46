/*
 * Chooses the command target for a view mode by its runtime type, and finds the main frame's
 * command groups. The casts are tried in order and the first match wins; a mode that matches none,
 * or a null one, goes on to AlbumPhotowellModeCT::MakeForMode.
 */
#include "src/commandtargets/ModeCommandTargets.h"

#include "src/commandtargets/AlbumFolderModeCT.h"
#include "src/commandtargets/AlbumPhotowellInfoModeCT.h"
#include "src/commandtargets/AlbumTimelineModeCT.h"
#include "src/frame/MainFrame.h"
#include "src/views/folder/FolderMode.h"
#include "src/views/swatch/PhotowellInfoMode.h"
#include "src/views/timeline/TimelineMode.h"

OUICmdGrpMgr* FindMainCommandGroups()
{
    MainFrame* frame = MainFrame::GetMainFrame();
    return frame != nullptr ? frame->GetCmdGrpMgr() : nullptr;
}

OUICmdTarget* MakeModeCommandTarget(AlbumViewMode* mode)
{
    if (auto* folder = dynamic_cast<FolderMode*>(mode))
        return new AlbumFolderModeCT(folder);
    if (auto* timeline = dynamic_cast<TimelineMode*>(mode))
        return new AlbumTimelineModeCT(timeline);
    if (auto* info = dynamic_cast<PhotowellInfoMode*>(mode))
        return new AlbumPhotowellInfoModeCT(info);
    return AlbumPhotowellModeCT::MakeForMode(mode);
}
