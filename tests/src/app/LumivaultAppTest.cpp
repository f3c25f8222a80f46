/*
 * Runs the application's start-up and shut-down for the different kinds of start and checks what
 * each leaves behind. TestApp records the named steps of InitInstance and replaces the heavy ones,
 * unless a test switches the real one on through a flag; the flags and the arguments must be set
 * before InitInstance. Message boxes are collected in the fixture's messages. The single-instance
 * lock and the user's settings outlive one TestApp, so tests close the instance and put changed
 * settings back before another start.
 */
#include "resources/ResourceIds.h"
#include "tests/src/app/TestApp.h"

#include "outside/common/AppRegistry.h"
#include "outside/common/SingleInstance.h"
#include "outside/ui/ControlBarMgr.h"
#include "platform/ole/ShellRegistration.h"
#include "platform/ui/Activation.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "src/controls/LVFilterManager.h"
#include "src/document/DocManager.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/ContextBar.h"
#include "src/frame/CreateShareContextDlg.h"
#include "src/frame/MainFrame.h"
#include "src/settings/LocalMachine.h"
#include "src/slideshow/BurnSlideShowDiscWriter.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/RegistryNames.h"
#include "src/tags/SmartRatingTag.h"
#include "tests/support/TestFolder.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace AppTests;

// --- the command line ------------------------------------------------------------------------

TEST_F(AppTest, ImportFlagIsTakenInAnyCaseAfterSlashOrDash)
{
    // The flag must be a whole word after a slash or dash. Without either, "import" is taken as a
    // file to open, and "/imports" matches nothing and leaves the default of a new file.
    const struct {
        const char* argument;
        BOOL import;
        int shellCommand;
    } cases[] = {
        {"/import", TRUE, CCommandLineInfo::FileNew},   {"-IMPORT", TRUE, CCommandLineInfo::FileNew},
        {"/Import", TRUE, CCommandLineInfo::FileNew},   {"import", FALSE, CCommandLineInfo::FileOpen},
        {"/imports", FALSE, CCommandLineInfo::FileNew}, {"/Register", FALSE, CCommandLineInfo::AppRegister},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        TestApp app;
        SetArguments({c.argument});
        LumivaultCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(info.importFlag, c.import);
        EXPECT_EQ(info.m_nShellCommand, c.shellCommand);
    }
}

// --- the order of start-up -------------------------------------------------------------------

const Steps CommonSteps = {"ParseCommandLine", "CheckSiblingEditions", "SingleInstance", "InitOle",
                           "LoadResourceLibrary", "AppRegistry"};
// These steps follow in every kind of start that gets past the common steps. Only a normal start
// has ResetUserRegistry between the two groups.
const Steps SettingsSteps = {"AppUserFile", "CreateSettings", "LoadStdProfileSettings", "CreateDocumentTemplate",
                             "RegisterShellFileTypes"};

// Puts the groups one behind another in the order given, so each case below reads as the full list
// of its steps.
Steps Join(std::initializer_list<Steps> parts)
{
    Steps all;
    for (const Steps& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(AppTest, StartUpRunsItsStepsInOrderForEachKindOfStart)
{
    // A normal start registers the server only when the registry is writable. An OLE start ends
    // after its class factories, with no splash or shell command. Registering and unregistering
    // delete the settings before the shell command and return FALSE; without write access the
    // UnregisterServer step is left out and the rest still runs.
    const struct {
        const char* argument;
        BOOL writable;
        BOOL result;
        Steps steps;
    } cases[] = {
        {"", TRUE, TRUE,
         Join({CommonSteps, {"ResetUserRegistry"}, SettingsSteps,
               {"ShowSplashScreen", "ProbeClassRegistrations", "RegisterServer", "RegisterRestart", "Wait",
                "CloseSplashScreen", "ProcessShellCommand", "RemoveLeftoverSaves", "RepaintMainWindow",
                "CheckForUpdates", "ShowArchiveReminder", "StartPanoramaLink", "SetLocale"}})},
        {"", FALSE, TRUE,
         Join({CommonSteps, {"ResetUserRegistry"}, SettingsSteps,
               {"ShowSplashScreen", "ProbeClassRegistrations", "RegisterRestart", "Wait", "CloseSplashScreen",
                "ProcessShellCommand", "RemoveLeftoverSaves", "RepaintMainWindow", "CheckForUpdates",
                "ShowArchiveReminder", "StartPanoramaLink", "SetLocale"}})},
        {"/Embedding", TRUE, TRUE,
         Join({CommonSteps, SettingsSteps, {"ProbeClassRegistrations", "RegisterClassFactories"}})},
        {"/Automation", FALSE, TRUE,
         Join({CommonSteps, SettingsSteps, {"ProbeClassRegistrations", "RegisterClassFactories"}})},
        {"/Register", TRUE, FALSE,
         Join({CommonSteps, SettingsSteps,
               {"ProbeClassRegistrations", "RegisterServer", "RegisterRestart", "Wait", "CloseSplashScreen",
                "DeleteSettings", "ProcessShellCommand"}})},
        {"/Unregister", TRUE, FALSE,
         Join({CommonSteps, SettingsSteps,
               {"ProbeClassRegistrations", "UnregisterServer", "RegisterRestart", "Wait", "CloseSplashScreen",
                "DeleteSettings", "ProcessShellCommand"}})},
        {"/Unregister", FALSE, FALSE,
         Join({CommonSteps, SettingsSteps,
               {"ProbeClassRegistrations", "RegisterRestart", "Wait", "CloseSplashScreen", "DeleteSettings",
                "ProcessShellCommand"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.argument) + (c.writable ? " writable" : " read-only"));
        TestApp app;
        app.writable = c.writable;
        app.processResult = c.result;
        // An empty argument stands for a start without arguments, so no empty string is passed on.
        SetArguments(c.argument[0] ? std::vector<std::string>{c.argument} : std::vector<std::string>{});
        EXPECT_EQ(app.InitInstance(), c.result);
        EXPECT_EQ(app.steps, c.steps);
        const bool registering = c.result == FALSE;
        const bool embedded = std::string(c.argument) == "/Embedding" || std::string(c.argument) == "/Automation";
        // An OLE start never reaches the shell command, so there is no recorded state to compare.
        if (!embedded) {
            // A registering start has already deleted its settings when the shell command runs. A
            // normal start still has them there.
            EXPECT_EQ(app.settingsAtShellCommand, registering ? FALSE : TRUE);
        }
        EXPECT_EQ(app.IsStartedAsOleServer(), embedded ? TRUE : FALSE);
        EXPECT_EQ(app.IsShellCommandInProgress(), FALSE);
        EXPECT_TRUE(messages.empty());
        app.ExitInstance();
        // Lets go of the single-instance lock. Otherwise the next case would count as a second
        // copy and end early.
        OCSingleInstance::Instance()->Close();
    }
}

TEST_F(AppTest, FirstCopyWithImportSendsItselfTheImportCommandUnlessAnUpdateWaits)
{
    // A waiting update ends the start after the check: no reminder, no panorama link and no
    // import. Instead the frame is asked to close, so that the installer can run.
    for (const BOOL update : {FALSE, TRUE}) {
        SCOPED_TRACE(update ? "update waiting" : "no update");
        TestApp app;
        app.updateReady = update;
        SetArguments({"/import"});
        ASSERT_TRUE(app.InitInstance());
        EXPECT_NE(OrvelGDI::FilterManager::m_pInstance, nullptr) << "start-up installs the filter manager";
        EXPECT_EQ(OrvelGDI::FilterManager::m_pInstance, &LVFilterManager::Instance());
        const Steps expected = update ? Steps{"CheckForUpdates", "SetLocale"}
                                      : Steps{"CheckForUpdates", "ShowArchiveReminder", "StartPanoramaLink",
                                              "SetLocale", "Import"};
        ASSERT_GE(app.steps.size(), expected.size());
        // Only the tail of the steps is compared, because the earlier ones are the subject of the
        // test above. The size check before it keeps the iterator from going in front of the first
        // step.
        EXPECT_EQ(Steps(app.steps.end() - static_cast<long>(expected.size()), app.steps.end()), expected);
        // The import goes out as a command to the program's own frame, the same one that a second
        // copy sends to the first.
        EXPECT_EQ(app.frame.commands, update ? std::vector<UINT>{} : std::vector<UINT>{ID_FILE_ADD_FROM_OTHER_SOURCES});
        MSG msg;
        EXPECT_EQ(::PeekMessage(&msg, app.frame.GetSafeHwnd(), WM_CLOSE, WM_CLOSE, PM_REMOVE), update);
        // The installer of a waiting update cannot be started here, and the user is told.
        app.ExitInstance();
        // The message comes only at ExitInstance, since that is where the installer is started.
        EXPECT_EQ(messages.size(), update ? 1u : 0u);
        messages.clear();
        OCSingleInstance::Instance()->Close();
    }
}

TEST_F(AppTest, RunningSiblingEditionEndsStartUpWithTheMessage)
{
    // The lock file belongs to the window class of another edition, so this start sees that
    // edition as running although no such program is.
    const CString lock = OCSingleInstance::GetLockPath(u"Lumivault Starter Class");
    const int file = ::open(lock.ToUtf8().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    // The lock is held by another open file, as by another process.
    ASSERT_EQ(::flock(file, LOCK_EX | LOCK_NB), 0);
    {
        TestApp app;
        SetArguments({});
        EXPECT_FALSE(app.InitInstance());
        // The start stops at the sibling check, before the single-instance step and before any
        // settings are made, so GetCurrentUser is still null.
        EXPECT_EQ(app.steps, Steps({"ParseCommandLine", "CheckSiblingEditions", "HandOver"}));
        EXPECT_EQ(messages, std::vector<CString>{CString(u"Another instance of the program is currently running.")});
        EXPECT_EQ(app.GetCurrentUser(), nullptr);
    }
    ::close(file);
    // Closing the file released the lock. The same check now passes, which shows that the lock,
    // not the file left on disk, is what counts.
    TestApp app;
    SetArguments({});
    EXPECT_TRUE(app.CheckSiblingEditions());
}

// --- the second copy -------------------------------------------------------------------------

class HandOverTest : public AppTest {
protected:
    // Runs the later copy while this copy keeps serving; its exit code and output.
    std::pair<int, QString> RunSecondCopy(const QStringList& arguments)
    {
        QProcess helper;
        helper.start(QStringLiteral(SECOND_COPY_HELPER), arguments);
        // A helper that hangs ends the wait after 30 seconds and is reported as -1 instead of
        // blocking the test run.
        QDeadlineTimer deadline(30000);
        while (helper.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            // The second copy talks to this one while it runs, so events must go on being handled
            // here. A single blocking wait would leave its request unanswered.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            helper.waitForFinished(10);
        }
        // Takes in whatever arrived between the last pass of the loop and the helper's end.
        QCoreApplication::processEvents();
        // The exit code counts only after a normal end. A crash or a timeout gives -1, which
        // cannot be mistaken for the expected 0.
        const int code = helper.exitStatus() == QProcess::NormalExit && helper.state() == QProcess::NotRunning
                             ? helper.exitCode()
                             : -1;
        return {code, QString::fromUtf8(helper.readAllStandardOutput())};
    }

    // Takes the frame's waiting WM_COMMAND messages out of the queue and returns their command
    // parts. The commands are removed, so a second call finds only newer ones.
    std::vector<WPARAM> PostedCommands(HWND hwnd)
    {
        std::vector<WPARAM> commands;
        MSG msg;
        while (::PeekMessage(&msg, hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            commands.push_back(msg.wParam);
        return commands;
    }
};

TEST_F(HandOverTest, SecondCopyWithImportHandsTheCommandOverSilently)
{
    TestApp first;
    SetArguments({});
    ASSERT_TRUE(first.InitInstance());
    const auto [code, output] = RunSecondCopy({QStringLiteral("/import")});
    EXPECT_EQ(code, 0);
    // With an import to hand over, the second copy says nothing. The output is empty and the
    // command is found in the first copy's queue.
    EXPECT_EQ(output, QString());
    EXPECT_EQ(PostedCommands(first.frame.GetSafeHwnd()), std::vector<WPARAM>{ID_FILE_ADD_FROM_OTHER_SOURCES});
}

TEST_F(HandOverTest, SecondCopyWithoutImportShowsTheMessageAndSendsNoCommand)
{
    TestApp first;
    SetArguments({});
    ASSERT_TRUE(first.InitInstance());
    const auto [code, output] = RunSecondCopy({});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(output, QStringLiteral("message: Another instance of the program is currently running.\n"));
    // The user is told about the running program, but the first copy is not asked to do anything.
    EXPECT_TRUE(PostedCommands(first.frame.GetSafeHwnd()).empty());
}

TEST_F(HandOverTest, WithNoCopyRunningTheNextStartsItself)
{
    // No TestApp is made here, so nothing holds the lock. The unregistering start is used because
    // it ends by itself.
    const auto [code, output] = RunSecondCopy({QStringLiteral("/Unregister")});
    EXPECT_EQ(code, 0); // the unregistering start ends, without a message
    EXPECT_EQ(output, QString());
}

// --- shut-down -------------------------------------------------------------------------------

TEST_F(AppTest, DestroyingTheApplicationRemovesItsTemporaryFoldersAndSavesTheUserSettings)
{
    TestSupport::TestFolder folder;
    // The two names differ only in case. They are two folders on a file system that tells case
    // apart, so the list must keep both.
    const auto first = folder / "burn";
    const auto second = folder / "Burn";
    // The inner folder makes the first one non-empty, so it can only go if the removal takes its
    // contents along.
    std::filesystem::create_directories(first / "inner");
    std::filesystem::create_directories(second);
    TestSupport::TestFolder().Write("x", "y");
    {
        TestApp app;
        SetArguments({});
        ASSERT_TRUE(app.InitInstance());
        app.AddTempFolder(CString::FromUtf8(first.c_str()));
        // The same path again must not add an entry: three calls leave two folders in the list.
        app.AddTempFolder(CString::FromUtf8(first.c_str()));
        app.AddTempFolder(CString::FromUtf8(second.c_str()));
        EXPECT_EQ(app.GetTempFolders().size(), 2u);
        app.GetCurrentUser()->SetAutoArchiveInterval(17);
        app.ExitInstance();
    }
    // Looked at only after the block has ended, since the folders go with the application object.
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_FALSE(std::filesystem::exists(second));
    // A fresh settings object reads what was stored, so 17 can only come from the save at
    // shut-down.
    CurrentUser reread;
    EXPECT_EQ(reread.GetAutoArchiveInterval(), 17);
    // Puts the interval back to 10, because the stored settings are shared with later tests.
    reread.SetAutoArchiveInterval(10);
}

TEST_F(AppTest, DeleteSettingsSavesAndLaterCodeFindsNone)
{
    TestApp app;
    SetArguments({});
    ASSERT_TRUE(app.InitInstance());
    app.GetCurrentUser()->SetAutoArchiveInterval(23);
    app.DeleteSettings();
    EXPECT_EQ(app.GetCurrentUser(), nullptr);
    EXPECT_EQ(app.GetLocalMachine(), nullptr);
    {
        CurrentUser reread;
        EXPECT_EQ(reread.GetAutoArchiveInterval(), 23);
        reread.SetAutoArchiveInterval(10);
    }
    // Both calls run without settings. The busy question must then let the command go on, and the
    // reminder must return without reading the missing user.
    EXPECT_TRUE(app.ConfirmStopOperations());
    app.ShowArchiveReminder();
}

// --- reopening the last album ----------------------------------------------------------------

void StoreLastAlbum(BOOL openDocument, const CString& path)
{
    // The switch for reopening is written straight to the registry, and the album's path goes
    // through the settings. The registry roots must exist by then, which needs one application
    // start first.
    OCRegistry* user = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot);
    ASSERT_NE(user, nullptr);
    user->Set(RegistryNames::Preferences, u"OpenDocument", static_cast<int>(openDocument));
    CurrentUser settings;
    settings.SetDocument(path);
}

TEST_F(AppTest, LastAlbumIsReopenedWhenItExistsAndTheCommandLineNamesNone)
{
    {
        TestApp warmUp; // sets up the registry roots
        SetArguments({"/Register"});
        warmUp.InitInstance();
    }
    TestSupport::TestFolder folder;
    const CString existing = CString::FromUtf8(folder.Write("Last.lmv", "album").c_str());
    const CString named = CString::FromUtf8(folder.Write("Named.lmv", "album").c_str());
    const CString missing = CString::FromUtf8((folder / "Gone.lmv").c_str());
    // The last album is opened only when the switch is on, the path is an existing file and the
    // command line names nothing. A folder or a missing file leads to a new album, a file named on
    // the command line wins, and /Register keeps its own command.
    const struct {
        BOOL openDocument;
        CString last;
        std::vector<std::string> arguments;
        int shellCommand;
        CString file;
    } cases[] = {
        {TRUE, existing, {}, CCommandLineInfo::FileOpen, existing},
        {FALSE, existing, {}, CCommandLineInfo::FileNew, CString()},
        {TRUE, missing, {}, CCommandLineInfo::FileNew, CString()},
        {TRUE, CString(), {}, CCommandLineInfo::FileNew, CString()},
        {TRUE, CString::FromUtf8(folder.Path().c_str()), {}, CCommandLineInfo::FileNew, CString()},
        {TRUE, existing, {named.ToUtf8()}, CCommandLineInfo::FileOpen, named},
        {TRUE, existing, {"/Register"}, CCommandLineInfo::AppRegister, CString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last.ToUtf8() + (c.arguments.empty() ? std::string() : " " + c.arguments[0]));
        StoreLastAlbum(c.openDocument, c.last);
        TestApp app;
        // The start ends at the shell command, whose kind and file are all this test looks at.
        app.processResult = FALSE;
        SetArguments(c.arguments);
        app.InitInstance();
        EXPECT_EQ(app.shellCommand, c.shellCommand);
        EXPECT_EQ(app.shellFile, c.file);
        OCSingleInstance::Instance()->Close();
    }
    // Leaves no path into the temporary folder behind, since that folder goes at the end of the
    // test.
    StoreLastAlbum(TRUE, CString());
}

TEST_F(AppTest, FirstStartMakesAnEmptyAlbumThatTheNextStartOpensAgain)
{
    CString saved;
    {
        TestApp app;
        app.realShellCommand = TRUE;
        SetArguments({});
        ASSERT_TRUE(app.InitInstance());
        ASSERT_NE(app.GetDocument(), nullptr);
        saved = app.GetDocument()->GetPathName();
        EXPECT_FALSE(saved.IsEmpty());
        EXPECT_GT(app.GetDocument()->GetTopLevelTagCount(), 0);
        // Recorded as the last album here, so that the second start has something to reopen.
        app.GetCurrentUser()->SetDocument(saved);
        app.ExitInstance();
    }
    OCSingleInstance::Instance()->Close();
    {
        TestApp app;
        app.realShellCommand = TRUE;
        SetArguments({});
        ASSERT_TRUE(app.InitInstance());
        // The second start has no arguments either. That it opens a file comes from the stored
        // album alone.
        EXPECT_EQ(app.shellCommand, CCommandLineInfo::FileOpen);
        EXPECT_EQ(app.GetDocument()->GetPathName(), saved);
        app.ExitInstance();
    }
    OCSingleInstance::Instance()->Close();
    // A file that is no album is told about, naming it and why; start-up then goes on as it does
    // without an album: with the last album, else with the start-up wizard (here cancelled,
    // which leaves an untitled album saved in the profile folder).
    TestSupport::TestFolder folder;
    const std::string notes = folder.Write("notes.lmv", "not an album").string();
    // The pass with a last album goes first, because the path stored above is still there. The
    // other pass clears it before it starts.
    for (const BOOL lastAlbum : {TRUE, FALSE}) {
        SCOPED_TRACE(lastAlbum ? "with the last album" : "without a last album");
        if (!lastAlbum)
            StoreLastAlbum(TRUE, CString());
        messages.clear();
        TestApp app;
        app.realShellCommand = TRUE;
        SetArguments({notes});
        EXPECT_TRUE(app.InitInstance());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], u"The album \"" + CString::FromUtf8(notes) + u"\" is damaged or has an unexpected format.");
        const CString opened = app.GetDocument()->GetPathName();
        if (lastAlbum) {
            EXPECT_EQ(opened, saved);
        } else {
            EXPECT_NE(opened, CString::FromUtf8(notes));
            EXPECT_TRUE(IsAlbumFile(opened)) << opened.ToUtf8();
            // The untitled album made without a last one lies in the profile folder, so it is
            // deleted here and not left for later tests.
            std::remove(opened.ToUtf8().c_str());
        }
        EXPECT_EQ(app.ExitInstance(), 0);
        OCSingleInstance::Instance()->Close();
    }
    StoreLastAlbum(TRUE, CString());
    std::remove(saved.ToUtf8().c_str());
}

// A quit that arrives while the splash shows ends the start there: no wizard comes up for it to
// close unanswered, and the program ends with the quit's status.
TEST_F(AppTest, QuitDuringTheSplashEndsTheStartBeforeTheWizard)
{
    TestApp app;
    // The real wait is needed, because it is what takes the quit message posted below from the
    // queue. The message waits there before the start begins.
    app.realWait = TRUE;
    app.realShellCommand = TRUE;
    SetArguments({});
    ::PostQuitMessage(7);
    EXPECT_FALSE(app.InitInstance());
    // The splash is still closed after the quit, and nothing follows it: ProcessShellCommand is
    // never reached.
    EXPECT_EQ(Steps(app.steps.end() - 2, app.steps.end()), Steps({"Wait", "CloseSplashScreen"}));
    EXPECT_FALSE(app.wizardRan);
    MSG msg;
    EXPECT_FALSE(::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        << "the quit is met once, not left for later";
    // The 7 given to PostQuitMessage comes back as the program's exit status.
    EXPECT_EQ(app.ExitInstance(), 7);
    OCSingleInstance::Instance()->Close();
}

// A command line the program does not take ends start-up at once, shows nothing and leaves a
// status that says so; printing from the command line is not offered either.
TEST_F(AppTest, CommandLineMisuseEndsWithAFailureStatus)
{
    // Unknown switches stop at the parsing, before any lock or setting is touched, even with an
    // album named after them. Printing is understood, so it runs as far as the shell command and
    // fails there.
    const struct {
        std::vector<std::string> arguments;
        Steps steps;
    } cases[] = {
        {{"--help"}, {"ParseCommandLine"}},
        {{"/nosuchswitch", "album.lmv"}, {"ParseCommandLine"}},
        {{"/p", "album.lmv"},
         Join({CommonSteps, {"ResetUserRegistry"}, SettingsSteps,
               {"ShowSplashScreen", "ProbeClassRegistrations", "RegisterServer", "RegisterRestart", "Wait",
                "CloseSplashScreen", "ProcessShellCommand"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        TestApp app;
        app.realShellCommand = TRUE;
        SetArguments(c.arguments);
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.steps, c.steps);
        EXPECT_TRUE(messages.empty());
        // The status 2 differs from the 0 of a normal end, so a calling script can tell that the
        // command line was refused.
        EXPECT_EQ(app.ExitInstance(), 2);
        OCSingleInstance::Instance()->Close();
    }
}

} // namespace

namespace {

using namespace AppTests;

// Start-up with the program's own main frame, as the program runs it.
class FrameApp : public TestApp {
protected:
    // Goes past TestApp's replacement and calls the program's own version, so m_pMainWnd is a real
    // MainFrame.
    BOOL CreateMainWindow() override { return LumivaultApp::CreateMainWindow(); }
};

TEST_F(AppTest, ClosingTheMainFrameReleasesTheSettingsAndSavesThem)
{
    FrameApp app;
    app.realShellCommand = TRUE;
    SetArguments({});
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(dynamic_cast<MainFrame*>(app.m_pMainWnd), nullptr);
    EXPECT_TRUE(app.m_pMainWnd->IsWindowVisible());
    // The document sends its hints to the frame, so this link must be set while the frame lives
    // and be gone after it closes.
    EXPECT_EQ(app.GetDocument()->GetHintFrame(), dynamic_cast<MainFrame*>(app.m_pMainWnd));
    app.GetCurrentUser()->SetAutoArchiveInterval(31);
    // Sent rather than posted, so closing is complete when the call returns and the state can be
    // checked at once.
    app.m_pMainWnd->SendMessage(WM_CLOSE, 0, 0);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(app.GetCurrentUser(), nullptr);
    EXPECT_EQ(app.GetDocument()->GetHintFrame(), nullptr);
    MSG msg;
    // Closing the main window must also post the quit, which ends the message loop. It is taken
    // out here so that it does not reach a later test.
    EXPECT_TRUE(::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    CurrentUser reread;
    EXPECT_EQ(reread.GetAutoArchiveInterval(), 31);
    reread.SetAutoArchiveInterval(10);
    app.ExitInstance();
}

} // namespace

namespace {

using namespace AppTests;

TEST_F(AppTest, StartUpInstallsTheSmartTagSettingsDialogs)
{
    TestApp app;
    SetArguments({"/Register"});
    app.InitInstance();
    // The dialog's modal loop dispatches the timer, which cancels whatever window is active.
    static CString caption;
    // The variable is static because a timer callback cannot capture locals. It is emptied because
    // a static keeps its text from an earlier run of the test.
    caption.Empty();
    // Has to be started before EditSettings, which does not return until its dialog is closed.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
        if (const HWND dialog = ::GetActiveWindow()) {
            CWnd::FromHandle(dialog)->GetWindowText(caption);
            ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        }
    });
    auto* tag = new SmartRatingTag;
    // Holds the tag for the length of the test. Release below gives it up, so the test has no
    // delete of its own.
    tag->AddRef();
    Cmd* command = nullptr;
    BOOL accepted = TRUE;
    // Start-up must have installed the dialog for this to show anything. The caption read by the
    // timer proves that the rating dialog came up, and the cancel leaves the command null.
    tag->EditSettings(command, accepted);
    tag->Release();
    ::KillTimer(nullptr, timer);
    EXPECT_EQ(caption, CString(u"Filter by Rating")) << "the rating tag's settings dialog was shown";
    EXPECT_EQ(command, nullptr) << "a cancelled dialog builds nothing";
    OCSingleInstance::Instance()->Close();
}

TEST_F(AppTest, ConstructionSetsTheApplicationWideState)
{
    TestApp app;
    // Zero is what a failed registration of a clipboard format gives. The two formats must also
    // differ, or album data and items could not be told apart on the clipboard.
    EXPECT_NE(app.GetClipboardFormat(), 0);
    EXPECT_NE(app.GetItemFormat(), 0);
    EXPECT_NE(app.GetClipboardFormat(), app.GetItemFormat());
    EXPECT_EQ(app.GetMinDate(), COleDateTime(1970, 1, 1, 0, 0, 0));
    EXPECT_EQ(app.GetMaxDate(), COleDateTime(9999, 12, 31, 23, 59, 59));
    EXPECT_EQ(app.GetViewMode(), 1);
    EXPECT_TRUE(app.GetJpegTransform());
    EXPECT_TRUE(app.IsWindows2000OrLater());
    // The settings are made during InitInstance, not in the constructor, so there is no user yet.
    EXPECT_EQ(app.GetCurrentUser(), nullptr);
    EXPECT_EQ(OUIControlBarMgr::GetRegSubKey(), CString(u"Toolbars.13"));
    EXPECT_EQ(GetLumivaultApp(), &app);
}

// A context bar of a fixed width over no frame.
class FixedBar : public ContextBar {
public:
    FixedBar() : ContextBar(95) {}
    // Gives a fixed rectangle instead of asking a frame, so the page can be laid out without a
    // main window.
    void GetBarRect(CRect& rect) override { rect = CRect(0, 0, 600, 95); }
};

// The slideshow page's two disc buttons come with the MPEG templates the program found at start.
TEST_F(AppTest, TheSlideshowPageOffersDiscsOnlyWhenTheMpegTemplatesAreInstalled)
{
    // Each pass loads its own registry, starts the application on it and builds the page anew,
    // because the templates are looked for during the start.
    for (const bool installed : {true, false}) {
        SCOPED_TRACE(installed ? "templates installed" : "templates missing");
        // An installation whose machine settings name a template file that is not there.
        TestSupport::TestFolder folder;
        // The default files serve the installed case as they are. The other case adds a machine
        // override that names a missing template, so the presence of the file is what decides, not
        // that of the entry.
        Registry::HiveFiles files = Registry::DefaultHiveFiles();
        if (!installed)
            files.machineOverride = folder.Write("machine.reg", "LumivaultRegistry 1\n"
                                                                "[Software\\Orvel\\Lumivault\\6.0\\Directories]\n"
                                                                "\"MPG Export Plugin\"=sz:\"/nonexistent/mpg.lvmt\"\n");
        // Has to come before the application starts, which reads the settings and remembers
        // whether the templates are there.
        Registry::Reload(files);
        {
            TestApp app;
            SetArguments({"/Register"});
            app.InitInstance();
            EXPECT_EQ(app.IsMpegPluginPresent(), installed ? TRUE : FALSE);
            // The page asks through this seam, so it must give the same answer as the application
            // itself.
            EXPECT_EQ(MainFrame::GetAppSeam().HasMpgExportPlugin(), installed ? TRUE : FALSE);
            EXPECT_NE(dynamic_cast<BurnSlideShowDiscWriter*>(BurnDiscWriter::Get()), nullptr)
                << "the designer's write buttons have the program's writer";
            FixedBar bar;
            CWnd parent;
            parent.CreateEx(0, nullptr, u"parent", WS_OVERLAPPEDWINDOW, 0, 0, 600, 120, nullptr, nullptr);
            SlideShowContextDlg page(&bar);
            ASSERT_TRUE(page.Create(page.GetTemplateId(), &parent));
            std::vector<UINT> commands;
            for (int i = 0; i < page.GetButtonCount(); ++i)
                commands.push_back(page.GetButtonAt(i)->GetCommandId());
            // Counts how many buttons carry a command, so a button that appears twice fails the
            // test as well as one that is missing.
            const auto count = [&](UINT id) { return std::count(commands.begin(), commands.end(), id); };
            EXPECT_EQ(count(ID_CREATE_SLIDESHOW_VCD), installed ? 1 : 0);
            EXPECT_EQ(count(ID_EDIT_SLIDESHOW_VCD), installed ? 1 : 0);
            EXPECT_EQ(count(ID_CREATE_SLIDESHOW_MOVIE), 1) << "the movie buttons come either way";
            page.DestroyWindow();
            parent.DestroyWindow();
            OCSingleInstance::Instance()->Close();
        }
    }
    // The override file lies in a temporary folder that is gone by now, so the default registry is
    // loaded again for the tests that follow.
    Registry::Reload(Registry::DefaultHiveFiles());
}

} // namespace
