// Layer effects drawn under a layer from its alpha, and the picture resampling of the deformer.
#include "outside/raster/Deformer.h"
#include "outside/raster/LayerEffects.h"
#include "tests/outside/raster/RasterTestBitmap.h"

#include <gtest/gtest.h>

namespace {

using RasterTest::BufferBitmap;

// A 60 x 60 clear layer with an opaque white 20 x 20 square at (20, 20).
BufferBitmap Square()
{
    BufferBitmap layer(60, 60, 32);
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 40; ++x) {
            BYTE* p = layer.Row(y) + x * 4;
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    return layer;
}

TEST(CLayerEffects, AShadowReachesItsOffsetAndBlurAtTheScaleAndLiesUnderTheContent)
{
    CLayerEffects effects;
    EXPECT_TRUE(effects.GetVisibleArea(CRect(20, 20, 40, 40)).IsRectEmpty());
    effects.Add(CLayerEffect{CLayerEffect::DropShadow, RGB(0, 0, 0), 255, 3, 4, 4});
    // The offset of 4 moves the square to 24..44 and the blur of 3 widens it on each side to
    // 21..47. The area is that of the effect alone: it starts at 21 although the content starts at
    // 20.
    EXPECT_EQ(effects.GetVisibleArea(CRect(20, 20, 40, 40)), CRect(21, 21, 47, 47));
    effects.SetScale(2);
    // The scale doubles offset and blur alike but not the content's rectangle: 20..40 moves by 8
    // to 28..48 and grows by 6 to 22..54.
    EXPECT_EQ(effects.GetVisibleArea(CRect(20, 20, 40, 40)), CRect(22, 22, 54, 54));

    BufferBitmap layer = Square(), out(60, 60, 32);
    ASSERT_TRUE(effects.Open(&layer));
    ASSERT_TRUE(effects.PreProcess());
    ASSERT_TRUE(effects.Draw(out, 255));
    effects.Close();
    // The content stays on top and white; the shadow shows below and right of it, dark.
    const BYTE* inside = out.Row(30) + 30 * 4;
    EXPECT_EQ(inside[0], 255);
    EXPECT_EQ(inside[3], 255);
    // At scale 2 the shifted square covers 28..48, so (44, 44) lies in the shadow but outside the
    // content, which ends at 40. Pixel (10, 10) below is outside the visible area 22..54 and has
    // to stay clear.
    const BYTE* shadow = out.Row(44) + 44 * 4;
    EXPECT_GT(shadow[3], 100);
    EXPECT_LT(shadow[0], 10);
    EXPECT_EQ((out.Row(10) + 10 * 4)[3], 0);
}

TEST(CLayerEffects, GlowsAndOutlinesSurroundTheContentAndWrongDepthsAreRefused)
{
    for (CLayerEffect::Kind kind : {CLayerEffect::OuterGlow, CLayerEffect::Outline}) {
        CLayerEffects effects;
        effects.Add(CLayerEffect{kind, RGB(255, 0, 0), 255, 4, 0, 0});
        BufferBitmap layer = Square(), out(60, 60, 32);
        ASSERT_TRUE(effects.Open(&layer) && effects.PreProcess() && effects.Draw(out, 255));
        // Column 18 is two pixels left of the content, within the size of 4, while column 2 is 18
        // pixels away and beyond it. The red of the effect is read from byte 2, as the pixels are
        // stored blue first.
        const BYTE* left = out.Row(30) + 18 * 4;
        EXPECT_GT(left[3], 60) << kind;
        EXPECT_GT(left[2], 200) << kind;
        EXPECT_EQ((out.Row(30) + 2 * 4)[3], 0) << kind;
    }
    CLayerEffects effects;
    BufferBitmap grey(10, 10, 8), out(10, 10, 32), small(5, 5, 32);
    EXPECT_FALSE(effects.Open(&grey));
    BufferBitmap layer = Square();
    // The same object opens a proper layer after refusing the grey one. Draw then refuses a target
    // of 5 x 5 for a layer of 60 x 60.
    ASSERT_TRUE(effects.Open(&layer) && effects.PreProcess());
    EXPECT_FALSE(effects.Draw(small, 255));
}

TEST(CDeformer, PicturesAreResampledThroughTheTransformWithTheirOption)
{
    // A 4 x 4 picture of four coloured quarters, doubled.
    BufferBitmap picture(4, 4, 24);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            BYTE* p = picture.Row(y) + x * 3;
            p[0] = x < 2 ? 200 : 0;
            p[1] = y < 2 ? 100 : 0;
            p[2] = 50;
        }
    for (int option : {CDeformer::ResampleNearest, CDeformer::ResampleBilinear, CDeformer::ResampleFiltered}) {
        CDeformer deformer;
        deformer.SetTransform(O2DLtScale(2.0));
        deformer.SetResampleOption(option);
        const CRect part(0, 0, 4, 4);
        ASSERT_EQ(deformer.GetResultBounds(part), CRect(0, 0, 8, 8));
        BufferBitmap out(8, 8, 24);
        ASSERT_TRUE(deformer.DeformPicture(picture, part, out));
        // The corners of the result come from the corners of the picture, whose neighbours have
        // the same colour, so the three options must agree there exactly.
        EXPECT_EQ((out.Row(0))[0], 200) << option;
        EXPECT_EQ((out.Row(7) + 7 * 3)[1], 0) << option;
        EXPECT_EQ((out.Row(7) + 7 * 3)[2], 50) << option;
        BufferBitmap wrong(7, 8, 24);
        EXPECT_FALSE(deformer.DeformPicture(picture, part, wrong));
    }
    // Halved with the filter, each result pixel averages its two by two footprint.
    CDeformer half;
    half.SetTransform(O2DLtScale(0.5));
    BufferBitmap out(2, 2, 24);
    // The footprint of each result pixel lies within one quarter, so the average is that quarter's
    // own colour: blue 200 at (0, 0) and 0 at (1, 1). No option is set on this deformer, so its
    // default does the work.
    ASSERT_TRUE(half.DeformPicture(picture, CRect(0, 0, 4, 4), out));
    EXPECT_EQ(out.Row(0)[0], 200);
    EXPECT_EQ((out.Row(1) + 3)[0], 0);
}

} // namespace
