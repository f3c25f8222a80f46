/*
 * Starts the application, owns its long-lived objects and takes them down again. InitInstance runs
 * in a fixed order: command line, hooks between subsystems, instance locks, OLE, resources,
 * registry, settings, document objects, then the shell command that creates the window and loads
 * an album. Later steps use what earlier ones made. Settings can go before the document does, so
 * DeleteSettings first takes them away from it. Steps that refuse to start return FALSE, and
 * m_exitCode carries a special exit status to ExitInstance.
 */
#include "src/app/LumivaultApp.h"

#include "outside/burn/BurnProject.h"
#include "outside/common/AppRegistry.h"
#include "outside/common/AppUserFile.h"
#include "outside/common/FileName.h"
#include "outside/common/ResetUserRegistry.h"
#include "outside/common/SingleInstance.h"
#include "outside/common/Unit.h"
#include "outside/ui/ControlBarMgr.h"
#include "platform/core/ErrorLog.h"
#include "platform/core/FileLock.h"
#include "platform/core/Locale.h"
#include "platform/ole/ClipboardFormats.h"
#include "platform/ui/Activation.h"
#include "platform/ui/DeviceChange.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Window.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/UDisksLabels.h"
#include "resources/ResourceIds.h"
#include "src/app/AlbumBackgroundWork.h"
#include "src/app/AppFrameSeam.h"
#include "src/app/AppStartup.h"
#include "src/app/PanoramaLink.h"
#include "src/base/AppHelpers.h"
#include "src/commandtargets/AlbumMonthModeCT.h"
#include "src/commandtargets/AlbumPhotowellModeCT.h"
#include "src/commandtargets/CommandScope.h"
#include "src/commandtargets/AlbumItemTagCtrlCT.h"
#include "src/commandtargets/AlbumItemPropertiesCT.h"
#include "src/commandtargets/FlashSlideShowCT.h"
#include "src/commandtargets/SlideShowCT.h"
#include "src/commandtargets/XmlDesignWizardCT.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/dialogs/properties/AlbumItemPropertiesBar.h"
#include "src/output/FullScreenAction.h"
#include "src/commandtargets/ImportHistoryListTarget.h"
#include "src/commandtargets/ModeCommandTargets.h"
#include "src/design/DesignCommandGroup.h"
#include "src/commandtargets/SwatchPhotowellModeCT.h"
#include "src/commandtargets/TagIconAlbumItems.h"
#include "src/commandtargets/FlashItemResolver.h"
#include "src/commandtargets/TimelineDateCtrlCT.h"
#include "src/commandtargets/FolderTreeCtrlCT.h"
#include "src/controls/LVFilterManager.h"
#include "src/dialogs/AlbumItemTagDlg.h"
#include "src/dialogs/ImportDialogs.h"
#include "src/dialogs/MetaDataSyncDlg.h"
#include "src/dialogs/InsertCDDlg.h"
#include "src/dialogs/MonthModeDateBannerDlg.h"
#include "src/dialogs/SmartTagDialogs.h"
#include "src/dialogs/SplashScreen.h"
#include "src/dialogs/USBTwainImportDlg.h"
#include "src/document/DocManager.h"
#include "src/drawengine/CBitmapTable.h"
#include "src/drawengine/DrawEngineClasses.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/frame/dock/LVDockFarm.h"
#include "src/frame/trees/FolderTreeCtrl.h"
#include "src/frame/trees/TimelineDateCtrl.h"
#include "src/views/PhotowellWatchedFoldersSink.h"
#include "src/imaging/ProcessorInfo.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "src/views/LumivaultView.h"
#include "src/views/folder/FolderMode.h"
#include "src/views/month/MonthMode.h"
#include "src/views/month/MonthModeDatePrompt.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/swatch/PhotowellInfoAreaDlg.h"
#include "src/views/swatch/PhotowellSwatch.h"
#include "src/design/print/DesignViewPrinting.h"
#include "src/output/PrintInfo.h"
#include "src/slideshow/FlashSlideShow.h"
#include "src/slideshow/FlashSlideShowFrame.h"
#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowFrame.h"
#include "src/commandtargets/SharedChecks.h"
#include "src/slideshow/BurnSlideShowDiscWriter.h"
#include "src/slideshow/FlashSlideShowPublishAction.h"
#include "src/slideshow/SlideShowPlayerHost.h"

#include <clocale>

namespace {

// A swatch offers its keys to the main frame's accelerators first, while that frame is enabled.
BOOL TranslateMainFrameAccelerator(MSG* msg)
{
    MainFrame* frame = MainFrame::GetMainFrame();
    return frame != nullptr && frame->TranslateMainAccelerator(msg) ? TRUE : FALSE;
}

constexpr const char16_t* ServerClassId = u"{AC1BCB50-43B9-4686-A5E5-D085532053E7}";

// Other editions of the program that must not run beside this one, by main-window title.
constexpr const char16_t* SiblingEditionTitles[] = {u"Lumivault Starter", u"Lumivault Plus"};

// Failures reach the user in a message box over the main window (without an owner before it
// exists); the log keeps them as well, and keeps alone those of other threads, which show no window.
int ReportInMessageBox(const CString& message, UINT type)
{
    LogErrorMessage(message, type);
    if (!IsMainThread())
        return IDOK;
    return AfxMessageBox(message, type);
}

constexpr int CommandLineMisuseStatus = 2;

} // namespace

LumivaultApp* GetLumivaultApp()
{
    // Gives null when no application object exists yet or the running one is of another class, so
    // callers test the result.
    return dynamic_cast<LumivaultApp*>(AfxGetApp());
}

LumivaultApp::LumivaultApp() : CWinApp(nullptr)
{
    ReadDateOrder();
    m_uiThreadId = GetCurrentThreadId();
    m_windows2000OrLater = GetWindowsVersion() > 5 ? TRUE : FALSE;
    m_clipboardFormat =
        static_cast<WORD>(RegisterClipboardFormat(u"Lumivault Clipboard Format{9C626157-8928-4a22-80A2-9586239CCC1B}"));
    m_itemFormat =
        static_cast<WORD>(RegisterClipboardFormat(u"Lumivault Item Format{13AE98DA-E051-4f6e-A403-34AA3B3901A2}"));
    AppDateLimits(m_minDate, m_maxDate);
    OCUnit::SetupTable(72000.0);
    OCUnit::SetPrecision(OCUnit::UnitId(6, 1.0), 2, 2, 1.0);
    OCUnit::SetPrecision(OCUnit::UnitId(1, 1.0), 3, 3, 0.005);
    OCUnit::SetPrecision(OCUnit::UnitId(10, 1.0), 3, 3, 0.005);
    OUIControlBarMgr::SetRegSubKey(u"Toolbars.13");
}

// Takes things down in dependency order: the window goes before the document it shows, and the
// document manager and background work, which hold references to the document, go before it too.
LumivaultApp::~LumivaultApp()
{
    for (const CString& folder : m_tempFolders)
        OCFileName::DeleteDirectory(folder);
    StopPanoramaLink();
    if (m_doc)
        m_doc->SetHintFrame(nullptr);
    // The frame deletes itself with its window and then leaves m_pMainWnd.
    if (m_pMainWnd && ::IsWindow(m_pMainWnd->GetSafeHwnd()))
        m_pMainWnd->DestroyWindow();
    // Withdrawn only if it is still the installed one, so a seam set by someone else stays in
    // place.
    if (m_frameSeam && &MainFrame::GetAppSeam() == m_frameSeam.get())
        MainFrame::SetAppSeam(nullptr);
    SetExceptionReporter(nullptr);
    m_docManager.reset();
    // m_backgroundWork is a plain pointer that may refer to another object; it is cleared just
    // when it points at the one deleted next.
    if (m_backgroundWork == m_albumWork.get())
        m_backgroundWork = nullptr;
    m_albumWork.reset();
    m_doc.reset();
    // Settings still held (a start-up that ended early) are saved all the same.
    DeleteSettings();
    OCSingleInstance::Instance()->SetActivateHandler(nullptr);
    OCSingleInstance::Instance()->SetMainWindow(nullptr);
}

// True for a start by the user, as opposed to one made by an OLE container or automation client or
// for registration. It decides whether the registry resets and the splash screen happen.
BOOL LumivaultApp::IsPlainStart() const
{
    return !m_cmdInfo.m_bRunEmbedded && !m_cmdInfo.m_bRunAutomated &&
           m_cmdInfo.m_nShellCommand != CCommandLineInfo::AppRegister &&
           m_cmdInfo.m_nShellCommand != CCommandLineInfo::AppUnregister;
}

namespace {

// The calendars' "Jump to Year and Month": the dialog counts months from 0.
BOOL AskWithBannerDialog(CWnd* parent, BOOL yearOnly, int& year, int& month)
{
    MonthModeDateBannerDlg dialog(yearOnly, parent);
    dialog.m_year = year;
    // December, 12 to the caller, is 11 in the dialog and becomes 12 again below. On cancel the
    // caller's year and month are left alone.
    dialog.m_month = month - 1;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    year = dialog.m_year;
    month = dialog.m_month + 1;
    return TRUE;
}

// The Folder view's pane, while the docking column holds it.
FolderTreePane* FindDockedFolderTree()
{
    MainFrame* frame = MainFrame::GetMainFrame();
    return frame != nullptr ? frame->GetDockFarm()->GetFolderTreeCtrl() : nullptr;
}

} // namespace

BOOL LumivaultApp::InitInstance()
{
    // Comes first so that failures in the later steps already reach the user and the log.
    SetExceptionReporter(&ReportInMessageBox);
    Step("ParseCommandLine");
    ParseCommandLine(m_cmdInfo);
    if (!m_cmdInfo.m_strUnknownFlag.IsEmpty()) {
        // Refused before any lock, window or setting exists, so a mistyped option leaves nothing
        // to undo.
        RefuseCommandLine(u"-" + m_cmdInfo.m_strUnknownFlag);
        return FALSE;
    }
    // Slideshow and print project items read their contents by class name: the classes must be
    // in the program.
    const CRuntimeClass* volatile slideShowClass = RUNTIME_CLASS(SlideShow);
    // Initialising a volatile pointer is a side effect the compiler has to keep, so the references
    // to these classes survive even though the values are not used.
    const CRuntimeClass* volatile printClass = RUNTIME_CLASS(PrintInfo);
    const CRuntimeClass* volatile flashClass = RUNTIME_CLASS(FlashSlideShow);
    (void)slideShowClass;
    (void)printClass;
    (void)flashClass;
    RegisterDrawEngineClasses();
    // From here on the lower layers are given functions that make their command targets and
    // dialogs. They have to be in place before ProcessShellCommand creates the main window and its
    // views.
    PhotowellMode::SetCommandTargetMaker(&MakeModeCommandTarget);
    PhotowellInfoAreaDlg::SetCommandGroupsFinder(&FindMainCommandGroups);
    SetDesignCommandGroupsFinder(&FindMainCommandGroups);
    PhotowellSwatch::SetCommandTargetMaker(&SwatchPhotowellModeCT::Make);
    PhotowellSwatch::SetMainAcceleratorTranslator(&TranslateMainFrameAccelerator);
    SetMonthModeDateAsker(&AskWithBannerDialog);
    TimelineDateCtrl::SetTargetFactory(&TimelineDateCtrlCT::Make);
    FolderTreeCtrl::SetTargetFactory(&FolderTreeCtrlCT::Make);
    FolderMode::SetFolderTreeFinder(&FindDockedFolderTree);
    MonthMode::SetCommandTargetMaker(&AlbumMonthModeCT::Make);
    AlbumItemTagCtrl::SetTargetFactory(&AlbumItemTagCtrlCT::Make);
    ImportHistoryListCtrl::SetTargetFactory(&ImportHistoryListTargetCT::Make);
    MainFrame::SetPropertiesBarMaker(&AlbumItemPropertiesBar::Make);
    AlbumItemPropertiesBar::SetTargetMaker(&AlbumItemPropertiesCT::Make);
    SlideShowFrame::SetTargetMaker(&SlideShowCT::Make);
    FlashSlideShowFrame::SetTargetMaker(&FlashSlideShowCT::Make);
    XmlDesignWizard::SetTargetMaker(&XmlDesignWizardCT::Make);
    AlbumPhotowellModeCT::SetFullScreenViewer(&FullScreenAction::View);
    SlideShowPlayerHost::Install();
    BurnSlideShowDiscWriter::Install();
    DesignViewPrinting::Install();
    SetPublishedFolderTest(&IsPublishFolderUsed);
    PhotowellWatchedFoldersSink::Install();
    // A factory set beforehand is kept. The settings do not exist at this point, so the function
    // tests for them each time it is called, not when it is installed.
    if (!m_panoramaLinkFactory)
        SetPanoramaLinkFactory([this]() -> std::unique_ptr<PanoramaLinkSeam> {
            if (!m_localMachine)
                return nullptr;
            return std::make_unique<PanoramaLink>(*m_localMachine);
        });

    Step("CheckSiblingEditions");
    // The sibling editions are checked before this program takes its own lock, so a start that
    // gives way to one of them does not hold it.
    if (!CheckSiblingEditions()) {
        Step("HandOver");
        HandOverToRunningCopy();
        return FALSE;
    }
    Step("SingleInstance");
    if (!CreateSingleInstance()) {
        Step("HandOver");
        HandOverToRunningCopy();
        return FALSE;
    }

    Step("InitOle");
    if (!InitOle()) {
        AfxMessageBox(LoadResString(IDS_OLE_INIT_FAILED), MB_OK);
        return FALSE;
    }

    Step("LoadResourceLibrary");
    m_resourceLibrary = LoadResourceLibrary(u"LumivaultLoc");
    // Without the library the program goes on with its own resources. Both handles are set here,
    // ahead of the string loads that follow, and ExitInstance puts both back.
    if (m_resourceLibrary) {
        AfxSetResourceHandle(m_resourceLibrary);
        SetLocResourceHandle(m_resourceLibrary);
    }

    const CString software = LoadResString(IDS_REGISTRY_SOFTWARE, TRUE);
    const CString maker = LoadResString(IDS_REGISTRY_MAKER, TRUE);
    const CString common = LoadResString(IDS_REGISTRY_COMMON, TRUE);
    const CString product = LoadResString(IDS_PRODUCT_NAME, TRUE);
    const CString version = LoadResString(IDS_REGISTRY_VERSION, TRUE);
    const CString misc = LoadResString(IDS_REGISTRY_MISC, TRUE);
    Step("AppRegistry");
    // The registry keys are nested: the maker's key lies under the software key and the common key
    // under the maker's. OCAppRegistry has to be set up before its registry roots are asked for
    // below.
    const CString makerKey = software + u"\\" + maker;
    OCAppRegistry::Instance()->InitInstance(makerKey, makerKey + u"\\" + common, product, version, misc);
    LVFilterManager::Instance();
    BurnProject::SetAppName(product + version);

    if (IsPlainStart()) {
        Step("ResetUserRegistry");
        OCResetUserRegistry(FALSE, nullptr);
        OCResetOldUserRegistry(FALSE, nullptr);
    }

    // Stays empty when there is no machine registry or no such value, and is passed on that way.
    CString installTarget;
    if (OCRegistry* machine = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::MachineRoot))
        machine->Get(LoadResString(IDS_REGISTRY_INSTALL), LoadResString(IDS_REGISTRY_TARGET), installTarget);
    Step("AppUserFile");
    OCAppUserFile::Instance()->InitInstance(installTarget, maker + u"\\" + product + u"\\" + version, FALSE);
    SetRegistryKey(maker + u"\\" + product);

    Step("CreateSettings");
    // Made after the registry and the user file locations are initialised and before
    // CreateDocumentTemplate, which hands both objects to the document and dereferences
    // m_currentUser.
    m_localMachine = std::make_unique<LocalMachine>();
    m_currentUser = std::make_unique<CurrentUser>();
    m_mpegPluginPresent = OCFileName::Exists(m_localMachine->GetMpgExportPlugin());
    ProcessorInfo::Instance().ChooseIppCodePath(m_localMachine->GetIppNonIntelOptimised() != 0 ? TRUE : FALSE);
    m_strProfileName = version;
    m_helpFilePath = m_localMachine->GetHelpFile();
    // Stored bitmap fills name their pictures; only this folder is looked in.
    CBitmapTable::SetTextureFolder(m_localMachine->GetTexturesDir());
    Step("LoadStdProfileSettings");
    LoadStdProfileSettings(4);
    InstallImportDialogs();
    InstallSmartTagDialogs();
    InstallTagDialogs();
    InstallTagIconAlbumItems();
    InstallFlashItemResolver();
    CommandScope::SetDiscResolver(RunInsertCDDialog);
    // Drives coming and going reach the windows as WM_DEVICECHANGE.
    InstallUDisksLabelService();
    SetHelpTopicShower([](const CString& text) {
        if (LumivaultApp* app = GetLumivaultApp())
            app->ShowHelpTopic(text, 0);
    });
    StartDeviceChangeNotices();
    InstallDeviceImportDialog();

    Step("CreateDocumentTemplate");
    CreateDocumentTemplate();
    Step("RegisterShellFileTypes");
    RegisterShellFileTypes();
    RemoveShellNew();

    if (IsPlainStart()) {
        Step("ShowSplashScreen");
        ShowSplashScreen();
    }
    Step("ProbeClassRegistrations");
    const BOOL writable = CanWriteClassRegistrations();

    // A start by a container or automation client ends here: the class factories are registered,
    // but there is no wait, no shell command and no main window made by this method.
    if (m_cmdInfo.m_bRunEmbedded || m_cmdInfo.m_bRunAutomated) {
        Step("RegisterClassFactories");
        RegisterClassFactories();
        m_startedAsOleServer = TRUE;
        return TRUE;
    }
    if (writable) {
        const BOOL unregister = m_cmdInfo.m_nShellCommand == CCommandLineInfo::AppUnregister;
        Step(unregister ? "UnregisterServer" : "RegisterServer");
        // Runs on ordinary starts as well as on registration runs, so an ordinary start refreshes
        // the entries whenever they can be written.
        UpdateServerRegistration(unregister);
    }
    Step("RegisterRestart");
    RegisterRestart(static_cast<LPCTSTR>(m_commandLineText));
    Step("Wait");
    const BOOL waited = Wait(SplashMilliseconds);
    Step("CloseSplashScreen");
    CloseSplashScreen();
    if (!waited)
        return FALSE;

    // May turn a plain "new" into "open the last album", so it has to run before the command is
    // carried out.
    ReopenLastAlbum(m_cmdInfo);
    if (m_cmdInfo.m_nShellCommand == CCommandLineInfo::AppRegister ||
        m_cmdInfo.m_nShellCommand == CCommandLineInfo::AppUnregister) {
        Step("DeleteSettings");
        // Registration runs drop the settings now, because ProcessShellCommand answers FALSE for
        // them and the start ends there.
        DeleteSettings();
    }

    Step("ProcessShellCommand");
    // Set for the length of this call alone; AppStartup::IsProcessingShellCommand reports it to
    // the document manager.
    m_shellCommandInProgress = TRUE;
    const BOOL processed = ProcessShellCommand(m_cmdInfo);
    m_shellCommandInProgress = FALSE;
    if (!processed)
        return FALSE;
    // A rewrite of a photo that was killed left its temporary copy beside the photo.
    Step("RemoveLeftoverSaves");
    if (g_pAlbumDoc != nullptr)
        g_pAlbumDoc->RemoveLeftoverSaves();

    Step("RepaintMainWindow");
    // Paints the window now, because the update check that follows may keep the message loop from
    // doing so.
    RepaintMainWindow();
    Step("CheckForUpdates");
    // TRUE means that an update is ready and a close may already be waiting in the queue, so the
    // reminder, the panorama link and the import are left out.
    const BOOL started = CheckForUpdates(TRUE);
    if (!started) {
        Step("ShowArchiveReminder");
        ShowArchiveReminder();
        Step("StartPanoramaLink");
        StartPanoramaLink();
    }
    Step("SetLocale");
    std::setlocale(LC_ALL, "");
    if (!started && m_cmdInfo.importFlag && m_pMainWnd) {
        Step("Import");
        // Goes through the window's command routing, as if the user had picked the import from the
        // menu, and returns when that command is done.
        m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_ADD_FROM_OTHER_SOURCES, 0);
    }
    return TRUE;
}

int LumivaultApp::ExitInstance()
{
    Step("ExitInstance");
    StopDeviceChangeNotices();
    // The path is empty unless CheckForUpdates filled it. StartInstaller answers FALSE, so a path
    // that was filled leads to the message, whose text is loaded before the resource library is
    // released below.
    if (!m_InstallerPath.IsEmpty() && !StartInstaller(m_InstallerPath)) {
        CString message;
        message.Format(LoadResString(IDS_INSTALLER_FAILED), static_cast<LPCTSTR>(m_InstallerPath));
        AfxMessageBox(message, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    }
    if (m_resourceLibrary) {
        // Each handle is put back only if it still refers to this library, and before the library
        // is freed, so neither is left pointing at unloaded resources.
        if (AfxGetResourceHandle() == m_resourceLibrary)
            AfxSetResourceHandle(AfxGetInstanceHandle());
        if (GetLocResourceHandle() == m_resourceLibrary)
            SetLocResourceHandle(nullptr);
        FreeResourceLibrary(m_resourceLibrary);
        m_resourceLibrary = nullptr;
    }
    const int status = CWinApp::ExitInstance();
    // A status set by a refused command line or by a quit during the splash wait takes precedence;
    // 0 means none was set.
    return m_exitCode != 0 ? m_exitCode : status;
}

BOOL LumivaultApp::CheckSiblingEditions()
{
    // The lock's name comes from the title plus " Class", for example "Lumivault Starter Class".
    // One held lock is enough to answer FALSE.
    for (const char16_t* title : SiblingEditionTitles)
        if (IsFileLockHeld(OCSingleInstance::GetLockPath(CString(title) + u" Class")))
            return FALSE;
    return TRUE;
}

void LumivaultApp::RemoveShellNew()
{
    // The desktop's "new document" entries come from the user's templates folder, which the
    // album type's registration never writes, so there is nothing to take away.
}

void LumivaultApp::RegisterRestart(const wchar_t* commandLine)
{
    // The cast selects the other overload, which takes the program's own character type; this one
    // only converts.
    RegisterRestart(static_cast<LPCTSTR>(CString(commandLine)));
}

void LumivaultApp::RegisterRestart(LPCTSTR commandLine)
{
    // The desktop session restarts the program with its own command line; only systems that
    // have such a restart service are asked.
    if (OsVersionInfo::Instance().GetMajorVersion() > 5)
        m_restartCommandLine = commandLine != nullptr ? commandLine : u"";
}

// The document holds plain pointers to both objects, so it is given null before they are deleted.
// A second call, such as the destructor's after the window has closed, finds empty pointers and
// does nothing more.
void LumivaultApp::DeleteSettings()
{
    if (m_doc)
        m_doc->SetSettings(nullptr, nullptr);
    m_localMachine.reset();
    m_currentUser.reset();
}

// Reached from the frame through AppFrameSeam::ReleaseSettings. The document outlives the window,
// so it must lose its pointer to the frame here; afterwards m_currentUser is null, which the
// command methods test for.
void LumivaultApp::OnMainWindowClosed()
{
    if (m_doc)
        m_doc->SetHintFrame(nullptr);
    DeleteSettings();
}

void LumivaultApp::AddTempFolder(const CString& folder)
{
    // The destructor deletes each stored folder, so an empty path must not get in.
    if (!folder.IsEmpty())
        m_tempFolders.insert(folder);
}

BOOL LumivaultApp::IsMainFrameDisabled() const
{
    return ::IsMainFrameDisabled(m_pMainWnd);
}

void LumivaultApp::ReadDateOrder()
{
    m_dateOrder = DateOrder();
    TCHAR pattern[1024] = {};
    // If the locale gives no short date pattern, the default order set above remains.
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, pattern, 1024) > 0)
        m_dateOrder = ::ReadDateOrder(CString(pattern));
}

// --- start-up steps -------------------------------------------------------------------------

BOOL LumivaultApp::CreateSingleInstance()
{
    OCSingleInstance* guard = OCSingleInstance::Instance();
    // Failure is taken to mean that another copy runs, and InitInstance then hands over to it.
    if (!guard->Create(IDR_MAINFRAME, 0, 0))
        return FALSE;
    guard->SetActivateHandler([](HWND mainWindow) {
        // A dialog the user has not answered yet, the first start's wizard among them, keeps the
        // front and the focus; the frame behind it may not be ready to show.
        if (!mainWindow || !::IsWindowVisible(mainWindow) || !::IsWindowEnabled(mainWindow)) {
            // A null second argument stands for HWND_TOP, and the two flags keep position and
            // size, so the zeros are ignored and the window is just raised.
            if (HWND active = ::GetActiveWindow(); active && active != mainWindow)
                ::SetWindowPos(active, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            return;
        }
        ::ShowWindow(mainWindow, SW_RESTORE);
        ::SetWindowPos(mainWindow, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ::SetFocus(mainWindow);
    });
    return TRUE;
}

void LumivaultApp::HandOverToRunningCopy()
{
    // An import start says nothing and passes the import command to the running copy; any other
    // start tells the user and passes 0, which stands for no command.
    if (!m_cmdInfo.importFlag)
        AfxMessageBox(LoadResString(IDS_ANOTHER_INSTANCE_RUNNING), MB_OK);
    OCSingleInstance::Instance()->ActivateRunningInstance(m_cmdInfo.importFlag ? ID_FILE_ADD_FROM_OTHER_SOURCES : 0);
}

BOOL LumivaultApp::InitOle()
{
    return AfxOleInit();
}

void LumivaultApp::ShowSplashScreen()
{
    SplashScreen::Show(IDB_SPLASH, u"PNG");
}

void LumivaultApp::CloseSplashScreen()
{
    SplashScreen::CloseInstance();
}

BOOL LumivaultApp::Wait(DWORD milliseconds)
{
    // The loop keeps running meanwhile, so the splash screen paints.
    const DWORD end = ::GetTickCount() + milliseconds;
    MSG msg;
    // The signed view of the difference keeps the test right when the tick count wraps. With end
    // at 100, just past the wrap, and the count at 4294967196, the difference is 200 and the wait
    // goes on; comparing the two values directly would end it at once.
    while (static_cast<LONG>(end - ::GetTickCount()) > 0) {
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Asked to end before anything was shown: the start ends here, rather than leaving the
            // quit to close the first dialog it meets, unanswered.
            if (msg.message == WM_QUIT) {
                // The quit message has been taken off the queue, so its status is saved here for
                // ExitInstance to return.
                m_exitCode = static_cast<int>(msg.wParam);
                return FALSE;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        ::Sleep(10);
    }
    return TRUE;
}

BOOL LumivaultApp::CanWriteClassRegistrations()
{
    return m_server.CanUpdateRegistry();
}

void LumivaultApp::UpdateServerRegistration(BOOL unregister)
{
    m_server.UpdateRegistry(OAT_INPLACE_SERVER, nullptr, nullptr, unregister ? FALSE : TRUE);
}

void LumivaultApp::RegisterClassFactories()
{
    COleObjectFactory::RegisterAll();
}

void LumivaultApp::RegisterShellFileTypes()
{
    ::RegisterShellFileTypes(m_server.GetFileType(), TRUE);
}

// Builds the document and what hangs on it, each object after the ones it refers to: the
// background work needs the document, the frame seam needs the file dialogs, and the document
// manager needs the document, the settings, the dialogs and the start-up seam. The settings must
// exist already.
void LumivaultApp::CreateDocumentTemplate()
{
    m_doc = std::make_unique<LumivaultDoc>();
    m_doc->SetSettings(m_localMachine.get(), m_currentUser.get());
    m_doc->SetPanoramaRequestCancel([this] { CancelPanoramaRequest(); });
    m_albumWork = std::make_unique<AlbumBackgroundWork>(*m_doc);
    SetBackgroundWork(m_albumWork.get());
    MetaDataSyncDlg::InstallFlushRunner();
    m_fileDialogs = std::make_unique<AppFileDialogs>();
    m_startup = std::make_unique<AppStartup>();
    m_frameSeam = std::make_unique<AppFrameSeam>(*this, *m_fileDialogs);
    MainFrame::SetAppSeam(m_frameSeam.get());
    m_docManager = std::make_unique<LumivaultDocManager>(*m_doc, *m_currentUser, m_fileDialogs.get(), m_startup.get());
    GUID classId{};
    GuidFromString(ServerClassId, classId);
    // Comes last because the OLE server is connected to the template that the document manager
    // owns.
    m_server.ConnectTemplate(classId, &m_docManager->GetTemplate(), TRUE);
}

void LumivaultApp::ReopenLastAlbum(LumivaultCommandLineInfo& info, const CString& failed)
{
    // Applies only to a start that would make a new album, so a file named on the command line or
    // a registration run is left as it is.
    if (info.m_nShellCommand != CCommandLineInfo::FileNew || !m_currentUser || !m_currentUser->GetOpenDocument())
        return;
    const CString& last = m_currentUser->GetDocument();
    // The album that has just failed is excluded, as is a path that is empty, missing or a folder;
    // in these cases the command stays a plain "new".
    if (last.IsEmpty() || last == failed || !OCFileName::Exists(last) || OCFileName::ExistsAsDir(last))
        return;
    Step("ReopenLastAlbum");
    info.m_nShellCommand = CCommandLineInfo::FileOpen;
    info.m_strFileName = last;
}

// TRUE lets the program run on, FALSE ends the start. The main window is created before the album
// is made or opened, but given its initial update afterwards, so the views first update with the
// album in place.
BOOL LumivaultApp::ProcessShellCommand(LumivaultCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        if (!CreateMainWindow())
            return FALSE;
        m_docManager->OnFileNew();
        ShowMainWindow();
        return TRUE;
    case CCommandLineInfo::FileOpen:
        if (!CreateMainWindow())
            return FALSE;
        if (m_docManager->OpenDocumentFile(info.m_strFileName)) {
            ShowMainWindow();
            return TRUE;
        }
        // Opening failed, but the main window exists already; the second pass reuses it.
        return StartWithoutAlbum(info);
    case CCommandLineInfo::FileNothing:
        // Nothing was asked for, so the start succeeds without a main window.
        return TRUE;
    case CCommandLineInfo::AppRegister:
    case CCommandLineInfo::AppUnregister:
        // Registration is done by now.
        return FALSE;
    default:
        // Printing from the command line is not offered.
        RefuseCommandLine(CString());
        return FALSE;
    }
}

BOOL LumivaultApp::StartWithoutAlbum(LumivaultCommandLineInfo& info)
{
    // Copied before the name is emptied below, because ReopenLastAlbum still has to compare
    // against it.
    const CString failed = info.m_strFileName;
    // The document has told why an album it began to read failed; a file that is no album at
    // all is told here, with the storage's own reason.
    if (const int problem = AlbumFileProblem(failed); problem != CFileException::none) {
        CFileException cause(problem, -1, failed);
        m_doc->ReportSaveLoadException(failed, &cause, FALSE, 0);
    }
    info.m_nShellCommand = CCommandLineInfo::FileNew;
    info.m_strFileName.Empty();
    // If album A from the command line fails and the last album is B, B is tried next. Should B
    // fail too, it equals the failed name, so the command stays "new" and the repeated calls come
    // to an end.
    ReopenLastAlbum(info, failed);
    return ProcessShellCommand(info);
}

void LumivaultApp::RefuseCommandLine(const CString& option)
{
    CString text;
    // With an empty option the log gets the usage text alone.
    if (!option.IsEmpty()) {
        text.Format(LoadResString(IDS_UNKNOWN_OPTION), static_cast<LPCTSTR>(option));
        text += u"\n";
    }
    LogErrorMessage(text + LoadResString(IDS_COMMAND_LINE_USAGE));
    m_exitCode = CommandLineMisuseStatus;
}

BOOL LumivaultApp::CreateMainWindow()
{
    // An existing window counts as success; StartWithoutAlbum relies on this when it runs the
    // command a second time.
    if (m_pMainWnd)
        return TRUE;
    auto* frame = new MainFrame;
    CCreateContext context;
    // The context tells the frame which view class to create and which document to attach to it.
    context.m_pNewViewClass = RUNTIME_CLASS(LumivaultView);
    context.m_pCurrentDoc = m_doc.get();
    // A frame that fails to load has deleted itself with its window.
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return FALSE;
    // Set only after loading has succeeded, because a failed frame is already deleted and must not
    // be remembered here, in the document or in the instance guard.
    m_pMainWnd = frame;
    m_doc->SetHintFrame(frame);
    OCSingleInstance::Instance()->SetMainWindow(frame->GetSafeHwnd());
    return TRUE;
}

void LumivaultApp::ShowMainWindow()
{
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
        frame->InitialUpdateFrame(m_doc.get(), TRUE);
}

void LumivaultApp::RepaintMainWindow()
{
    if (!m_pMainWnd || !m_pMainWnd->IsWindowVisible())
        return;
    // Invalidate only marks the area; UpdateWindow has it painted at once instead of when the
    // message loop next runs. The active view is a window of its own and gets the same two calls
    // below.
    m_pMainWnd->Invalidate(TRUE);
    m_pMainWnd->UpdateWindow();
    if (CFrameWnd* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
        if (CView* view = frame->GetActiveView()) {
            view->Invalidate(TRUE);
            view->UpdateWindow();
        }
}

BOOL LumivaultApp::StartInstaller(const CString&)
{
    // Nothing downloaded is ever run: there is no update service that could have checked it.
    return FALSE;
}
