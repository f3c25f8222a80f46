#pragma once
// LumivaultApp: the program's one application object. It starts the program in a fixed order,
// hands a second copy over to the running one, owns the settings objects, the album document
// with its manager and the temporary folders deleted at exit, and runs the application
// commands and the prompts shown once the main window is up.
#include "platform/core/OleDateTime.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinApp.h"
#include "platform/ole/OleServer.h"
#include "src/controls/LumivaultCommandLineInfo.h"
#include "src/app/AppSeams.h"
#include "src/base/AppHelpers.h"
#include "src/views/ViewModeHost.h"

#include <functional>
#include <memory>
#include <set>

class AppFileDialogs;
class AppFrameSeam;
class AppStartup;
struct StartupChoice;
class CFrameWnd;
class CUpdateProduct;
class CurrentUser;
class LocalMachine;
class LumivaultDoc;
class LumivaultDocManager;

class LumivaultApp : public CWinApp, public ViewModeHost {
public:
    using ViewModeId = int;

    static constexpr DWORD SplashMilliseconds = 2000;
    // The highest action id whose queued requests the busy prompt drops.
    static constexpr int LastActionId = 54;

    LumivaultApp();
    ~LumivaultApp() override;
    LumivaultApp(const LumivaultApp&) = delete;
    LumivaultApp& operator=(const LumivaultApp&) = delete;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnIdle(LONG count) override;

    // FALSE when a sibling edition of the program runs for this user.
    virtual BOOL CheckSiblingEditions();
    // Nothing to remove: the album type is registered without a "new document" template.
    void RemoveShellNew();
    // Keeps the command line the desktop session restarts the program with.
    void RegisterRestart(const wchar_t* commandLine);
    void RegisterRestart(LPCTSTR commandLine);
    // Deletes LocalMachine, then CurrentUser, which saves the user's settings.
    void DeleteSettings();
    // The main window is gone: the album forgets it and the settings go.
    void OnMainWindowClosed();
    LocalMachine* GetLocalMachine() const { return m_localMachine.get(); }
    CurrentUser* GetCurrentUser() const { return m_currentUser.get(); }

    // --- commands, idle work and prompts ---
    void OnAppAbout();
    // Runs the Preferences dialog over the user's settings and the album's photo cache.
    void OnPreferences();
    void OnFileNew();
    void OnFileOpen();
    // TRUE when the caller may go on: nothing runs, or the user agreed to stop it.
    BOOL ConfirmStopOperations();
    void ShowArchiveReminder();
    // TRUE when an installer waits to run at exit and the main window was asked to close.
    virtual BOOL CheckForUpdates(BOOL automatic);
    // "help folder::/topic page": command 0 opens the page with the desktop's default program
    // when it is there, else the help viewer says what is missing; gives no window.
    virtual HWND ShowHelpTopic(const CString& text, UINT command);
    // The outside updater's product for this program; the Preferences dialog uses it too.
    static std::unique_ptr<CUpdateProduct> CreateUpdateProduct();
    // The mode switch: with a wait cursor, the id is stored for the next start and kept, the main
    // album view switches to it, the new mode is told that it was selected and the view takes
    // the keyboard focus. The id already current changes nothing.
    void SetViewMode(ViewModeId mode) override;
    ViewModeId GetViewMode() const override { return m_viewMode; }
    BOOL IsInPlaceEditActive();
    void StartPanoramaLink();
    void StopPanoramaLink();
    void CancelPanoramaRequest();
    void RunPageCommand(const CString& text);
    // The version handed to the updater: cut before a third dot.
    static CString GetUpdateVersion(const CString& fileVersion);
    // "LUMIVAULT", unless the machine's "Misc" section names another product.
    static CString GetUpdateProductCode();

    // --- helpers ---
    int GetWindowsVersion() const { return OsVersionInfo::Instance().GetVersionIndex(); }
    void ReadDateOrder();
    const DateOrder& GetDateOrder() const { return m_dateOrder; }
    void SetDateOrder(const DateOrder& order) { m_dateOrder = order; }
    const COleDateTime& GetMinDate() const { return m_minDate; }
    const COleDateTime& GetMaxDate() const { return m_maxDate; }
    // The folder and its contents go when the application does; paths are kept exactly.
    void AddTempFolder(const CString& folder);
    const std::set<CString>& GetTempFolders() const { return m_tempFolders; }
    BOOL IsMainFrameDisabled() const;
    BOOL GetJpegTransform() const { return m_jpegTransform; }
    BOOL IsMpegPluginPresent() const { return m_mpegPluginPresent; }
    BOOL IsWindows2000OrLater() const { return m_windows2000OrLater; }
    BOOL IsShellCommandInProgress() const { return m_shellCommandInProgress; }
    BOOL IsStartedAsOleServer() const { return m_startedAsOleServer; }
    const CString& GetInstallerPath() const { return m_InstallerPath; }
    void SetInstallerPath(const CString& path) { m_InstallerPath = path; }
    const CString& GetHelpFilePath() const { return m_helpFilePath; }
    const CString& GetRestartCommandLine() const { return m_restartCommandLine; }
    const LumivaultCommandLineInfo& GetCommandLine() const { return m_cmdInfo; }
    // The program's arguments as one text, for the restart registration.
    void SetCommandLineText(const CString& text) { m_commandLineText = text; }
    LumivaultDoc* GetDocument() const { return m_doc.get(); }
    LumivaultDocManager* GetDocManager() const { return m_docManager.get(); }

    // The registered formats of the album's clipboard data and of its item lists.
    WORD GetClipboardFormat() const { return m_clipboardFormat; }
    WORD GetItemFormat() const { return m_itemFormat; }
    COleTemplateServer& GetTemplateServer() { return m_server; }

    // Each start-up and shut-down step by name, as it runs.
    void SetStepRecorder(std::function<void(const char* step)> recorder) { m_stepRecorder = std::move(recorder); }
    // Seams for the subsystems that join later.
    void SetBackgroundWork(BackgroundWorkSeam* work) { m_backgroundWork = work; }
    BackgroundWorkSeam* GetBackgroundWork() const { return m_backgroundWork; }
    void SetPanoramaLinkFactory(std::function<std::unique_ptr<PanoramaLinkSeam>()> factory)
    {
        m_panoramaLinkFactory = std::move(factory);
    }
    PanoramaLinkSeam* GetPanoramaLink() const { return m_panoramaLink.get(); }

    // The start-up wizard, and what the document manager makes of its end.
    virtual StartupChoice RunStartupWizard(BOOL documentExists);

protected:
    // The steps that reach the screen, the desktop or the other copy; tests replace them.
    virtual BOOL CreateSingleInstance();
    virtual void HandOverToRunningCopy();
    virtual BOOL InitOle();
    virtual void ShowSplashScreen();
    virtual void CloseSplashScreen();
    // FALSE when a quit arrived meanwhile, which ends the start.
    virtual BOOL Wait(DWORD milliseconds);
    virtual BOOL CanWriteClassRegistrations();
    virtual void UpdateServerRegistration(BOOL unregister);
    virtual void RegisterClassFactories();
    virtual void RegisterShellFileTypes();
    virtual BOOL ProcessShellCommand(LumivaultCommandLineInfo& info);
    // Makes the main frame with its view over the album, once.
    virtual BOOL CreateMainWindow();
    // The frame takes the loaded album and shows itself.
    void ShowMainWindow();
    virtual void RepaintMainWindow();
    // Runs the ask-again box; checked says whether its check box was ticked.
    virtual int RunAskAgain(const CString& caption, const CString& message, BOOL question, BOOL& checked);
    virtual BOOL StartInstaller(const CString& path);
    // The outside updater's check: TRUE when it stored an installer to run at exit.
    virtual BOOL RunUpdateCheck(BOOL automatic, CString& installerPath);
    // Whether the desktop session is ending, when everything may stop without asking.
    virtual BOOL IsSessionEnding() const;

    void Step(const char* name) const
    {
        if (m_stepRecorder)
            m_stepRecorder(name);
    }

    DECLARE_MESSAGE_MAP()

private:
    void CreateDocumentTemplate();
    // The last album becomes the file to open when the command line names none; never the
    // album that has just failed to open.
    void ReopenLastAlbum(LumivaultCommandLineInfo& info, const CString& failed = CString());
    // An album that could not be opened is told about, then start-up goes on as without one.
    BOOL StartWithoutAlbum(LumivaultCommandLineInfo& info);
    // A command line the program does not take: the log says why and how to call it.
    void RefuseCommandLine(const CString& option);
    BOOL IsPlainStart() const;

    COleTemplateServer m_server;
    LumivaultCommandLineInfo m_cmdInfo;
    BOOL m_startedAsOleServer = FALSE;
    BOOL m_shellCommandInProgress = FALSE;
    // The exit status of a start-up that refused its command line.
    int m_exitCode = 0;
    CString m_InstallerPath;
    std::unique_ptr<LocalMachine> m_localMachine;
    std::unique_ptr<CurrentUser> m_currentUser;
    ViewModeId m_viewMode = 1;
    COleDateTime m_minDate;
    COleDateTime m_maxDate;
    BOOL m_windows2000OrLater = FALSE;
    BOOL m_mpegPluginPresent = FALSE;
    BOOL m_jpegTransform = TRUE;
    DWORD m_uiThreadId = 0;
    std::set<CString> m_tempFolders;
    std::unique_ptr<PanoramaLinkSeam> m_panoramaLink;
    DateOrder m_dateOrder;

    WORD m_clipboardFormat = 0;
    WORD m_itemFormat = 0;
    HINSTANCE m_resourceLibrary = nullptr;
    CString m_helpFilePath;
    CString m_restartCommandLine;
    CString m_commandLineText;
    std::unique_ptr<AppFileDialogs> m_fileDialogs;
    std::unique_ptr<AppStartup> m_startup;
    std::unique_ptr<AppFrameSeam> m_frameSeam;
    std::unique_ptr<LumivaultDoc> m_doc;
    std::unique_ptr<LumivaultDocManager> m_docManager;
    std::function<void(const char*)> m_stepRecorder;
    std::unique_ptr<BackgroundWorkSeam> m_albumWork;
    BackgroundWorkSeam* m_backgroundWork = nullptr;
    std::function<std::unique_ptr<PanoramaLinkSeam>()> m_panoramaLinkFactory;
};

// The application object, or null when the running application is not ours.
LumivaultApp* GetLumivaultApp();
