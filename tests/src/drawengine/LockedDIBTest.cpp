// The DIB bitmap: its block layout, .bmp files trusted no further than their length, copies,
// channel fills and painting through the layer's DIB calls.
#include "DrawEngineTestSupport.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "src/drawengine/LockedDIB.h"
#include "src/drawengine/LockedLTB.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace DrawEngineTest;

namespace {

// A .bmp file: the 14-byte file header, a 40-byte info header, an optional 1024-byte palette
// and rows of rowBytes each; dataBytes, when given, cuts or pads what follows the headers.
std::string BmpFile(int width, int height, int bitsPerPixel, long dataBytes = -1)
{
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, and (15 + 3) /
    // 4 * 4 gives 16. The 8LL keeps the sums in 64 bits, since the 100000 x 100000 case at 32 bits
    // comes to 40,000,000,000 bytes.
    const long long rowBytes = (width * (bitsPerPixel / 8LL) + 3) / 4 * 4;
    const int palette = bitsPerPixel == 8 ? 1024 : 0;
    const long long whole = palette + rowBytes * std::abs(height);
    // The header below always states the full width and height, so a dataBytes smaller than the
    // whole makes a file that promises more than it holds, without that much memory being
    // allocated here.
    std::string data(std::size_t(dataBytes >= 0 ? dataBytes : whole), '\0');
    // The palette bytes stay 0. Each row byte is its offset from the start of the palette times 7,
    // cut to 8 bits.
    for (std::size_t i = std::size_t(palette); i < data.size(); ++i)
        data[i] = char(i * 7);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = WORD(bitsPerPixel);
    std::string file = "BM";
    // File size, a zero and the offset of the pixels: 12 bytes which, with the two letters before
    // them, make the 14-byte header. The letters are appended separately because a struct holding
    // them would be padded.
    const DWORD fileHeader[3] = {DWORD(14 + sizeof header + data.size()), 0, DWORD(14 + sizeof header + palette)};
    file.append(reinterpret_cast<const char*>(fileHeader), 12);
    file.append(reinterpret_cast<const char*>(&header), sizeof header);
    return file + data;
}

// Every call uses the one name picture.bmp, so a case has to be loaded before the next one is
// written.
BOOL LoadBmp(LockedDIB& dib, const TestSupport::TestFolder& folder, const std::string& bytes)
{
    return dib.Load(CString(folder.Write("picture.bmp", bytes).u16string().c_str()));
}

} // namespace

TEST(LockedDIBTest, CreateLaysOutHeaderPaletteAndRows)
{
    LockedDIB grey;
    ASSERT_TRUE(grey.Create(10, 5, 8, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft));
    const BITMAPINFOHEADER* header = grey.GetBitmapInfoHeader();
    // The top-left origin is asked for both times, yet the 8-bit DIB gets a positive height, the
    // bottom-up layout, while the 24-bit one below gets -5, the top-down layout.
    EXPECT_EQ(header->biHeight, 5);
    EXPECT_EQ(header->biPlanes, 1);
    // 10 bytes of pixels round up to 12; at 24 bits, 30 bytes round up to 32.
    EXPECT_EQ(grey.GetBytesPerScanline(), 12);
    EXPECT_EQ(grey.GetKind(), LockedDIB::kindCreated);
    const BITMAPINFO* info = grey.GetBitmapInfo();
    // The grey palette runs backwards, from white at 0 to black at 255.
    EXPECT_EQ(info->bmiColors[0].rgbRed, 255);
    // bmiColors is declared with a single entry, so the last one is reached by pointer arithmetic.
    const RGBQUAD* last = &info->bmiColors[0] + 255;
    EXPECT_EQ(last->rgbBlue, 0);
    // Header, 256 palette entries of 4 bytes and pixels form one continuous block; without a
    // palette the pixels follow the header directly.
    EXPECT_EQ(grey.GetBits(), reinterpret_cast<const BYTE*>(header) + 40 + 1024);

    LockedDIB colour;
    ASSERT_TRUE(colour.Create(10, 5, 24, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft, TRUE, 0x00112233));
    EXPECT_EQ(colour.GetBitmapInfoHeader()->biHeight, -5);
    EXPECT_EQ(colour.GetBytesPerScanline(), 32);
    EXPECT_EQ(colour.GetBits(), reinterpret_cast<const BYTE*>(colour.GetBitmapInfoHeader()) + 40);
    EXPECT_FALSE(colour.Create(-1, 5, 24, 1, 0));
    EXPECT_FALSE(colour.Create(4, 0, 24, 1, 0));
    colour.Destroy();
    EXPECT_EQ(colour.GetKind(), LockedDIB::kindNone);
    EXPECT_EQ(colour.GetBits(), nullptr);
}

TEST(LockedDIBTest, LoadTrustsTheHeaderNoFurtherThanTheFile)
{
    TestSupport::TestFolder folder;
    LockedDIB dib;
    ASSERT_TRUE(LoadBmp(dib, folder, BmpFile(5, 3, 24)));
    EXPECT_EQ(dib.Width(), 5);
    EXPECT_EQ(dib.Height(), 3);
    EXPECT_EQ(dib.GetBytesPerScanline(), 16);
    EXPECT_EQ(dib.GetColourOrder(), Kernel::kColourOrderBGR);
    EXPECT_EQ(dib.GetKind(), LockedDIB::kindLoaded);
    // With three rows of 16 bytes the middle row starts at byte 16 counted from either end, so the
    // value is 16 * 7 = 112 whichever way up the rows are numbered.
    EXPECT_EQ(dib.Row(1)[0], BYTE(16 * 7));
    // A negative height marks a top-down file; Height() gives its magnitude. The same object is
    // loaded a second time, and the 8-bit picture reports the other colour order.
    ASSERT_TRUE(LoadBmp(dib, folder, BmpFile(7, -2, 8)));
    EXPECT_EQ(dib.GetColourOrder(), Kernel::kColourOrderRGB);
    EXPECT_EQ(dib.Height(), 2);

    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string notBm = BmpFile(2, 2, 24);
    notBm[0] = 'X';
    // The row case is one byte short: 6 pixels of 24 bits are 18 bytes, padded to 20, so six rows
    // need 120 and the file has 119. The 16-bit file is complete, so it is refused for its depth
    // alone.
    for (const Case& c : {Case{"not BM", notBm}, Case{"shorter than 14 bytes", "BM\x01\x02"}, Case{"empty", ""},
                          Case{"header larger than the file", BmpFile(4000, 4000, 24, 100)},
                          Case{"rows one byte short", BmpFile(6, 6, 24, 6 * 20 - 1)},
                          Case{"palette cut", BmpFile(4, 4, 8, 500)}, Case{"huge", BmpFile(100000, 100000, 32, 64)},
                          Case{"depth", BmpFile(4, 4, 16)}}) {
        // A fresh object for each case, so the null bits show that a refused file leaves nothing
        // behind.
        LockedDIB bad;
        EXPECT_FALSE(LoadBmp(bad, folder, c.bytes)) << c.name;
        EXPECT_EQ(bad.GetBits(), nullptr) << c.name;
    }
}

TEST(LockedDIBTest, ResourcesCopiesAndFills)
{
    const std::string file = BmpFile(3, 2, 32);
    const OneResourceModule resources(u"BITMAP", 601, file.data(), file.size());
    HINSTANCE module = resources.Get();
    LockedDIB resource;
    ASSERT_TRUE(resource.LoadResource(module, 601));
    EXPECT_EQ(resource.GetBitsPerPixel(), 32);
    EXPECT_FALSE(resource.LoadResource(module, 602));

    std::unique_ptr<LockedDIB> copy(resource.CopyRect(CRect(1, 0, 3, 2)));
    ASSERT_TRUE(copy);
    // The rectangle excludes its right and bottom edges, so the copy is 2 x 2 and its column 0 is
    // column 1 of the source.
    EXPECT_EQ(FirstDifference(*copy, [&](int x, int y, int c) { return resource.Row(y)[(x + 1) * 4 + c]; }), "");
    // Clone gives null for this bitmap although CopyRect works on it; for the created 24-bit one
    // below it is the other way round.
    EXPECT_EQ(resource.Clone(), nullptr);

    LockedDIB colour;
    colour.Create(4, 3, 24, 1, 0);
    Number(colour);
    std::unique_ptr<LockedDIB> clone(colour.Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(PixelBytes(*clone), PixelBytes(colour));
    EXPECT_EQ(colour.CopyRect(CRect(0, 0, 2, 2)), nullptr);

    LockedDIB fill;
    fill.Create(4, 2, 32, 1, 0);
    // The colour has red in its low byte, so 0x10 lands in byte 2 and 0x30 in byte 0. Green and
    // the top byte are not selected and stay 0.
    fill.FillChannels(nullptr, 0x40302010, 4 | 1);
    EXPECT_EQ(FirstDifference(fill, [](int, int, int c) { return c == 0 ? 0x30 : c == 2 ? 0x10 : 0; }), "");
    LockedLTB mask;
    mask.Create(4, 2, 8, 1, 0);
    // The four columns get mask values 0, 85, 170 and 255, from no change to full replacement.
    Paint(mask, [](int x, int, BYTE* p) { *p = BYTE(x * 85); });
    fill.FillChannels(&mask, 0xFFFFFFFF, 7);
    EXPECT_EQ(FirstDifference(fill, [](int x, int, int c) {
        const int before = c == 0 ? 0x30 : c == 2 ? 0x10 : 0, m = x * 85;
        if (m == 0)
            return before;
        // The blend divides by 255 with shifts. For mask 85 over 0x30: 170 * 48 + 255 * 85 =
        // 29835, then (29835 + 116 + 128) >> 8 = 117.
        const int sum = (255 - m) * before + 255 * m;
        return (sum + (sum >> 8) + 128) >> 8;
    }), "");
    EXPECT_NE(&LockedDIB::FractalFillCache(), &LockedDIB::FractalTransparencyCache());
}

TEST(LockedDIBTest, PaintsItsRowsTheRightWayUp)
{
    for (int bitsPerPixel : {8, 32}) {
        LockedDIB dib;
        ASSERT_TRUE(dib.Create(4, 4, bitsPerPixel, 1, 0));
        // Row 0 of the picture white, the rest black: an 8-bit DIB keeps it last in memory,
        // and its palette runs from white at 0.
        const int top = bitsPerPixel == 8 ? 3 : 0;
        for (int y = 0; y < 4; ++y)
            std::memset(dib.Row(y), bitsPerPixel == 8 ? (y == top ? 0 : 255) : (y == top ? 255 : 0),
                        std::size_t(4 * bitsPerPixel / 8));
        LockedDIB target;
        ASSERT_TRUE(target.Create(4, 4, 32, 1, 0));
        CDC dc;
        // The section lies over the target's own pixels, so whatever is drawn through the device
        // context can be read from target.Row without copying back.
        HBITMAP section = CreateDIBSectionOverMemory(target.GetBitmapInfo(), target.GetBits(),
                                                     std::size_t(target.GetBytesPerScanline()) * 4);
        dc.Attach(CreateCompatibleDC(nullptr));
        HGDIOBJ previous = SelectObject(dc.GetSafeHdc(), section);
        // Both calls take two rows from the top of the picture, the second with the source size
        // spelled out. White must therefore show in target rows 0 and 2, with black below each.
        ASSERT_TRUE(dib.PaintToDevice(&dc, 0, 0, 4, 2, 0, 0));
        ASSERT_TRUE(dib.PaintToDevice(&dc, 0, 2, 4, 2, 0, 0, 4, 2));
        // The section has to be deselected before it can be deleted, and Detach hands back the
        // handle so that the CDC no longer holds a deleted one.
        SelectObject(dc.GetSafeHdc(), previous);
        DeleteDC(dc.Detach());
        DeleteObject(section);
        EXPECT_EQ(target.Row(0)[0], 255) << bitsPerPixel;
        EXPECT_EQ(target.Row(1)[0], 0) << bitsPerPixel;
        EXPECT_EQ(target.Row(2)[0], 255) << bitsPerPixel;
        EXPECT_EQ(target.Row(3)[0], 0) << bitsPerPixel;
    }
}
