// The locked-bitmap operations on memory bitmaps, against references worked out here.
#include "DrawEngineTestSupport.h"
#include "outside/2d/O2DLt.h"
#include "src/drawengine/CMemoryBitmap.h"
#include "src/drawengine/CRegion.h"
#include "src/drawengine/LockedDIB.h"
#include "src/drawengine/LockedLTB.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace DrawEngineTest;

namespace {

// EXPECT_TRUE is used because the ASSERT macros need a function returning void. Many tests compare
// untouched pixels with 0 and so count on a new bitmap being all zero.
std::unique_ptr<CMemoryBitmap> Make(int width, int height, int bitsPerPixel)
{
    auto bitmap = std::make_unique<CMemoryBitmap>();
    EXPECT_TRUE(bitmap->Create(width, height, bitsPerPixel, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft));
    return bitmap;
}

// The value the Part's formulas give, in plain integer arithmetic.
int CombineReference(int mode, int d, int s)
{
    // Division by 255 rounded to nearest without dividing: 127 gives 0, 128 gives 1, and 255 * 255
    // = 65025 gives (65025 + 254 + 128) >> 8 = 255.
    const auto div255 = [](int x) { return (x + (x >> 8) + 128) >> 8; };
    switch (mode) {
    // Modes 0 and 1 mirror each other: s = 255 clears d in mode 0 and keeps it in mode 1.
    case 0: return d - div255(d * s);
    case 1: return d - div255(d * (255 - s));
    case 2: return d + div255((255 - d) * s);
    // The average drops the half, so 255 and 254 give 254.
    case 3: return (d + s) >> 1;
    case 4: return d & s;
    case 5: return d | s;
    case 6: return d ^ s;
    // The callers pass only 0 to 7, so this branch stands for mode 7, the plain product.
    default: return div255(d * s);
    }
}

} // namespace

TEST(CMemoryBitmapTest, RowLengthFollowsTheDepth)
{
    struct Case {
        int width, height, bitsPerPixel, rowLength;
    };
    // Rows are padded to a multiple of four bytes: three 24-bit pixels take 9 bytes and become 12,
    // three 16-bit pixels take 6 and become 8. The 32- and 64-bit rows already fit.
    for (const Case& c : {Case{3, 2, 24, 12}, Case{3, 2, 16, 8}, Case{3, 2, 8, 4}, Case{5, 1, 32, 20}, Case{3, 1, 64, 24}}) {
        auto bitmap = Make(c.width, c.height, c.bitsPerPixel);
        EXPECT_EQ(bitmap->GetBytesPerScanline(), c.rowLength) << c.bitsPerPixel;
        EXPECT_EQ(bitmap->GetScanlinePadding(), c.rowLength - c.width * c.bitsPerPixel / 8);
        EXPECT_EQ(bitmap->GetImageSize(), std::size_t(c.rowLength * c.height));
        // 16-bit pixels must also start on an 8-byte boundary.
        if (c.bitsPerPixel == 16) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bitmap->GetBits()) % 8, 0u);
        }
    }
    // A zero width and a size of 100000 * 100000 * 4 bytes, far beyond 32 bits, are both refused.
    // The bitmap then still has no format, which its depth of -1 shows.
    CMemoryBitmap empty;
    EXPECT_FALSE(empty.Create(0, 5, 32, 1, 0));
    EXPECT_FALSE(empty.Create(100000, 100000, 32, 1, 0));
    EXPECT_EQ(empty.GetBitsPerPixel(), -1);
}

TEST(CMemoryBitmapTest, BlitOntoItselfShiftsWithoutSmearing)
{
    // Both directions are needed because source and target overlap. Moving down has to copy the
    // last row first, or row 0 would be repeated all the way down; moving up needs the opposite
    // order.
    for (int shift : {1, -1}) {
        auto bitmap = Make(6, 8, 32);
        Number(*bitmap);
        auto original = std::unique_ptr<CMemoryBitmap>(bitmap->Clone());
        bitmap->BitBlt(0, shift, 6, 8, bitmap.get(), 0, 0);
        EXPECT_EQ(FirstDifference(*bitmap, [&](int x, int y, int c) {
            // With shift 1, rows 1 to 7 receive rows 0 to 6, and row 0 has no source and keeps its
            // own pixels. With shift -1 it is row 7 that stays.
            const int from = y - shift;
            const int row = from >= 0 && from < 8 ? from : y;
            return original->Row(row)[x * 4 + c];
        }), "") << shift;
    }
}

TEST(CMemoryBitmapTest, BlitCopiesOnlyTheCommonBlock)
{
    auto source = Make(4, 4, 24);
    Number(*source);
    struct Case {
        int x, y, width, height, sourceX, sourceY;
    };
    // In turn: overhang at the right and bottom, overhang at the left and top, a source block
    // running off its end with 2 x 1 pixels left, a target wholly outside, and a source offset of
    // -4 that leaves no common column.
    for (const Case& c : {Case{3, 2, 4, 4, 0, 0}, Case{-2, -1, 4, 4, 0, 0}, Case{0, 0, 4, 4, 2, 3}, Case{10, 0, 4, 4, 0, 0},
                          Case{0, 0, 4, 4, -4, 0}}) {
        auto target = Make(5, 5, 24);
        target->BitBlt(c.x, c.y, c.width, c.height, source.get(), c.sourceX, c.sourceY);
        EXPECT_EQ(FirstDifference(*target, [&](int x, int y, int channel) {
            // The reference goes backwards from target pixel to source pixel. At a target of (-2,
            // -1), pixel (0, 0) comes from source (2, 1).
            const int sx = x - c.x + c.sourceX, sy = y - c.y + c.sourceY;
            const bool inside = x >= c.x && y >= c.y && x < c.x + c.width && y < c.y + c.height && sx >= 0 && sy >= 0 &&
                                sx < 4 && sy < 4;
            return inside ? source->Row(sy)[sx * 3 + channel] : 0;
        }), "") << c.x << "," << c.y;
    }
    // Another depth copies nothing.
    auto grey = Make(5, 5, 8);
    // The source has 24 bits and the target 8; nothing is converted, so the target keeps its
    // zeros.
    grey->BitBlt(0, 0, 4, 4, source.get(), 0, 0);
    EXPECT_EQ(FirstDifference(*grey, [](int, int, int) { return 0; }), "");
}

TEST(CMemoryBitmapTest, ClearWritesEachDepthsLayoutInsideClipAndRect)
{
    const DWORD colour = 0x80336699; // alpha 0x80, blue 0x33, green 0x66, red 0x99
    struct Case {
        int bitsPerPixel;
        std::vector<int> bytes;
    };
    // The small depths take bytes from the low end of the colour: 8 bits keep only red, 16 red and
    // green, 24 add blue. The 32-bit layout is blue, green, red, alpha, and 64 bits repeat each
    // byte, so 0x33 becomes 0x3333.
    for (const Case& c : {Case{8, {0x99}}, Case{16, {0x99, 0x66}}, Case{24, {0x99, 0x66, 0x33}},
                          Case{32, {0x33, 0x66, 0x99, 0x80}},
                          Case{64, {0x33, 0x33, 0x66, 0x66, 0x99, 0x99, 0x80, 0x80}}}) {
        auto bitmap = Make(6, 5, c.bitsPerPixel);
        // The clip and the rectangle overlap in columns 2 to 4 and rows 1 to 2. Neither lies
        // within the other, so both limits have to be applied.
        bitmap->SetClipRect(CRect(1, 1, 5, 4));
        const CRect rect(2, 0, 9, 3);
        bitmap->Clear(colour, &rect);
        EXPECT_EQ(FirstDifference(*bitmap, [&](int x, int y, int channel) {
            return x >= 2 && x < 5 && y >= 1 && y < 3 ? c.bytes[std::size_t(channel)] : 0;
        }), "") << c.bitsPerPixel;
    }
    auto bitmap = Make(2, 2, 24);
    // Clear32 on a 24-bit bitmap must write nothing.
    bitmap->Clear32(colour);
    EXPECT_EQ(FirstDifference(*bitmap, [](int, int, int) { return 0; }), "");
}

TEST(CMemoryBitmapTest, CombineMaskMatchesTheFormulasForEveryBytePair)
{
    // Rows are d, columns s: every pair once.
    auto source = Make(256, 256, 8);
    Paint(*source, [](int x, int, BYTE* p) { *p = BYTE(x); });
    // The target is made afresh for each mode, because the combination overwrites d.
    for (int mode = 0; mode < 8; ++mode) {
        auto target = Make(256, 256, 8);
        Paint(*target, [](int, int y, BYTE* p) { *p = BYTE(y); });
        target->CombineMask(0, 0, 256, 256, source.get(), 0, 0, mode);
        EXPECT_EQ(FirstDifference(*target, [mode](int x, int y, int) { return CombineReference(mode, y, x); }), "")
            << "mode " << mode;
    }
    // Mode 8 lies past the last formula and must leave the target alone. The pixel holding 200
    // meets a source value of 1, so most formulas would have changed it.
    auto target = Make(2, 1, 8);
    Paint(*target, [](int x, int, BYTE* p) { *p = BYTE(x * 200); });
    target->CombineMask(0, 0, 2, 1, source.get(), 0, 0, 8);
    EXPECT_EQ(target->Row(0)[1], 200);
    // A 32-bit target is refused for an 8-bit mask. Mode 2 would turn a zero into s, so any write
    // would be seen.
    auto colour = Make(256, 256, 32);
    colour->CombineMask(0, 0, 256, 256, source.get(), 0, 0, 2);
    EXPECT_EQ(FirstDifference(*colour, [](int, int, int) { return 0; }), "");
}

TEST(CMemoryBitmapTest, CombineMaskEdgeValues)
{
    auto full = Make(1, 1, 8);
    full->Row(0)[0] = 255;
    struct Case {
        int mode, d, expected;
    };
    // With s = 255 the rounding must reach the ends exactly. For d = 100 in mode 2, 155 * 255
    // divides back to 155 and 100 + 155 = 255; for d = 200 in mode 0, 200 - 200 = 0.
    for (const Case& c : {Case{2, 0, 255}, Case{2, 100, 255}, Case{0, 200, 0}, Case{7, 255, 255}}) {
        auto target = Make(1, 1, 8);
        target->Row(0)[0] = BYTE(c.d);
        target->CombineMask(0, 0, 1, 1, full.get(), 0, 0, c.mode);
        EXPECT_EQ(target->Row(0)[0], c.expected) << c.mode;
    }
}

TEST(CMemoryBitmapTest, ResampleFromIsNearestNeighbourWithHalvesUp)
{
    auto source = Make(12, 9, 32);
    Number(*source);
    // The matrix leads from target to source, so 0.5 enlarges and 3.0 shrinks. At 1.3 and 3.0 part
    // of the target maps beyond the source.
    for (double scale : {1.0, 0.5, 1.3, 3.0}) {
        auto target = Make(20, 16, 32);
        // The 0xEE filling tells a pixel that was left alone from one that was written as zero.
        Paint(*target, [](int, int, BYTE* p) { std::memset(p, 0xEE, 4); });
        target->ResampleFrom(source.get(), O2DLtScale(scale, scale));
        const auto index = [scale](int at) {
            // The pixel's centre is scaled, 0.5 is taken off to return to pixel numbers, and the
            // other 0.5 rounds. At scale 3, target column 0 reads source column 1, column 3 reads
            // 10, and column 4 would read 13, which is past the end.
            return static_cast<long>(std::floor((at + 0.5) * scale - 0.5 + 0.5));
        };
        EXPECT_EQ(FirstDifference(*target, [&](int x, int y, int c) {
            const long sx = index(x), sy = index(y);
            return sx >= 0 && sy >= 0 && sx < 12 && sy < 9 ? source->Row(int(sy))[sx * 4 + c] : 0xEE;
        }), "") << "scale " << scale;
    }
    // Half scale: each source pixel covers a 2 x 2 block.
    auto doubled = Make(24, 18, 32);
    doubled->ResampleFrom(source.get(), O2DLtScale(0.5, 0.5));
    EXPECT_EQ(FirstDifference(*doubled, [&](int x, int y, int c) { return source->Row(y / 2)[(x / 2) * 4 + c]; }), "");
    // Another depth leaves the bitmap as it was.
    auto grey = Make(4, 4, 8);
    grey->ResampleFrom(source.get(), O2DLtScale(1, 1));
    EXPECT_EQ(FirstDifference(*grey, [](int, int, int) { return 0; }), "");
}

TEST(CMemoryBitmapTest, ContentBoundsFindTheSmallestBox)
{
    auto bitmap = Make(20, 15, 32);
    // With no pixel differing from the given value the box is empty and lies at the origin.
    EXPECT_EQ(bitmap->GetContentBounds(0), CRect(0, 0, 0, 0));
    // Byte 3 of a 32-bit pixel is its alpha. Right and bottom are exclusive, so the single pixel
    // (5, 7) gives (5, 7, 6, 8).
    bitmap->Row(7)[5 * 4 + 3] = 255;
    EXPECT_EQ(bitmap->GetContentBounds(0), CRect(5, 7, 6, 8));
    // Pixel (9, 3) sets the top, (2, 11) the left and bottom, and (17, 9) the right. An alpha of 1
    // counts as much as 255.
    bitmap->Row(3)[9 * 4 + 3] = 1;
    bitmap->Row(11)[2 * 4 + 3] = 1;
    bitmap->Row(9)[17 * 4 + 3] = 1;
    EXPECT_EQ(bitmap->GetContentBounds(0), CRect(2, 3, 18, 12));
    CRect limited;
    // The limit reaches outside the bitmap and is cut to it. It shuts out (9, 3) by its row and
    // (17, 9) by its column, so only (5, 7) and (2, 11) shape the box.
    const CRect limit(-5, 4, 10, 40);
    bitmap->GetContentBounds(limited, 0, &limit);
    EXPECT_EQ(limited, CRect(2, 7, 6, 12));
    // Other depths test the first byte; 64 bits the 16-bit alpha.
    auto grey = Make(10, 10, 8);
    // The argument is the value that counts as background: here 9 fills the bitmap and the lone 0
    // is the content.
    Paint(*grey, [](int x, int y, BYTE* p) { *p = x == 4 && y == 6 ? 0 : 9; });
    EXPECT_EQ(grey->GetContentBounds(9), CRect(4, 6, 5, 7));
    auto deep = Make(10, 10, 64);
    // The low byte of 0x100 is zero, so a test of one byte alone would miss this pixel.
    reinterpret_cast<WORD*>(deep->Row(2))[3 * 4 + 3] = 0x100;
    EXPECT_EQ(deep->GetContentBounds(0), CRect(3, 2, 4, 3));
}

TEST(CMemoryBitmapTest, ChannelsHistogramsAndAlphaAgainstEachPixel)
{
    auto bitmap = Make(40, 30, 32);
    // Alpha is 0 on every fourth diagonal, so the histograms have pixels to leave out, and x * y
    // wraps past 255 to mix the third channel.
    Paint(*bitmap, [](int x, int y, BYTE* p) {
        p[0] = BYTE(x * 5), p[1] = BYTE(y * 7), p[2] = BYTE(x * y), p[3] = BYTE((x + y) % 4 == 0 ? 0 : 200);
    });
    // The mean of the largest and smallest colour byte with the half rounded up: 10 and 5 give 8.
    const auto luminance = [](const BYTE* p) {
        const int high = std::max({p[0], p[1], p[2]}), low = std::min({p[0], p[1], p[2]});
        return (high + low + 1) / 2;
    };
    // Channel -1 asks for the luminance. The caller owns the bitmap returned, hence the
    // unique_ptr.
    std::unique_ptr<Kernel::CBaseBitmap> grey(bitmap->GetChannel(-1));
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->GetBitsPerPixel(), 8);
    EXPECT_TRUE(dynamic_cast<LockedLTB*>(grey.get()));
    EXPECT_EQ(FirstDifference(*grey, [&](int x, int y, int) { return luminance(bitmap->Row(y) + x * 4); }), "");
    std::unique_ptr<Kernel::CBaseBitmap> green(bitmap->GetChannel(1));
    EXPECT_EQ(FirstDifference(*green, [&](int x, int y, int) { return bitmap->Row(y)[x * 4 + 1]; }), "");
    // Channel numbers just outside the range on either side give a null pointer.
    EXPECT_EQ(bitmap->GetChannel(4), nullptr);
    EXPECT_EQ(bitmap->GetChannel(-2), nullptr);

    for (int channel : {-1, 0, 2}) {
        unsigned counts[256] = {}, expected[256] = {};
        ASSERT_TRUE(bitmap->GetHistogram(counts, channel));
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const BYTE* p = bitmap->Row(y) + x * 4;
                // A fully transparent pixel is left out of the histogram, whatever its colour.
                if (p[3] != 0)
                    ++expected[channel < 0 ? luminance(p) : p[channel]];
            }
        EXPECT_TRUE(std::equal(counts, counts + 256, expected)) << "channel " << channel;
    }
    // Without alpha every pixel counts, a red byte of 0 included.
    auto colour = Make(3, 1, 24);
    unsigned counts[256] = {};
    colour->GetHistogram(counts, 0);
    EXPECT_EQ(counts[0], 3u);

    auto mask = Make(40, 30, 8);
    Paint(*mask, [](int x, int y, BYTE* p) { *p = BYTE((x * 11 + y * 3) % 256); });
    auto scaled = std::unique_ptr<CMemoryBitmap>(bitmap->Clone());
    // Alpha is multiplied by 255 - mask, so a higher mask value makes a pixel more transparent. At
    // (5, 0) alpha is 200 and the mask 55: 200 * 200 = 40000, which scales to 157.
    scaled->ScaleAlphaByMask(mask.get(), 0);
    EXPECT_EQ(FirstDifference(*scaled, [&](int x, int y, int c) {
        const int a = bitmap->Row(y)[x * 4 + c], m = mask->Row(y)[x];
        if (c != 3 || m == 0)
            return a;
        const int product = (255 - m) * a;
        return (product + (product >> 8) + 128) >> 8;
    }), "");
    // Without a mask the second argument becomes the alpha of every pixel, including those that
    // were at 0.
    scaled->ScaleAlphaByMask(nullptr, 77);
    EXPECT_EQ(FirstDifference(*scaled, [&](int x, int y, int c) { return c == 3 ? 77 : bitmap->Row(y)[x * 4 + c]; }), "");

    auto target = Make(40, 30, 32);
    // Only byte 2 is written; the other three keep the zeros of the new bitmap.
    target->SetChannel(2, green.get());
    EXPECT_EQ(FirstDifference(*target, [&](int x, int y, int c) { return c == 2 ? bitmap->Row(y)[x * 4 + 1] : 0; }), "");
}

TEST(CMemoryBitmapTest, GetPixelByDepthAndOrder)
{
    struct Case {
        int bitsPerPixel, order;
        std::vector<int> bytes;
        DWORD expected;
    };
    // The result has alpha at the top. Order 1 puts byte 0 highest among the colours and order 0
    // puts it lowest. Depths without alpha report 0xFF, 8 bits repeat the one value three times,
    // and 16 bits give 0.
    for (const Case& c : {Case{32, 1, {0x11, 0x22, 0x33, 0x44}, 0x44112233}, Case{32, 0, {0x11, 0x22, 0x33, 0x44}, 0x44332211},
                          Case{24, 1, {0x11, 0x22, 0x33}, 0xFF112233}, Case{8, 1, {0x5A}, 0xFF5A5A5A},
                          Case{16, 1, {0x11, 0x22}, 0},
                          Case{64, 1, {0x11, 0x11, 0x22, 0x22, 0x33, 0x33, 0xFF, 0xFF}, 0xFF112233}}) {
        CMemoryBitmap bitmap;
        ASSERT_TRUE(bitmap.Create(3, 2, c.bitsPerPixel, c.order, 0));
        // The bytes go to pixel (1, 1) and not to the first one, so a wrong row length or pixel
        // stride would show.
        for (std::size_t i = 0; i < c.bytes.size(); ++i)
            bitmap.Row(1)[c.bitsPerPixel / 8 + i] = BYTE(c.bytes[i]);
        EXPECT_EQ(bitmap.GetPixel(1, 1), c.expected) << c.bitsPerPixel << "/" << c.order;
        // Columns -1 and 3 lie just outside the width of 3, and such reads give 0 instead of
        // touching memory.
        EXPECT_EQ(bitmap.GetPixel(-1, 0), 0u);
        EXPECT_EQ(bitmap.GetPixel(3, 0), 0u);
    }
}

TEST(CMemoryBitmapTest, StoredAndReadBackKeepsSizeDepthAndBytes)
{
    for (int bitsPerPixel : {8, 16, 24, 32, 64}) {
        CMemoryBitmap bitmap;
        // Colour order and origin are deliberately not the ones expected after reading: the bitmap
        // comes back as BGR and top-left, while the bytes of its rows are the same.
        ASSERT_TRUE(bitmap.Create(7, 5, bitsPerPixel, Kernel::kColourOrderRGB, Kernel::kOriginBottomLeft));
        Number(bitmap);
        CMemoryBitmap read;
        // Read gives -1 when no exception was thrown, and the exception's cause otherwise.
        EXPECT_EQ(Read(read, Store(bitmap)), -1);
        EXPECT_EQ(read.Width(), 7);
        EXPECT_EQ(read.Height(), 5);
        EXPECT_EQ(read.GetBitsPerPixel(), bitsPerPixel);
        EXPECT_EQ(read.GetColourOrder(), Kernel::kColourOrderBGR);
        EXPECT_EQ(read.GetBitmapOrigin(), Kernel::kOriginTopLeft);
        EXPECT_EQ(PixelBytes(read), PixelBytes(bitmap));
    }
    // A stream written before the marker existed: schema, then the class's own part.
    std::vector<BYTE> old = Ints({10, 2, 1, 8});
    Append(old, std::vector<BYTE>{9, 8});
    CMemoryBitmap read;
    EXPECT_EQ(Read(read, old), -1);
    EXPECT_EQ(PixelBytes(read), (std::vector<BYTE>{9, 8}));
}

TEST(CMemoryBitmapTest, DamagedStoredFormsFailBeforeAllocating)
{
    const std::vector<BYTE> lockedPart = Ints({10, -100, 10, 1});
    struct Case {
        const char* name;
        std::vector<int> ints;
        int cause;
    };
    // The first three fail on the header alone. The last has a valid header, but 64 * 64 * 4 =
    // 16384 bytes should follow and only three integers do, so the archive runs out.
    for (const Case& c : {Case{"huge", {100000, 100000, 32}, CArchiveException::genericException},
                          Case{"depth", {4, 4, 12}, CArchiveException::genericException},
                          Case{"negative", {-4, 4, 8}, CArchiveException::genericException},
                          Case{"short rows", {64, 64, 32, 1, 2, 3}, CArchiveException::endOfFile}}) {
        std::vector<BYTE> bytes = lockedPart;
        Append(bytes, Ints(c.ints));
        CMemoryBitmap read;
        EXPECT_EQ(Read(read, bytes), c.cause) << c.name;
        // After a failure the bitmap must hold no pixel memory.
        EXPECT_EQ(read.GetBits(), nullptr) << c.name;
    }
    CMemoryBitmap read;
    // Only the third integer differs from the valid prefix above, 11 in place of 10, and that is
    // reported as a bad schema.
    EXPECT_EQ(Read(read, Ints({10, -100, 11, 1})), CArchiveException::badSchema);
}

TEST(CMemoryBitmapTest, EveryClassIsMadeBackByItsStoredName)
{
    CMemoryBitmap memory;
    LockedLTB locked;
    LockedDIB dib;
    memory.Create(3, 2, 32, 1, 0);
    locked.Create(3, 2, 32, 1, 0);
    dib.Create(3, 2, 32, 1, 0);
    // Storing through a CObject pointer writes the class name as well, and loading uses that name
    // to make an object of the right class.
    for (LockedBitmap* bitmap : std::initializer_list<LockedBitmap*>{&memory, &locked, &dib}) {
        Number(*bitmap);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar << static_cast<CObject*>(bitmap);
            // The archive buffers its output, so it has to be closed before the file is rewound
            // and read.
            ar.Close();
        }
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        CObject* read = nullptr;
        ar >> read;
        // The loaded object is new and belongs to the caller.
        std::unique_ptr<CObject> owned(read);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetRuntimeClass(), bitmap->GetRuntimeClass());
        EXPECT_TRUE(read->IsKindOf(RUNTIME_CLASS(LockedBitmap)));
        // A DIB stores only the locked part.
        const auto* back = static_cast<LockedBitmap*>(read);
        if (bitmap != &dib) {
            EXPECT_EQ(PixelBytes(*back), PixelBytes(*bitmap)) << bitmap->GetRuntimeClass()->m_lpszClassName;
        }
    }
}

TEST(CMemoryBitmapTest, HistogramCountsOnlyWithinTheRegion)
{
    auto bitmap = Make(24, 16, 32);
    // Column 3 is fully transparent, so alpha and region have to be respected together.
    Paint(*bitmap, [](int x, int y, BYTE* p) {
        p[0] = BYTE(x * 9), p[1] = BYTE(y * 5), p[2] = BYTE(x + y), p[3] = BYTE(x == 3 ? 0 : 255);
    });
    // The mask hangs over the bitmap's left and bottom edges, and its own zeros leave pixels out.
    Kernel::CPtr<Kernel::CBaseBitmap> mask(CRegion::CreateMask(12, 10, 0));
    ASSERT_TRUE(mask);
    Paint(*mask, [](int x, int y, BYTE* p) { *p = BYTE((x + y) % 3 == 0 ? 0 : 40 + x); });
    CRegion region;
    region.SetMask(mask.GetPtr());
    // The 12 x 10 mask now covers columns -4 to 7 and rows 9 to 18, of which columns 0 to 7 and
    // rows 9 to 15 lie on the bitmap.
    region.MoveTo(CPoint(-4, 9));
    EXPECT_EQ(region.GetBounds(), CRect(-4, 9, 8, 19));
    struct Case {
        const char* name;
        const CRegion* region;
    };
    CRegion empty;
    // A null region and a region without a mask are opposites: the first lets every pixel count,
    // the second contains no point and leaves the histogram at zero.
    for (const Case& c : {Case{"no region", nullptr}, Case{"overhanging mask", &region}, Case{"no mask", &empty}}) {
        bitmap->SetRegion(c.region);
        for (int channel : {-1, 1}) {
            unsigned counts[256] = {}, expected[256] = {};
            bitmap->GetHistogram(counts, channel);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 24; ++x) {
                    const DWORD colour = bitmap->GetPixel(x, y);
                    if (colour >> 24 == 0 || (c.region && !c.region->Contains(x, y)))
                        continue;
                    const BYTE* p = bitmap->Row(y) + x * 4;
                    ++expected[channel < 0 ? (std::max({p[0], p[1], p[2]}) + std::min({p[0], p[1], p[2]}) + 1) / 2 : p[channel]];
                }
            EXPECT_TRUE(std::equal(counts, counts + 256, expected)) << c.name << ", channel " << channel;
        }
    }
    // Point (0, 10) is mask pixel (4, 1), which holds 44. Point (-4, 9) is mask pixel (0, 0),
    // where the pattern is 0, so it is outside although within the bounds.
    EXPECT_TRUE(region.Contains(0, 9 + 1));
    EXPECT_FALSE(region.Contains(-4, 9));
    EXPECT_FALSE(empty.Contains(0, 0));
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(CMemoryBitmapTest, AlphaChannelInUseOnlyWhenSomeAlphaIsBelowFull)
{
    struct Case {
        int bitsPerPixel;
        bool oneTranslucentPixel;
        BOOL carries, inUse;
    };
    const Case cases[] = {
        {8, true, FALSE, FALSE},  {24, true, FALSE, FALSE}, {32, false, TRUE, FALSE},
        {32, true, TRUE, TRUE},   {64, false, TRUE, FALSE}, {64, true, TRUE, TRUE},
    };
    for (const Case& c : cases) {
        auto bitmap = Make(5, 4, c.bitsPerPixel);
        // This sets every byte to 0xFF, so alpha starts full wherever the depth has one.
        bitmap->Clear(0xFFFFFFFF);
        // The byte changed is the last one of pixel (3, 3). At 32 bits that is alpha, at 64 bits
        // the high byte of alpha, making 0x80FF; at 8 and 24 bits it is colour and must not count.
        if (c.oneTranslucentPixel)
            bitmap->Row(3)[4 * (c.bitsPerPixel / 8) - 1] = 0x80;
        // Without an argument, or with false, only the depth decides. With true the pixels are
        // examined too.
        EXPECT_EQ(bitmap->GetAlphaChannel(), c.carries) << c.bitsPerPixel;
        EXPECT_EQ(bitmap->GetAlphaChannel(false), c.carries) << c.bitsPerPixel;
        EXPECT_EQ(bitmap->GetAlphaChannel(true), c.inUse) << c.bitsPerPixel << " " << c.oneTranslucentPixel;
    }
}
