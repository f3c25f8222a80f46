// Paths taken apart and joined, and the CRC-32 checksum.
#include "platform/core/Crc32.h"
#include "platform/core/PathNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PathNamesTest, PartsOfAPath)
{
    // lastSeparator is a zero-based index, or -1 for a path without a '/': in "/home/ann/" the
    // last '/' stands after nine characters, so 9 is expected.
    struct Case {
        const char16_t* path;
        const char16_t* folder;
        const char16_t* fileName;
        const char16_t* extension;
        const char16_t* withoutSeparator;
        int lastSeparator;
    };
    // The rows pin the edge cases: a dot in a folder's name starts no extension ("a.b/c"), a name
    // with a leading dot is wholly extension (".hidden"), the last dot counts ("x.tar.gz" gives
    // ".gz"), a backslash is an ordinary character, and "/" keeps its separator because nothing
    // else would be left of the root.
    const Case cases[] = {
        {u"/home/ann/Trip.lmv", u"/home/ann", u"Trip.lmv", u".lmv", u"/home/ann/Trip.lmv", 9},
        {u"/home/ann/", u"/home/ann", u"", u"", u"/home/ann", 9},
        {u"/", u"", u"", u"", u"/", 0},
        {u"/Trip.lmv", u"", u"Trip.lmv", u".lmv", u"/Trip.lmv", 0},
        {u"Trip", u"", u"Trip", u"", u"Trip", -1},
        {u"a.b/c", u"a.b", u"c", u"", u"a.b/c", 3},
        {u"a/.hidden", u"a", u".hidden", u".hidden", u"a/.hidden", 1},
        {u"a/x.tar.gz", u"a", u"x.tar.gz", u".gz", u"a/x.tar.gz", 1},
        {u"a\\b.c", u"", u"a\\b.c", u".c", u"a\\b.c", -1},
        {u"", u"", u"", u"", u"", -1},
    };
    for (const Case& c : cases) {
        const CString path(c.path);
        SCOPED_TRACE(path.ToUtf8());
        EXPECT_EQ(PathFolder(path), CString(c.folder));
        EXPECT_EQ(PathFileName(path), CString(c.fileName));
        EXPECT_EQ(PathExtension(path), CString(c.extension));
        EXPECT_EQ(PathWithoutTrailingSeparator(path), CString(c.withoutSeparator));
        EXPECT_EQ(PathLastSeparator(path), c.lastSeparator);
    }
}

TEST(PathNamesTest, JoiningPutsOneSeparatorBetween)
{
    EXPECT_EQ(PathJoin(u"/home/ann", u"Trip.lmv"), CString(u"/home/ann/Trip.lmv"));
    EXPECT_EQ(PathJoin(u"/home/ann/", u"Trip.lmv"), CString(u"/home/ann/Trip.lmv"));
    EXPECT_EQ(PathJoin(u"/", u"tmp"), CString(u"/tmp"));
    EXPECT_EQ(PathJoin(u"", u"Trip.lmv"), CString(u"Trip.lmv"));
    EXPECT_EQ(PathWithTrailingSeparator(u"/home"), CString(u"/home/"));
    EXPECT_EQ(PathWithTrailingSeparator(u"/home/"), CString(u"/home/"));
    EXPECT_EQ(PathWithTrailingSeparator(u""), CString(u""));
}

TEST(Crc32Test, KnownChecksumsAndChaining)
{
    const std::string text = "123456789";
    const auto* bytes = reinterpret_cast<const BYTE*>(text.data());
    EXPECT_EQ(RtlComputeCrc32(0, bytes, 9), 0xCBF43926u);
    // The checksum of the first four bytes is the starting value for the other five, so data taken
    // in pieces gives the same result as one call.
    EXPECT_EQ(RtlComputeCrc32(RtlComputeCrc32(0, bytes, 4), bytes + 4, 5), 0xCBF43926u);
    EXPECT_EQ(RtlComputeCrc32(0, bytes, 0), 0u);
    // With a null data pointer the starting value comes back unchanged, even with a length of 5.
    EXPECT_EQ(RtlComputeCrc32(0x1234u, nullptr, 5), 0x1234u);
}

} // namespace
