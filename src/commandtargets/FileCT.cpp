// The application-wide commands: the views, the task pages, the bars, undo and redo, the view
// history, adding photos, the album import, the tool bar's drop-down menus, help, the web-site
// links and the update check.
#include "src/commandtargets/FileCT.h"

#include "src/views/PropertiesBarHost.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/Shell.h"
#include "platform/uihost/menus/Menu.h"
#include "resources/ResourceIds.h"
#include "src/base/AppHelpers.h"
#include "src/commandtargets/ImportAlbumCommand.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/ContextBar.h"
#include "src/dialogs/WatchFoldersDlg.h"
#include "src/frame/MainFrame.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "src/views/AlbumViews.h"
#include "src/views/ContextModeHost.h"
#include "src/views/LumivaultView.h"
#include "src/views/ViewModeHost.h"
#include "src/views/ViewModeId.h"
#include "src/views/commands/CmdAppMode.h"
#include "src/views/commands/CmdPhotowellInfoModeAreaType.h"
#include "src/views/swatch/PhotowellInfoMode.h"

IMPLEMENT_DYNAMIC(FileCT, BaseCT)

namespace {

// Reads the bar's own style bit, so a bar counts as shown even while its frame is hidden. The
// window handle is tested first because there is no style to read without a window.
bool IsShown(const CWnd* bar)
{
    return bar != nullptr && bar->GetSafeHwnd() != nullptr && (bar->GetStyle() & WS_VISIBLE) != 0;
}

// The bar a View command shows and hides.
CControlBar* BarOf(UINT id)
{
    MainFrame* frame = MainFrame::GetMainFrame();
    if (frame == nullptr)
        return nullptr;
    // Any id but the status bar's gives the tool bar. The cast gives both arms of the conditional
    // a common type.
    return id == ID_VIEW_STATUS_BAR ? static_cast<CControlBar*>(frame->GetStatusBar()) : frame->GetToolBar();
}

// The view commands and the modes they show.
struct ViewCommand {
    UINT id;
    int modeId;
};
// The view commands are listed here and again in the message map; one added in the map alone would
// resolve to ViewModeId::None.
constexpr ViewCommand ViewCommands[] = {
    {ID_VIEW_ALBUM, ViewModeId::PhotowellInfo},
    {ID_VIEW_YEAR, ViewModeId::Year},
    {ID_VIEW_MONTH, ViewModeId::Month},
    {ID_VIEW_DATE, ViewModeId::Timeline},
    {ID_VIEW_FOLDER, ViewModeId::Folder},
};

int ModeOfCommand(UINT id)
{
    for (const ViewCommand& command : ViewCommands)
        if (command.id == id)
            return command.modeId;
    return ViewModeId::None;
}

// An id other than the first two counts as the search command, so a new task page command needs
// its own case here.
int ContextKeyOfCommand(UINT id)
{
    return id == ID_FIX_AND_ENHANCE ? ContextBar::FixPages
           : id == ID_CREATE_AND_SHARE ? ContextBar::CreatePages
                                       : ContextBar::SearchPages;
}

int CurrentAppMode()
{
    const ViewModeHost* host = GetViewModeHost();
    return host != nullptr ? host->GetViewMode() : ViewModeId::None;
}

BOOL HasContextBar()
{
    return GetContextModeHost() != nullptr ? TRUE : FALSE;
}

// Without a host this gives the same key as a bar with no pages open. Callers that must tell the
// two apart ask HasContextBar as well.
int CurrentContextKey()
{
    const ContextModeHost* host = GetContextModeHost();
    return host != nullptr ? host->GetContextKey() : ContextBar::NoPages;
}

// The undo and redo stacks, or the view history's back and forward stacks; both null without an
// album.
struct StackPair {
    CmdStack* first = nullptr;
    CmdStack* second = nullptr;
    // Both stacks must be there, so an if on a StackPair guards both dereferences that follow it.
    explicit operator bool() const { return first != nullptr && second != nullptr; }
};

// The first stack is the one to step back through (undo, back), the second the one to step forward
// through (redo, forward). Callers depend on this order.
StackPair Stacks(BOOL viewHistory)
{
    if (g_pAlbumDoc == nullptr)
        return {};
    if (viewHistory)
        return {g_pAlbumDoc->GetViewHistoryStack(FALSE), g_pAlbumDoc->GetViewHistoryStack(TRUE)};
    return {g_pAlbumDoc->GetUndoStack(FALSE), g_pAlbumDoc->GetUndoStack(TRUE)};
}

// One new step of the view history, the forward steps forgotten.
void PushViewStep(Cmd* command)
{
    // Without an album there is no history, and the command is not run at all.
    if (const StackPair history = Stacks(TRUE))
        ExecuteCommand(command, *history.first, *history.second);
}

// Enabled while the stack has a top that is not running.
void EnableForTop(CCmdUI* pCmdUI, CmdStack* stack)
{
    pCmdUI->Enable(stack != nullptr && stack->GetCount() > 0 && !stack->IsTopRunning() ? TRUE : FALSE);
}

void ShowRefusal(UINT message)
{
    // Zero means that the undo or redo has nothing to report; another value is the resource id of
    // the text to show.
    if (message != 0)
        AfxMessageBox(message, MB_OK | MB_ICONWARNING);
}

} // namespace

// Most command ranges here start and end with the same id. The range form hands the id to the
// handler, which lets one handler serve several commands whose ids need not be adjacent. The two
// bar ids form a real range, and the web-site range spans MaxWebSites ids.
BEGIN_MESSAGE_MAP(FileCT, BaseCT)
ON_COMMAND_RANGE(ID_VIEW_ALBUM, ID_VIEW_ALBUM, OnViewMode)
ON_COMMAND_RANGE(ID_VIEW_YEAR, ID_VIEW_YEAR, OnViewMode)
ON_COMMAND_RANGE(ID_VIEW_MONTH, ID_VIEW_MONTH, OnViewMode)
ON_COMMAND_RANGE(ID_VIEW_DATE, ID_VIEW_DATE, OnViewMode)
ON_COMMAND_RANGE(ID_VIEW_FOLDER, ID_VIEW_FOLDER, OnViewMode)
ON_UPDATE_COMMAND_UI(ID_VIEW_ALBUM, OnUpdateViewMode)
ON_UPDATE_COMMAND_UI(ID_VIEW_YEAR, OnUpdateViewMode)
ON_UPDATE_COMMAND_UI(ID_VIEW_MONTH, OnUpdateViewMode)
ON_UPDATE_COMMAND_UI(ID_VIEW_DATE, OnUpdateViewMode)
ON_UPDATE_COMMAND_UI(ID_VIEW_FOLDER, OnUpdateViewMode)
ON_COMMAND_RANGE(ID_FIX_AND_ENHANCE, ID_FIX_AND_ENHANCE, OnContext)
ON_COMMAND_RANGE(ID_CREATE_AND_SHARE, ID_CREATE_AND_SHARE, OnContext)
ON_COMMAND_RANGE(ID_PHOTO_SEARCH, ID_PHOTO_SEARCH, OnContext)
ON_UPDATE_COMMAND_UI(ID_FIX_AND_ENHANCE, OnUpdateContext)
ON_UPDATE_COMMAND_UI(ID_CREATE_AND_SHARE, OnUpdateContext)
ON_UPDATE_COMMAND_UI(ID_PHOTO_SEARCH, OnUpdateContext)
ON_COMMAND(ID_VIEW_PHOTO_INFORMATION, OnPhotoInformation)
ON_UPDATE_COMMAND_UI(ID_VIEW_PHOTO_INFORMATION, OnUpdatePhotoInformation)
ON_COMMAND(ID_EDIT_UNDO, OnUndo)
ON_COMMAND(ID_EDIT_REDO, OnRedo)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateUndoRedo)
ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateUndoRedo)
ON_COMMAND(ID_VIEW_BACK, OnBack)
ON_COMMAND(ID_VIEW_FORWARD, OnForward)
ON_UPDATE_COMMAND_UI(ID_VIEW_BACK, OnUpdateBackForward)
ON_UPDATE_COMMAND_UI(ID_VIEW_FORWARD, OnUpdateBackForward)
ON_COMMAND(ID_FILE_ADD_FROM_DISK, OnAddFromDisk)
ON_COMMAND(ID_FILE_ADD_FROM_OTHER_SOURCES, OnAddFromOtherSources)
ON_COMMAND(ID_FILE_IMPORT_ALBUM, OnImportAlbum)
ON_COMMAND(ID_FILE_WATCH_FOLDERS, OnWatchFolders)
ON_COMMAND_RANGE(ID_GET_MEDIA, ID_GET_MEDIA, OnToolBarMenu)
ON_COMMAND_RANGE(ID_DISPLAY_PROPERTIES, ID_DISPLAY_PROPERTIES, OnToolBarMenu)
ON_COMMAND_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnViewBar)
ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnUpdateViewBar)
ON_COMMAND(ID_HELP_LUMIVAULT, OnHelp)
ON_UPDATE_COMMAND_UI(ID_HELP_WEB_SITES, OnUpdateWebSites)
ON_COMMAND_RANGE(FirstWebSiteId, FirstWebSiteId + MaxWebSites - 1, OnWebSite)
ON_COMMAND(ID_HELP_CHECK_FOR_UPDATES, OnCheckForUpdates)
END_MESSAGE_MAP()

FileCT::FileCT(CWnd* albumView) : BaseCT(albumView)
{
    // Registration happens here only if the main frame already exists; without one it is skipped.
    if (MainFrame* frame = MainFrame::GetMainFrame())
        frame->GetCmdGrpMgr()->RegisterObserver(LoadResString(IDS_MENU_TOOLBAR_COMMAND_GROUP), this, 1);
}

// Gathers the mode change and what goes with it into one session, so that a single step of the
// view history covers them all. When leaving the Album view its area is added before the mode
// change; when entering it, the area and the task pages are added after.
void FileCT::SwitchViewMode(int modeId)
{
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_APP_MODE);
    const int current = CurrentAppMode();
    const int key = CurrentContextKey();
    // Judged against the mode being entered, not the current one: pages open now may stay if the
    // new mode allows them.
    const BOOL keyAllowed = ContextBar::IsContextAllowed(modeId, key);
    // Leaving the Album view keeps its area in the step, so that Back shows it again.
    if (current == ViewModeId::PhotowellInfo) {
        const PhotowellInfoMode* info = GetActiveInfoMode();
        // The area is read from the live mode before anything changes, with 0 standing in when
        // there is no active information mode. This branch is tested first, so it also handles the
        // Album command given in the Album view.
        session->Add(new CmdPhotowellInfoModeAreaType(nullptr, IDS_SET_INFO_AREA_TYPE, FALSE,
                                                      info != nullptr ? info->GetAreaType() : 0),
                     TRUE);
        if (HasContextBar() && !keyAllowed)
            session->Add(new CmdContextMode(IDS_CONTEXT_MODE, FALSE, ContextBar::NoPages), TRUE);
        session->Add(new CmdAppMode(IDS_APP_MODE, FALSE, modeId), TRUE);
    } else if (modeId == ViewModeId::PhotowellInfo) {
        const CurrentUser* user = MainFrame::GetAppSeam().GetCurrentUser();
        session->Add(new CmdAppMode(IDS_APP_MODE, FALSE, modeId), TRUE);
        // The Album view comes back with the pages and area stored in the user's settings,
        // whatever the view being left had open. Without a user both are 0.
        session->Add(new CmdContextMode(IDS_CONTEXT_MODE, FALSE, user != nullptr ? user->GetContextBarMode() : 0),
                     TRUE);
        session->Add(new CmdPhotowellInfoModeAreaType(nullptr, IDS_SET_INFO_AREA_TYPE, FALSE,
                                                      user != nullptr ? user->GetPhotowellInfoAreaType() : 0),
                     TRUE);
    } else {
        if (!keyAllowed)
            session->Add(new CmdContextMode(IDS_CONTEXT_MODE, FALSE, ContextBar::NoPages), TRUE);
        session->Add(new CmdAppMode(IDS_APP_MODE, FALSE, modeId), TRUE);
    }
    PushViewStep(session.GetPtr());
}

// Goes through the view history like a mode change, so Back also undoes the opening or closing of
// task pages.
void FileCT::SetContextMode(int key)
{
    Kernel::CPtr<CmdContextMode> command = new CmdContextMode(IDS_CONTEXT_MODE, FALSE, key);
    PushViewStep(command.GetPtr());
}

void FileCT::OnViewMode(UINT nID)
{
    SwitchViewMode(ModeOfCommand(nID));
}

void FileCT::OnUpdateViewMode(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    const LumivaultView* view = GetAlbumView();
    const AlbumViewMode* mode = view != nullptr ? view->GetMode() : nullptr;
    // Without a mode the check mark is left untouched; the command is already enabled.
    if (mode == nullptr)
        return;
    // The information mode's photowell, standing in for it, shows the album too.
    const int shown = mode->GetModeId() == ViewModeId::PhotowellInfoSwatch ? ViewModeId::PhotowellInfo
                                                                            : mode->GetModeId();
    pCmdUI->SetCheck(shown == ModeOfCommand(pCmdUI->m_nID) ? 1 : 0);
}

void FileCT::OnContext(UINT nID)
{
    const int key = ContextKeyOfCommand(nID);
    // Works as a toggle: with the fix pages open, the fix command closes them, while the create
    // command switches straight to its own pages.
    SetContextMode(HasContextBar() && CurrentContextKey() == key ? ContextBar::NoPages : key);
}

void FileCT::OnUpdateContext(CCmdUI* pCmdUI)
{
    const int key = ContextKeyOfCommand(pCmdUI->m_nID);
    pCmdUI->SetCheck(HasContextBar() && CurrentContextKey() == key ? 1 : 0);
    pCmdUI->Enable(ContextBar::IsContextAllowed(CurrentAppMode(), key));
}

void FileCT::OnPhotoInformation()
{
    const PropertiesBarHost* host = GetPropertiesBarHost();
    // A missing host counts as a hidden bar, so the command then asks to show it.
    const BOOL show = host == nullptr || !host->IsPropertiesBarShown();
    Kernel::CPtr<CmdShowAlbumItemPropertiesBar> command =
        new CmdShowAlbumItemPropertiesBar(IDS_SHOW_HIDE_PROPERTIES_BAR, FALSE, show);
    // Run directly and not through PushViewStep, so no view history stack is handed over here.
    command->Do();
}

void FileCT::OnUpdatePhotoInformation(CCmdUI* pCmdUI)
{
    const PropertiesBarHost* host = GetPropertiesBarHost();
    pCmdUI->SetCheck(host != nullptr && host->IsPropertiesBarShown() ? 1 : 0);
}

void FileCT::OnUndo()
{
    if (const StackPair stacks = Stacks(FALSE))
        ShowRefusal(UndoCommand(*stacks.first, *stacks.second));
}

void FileCT::OnRedo()
{
    // The stacks are swapped compared with OnUndo: the stack the command is taken from comes
    // first, the one that receives it second. StepViewBack and StepViewForward are given theirs in
    // the same way.
    if (const StackPair stacks = Stacks(FALSE))
        ShowRefusal(RedoCommand(*stacks.second, *stacks.first));
}

void FileCT::OnUpdateUndoRedo(CCmdUI* pCmdUI)
{
    const StackPair stacks = Stacks(FALSE);
    // The command id picks the stack. Without an album both are null, and EnableForTop then
    // disables the command.
    EnableForTop(pCmdUI, pCmdUI->m_nID == ID_EDIT_REDO ? stacks.second : stacks.first);
}

void FileCT::OnBack()
{
    if (const StackPair history = Stacks(TRUE))
        StepViewBack(*history.first, *history.second);
}

void FileCT::OnForward()
{
    if (const StackPair history = Stacks(TRUE))
        StepViewForward(*history.second, *history.first);
}

void FileCT::OnUpdateBackForward(CCmdUI* pCmdUI)
{
    const StackPair history = Stacks(TRUE);
    EnableForTop(pCmdUI, pCmdUI->m_nID == ID_VIEW_FORWARD ? history.second : history.first);
}

void FileCT::OnAddFromDisk()
{
    MainFrame::GetAppSeam().RunDiskImport();
}

void FileCT::OnAddFromOtherSources()
{
    // Nothing happens while the main frame is disabled, as it is under a modal dialog.
    if (!IsMainFrameDisabled())
        MainFrame::GetAppSeam().RunDeviceImport();
}

void FileCT::OnImportAlbum()
{
    ImportAlbumCommand().Run();
}

void FileCT::OnWatchFolders()
{
    RunWatchFoldersDialog(MainFrame::GetMainFrame());
}

void FileCT::OnToolBarMenu(UINT nID)
{
    // The map sends two ids here, so whatever is not ID_GET_MEDIA is the display menu.
    TrackToolBarMenu(nID, nID == ID_GET_MEDIA ? u"AddPhotos" : u"DisplayMenu");
}

void FileCT::OnViewBar(UINT nID)
{
    CControlBar* bar = BarOf(nID);
    // A bar whose window has not been created can be neither shown nor hidden.
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return;
    // Hiding the tool bar also closes the task pages its buttons opened.
    if (nID == ID_VIEW_TOOLBAR && IsShown(bar) && HasContextBar() && CurrentContextKey() != ContextBar::NoPages)
        SetContextMode(ContextBar::NoPages);
    // The frame needs no test of its own: BarOf returns null without one, so a bar at this point
    // means there is a frame. The present state is read again to pick the opposite.
    MainFrame::GetMainFrame()->ShowControlBar(bar, IsShown(bar) ? FALSE : TRUE, TRUE);
}

void FileCT::OnUpdateViewBar(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(IsShown(BarOf(pCmdUI->m_nID)) ? 1 : 0);
}

void FileCT::OnHelp()
{
    MainFrameAppSeam& app = MainFrame::GetAppSeam();
    const LocalMachine* machine = app.GetLocalMachine();
    // The topic is appended straight to the help file's name; without machine settings the topic
    // is passed alone.
    app.ShowHelpTopic((machine != nullptr ? machine->GetHelpFile() : CString()) + HelpTopic, 0);
}

// Swaps the placeholder item for the actual links the first time the menu is updated. Later
// updates no longer find the placeholder and leave the menu alone.
void FileCT::OnUpdateWebSites(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    CMenu* menu = pCmdUI->m_pMenu;
    if (menu == nullptr)
        return;
    // The place must be noted before the placeholder is deleted, since the links go in exactly
    // there.
    int position = -1;
    for (int i = 0; i < static_cast<int>(menu->GetMenuItemCount()); ++i)
        if (menu->GetMenuItemID(i) == ID_HELP_WEB_SITES) {
            position = i;
            break;
        }
    if (position < 0)
        return; // the links are there already
    // Removed even when there are no links, and the menu then simply has one item less.
    menu->DeleteMenu(ID_HELP_WEB_SITES, MF_BYCOMMAND);
    const LocalMachine* machine = MainFrame::GetAppSeam().GetLocalMachine();
    const int count = machine != nullptr ? machine->GetWebLinkCount() : 0;
    // Each link goes one place further, which keeps their order: a placeholder at 3 with two links
    // gives places 3 and 4. The cap at MaxWebSites keeps the ids inside the range the message map
    // routes to OnWebSite.
    for (int j = 0; j < count && j < MaxWebSites; ++j)
        menu->InsertMenu(static_cast<UINT>(position + j), MF_BYPOSITION | MF_STRING, FirstWebSiteId + j,
                         machine->GetWebLinkName(j));
}

void FileCT::OnWebSite(UINT nID)
{
    const LocalMachine* machine = MainFrame::GetAppSeam().GetLocalMachine();
    // Both sides are made signed first, so an id below FirstWebSiteId gives a negative index that
    // the next test catches, not a huge unsigned one.
    const int index = static_cast<int>(nID) - static_cast<int>(FirstWebSiteId);
    // The count is checked again here because the map routes all MaxWebSites ids, also those with
    // no link behind them.
    if (machine == nullptr || index < 0 || index >= machine->GetWebLinkCount())
        return;
    MainFrame* frame = MainFrame::GetMainFrame();
    // The frame serves as the owner window for any message the shell shows; without a frame there
    // is no owner.
    ShellExecute(frame != nullptr ? frame->GetSafeHwnd() : nullptr, u"open", machine->GetWebLinkUrl(index), nullptr,
                 nullptr, SW_SHOWDEFAULT);
}

void FileCT::OnCheckForUpdates()
{
    MainFrame::GetAppSeam().CheckForUpdates(FALSE);
}
