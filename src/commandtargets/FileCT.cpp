// The application-wide commands: the bars, help, the web-site links and the update check. The
// view, undo, task-page and import commands join as their commands and dialogs do.
#include "src/commandtargets/FileCT.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/host/Shell.h"
#include "platform/uihost/menus/Menu.h"
#include "resources/ResourceIds.h"
#include "src/frame/MainFrame.h"
#include "src/settings/LocalMachine.h"

IMPLEMENT_DYNAMIC(FileCT, BaseCT)

namespace {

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
    return id == ID_VIEW_STATUS_BAR ? static_cast<CControlBar*>(frame->GetStatusBar()) : frame->GetToolBar();
}

} // namespace

BEGIN_MESSAGE_MAP(FileCT, BaseCT)
ON_COMMAND_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnViewBar)
ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnUpdateViewBar)
ON_COMMAND(ID_HELP_LUMIVAULT, OnHelp)
ON_UPDATE_COMMAND_UI(ID_HELP_WEB_SITES, OnUpdateWebSites)
ON_COMMAND_RANGE(FirstWebSiteId, FirstWebSiteId + MaxWebSites - 1, OnWebSite)
ON_COMMAND(ID_HELP_CHECK_FOR_UPDATES, OnCheckForUpdates)
END_MESSAGE_MAP()

FileCT::FileCT(CWnd* albumView) : BaseCT(albumView)
{
    if (MainFrame* frame = MainFrame::GetMainFrame())
        frame->GetCmdGrpMgr()->RegisterObserver(LoadResString(IDS_MENU_TOOLBAR_COMMAND_GROUP), this, 1);
}

void FileCT::OnViewBar(UINT nID)
{
    // Hiding the tool bar also closes the task pages it opened, once the context bar is there
    // to hold them.
    CControlBar* bar = BarOf(nID);
    if (bar != nullptr && bar->GetSafeHwnd() != nullptr)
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
    app.ShowHelpTopic((machine != nullptr ? machine->GetHelpFile() : CString()) + HelpTopic, 0);
}

void FileCT::OnUpdateWebSites(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    CMenu* menu = pCmdUI->m_pMenu;
    if (menu == nullptr)
        return;
    int position = -1;
    for (int i = 0; i < static_cast<int>(menu->GetMenuItemCount()); ++i)
        if (menu->GetMenuItemID(i) == ID_HELP_WEB_SITES) {
            position = i;
            break;
        }
    if (position < 0)
        return; // the links are there already
    menu->DeleteMenu(ID_HELP_WEB_SITES, MF_BYCOMMAND);
    const LocalMachine* machine = MainFrame::GetAppSeam().GetLocalMachine();
    const int count = machine != nullptr ? machine->GetWebLinkCount() : 0;
    for (int j = 0; j < count && j < MaxWebSites; ++j)
        menu->InsertMenu(static_cast<UINT>(position + j), MF_BYPOSITION | MF_STRING, FirstWebSiteId + j,
                         machine->GetWebLinkName(j));
}

void FileCT::OnWebSite(UINT nID)
{
    const LocalMachine* machine = MainFrame::GetAppSeam().GetLocalMachine();
    const int index = static_cast<int>(nID) - static_cast<int>(FirstWebSiteId);
    if (machine == nullptr || index < 0 || index >= machine->GetWebLinkCount())
        return;
    MainFrame* frame = MainFrame::GetMainFrame();
    ShellExecute(frame != nullptr ? frame->GetSafeHwnd() : nullptr, u"open", machine->GetWebLinkUrl(index), nullptr,
                 nullptr, SW_SHOWDEFAULT);
}

void FileCT::OnCheckForUpdates()
{
    MainFrame::GetAppSeam().CheckForUpdates(FALSE);
}
