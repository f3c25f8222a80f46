#include "src/commandtargets/ModeCommandTargets.h"

#include "src/commandtargets/AlbumFolderModeCT.h"
#include "src/commandtargets/AlbumTimelineModeCT.h"
#include "src/views/folder/FolderMode.h"
#include "src/views/timeline/TimelineMode.h"

OUICmdTarget* MakeModeCommandTarget(AlbumViewMode* mode)
{
    if (auto* folder = dynamic_cast<FolderMode*>(mode))
        return new AlbumFolderModeCT(folder);
    if (auto* timeline = dynamic_cast<TimelineMode*>(mode))
        return new AlbumTimelineModeCT(timeline);
    return AlbumPhotowellModeCT::MakeForMode(mode);
}
