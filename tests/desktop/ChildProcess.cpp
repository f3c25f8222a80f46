/*
 * Starts programs with posix_spawnp and watches them through waitpid, a log file and, on request,
 * a pipe. ChildProcess keeps a long-running program in its own process group, remembers its exit
 * status once collected, and hands out its output line by line from a buffer. RunTool runs a short
 * command to the end of its output within a deadline. Both build their arguments, environment and
 * descriptors through the same helpers.
 */
#include "tests/desktop/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace Desktop {

namespace {

// Folds both ways of ending into one number: exit code 3 gives 3, while death by SIGKILL (9) gives
// 128 + 9 = 137.
int DecodeStatus(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The pointers borrow the strings' own buffers, so the strings must outlive the result and stay
// unchanged while it is used. The closing null marks the end of the array for posix_spawnp.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<std::string> MergedEnvironment(const std::map<std::string, std::string>& changes)
{
    std::vector<std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // An inherited variable that is about to be changed is left out, so its name doesn't
        // appear twice with two values.
        if (changes.count(text.substr(0, text.find('='))) == 0)
            merged.push_back(text);
    }
    for (const auto& [name, value] : changes)
        merged.push_back(name + "=" + value);
    return merged;
}

// Starts a program with standard input from /dev/null, its output to `output` (a descriptor)
// and its errors to `errors`; in a process group of its own when asked.
pid_t Spawn(std::vector<std::string> arguments, std::vector<std::string> environment, int output, int errors,
            bool ownGroup)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The copies made by dup2 lose the close-on-exec flag, so the child keeps these streams while
    // the originals, opened with O_CLOEXEC, close in it.
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (ownGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        // Group 0 means a new group numbered like the child's pid, which is what lets Stop signal
        // -m_pid.
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    pid_t pid = -1;
    const std::vector<char*> argv = Pointers(arguments);
    const std::vector<char*> envp = Pointers(environment);
    if (posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace

void SleepBriefly()
{
    std::this_thread::sleep_for(20ms);
}

Milliseconds Scaled(Milliseconds timeout)
{
    // Read once, at the first call. "3" turns 5000 ms into 15000 ms; unset, zero, negative or
    // non-numeric text leaves limits as they are.
    static const long scale = [] {
        const char* text = std::getenv("LUMIVAULT_DESKTOP_WAIT_SCALE");
        const long value = text != nullptr ? std::strtol(text, nullptr, 10) : 1;
        return value > 1 ? value : 1L;
    }();
    return timeout * scale;
}

ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::map<std::string, std::string>& environment, const std::filesystem::path& log,
                           bool readOutput)
    : m_log(log)
{
    const int logFile = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (logFile < 0)
        throw std::runtime_error("cannot write " + log.string());
    int output = logFile;
    int ends[2] = {-1, -1};
    if (readOutput) {
        if (pipe2(ends, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipe");
        m_output = ends[0];
        output = ends[1];
    }
    m_pid = Spawn(arguments, MergedEnvironment(environment), output, logFile, true);
    close(logFile);
    // The parent must drop its writing end, or reading would never see the end of the output after
    // the program exits.
    if (ends[1] >= 0)
        close(ends[1]);
    if (m_pid < 0)
        throw std::runtime_error("cannot start " + arguments.front());
}

ChildProcess::~ChildProcess()
{
    Stop();
    if (m_output >= 0)
        close(m_output);
}

bool ChildProcess::IsRunning()
{
    // Once waitpid has collected the child, its pid may be reused, so the stored status answers
    // from then on.
    if (m_status)
        return false;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid)
        m_status = DecodeStatus(status);
    return !m_status;
}

std::optional<int> ChildProcess::WaitForExit(Milliseconds timeout)
{
    PollUntil([&] { return !IsRunning(); }, timeout);
    return m_status;
}

void ChildProcess::Stop()
{
    if (!IsRunning())
        return;
    // The negative pid reaches the whole group, including helpers the program started there.
    kill(-m_pid, SIGTERM);
    if (WaitForExit(3000ms))
        return;
    kill(-m_pid, SIGKILL);
    int status = 0;
    if (waitpid(m_pid, &status, 0) == m_pid)
        m_status = DecodeStatus(status);
}

// Appends one chunk to m_pending. False covers time running out, the end of the output and an
// error alike.
bool ChildProcess::ReadSome(Milliseconds timeout)
{
    pollfd wanted{m_output, POLLIN, 0};
    if (poll(&wanted, 1, static_cast<int>(timeout.count())) <= 0)
        return false;
    char buffer[4096];
    const ssize_t got = read(m_output, buffer, sizeof buffer);
    if (got <= 0)
        return false;
    m_pending.append(buffer, static_cast<size_t>(got));
    return true;
}

std::optional<std::string> ChildProcess::WaitForLine(const std::regex& pattern, Milliseconds timeout)
{
    if (m_output < 0)
        return std::nullopt;
    const auto end = std::chrono::steady_clock::now() + Scaled(timeout);
    for (;;) {
        // Lines are consumed as they are examined. With "opened A\nprepared 1\nmon" pending, a
        // wait for "^prepared" drops the first line, returns the second and keeps "mon" until its
        // rest arrives; a later wait for "^opened" can't find the dropped line.
        for (size_t newline; (newline = m_pending.find('\n')) != std::string::npos;) {
            std::string line = m_pending.substr(0, newline);
            m_pending.erase(0, newline + 1);
            if (std::regex_search(line, pattern))
                return line;
        }
        const auto left = std::chrono::duration_cast<Milliseconds>(end - std::chrono::steady_clock::now());
        if (left <= 0ms || !ReadSome(left))
            return std::nullopt;
    }
}

std::string ChildProcess::LogTail(size_t bytes) const
{
    std::ifstream file(m_log, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const std::string all = text.str();
    return all.size() > bytes ? "..." + all.substr(all.size() - bytes) : all;
}

ToolResult RunTool(const std::vector<std::string>& arguments, Milliseconds timeout)
{
    ToolResult result;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return result;
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // The tool stays in the test's process group, so a timeout kills it by its pid alone.
    const pid_t pid = Spawn(arguments, MergedEnvironment({}), ends[1], quiet, false);
    close(ends[1]);
    close(quiet);
    if (pid < 0) {
        close(ends[0]);
        return result;
    }
    const auto end = std::chrono::steady_clock::now() + timeout;
    bool finished = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<Milliseconds>(end - std::chrono::steady_clock::now());
        pollfd wanted{ends[0], POLLIN, 0};
        if (left <= 0ms || poll(&wanted, 1, static_cast<int>(left.count())) <= 0)
            break;
        char buffer[4096];
        const ssize_t got = read(ends[0], buffer, sizeof buffer);
        if (got <= 0) {
            finished = true;
            break;
        }
        result.output.append(buffer, static_cast<size_t>(got));
    }
    close(ends[0]);
    if (!finished)
        kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // After a timeout the status stays -1, though the output read so far is still returned.
    if (finished)
        result.status = DecodeStatus(status);
    return result;
}

} // namespace Desktop
