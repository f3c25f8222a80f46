/*
 * Checks the JPEG codec on small generated pictures: saving to memory, decoding from a file and
 * from memory, and turning a file without decoding it. The decoding test runs one encoded picture
 * through three decoder kinds and compares them with each other, not with the source, because JPEG
 * loses detail. The other two tests cover the file transform and the predicate that tells which
 * matrices and sizes can be turned without loss.
 */
#include "platform/imaging/RasterFile.h"
#include "src/imaging/ImageLoader.h"
#include "src/imaging/JPEG.h"
#include "tests/platform/imaging/ImageFixtures.h"
#include "tests/src/imaging/BitmapTestSupport.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

TEST(JPEG, EveryKindDecodesTheSamePicture)
{
    TestSupport::TestFolder folder;
    LtUserMemBitmapPtr picture = BitmapTest::Numbered(16, 16, 24);
    std::vector<BYTE> bytes;
    ASSERT_TRUE(JPEG(JPEGImplIJG).SaveToMemory(picture, 95, bytes));
    // Quality 0 is refused. The next save fills the same vector again, so the later steps do not
    // depend on what this failure leaves in it.
    EXPECT_FALSE(JPEG(JPEGImplIJG).SaveToMemory(picture, 0, bytes));
    ASSERT_TRUE(JPEG(JPEGImplIJL).SaveToMemory(picture, 95, bytes));
    ImageFixtures::WriteBytes(folder / "a.jpg", bytes);
    const CString path = CString::FromUtf8((folder / "a.jpg").string());
    LtUserMemBitmapPtr reference;
    for (int kind : {JPEGImplLT, JPEGImplIJG, JPEGImplIJL}) {
        JPEG codec(kind);
        LtUserMemBitmapPtr decoded;
        CSize size;
        // Starts as TRUE so that a successful load has to clear it; the failing load at the end
        // starts from FALSE for the opposite reason.
        BOOL error = TRUE;
        ASSERT_TRUE(codec.LoadFile(path, 0, nullptr, decoded, size, error)) << kind;
        EXPECT_FALSE(error);
        EXPECT_EQ(size, CSize(16, 16));
        if (!reference)
            reference = decoded;
        // The first kind serves as the reference. The 48 bytes are 16 pixels of 3 bytes, and a
        // difference of 2 a byte is allowed because decoders may round differently.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 48; ++x)
                ASSERT_LE(std::abs(decoded->GetScanLine(y)[x] - reference->GetScanLine(y)[x]), 2) << kind;

        std::vector<BYTE> pixels(16 * 64);
        // The caller states the geometry it expects: 16 by 16 pixels at 32 bits, so 64 bytes a row
        // and 1024 in all.
        EXPECT_TRUE(codec.LoadFromMemory(bytes.data(), bytes.size(), 0, 0, pixels.data(), pixels.size(), 16, 16, 64, 32));
        // Byte 63 is the fourth byte of the last pixel in row 0 (15 * 4 + 3). JPEG stores no
        // alpha, so the decoder has to fill in 255.
        EXPECT_EQ(pixels[63], 255);
        EXPECT_FALSE(codec.LoadFromMemory(bytes.data(), bytes.size(), 0, 0, pixels.data(), pixels.size(), 8, 8, 32, 32))
            << "another geometry is refused";
        EXPECT_FALSE(codec.LoadFromMemory(bytes.data(), bytes.size(), 0, 0, pixels.data(), 100, 16, 16, 64, 32))
            << "a buffer too small is refused";
    }
    LtUserMemBitmapPtr none;
    CSize size;
    BOOL error = FALSE;
    EXPECT_FALSE(JPEG(7).LoadFile(path, 0, nullptr, none, size, error));
    EXPECT_TRUE(error);
}

TEST(JPEG, TransformFileTurnsWithoutDecoding)
{
    TestSupport::TestFolder folder;
    Imaging::LtBitmapHandle bitmap;
    ASSERT_TRUE(ImageFixtures::MakePattern(bitmap, 32, 16, 24));
    ASSERT_TRUE(Imaging::SaveRaster(folder / "a.jpg", bitmap, Imaging::kFormatJpeg, 90));
    const CString source = CString::FromUtf8((folder / "a.jpg").string());
    const CString target = CString::FromUtf8((folder / "b.jpg").string());
    JPEG codec(JPEGImplIJG);
    // The six numbers are two matrix rows, each ending in its translation: x' = -y, y' = x. A
    // quarter turn swaps the sides, so 32 by 16 becomes 16 by 32.
    ASSERT_TRUE(codec.TransformFile(source, target, O2DLtGeneral(0, -1, 0, 1, 0, 0), TRUE, nullptr));
    ImageFileInfo info;
    ASSERT_TRUE(GetImageFileInfo(target, info));
    EXPECT_EQ(info.width, 16);
    EXPECT_EQ(info.height, 32);
    EXPECT_FALSE(codec.TransformFile(source, target, O2DLtGeneral(0.7, -0.7, 0, 0.7, 0.7, 0), TRUE, nullptr));
    // This flip is one the lossless check accepts for 32 by 16, so the refusal comes from the
    // codec kind and not from the matrix.
    EXPECT_FALSE(JPEG(JPEGImplIJL).TransformFile(source, target, O2DLtGeneral(-1, 0, 0, 0, 1, 0), TRUE, nullptr));
}

TEST(JPEG, LosslessTransforms)
{
    // The square root of 0.5 makes the 45 degree matrix a true rotation, so it is refused for its
    // angle and not for scaling.
    const double s = std::sqrt(0.5);
    struct Case {
        const char* name;
        CSize size;
        O2DLtGeneral transform;
        BOOL flag;
        BOOL expected;
    } cases[] = {
        {"90", CSize(32, 16), O2DLtGeneral(0, -1, 0, 1, 0, 0), FALSE, TRUE},
        {"180", CSize(32, 16), O2DLtGeneral(-1, 0, 0, 0, -1, 0), FALSE, TRUE},
        {"270", CSize(32, 16), O2DLtGeneral(0, 1, 0, -1, 0, 0), FALSE, TRUE},
        {"flip", CSize(32, 16), O2DLtGeneral(-1, 0, 0, 0, 1, 0), FALSE, TRUE},
        {"45", CSize(32, 16), O2DLtGeneral(s, -s, 0, s, s, 0), TRUE, FALSE},
        {"translation", CSize(32, 16), O2DLtGeneral(1, 0, 0.5, 0, 1, 0), TRUE, FALSE},
        {"scale 2", CSize(32, 16), O2DLtGeneral(2, 0, 0, 0, 2, 0), TRUE, FALSE},
        {"partial blocks, flag off", CSize(30, 16), O2DLtGeneral(0, -1, 0, 1, 0, 0), FALSE, FALSE},
        {"partial blocks, flag on", CSize(30, 16), O2DLtGeneral(0, -1, 0, 1, 0, 0), TRUE, TRUE},
    };
    // The rows with a bad matrix set the flag, which shows that it cannot rescue them. It matters
    // only for partial blocks: a width of 30 is three blocks of 8 and 6 pixels over, while 32
    // divides evenly.
    for (const Case& c : cases)
        EXPECT_EQ(IsLosslessJpegTransform(c.size, c.transform, c.flag), c.expected) << c.name;
}

} // namespace
