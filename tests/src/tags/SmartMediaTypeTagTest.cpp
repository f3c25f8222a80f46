/*
 * Tests the media-type tag together with the helpers that list type ids by group and turn ids into
 * file type objects. The tag compares an item's file info code with the format codes of its
 * selected types, and an empty selection admits every item. File types are reference counted, so
 * the tests also follow who holds them.
 */
#include "src/tags/SmartMediaTypeTag.h"

#include "tests/src/tags/SmartTagFixtures.h"

#include <gtest/gtest.h>

namespace {

std::vector<int> Ids(const CArray<int>& ids)
{
    return std::vector<int>(ids.GetData(), ids.GetData() + ids.GetSize());
}

// The file types made from the ids; released when the holder goes.
struct TypeList {
    // Each created type arrives with one reference, which belongs to this holder and is given back
    // in the destructor. A tag that keeps a type takes a reference of its own.
    explicit TypeList(std::initializer_list<int> ids)
    {
        CArray<int> list;
        for (int id : ids)
            list.Add(id);
        CreateFileTypesFromIds(list, types);
    }
    ~TypeList()
    {
        for (void* type : types)
            static_cast<FileType*>(type)->Release();
    }
    CPtrArray types;
};

TEST(SmartMediaTypeTagTest, GroupsListTheirIds)
{
    CArray<int> ids;
    GetImageTypeIds(ids);
    EXPECT_EQ(Ids(ids), (std::vector<int>{5, 0, 16, 1, 17, 2, 3, 4, 15}));
    // This call appends: the nine image ids stay in front, so index 9 is the first project id. The
    // Get functions replace what the list held, which is why the audio result has only four ids.
    AddProjectTypeIds(ids);
    EXPECT_EQ(ids.GetSize(), 17);
    EXPECT_EQ(ids[9], 18);
    GetAudioTypeIds(ids);
    EXPECT_EQ(Ids(ids), (std::vector<int>{14, 8, 9, 10}));
    GetVideoTypeIds(ids);
    EXPECT_EQ(Ids(ids), (std::vector<int>{13, 6, 7, 25}));
    ClearTypeIds(ids);
    EXPECT_EQ(ids.GetSize(), 0);
}

TEST(SmartMediaTypeTagTest, IdsOutsideTheTableAreSkipped)
{
    // Ids 26 and -1 yield no entry, not even a null one, so id 2 moves up to index 1. Positions in
    // the result need not match those in the id list.
    TypeList list({1, 26, -1, 2});
    ASSERT_EQ(list.types.GetSize(), 2);
    EXPECT_EQ(static_cast<FileType*>(list.types[1])->GetTypeNumber(), 2);
}

TEST(SmartMediaTypeTagTest, SelectsItemsByFormatCode)
{
    TypeList list({1, 2});
    SmartMediaTypeTag tag;
    auto item = MakeStatusItem();
    item->GetStatus()->SetFileInfoCode(-12345);
    EXPECT_TRUE(tag.Matches(item.get())) << "an empty selection keeps every item";
    tag.SetFileTypes(list.types);
    CArray<int> jpeg, png, bmp;
    static_cast<FileType*>(list.types[0])->GetFormatCodes(jpeg);
    static_cast<FileType*>(list.types[1])->GetFormatCodes(png);
    std::unique_ptr<FileType, ReleaseDeleter> bmpType(FileType::CreateForTypeNumber(0));
    bmpType->GetFormatCodes(bmp);
    ASSERT_GT(jpeg.GetSize(), 0);
    ASSERT_GT(png.GetSize(), 0);
    for (const CArray<int>* codes : {&jpeg, &png}) {
        for (int code : *codes) {
            item->GetStatus()->SetFileInfoCode(code);
            EXPECT_TRUE(tag.Matches(item.get())) << code;
        }
    }
    // Selection goes by code, not by type, so a code that one of the selected types also has would
    // rightly match and is passed over.
    for (int code : bmp) {
        if (!static_cast<FileType*>(list.types[0])->HasFormatCode(code) &&
            !static_cast<FileType*>(list.types[1])->HasFormatCode(code)) {
            item->GetStatus()->SetFileInfoCode(code);
            EXPECT_FALSE(tag.Matches(item.get())) << code;
        }
    }
    // One reference is the list's and one the tag's; Clear must drop only the latter.
    EXPECT_EQ(static_cast<FileType*>(list.types[0])->GetRefCount(), 2) << "the tag holds one reference";
    tag.Clear();
    EXPECT_EQ(static_cast<FileType*>(list.types[0])->GetRefCount(), 1);
}

TEST(SmartMediaTypeTagTest, SelectionRoundTrips)
{
    TestRecordHost host;
    // Given in descending order, so that finding 2 first in the copy shows the order was kept and
    // not sorted.
    TypeList list({2, 1});
    SmartMediaTypeTag tag;
    tag.Init(nullptr, u"Media", nullptr);
    tag.SetFileTypes(list.types);
    auto copy = Held(StoredCopy(tag));
    ASSERT_TRUE(copy);
    CPtrArray types;
    copy->GetFileTypes(types);
    ASSERT_EQ(types.GetSize(), 2);
    EXPECT_EQ(static_cast<FileType*>(types[0])->GetTypeNumber(), 2);
    CArray<int> stored, loaded;
    tag.GetFormatCodes(stored);
    copy->GetFormatCodes(loaded);
    EXPECT_EQ(Ids(loaded), Ids(stored));
}

} // namespace
