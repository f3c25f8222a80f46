// The photowell's full-screen commands: the chosen slideshow item's members prepared and played
// on the monitor of the main frame by the display action, and the chosen photos handed to the
// full-screen viewer; a Flash slideshow item's members shown by the Flash display action, or
// published into a folder the user picks by the publish action.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include "outside/ui/Monitors.h"
#include "resources/ResourceIds.h"
#include "src/actions/ActionQualification.h"
#include "src/actions/ActionState.h"
#include "src/archive/PathHelpers.h"
#include "src/commandtargets/SharedChecks.h"
#include "src/controls/BrowseForFolder.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/items/AlbumItem.h"
#include "src/items/Collection.h"
#include "src/slideshow/FlashSlideShow.h"
#include "src/slideshow/FlashSlideShowDisplayAction.h"
#include "src/slideshow/FlashSlideShowPublishAction.h"
#include "src/settings/CurrentUser.h"
#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowDisplayAction.h"

namespace {

// Where the full-screen players show: the monitor of the main frame.
CRect MainMonitorRect()
{
    // Without a main frame a null window is passed on, together with the flag that asks for the
    // nearest monitor.
    MainFrame* main = MainFrame::GetMainFrame();
    return OUIGetMonitorRect(OUIMonitorFromWindow(main != nullptr ? main->m_hWnd : nullptr, MONITOR_DEFAULTTONEAREST),
                             FALSE);
}

} // namespace

// Returns the first gathered item, or null when gathering fails or finds nothing. The link paths
// command is the caller's to settle: it goes on to QueueAction with the action, or to
// UndoLinkPaths on an early return, a null result included.
AlbumItem* AlbumPhotowellModeCT::GatherShownProject(int actionId, Kernel::CPtr<Cmd>& linkPaths)
{
    CPtrArray items;
    if (!GatherItems(actionId, AskNothing, items, &linkPaths) || items.IsEmpty())
        return nullptr;
    return static_cast<AlbumItem*>(items[0]);
}

void AlbumPhotowellModeCT::OnViewSlideShow()
{
    Kernel::CPtr<Cmd> linkPaths;
    auto* item = dynamic_cast<SlideShowItem*>(GatherShownProject(ActionViewSlideShow, linkPaths));
    // A null item, one of another kind and one without a stored show all end as null here, so the
    // single test below covers them.
    const auto* stored = item != nullptr ? dynamic_cast<const SlideShow*>(item->GetSlideShow()) : nullptr;
    if (stored == nullptr) {
        UndoLinkPaths(linkPaths.GetPtr());
        return;
    }
    CPtrArray members;
    item->GetMemberItems(members, FALSE);
    // The photos that went missing were told of; the show plays the others.
    const CTypedPtrArray<CPtrArray, AlbumItem*> shown = AvailableMembers(ActionState(ActionViewSlideShow), members);
    // If no member is left to play, nothing is queued and the link paths are undone.
    if (shown.IsEmpty()) {
        UndoLinkPaths(linkPaths.GetPtr());
        return;
    }
    QueueAction(new SlideShowDisplayAction(shown, MainMonitorRect(), *stored, TRUE), ActionViewSlideShow,
                linkPaths.GetPtr());
}

// Takes the same path as OnViewSlideShow, but passes on the members as AlbumItemsOf converts them,
// without the check for missing photos.
void AlbumPhotowellModeCT::OnViewFlashSlideShow()
{
    Kernel::CPtr<Cmd> linkPaths;
    auto* item = dynamic_cast<FlashSlideShowItem*>(GatherShownProject(ActionViewFlashSlideShow, linkPaths));
    const auto* stored = item != nullptr ? dynamic_cast<const FlashSlideShow*>(item->GetFlashSlideShow()) : nullptr;
    if (stored == nullptr) {
        UndoLinkPaths(linkPaths.GetPtr());
        return;
    }
    CPtrArray members;
    item->GetMemberItems(members, FALSE);
    QueueAction(new FlashSlideShowDisplayAction(AlbumItemsOf(members), MainMonitorRect(), *stored, TRUE),
                ActionViewFlashSlideShow, linkPaths.GetPtr());
}

// Item and user are checked before the folder is asked for, because the dialog starts in the
// user's last publish folder. Each way out before the action is queued undoes the link paths.
void AlbumPhotowellModeCT::OnPublishFlashSlideShow()
{
    Kernel::CPtr<Cmd> linkPaths;
    auto* item = dynamic_cast<FlashSlideShowItem*>(GatherShownProject(ActionPublishFlashSlideShow, linkPaths));
    const auto* stored = item != nullptr ? dynamic_cast<const FlashSlideShow*>(item->GetFlashSlideShow()) : nullptr;
    CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
    if (stored == nullptr || user == nullptr) {
        UndoLinkPaths(linkPaths.GetPtr());
        return;
    }
    BrowseForFolder browser(IDS_SELECT_PUBLISH_FOLDER);
    const CString start = user->GetFlashSlideShowHTMLDst();
    // The overwrite question comes second, so it is asked about a folder that was really picked;
    // cancelling the dialog skips it.
    if (!browser.Browse(MainFrame::GetMainFrame(), start) || !ConfirmPublishFolderOverwrite(browser.GetPath())) {
        UndoLinkPaths(linkPaths.GetPtr());
        return;
    }
    const CString folder = RemoveTrailingBackslash(browser.GetPath());
    // The folder is remembered after both answers, so a cancelled publish does not change where
    // the next one starts. The stored path and the one given to the action are the same, without a
    // trailing backslash.
    user->SetFlashSlideShowHTMLDst(folder);
    CPtrArray members;
    item->GetMemberItems(members, FALSE);
    QueueAction(new FlashSlideShowPublishAction(AlbumItemsOf(members), folder, *stored, TRUE),
                ActionPublishFlashSlideShow, linkPaths.GetPtr());
}

namespace {

// Stays null until SetFullScreenViewer is called, and OnViewFullScreen does nothing while it is
// null.
AlbumPhotowellModeCT::FullScreenViewer g_fullScreenViewer = nullptr;

} // namespace

void AlbumPhotowellModeCT::SetFullScreenViewer(FullScreenViewer viewer) { g_fullScreenViewer = viewer; }

// The selection and the gathered items are two separate lists: the first decides where the viewer
// starts, the second what it shows. No link paths are requested from GatherItems here, so there is
// nothing to undo on return.
void AlbumPhotowellModeCT::OnViewFullScreen()
{
    CPtrArray selected;
    m_source.GetSelectedItems(selected);
    CPtrArray items;
    if (g_fullScreenViewer == nullptr || !GatherItems(ActionFullScreen, AskNothing, items))
        return;
    // A start item is given when exactly one item is selected. With none or several selected it is
    // null, and the viewer gets just the list.
    AlbumItem* start = selected.GetSize() == 1 ? static_cast<AlbumItem*>(selected[0]) : nullptr;
    CTypedPtrArray<CPtrArray, AlbumItem*> viewed;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        viewed.Add(static_cast<AlbumItem*>(items[i]));
    g_fullScreenViewer(start, viewed);
}
