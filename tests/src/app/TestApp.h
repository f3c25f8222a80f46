#pragma once
// The application with its visible steps replaced, and the fixture the application tests share.
#include "resources/ResourceIds.h"
#include "src/app/LumivaultApp.h"
#include "src/document/DocManager.h"

#include "outside/common/SingleInstance.h"
#include "platform/ole/ShellRegistration.h"
#include "platform/registry/Registry.h"
#include "platform/ui/DocView.h"
#include "platform/ui/Window.h"
#include "platform/uihost/dialogs/Dialog.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace AppTests {

using Steps = std::vector<std::string>;

// A main window that keeps the commands it receives.
class RecordingFrame : public CFrameWnd {
public:
    std::vector<UINT> commands;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nCode == CN_COMMAND && nID == ID_FILE_ADD_FROM_OTHER_SOURCES) {
            commands.push_back(nID);
            return TRUE;
        }
        return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// The application with its visible steps replaced: no splash, no wait, a plain window, and a
// registration probe and update check that answer as the test says.
class TestApp : public LumivaultApp {
public:
    TestApp()
    {
        SetStepRecorder([this](const char* step) { steps.emplace_back(step); });
    }
    ~TestApp() override
    {
        if (::IsWindow(frame.GetSafeHwnd()))
            frame.DestroyWindow();
    }

    Steps steps;
    BOOL writable = TRUE;
    BOOL updateReady = FALSE;
    BOOL realUpdater = FALSE;
    BOOL processResult = TRUE;
    BOOL realShellCommand = FALSE;
    // The splash wait as the program runs it, pumping the queue.
    BOOL realWait = FALSE;
    BOOL wizardRan = FALSE;
    // The program's own main frame with its views, in place of the plain window.
    BOOL realMainWindow = FALSE;
    BOOL settingsAtShellCommand = FALSE;
    int shellCommand = -2;
    CString shellFile;
    RecordingFrame frame;
    std::vector<std::pair<CString, CString>> prompts;
    int promptAnswer = IDOK;
    BOOL promptChecked = FALSE;

    using LumivaultApp::ProcessShellCommand;

protected:
    BOOL Wait(DWORD milliseconds) override { return realWait ? LumivaultApp::Wait(milliseconds) : TRUE; }
    BOOL CanWriteClassRegistrations() override { return writable; }
    BOOL RunUpdateCheck(BOOL automatic, CString& path) override
    {
        if (realUpdater)
            return LumivaultApp::RunUpdateCheck(automatic, path);
        if (updateReady)
            path = u"/nonexistent/installer";
        return updateReady;
    }
    BOOL ProcessShellCommand(LumivaultCommandLineInfo& info) override
    {
        settingsAtShellCommand = GetCurrentUser() != nullptr;
        shellCommand = info.m_nShellCommand;
        shellFile = info.m_strFileName;
        if (realShellCommand)
            return LumivaultApp::ProcessShellCommand(info);
        if (processResult && !m_pMainWnd)
            CreateMainWindow();
        return processResult;
    }
    BOOL CreateMainWindow() override
    {
        if (realMainWindow)
            return LumivaultApp::CreateMainWindow();
        if (!m_pMainWnd) {
            frame.CreateEx(0, nullptr, u"Lumivault", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr);
            m_pMainWnd = &frame;
            OCSingleInstance::Instance()->SetMainWindow(frame.GetSafeHwnd());
        }
        return TRUE;
    }
    // The wizard closed at once, as a user who cancels it.
    StartupChoice RunStartupWizard(BOOL) override
    {
        wizardRan = TRUE;
        return StartupChoice();
    }
    int RunAskAgain(const CString& caption, const CString& message, BOOL, BOOL& checked) override
    {
        prompts.emplace_back(caption, message);
        checked = promptChecked;
        return promptAnswer;
    }
};

class AppTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The album's default folders lie below the home folder: keep them in the test's own.
        if (const char* home = std::getenv("LUMIVAULT_TEST_HOME")) {
            ::setenv("HOME", home, 1);
            for (const char* folder : {"Documents", "Pictures", "Videos"})
                std::filesystem::create_directories(std::filesystem::path(home) / folder);
        }
        // The desktop's caches are not refreshed from tests.
        ShellRegistration::SetToolRunner([](const std::vector<std::string>&) { return 0; });
        static int argc = 1;
        static char name[] = "test_src_app";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QApplication(argc, argv);
    }

    void SetUp() override
    {
        // Each test starts from an empty per-user registry: no last album, no remembered answers.
        const Registry::HiveFiles files = Registry::DefaultHiveFiles();
        std::error_code ignored;
        std::filesystem::remove(files.user, ignored);
        Registry::Reload(files);
        SetMessageBoxAnswer([this](const CString& text, const CString&, UINT) {
            messages.push_back(text);
            return IDOK;
        });
    }

    void TearDown() override
    {
        SetMessageBoxAnswer(nullptr);
        OCSingleInstance::Instance()->Close();
    }

    static void SetArguments(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "lumivault");
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        AfxSetCommandLine(static_cast<int>(argv.size()), argv.data());
    }

    std::vector<CString> messages;
};

} // namespace AppTests
