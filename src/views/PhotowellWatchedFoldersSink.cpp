/*
 * Passes newly arrived files to the active photowell, does nothing when none is active, and
 * reports the frame's disabled state as busy.
 */
#include "src/views/PhotowellWatchedFoldersSink.h"

#include "src/archive/WatchedFolders.h"
#include "src/base/AppHelpers.h"
#include "src/views/AlbumViews.h"
#include "src/views/photowell/PhotowellMode.h"

BOOL PhotowellWatchedFoldersSink::IsUserInterfaceBusy()
{
    return IsMainFrameDisabled();
}

void PhotowellWatchedFoldersSink::AddNewFiles(const CStringArray& paths, int mode)
{
    // The mode is the choice itself: 1 shows the chooser, 0 adds at once.
    if (PhotowellMode* photowell = GetActivePhotowellMode())
        photowell->AddFiles(paths, mode != 0 ? TRUE : FALSE, FALSE);
}

void PhotowellWatchedFoldersSink::Install()
{
    // Static, so that the address given to SetSink stays valid after Install returns.
    static PhotowellWatchedFoldersSink sink;
    WatchedFolders::SetSink(&sink);
}
