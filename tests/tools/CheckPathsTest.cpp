// tools/check-paths on small planted repositories that sit in a folder beside a "shared" one:
// each way of naming a path above the root is reported with its file and line, and a tree whose
// paths all stay inside passes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/TestFolder.h"
#include "tests/tools/ToolRun.h"

namespace {

using Tree = std::map<std::string, std::string>;

// The planted texts write each step up as @UP@, so that this file names none of their paths itself.
// Paths that look outward but stay inside, and prose and hostile test input that are no paths of
// the build.
const Tree kGoodTree = {
    {"CMakeLists.txt", "set(LUMIVAULT_TEST_DATA ${CMAKE_SOURCE_DIR}/tests/data)\n"},
    {"tests/desktop/CMakeLists.txt", "set(photos ${CMAKE_CURRENT_SOURCE_DIR}/@UP@data/photos)\n"},
    {"tools/run", "#!/usr/bin/env bash\nroot=$(cd \"$(dirname \"$0\")/..\" && pwd)\n. @UP@tools/common\n"},
    {"tests/src/PathTest.cpp", "#include \"@UP@support/Fixture.h\"\nconst char* hostile = \"@UP@@UP@@UP@@UP@etc/passwd\";\n"
                               "auto data = SourceDir() / \"tests\" / \"..\" / \"tests/data\";\n"},
    {"README.md", "Design notes lie in @UP@shared/notes beside the repository.\n"},
};

// A planted text as the planted file holds it: @UP@ a step up, @PARENT@ the folder beside.
std::string Planted(std::string text, const std::string& parent)
{
    for (const auto& [mark, with] : {std::pair<std::string, std::string>{"@UP@", std::string("..") + "/"},
                                     std::pair<std::string, std::string>{"@PARENT@", parent}})
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + with.size()))
            text.replace(at, mark.size(), with);
    return text;
}

struct PathsRun {
    ToolTests::ToolRun run;
    std::string parent; // the folder that holds the planted repository
};

PathsRun CheckPaths(const TestSupport::TestFolder& folder, const Tree& changes)
{
    Tree tree = kGoodTree;
    for (const auto& [path, text] : changes)
        tree[path] = text;
    const std::string parent = (folder / "beside").string();
    folder.Write("beside/shared/fixtures/photos/a.jpg", "");
    for (const auto& [path, text] : tree)
        folder.Write("beside/repo/" + path, Planted(text, parent));
    const std::string repo = parent + "/repo";
    // The check reads what git tracks, so the planted files are added to a repository of their own.
    ToolTests::RunTool("git -C '" + repo + "' init -q && git -C '" + repo + "' add -A");
    return {ToolTests::RunTool(std::string(LUMIVAULT_PYTHON) + " '" + LUMIVAULT_CHECK_PATHS + "' '" + repo + "'"),
            parent};
}

TEST(CheckPaths, ATreeWhosePathsStayInsidePasses)
{
    TestSupport::TestFolder folder;
    const PathsRun paths = CheckPaths(folder, {});
    EXPECT_EQ(paths.run.status, 0) << paths.run.output;
    EXPECT_EQ(paths.run.output, "");
}

TEST(CheckPaths, EachPathAboveTheRootIsReportedAtItsFileAndLine)
{
    const struct {
        const char* name;
        Tree changes;
        std::string report; // the start of the one line reported, after the parent folder is put in
    } cases[] = {
        {"the source folder's parent in a build file",
         {{"tests/desktop/CMakeLists.txt", "add_test(x)\nset(p \"${CMAKE_SOURCE_DIR}/@UP@shared/fixtures/photos\")\n"}},
         "tests/desktop/CMakeLists.txt:2: names a path above the repository's root: ${CMAKE_SOURCE_DIR}/@UP@shared"},
        {"a build file's own folder climbed past the root",
         {{"tools/shots/CMakeLists.txt", "set(p ${CMAKE_CURRENT_SOURCE_DIR}/@UP@@UP@@UP@shared)\n"}},
         "tools/shots/CMakeLists.txt:1: names a path above the repository's root: ${CMAKE_CURRENT_SOURCE_DIR}/@UP@@UP@@UP@"},
        {"a script's own folder climbed past the root",
         {{"tools/run", "#!/usr/bin/env bash\ncp \"$(dirname \"$0\")/@UP@@UP@shared/x\" .\n"}},
         "tools/run:2: names a path above the repository's root: $(dirname \"$0\")/@UP@@UP@shared/x"},
        {"a bare relative path in a build file",
         {{"cmake/Paths.cmake", "include(@UP@@UP@shared/rules.cmake)\n"}},
         "cmake/Paths.cmake:1: names a path above the repository's root: @UP@@UP@shared/rules.cmake"},
        {"a test joins the source folder's parent",
         {{"tests/src/PhotoTest.cpp", "auto p = SourceDir() / \"..\" / \"shared\" / \"fixtures\";\n"}},
         "tests/src/PhotoTest.cpp:1: names a path above the repository's root: SourceDir() / @UP@shared/fixtures"},
        {"an include climbs out", {{"src/base/A.cpp", "#include \"@UP@@UP@@UP@outer.h\"\n"}},
         "src/base/A.cpp:1: names a path above the repository's root: @UP@@UP@@UP@outer.h"},
        {"an absolute path into the folder beside the repository",
         {{"tests/src/MonthTest.cpp", "const char* photo = \"@PARENT@/shared/fixtures/photos/a.jpg\";\n"}},
         "tests/src/MonthTest.cpp:1: names a path above the repository's root: @PARENT@/"},
    };
    for (const auto& c : cases) {
        TestSupport::TestFolder folder;
        const std::string report = Planted(c.report, (folder / "beside").string());
        const PathsRun paths = CheckPaths(folder, c.changes);
        EXPECT_EQ(paths.run.status, 1) << c.name;
        EXPECT_EQ(paths.run.output.rfind(report, 0), 0u) << c.name << "\n" << paths.run.output;
        EXPECT_EQ(paths.run.output.find('\n'), paths.run.output.size() - 1) << c.name << ": one line\n"
                                                                            << paths.run.output;
    }
}

} // namespace
