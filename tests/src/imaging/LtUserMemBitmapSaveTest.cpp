// LtUserMemBitmap written with the toolkit's quality factor, and as a document picture.
#include "src/imaging/LtUserMemBitmap.h"

#include "tests/src/imaging/BitmapTestSupport.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A picture with detail enough for JPEG quality to show in the file size.
LtUserMemBitmapPtr Noisy()
{
    // The bytes depend on x and y alone, so separate calls give identical pictures.
    return BitmapTest::Make(64, 64, 24, [](int x, int y, BYTE* p) {
        // The cast keeps the low 8 bits: at (10, 5), 825 ^ 50 = 779, which is stored as 11. Such
        // jumps between neighbours are hard to compress.
        p[0] = static_cast<BYTE>((x * 37 + y * 91) ^ (x * y));
        p[1] = static_cast<BYTE>(x * 13 + y * 7);
        p[2] = static_cast<BYTE>((x ^ y) * 29);
    });
}

// The factor runs against the usual quality scale: a low number keeps more detail and gives a
// larger file. With the same picture and format, factor 2 must produce more than twice the bytes
// of factor 255.
TEST(LtUserMemBitmapSaveFileWithOptions, SmallerFactorsGiveBetterPictures)
{
    TestSupport::TestFolder folder;
    LtUserMemBitmapPtr bitmap = Noisy();
    const SaveFileOption options;
    const std::string best = (folder / "best.jpg").string(), smallest = (folder / "smallest.jpg").string();
    EXPECT_EQ(bitmap->SaveFileWithOptions(best.c_str(), 98, 24, 2, 0, 0, 0, &options), 1);
    EXPECT_EQ(bitmap->SaveFileWithOptions(smallest.c_str(), 98, 24, 255, 0, 0, 0, &options), 1);
    EXPECT_GT(std::filesystem::file_size(best), 2 * std::filesystem::file_size(smallest));

    LtUserMemBitmap read;
    std::vector<BYTE> bytes;
    ASSERT_TRUE(Imaging::ReadFileBytes(best, bytes));
    // Reading the larger file back shows that its size comes from a picture that can be decoded.
    ASSERT_TRUE(read.LoadFromMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(read.GetWidth(), 64);
    EXPECT_EQ(read.GetHeight(), 64);
}

TEST(LtUserMemBitmapSaveFileWithOptions, FailsWithoutAPicture)
{
    TestSupport::TestFolder folder;
    LtUserMemBitmap empty;
    const std::string path = (folder / "empty.jpg").string();
    EXPECT_EQ(empty.SaveFileWithOptions(path.c_str(), 98, 24, 27, 0, 0, 0, nullptr), 0);
    // A failed save must not leave an empty or partial file behind.
    EXPECT_FALSE(std::filesystem::exists(path));
    // Here the picture is good and the path is null, so the two reasons for failure are tested
    // apart.
    EXPECT_EQ(Noisy()->SaveFileWithOptions(nullptr, 98, 24, 27, 0, 0, 0, nullptr), 0);
}

// A caller that writes the file itself gets the very bytes the save would have written.
TEST(LtUserMemBitmapSaveFileWithOptions, EncodingGivesTheBytesTheSaveWrites)
{
    TestSupport::TestFolder folder;
    LtUserMemBitmapPtr bitmap = Noisy();
    struct Case {
        int format;
        int bitsPerPixel;
        int factor;
    };
    for (const Case& c : {Case{98, 24, 27}, Case{98, 24, 200}, Case{FILE_PNG, 0, 0}, Case{FILE_BMP, 0, 0}}) {
        // The name has no extension, so the format can come only from the argument. The same file
        // is written again for each case, and bytes left over from a longer earlier file would
        // make the comparison fail.
        const std::string path = (folder / "saved").string();
        ASSERT_EQ(bitmap->SaveFileWithOptions(path.c_str(), c.format, c.bitsPerPixel, c.factor, 0, 0, 0, nullptr), 1);
        std::vector<BYTE> saved, encoded;
        ASSERT_TRUE(Imaging::ReadFileBytes(path, saved));
        ASSERT_EQ(bitmap->EncodeFileWithOptions(c.format, c.bitsPerPixel, c.factor, encoded), 1) << c.format;
        EXPECT_EQ(encoded, saved) << c.format << " " << c.factor;
    }
    // Filled beforehand to show that a failed encoding empties the output, so old bytes cannot be
    // taken for a result.
    std::vector<BYTE> none{1, 2, 3};
    EXPECT_EQ(LtUserMemBitmap().EncodeFileWithOptions(98, 24, 27, none), 0);
    EXPECT_TRUE(none.empty());
}

TEST(LtUserMemBitmapCommonBitmap, IsAPngOfThePicture)
{
    for (int bitsPerPixel : {8, 24, 32}) {
        LtUserMemBitmapPtr bitmap = BitmapTest::Numbered(5, 4, bitsPerPixel == 8 ? 24 : bitsPerPixel);
        if (bitsPerPixel == 8) {
            // Replaces the numbered picture made above, which has no 8 bit form here, and sets one
            // known pixel at (3, 2).
            bitmap = new LtUserMemBitmap;
            ASSERT_TRUE(bitmap->Create(CSize(5, 4), 8, 1, 1));
            bitmap->GetScanLine(2)[3] = 77;
        }
        std::shared_ptr<std::vector<BYTE>> picture = bitmap->CreateCommonBitmap();
        ASSERT_TRUE(picture) << bitsPerPixel;
        ASSERT_GT(picture->size(), 8u);
        // A PNG file starts with an 8 byte signature whose second to fourth bytes are the letters
        // PNG, hence also the check for more than 8 bytes.
        EXPECT_EQ((*picture)[1], 'P');
        LtUserMemBitmap read;
        ASSERT_TRUE(read.LoadFromMemory(picture->data(), picture->size())) << bitsPerPixel;
        ASSERT_EQ(read.GetWidth(), 5);
        ASSERT_EQ(read.GetHeight(), 4);
        // Brings the three depths to one layout so that a single comparison fits them all; the
        // alpha of the 32 bit picture is dropped here.
        ASSERT_TRUE(read.ChangeBitsPerPixel(24, CRF_QUALITY));
        // The 8 bit bitmap was given no palette, so its value 77 has to come back as the grey 77,
        // 77, 77. The other depths give the numbered colour of (3, 2).
        const std::string expected = bitsPerPixel == 8 ? "(77, 77, 77)" : "(31, 21, 7)";
        EXPECT_EQ(BitmapTest::Pixel(&read, 3, 2), expected) << bitsPerPixel;
    }
    LtUserMemBitmap empty;
    EXPECT_FALSE(empty.CreateCommonBitmap());
}

} // namespace
