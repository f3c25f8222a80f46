// Glyph outlines of text against the font file, quick shapes and quad tests.
#include "outside/2d/O2DDblQuad.h"
#include "outside/2d/O2DLtPlanar.h"
#include "outside/2d/O2DMatrix3x3.h"
#include "outside/2d/O2DQuickShape.h"
#include "outside/2d/O2DTextOutline.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Describes a font whose em is height units tall: a negative lfHeight means character height, not
// cell height. The name is copied without its terminator, so the zeroed structure supplies it and
// the name must be shorter than lfFaceName.
LOGFONT Font(const char16_t* face, int height, bool underline = false)
{
    LOGFONT font{};
    font.lfHeight = -height;
    font.lfWeight = 400;
    font.lfUnderline = underline ? 1 : 0;
    std::memcpy(font.lfFaceName, face, std::char_traits<char16_t>::length(face) * sizeof(char16_t));
    return font;
}

TEST(O2DTextOutline, ALetterHasTheFontFilesOwnOutlineUnhintedThroughTheTransform)
{
    O2DTextOutline text;
    // At a height of 2048 one font unit equals one output unit, so the glyph's own measurements
    // can be compared directly.
    ASSERT_TRUE(text.SelectFont(Font(u"Arial", 2048)));
    O2DOutline outline;
    // Flipped so y grows downwards, the baseline 2048 below the top.
    const O2DLtGeneral place = O2DLtScale(1, -1) + O2DLtTranslate(0, 2048);
    ASSERT_TRUE(text.GetOutline(u"H", place, 4, outline));
    const O2DDblRect box = outline.GetBBox();
    // Liberation Sans' "H": 1144 by 1409 units, its foot on the baseline.
    EXPECT_NEAR(box.Width(), 1144, 1);
    EXPECT_NEAR(box.Height(), 1409, 1);
    EXPECT_NEAR(box.bottom, 2048, 0.5);
    // This point falls in the left stem; the next one falls between the stems, above the crossbar.
    EXPECT_TRUE(O2DGeometry::IsPointInRegion(outline, {box.left + 50, box.bottom - 700}));
    EXPECT_FALSE(O2DGeometry::IsPointInRegion(outline, {box.left + box.Width() / 2, box.bottom - 1200}));

    O2DOutline underlined;
    ASSERT_TRUE(text.SelectFont(Font(u"Arial", 2048, true)));
    ASSERT_TRUE(text.GetOutline(u"H", place, 4, underlined));
    // The underline adds a single figure, which lies below the baseline and so pushes the bottom
    // of the box down.
    EXPECT_GT(underlined.GetBBox().bottom, box.bottom + 100);
    EXPECT_EQ(underlined.GetFigureCount(), outline.GetFigureCount() + 1);

    // Without a selected font there is nothing to outline, and GetOutline reports false.
    O2DTextOutline none;
    EXPECT_FALSE(none.GetOutline(u"H", place, 4, outline));
}

TEST(O2DQuickShape, ShapeZeroCoversItsRectangle)
{
    ASSERT_GE(O2DQuickShapesLibrary::Instance().GetNumQuickShapes(), 1);
    // The caller owns the new shape; an index below 0 gives null instead.
    std::unique_ptr<O2DQuickShape> shape(O2DQuickShapesLibrary::Instance().CreateQuickShape(0));
    ASSERT_TRUE(shape);
    EXPECT_EQ(O2DQuickShapesLibrary::Instance().CreateQuickShape(-1), nullptr);
    O2DOutline outline;
    const O2DLtScale twice(2.0);
    // The optional transform applies after the shape is fitted to the rectangle, so all four edges
    // double.
    shape->GetOutline(outline, O2DDblRect(10, 20, 110, 70), &twice);
    EXPECT_EQ(outline.GetBBox(), O2DDblRect(20, 40, 220, 140));
}

TEST(O2DDblQuad, ARotatedQuadKnowsItsBoxAndItsInside)
{
    O2DDblQuad quad(O2DDblRect(-10, -10, 10, 10));
    // Turned by 45 degrees, the corners land on the axes, at 10 times the root of 2. Inside then
    // means |x| + |y| up to 14.142.
    quad.Transform(O2DLtRotate(4500));
    const O2DDblRect box = quad.GetBBox();
    EXPECT_NEAR(box.right, 14.142, 0.01);
    EXPECT_TRUE(quad.PtInQuad({13, 0}));
    // (9, 9) is within the bounding box, but 9 + 9 = 18 is beyond the slanted edge, so a box test
    // alone would fail here.
    EXPECT_FALSE(quad.PtInQuad({9, 9}));
    EXPECT_TRUE(quad.PtInQuad({0, 0}));
}

TEST(O2DMatrix3x3, AQuadThroughTheMatrixOfATransformLandsWhereTheTransformPutsIt)
{
    const O2DLtGeneral place = O2DLtScale(2, 3) + O2DLtRotate(9000) + O2DLtTranslate(5, 7);
    O2DDblQuad byTransform(O2DDblRect(1, 2, 4, 6)), byMatrix(O2DDblRect(1, 2, 4, 6));
    byTransform.Transform(place);
    // Splitting the transform into two matrices also checks the order of Then. Vertex 0, at (1,
    // 6), scales to (2, 18), turns to (-18, 2) and moves to (-13, 9).
    byMatrix.Transform(O2DMatrix3x3(O2DLtScale(2, 3)).Then(O2DMatrix3x3(O2DLtRotate(9000) + O2DLtTranslate(5, 7))));
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(byMatrix.GetVertex(i).x, byTransform.GetVertex(i).x, 1e-9);
        EXPECT_NEAR(byMatrix.GetVertex(i).y, byTransform.GetVertex(i).y, 1e-9);
    }
    // Its scale and turn come back out of the combined transform.
    const O2DLtGeneral turned = O2DLtScale(2, 3) + O2DLtRotate(3000);
    EXPECT_NEAR(turned.GetScale().GetRx(), 2, 1e-9);
    EXPECT_NEAR(turned.GetScale().GetRy(), 3, 1e-9);
    // The angle must come back as exactly 3000, although the coefficients it is read from are
    // rounded.
    EXPECT_EQ(turned.GetRotation(), 3000);
    EXPECT_EQ(O2DLtPlanar(turned).GetRotation(), 3000);
}

} // namespace
