#include "platform/core/Sync.h"
#include "src/imaging/ImageLoader.h"
#include "tests/platform/imaging/ImageFixtures.h"
#include "tests/platform/imaging/StillFormatFixtures.h"
#include "tests/support/TestFolder.h"

#include "platform/imaging/RasterFile.h"

#include <gtest/gtest.h>

namespace {

class ImageLoaderTest : public ::testing::Test {
protected:
    CString Save(const std::string& name, int width, int height, int bitsPerPixel, int transparentPixels = 0)
    {
        Imaging::LtBitmapHandle bitmap;
        EXPECT_TRUE(ImageFixtures::MakePattern(bitmap, width, height, bitsPerPixel));
        for (int i = 0; i < transparentPixels; ++i)
            bitmap.Row(0)[i * 4 + 3] = 0;
        const auto path = folder / name;
        const int format = name.ends_with(".png") ? Imaging::kFormatPng : Imaging::kFormatJpeg;
        EXPECT_TRUE(Imaging::SaveRaster(path, bitmap, format, 90));
        return CString::FromUtf8(path.string());
    }

    ImageLoader FileLoader(const CString& path)
    {
        ImageLoader loader;
        loader.SetFileName(path).SetUseFile(TRUE);
        return loader;
    }

    TestSupport::TestFolder folder;
};

TEST_F(ImageLoaderTest, SizeOptions)
{
    const CString path = Save("wide.jpg", 1000, 500, 24);
    struct Case {
        const char* name;
        ImageLoader loader;
        int width, height;
    } cases[] = {
        {"full size", FileLoader(path), 1000, 500},
        {"max dim 150", FileLoader(path).SetScaleToMaxDim(TRUE), 150, 75},
        {"max dim 80", FileLoader(path).SetScaleToMaxDim(TRUE).SetMaxDim(80), 80, 40},
        {"exact target", FileLoader(path).SetResizeOptions(1, 0).SetTargetSize(CSize(64, 64)), 64, 64},
        {"fitted target", FileLoader(path).SetResizeOptions(1, 1).SetTargetSize(CSize(64, 64)), 64, 32},
    };
    for (Case& c : cases) {
        LtUserMemBitmapArray bitmaps;
        ASSERT_TRUE(c.loader.Load(bitmaps)) << c.name;
        ASSERT_EQ(bitmaps.GetSize(), 1) << c.name;
        EXPECT_EQ(bitmaps[0]->GetWidth(), c.width) << c.name;
        EXPECT_EQ(bitmaps[0]->GetHeight(), c.height) << c.name;
        EXPECT_EQ(bitmaps[0]->GetBitsPerPixel(), 24) << c.name;
        EXPECT_EQ(bitmaps[0]->GetViewPerspective(), 1) << c.name;
    }
}

// A thumbnail comes out at the size asked for and the right way up, whether the reduced decode
// gives that size itself or is resampled to it.
TEST_F(ImageLoaderTest, ThumbnailsKeepTheirSizeAndWhichWayUp)
{
    const auto quadrants = [this](const std::string& name, int width, int height) {
        Imaging::LtBitmapHandle bitmap;
        EXPECT_TRUE(ImageFixtures::MakeQuadrants(bitmap, width, height, 24));
        const auto path = folder / name;
        EXPECT_TRUE(Imaging::SaveRaster(path, bitmap, Imaging::kFormatJpeg, 95));
        return CString::FromUtf8(path.string());
    };
    const CString wide = quadrants("wide.jpg", 1000, 750);
    const CString tall = quadrants("tall.jpg", 600, 800);
    const CString eighth = quadrants("eighth.jpg", 1200, 800);
    struct Case {
        const char* name;
        ImageLoader loader;
        int width, height;
    } cases[] = {
        {"wide at 80", FileLoader(wide).SetScaleToMaxDim(TRUE).SetMaxDim(80), 80, 60},
        {"wide at 150", FileLoader(wide).SetScaleToMaxDim(TRUE), 150, 113},
        {"tall at 80", FileLoader(tall).SetScaleToMaxDim(TRUE).SetMaxDim(80), 60, 80},
        {"an eighth is the size", FileLoader(eighth).SetScaleToMaxDim(TRUE), 150, 100},
        {"fitted in a cell", FileLoader(wide).SetResizeOptions(1, 1).SetTargetSize(CSize(120, 120)).SetScaleToMaxDim(TRUE),
         120, 90},
    };
    for (Case& c : cases) {
        LtUserMemBitmapArray bitmaps;
        ASSERT_TRUE(c.loader.Load(bitmaps)) << c.name;
        ASSERT_EQ(bitmaps.GetSize(), 1) << c.name;
        const LtUserMemBitmap* thumbnail = bitmaps[0];
        ASSERT_EQ(thumbnail->GetWidth(), c.width) << c.name;
        ASSERT_EQ(thumbnail->GetHeight(), c.height) << c.name;
        ASSERT_EQ(thumbnail->GetViewPerspective(), 1) << c.name;
        const CPoint corners[4] = {{0, 0}, {c.width - 1, 0}, {0, c.height - 1}, {c.width - 1, c.height - 1}};
        for (int quadrant = 0; quadrant < 4; ++quadrant) {
            const BYTE* pixel = thumbnail->GetScanLine(corners[quadrant].y) + corners[quadrant].x * 3;
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(pixel[channel], ImageFixtures::kQuadrantColours[quadrant][channel], 8)
                    << c.name << ", corner " << quadrant << ", channel " << channel;
        }
    }
}

TEST_F(ImageLoaderTest, PagesByListAndByLimit)
{
    const auto tiff = folder / "pages.tif";
    ASSERT_TRUE(ImageFixtures::WriteTiff(tiff, 6, 4, 7));
    const CString path = CString::FromUtf8(tiff.string());
    auto pagesOf = [](const LtUserMemBitmapArray& bitmaps) {
        std::vector<int> pages;
        for (INT_PTR i = 0; i < bitmaps.GetSize(); ++i)
            pages.push_back(bitmaps[i]->GetScanLine(0)[2] / 40);
        return pages;
    };
    LtUserMemBitmapArray bitmaps;
    ASSERT_TRUE(FileLoader(path).SetPageLimit(TRUE, 3).Load(bitmaps));
    EXPECT_EQ(pagesOf(bitmaps), (std::vector<int>{0, 2, 5}));
    ASSERT_TRUE(FileLoader(path).SetUsePageList(TRUE).SetPageList({0}).Load(bitmaps));
    EXPECT_EQ(pagesOf(bitmaps), (std::vector<int>{0}));
    ASSERT_TRUE(FileLoader(path).Load(bitmaps));
    EXPECT_EQ(bitmaps.GetSize(), 7);
    EXPECT_EQ(FileLoader(path).GetMaxDim(), 150);
}

TEST_F(ImageLoaderTest, OpaqueAlphaReduction)
{
    LtUserMemBitmapArray bitmaps;
    ASSERT_TRUE(FileLoader(Save("opaque.png", 5, 5, 32)).SetReduceIfOpaque(TRUE).Load(bitmaps));
    EXPECT_EQ(bitmaps[0]->GetBitsPerPixel(), 24);
    ASSERT_TRUE(FileLoader(Save("hole.png", 5, 5, 32, 1)).SetReduceIfOpaque(TRUE).Load(bitmaps));
    EXPECT_EQ(bitmaps[0]->GetBitsPerPixel(), 32);
    ASSERT_TRUE(FileLoader(Save("plain.png", 5, 5, 32)).Load(bitmaps));
    EXPECT_EQ(bitmaps[0]->GetBitsPerPixel(), 32) << "without the flag the alpha stays";
}

TEST_F(ImageLoaderTest, FailuresGiveAnEmptyArray)
{
    const CString path = Save("a.jpg", 8, 8, 24);
    HANDLE cancel = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    ImageLoader cancelled = FileLoader(path);
    cancelled.SetCancelEvent(TRUE, cancel);
    ImageLoader noFlag;
    noFlag.SetFileName(path);
    const std::filesystem::path junk = folder.Write("junk.jpg", "not a picture");
    ImageLoader cases[] = {noFlag, FileLoader(CString::FromUtf8((folder / "missing.jpg").string())),
                           FileLoader(CString::FromUtf8(junk.string())), cancelled};
    for (ImageLoader& loader : cases) {
        LtUserMemBitmapArray bitmaps;
        bitmaps.Add(LtUserMemBitmapPtr(new LtUserMemBitmap));
        EXPECT_FALSE(loader.Load(bitmaps));
        EXPECT_EQ(bitmaps.GetSize(), 0);
    }
    CloseHandle(cancel);
}

TEST_F(ImageLoaderTest, ALoadSaysWhetherItsFileEndedBeforeThePictureAndAWholeOnlyOneRefusesIt)
{
    const CString whole = Save("whole.jpg", 300, 200, 24);
    std::vector<BYTE> bytes;
    ASSERT_TRUE(Imaging::ReadFileBytes(std::filesystem::path(whole.ToUtf8()), bytes));
    const CString cut = CString::FromUtf8(
        folder.Write("cut.jpg", std::string(bytes.begin(), bytes.begin() + bytes.size() / 2)).string());
    // One loader at the thumbnails' reduced size, read again for each file.
    ImageLoader loader = FileLoader(whole);
    loader.SetScaleToMaxDim(TRUE);
    for (const auto& [path, incomplete] : {std::pair{whole, FALSE}, std::pair{cut, TRUE}, std::pair{whole, FALSE}}) {
        loader.SetFileName(path);
        LtUserMemBitmapArray bitmaps;
        ASSERT_TRUE(loader.Load(bitmaps));
        EXPECT_EQ(loader.IsIncomplete(), incomplete) << path.ToUtf8();
        // As an unreadable file: no load and no bitmaps.
        ImageLoader wholeOnly = loader;
        wholeOnly.SetWholeOnly(TRUE);
        EXPECT_EQ(wholeOnly.Load(bitmaps), !incomplete) << path.ToUtf8();
        EXPECT_EQ(bitmaps.GetSize(), incomplete ? 0 : 1);
    }
}

} // namespace

#include "src/imaging/ExifOrientation.h"
#include "tests/src/imaging/BitmapTestSupport.h"
#include "src/metadata/ExivMetaData.h"

namespace {

TEST_F(ImageLoaderTest, ExifOrientationTurnsThePictureUpright)
{
    const CString path = Save("turned.jpg", 40, 20, 24);
    EXPECT_EQ(GetExifOrientation(path), 1);
    ImageMetaData::ExifMetaData exif;
    exif.Create(path);
    ImageMetaData::ExifRecord record;
    ASSERT_TRUE(record.CreateEmpty(CString(u"Exif.Image.Orientation")));
    ASSERT_TRUE(record.GetDatum()->SetValue(6L));
    exif.AddRecord(record);
    exif.Save(path);
    ASSERT_EQ(GetExifOrientation(path), 6);

    LtUserMemBitmapArray stored, upright;
    ASSERT_TRUE(FileLoader(path).Load(stored));
    EXPECT_EQ(stored[0]->GetWidth(), 40) << "only when asked";
    ASSERT_TRUE(FileLoader(path).SetApplyExifOrientation(TRUE).Load(upright));
    ASSERT_EQ(upright[0]->GetWidth(), 20);
    ASSERT_EQ(upright[0]->GetHeight(), 40);
    // Orientation 6 is shown turned a quarter clockwise.
    ASSERT_TRUE(stored[0]->Rotate(-9000, 0, 0));
    EXPECT_EQ(BitmapTest::SameAs(upright[0], stored[0]), "");

    const CSize size(4, 3);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const CRect mapped = ExifOrientationTransform(orientation, size).ApplyTo(CRect(0, 0, 4, 3));
        EXPECT_EQ(mapped.left, 0) << orientation;
        EXPECT_EQ(mapped.top, 0) << orientation;
        EXPECT_EQ(mapped.Width(), orientation >= 5 ? 3 : 4) << orientation;
    }
}

} // namespace

// The further still formats come through the same loader: information, reduced decode and
// preparation give the thumbnail size.
TEST_F(ImageLoaderTest, FurtherStillFormatsLoadAtTheRequestedSize)
{
    const std::pair<const char*, StillFixtures::Bytes> files[] = {
        {"a.pcx", StillFixtures::MakePcx(64, 48, StillFixtures::PcxKind::Rgb)},
        {"a.tga", StillFixtures::MakeTga(64, 48, StillFixtures::TgaKind::TrueColour32Rle)},
        {"a.jp2", StillFixtures::MakeJpeg2000(64, 48, true)},
        {"a.dng", StillFixtures::MakeDng(64, 48)},
    };
    for (const auto& [name, bytes] : files) {
        const auto path = folder / name;
        ImageFixtures::WriteBytes(path, bytes);
        LtUserMemBitmapArray bitmaps;
        ASSERT_TRUE(FileLoader(CString::FromUtf8(path.string())).SetScaleToMaxDim(TRUE).SetMaxDim(16).Load(bitmaps))
            << name;
        ASSERT_EQ(bitmaps.GetSize(), 1) << name;
        EXPECT_EQ(bitmaps[0]->GetWidth(), 16) << name;
        EXPECT_EQ(bitmaps[0]->GetHeight(), 12) << name;
    }
}

namespace {

// A picture of smooth and sharp changes, as the program holds a photo: 24-bit, blue first.
LtUserMemBitmapPtr HeldPicture(int width, int height, int viewPerspective)
{
    LtUserMemBitmapPtr picture(new LtUserMemBitmap);
    picture->Create(CSize(width, height), 24, Imaging::kOrderBGR, viewPerspective);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* p = picture->GetScanLine(y) + x * 3;
            p[0] = static_cast<BYTE>(x * 255 / width);
            p[1] = static_cast<BYTE>((x / 7 + y / 5) % 2 ? 230 : 20);
            p[2] = static_cast<BYTE>(y * 255 / height);
        }
    return picture;
}

} // namespace

// The picture a lossless file was written from loads as the file's decode does, scaled or not,
// stored either way up, and stays as it was.
TEST_F(ImageLoaderTest, AFilesPictureHeldInMemoryLoadsAsItsDecodeDoes)
{
    for (const auto& [name, format] : {std::pair{"held.png", FILE_PNG}, std::pair{"held.bmp", FILE_BMP},
                                       std::pair{"held.tif", FILE_TIF}})
        for (const CSize size : {CSize(400, 260), CSize(120, 90)})
            for (const int perspective : {Imaging::kTopLeft, Imaging::kBottomLeft}) {
                SCOPED_TRACE(testing::Message() << name << " " << size.cx << " x " << size.cy << ", perspective "
                                                << perspective);
                const LtUserMemBitmapPtr picture = HeldPicture(size.cx, size.cy, perspective);
                const LtUserMemBitmapPtr before = picture->Clone();
                const CString path = CString::FromUtf8((folder / name).string());
                ASSERT_TRUE(picture->SaveFile(path.ToUtf8().c_str(), format, 24, 0, 0));
                LtUserMemBitmapArray decoded, held;
                ASSERT_TRUE(FileLoader(path).SetScaleToMaxDim(TRUE).Load(decoded));
                ASSERT_TRUE(FileLoader(path).SetScaleToMaxDim(TRUE).SetFilePicture(picture).Load(held));
                ASSERT_EQ(held.GetSize(), 1);
                EXPECT_EQ(held[0]->GetBitsPerPixel(), decoded[0]->GetBitsPerPixel());
                EXPECT_EQ(held[0]->GetViewPerspective(), decoded[0]->GetViewPerspective());
                EXPECT_EQ(BitmapTest::SameAs(held[0].GetPtr(), decoded[0].GetPtr()), "");
                EXPECT_NE(held[0].GetPtr(), picture.GetPtr());
                held[0]->GetScanLine(0)[0] ^= 0xFF;
                EXPECT_EQ(picture->GetViewPerspective(), perspective);
                EXPECT_EQ(BitmapTest::SameAs(picture.GetPtr(), before.GetPtr()), "");
            }
}

// The held picture stands in for the file, which is not read; a picture that is not what a decode
// gives (not 24-bit, or red first) leaves the load to the file.
TEST_F(ImageLoaderTest, AHeldPictureIsLoadedWithoutTheFileUnlessADecodeWouldDifferFromIt)
{
    const CString missing = CString::FromUtf8((folder / "never-written.png").string());
    LtUserMemBitmapArray bitmaps;
    EXPECT_TRUE(FileLoader(missing).SetScaleToMaxDim(TRUE).SetFilePicture(HeldPicture(300, 200, 1)).Load(bitmaps));
    ASSERT_EQ(bitmaps.GetSize(), 1);
    EXPECT_EQ(bitmaps[0]->GetWidth(), 150);
    EXPECT_EQ(bitmaps[0]->GetHeight(), 100);

    LtUserMemBitmapPtr redFirst(new LtUserMemBitmap);
    ASSERT_TRUE(redFirst->Create(CSize(30, 20), 24, Imaging::kOrderRGB, 1));
    for (const LtUserMemBitmapPtr& other : {BitmapTest::Numbered(30, 20, 32), redFirst}) {
        EXPECT_FALSE(FileLoader(missing).SetFilePicture(other).Load(bitmaps));
        EXPECT_EQ(bitmaps.GetSize(), 0);
    }
}
