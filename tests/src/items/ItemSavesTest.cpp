#include "platform/core/FileSystem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/FileType.h"
#include "src/items/ItemSaves.h"
#include "src/items/PictureHeader.h"
#include "src/metadata/MetaDataCollection.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

using ItemFixtures::PathOf;

namespace {

long OrientationOf(const CString& path)
{
    ImageMetaData::MetaDataCollection collection;
    collection.Create(path);
    ImageMetaData::ExifRecord record;
    long orientation = 0;
    if (!collection.GetExifMetaData().GetRecord(CString(u"Exif.Image.Orientation"), record) || !record.GetDatum() ||
        !record.GetDatum()->GetValue(orientation))
        return 0;
    return orientation;
}

Kernel::CPtr<LtUserMemBitmap> Picture(int width, int height)
{
    Kernel::CPtr<LtUserMemBitmap> bitmap(new LtUserMemBitmap);
    bitmap->Create(CSize(width, height), 24, 0, 0);
    return bitmap;
}

class ItemSavesTest : public ::testing::Test {
protected:
    TestSupport::TestFolder m_folder;
};

TEST_F(ItemSavesTest, ResettingTheOrientationSetsItToOneWhetherOrNotThePictureHadOne)
{
    for (int orientation : {6, 0}) {
        SCOPED_TRACE(orientation);
        const CString path = PathOf(m_folder.Write("turned.jpg", ItemFixtures::Jpeg(20, 10, orientation, "2001:02:03 04:05:06")));
        ImageMetaData::MetaDataCollection collection;
        collection.Create(path);
        ASSERT_TRUE(ResetExifOrientation(collection));
        collection.Save(path);
        EXPECT_EQ(OrientationOf(path), 1);
        // One entry, not a second one beside the old.
        ImageMetaData::ExifRecord record;
        int entries = 0;
        for (int i = 0; collection.GetExifMetaData().GetRecord(i, record); ++i) {
            CString key;
            entries += record.GetDatum() && record.GetDatum()->GetKey(key) && key == CString(u"Exif.Image.Orientation");
        }
        EXPECT_EQ(entries, 1);
    }
}

TEST_F(ItemSavesTest, BitmapsAreSavedThenTheMetadataIsWrittenIntoTheFile)
{
    ImageMetaData::MetaDataCollection collection;
    collection.Create(PathOf(m_folder.Write("source.jpg", ItemFixtures::Jpeg(8, 8, 3, "2001:02:03 04:05:06"))));
    const Kernel::CPtr<LtUserMemBitmap> picture = Picture(24, 16);
    const struct {
        const char* name;
        int format;
        BOOL saved;
        int code;
    } cases[] = {
        {"saved.jpg", 10, TRUE, FileInfoCode::Jpeg},
        {"saved98.jpg", 98, TRUE, FileInfoCode::Jpeg},
        {"saved.png", 75, TRUE, FileInfoCode::Png},
        {"nothing.xyz", 12345, FALSE, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CString path = PathOf(m_folder / c.name);
        EXPECT_EQ(SaveBitmapWithMetaData(path, picture.GetPtr(), &collection, 24, c.format, 20, 300, 300, 0), c.saved);
        PictureHeader header;
        EXPECT_EQ(ReadPictureHeader(path, header), c.saved);
        if (!c.saved)
            continue;
        EXPECT_EQ(header.fileInfoCode, c.code);
        EXPECT_EQ(header.width, 24);
        if (c.code == FileInfoCode::Jpeg) {
            EXPECT_EQ(OrientationOf(path), 3);
        }
    }
    EXPECT_FALSE(SaveBitmapWithMetaData(PathOf(m_folder / "none.jpg"), nullptr, &collection, 24, 10, 20, 0, 0, 0));
}

TEST_F(ItemSavesTest, FileTypesSaveTheBitmapCountsTheirFormatTakes)
{
    ImageMetaData::MetaDataCollection collection;
    AlbumItemStatus status;
    const Kernel::CPtr<LtUserMemBitmap> picture = Picture(12, 6);
    const auto bitmaps = [&](int count) {
        LtUserMemBitmapArray out;
        for (int i = 0; i < count; ++i)
            out.Add(picture);
        return out;
    };
    const struct {
        int type;
        int count;
        BOOL saved;
    } cases[] = {
        {0, 1, TRUE}, {1, 1, TRUE}, {2, 1, TRUE}, {4, 1, TRUE}, {4, 3, TRUE},
        {1, 2, FALSE}, {2, 0, FALSE}, {4, 0, FALSE}, {6, 1, FALSE}, {12, 1, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.count << " bitmaps");
        FileType* type = FileType::CreateForTypeNumber(c.type);
        ASSERT_NE(type, nullptr);
        const CString path = PathOf(m_folder / ("saved" + std::to_string(c.type) + "_" + std::to_string(c.count)));
        EXPECT_EQ(type->SaveBitmaps(status, path, bitmaps(c.count), collection), c.saved);
        EXPECT_EQ(PathFileExists(path), c.saved);
        type->Release();
    }
}

} // namespace
