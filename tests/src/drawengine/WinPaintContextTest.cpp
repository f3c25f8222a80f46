// The paint context: its clip against the target, its transform and the strokes it hands on.
#include "src/drawengine/CMemoryBitmap.h"
#include "src/drawengine/CRegion.h"
#include "src/drawengine/VevARBrush.h"
#include "src/drawengine/VevARRoundBrushTip.h"
#include "src/drawengine/WinPaintContext.h"

#include <gtest/gtest.h>

TEST(WinPaintContextTest, ClipFollowsTheTargetAndTheTransform)
{
    Kernel::CPtr<CMemoryBitmap> target = new CMemoryBitmap;
    ASSERT_TRUE(target->Create(640, 480, 32, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft));
    WinPaintContext context;
    // The clip list holds one rectangle from the start, though an empty one, so code that takes
    // the first entry finds it even without a target.
    EXPECT_EQ(context.GetClips().size(), 1u);
    EXPECT_TRUE(context.GetClipBounds().IsRectEmpty());
    EXPECT_EQ(context.GetOption(), 8);
    EXPECT_EQ(context.GetOwnerSetting(0), -1);
    EXPECT_EQ(context.GetOwnerSetting(2), 0xFFFFFF);

    // Setting a target puts the option back to 8, so an option meant to last has to be set after
    // the target.
    context.SetOption(1);
    context.SetTargetBitmap(target.GetPtr());
    EXPECT_EQ(context.GetOption(), 8);
    // A null clip stands for the whole target.
    context.SetClip(nullptr);
    ASSERT_EQ(context.GetClips().size(), 1u);
    EXPECT_EQ(context.GetClips()[0], CRect(0, 0, 640, 480));

    struct Case {
        CRect rect;
        CRect clip;
    };
    // Clip rectangles are given before the transform: (1000, 800, 2000, 1200) halves to (500, 400,
    // 1000, 600) and is then cut to the 640 by 480 target. The third case lands wholly outside and
    // leaves one empty rectangle, not an empty list.
    context.SetTransform(O2DLtGeneral(0.5, 0, 0, 0, 0.5, 0));
    for (const Case& c : {Case{CRect(100, 100, 300, 200), CRect(50, 50, 150, 100)},
                          Case{CRect(1000, 800, 2000, 1200), CRect(500, 400, 640, 480)},
                          Case{CRect(2000, 2000, 2400, 2400), CRect()}}) {
        // Each call replaces the clip before it. If clips were intersected instead, the second
        // case would come out empty.
        context.SetClip(&c.rect);
        ASSERT_EQ(context.GetClips().size(), 1u);
        EXPECT_EQ(context.GetClipBounds(), c.clip);
    }
}

TEST(WinPaintContextTest, TransformAndSharedFlagReturnWhatTheyReplace)
{
    WinPaintContext context;
    const O2DLtGeneral first(0.0625, 0.01, 3.5, -0.02, 0.0625, 7.25), second(2, 0, 1, 0, 2, 1);
    EXPECT_EQ(context.SetTransform(first), O2DLtGeneral());
    // The new transform replaces the old one and is not combined with it; the old one comes back
    // so that a caller can restore it.
    EXPECT_EQ(context.SetTransform(second), first);
    EXPECT_EQ(context.GetTransform(), second);
    // The flag is static and outlives this context, so the test puts the old value back for
    // whatever runs next.
    const int before = WinPaintContext::SetSharedFlag(5);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(WinPaintContext::SetSharedFlag(before), 5);
}

TEST(WinPaintContextTest, StrokesPaintThroughTheBrush)
{
    Kernel::CPtr<CMemoryBitmap> target = new CMemoryBitmap;
    ASSERT_TRUE(target->Create(100, 40, 32, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft, TRUE, 0xFF000000));
    Kernel::CPtr<VevARRoundBrushTip> tip = new VevARRoundBrushTip(10, 100, 25);
    VevARBrush brush(tip.GetPtr());
    brush.SetColour(0x000000FF);
    WinPaintContext context;
    // The target is set before the clip, because the clip is cut to the target's bounds.
    context.SetTargetBitmap(target.GetPtr());
    context.SetBrush(&brush);
    const CRect clip(0, 0, 50, 40);
    context.SetClip(&clip);
    // The stroke runs from x = 10 to 90, but the clip ends before x = 50, so 49 is the last column
    // painted. A tip of 10 pixels around y = 20 stays well clear of y = 5.
    context.BeginStroke(10, 20);
    CPoint out;
    context.StrokeTo(out, 90, 20);
    EXPECT_EQ(target->GetPixel(30, 20), 0xFF0000FFu);
    EXPECT_EQ(target->GetPixel(49, 20), 0xFF0000FFu);
    EXPECT_EQ(target->GetPixel(60, 20), 0xFF000000u) << "outside the clip";
    EXPECT_EQ(target->GetPixel(30, 5), 0xFF000000u) << "above the tip";
}

TEST(WinPaintContextTest, SelectionConfinesTheStamps)
{
    Kernel::CPtr<CMemoryBitmap> target = new CMemoryBitmap;
    ASSERT_TRUE(target->Create(40, 40, 32, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft, TRUE, 0xFF000000));
    Kernel::CPtr<VevARRoundBrushTip> tip = new VevARRoundBrushTip(20, 100, 25);
    VevARBrush brush(tip.GetPtr());
    brush.SetColour(0x000000FF);
    CRegion region;
    Kernel::CPtr<LockedBitmap> mask = CRegion::CreateMask(10, 10, 0);
    ASSERT_TRUE(mask);
    // Only the left half of the mask is open: 255 lets paint through and 0 holds it back.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            mask->Row(y)[x] = x < 5 ? 255 : 0;
    region.SetMask(mask.GetPtr());
    region.MoveTo(CPoint(15, 15));
    WinPaintContext context;
    context.SetTargetBitmap(target.GetPtr());
    context.SetRegion(&region);
    // The tip covers about x = 10 to 30 and the mask x = 15 to 24, open up to 19. So 16 is
    // painted, 21 is under the tip but masked, and 12 is under the tip but left of the region.
    brush.Stamp(&context, 20, 20);
    EXPECT_EQ(target->GetPixel(16, 20), 0xFF0000FFu);
    EXPECT_EQ(target->GetPixel(21, 20), 0xFF000000u) << "masked out";
    EXPECT_EQ(target->GetPixel(12, 20), 0xFF000000u) << "outside the selection";
}
