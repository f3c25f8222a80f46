#pragma once
// Programs a desktop test starts: the program under test and the X tools that drive and read the
// display. Every wait has a limit, so a hung program fails its test instead of the whole run.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace Desktop {

using namespace std::chrono_literals;
using Milliseconds = std::chrono::milliseconds;

// A program running beside the test in a process group of its own, stopped when the object goes.
// Its standard error, and its standard output unless the test reads it, go to a log file.
class ChildProcess {
public:
    // Variables in `environment` replace or add to the test's own.
    ChildProcess(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment,
                 const std::filesystem::path& log, bool readOutput);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return m_pid; }
    bool IsRunning();
    // The exit status (or 128 + the signal), or nothing when it still runs after the timeout.
    std::optional<int> WaitForExit(Milliseconds timeout);
    // Asks the program to end, then ends it.
    void Stop();
    // The next line of its standard output that matches, skipping the others.
    std::optional<std::string> WaitForLine(const std::regex& pattern, Milliseconds timeout);
    // The end of the log, for a failure message.
    std::string LogTail(size_t bytes = 3000) const;

private:
    bool ReadSome(Milliseconds timeout);

    pid_t m_pid = -1;
    std::optional<int> m_status;
    int m_output = -1;
    std::string m_pending;
    std::filesystem::path m_log;
};

struct ToolResult {
    int status = -1; // the exit status, -1 when it could not start or did not finish in time
    std::string output;
};

// Runs a tool to its end (or for at most the timeout) and returns its standard output.
ToolResult RunTool(const std::vector<std::string>& arguments, Milliseconds timeout = 5000ms);

// Waits the few milliseconds between two looks at the display.
void SleepBriefly();

// A wait's limit stretched by the whole number in LUMIVAULT_DESKTOP_WAIT_SCALE (1 when unset),
// which the run over a sanitizer build sets: its program answers several times slower. Every
// limit the suite waits up to passes through here.
Milliseconds Scaled(Milliseconds timeout);

// Calls `condition` every few milliseconds until it holds or the time is up.
template <class Condition>
bool PollUntil(Condition condition, Milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + Scaled(timeout);
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        SleepBriefly();
    }
}

} // namespace Desktop
