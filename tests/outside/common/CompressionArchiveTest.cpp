/*
 * Writes small zip files to a test folder and reads them back through OCCompressionArchive.
 * Entries are fetched by name from an opened archive with a limit on their size, while the static
 * check tells an archive from other files by path alone.
 */
#include "outside/common/CompressionArchive.h"

#include "tests/support/TestFolder.h"
#include "tests/support/ZipFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

CString PathOf(const std::filesystem::path& path)
{
    return CString::FromUtf8(path.string());
}

TEST(CompressionArchiveTest, ExtractsNamedEntriesWithinTheCap)
{
    TestSupport::TestFolder folder;
    const auto path = folder / "doc.kvr";
    ASSERT_TRUE(TestSupport::WriteZip(path, {{"document.xml", "<x/>"}, {"flattened.png", std::string(100, 'p')}}));
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.Open(PathOf(path)));

    struct Case {
        LPCTSTR name;
        ULONGLONG cap;
        BOOL found;
        std::size_t length;
    };
    // The cap is inclusive: 100 bytes pass at 100 and fail at 99. Names must match in case as
    // well. A refused entry does not spoil the open archive, since document.xml is read right
    // after one.
    const Case cases[] = {
        {_T("flattened.png"), 100, TRUE, 100},
        {_T("flattened.png"), 99, FALSE, 0},
        {_T("document.xml"), 100, TRUE, 4},
        {_T("missing.png"), 100, FALSE, 0},
        {_T("FLATTENED.PNG"), 100, FALSE, 0},
    };
    for (const Case& c : cases) {
        // Starts with three bytes so that leftovers show: a success must replace them and a
        // failure must clear them.
        std::vector<BYTE> bytes(3, 1);
        EXPECT_EQ(archive.ExtractEntry(c.name, bytes, c.cap), c.found) << CString(c.name).ToUtf8() << " " << c.cap;
        EXPECT_EQ(bytes.size(), c.length) << CString(c.name).ToUtf8() << " " << c.cap;
    }
}

TEST(CompressionArchiveTest, RecognisesOnlyArchives)
{
    TestSupport::TestFolder folder;
    ASSERT_TRUE(TestSupport::WriteZip(folder / "a.zip", {{"x", "y"}}));
    const auto text = folder.Write("a.txt", "not an archive at all");
    std::ifstream whole(folder / "a.zip", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(whole), {}};
    // A zip file ends with its directory and an end record of at least 22 bytes, so losing 10
    // breaks that record while the start still looks like an archive.
    const auto truncated = folder.Write("cut.zip", bytes.substr(0, bytes.size() - 10));
    EXPECT_TRUE(OCCompressionArchive::IsCompressionArchive(PathOf(folder / "a.zip")));
    EXPECT_FALSE(OCCompressionArchive::IsCompressionArchive(PathOf(text)));
    EXPECT_FALSE(OCCompressionArchive::IsCompressionArchive(PathOf(truncated)));
    EXPECT_FALSE(OCCompressionArchive::IsCompressionArchive(PathOf(folder / "none.zip")));
    OCCompressionArchive archive;
    std::vector<BYTE> entry;
    EXPECT_FALSE(archive.ExtractEntry(_T("x"), entry, 10)) << "not open";
}

} // namespace
