#pragma once
// Runs one of the repository's check scripts through the shell and keeps what it printed, and
// the checks' common expectations on the small trees their tests plant.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "tests/support/TestFolder.h"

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

// A planted tree: each file's path and text.
using Tree = std::map<std::string, std::string>;

// The base tree with the changes laid over it.
inline Tree Changed(Tree base, const Tree& changes)
{
    for (const auto& [path, text] : changes)
        base[path] = text;
    return base;
}

// The base tree with the changes, written into the folder's "tree"; that folder.
inline std::filesystem::path PlantTree(const TestSupport::TestFolder& folder, const Tree& base, const Tree& changes)
{
    for (const auto& [path, text] : Changed(base, changes))
        folder.Write("tree/" + path, text);
    return folder / "tree";
}

// A tree the check must fail: the changes that make it, and the start of the one line reported.
struct ReportCase {
    const char* name;
    Tree changes;
    std::string report;
};

inline void ExpectOneReport(const ToolRun& run, const ReportCase& c)
{
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.output.rfind(c.report, 0), 0u) << c.name << "\n" << run.output;
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << c.name << ": one line\n" << run.output;
}

// The check passed without a word.
inline void ExpectPass(const ToolRun& run)
{
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
}

} // namespace ToolTests
