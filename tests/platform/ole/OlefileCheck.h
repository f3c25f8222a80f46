#pragma once
// Runs a Python script with olefile on a file the test wrote, so tests can see what another
// compound-file reader makes of it.
#include "tests/support/TestFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace OlefileCheck {

// A Python interpreter that has olefile, or an empty string.
inline std::string Python()
{
    for (const char* python : {"python3", "/usr/bin/python3"}) {
        const std::string command = std::string(python) + " -c 'import olefile' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0)
            return python;
    }
    return {};
}

// What the script prints (standard output and error) when given the file as its argument.
inline std::string Run(const std::string& python, const std::string& script, const std::filesystem::path& file)
{
    TestSupport::TestFolder folder;
    const auto scriptPath = folder.Write("check.py", script);
    const std::string command = python + " " + scriptPath.string() + " " + file.string() + " 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

} // namespace OlefileCheck
