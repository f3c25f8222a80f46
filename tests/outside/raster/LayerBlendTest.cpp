// The layer blend of the retouch brushes: the amount from the layer's alpha and the opacity,
// what each blend type does to a pixel, the transform that places the layer, and what it refuses.
#include "RasterTestBitmap.h"
#include "outside/kernel/PixelMath.h"
#include "outside/raster/LayerBlend.h"
#include "outside/raster/SolidBrushBlend.h"

#include <gtest/gtest.h>

#include <cstdlib>

using RasterTest::BufferBitmap;

namespace {

// A picture of varied opaque colours and a layer of one colour at one alpha.
BufferBitmap Picture(int width, int height)
{
    BufferBitmap bitmap(width, height, 32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* p = bitmap.At(x, y);
            // Over the 20 x 9 pictures blue reaches 19 * 13 = 247 and green 8 * 29 = 232, so
            // neither wraps; only red does. The values depend on x and y alone, so a second call
            // gives an identical picture to compare with.
            p[0] = BYTE(x * 13 % 256), p[1] = BYTE(y * 29 % 256), p[2] = BYTE((x * y * 7 + 40) % 256), p[3] = 255;
        }
    return bitmap;
}

BufferBitmap Layer(int width, int height, BYTE blue, BYTE green, BYTE red, BYTE alpha)
{
    BufferBitmap bitmap(width, height, 32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* p = bitmap.At(x, y);
            p[0] = blue, p[1] = green, p[2] = red, p[3] = alpha;
        }
    return bitmap;
}

TEST(LayerBlend, DodgeLightensAndTheTintsOnlyMoveTowardsTheLayerColour)
{
    const int types[] = {BlendMode::kDodge, BlendMode::kSunTan, BlendMode::kColourCorrection};
    for (const int type : types) {
        const BufferBitmap before = Picture(20, 9);
        BufferBitmap picture = Picture(20, 9);
        const BufferBitmap layer = Layer(20, 9, 41, 80, 110, 255);
        ASSERT_TRUE(BlendLayerLT(&picture, &layer, O2DLtGeneral(), 255, type));
        // A blend that did nothing would satisfy both inequalities below, since now would equal
        // was. The sum over the 20 * 9 * 3 = 540 colour values has to pass 500 to show that the
        // type really moved the picture.
        long moved = 0;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 20; ++x)
                for (int c = 0; c < 3; ++c) {
                    const int was = before.At(x, y)[c], now = picture.At(x, y)[c], l = layer.At(x, y)[c];
                    if (type == BlendMode::kDodge)
                        ASSERT_GE(now, was) << x << ", " << y;
                    else
                        ASSERT_LE(std::abs(now - l), std::abs(was - l)) << type << " at " << x << ", " << y;
                    moved += std::abs(now - was);
                }
        EXPECT_GT(moved, 500) << type;
        EXPECT_EQ(picture.At(3, 3)[3], 255) << "alpha is kept";
    }
}

TEST(LayerBlend, TheAmountIsTheLayersAlphaTimesTheOpacity)
{
    const struct {
        int alpha, opacity;
    } cases[] = {{255, 255}, {255, 127}, {128, 200}, {0, 255}, {255, 0}};
    for (const auto& c : cases) {
        BufferBitmap picture = Layer(4, 4, 20, 40, 60, 255);
        const BufferBitmap layer = Layer(4, 4, 220, 200, 180, BYTE(c.alpha));
        ASSERT_TRUE(BlendLayerLT(&picture, &layer, O2DLtGeneral(), c.opacity, BlendMode::kNormal));
        // With alpha 128 and opacity 200 the amount is 25600 / 255, about 100, and blue becomes
        // (20 * 155 + 220 * 100) / 255, about 98. An alpha or an opacity of 0 gives amount 0, and
        // the picture keeps its 20 and 60.
        const int amount = Div255(c.alpha * c.opacity);
        EXPECT_EQ(picture.At(1, 1)[0], Div255(20 * (255 - amount) + 220 * amount)) << c.alpha << ", " << c.opacity;
        EXPECT_EQ(picture.At(1, 1)[2], Div255(60 * (255 - amount) + 180 * amount));
    }
}

TEST(LayerBlend, TheTransformPlacesTheLayerAndTheClipBoundsTheBlend)
{
    // The target is a scratch of 4 x 3 standing for the layer's pixels (5, 2)..(9, 5).
    BufferBitmap scratch = Layer(6, 3, 0, 0, 0, 255);
    BufferBitmap layer = Layer(12, 8, 0, 0, 0, 0);
    layer.At(6, 3)[3] = 255;
    layer.At(6, 3)[0] = 200;
    scratch.SetClipRect(CRect(0, 0, 4, 3));
    // The transform leads from the target to the layer: scratch pixel (1, 1) reads layer pixel (1
    // + 5, 1 + 2) = (6, 3), the only one that is not clear. Taken the other way round, that pixel
    // would land at (11, 5), outside the scratch, and nothing would turn 200.
    ASSERT_TRUE(BlendLayerLT(&scratch, &layer, O2DLtGeneral(O2DLtTranslate(5, 2)), 255, BlendMode::kNormal));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(scratch.At(x, y)[0], x == 1 && y == 1 ? 200 : 0) << x << ", " << y;
}

TEST(LayerBlend, RefusesOtherDepthsTypesAndTurningTransforms)
{
    BufferBitmap picture = Picture(4, 4);
    const BufferBitmap layer = Layer(4, 4, 1, 2, 3, 255);
    BufferBitmap rgb(4, 4, 24);
    EXPECT_FALSE(BlendLayerLT(&rgb, &layer, O2DLtGeneral(), 255, BlendMode::kDodge));
    EXPECT_FALSE(BlendLayerLT(&picture, &layer, O2DLtGeneral(), 255, 3));
    EXPECT_FALSE(BlendLayerLT(&picture, &layer, O2DLtGeneral(O2DLtRotate(30)), 255, BlendMode::kDodge));
    EXPECT_FALSE(BlendLayerLT(&picture, nullptr, O2DLtGeneral(), 255, BlendMode::kDodge));
    // The last three refused calls were all given picture, so comparing it with a freshly made one
    // shows that a refusal comes before the first write.
    const BufferBitmap untouched = Picture(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(std::memcmp(picture.At(x, y), untouched.At(x, y), 4), 0);
}

} // namespace
