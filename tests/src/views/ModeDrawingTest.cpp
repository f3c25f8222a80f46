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

#include "src/controls/CachedText.h"

namespace {

using TextPtr = Kernel::CPtr<CachedText>;

TextPtr MakeText(TextCache& cache, const CString& string)
{
    TextPtr text(new CachedText(&cache));
    text->Append(string);
    return text;
}

// Whether any pixel of the rectangle differs from the background.
bool IsPainted(const LtUserMemBitmap* bitmap, const CRect& rect)
{
    for (int y = std::max<LONG>(rect.top, 0); y < std::min<LONG>(rect.bottom, bitmap->GetHeight()); ++y)
        for (int x = std::max<LONG>(rect.left, 0); x < std::min<LONG>(rect.right, bitmap->GetWidth()); ++x)
            if (PixelAt(bitmap, x, y) != kBackground)
                return true;
    return false;
}

class BitmapTextTest : public ::testing::Test {
protected:
    void SetUp() override { cache.SetColour(RGB(255, 255, 255)); }
    TextCache cache;
};

TEST_F(BitmapTextTest, ACentredTextStartsAtHalfTheSpareWidthAndNeverBeforeTheTarget)
{
    TextPtr text = MakeText(cache, u"Holiday");
    const CSize extent = text->GetExtent();
    ASSERT_GT(extent.cx, 10);
    struct Case {
        int targetWidth;
        int left;
    };
    // 11 spare pixels: 5.5 rounds to the even 6.
    for (const Case& c : {Case{extent.cx + 11, 16}, Case{extent.cx - 10, 10}, Case{extent.cx, 10}}) {
        LtUserMemBitmapPtr canvas = Canvas(200, 60);
        const CRect target(10, 5, 10 + c.targetWidth, 5 + extent.cy + 20);
        CRect covered;
        DrawBitmapText(covered, text, target, TRUE, TRUE, FALSE, CRect(0, 0, 200, 60), canvas);
        EXPECT_EQ(covered.left, c.left) << c.targetWidth;
        EXPECT_EQ(covered.Width(), extent.cx) << c.targetWidth;
        EXPECT_EQ(covered.top, 5 + 10) << c.targetWidth;
        EXPECT_TRUE(IsPainted(canvas, covered)) << c.targetWidth;
    }
    // Nothing to place: an empty rectangle and nothing drawn.
    CRect covered(1, 2, 3, 4);
    EXPECT_TRUE(DrawBitmapText(covered, nullptr, CRect(0, 0, 10, 10), TRUE, TRUE, TRUE, CRect(0, 0, 10, 10),
                               nullptr)
                    .IsRectEmpty());
    EXPECT_EQ(covered, CRect(0, 0, 0, 0));
}

TEST_F(BitmapTextTest, WrappingBreaksBetweenWordsAndOnlyDrawsGlyphsWhollyInsideTheTarget)
{
    // Appended in one piece, the text still breaks between its words.
    TextPtr text = MakeText(cache, u"aa bb cc");
    TextPtr word = MakeText(cache, u"aa");
    TextPtr blank = MakeText(cache, u" ");
    const int lineHeight = text->GetExtent().cy;
    const int wordWidth = word->GetExtent().cx;
    // One word and its blank fit on a line, two words do not.
    const CRect target(0, 0, wordWidth + blank->GetExtent().cx + wordWidth / 2, lineHeight * 2 + lineHeight / 2);
    LtUserMemBitmapPtr canvas = Canvas(200, 100);
    CRect covered;
    DrawBitmapText(covered, text, target, FALSE, FALSE, TRUE, CRect(0, 0, 200, 100), canvas);
    // Three lines, the last crossing the target's bottom: covered, not drawn.
    EXPECT_EQ(covered.top, 0);
    EXPECT_EQ(covered.bottom, lineHeight * 3);
    EXPECT_EQ(covered.left, 0);
    EXPECT_TRUE(IsPainted(canvas, CRect(0, 0, wordWidth, lineHeight)));
    EXPECT_TRUE(IsPainted(canvas, CRect(0, lineHeight, wordWidth, lineHeight * 2)));
    EXPECT_FALSE(IsPainted(canvas, CRect(0, lineHeight * 2, 200, 100)));

    // A blank that does not fit ends its line: the next line starts with the word.
    TextPtr two = MakeText(cache, u"aa bb");
    const CRect tight(0, 0, wordWidth + blank->GetExtent().cx / 2, lineHeight * 2);
    DrawBitmapText(covered, two, tight, FALSE, FALSE, TRUE, CRect(0, 0, 200, 100), nullptr);
    EXPECT_EQ(covered, CRect(0, 0, wordWidth, lineHeight * 2));

    // A word wider than the target stays on its line and is drawn where it lies inside.
    TextPtr wide = MakeText(cache, u"Photographs");
    LtUserMemBitmapPtr other = Canvas(200, 100);
    DrawBitmapText(covered, wide, CRect(0, 0, 20, 40), FALSE, FALSE, TRUE, CRect(0, 0, 200, 100), other);
    EXPECT_EQ(covered.Height(), wide->GetExtent().cy);
    EXPECT_EQ(covered.Width(), wide->GetExtent().cx);
    EXPECT_FALSE(IsPainted(other, CRect(20, 0, 200, 100)));

    // A clip that misses every glyph draws nothing but still reports where they lie.
    LtUserMemBitmapPtr clipped = Canvas(200, 100);
    DrawBitmapText(covered, text, target, FALSE, FALSE, TRUE, CRect(150, 90, 160, 95), clipped);
    EXPECT_EQ(covered.bottom, lineHeight * 3);
    EXPECT_FALSE(IsPainted(clipped, CRect(0, 0, 200, 100)));
}

} // namespace
