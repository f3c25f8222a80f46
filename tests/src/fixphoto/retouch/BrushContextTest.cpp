// The brush context: the scratch's margin, the area selector, composites that always start from
// the stroke's snapshot, the smooth-skin mix formulas and a rebinding to a cropped photo.
#include "RetouchFixture.h"
#include "outside/kernel/PixelMath.h"
#include "outside/raster/SolidBrushBlend.h"
#include "tests/src/imaging/BitmapTestSupport.h"

using namespace RetouchTest;

namespace {

// A context bound to a snapshot of the photo and to the photo itself as output.
struct BoundContext {
    // Members are initialised in the order of their declaration, output before snapshot. The clone
    // is made before a test paints, so it keeps the untouched picture that composites start from.
    explicit BoundContext(Kernel::CPtr<LtUserMemBitmap> picture) : output(picture), snapshot(picture->Clone())
    {
        context = new BrushContext;
        context->Attach(snapshot.GetPtr(), output.GetPtr());
    }
    // Paints coverage alpha in colour (blue, green, red) straight into the paint layer.
    void Paint(const CRect& rect, int alpha, BYTE blue = 255, BYTE green = 255, BYTE red = 255)
    {
        LtUserMemBitmap* layer = context->GetPaintLayer();
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x) {
                BYTE* p = layer->GetScanLine(y) + 4 * x;
                p[0] = blue, p[1] = green, p[2] = red, p[3] = BYTE(alpha);
            }
        // Direct writes to the layer do not report themselves. Without this rectangle a composite
        // of kAreaDirty would have no area to work on.
        context->SetDirtyRect(rect);
    }
    // Declared before the context, so they are released after it: members are destroyed in reverse
    // order.
    Kernel::CPtr<LtUserMemBitmap> output, snapshot;
    Kernel::CPtr<BrushContext> context;
};

TEST(BrushContext, ScratchGrowsWithAThirtyPercentMarginAndIsKeptWhileAreasFit)
{
    BoundContext bound(BitmapTest::Filled(300, 200, {10, 20, 30, 255}));
    const struct {
        int w, h, scratchW, scratchH;
    } steps[] = {{100, 40, 130, 52}, {120, 50, 130, 52}, {140, 10, 182, 13}, {120, 50, 156, 65}};
    // 100 x 40 grows by 30 percent to 130 x 52, and 120 x 50 fits into that and changes nothing.
    // 140 is too wide, so a new scratch of 182 x 13 is made from this request alone, without
    // keeping the old height. That is too low for the next 50 rows, which leads to 156 x 65.
    for (const auto& step : steps) {
        bound.context->EnsureScratch(step.w, step.h);
        ASSERT_TRUE(bound.context->GetScratch());
        EXPECT_EQ(CSize(bound.context->GetScratch()->GetWidth(), bound.context->GetScratch()->GetHeight()),
                  CSize(step.scratchW, step.scratchH))
            << step.w << " x " << step.h;
    }
}

TEST(BrushContext, AreaSelectorNoneTouchesNothing)
{
    BoundContext bound(RetouchTest::Photo());
    const Kernel::CPtr<LtUserMemBitmap> before = bound.output->Clone();
    bound.Paint(CRect(10, 10, 40, 30), 255);
    // Blend mode, full coverage and a dirty rectangle are all in place, so the selector is the
    // only reason for nothing to happen.
    bound.context->SetBlendMode([] { BrushBlendMode m; m.SetBlendType(BlendMode::kDodge); return m; }());
    EXPECT_TRUE(bound.context->Composite(BrushContext::kAreaNone).IsRectEmpty());
    EXPECT_TRUE(bound.context->CompositeMask(bound.snapshot.GetPtr(), bound.snapshot.GetPtr(), BrushContext::kAreaNone)
                    .IsRectEmpty());
    // SameAs describes a difference as text, and an empty text means that the bitmaps are equal.
    EXPECT_EQ(BitmapTest::SameAs(bound.output.GetPtr(), before.GetPtr()), "");
}

TEST(BrushContext, RepeatedCompositesOfOneStrokeStartFromTheSnapshot)
{
    BoundContext bound(RetouchTest::Photo());
    BrushBlendMode dodge;
    dodge.SetBlendType(BlendMode::kDodge);
    bound.context->SetBlendMode(dodge);
    // Partial opacity matters: a second composite that started from the output instead of the
    // snapshot would lighten the pixels again and show up in the comparison.
    bound.context->SetOpacity(127);
    const CRect spot(20, 15, 60, 45);
    bound.Paint(spot, 200);
    EXPECT_EQ(bound.context->Composite(BrushContext::kAreaDirty), spot);
    // Cloned between the two composites, since the second one writes into the same output.
    const Kernel::CPtr<LtUserMemBitmap> once = bound.output->Clone();
    EXPECT_EQ(bound.context->Composite(BrushContext::kAreaDirty), spot);
    EXPECT_EQ(BitmapTest::SameAs(bound.output.GetPtr(), once.GetPtr()), "");
    // And it did lighten, once: the snapshot is still the photo as it was.
    EXPECT_GT(Channel(once.GetPtr(), 30, 20, 1), Channel(bound.snapshot.GetPtr(), 30, 20, 1));
}

TEST(BrushContext, MaskCompositeMixesTheBlurredPixelByCoverage)
{
    // The three values take the three paths of the mix: full coverage copies the blurred pixel,
    // none leaves the photo, and 128 blends the two.
    for (const int coverage : {255, 128, 0}) {
        BoundContext bound(RetouchTest::Photo());
        const Kernel::CPtr<LtUserMemBitmap> blurred =
            BitmapTest::Make(bound.output->GetWidth(), bound.output->GetHeight(), 32, [](int x, int y, BYTE* p) {
                p[0] = BYTE(x * 3), p[1] = BYTE(y * 5), p[2] = BYTE(x + y), p[3] = 255;
            });
        const CRect area(5, 7, 45, 33);
        bound.Paint(area, coverage);
        EXPECT_EQ(bound.context->CompositeMask(bound.snapshot.GetPtr(), blurred.GetPtr(), BrushContext::kAreaDirty), area);
        // The expected value is worked out for each pixel of the picture, so a write outside the
        // area is found as well.
        EXPECT_EQ(BitmapTest::FirstDifference(bound.output.GetPtr(),
                                              [&](int x, int y) {
                                                  const BYTE* d = bound.snapshot->GetScanLine(y) + 4 * x;
                                                  const BYTE* s = blurred->GetScanLine(y) + 4 * x;
                                                  if (!area.PtInRect(CPoint(x, y)) || coverage == 0)
                                                      return BitmapTest::Bytes(d, 4);
                                                  if (coverage == 255)
                                                      return BitmapTest::Bytes(s, 4);
                                                  BYTE mixed[4] = {255, 255, 255, 255};
                                                  for (int c = 0; c < 3; ++c)
                                                      mixed[c] = BYTE(Div255(d[c] * 127 + s[c] * 128));
                                                  return BitmapTest::Bytes(mixed, 4);
                                              }),
                  "")
            << "coverage " << coverage;
    }
}

TEST(BrushContext, MaskBlendOverPartlyTransparentPixelsIsPremultipliedOver)
{
    const Kernel::CPtr<LtUserMemBitmap> destination = BitmapTest::Filled(4, 1, {200, 100, 50, 0});
    // Bytes 3, 7, 11 and 15 are the alphas of the four pixels, which makes the first transparent
    // and the others half opaque.
    destination->GetScanLine(0)[3] = 0;
    destination->GetScanLine(0)[7] = 128;
    destination->GetScanLine(0)[11] = 128;
    destination->GetScanLine(0)[15] = 128;
    const Kernel::CPtr<LtUserMemBitmap> blurred = BitmapTest::Filled(4, 1, {10, 20, 30, 255});
    const Kernel::CPtr<LtUserMemBitmap> coverage = BitmapTest::Filled(4, 1, {0, 0, 0, 100});
    // Pixel 1 gets full coverage and pixel 2 none; pixels 0 and 3 keep the 100 from the fill. Each
    // pixel thus meets a different case of the blend.
    coverage->GetScanLine(0)[7] = 255;
    coverage->GetScanLine(0)[11] = 0;
    BrushContext::MaskBlend(destination.GetPtr(), blurred.GetPtr(), coverage.GetPtr(), CRect(0, 0, 4, 1), O2DLtGeneral());
    // Transparent: the blurred colour with the coverage as alpha; full coverage: the blurred
    // colour; none: unchanged; else the premultiplied mix, un-premultiplied.
    const int a = 128 + Div255(127 * 100);
    BYTE mixed[4] = {0, 0, 0, BYTE(a)};
    const int d[3] = {200, 100, 50}, s[3] = {10, 20, 30};
    // 155 is 255 - 100, the share left to the destination. For the first channel that is about 61
    // from 200 * 128 * 155 and about 4 from 10 * 100; dividing the sum by the new alpha of about
    // 178 and scaling by 255 gives roughly 93.
    for (int c = 0; c < 3; ++c)
        mixed[c] = BYTE(RoundHalfUp((Div255Squared(d[c] * 128 * 155) + Div255(s[c] * 100)) * 255.0 / a));
    EXPECT_EQ(BitmapTest::Pixel(destination.GetPtr(), 0, 0), "(10, 20, 30, 100)");
    EXPECT_EQ(BitmapTest::Pixel(destination.GetPtr(), 1, 0), "(10, 20, 30, 255)");
    EXPECT_EQ(BitmapTest::Pixel(destination.GetPtr(), 2, 0), "(200, 100, 50, 128)");
    EXPECT_EQ(BitmapTest::Pixel(destination.GetPtr(), 3, 0), BitmapTest::Bytes(mixed, 4));
}

TEST(BrushContext, ANewStrokeWipesThePreviousPaintAndACroppedPhotoGetsItsOwnLayer)
{
    BoundContext bound(RetouchTest::Photo());
    bound.Paint(CRect(0, 0, 10, 10), 255);
    const Kernel::CPtr<LtUserMemBitmap> sameSize = bound.output->Clone();
    // The bitmap has the same size, so the layer has no need to change its dimensions. Its old
    // coverage must still be gone, or the last stroke would show up again in the next.
    bound.context->Reattach(sameSize.GetPtr(), bound.output.GetPtr(), TRUE);
    EXPECT_EQ(Channel(bound.context->GetPaintLayer(), 5, 5, 3), 0);
    EXPECT_TRUE(bound.context->GetDirtyRect().IsRectEmpty());

    const Kernel::CPtr<LtUserMemBitmap> cropped = BitmapTest::Filled(50, 20, {1, 2, 3, 255});
    const Kernel::CPtr<LtUserMemBitmap> croppedSnapshot = cropped->Clone();
    bound.context->Reattach(croppedSnapshot.GetPtr(), cropped.GetPtr(), TRUE);
    LtUserMemBitmap* layer = bound.context->GetPaintLayer();
    EXPECT_EQ(CSize(layer->GetWidth(), layer->GetHeight()), CSize(50, 20));
    // The brush is confined to the new picture too.
    EXPECT_EQ(bound.context->GetClipBounds(), CRect(0, 0, 50, 20));
    Kernel::CPtr<Brush> brush = RoundBrush(30, 0xFFFFFF);
    bound.context->SetBrush(brush.GetPtr());
    // Positions are in sixteenths of a pixel, so this is (45, 10). A brush of size 30 reaches 15
    // pixels each way, from 30 to 60 across and from -5 to 25 down; clipped to the 50 x 20 picture
    // that leaves (30, 0, 50, 20).
    bound.context->BeginStroke(45 * 16, 10 * 16);
    EXPECT_EQ(bound.context->GetBrushChangedRect(), CRect(30, 0, 50, 20));
}

} // namespace
