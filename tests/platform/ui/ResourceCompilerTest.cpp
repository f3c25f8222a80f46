// The resource compiler: what it writes for good sources, and that it refuses bad ones with the
// place of the fault instead of writing a table.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/RunResourceCompiler.h"

namespace {

// Runs the resource compiler on small sources and looks for expected pieces in the generated table
// or in the error message. String sources go through Compile, which reduces a run to an exit code
// and its text; the picture test calls the runner itself because it needs a manifest. Every case
// of a loop has its own folder, so no file of an earlier case can affect the next.
struct Result {
    int exitCode;
    std::string output; // the generated file, or the error message
};

Result Compile(const TestSupport::TestFolder& folder, const std::string& strings)
{
    const auto source = folder.Write("strings.txt", strings);
    const auto run = TestSupport::RunResourceCompiler(folder, "--strings '" + source.string() + "'");
    // Any failure becomes 1, whatever code the process ended with.
    return {run.ok ? 0 : 1, run.output};
}

TEST(ResourceCompiler, WritesSortedEntriesWithUtf16Lengths)
{
    TestSupport::TestFolder folder;
    // Id 20 stands before 10 to show the sorting. A doubled backslash in this literal gives the
    // source an escape to decode, while a plain \t is the tab between the fields.
    const Result result = Compile(folder, "# comment\n20\tTwo\\tparts\\r\\n\n\n10\tsmile \xF0\x9F\x98\x80 \"q\" \\\\\n");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The length counts UTF-16 units: 6 for "smile ", 2 for the surrogate pair, 1 for a space, 3
    // for the quoted q, 1 for a space and 1 for the backslash make 14.
    const size_t first = result.output.find("{10, u\"smile \\U0001F600 \\u0022q\\u0022 \\u005C\", 14}");
    // 3 letters, a tab, 5 letters, CR and LF make 11.
    const size_t second = result.output.find("{20, u\"Two\\u0009parts\\u000D\\u000A\", 11}");
    EXPECT_NE(first, std::string::npos) << result.output;
    EXPECT_NE(second, std::string::npos) << result.output;
    EXPECT_LT(first, second);
}

TEST(ResourceCompiler, RefusesBadSources)
{
    struct Case {
        const char* name;
        const char* strings;
        const char* message;
    };
    const Case cases[] = {
        {"duplicate id", "5\ta\n5\tb\n", "strings.txt:2: string 5 is defined twice"},
        {"no tab", "5 a\n", "strings.txt:1: expected 2 fields"},
        {"bad id", "5a\tx\n", "strings.txt:1: bad id"},
        {"id too large", "70000\tx\n", "strings.txt:1: id above 65535"},
        {"unknown escape", "5\ta\\qb\n", "strings.txt:1: unknown escape"},
        {"escape at the end", "5\tab\\\n", "strings.txt:1: escape at the end"},
        {"cut UTF-8", "5\ta\xC3\n", "strings.txt:1: invalid UTF-8"},
        {"overlong UTF-8", "5\t\xC0\xAF\n", "strings.txt:1: invalid UTF-8"},
        {"surrogate in UTF-8", "5\t\xED\xA0\x80\n", "strings.txt:1: invalid UTF-8"},
    };
    for (const Case& c : cases) {
        TestSupport::TestFolder folder;
        const Result result = Compile(folder, c.strings);
        EXPECT_EQ(result.exitCode, 1) << c.name;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << c.name << ": " << result.output;
        EXPECT_FALSE(std::filesystem::exists(folder / "table.cpp")) << c.name;
    }
}

using TestSupport::PngHeader;

TEST(ResourceCompiler, APictureTakesItsTwiceAsSharpFileBesideIt)
{
    struct Case {
        const char* what;
        unsigned sharperWidth, sharperHeight; // 0: no such file
        const char* fault;                    // null: compiled
    };
    // The picture is 300 by 20, so 600 by 40 fits, and 600 by 41 is refused for its height alone.
    const Case cases[] = {
        {"none beside it", 0, 0, nullptr},
        {"twice the size", 600, 40, nullptr},
        {"not twice the size", 600, 41, "resources.txt:1: art@2x.png is not twice the size of art.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::TestFolder folder;
        folder.Write("art.png", PngHeader(300, 20));
        if (c.sharperWidth != 0)
            folder.Write("art@2x.png", PngHeader(c.sharperWidth, c.sharperHeight));
        const auto manifest = folder.Write("resources.txt", "PNG\t12\tart.png\n");
        const auto run = TestSupport::RunResourceCompiler(folder, "--manifest '" + manifest.string() + "'");
        if (c.fault != nullptr) {
            EXPECT_FALSE(run.ok);
            EXPECT_NE(run.output.find(c.fault), std::string::npos) << run.output;
            continue;
        }
        ASSERT_TRUE(run.ok) << run.output;
        EXPECT_NE(run.output.find("{u\"PNG\", 12, data0, 33}"), std::string::npos) << run.output;
        // The sharper picture has the same id under the type PNG@2x, although the manifest doesn't
        // list it. Comparing the two conditions also proves that the entry is absent when no such
        // file was written.
        EXPECT_EQ(run.output.find("{u\"PNG@2x\", 12, data1, 33}") != std::string::npos, c.sharperWidth != 0)
            << run.output;
    }
}

} // namespace
