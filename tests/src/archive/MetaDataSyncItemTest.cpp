/*
 * Checks the record that carries one item's metadata towards its file. Init copies the values of a
 * photo for a mask of fields and works out the formats concerned, and SetKeys then puts them into
 * XMP, IPTC and EXIF objects. The fixture supplies a photo with awkward values, such as authors
 * that differ only in case. The last test goes through the document and looks at the counters that
 * queueing raises on the item.
 */
#include "src/archive/MetaDataSyncItem.h"

#include "platform/core/FileSystem.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/metadata/ExivMetaData.h"
#include "src/metadata/XmpMetaData.h"
#include "src/tags/AlbumItemTag.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(MetaDataSyncItemTest, FieldsFormatsAndTheirOrder)
{
    // Each pair is a mask of fields and the mask of formats it needs. Several fields give the
    // union of their formats: 1 needs 6 and 2 needs 1, so both together need 7. The cases of
    // SetKeys further down show the bits: 1 is XMP, 2 is IPTC and 4 is EXIF.
    const std::pair<DWORD, DWORD> formats[] = {{1, 6}, {2, 1}, {4, 1}, {8, 1}, {16, 3}, {32, 1}, {64, 3},
                                               {0, 0}, {1 | 2, 7}, {32 | 64, 3}, {127, 7}};
    for (const auto& [fields, expected] : formats)
        EXPECT_EQ(MetaDataSyncItem::FieldsToFormats(fields), expected) << fields;
    CDWordArray split;
    // A leftover entry that must be gone afterwards, which is why the size below is 4 and not 5.
    split.Add(999);
    // The mask 85 is split into its single bits, and these come out from the lowest to the
    // highest.
    MetaDataSyncItem::SplitMetaDataFields(64 | 16 | 4 | 1, split);
    ASSERT_EQ(split.GetSize(), 4);
    EXPECT_EQ(split[0], 1u);
    EXPECT_EQ(split[1], 4u);
    EXPECT_EQ(split[2], 16u);
    EXPECT_EQ(split[3], 64u);
    // Going from 0 to 128 covers no bit, each single bit, each mixture of the seven and the first
    // bit beyond them. Only exactly one of the seven bits is a valid field.
    for (DWORD field = 0; field <= 128; ++field) {
        const bool single = field == 1 || field == 2 || field == 4 || field == 8 || field == 16 || field == 32
            || field == 64;
        EXPECT_EQ(MetaDataSyncItem::IsValidMetaDataField(field), single ? TRUE : FALSE) << field;
    }
}

// Holds the document and the folder for one photo; path is filled by Photo and is then the file
// the tests open.
class MetaDataSyncItemFiles : public ::testing::Test {
protected:
    Kernel::CPtr<AlbumItem> Photo()
    {
        path = FileSystem::FromNative(folder.Write("photo.jpg", ItemFixtures::Jpeg(16, 8, 1, "2020:01:02 03:04:05")).string());
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        EXPECT_EQ(item->SetFile(path), 0);
        item->SetCopyright(u"(c) Someone");
        item->SetSubject(u"Subject");
        item->SetTitle(u"Title");
        CStringArray authors;
        authors.Add(u"zoe");
        authors.Add(u"Ann");
        // Ann and ann differ only in case and zoe is added first, so that sorting and merging both
        // show in the authors written later.
        authors.Add(u"ann");
        item->SetAuthors(authors);
        item->CreateNotes()->SetText(u"Notes");
        // Only the value is set here and not the flag that says the item is rated; tests that need
        // a rating of 4 set that flag themselves.
        item->CreateRating()->SetRating(4);
        return item;
    }
    // Two tags of one name in different branches, and another.
    void Tag(AlbumItem& item)
    {
        CPtrArray tags;
        for (const char16_t* name : {u"beach", u"Beach", u"alps"}) {
            auto* tag = new AlbumItemTag;
            tag->Init(nullptr, name, nullptr);
            tags.Add(tag);
        }
        item.AttachTags(tags);
    }
    LumivaultDoc doc;
    TestSupport::TestFolder folder;
    CString path;
};

TEST_F(MetaDataSyncItemFiles, InitTakesThePhotosValues)
{
    Kernel::CPtr<AlbumItem> photo = Photo();
    MetaDataSyncItem record;
    ASSERT_TRUE(record.Init(photo.GetPtr(), 32));
    EXPECT_EQ(record.GetFields(), 32u);
    EXPECT_EQ(record.GetFormats(), 1u);
    EXPECT_EQ(record.GetRating(), 0) << "a rating without its rated flag counts as none";
    EXPECT_EQ(record.GetPath(), path);
    EXPECT_EQ(record.GetItemId(), photo->GetID());
    photo->GetRating()->SetHasRating(TRUE);
    Tag(*photo);
    // The same record is filled a second time, so Init has to replace the fields, formats and
    // values of the first call.
    ASSERT_TRUE(record.Init(photo.GetPtr(), 127));
    EXPECT_EQ(record.GetRating(), 4);
    EXPECT_EQ(record.GetNotes(), CString(u"Notes"));
    EXPECT_EQ(record.GetKeywords().size(), 3u);
    const MetaDataSyncItem copy(record);
    EXPECT_EQ(copy.GetAuthors(), record.GetAuthors());
    EXPECT_EQ(copy.GetFormats(), 7u);

    Kernel::CPtr<AlbumItem> video(new AlbumItem);
    video->CreateStatus()->SetKind(AlbumItemKind::Video);
    // Init returns FALSE for a video as it does for a null item, so callers must check the result
    // before using the record.
    EXPECT_FALSE(record.Init(video.GetPtr(), 127));
    EXPECT_FALSE(record.Init(nullptr, 127));
}

TEST_F(MetaDataSyncItemFiles, SetKeysWritesTheFormatsOfTheFields)
{
    Kernel::CPtr<AlbumItem> photo = Photo();
    photo->GetRating()->SetHasRating(TRUE);
    Tag(*photo);
    struct Case {
        DWORD fields;
        bool exif, iptc, xmp;
    };
    // One case for each mixture of formats: 1 touches EXIF and IPTC, 32 only XMP, 64 IPTC and XMP.
    // The three objects are created from the file anew for each case, and a format that is not
    // concerned must stay without the value.
    for (const Case& c : {Case{1, true, true, false}, Case{32, false, false, true}, Case{64, false, true, true}}) {
        SCOPED_TRACE(c.fields);
        ImageMetaData::XmpMetaData xmp;
        ImageMetaData::IptcMetaData iptc;
        ImageMetaData::ExifMetaData exif;
        ASSERT_EQ(exif.Create(path), 0);
        ASSERT_EQ(iptc.Create(path), 0);
        ASSERT_EQ(xmp.Create(path), 0);
        MetaDataSyncItem record;
        ASSERT_TRUE(record.Init(photo.GetPtr(), c.fields));
        record.SetKeys(xmp, iptc, exif);

        ImageMetaData::ExifRecord copyright;
        EXPECT_EQ(exif.GetRecord(u"Exif.Image.Copyright", copyright) != 0, c.exif);
        ImageMetaData::IptcRecord caption;
        EXPECT_EQ(iptc.GetRecord(u"Iptc.Application2.Caption", caption) != 0, c.iptc);
        EXPECT_EQ(xmp.GetTitle() == CString(u"Title"), c.xmp);
        if (c.xmp) {
            EXPECT_EQ(xmp.GetRating(), 4);
            // Of Ann and ann only the first is left, so authors merge without regard to case,
            // while the tags below keep both Beach and beach.
            EXPECT_EQ(xmp.GetAuthors(), (std::vector<CString>{u"Ann", u"zoe"}));
            EXPECT_EQ(xmp.GetTags(), (std::vector<CString>{u"Beach", u"alps", u"beach"}))
                << "sorted by code unit; equal names merge only as neighbours";
        }
        if (c.iptc) {
            int keywords = 0;
            // IPTC holds each keyword as a record of its own under the same key, so all records
            // are walked and counted instead of asking for the key once.
            for (int i = 0; i < iptc.GetNumRecords(); ++i) {
                ImageMetaData::IptcRecord keyword;
                CString key;
                if (iptc.GetRecord(i, keyword) && keyword.GetDatum()->GetKey(key) && key == u"Iptc.Application2.Keywords")
                    ++keywords;
            }
            EXPECT_EQ(keywords, 3);
        }
    }
}

TEST_F(MetaDataSyncItemFiles, QueueingRaisesThePhotosCountersAndWritesNothing)
{
    Kernel::CPtr<AlbumItem> photo = Photo();
    Kernel::CPtr<AlbumItem> video(new AlbumItem);
    video->CreateStatus()->SetKind(AlbumItemKind::Video);
    const auto before = std::filesystem::last_write_time(FileSystem::NativePath(path));
    CPtrArray items;
    items.Add(photo.GetPtr());
    items.Add(video.GetPtr());
    // The fields are queued in two calls, and the item must end with both bits set: the second
    // call adds to the first and does not replace it.
    doc.QueueMetaDataFields(items, MetaDataSyncItem::Title);
    doc.QueueMetaDataFields(items, MetaDataSyncItem::Rating);
    EXPECT_EQ(photo->GetModifiedMetaDataFields(), DWORD(MetaDataSyncItem::Title | MetaDataSyncItem::Rating));
    EXPECT_EQ(video->GetModifiedMetaDataFields(), 0u);
    EXPECT_EQ(std::filesystem::last_write_time(FileSystem::NativePath(path)), before);
}

} // namespace
