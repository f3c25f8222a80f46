#pragma once
// Runs one of the repository's check scripts through the shell and keeps what it printed.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace ToolTests {

struct ToolRun {
    int status;
    std::string output;
};

inline ToolRun RunTool(const std::string& command)
{
    ToolRun run{-1, {}};
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe))
            run.output += buffer;
        const int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

} // namespace ToolTests
