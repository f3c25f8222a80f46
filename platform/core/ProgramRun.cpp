/*
 * Runs one program at a time in the background. Start spawns it with both outputs on one pipe, and
 * a reader thread cuts the pipe into lines, then waits for the program and reports its exit
 * status. Object and thread share State, whose lock guards pid against a Signal from another
 * thread. The thread's order matters: last line, pid cleared, program reaped, end handler, running
 * cleared.
 */
#include "platform/core/ProgramRun.h"

#include "platform/core/DesktopLaunch.h"
#include "platform/core/ProgramArguments.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

struct ProgramRun::State {
    std::mutex lock;
    pid_t pid = 0;           // 0 once the program has been waited for
    std::atomic<bool> running{false};
    std::thread reader;
};

using ProgramArguments::ExitCodeOf;

namespace {

// Hands each whole line of the pipe to the handler; what is left at the end is a line too.
void ReadLines(int pipe, const ProgramRun::LineHandler& onLine)
{
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(pipe, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        for (ssize_t i = 0; i < got; ++i) {
            const char c = buffer[i];
            if (c != '\n' && c != '\r') {
                pending.push_back(c);
                continue;
            }
            // Empty lines are dropped, so "\r\n" acts as one line end: "10%\r20%\r\n" gives "10%"
            // and "20%".
            if (!pending.empty() && onLine)
                onLine(pending);
            pending.clear();
        }
    }
    if (!pending.empty() && onLine)
        onLine(pending);
}

} // namespace

ProgramRun::ProgramRun() : m_state(std::make_shared<State>()) {}

ProgramRun::~ProgramRun()
{
    // The kill comes before the join, since the reader stays in read while the program keeps the
    // pipe open. After the join no handler runs any more.
    Signal(SIGKILL);
    if (m_state->reader.joinable())
        m_state->reader.join();
}

BOOL ProgramRun::Start(const CString& program, const std::vector<CString>& arguments, LineHandler onLine,
                       EndHandler onEnd)
{
    if (program.IsEmpty() || m_state->running)
        return FALSE;
    // A finished run leaves its thread joinable, and assigning a new thread over a joinable one
    // would terminate the process.
    if (m_state->reader.joinable())
        m_state->reader.join();
    // One lookup with FindProgram, so a caller that asked it before starting finds what runs.
    const std::string file = FindProgram(program).ToUtf8();
    if (file.empty())
        return FALSE;
    ProgramArguments::ArgumentVector argv(program, arguments);

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return FALSE;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, file.c_str(), &actions, nullptr, argv.pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to go, or the reader would never see the end of the pipe.
    close(ends[1]);
    if (spawned != 0) {
        close(ends[0]);
        return FALSE;
    }
    {
        std::lock_guard guard(m_state->lock);
        m_state->pid = pid;
    }
    // Set before the thread exists, because the thread clears it: the other way round, a very
    // short run could be left marked as running.
    m_state->running = true;
    m_state->reader = std::thread([state = m_state, pipe = ends[0], onLine = std::move(onLine), onEnd = std::move(onEnd)] {
        ReadLines(pipe, onLine);
        close(pipe);
        pid_t child = 0;
        {
            std::lock_guard guard(state->lock);
            child = state->pid;
        }
        // The ended program stays unreaped until no signal can reach its id, which may be reused.
        siginfo_t info{};
        while (waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
        }
        {
            std::lock_guard guard(state->lock);
            state->pid = 0;
        }
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (onEnd)
            onEnd(ExitCodeOf(status));
        state->running = false;
    });
    return TRUE;
}

void ProgramRun::Signal(int signal)
{
    std::lock_guard guard(m_state->lock);
    if (m_state->pid > 0)
        kill(m_state->pid, signal);
}

bool ProgramRun::IsRunning() const { return m_state->running; }
