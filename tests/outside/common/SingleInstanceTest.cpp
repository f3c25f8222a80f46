/*
 * Tests the single-instance guard with two real processes. The fixture makes this process the
 * first copy, with a hidden main window and a handler that records which window was raised. A
 * helper program then plays the later copy, and its exit code tells how it fared: 0 for a command
 * handed over, 2 when it got the lock itself, 3 when nobody answered. Requests are served from
 * this process's event loop, so each wait has to keep that loop running. Commands are then read
 * from the window's message queue.
 */
#include "outside/common/SingleInstance.h"

#include "platform/ui/Messages.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"
#include "platform/ui/Wnd.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <vector>

namespace {

// Only a broken hand-over takes this long; the test then fails instead of hanging.
constexpr int FailureDeadlineMs = 30000;

class SingleInstance : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // QCoreApplication keeps referring to argc and argv, so they are static. The application
        // object is left alive until the process ends, for the suites that follow.
        static int argc = 1;
        static char name[] = "test_common_singleinstance";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
    }

    void SetUp() override
    {
        // The window and the handler are in place before Create starts taking requests, so an
        // early one already finds its target.
        ASSERT_TRUE(m_main.CreateEx(0, nullptr, u"main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        m_guard->SetMainWindow(m_main.GetSafeHwnd());
        m_guard->SetActivateHandler([this](HWND hwnd) { m_raised.push_back(hwnd); });
        ASSERT_NE(m_guard->Create(128, 0, 0), FALSE);
    }

    void TearDown() override
    {
        // Closing comes first, so that no request arrives for a window that is going away. The
        // guard outlives the fixture and the handler captures this, so both must be detached.
        m_guard->Close();
        m_guard->SetActivateHandler(nullptr);
        m_guard->SetMainWindow(nullptr);
        m_main.DestroyWindow();
    }

    // Runs the later copy while this copy keeps serving; its exit code.
    int RunLaterCopy(const QString& command, const QString& display = qEnvironmentVariable("DISPLAY"))
    {
        QProcess helper;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        helper.setProcessEnvironment(environment);
        helper.start(QStringLiteral(SINGLE_INSTANCE_HELPER), {command});
        QDeadlineTimer deadline(FailureDeadlineMs);
        // The helper waits for an answer that this very thread gives. One long waitForFinished
        // would stall both sides, so short waits alternate with event processing.
        while (helper.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            helper.waitForFinished(10);
        }
        // One more round handles whatever arrived just as the helper exited.
        QCoreApplication::processEvents();
        // A crash or a missed deadline gives -1, which is none of the helper's own exit codes.
        return helper.exitStatus() == QProcess::NormalExit && helper.state() == QProcess::NotRunning
                   ? helper.exitCode()
                   : -1;
    }

    std::vector<WPARAM> PostedCommands()
    {
        std::vector<WPARAM> commands;
        MSG msg;
        // Takes the messages off the queue, so a second call returns only commands that arrived
        // since.
        while (PeekMessage(&msg, m_main.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
            EXPECT_EQ(msg.lParam, 0);
            commands.push_back(msg.wParam);
        }
        return commands;
    }

    OCSingleInstance* m_guard = OCSingleInstance::Instance();
    CWnd m_main;
    std::vector<HWND> m_raised;
};

TEST_F(SingleInstance, FirstCopyNamesTheMainWindowClassAndKeepsItsFilesPrivate)
{
    EXPECT_EQ(m_guard->GetClassName(), CString(u"Lumivault Class"));
    const std::string socket = OCSingleInstance::GetSocketPath(u"Lumivault Class").ToUtf8();
    struct stat info {};
    ASSERT_EQ(::stat(socket.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    // No permission bit may be set for the group or for others.
    EXPECT_EQ(info.st_mode & (S_IRWXG | S_IRWXO), 0u);
}

TEST_F(SingleInstance, LaterProcessFindsTheFirstAndItsCommandArrives)
{
    EXPECT_EQ(RunLaterCopy(QStringLiteral("1274")), 0);
    EXPECT_EQ(PostedCommands(), std::vector<WPARAM>{1274});
    EXPECT_EQ(m_raised, std::vector<HWND>{m_main.GetSafeHwnd()});
}

TEST_F(SingleInstance, LaterProcessWithoutCommandOnlyRaisesTheFirst)
{
    EXPECT_EQ(RunLaterCopy(QStringLiteral("0")), 0);
    // Command 0 stands for no command: nothing is posted, yet the window is still raised.
    EXPECT_TRUE(PostedCommands().empty());
    EXPECT_EQ(m_raised.size(), 1u);
}

TEST_F(SingleInstance, LaterProcessOnAnotherDisplayIsTheFirstThereAndNothingArrives)
{
    // Picks a display number that differs from the one in use, whichever that is.
    const QString other = qEnvironmentVariable("DISPLAY").startsWith(QStringLiteral(":4242"))
                              ? QStringLiteral(":4243")
                              : QStringLiteral(":4242");
    EXPECT_EQ(RunLaterCopy(QStringLiteral("1274"), other), 2);
    // A screen suffix makes no difference to the outcome: exit code 2 again means the helper got
    // the lock.
    EXPECT_EQ(RunLaterCopy(QStringLiteral("1274"), other + QStringLiteral(".0")), 2);
    EXPECT_TRUE(PostedCommands().empty());
    EXPECT_TRUE(m_raised.empty());
}

TEST_F(SingleInstance, AfterCloseTheNextCopyIsFirstAndNobodyAnswers)
{
    m_guard->Close();
    EXPECT_FALSE(m_guard->ActivateRunningInstance(1274));
    EXPECT_EQ(RunLaterCopy(QStringLiteral("1274")), 2);
    // The helper has exited by now, so the lock can be taken again.
    EXPECT_NE(m_guard->Create(128, 0, 0), FALSE);
}

TEST_F(SingleInstance, RequestsOtherThanTheTwoKnownOnesAreRefused)
{
    // 99999 and 70000 do not fit in 16 bits; cut down, 70000 would pass as command 4464. The
    // others vary the number's spelling, the separator or the word. The 40 bytes have no line end,
    // so the guard must hang up without ever seeing one.
    const QByteArray refused[] = {
        "activate 99999\n", "activate 70000\n", "activate 0\n",     "activate 01274\n", "activate 12x\n",
        "activate -1\n",    "activate\t1274\n", "activate  1274\n", "hello\n",          "\n",
        QByteArray(40, 'a'), QByteArray(200, 'x') + '\n',
    };
    const QString path =
        QString::fromStdString(OCSingleInstance::GetSocketPath(u"Lumivault Class").ToUtf8());
    for (const QByteArray& request : refused) {
        SCOPED_TRACE(request.toStdString());
        QLocalSocket socket;
        socket.connectToServer(path);
        ASSERT_TRUE(socket.waitForConnected(FailureDeadlineMs));
        socket.write(request);
        socket.flush();
        QByteArray reply;
        QDeadlineTimer deadline(FailureDeadlineMs);
        // The guard runs on this thread, so it can read the request and disconnect only while
        // events are processed here.
        while (socket.state() != QLocalSocket::UnconnectedState && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            reply += socket.readAll();
        }
        reply += socket.readAll();
        EXPECT_EQ(socket.state(), QLocalSocket::UnconnectedState);
        EXPECT_TRUE(reply.isEmpty());
    }
    EXPECT_TRUE(PostedCommands().empty());
    EXPECT_TRUE(m_raised.empty());
    // The refusals leave the hand-over working.
    EXPECT_EQ(RunLaterCopy(QStringLiteral("1274")), 0);
    EXPECT_EQ(PostedCommands(), std::vector<WPARAM>{1274});
}

} // namespace
