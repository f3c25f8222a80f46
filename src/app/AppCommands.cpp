// The application's own commands, its idle step, the busy prompt, the prompts shown once the
// main window is up, and the switch of the album view's mode.
#include "src/app/LumivaultApp.h"

#include "outside/common/AppRegistry.h"
#include "outside/common/VersionString.h"
#include "outside/ui/MenuMgr.h"
#include "outside/update/UpdateProduct.h"
#include "platform/core/DesktopLaunch.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/HtmlHelp.h"
#include "platform/uihost/host/WaitCursor.h"
#include "resources/ResourceIds.h"
#include "src/archive/ArchiveHistory.h"
#include "src/archive/ArchiveSession.h"
#include "src/controls/AboutDlg.h"
#include "src/controls/AskAgainDlg.h"
#include "src/controls/HowToCtrl.h"
#include "src/dialogs/PreferencesDlg.h"
#include "src/document/DocManager.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/items/ASyncExecute.h"
#include "src/settings/CurrentUser.h"
#include "src/views/AlbumViewMode.h"
#include "src/views/AlbumViews.h"
#include "src/views/LumivaultView.h"

BEGIN_MESSAGE_MAP(LumivaultApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_EDIT_PREFERENCES, OnPreferences)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
END_MESSAGE_MAP()

void LumivaultApp::OnAppAbout()
{
    AboutDlg about(IDB_SPLASH, u"PNG");
    about.DoModal();
}

void LumivaultApp::OnPreferences()
{
    if (!m_currentUser)
        return;
    PreferencesDlg preferences(*m_currentUser, m_doc ? m_doc->GetCompressedBitmapCache() : nullptr,
                               &LumivaultApp::CreateUpdateProduct, AfxGetMainWnd());
    preferences.DoModal();
}

void LumivaultApp::OnFileNew()
{
    // The prompt comes first because an OK also cancels queued actions and writes pending
    // metadata, which must happen while the present album is still open.
    if (ConfirmStopOperations() && m_docManager)
        m_docManager->OnFileNew();
}

void LumivaultApp::OnFileOpen()
{
    if (ConfirmStopOperations() && m_docManager)
        m_docManager->OnFileOpen();
}

BOOL LumivaultApp::OnIdle(LONG count)
{
    // Returning TRUE whatever the base class answers asks the message loop for another idle step,
    // so the menu manager below gets its turn with a count of 1 even when the base class has
    // nothing left to do.
    if (count == 0) {
        CWinApp::OnIdle(0);
        return TRUE;
    }
    OUIMenuMgr::Instance()->OnIdle(count);
    return CWinApp::OnIdle(count);
}

// TRUE means the caller may go on and replace or close the album. The early exits answer TRUE
// without a prompt: the session is ending, the user switched the warning off, there is no
// document, or nothing is running. Past the prompt, only OK leads to TRUE, and by then queued work
// has been cancelled and metadata written.
BOOL LumivaultApp::ConfirmStopOperations()
{
    if (IsSessionEnding())
        return TRUE;
    if (!m_currentUser || !m_currentUser->GetCmdRunningWarning())
        return TRUE;
    if (!m_doc)
        return TRUE;
    ASyncExecute* queue = m_backgroundWork ? m_backgroundWork->GetAsyncQueue() : nullptr;
    const BOOL metaDataBusy = m_backgroundWork && m_backgroundWork->IsMetaDataBusy();
    const BOOL commandsBusy = m_doc->GetUndoStack()->IsAnyRunning() || (queue && queue->GetCount() > 0);
    if (!metaDataBusy && !commandsBusy)
        return TRUE;

    BOOL checked = FALSE;
    const int answer =
        RunAskAgain(LoadResString(IDS_PRODUCT_NAME), LoadResString(IDS_BUSY_CONTINUE_ANYWAY), TRUE, checked);
    // Stored before the answer is examined, so a ticked box switches the warning off even if the
    // user then cancels.
    m_currentUser->SetCmdRunningWarning(checked ? FALSE : TRUE);
    if (answer != IDOK)
        return FALSE;
    if (queue) {
        CArray<int> actions;
        // The upper bound is included, so the request names each action id from 0 to LastActionId.
        for (int id = 0; id <= LastActionId; ++id)
            actions.Add(id);
        queue->CancelRequests(actions);
    }
    // Metadata is written out rather than cancelled, since it holds changes that would be missing
    // from the photos' files.
    if (m_backgroundWork)
        m_backgroundWork->WriteOutMetaData();
    return TRUE;
}

void LumivaultApp::ShowArchiveReminder()
{
    if (!m_doc || !m_currentUser || !m_currentUser->GetAutoArchiveEnabled() || m_doc->GetItemCount() < 1)
        return;
    const long interval = m_currentUser->GetAutoArchiveInterval();
    const COleDateTime now = COleDateTime::GetCurrentTime();
    const COleDateTimeSpan elapsed = now - m_currentUser->GetAutoArchiveTime();
    const COleDateTimeSpan wanted(interval, 0, 0, 0);
    // The interval counts days: with an interval of 7 and a reminder 3 days ago, 3 is less than 7
    // and nothing is shown. If either span is invalid, the comparison is skipped and the reminder
    // appears.
    if (elapsed.GetStatus() == COleDateTimeSpan::valid && wanted.GetStatus() == COleDateTimeSpan::valid &&
        elapsed < wanted)
        return;

    CString message;
    ArchiveHistory* history = m_doc->GetArchiveHistory();
    ArchiveSession* last = history && history->GetCount() > 0 ? history->GetSession(history->GetCount() - 1) : nullptr;
    if (last) {
        const COleDateTime& date = last->GetDate();
        // The parts are indexed day 0, month 1, year 2, and the user's date order picks from them.
        // For 14 March 2021 an order of {1, 0, 2} yields 3, 14, 2021. The casts to long below
        // matter because Format takes variable arguments, which are not converted to the type the
        // format names.
        const long parts[3] = {date.GetDay(), date.GetMonth(), date.GetYear()};
        const int* order = m_dateOrder.order;
        message.Format(LoadResString(IDS_LAST_ARCHIVE_REMINDER), parts[order[0]], parts[order[1]], parts[order[2]],
                       static_cast<long>(date.GetHour()), static_cast<long>(date.GetMinute()),
                       static_cast<long>(date.GetSecond()), interval);
    } else {
        message.Format(LoadResString(IDS_NO_ARCHIVE_REMINDER), interval);
    }
    BOOL checked = FALSE;
    RunAskAgain(LoadResString(IDS_ARCHIVE_REMINDER), message, FALSE, checked);
    // Starts the next interval at this reminder, whether or not the user makes an archive in the
    // meantime.
    m_currentUser->SetAutoArchiveTime(now);
    m_currentUser->SetAutoArchiveEnabled(checked ? 0 : 1);
}

CString LumivaultApp::GetUpdateVersion(const CString& fileVersion)
{
    int dots = 0;
    for (int i = 0; i < fileVersion.GetLength(); ++i)
        if (fileVersion[i] == u'.' && ++dots == 3)
            return fileVersion.Left(i);
    return fileVersion;
}

CString LumivaultApp::GetUpdateProductCode()
{
    CString code = u"LUMIVAULT";
    OCAppRegistry* roots = OCAppRegistry::Instance();
    if (OCRegistry* machine = roots->GetRegistry(OCAppRegistry::MachineRoot)) {
        CString named;
        // An empty registry value is ignored like an absent one, so the built-in code stays in
        // force.
        if (machine->Get(roots->GetMiscSection(), u"AutoUpdate Product", named) && !named.IsEmpty())
            code = named;
    }
    return code;
}

BOOL LumivaultApp::CheckForUpdates(BOOL automatic)
{
    const BOOL ready = RunUpdateCheck(automatic, m_InstallerPath);
    // The close is posted, not sent, so the caller finishes its work before the window goes.
    // m_InstallerPath keeps the path until ExitInstance looks at it.
    if (ready && m_pMainWnd)
        ::PostMessage(m_pMainWnd->GetSafeHwnd(), WM_CLOSE, 0, 0);
    return ready;
}

HWND LumivaultApp::ShowHelpTopic(const CString& text, UINT command)
{
    // A topic page that is there opens in the desktop's own browser; the viewer says what is
    // missing otherwise.
    CString problem;
    // Only HH_DISPLAY_TOPIC looks for a page. Other commands leave the page empty and go straight
    // to the viewer, as does a page the desktop fails to open. A null result can therefore also
    // mean that the browser has the topic.
    const CString page = command == HH_DISPLAY_TOPIC ? FindHelpPage(text, problem) : CString();
    if (!page.IsEmpty() && LaunchDesktopOpener(page))
        return nullptr;
    return HtmlHelp(nullptr, text, command, 0);
}

std::unique_ptr<CUpdateProduct> LumivaultApp::CreateUpdateProduct()
{
    OCAppRegistry* roots = OCAppRegistry::Instance();
    const CString version = GetUpdateVersion(OCVersionString(u"%=FileVersion%"));
    return std::make_unique<CUpdateProduct>(roots->GetRegistry(OCAppRegistry::MachineRoot),
                                            roots->GetRegistry(OCAppRegistry::UserRoot), GetUpdateProductCode(),
                                            version, nullptr);
}

BOOL LumivaultApp::RunUpdateCheck(BOOL automatic, CString& installerPath)
{
    const std::unique_ptr<CUpdateProduct> product = CreateUpdateProduct();
    if (!product)
        return FALSE;
    return automatic ? product->AutomaticCheck(installerPath, nullptr) : product->ManualCheck(installerPath, nullptr);
}

BOOL LumivaultApp::IsSessionEnding() const
{
    const MainFrame* frame = MainFrame::GetMainFrame();
    return frame && frame->IsShuttingDown();
}

// Switches the album view to another mode, with the dock panes told before and after. The order
// matters: BeforeModeChange runs while the old mode is still set, OnModeChanged runs once the view
// has the new one, and the new mode hears of its selection after the panes were told. Asking for
// the present mode does nothing.
void LumivaultApp::SetViewMode(ViewModeId mode)
{
    if (mode == m_viewMode)
        return;
    CWaitCursor wait;
    Step("wait cursor");
    if (m_currentUser)
        m_currentUser->SetLastAppMode(mode);
    // Stored before the view is looked up, so a mode chosen while there is no album view is still
    // remembered here and in the settings.
    m_viewMode = mode;
    Step("mode stored");
    LumivaultView* view = GetAlbumView();
    if (view == nullptr)
        return;
    MainFrame* frame = MainFrame::GetMainFrame();
    LVDockFarm* farm = frame != nullptr ? frame->GetDockFarm() : nullptr;
    if (farm != nullptr)
        farm->BeforeModeChange();
    view->SetMode(mode);
    Step("view mode set");
    if (farm != nullptr) {
        farm->OnModeChanged();
        Step("panes built");
    }
    if (AlbumViewMode* shown = view->GetMode()) {
        shown->OnModeSelected();
        Step("mode selected");
    }
    if (view->GetSafeHwnd() != nullptr)
        view->SetFocus();
    Step("view focused");
}

BOOL LumivaultApp::IsInPlaceEditActive()
{
    // One view with a non-zero edit state is enough; the panes are asked about a rename only when
    // no album view is editing.
    if (m_doc)
        for (CView* view : m_doc->GetViews())
            if (auto* albumView = dynamic_cast<LumivaultView*>(view))
                if (AlbumViewMode* mode = albumView->GetMode(); mode != nullptr && mode->GetEditState() != 0)
                    return TRUE;
    MainFrame* frame = MainFrame::GetMainFrame();
    return frame != nullptr ? frame->GetDockFarm()->IsRenamingInPlace() : FALSE;
}

void LumivaultApp::StartPanoramaLink()
{
    // The old link is destroyed before the factory runs, so two never exist together. The factory
    // may return null, which is why users of m_panoramaLink test it.
    StopPanoramaLink();
    if (m_panoramaLinkFactory)
        m_panoramaLink = m_panoramaLinkFactory();
}

void LumivaultApp::StopPanoramaLink()
{
    m_panoramaLink.reset();
}

void LumivaultApp::CancelPanoramaRequest()
{
    // Drops the request but keeps the link, unlike StopPanoramaLink, so later requests can still
    // use it.
    if (m_panoramaLink)
        m_panoramaLink->Reset();
}

void LumivaultApp::RunPageCommand(const CString& text)
{
    RunHelpCommands(text);
}

int LumivaultApp::RunAskAgain(const CString& caption, const CString& message, BOOL question, BOOL& checked)
{
    AskAgainDlg box(m_pMainWnd, caption, message, question);
    const INT_PTR answer = box.DoModal();
    // The dialog has a separate flag for each kind of box: a question reports dontAskAgain and a
    // plain notice dontTellAgain.
    checked = question ? box.dontAskAgain : box.dontTellAgain;
    return static_cast<int>(answer);
}
