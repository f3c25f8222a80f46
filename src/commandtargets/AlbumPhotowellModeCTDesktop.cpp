// The photowell's desktop commands: the chosen photos as the screensaver, one of them as the
// desktop's wallpaper, and a panorama made of them by the outside panorama program.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include "src/actions/ActionState.h"
#include "src/actions/ScreensaverAction.h"
#include "src/actions/VistapanExecuteAction.h"
#include "src/actions/WallpaperAction.h"
#include "src/dialogs/DesktopWallpaperDlg.h"
#include "src/frame/MainFrame.h"
#include "src/items/ASyncExecute.h"

void AlbumPhotowellModeCT::OnScreensaver()
{
    // A screensaver still waiting to start gives way to the new choice.
    if (ASyncExecute* queue = MainFrame::GetAppSeam().GetAsyncQueue()) {
        CArray<int> screensavers;
        screensavers.Add(ActionScreensaver);
        queue->CancelActions(screensavers);
    }
    CPtrArray items;
    Kernel::CPtr<Cmd> linkPaths;
    if (IsVista64() || !GatherItems(ActionScreensaver, AskWholeAlbum, items, &linkPaths))
        return;
    QueueAction(new ScreensaverAction(AlbumItemsOf(items)), ActionScreensaver, linkPaths.GetPtr());
}

void AlbumPhotowellModeCT::OnWallpaper()
{
    const CommandScopeContext context = AlbumScopeContext();
    if (context.user == nullptr || !ConfirmAction(ActionWallpaper, CommandScope::QuestionStyleYesNo,
                                                  ActionState(ActionWallpaper).SkipsFullAlbumWarning() ? FALSE : TRUE))
        return;
    DesktopWallpaperDlg dialog(*context.user, MainFrame::GetMainFrame());
    if (dialog.DoModal() == IDOK)
        RunWallpaperAction(dialog.GetLayout());
}

void AlbumPhotowellModeCT::RunWallpaperAction(int style)
{
    CPtrArray items;
    Kernel::CPtr<Cmd> linkPaths;
    if (GatherItems(ActionWallpaper, AskNothing, items, &linkPaths))
        QueueAction(new WallpaperAction(AlbumItemsOf(items), style), ActionWallpaper, linkPaths.GetPtr());
}

void AlbumPhotowellModeCT::OnCreatePanorama()
{
    CPtrArray items;
    Kernel::CPtr<Cmd> linkPaths;
    if (!GatherItems(ActionPanorama, AskWholeAlbum, items, &linkPaths))
        return;
    QueueAction(new VistapanExecuteAction(AlbumItemsOf(items)), ActionPanorama, linkPaths.GetPtr());
}
