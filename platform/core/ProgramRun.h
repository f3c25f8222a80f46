#pragma once
// ProgramRun: another program run in the background with its arguments (an argument vector, never
// a shell line, found as FindProgram finds it), its standard output and error read line
// by line while it runs. A line ends at a new line or a carriage return, as tools that redraw
// one progress line end theirs. The handlers run on the run's own reader thread.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ProgramRun {
public:
    using LineHandler = std::function<void(const std::string& line)>;
    // The program's exit status (128 plus the signal when a signal ended it).
    using EndHandler = std::function<void(DWORD exitCode)>;

    ProgramRun();
    // A program still running is stopped (SIGKILL) and waited for.
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // FALSE when the program cannot be started (not installed) or a run is under way already.
    // Its standard input reads nothing.
    BOOL Start(const CString& program, const std::vector<CString>& arguments, LineHandler onLine, EndHandler onEnd);
    // Sends the signal to the running program; nothing once it has ended.
    void Signal(int signal);
    // Until the end handler has run.
    bool IsRunning() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};
