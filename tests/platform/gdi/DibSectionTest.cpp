// Bitmaps over our own memory: pixel layout, straight alpha, row alignment and row order.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/platform/gdi/GdiTestSupport.h"

TEST(DibSection, TextOnTransparentPixelsHasStraightAlpha)
{
    BitmapCanvas canvas(80, 40);
    CFont font;
    // The negative height asks for characters of 28 pixels, without the cell's internal leading.
    ASSERT_TRUE(font.CreateFont(-28, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial"));
    CFont* previous = canvas.dc.SelectObject(&font);
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.SetTextColor(RGB(200, 40, 10));
    canvas.dc.TextOut(4, 4, CString(u"Hg"));
    canvas.dc.SelectObject(previous);
    canvas.SaveForViewing("straight-alpha-text");

    // Counts solid glyph bodies and antialiased edges separately; without some of both, the colour
    // checks below would prove little.
    int opaque = 0, partial = 0;
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            const BYTE* p = canvas.Pixel(x, y);
            // Pixels without ink have no colour to check, and skipping them keeps the division by
            // alpha below from dividing by zero.
            if (p[3] == 0)
                continue;
            (p[3] == 255 ? opaque : partial)++;
            // Straight alpha: every inked pixel keeps the text colour whatever its coverage, as
            // nearly as eight bits of premultiplied colour can carry it at that alpha.
            const int tolerance = 1 + 255 / p[3];
            // The tolerance is 2 at alpha 255 and 6 at alpha 51. At alpha 1 it is 256 and accepts
            // any value, because there one step of premultiplied colour spans the channel's whole
            // range.
            ASSERT_NEAR(p[2], 200, tolerance) << x << "," << y << " alpha " << int(p[3]);
            ASSERT_NEAR(p[1], 40, tolerance) << x << "," << y << " alpha " << int(p[3]);
            ASSERT_NEAR(p[0], 10, tolerance) << x << "," << y << " alpha " << int(p[3]);
        }
    }
    EXPECT_GT(opaque, 20);
    EXPECT_GT(partial, 5);
}

TEST(DibSection, SolidFillsWriteOpaqueBgra)
{
    BitmapCanvas canvas(8, 4);
    // Covers columns 2 to 4 and rows 1 and 2. The points (5, 2) and (2, 3) checked below lie just
    // outside and keep the zeros a new section starts with.
    canvas.dc.FillSolidRect(2, 1, 3, 2, RGB(10, 20, 30));
    EXPECT_EQ(canvas.Bytes(2, 1), "30,20,10,255");
    EXPECT_EQ(canvas.Bytes(4, 2), "30,20,10,255");
    EXPECT_EQ(canvas.Bytes(5, 2), "0,0,0,0");
    EXPECT_EQ(canvas.Bytes(2, 3), "0,0,0,0");
    EXPECT_EQ(canvas.dc.GetBkColor(), RGB(10, 20, 30)) << "the fill colour becomes the background colour";
}

struct RowLayoutCase {
    const char* name;
    WORD bitsPerPixel;
    bool topDown;
};

class DibRowLayout : public ::testing::TestWithParam<RowLayoutCase> {};

TEST_P(DibRowLayout, RowsAreAlignedAndOrdered)
{
    const RowLayoutCase& c = GetParam();
    BitmapCanvas canvas(5, 3, c.bitsPerPixel, c.topDown);
    // Rows are padded to a multiple of four bytes: five pixels take 15 bytes at 24 bits and become
    // 16, while the 20 bytes at 32 bits need no padding.
    const LONG rowBytes = c.bitsPerPixel == 24 ? 16 : 20;
    ASSERT_EQ(canvas.RowBytes(), rowBytes);
    BITMAP info{};
    ASSERT_EQ(GetObject(canvas.bitmap, sizeof(info), &info), static_cast<int>(sizeof(info)));
    EXPECT_EQ(info.bmWidthBytes, rowBytes);
    // The top-down canvas is created with a height of -3, yet 3 is reported for both row orders.
    EXPECT_EQ(info.bmHeight, 3);
    EXPECT_EQ(info.bmBits, canvas.bits);
    // Marks each byte, so that those a fill leaves alone can be recognised later; 0xAB reads as
    // 171 in Bytes.
    std::memset(canvas.bits, 0xAB, static_cast<size_t>(rowBytes) * 3);

    canvas.dc.FillSolidRect(0, 0, 5, 1, RGB(1, 2, 3));
    // The last pixel of a row, right next to the padding of a 24-bit one, where writing too many
    // bytes would show.
    canvas.dc.FillSolidRect(4, 2, 1, 1, RGB(7, 8, 9));
    // Logical row 0 is the first row in memory for top-down bitmaps, the last for bottom-up.
    const BYTE* firstRow = canvas.bits + (c.topDown ? 0 : 2 * rowBytes);
    EXPECT_EQ(firstRow[0], 3);
    EXPECT_EQ(firstRow[1], 2);
    EXPECT_EQ(firstRow[2], 1);
    // Cut to the three colours, since Bytes adds the alpha for 32-bit canvases alone.
    EXPECT_EQ(canvas.Bytes(4, 2).substr(0, 5), "9,8,7");
    EXPECT_EQ(canvas.Bytes(4, 1).substr(0, 8), "171,171,");
    if (c.bitsPerPixel == 24) {
        // The row's last bytes are padding and stay as they were.
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(canvas.bits[y * rowBytes + 15], 0xAB) << "row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, DibRowLayout,
                         ::testing::Values(RowLayoutCase{"Bgr24TopDown", 24, true}, RowLayoutCase{"Bgr24BottomUp", 24, false},
                                           RowLayoutCase{"Bgra32TopDown", 32, true}, RowLayoutCase{"Bgra32BottomUp", 32, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DibSection, WrapsTheCallersMemory)
{
    // Four columns of four bytes in three rows: 48 bytes are exactly enough, and 47 are refused.
    std::vector<BYTE> memory(4 * 4 * 3, 0);
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 4, -3, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    EXPECT_EQ(CreateDIBSectionOverMemory(&info, memory.data(), memory.size() - 1), nullptr) << "too little memory";
    // The bitmap draws into the vector's own bytes, as the checks below show, so the vector has to
    // outlive it.
    HBITMAP bitmap = CreateDIBSectionOverMemory(&info, memory.data(), memory.size());
    ASSERT_NE(bitmap, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ previous = dc.SelectObject(bitmap);
    dc.FillSolidRect(1, 2, 1, 1, RGB(255, 0, 0));
    // The rows are top-down, so pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36, with red at 38
    // and alpha at 39.
    EXPECT_EQ(memory[(2 * 4 + 1) * 4 + 2], 255);
    EXPECT_EQ(memory[(2 * 4 + 1) * 4 + 3], 255);
    dc.SelectObject(previous);
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(DibSection, RefusesBadDescriptions)
{
    BITMAPINFO info{};
    // Starts out non-null, so that the check below shows a refusal clearing it.
    void* bits = reinterpret_cast<void*>(1);
    auto create = [&](LONG width, LONG height, WORD depth) {
        info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, height, 1, depth, BI_RGB, 0, 0, 0, 0, 0};
        return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    };
    EXPECT_EQ(create(0, 10, 32), nullptr);
    EXPECT_EQ(create(10, 0, 32), nullptr);
    // A negative height selects the row order, but a negative width has no such meaning.
    EXPECT_EQ(create(-5, 10, 32), nullptr);
    EXPECT_EQ(create(10, 10, 16), nullptr);
    // Needs 2^42 bytes, a product that wraps to 0 in 32 bits and would then pass a size check.
    EXPECT_EQ(create(1 << 20, 1 << 20, 32), nullptr);
    EXPECT_EQ(create(60000, 60000, 32), nullptr) << "over the byte limit";
    EXPECT_EQ(bits, nullptr);
    EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
}

TEST(GdiObjects, DeletingASelectedObjectWaitsForTheContext)
{
    BitmapCanvas canvas(4, 4);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ previous = SelectObject(canvas.dc, brush);
    // Deleting succeeds and retires the handle at once, while the brush itself stays usable for
    // the context that has it selected.
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_EQ(GetObjectType(brush), 0u) << "the handle is gone";
    PatBlt(canvas.dc, 0, 0, 4, 4, PATCOPY);
    EXPECT_EQ(canvas.Bytes(3, 3), "255,0,0,255") << "the context still draws with it";
    SelectObject(canvas.dc, previous);
    // Fails because the first call already took the handle, not because the brush is still
    // selected.
    EXPECT_FALSE(DeleteObject(brush));
}

TEST(GdiObjects, ABitmapIsInOneContextAtATime)
{
    BitmapCanvas canvas(4, 4);
    CDC other;
    other.CreateCompatibleDC(nullptr);
    // canvas.dc has held the bitmap since the canvas was constructed, so the second context is
    // refused and returns null.
    EXPECT_EQ(other.SelectObject(static_cast<HGDIOBJ>(canvas.bitmap)), nullptr);
}
