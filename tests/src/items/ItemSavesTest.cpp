/*
 * Saves bitmaps with metadata and reads the files back through the metadata library, the header
 * reader and the decoders. Where it matters how a file was written, the tests compare inodes: an
 * unchanged one means the bytes went into the existing file, a new one means another file took its
 * place. The fixture installs NoteInode as a hook that records the inode just before the metadata
 * library writes. SaveAsMetaData prepares the metadata, Gradient and Picture supply the pixels,
 * and EntriesOf turns a file's metadata into text for comparison.
 */
#include "platform/core/FileSystem.h"
#include "platform/imaging/RasterFile.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/FileType.h"
#include "src/items/ItemSaves.h"
#include "src/items/PictureHeader.h"
#include "src/metadata/MetaDataCollection.h"
#include "tests/src/items/ItemFixtures.h"
#include "src/metadata/PhotoWriter.h"
#include "tests/src/imaging/BitmapTestSupport.h"
#include "tests/support/PictureMeans.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using ItemFixtures::PathOf;

namespace {

// Gives 0 when the entry is absent or its value is not a number; EXIF orientations run from 1 to
// 8, so 0 cannot be mistaken for one.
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

// Leaves the pixels unset, for tests that look at sizes and metadata; a test that compares pixels
// has to fill them first.
Kernel::CPtr<LtUserMemBitmap> Picture(int width, int height)
{
    Kernel::CPtr<LtUserMemBitmap> bitmap(new LtUserMemBitmap);
    bitmap->Create(CSize(width, height), 24, 0, 0);
    return bitmap;
}

// Every EXIF and IPTC entry the metadata library reads from the file, as key=value, but the first
// page's strip offsets, which only say where in the file the picture lies.
std::vector<std::string> EntriesOf(const CString& path)
{
    ImageMetaData::MetaDataCollection collection;
    collection.Create(path);
    // EXIF entries come first, then IPTC, each in the order read, and a repeated key such as two
    // keywords stays as two strings. Comparing two of these lists therefore compares order and
    // repeats as well.
    std::vector<std::string> entries;
    const auto add = [&entries](const ImageMetaData::ExivDatum* datum) {
        CString key, value;
        if (!datum || !datum->GetKey(key) || key == CString(u"Exif.Image.StripOffsets"))
            return;
        datum->GetValue(value);
        entries.push_back(key.ToUtf8() + "=" + value.ToUtf8());
    };
    ImageMetaData::ExifRecord exif;
    for (int i = 0; collection.GetExifMetaData().GetRecord(i, exif); ++i)
        add(exif.GetDatum());
    ImageMetaData::IptcRecord iptc;
    for (int i = 0; collection.GetIptcMetaData().GetRecord(i, iptc); ++i)
        add(iptc.GetDatum());
    return entries;
}

// What the studio's Save As writes into a new file: a photo's EXIF with the keywords the album
// gives it and the orientation reset, the pixels being upright.
ImageMetaData::MetaDataCollection SaveAsMetaData(const CString& photo, std::initializer_list<const char16_t*> keywords)
{
    ImageMetaData::MetaDataCollection collection;
    collection.Create(photo);
    // The keywords are added to those the photo already has, and the local IPTC data takes effect
    // in the collection through SetIptcMetaData below.
    ImageMetaData::IptcMetaData iptc = collection.GetIptcMetaData();
    for (const char16_t* keyword : keywords) {
        ImageMetaData::IptcRecord record;
        EXPECT_EQ(record.CreateEmpty(CString(u"Iptc.Application2.Keywords")), 1);
        record.GetDatum()->SetValue(CString(keyword));
        EXPECT_EQ(iptc.AddRecord(record), 1);
    }
    collection.SetIptcMetaData(iptc);
    EXPECT_TRUE(ResetExifOrientation(collection));
    return collection;
}

Kernel::CPtr<LtUserMemBitmap> Gradient(int width, int height)
{
    Kernel::CPtr<LtUserMemBitmap> bitmap(new LtUserMemBitmap);
    bitmap->Create(CSize(width, height), 24, Imaging::kOrderBGR, Imaging::kTopLeft);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Each channel follows the position in its own way, so shifted rows, swapped channels
            // or exchanged axes change the picture. Values wrap at 256: x = 40 gives 280, stored
            // as 24.
            BYTE* p = bitmap->GetScanLine(y) + x * 3;
            p[0] = static_cast<BYTE>(x * 7);
            p[1] = static_cast<BYTE>(y * 3);
            p[2] = static_cast<BYTE>((x ^ y) & 0xF0);
        }
    return bitmap;
}

// Gives 0 when the file cannot be examined.
ino_t InodeOf(const CString& path)
{
    struct stat status {};
    return ::stat(path.ToUtf8().c_str(), &status) == 0 ? status.st_ino : 0;
}

// The file's inode when the metadata library had read it and was about to write the new file.
ino_t g_inodeBeforeWriting = 0;
void NoteInode(const std::string& path) { g_inodeBeforeWriting = InodeOf(CString::FromUtf8(path)); }

// The hook is global to the metadata library, so it is put in place for each test and removed when
// the test ends. Each test also gets a folder of its own, which lets several of them use names
// such as photo.jpg.
class ItemSavesTest : public ::testing::Test {
protected:
    ItemSavesTest() { ImageMetaData::SetBeforeReplaceForTesting(NoteInode); }
    ~ItemSavesTest() override { ImageMetaData::SetBeforeReplaceForTesting(nullptr); }

    TestSupport::TestFolder m_folder;
};

TEST_F(ItemSavesTest, ResettingTheOrientationSetsItToOneWhetherOrNotThePictureHadOne)
{
    // With 6 the entry exists and must be changed; with 0 Jpeg writes no EXIF, so the entry has to
    // be created.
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
            // The comparison adds 1 for a match and 0 otherwise; the null check comes first
            // because a record may have no datum.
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
    // Both 10 and 98 give JPEG files. An unknown format must fail and leave nothing that reads as
    // a picture.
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
        // The metadata comes from an 8x8 photo, so a width of 24 shows that the pixels are the
        // bitmap's and not the source's.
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
    // Adds the same picture repeatedly, since the tests depend on the number of bitmaps and not on
    // their contents.
    const auto bitmaps = [&](int count) {
        LtUserMemBitmapArray out;
        for (int i = 0; i < count; ++i)
            out.Add(picture);
        return out;
    };
    // Type 4 accepts one bitmap or several but not none; type 1 refuses two and type 2 refuses
    // none. Types 6 and 12 can be created but refuse even a single bitmap.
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
        // The name has no extension, for example saved4_3, so the format has to come from the type
        // and not from the path.
        const CString path = PathOf(m_folder / ("saved" + std::to_string(c.type) + "_" + std::to_string(c.count)));
        EXPECT_EQ(type->SaveBitmaps(status, path, bitmaps(c.count), collection), c.saved);
        // A refused save must not leave a file behind.
        EXPECT_EQ(PathFileExists(path), c.saved);
        type->Release();
    }
}

// A camera-sized TIFF takes its metadata into the file the encoder wrote, not a second writing
// of the whole file, and the metadata library reads from it what it reads from a file written
// whole by the metadata step, beside pixels that are the picture's.
TEST_F(ItemSavesTest, ALargeTiffTakesItsMetadataWhereItLiesAndReadsAsOneWrittenWhole)
{
    const CString photo = PathOf(m_folder.Write("photo.jpg", ItemFixtures::Jpeg(40, 30, 6, "2020:01:02 03:04:05")));
    ImageMetaData::MetaDataCollection collection = SaveAsMetaData(photo, {u"sea", u"sand"});
    const Kernel::CPtr<LtUserMemBitmap> picture = Gradient(2048, 1400);

    const CString whole = PathOf(m_folder / "whole.tif");
    // The reference file: encoded without any metadata first, then given it by Save, which has to
    // replace the file.
    ASSERT_TRUE(picture->SaveFile(whole.ToUtf8().c_str(), FILE_TIF, 24, 0, 0));
    EXPECT_EQ(collection.Save(whole), ImageMetaData::MetaData::SaveSuccess);
    EXPECT_NE(InodeOf(whole), g_inodeBeforeWriting) << "this one is written whole a second time";

    const CString kept = PathOf(m_folder / "kept.tif");
    ASSERT_TRUE(SaveBitmapWithMetaData(kept, picture.GetPtr(), &collection, 24, FILE_TIF, 0, 0, 0, 0));
    // The global keeps the earlier inode of whole.tif until the hook runs for this file, so the
    // check depends on the hook being called for writing in place too.
    EXPECT_EQ(InodeOf(kept), g_inodeBeforeWriting) << "the metadata went into the file the encoder wrote";

    const std::vector<std::string> entries = EntriesOf(kept);
    EXPECT_EQ(entries, EntriesOf(whole));
    // These tell the sources apart: date and keywords come from the collection, the orientation is
    // 1 although the photo had 6, and the width is 2048 from the picture and not 40 from the
    // photo.
    for (const char* entry : {"Exif.Photo.DateTimeOriginal=2020:01:02 03:04:05", "Exif.Image.Orientation=1",
                              "Iptc.Application2.Keywords=sea", "Iptc.Application2.Keywords=sand",
                              "Exif.Image.ImageWidth=2048"})
        EXPECT_NE(std::find(entries.begin(), entries.end(), entry), entries.end()) << entry;
    const LtUserMemBitmapPtr decoded = TestSupport::Decoded(kept);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(BitmapTest::SameAs(decoded.GetPtr(), picture.GetPtr()), "");
}

// The room in front of the picture takes the metadata once; a later change finds it used and
// writes the file whole, and every reader still finds the picture and the newest metadata.
TEST_F(ItemSavesTest, MetadataChangedAgainInATiffWithRoomIsWrittenWhole)
{
    const CString photo = PathOf(m_folder.Write("photo.jpg", ItemFixtures::Jpeg(40, 30, 3, "2019:05:06 07:08:09")));
    const Kernel::CPtr<LtUserMemBitmap> picture = Gradient(300, 200);
    const CString path = PathOf(m_folder / "roomy.tif");
    SaveFileOption options;
    // Asks the encoder to reserve this many bytes for metadata that is written later.
    options.metaDataRoom = 4096;
    ASSERT_EQ(picture->SaveFileWithOptions(path.ToUtf8().c_str(), FILE_TIF, 24, 0, 0, 0, 0, &options), 1);
    // Size and inode are noted before the first Save. Both must be unchanged after it, as the
    // metadata fills space the file already has.
    const auto size = std::filesystem::file_size(path.ToUtf8());
    const ino_t written = InodeOf(path);
    ImageMetaData::MetaDataCollection first = SaveAsMetaData(photo, {u"one"});
    EXPECT_EQ(first.Save(path), ImageMetaData::MetaData::SaveSuccess);
    EXPECT_EQ(InodeOf(path), written);
    EXPECT_EQ(std::filesystem::file_size(path.ToUtf8()), size);

    // Starts from the saved file and not from the photo, so its metadata already holds the keyword
    // one; both keywords must be found afterwards.
    ImageMetaData::MetaDataCollection second = SaveAsMetaData(path, {u"two"});
    EXPECT_EQ(second.Save(path), ImageMetaData::MetaData::SaveSuccess);
    EXPECT_NE(InodeOf(path), written);
    const std::vector<std::string> entries = EntriesOf(path);
    for (const char* entry : {"Iptc.Application2.Keywords=one", "Iptc.Application2.Keywords=two",
                              "Exif.Photo.DateTimeOriginal=2019:05:06 07:08:09"})
        EXPECT_NE(std::find(entries.begin(), entries.end(), entry), entries.end()) << entry;
    const LtUserMemBitmapPtr decoded = TestSupport::Decoded(path);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(BitmapTest::SameAs(decoded.GetPtr(), picture.GetPtr()), "");
}

// A camera-sized picture is encoded in bands joined by restart markers; the metadata goes into
// that file as into any other, and the pixels are the one-thread encode's.
TEST_F(ItemSavesTest, ACameraSizedPictureIsWrittenInBandsWithItsMetaData)
{
    ImageMetaData::MetaDataCollection collection;
    collection.Create(PathOf(m_folder.Write("source.jpg", ItemFixtures::Jpeg(8, 8, 6, "2001:02:03 04:05:06"))));
    const Kernel::CPtr<LtUserMemBitmap> picture = Picture(2048, 1100);
    // Here x counts bytes and not pixels, hence the width times 3. The changing pattern gives the
    // encoder detail, so a fault where two bands meet would show in the decoded rows.
    for (int y = 0; y < picture->GetHeight(); ++y)
        for (int x = 0; x < picture->GetWidth() * 3; ++x)
            picture->GetScanLine(y)[x] = static_cast<BYTE>((x * 7 + y * 3 + (x * y) % 13) & 0xFF);
    const CString path = PathOf(m_folder / "large.jpg");
    ASSERT_TRUE(SaveBitmapWithMetaData(path, picture.GetPtr(), &collection, 24, 10, 20, 300, 300, 0));

    // The orientation stays 6 because this collection does not go through ResetExifOrientation.
    EXPECT_EQ(OrientationOf(path), 6);
    EXPECT_EQ(ItemFixtures::DateTakenOf(path), CString(u"2001:02:03 04:05:06"));

    std::vector<BYTE> bytes, single;
    ASSERT_TRUE(Imaging::ReadFileBytes(std::filesystem::path(path.ToUtf8()), bytes));
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("\xFF\xDD"), std::string::npos) << "a restart interval";
    // In JPEG picture data a 0xFF byte is followed by a stuffed zero, so the compressed pixels
    // cannot produce this pair by chance.
    EXPECT_NE(text.find("\xFF\xD0"), std::string::npos) << "a restart marker";
    // The toolkit's quality factor 20 is quality 93.
    ASSERT_TRUE(Imaging::Detail::EncodeJpeg(*picture->GetHandle(), 93, Imaging::Detail::JpegSampling::Colour420, 0, single));
    // The decoded pixels are compared and not the files, whose bytes differ by the metadata and
    // the restart markers.
    const std::vector<Imaging::Page> fromFile = Imaging::DecodeRaster(bytes.data(), bytes.size(), Imaging::DecodeRequest{});
    const std::vector<Imaging::Page> fromOne = Imaging::DecodeRaster(single.data(), single.size(), Imaging::DecodeRequest{});
    ASSERT_EQ(fromFile.size(), 1u);
    ASSERT_EQ(fromOne.size(), 1u);
    EXPECT_FALSE(fromFile[0]->incomplete);
    // Equal heights are required before the loop, which reads the same row from both pages. The
    // comparison covers width times 3 bytes, so padding at the end of a row plays no part.
    ASSERT_EQ(fromFile[0]->height, fromOne[0]->height);
    for (int y = 0; y < fromOne[0]->height; ++y)
        ASSERT_EQ(std::memcmp(fromFile[0]->Row(y), fromOne[0]->Row(y), static_cast<std::size_t>(fromOne[0]->width) * 3), 0)
            << "row " << y;
}

} // namespace
