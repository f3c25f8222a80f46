// The photowell's desktop commands: the chosen photos as the screensaver, one of them as the
// desktop's wallpaper, and a panorama made of them by the outside panorama program.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include "src/actions/ScreensaverAction.h"
#include "src/actions/VistapanExecuteAction.h"
#include "src/actions/WallpaperAction.h"
#include "src/dialogs/DesktopWallpaperDlg.h"
#include "src/frame/MainFrame.h"

void AlbumPhotowellModeCT::OnScreensaver()
{
    CPtrArray items;
    Kernel::CPtr<Cmd> linkPaths;
    if (IsVista64() || !GatherItems(ActionScreensaver, AskWholeAlbum, items, &linkPaths))
        return;
    QueueAction(new ScreensaverAction(AlbumItemsOf(items)), ActionScreensaver, linkPaths.GetPtr());
}

void AlbumPhotowellModeCT::OnWallpaper()
{
    const CommandScopeContext context = AlbumScopeContext();
    if (context.user == nullptr)
        return;
    // The layout first; the one item is gathered once it is chosen.
    DesktopWallpaperDlg dialog(*context.user, MainFrame::GetMainFrame());
    if (dialog.DoModal() != IDOK)
        return;
    CPtrArray items;
    Kernel::CPtr<Cmd> linkPaths;
    if (!GatherItems(ActionWallpaper, AskNothing, items, &linkPaths))
        return;
    QueueAction(new WallpaperAction(AlbumItemsOf(items), dialog.GetLayout()), ActionWallpaper, linkPaths.GetPtr());
}

void AlbumPhotowellModeCT::OnCreatePanorama()
{
    CPtrArray items;
    Kernel::CPtr<Cmd> linkPaths;
    if (!GatherItems(ActionPanorama, AskWholeAlbum, items, &linkPaths))
        return;
    QueueAction(new VistapanExecuteAction(AlbumItemsOf(items)), ActionPanorama, linkPaths.GetPtr());
}
