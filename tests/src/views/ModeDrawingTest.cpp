// The shared drawing routines and the content helper base: bevel frames, opaque and blended,
// and the pictures and project overlays every mode has.
#include <gtest/gtest.h>

#include "src/imaging/BitmapFill.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/AlbumModeContentHelper.h"
#include "src/views/ModeDrawing.h"

namespace {

constexpr COLORREF kBackground = RGB(10, 20, 30);
constexpr COLORREF kFirst = RGB(250, 250, 250);
constexpr COLORREF kSecond = RGB(40, 40, 40);

LtUserMemBitmapPtr Canvas(int width, int height)
{
    LtUserMemBitmapPtr canvas = new LtUserMemBitmap;
    EXPECT_TRUE(canvas->Create(CSize(width, height), 24, 1, 1));
    const CRect all(0, 0, width, height);
    FillRect24(canvas, &all, kBackground);
    return canvas;
}

COLORREF PixelAt(const LtUserMemBitmap* bitmap, int x, int y)
{
    const BYTE* pixel = bitmap->GetScanLine(y) + x * 3;
    return RGB(pixel[2], pixel[1], pixel[0]);
}

// The picture drawn row by row: '.' background, '1' first colour, '2' second, '?' anything else.
std::vector<std::string> Rows(const LtUserMemBitmap* bitmap)
{
    std::vector<std::string> rows;
    for (int y = 0; y < bitmap->GetHeight(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap->GetWidth(); ++x) {
            const COLORREF colour = PixelAt(bitmap, x, y);
            row += colour == kBackground ? '.' : colour == kFirst ? '1' : colour == kSecond ? '2' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(ModeDrawingTest, BevelBordersFillTheirFourBandsInOrderWithinTheClip)
{
    struct Case {
        const char* name;
        CRect outer;
        CSize edge;
        CRect clip;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"no edge", {0, 0, 6, 5}, {0, 0}, {0, 0, 6, 5}, {"......", "......", "......", "......", "......"}},
        {"one pixel", {0, 0, 6, 5}, {1, 1}, {0, 0, 6, 5}, {"111111", "1....2", "1....2", "1....2", "222222"}},
        {"wide sides", {0, 0, 6, 5}, {2, 1}, {0, 0, 6, 5}, {"111111", "11..22", "11..22", "11..22", "222222"}},
        {"clipped", {0, 0, 6, 5}, {1, 1}, {0, 0, 3, 2}, {"111...", "1.....", "......", "......", "......"}},
        {"edge over half", {0, 0, 6, 5}, {1, 3}, {0, 0, 6, 5}, {"111111", "111111", "222222", "222222", "222222"}},
    };
    for (const Case& c : cases) {
        LtUserMemBitmapPtr canvas = Canvas(6, 5);
        DrawBevelBorder(c.outer, c.edge, kFirst, kSecond, c.clip, canvas);
        EXPECT_EQ(Rows(canvas), c.rows) << c.name;
    }
}

TEST(ModeDrawingTest, BlendedBevelBordersMixByAlphaAndLeaveTransparentBands)
{
    LtUserMemBitmapPtr canvas = Canvas(6, 5);
    // 0xAABBGGRR: the first colour opaque, the second fully transparent.
    DrawBevelBorderBlend(CRect(0, 0, 6, 5), CSize(1, 1), 0xFFFAFAFA, 0x00282828, CRect(0, 0, 6, 5), canvas);
    EXPECT_EQ(Rows(canvas), (std::vector<std::string>{"111111", "1.....", "1.....", "1.....", "......"}));
    DrawBevelBorderBlend(CRect(0, 0, 6, 5), CSize(1, 1), 0x00000000, 0x80FFFFFF, CRect(0, 0, 6, 5), canvas);
    const COLORREF mixed = PixelAt(canvas, 5, 2);
    EXPECT_NEAR(GetRValue(mixed), (10 + 255) / 2, 1);
    EXPECT_NEAR(GetBValue(mixed), (30 + 255) / 2, 1);
}

TEST(AlbumModeContentHelperTest, ThePicturesLoadAtTheirSizesAndTheFirstProjectKindPicksTheOverlay)
{
    AlbumModeContentHelper helper;
    helper.Init(nullptr);
    EXPECT_EQ(helper.GetPictureSize(), CSize(100, 100));
    EXPECT_EQ(helper.GetFrameColour(), 0xFFFFFFFFu);
    for (int i = 0; i < AlbumModeContentHelper::PictureCount; ++i) {
        const auto picture = static_cast<AlbumModeContentHelper::Picture>(i);
        LtUserMemBitmapPtr bitmap = helper.GetPicture(picture);
        ASSERT_TRUE(bitmap) << i;
        const int side = i <= AlbumModeContentHelper::PanMarkerVertical ? 30 : 100;
        EXPECT_EQ(bitmap->GetWidth(), side) << i;
        EXPECT_EQ(bitmap->GetHeight(), side) << i;
        EXPECT_EQ(bitmap->GetBitsPerPixel(), 32) << i;
    }

    struct Case {
        DWORD kind;
        int picture; // -1: none
    };
    const Case cases[] = {
        {AlbumItemKind::SlideShow | AlbumItemKind::PrintJob, AlbumModeContentHelper::OverlaySlideShow},
        {AlbumItemKind::FlashSlideShow | AlbumItemKind::BurnSlideShow, AlbumModeContentHelper::OverlayFlashSlideShow},
        {AlbumItemKind::Collection | AlbumItemKind::PostCard, AlbumModeContentHelper::OverlayPostCard},
        {AlbumItemKind::PrintJob, AlbumModeContentHelper::OverlayPrintJob},
        {AlbumItemKind::Photo, -1},
    };
    for (const Case& c : cases) {
        Kernel::CPtr<AlbumItem> item = new AlbumItem;
        item->CreateStatus()->SetKind(c.kind);
        LtUserMemBitmapPtr overlay = helper.GetProjectOverlay(item);
        if (c.picture < 0)
            EXPECT_FALSE(overlay) << c.kind;
        else
            EXPECT_EQ(overlay.GetPtr(),
                      helper.GetPicture(static_cast<AlbumModeContentHelper::Picture>(c.picture)).GetPtr())
                << c.kind;
    }
    EXPECT_FALSE(helper.GetProjectOverlay(nullptr));
}
