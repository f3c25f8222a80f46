// Brushes: where strokes place their stamps, the dynamics that repeat exactly, and the own
// compositing paths against references worked out here.
#include "DrawEngineTestSupport.h"
#include "platform/core/Random.h"
#include "src/drawengine/Brush.h"
#include "src/drawengine/CMemoryBitmap.h"
#include "src/drawengine/CRegion.h"
#include "src/drawengine/VevARRoundBrushTip.h"
#include "src/drawengine/WinPaintContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace DrawEngineTest;

namespace {

// Records where it is asked to stamp instead of painting.
class RecordingBrush : public VevARBrush {
public:
    using VevARBrush::VevARBrush;
    // Strokes reach the brush through this virtual call, so the list holds the exact positions in
    // the order they were asked for.
    void Stamp(WinPaintContext*, double x, double y) override { stamps.emplace_back(x, y); }
    std::vector<std::pair<double, double>> stamps;
};

// EXPECT is used because a function that returns a value cannot contain an ASSERT. The colour
// fills the new bitmap and is black and transparent by default.
Kernel::CPtr<CMemoryBitmap> Target(int width, int height, int bitsPerPixel, DWORD colour = 0)
{
    Kernel::CPtr<CMemoryBitmap> bitmap = new CMemoryBitmap;
    EXPECT_TRUE(bitmap->Create(width, height, bitsPerPixel, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft, TRUE, colour));
    return bitmap;
}

// Divides by 255 using shifts: 255 x 255 = 65025 gives 255, and 128 x 255 = 32640 gives 128.
int Div255(int x) { return (x + (x >> 8) + 128) >> 8; }

// A tip whose mask the test gives.
class FixedMaskTip : public VevARBrushTip {
public:
    // The mask comes from a plain function pointer, so a lambda passed here cannot capture. Its
    // results are cut to a byte and must stay within 0 to 255; the largest gradient value used in
    // these tests is 246.
    FixedMaskTip(int width, int height, int (*value)(int, int))
    {
        m_mask = new CMemoryBitmap;
        m_mask->Create(width, height, 8, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft);
        Paint(*m_mask, [&](int x, int y, BYTE* p) { *p = BYTE(value(x, y)); });
        m_size = width;
    }
    CSize GetTipSize() const override { return CSize(m_mask->Width(), m_mask->Height()); }
    // The tip keeps its reference to the mask, so the returned pointer is good for as long as the
    // tip lives.
    Kernel::CBaseBitmap* GetTipMask() override { return m_mask.GetPtr(); }

private:
    Kernel::CPtr<CMemoryBitmap> m_mask;
};

} // namespace

TEST(VevARBrushTest, StrokesPlaceStampsOneSpacingApart)
{
    // A 40-pixel tip at 25 % spacing: one stamp every 10 pixels.
    Kernel::CPtr<VevARRoundBrushTip> tip = new VevARRoundBrushTip(40, 50, 25);
    RecordingBrush brush(tip.GetPtr());
    WinPaintContext context;
    context.SetBrush(&brush);
    CPoint out;

    context.BeginStroke(5, 5);
    // Beginning a stroke stamps once at its start. The list is cleared after that, so the later
    // counts hold just what StrokeTo adds.
    ASSERT_EQ(brush.stamps.size(), 1u);
    brush.stamps.clear();
    // A stroke to the point it is already at has no length: it adds no stamp and reports the same
    // position.
    context.StrokeTo(out, 5, 5);
    EXPECT_TRUE(brush.stamps.empty());
    EXPECT_EQ(out, CPoint(5, 5));

    context.StrokeTo(out, 15, 5);
    ASSERT_EQ(brush.stamps.size(), 1u);
    EXPECT_EQ(brush.stamps[0], std::make_pair(15.0, 5.0));

    context.BeginStroke(0, 0);
    brush.stamps.clear();
    // Six pixels are short of the spacing of 10, but they are not lost: the next call to x = 12
    // stamps at 10. The position reported is that stamp's, not the end of the movement.
    context.StrokeTo(out, 6, 0);
    EXPECT_TRUE(brush.stamps.empty());
    context.StrokeTo(out, 12, 0);
    ASSERT_EQ(brush.stamps.size(), 1u);
    EXPECT_EQ(brush.stamps[0], std::make_pair(10.0, 0.0));
    EXPECT_EQ(out, CPoint(10, 0));

    // Lengths are bitmap pixels: a context in sixteenths spaces stamps 160 units apart.
    context.SetTransform(O2DLtGeneral(1.0 / 16, 0, 0, 0, 1.0 / 16, 0));
    context.BeginStroke(0, 0);
    brush.stamps.clear();
    // 480 units are 30 bitmap pixels, which makes three stamps, the last one exactly at the end.
    context.StrokeTo(out, 480, 0);
    ASSERT_EQ(brush.stamps.size(), 3u);
    EXPECT_EQ(brush.stamps[2], std::make_pair(480.0, 0.0));
}

TEST(VevARBrushTest, DirectionAngleAndCountDynamics)
{
    Kernel::CPtr<VevARRoundBrushTip> tip = new VevARRoundBrushTip(20, 50, 50);
    tip->SetAngleControl(VevARBrushTip::kControlDirection);
    RecordingBrush brush(tip.GetPtr());
    WinPaintContext context;
    context.SetBrush(&brush);
    context.BeginStroke(0, 0);
    // At the start of a stroke there is no direction yet, so a tip whose angle follows the
    // direction does not stamp until the stroke moves.
    EXPECT_TRUE(brush.stamps.empty());
    CPoint out;
    context.StrokeTo(out, 0, -25);
    // The y axis points down, so moving to y = -25 goes up the bitmap and counts as 90 degrees.
    EXPECT_EQ(brush.GetDirection(), 90);

    tip->SetAngleControl(VevARBrushTip::kControlNone);
    tip->SetCount(3);
    brush.stamps.clear();
    context.BeginStroke(0, 0);
    EXPECT_EQ(brush.stamps.size(), 3u);
    context.StrokeTo(out, 20, 0);
    // The spacing is 50 % of 20 pixels, so moving 20 pixels passes two places. Three stamps at
    // each add 6 to the 3 from the start.
    EXPECT_EQ(brush.stamps.size(), 9u);
    EXPECT_EQ(brush.GetStampedCount(), 3);
}

TEST(VevARBrushTest, CompositingFollowsTheFourCasesAndTheFloatingOne)
{
    // A solid 1-pixel tip at an exact position: coverage 255 at (4, 4) alone.
    Kernel::CPtr<VevARRoundBrushTip> tip = new VevARRoundBrushTip(1, 100, 25);
    const DWORD colour = 0x0030A0F0; // red F0, green A0, blue 30
    const int source[3] = {0x30, 0xA0, 0xF0};
    struct Case {
        int opacity, alpha;
        bool preserve;
    };
    for (int opacity : {0, 50, 100})
        for (int alpha : {0, 100, 255})
            for (bool preserve : {false, true}) {
                auto target = Target(8, 8, 32, 0x00406080u | (DWORD(alpha) << 24));
                Brush brush(tip.GetPtr());
                brush.SetColour(colour);
                brush.SetOpacity(opacity);
                WinPaintContext context;
                context.SetTargetBitmap(target.GetPtr());
                context.SetPreserveAlpha(preserve);
                // The centre of pixel (4, 4) is at 4.5, so a tip one pixel wide covers that pixel
                // fully and no neighbour.
                brush.Stamp(&context, 4.5, 4.5);
                // The opacity is first brought to 0..255 in whole numbers, so 50 gives 127, and
                // full coverage then leaves a weight of 127. With opacity 0 the weight is 0 and
                // the pixel is expected to stay unchanged.
                const int w = Div255(255 * (opacity * 255 / 100));
                const int before[4] = {0x40, 0x60, 0x80, alpha}; // the clear colour is red-low
                int want[4] = {before[0], before[1], before[2], before[3]};
                // At full weight, or on a transparent pixel, nothing of the old colour counts, so
                // the brush colour is taken as it is. The weight becomes the alpha unless alpha is
                // preserved.
                if (w == 255 || (w > 0 && alpha == 0)) {
                    for (int c = 0; c < 3; ++c)
                        want[c] = source[c];
                    if (!preserve)
                        want[3] = w;
                } else if (w > 0 && alpha == 255) {
                    // On an opaque pixel the colours mix by weight and alpha stays 255. For blue
                    // at weight 127, 127 x 48 + 128 x 64 = 14288, which gives 56.
                    for (int c = 0; c < 3; ++c)
                        want[c] = Div255(w * source[c] + (255 - w) * before[c]);
                } else if (w > 0) {
                    // On a partly transparent pixel the alphas combine: 100 under a weight of 127
                    // gives 177. The old colour is weighed by its own alpha, and dividing by the
                    // new alpha turns the sum back into a plain colour. With alpha preserved, both
                    // steps drop out.
                    const double x = alpha / 255.0, y = w / 255.0, x2 = preserve ? x : x + y * (1 - x);
                    for (int c = 0; c < 3; ++c) {
                        const double d = preserve ? before[c] : before[c] * x;
                        want[c] = int(std::nearbyint((y * source[c] + (1 - y) * d) / (preserve ? 1.0 : x2)));
                    }
                    want[3] = int(std::nearbyint(x2 * 255));
                }
                // Four bytes per pixel put pixel 4 at byte 16, and the alpha of its left neighbour
                // at 12 + 3.
                const BYTE* pixel = target->Row(4) + 16;
                for (int c = 0; c < 4; ++c)
                    EXPECT_EQ(pixel[c], want[c]) << opacity << " " << alpha << " " << preserve << " byte " << c;
                EXPECT_EQ(target->Row(4)[12 + 3], alpha) << "the pixel to the left is untouched";
            }

    // W = 128 on a transparent pixel: the brush colour at alpha 128, or alpha kept at 0.
    for (bool preserve : {false, true}) {
        auto target = Target(4, 4, 32, 0);
        // One mask pixel of 128 at the brush's own opacity gives the middle weight directly,
        // without the rounding of an opacity in per cent.
        Kernel::CPtr<FixedMaskTip> half = new FixedMaskTip(1, 1, [](int, int) { return 128; });
        Brush brush(half.GetPtr());
        brush.SetColour(colour);
        WinPaintContext context;
        context.SetTargetBitmap(target.GetPtr());
        context.SetPreserveAlpha(preserve);
        brush.Stamp(&context, 2.5, 1.5);
        const BYTE* pixel = target->Row(1) + 8;
        EXPECT_EQ(pixel[0], 0x30);
        EXPECT_EQ(pixel[1], 0xA0);
        EXPECT_EQ(pixel[2], 0xF0);
        EXPECT_EQ(pixel[3], preserve ? 0 : 128);
    }
}

TEST(VevARBrushTest, StampsPlaceTheTipInSixteenthsOfAPixel)
{
    // A 6 x 5 tip of distinct values centred on (10.25, 7.5) given in quarter pixels: its top-left
    // lies at (7.25, 5), so fx = 4 and fy = 0.
    const auto value = [](int i, int j) { return 40 + i * 31 + j * 7; };
    Kernel::CPtr<FixedMaskTip> tip = new FixedMaskTip(6, 5, value);
    for (int depth : {32, 64}) {
        auto target = Target(20, 16, depth, 0xFF000000);
        // Each 64-bit pixel has its alpha in bytes 6 and 7; both are set so that this target
        // starts opaque like the 32-bit one.
        if (depth == 64)
            Paint(*target, [](int, int, BYTE* p) { p[6] = p[7] = 0xFF; });
        Brush brush(tip.GetPtr());
        brush.SetColour(0x00FFFFFF);
        WinPaintContext context;
        context.SetTargetBitmap(target.GetPtr());
        context.SetTransform(O2DLtGeneral(0.25, 0, 0, 0, 0.25, 0));
        // The position is given in quarter pixels: 41 and 30 become 10.25 and 7.5.
        brush.Stamp(&context, 41, 30);
        // Outside the tip the mask counts as 0, which lets the formula below run over the whole
        // target, including the columns where the tip's edge is only partly present.
        const auto tipAt = [&](int i, int j) { return i >= 0 && j >= 0 && i < 6 && j < 5 ? value(i, j) : 0; };
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 20; ++x) {
                const int i = x - 7, j = y - 5, fx = 4, fy = 0;
                // Each target pixel mixes up to four mask pixels with weights that add up to 256.
                // At (8, 5) the mask values are 71 and 40, so (71 x 192 + 40 x 64) >> 8 = 63.
                // Column 13, just past the tip's six columns, still gets a quarter of the last
                // one.
                const int coverage = (tipAt(i, j) * (16 - fx) * (16 - fy) + tipAt(i, j - 1) * fy * (16 - fx) +
                                      tipAt(i - 1, j) * fx * (16 - fy) + tipAt(i - 1, j - 1) * fx * fy) >>
                                     8;
                if (depth == 32) {
                    // White on opaque black leaves the weight itself in each colour byte, so one
                    // byte shows the coverage.
                    EXPECT_EQ(target->Row(y)[4 * x], Div255(coverage * 255)) << x << ", " << y;
                } else {
                    const auto* pixel = reinterpret_cast<const std::uint16_t*>(target->Row(y)) + 4 * x;
                    // Multiplying by 257 widens a byte to 16 bits, as 255 x 257 = 65535. The
                    // product of two such values does not fit an int, hence the 64-bit type.
                    const std::uint64_t w = std::uint64_t(coverage) * 257 * 65535 / 65535;
                    EXPECT_EQ(pixel[0], w * 65535 / 65535) << x << ", " << y;
                    EXPECT_EQ(pixel[3], 65535);
                }
            }
    }
}

TEST(VevARBrushTest, SixtyFourBitFullCoverageIsFullWeight)
{
    Kernel::CPtr<VevARRoundBrushTip> tip = new VevARRoundBrushTip(3, 100, 25);
    auto target = Target(5, 5, 64, 0);
    // The pixels start with a half alpha and a trace of blue, so a weight just short of full would
    // leave some of either behind.
    Paint(*target, [](int, int, BYTE* p) { p[6] = p[7] = 0x80; p[0] = 0x11; });
    Brush brush(tip.GetPtr());
    brush.SetColour(0x000000FF);
    WinPaintContext context;
    context.SetTargetBitmap(target.GetPtr());
    brush.Stamp(&context, 2.5, 2.5);
    // Four 16-bit words make a pixel, so 8 words into row 2 is pixel 2, the centre of the stamp.
    const auto* pixel = reinterpret_cast<const std::uint16_t*>(target->Row(2)) + 8;
    EXPECT_EQ(pixel[2], 65535);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[3], 65535);
}

namespace {

// A stroke with random scatter, size and colour jitter, painted from a fresh random sequence.
std::vector<BYTE> JitteredStroke()
{
    // The sequence is restarted on each call, before anything draws a random number; otherwise a
    // second stroke would carry on where the first stopped and differ.
    LvSrand(1);
    Kernel::CPtr<VevARRoundBrushTip> tip = new VevARRoundBrushTip(12, 30, 20);
    tip->SetScatter(20);
    tip->SetScatterControl(VevARBrushTip::kControlRandom);
    tip->SetMinSize(40);
    tip->SetSizeControl(VevARBrushTip::kControlRandom);
    tip->SetColourJitter(true, 40, 30, 20);
    auto target = Target(80, 60, 32, 0xFF808080);
    Brush brush(tip.GetPtr());
    brush.SetColour(0x002080E0);
    WinPaintContext context;
    context.SetTargetBitmap(target.GetPtr());
    context.SetBrush(&brush);
    CPoint out;
    context.BeginStroke(10, 10);
    context.StrokeTo(out, 70, 30);
    context.StrokeTo(out, 20, 50);
    return PixelBytes(*target);
}

} // namespace

TEST(VevARBrushTest, JitteredStrokesRepeatExactlyOnEveryThread)
{
    const std::vector<BYTE> first = JitteredStroke();
    EXPECT_EQ(JitteredStroke(), first);
    std::vector<BYTE> a, b;
    // Each thread fills a vector of its own, and the vectors are read only after the joins. Twenty
    // rounds give the two strokes time to overlap, so random state shared between threads would be
    // likely to show.
    std::thread one([&] { for (int i = 0; i < 20; ++i) a = JitteredStroke(); });
    std::thread two([&] { for (int i = 0; i < 20; ++i) b = JitteredStroke(); });
    one.join();
    two.join();
    EXPECT_EQ(a, first);
    EXPECT_EQ(b, first);
    // Equal results would also come from strokes that paint nothing, so the painted pixels must
    // differ from the bare target.
    EXPECT_NE(first, PixelBytes(*Target(80, 60, 32, 0xFF808080)));
}

TEST(VevARBrushTest, TextureIsAnchoredToTheBitmapAndWeighedByDepth)
{
    Kernel::CPtr<CMemoryBitmap> texture = new CMemoryBitmap;
    ASSERT_TRUE(texture->Create(2, 1, 32, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft, TRUE, 0xFFFFFFFF));
    // The second pixel's three colour bytes become 0 while its alpha stays full, which makes the
    // texture one white and one black column.
    texture->Row(0)[4] = texture->Row(0)[5] = texture->Row(0)[6] = 0;
    // White has luminance (76 + 150 + 28) x 255 >> 8 = 253; a depth of 50 lifts every value by 127.
    struct Case {
        int depth, scale;
        bool inverted;
        int (*mask)(int x);
    };
    // Inverting turns 253 into 2 and 0 into 255. At depth 50, white gives 127 + 128 x 253 / 255 =
    // 253 in whole numbers and black stays at 127. At a scale of 200 each texture column is two
    // pixels wide.
    const Case cases[] = {
        {100, 100, false, [](int x) { return x % 2 == 0 ? 253 : 0; }},
        {100, 100, true, [](int x) { return x % 2 == 0 ? 2 : 255; }},
        {50, 100, false, [](int x) { return x % 2 == 0 ? 127 + 128 * 253 / 255 : 127; }},
        {100, 200, false, [](int x) { return (x / 2) % 2 == 0 ? 253 : 0; }},
    };
    for (const Case& c : cases) {
        Kernel::CPtr<VevARRoundBrushTip> tip = new VevARRoundBrushTip(8, 100, 25);
        tip->SetRoundness(100);
        tip->SetTexture(texture.GetPtr(), c.scale, c.depth, c.inverted, true);
        auto target = Target(20, 20, 32, 0xFF000000);
        Brush brush(tip.GetPtr());
        brush.SetColour(0x000000FF);
        WinPaintContext context;
        context.SetTargetBitmap(target.GetPtr());
        brush.Stamp(&context, 10, 10);
        // Columns 8 to 11 lie well inside the 8-pixel tip, where coverage is 255, so the red byte
        // shows the texture's share alone.
        for (int x = 8; x < 12; ++x)
            EXPECT_EQ(target->Row(10)[4 * x + 2], Div255(Div255(255 * c.mask(x)) * 255)) << c.depth << " " << c.scale << " " << c.inverted << " x " << x;
    }
}

TEST(VevARBrushTest, LibraryBlendingStampsWholePixelsAsTheOwnPath)
{
    // At a whole-pixel position the library's stamp and the engine's own are the same pixels,
    // on opaque, partly transparent and transparent targets, with and without preserved alpha
    // and with a selection.
    const auto value = [](int i, int j) { return 30 + i * 23 + j * 11; };
    Kernel::CPtr<FixedMaskTip> tip = new FixedMaskTip(8, 6, value);
    Kernel::CPtr<CMemoryBitmap> selection = Target(10, 10, 8);
    // The selection changes from pixel to pixel, so a mask shifted by one pixel or read as simply
    // on or off would give other results.
    Paint(*selection, [](int x, int y, BYTE* p) { *p = BYTE(x * 25 + y); });
    for (int alpha : {0, 100, 255})
        for (bool preserve : {false, true})
            for (bool selected : {false, true}) {
                CRegion region;
                region.SetMask(selection.GetPtr());
                // Moved to (3, 2), the 10 x 10 selection covers the whole stamp, which spans (3,
                // 3) to (10, 8).
                region.MoveTo(CPoint(3, 2));
                std::vector<BYTE> painted[2];
                // FALSE and TRUE serve as indexes 0 and 1, so the engine's own result is painted
                // first and the library's is compared with it.
                for (BOOL library : {FALSE, TRUE}) {
                    auto target = Target(16, 12, 32, 0x00406080u | (DWORD(alpha) << 24));
                    Brush brush(tip.GetPtr());
                    brush.SetColour(0x0030A0F0);
                    brush.SetOpacity(70);
                    brush.SetLibraryBlending(library);
                    WinPaintContext context;
                    context.SetTargetBitmap(target.GetPtr());
                    context.SetPreserveAlpha(preserve);
                    if (selected)
                        context.SetRegion(&region);
                    brush.Stamp(&context, 7, 6);
                    painted[library] = PixelBytes(*target);
                }
                EXPECT_EQ(painted[1], painted[0]) << alpha << " " << preserve << " " << selected;
                // The two paths would also agree if neither painted, so the result must differ
                // from the untouched target.
                EXPECT_NE(painted[1], PixelBytes(*Target(16, 12, 32, 0x00406080u | (DWORD(alpha) << 24))));
            }
}

TEST(VevARBrushTest, LibraryBlendingPlacesTheFlooredPositionAndKeepsToNormalMode)
{
    // The library stamps the mask's rectangle centred on the floored position: a 3 x 3 solid
    // tip at (5.9, 4.2) covers (4, 3) to (6, 5) fully and nothing else.
    Kernel::CPtr<FixedMaskTip> tip = new FixedMaskTip(3, 3, [](int, int) { return 255; });
    // Mode 0 is stamped by the library; with mode 1 the same call must leave the target black.
    for (int mode : {0, 1}) {
        auto target = Target(10, 10, 32, 0xFF000000);
        Brush brush(tip.GetPtr());
        brush.SetColour(0x000000FF);
        brush.SetLibraryBlending(TRUE);
        brush.SetBlendMode(mode);
        WinPaintContext context;
        context.SetTargetBitmap(target.GetPtr());
        brush.Stamp(&context, 5.9, 4.2);
        // The empty string means that every byte of every pixel matched. Byte 2 is red, the
        // brush's colour, and byte 3 is the alpha, which stays 255.
        const std::string difference = FirstDifference(*target, [&](int x, int y, int c) {
            const bool inside = mode == 0 && x >= 4 && x <= 6 && y >= 3 && y <= 5;
            return c == 3 ? 255 : (c == 2 && inside ? 255 : 0);
        });
        EXPECT_EQ(difference, "") << "mode " << mode;
    }
}

TEST(VevARBrushTest, StampsLeaveTheClipRectanglesAsTheyWere)
{
    Kernel::CPtr<FixedMaskTip> tip = new FixedMaskTip(6, 6, [](int, int) { return 200; });
    for (BOOL library : {FALSE, TRUE}) {
        auto target = Target(20, 20, 32, 0xFF000000);
        target->SetClipRect(CRect(2, 3, 9, 11));
        tip->GetTipMask()->SetClipRect(CRect(1, 1, 2, 2));
        Brush brush(tip.GetPtr());
        brush.SetLibraryBlending(library);
        brush.SetColour(0x00FFFFFF);
        WinPaintContext context;
        context.SetTargetBitmap(target.GetPtr());
        // The clip is set again after the bitmap went to the context, so the rectangle compared
        // below is the one in force just before the stamp.
        target->SetClipRect(CRect(2, 3, 9, 11));
        brush.Stamp(&context, 10, 10);
        EXPECT_EQ(target->GetClipRect(), CRect(2, 3, 9, 11));
        EXPECT_EQ(tip->GetTipMask()->GetClipRect(), CRect(1, 1, 2, 2));
        // Pixel (10, 10) lies outside the bitmap's own clip, which ends before x = 9, and must
        // still be painted with the mask's value of 200.
        EXPECT_EQ(target->Row(10)[4 * 10], Div255(200 * 255)) << "the context's clip, not the bitmap's, confines";
    }
}
