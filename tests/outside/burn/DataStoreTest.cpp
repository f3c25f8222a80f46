// The data store's disc paths: folders and name taken apart, either separator, and paths that
// would leave the disc's root refused.
#include <gtest/gtest.h>

#include "outside/burn/DataStore.h"

namespace {

using OrvelBurnAS::CDataStore;

// Empty and "." pieces are dropped, so "/Set//./a.jpg" gives Set and a.jpg. A path with ".." is
// refused, and so is one with no piece left, such as "/".
TEST(DataStore, DiscPathsSplitIntoFoldersAndAName)
{
    struct Case {
        const char16_t* path;
        bool valid;
        std::vector<CString> parts;
    };
    const Case cases[] = {
        {u"Lumivault 1 May 2026/items/0/IMG_1.JPG", true, {u"Lumivault 1 May 2026", u"items", u"0", u"IMG_1.JPG"}},
        {u"Set\\items\\1\\a.jpg", true, {u"Set", u"items", u"1", u"a.jpg"}},
        {u"/Set//./a.jpg", true, {u"Set", u"a.jpg"}},
        {u"Set/../../etc/passwd", false, {}},
        {u"..", false, {}},
        {u"", false, {}},
        {u"/", false, {}},
    };
    for (const Case& each : cases) {
        std::vector<CString> parts;
        EXPECT_EQ(CDataStore::SplitDiscPath(each.path, parts) != FALSE, each.valid) << CString(each.path).ToUtf8();
        // The parts are compared for valid paths alone; what a refused path leaves in them is not
        // laid down here.
        if (each.valid) {
            EXPECT_EQ(parts, each.parts) << CString(each.path).ToUtf8();
        }
    }
}

TEST(DataStore, MappingsKeepTheirOrderAndTheReserveItsBytes)
{
    CDataStore store;
    // Added against the order of their names, so a store that sorted its mappings would fail the
    // checks below.
    store.AddMapping(u"/a/2.jpg", u"S/2.jpg");
    store.AddMapping(u"/a/1.jpg", u"S/1.jpg");
    store.SetReserve(5 * 1024);
    ASSERT_EQ(store.GetCount(), 2);
    EXPECT_EQ(store.GetMappings()[0].sourcePath, CString(u"/a/2.jpg"));
    EXPECT_EQ(store.GetMappings()[1].discPath, CString(u"S/1.jpg"));
    // The reserve is given and returned in bytes: 5 * 1024 is 5120.
    EXPECT_EQ(store.GetReserve(), 5u * 1024);
}

} // namespace
