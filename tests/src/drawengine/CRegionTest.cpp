// Selection regions and draw objects: placement, membership, trimming and the stored forms,
// including the older raw-mask form whose byte count must match its rectangle.
#include "DrawEngineTestSupport.h"
#include "src/drawengine/CRegion.h"
#include "src/drawengine/LockedBitmap.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace DrawEngineTest;

namespace {

// A w x h mask with the block inside set to 255.
Kernel::CPtr<LockedBitmap> Mask(int width, int height, const CRect& inside)
{
    Kernel::CPtr<LockedBitmap> mask = CRegion::CreateMask(width, height, 0);
    EXPECT_TRUE(mask);
    Paint(*mask, [&](int x, int y, BYTE* p) { *p = inside.PtInRect(CPoint(x, y)) ? 255 : 0; });
    return mask;
}

} // namespace

TEST(CRegionTest, ContainsFollowsTheMaskWhereTheRegionLies)
{
    CRegion region;
    EXPECT_TRUE(region.IsEmpty());
    region.SetMask(Mask(10, 6, CRect(0, 0, 10, 6)).GetPtr());
    region.MoveTo(CPoint(20, 30));
    EXPECT_EQ(region.GetBounds(), CRect(20, 30, 30, 36));
    EXPECT_FALSE(region.IsEmpty());
    EXPECT_TRUE(region.Contains(20, 30));
    EXPECT_TRUE(region.Contains(29, 35));
    EXPECT_FALSE(region.Contains(30, 35)) << "one pixel right of the mask";
    EXPECT_FALSE(region.Contains(19, 30));
    region.Offset(-5, 2);
    EXPECT_EQ(region.GetBounds(), CRect(15, 32, 25, 38));
    region.Transform(O2DLtTranslate(5, -2), TRUE);
    EXPECT_EQ(region.GetBounds(), CRect(20, 30, 30, 36));
}

TEST(CRegionTest, TrimCutsTheMaskToItsContent)
{
    CRegion empty;
    empty.SetMask(Mask(8, 8, CRect()).GetPtr());
    empty.Trim();
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetMask(), nullptr);

    CRegion region;
    region.SetMask(Mask(12, 10, CRect(3, 2, 7, 9)).GetPtr());
    region.MoveTo(CPoint(100, 50));
    region.Trim();
    EXPECT_EQ(region.GetBounds(), CRect(103, 52, 107, 59));
    EXPECT_TRUE(region.Contains(103, 52));
    EXPECT_FALSE(region.Contains(107, 52));
}

TEST(CRegionTest, TransformsResampleTheMaskWhereTheRegionLies)
{
    // Twice the size about the bitmap's origin: a 4 x 2 region at (10, 20) covers (20, 40) to
    // (28, 44), its pattern (the left column set) doubled with it.
    CRegion scaled;
    scaled.SetMask(Mask(4, 2, CRect(0, 0, 4, 2)).GetPtr());
    Paint(*scaled.GetMask(), [](int x, int, BYTE* p) { *p = x == 0 ? 200 : 255; });
    scaled.MoveTo(CPoint(10, 20));
    scaled.Transform(O2DLtGeneral(2, 0, 0, 0, 2, 0), TRUE);
    EXPECT_EQ(scaled.GetBounds(), CRect(20, 40, 28, 44));
    EXPECT_EQ(FirstDifference(*scaled.GetMask(), [](int x, int, int) { return x < 2 ? 200 : 255; }), "");

    // A quarter turn about the region's own corner: 6 wide and 2 high becomes 2 wide and 6 high.
    CRegion turned;
    turned.SetMask(Mask(6, 2, CRect(0, 0, 6, 2)).GetPtr());
    turned.MoveTo(CPoint(30, 30));
    const O2DLtGeneral quarter = O2DLtTranslate(-30, -30) + O2DLtGeneral(0, -1, 0, 1, 0, 0) + O2DLtTranslate(30, 30);
    turned.Transform(quarter, TRUE);
    EXPECT_EQ(turned.GetBounds(), CRect(28, 30, 30, 36));

    // An eighth turn uncovers the corners, which take the background value and are then
    // outside; the middle stays inside.
    CRegion tilted;
    tilted.SetMask(Mask(20, 20, CRect(0, 0, 20, 20)).GetPtr());
    const double c = std::sqrt(0.5);
    tilted.Transform(O2DLtTranslate(-10, -10) + O2DLtGeneral(c, -c, 0, c, c, 0) + O2DLtTranslate(10, 10), TRUE);
    const CRect bounds = tilted.GetBounds();
    EXPECT_NEAR(bounds.Width(), 20 * std::sqrt(2.0), 1.5) << "the diagonal's width";
    EXPECT_TRUE(tilted.Contains(10, 10));
    EXPECT_FALSE(tilted.Contains(bounds.left, bounds.top));
    EXPECT_FALSE(tilted.Contains(bounds.right - 1, bounds.bottom - 1));
}

TEST(CRegionTest, StoredRegionsReadBackAndOlderFormsRead)
{
    CRegion region;
    region.SetMask(Mask(5, 4, CRect(1, 1, 4, 3)).GetPtr());
    region.MoveTo(CPoint(7, 9));
    region.SetRect(CRect(1, 2, 3, 4));
    region.SetBackgroundValue(200);
    const std::vector<BYTE> stored = Store(region);
    CRegion read;
    ASSERT_EQ(Read(read, stored), -1);
    EXPECT_EQ(Store(read), stored);
    EXPECT_EQ(read.GetBounds(), CRect(7, 9, 12, 13));
    EXPECT_EQ(read.GetBackgroundValue(), 200);
    ASSERT_NE(read.GetMask(), nullptr);
    EXPECT_EQ(PixelBytes(*read.GetMask()), PixelBytes(*region.GetMask()));

    // Version 10: where it lies, the rectangle, then a byte count and the raw mask.
    std::vector<BYTE> ten = Ints({10, 4, 6, 7, 8, 0, 0, 0, 0, 6});
    const std::vector<BYTE> raw = {0, 1, 0, 2, 0, 3};
    Append(ten, raw);
    CRegion old;
    ASSERT_EQ(Read(old, ten), -1);
    EXPECT_EQ(old.GetBounds(), CRect(4, 6, 7, 8));
    EXPECT_TRUE(old.Contains(5, 6));
    EXPECT_FALSE(old.Contains(4, 6));
    EXPECT_EQ(PixelBytes(*old.GetMask()), raw);
}

TEST(CRegionTest, RawMaskOfTheWrongSizeIsRejected)
{
    struct Case {
        const char* name;
        std::vector<int> ints;
    };
    const Case cases[] = {
        {"count above the area", {10, 0, 0, 3, 2, 0, 0, 0, 0, 7}},
        {"count below the area", {10, 0, 0, 3, 2, 0, 0, 0, 0, 5}},
        {"negative count", {10, 0, 0, 3, 2, 0, 0, 0, 0, -6}},
        {"rectangle too large to make", {10, 0, 0, 2000000000, 2000000000, 0, 0, 0, 0, 4}},
        {"empty rectangle with bytes", {10, 5, 5, 5, 5, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = Ints(c.ints);
        Append(bytes, std::vector<BYTE>(16, 1));
        CRegion region;
        EXPECT_NE(Read(region, bytes), -1) << c.name;
        EXPECT_EQ(region.GetMask(), nullptr) << c.name;
    }
}

TEST(CDrawObjectTest, ParentsPlaceTheObjectAndHitTestsUseItsBounds)
{
    // A square of four local units.
    class Square : public CDrawObject {
    public:
        CRect GetLocalBounds() const override { return CRect(0, 0, 4, 4); }
    };
    CDrawObject parent;
    Square child;
    parent.SetTransform(O2DLtGeneral(2, 0, 10, 0, 2, 0));
    child.SetParent(&parent);
    EXPECT_EQ(child.GetBounds(), CRect(10, 0, 18, 8));
    CPoint quad[4];
    ASSERT_TRUE(child.GetQuad(quad));
    EXPECT_EQ(quad[2], CPoint(18, 8));
    EXPECT_EQ(child.HitTest(CPoint(3, 3)), 1);
    EXPECT_EQ(child.HitTest(CPoint(4, 3)), 0);
    child.SetTransform(O2DLtGeneral(0, 0, 0, 0, 0, 0));
    EXPECT_EQ(child.HitTest(CPoint(0, 0)), -1);

    // Moving in parent space by 2 parent units is one unit of the child's own space.
    child.SetTransform(O2DLtGeneral());
    child.CDrawObject::Transform(O2DLtTranslate(4, 0), TRUE);
    EXPECT_EQ(child.GetTransform(), O2DLtGeneral(1, 0, 2, 0, 1, 0));
    std::unique_ptr<CDrawObject> copy(child.Clone());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->IsEqual(child));
    const std::vector<BYTE> stored = Store(*copy);
    EXPECT_EQ(stored.size(), 4u + 6 * 8);
    CDrawObject read;
    ASSERT_EQ(Read(read, stored), -1);
    EXPECT_TRUE(read.IsEqual(child));
}

TEST(CDrawObjectTest, AnOutlineBoundsTheObjectAndDecidesItsHitTests)
{
    // A right triangle with its right angle at the origin, legs of 8 local units.
    class Triangle : public CDrawObject {
    public:
        void GetLocalOutline(O2DOutline& outline) const override
        {
            const O2DDblPoint corners[] = {{0, 0}, {8, 0}, {0, 8}};
            outline.Add(corners, 3);
        }
    };
    CDrawObject parent;
    parent.SetTransform(O2DLtTranslate(100, 50));
    Triangle triangle;
    triangle.SetParent(&parent);
    triangle.SetTransform(O2DLtScale(0.5));
    EXPECT_EQ(triangle.GetLocalBounds(), CRect(0, 0, 8, 8));
    EXPECT_EQ(triangle.GetBounds(), CRect(100, 50, 104, 54));
    // The own transform alone maps the point back: 0 inside the outline, -1 beside it, even
    // inside the bounds.
    EXPECT_EQ(triangle.HitTest(CPoint(1, 1)), 0);
    EXPECT_EQ(triangle.HitTest(CPoint(3, 3)), -1);
    EXPECT_EQ(triangle.HitTest(CPoint(5, 0)), -1);

    O2DOutline outline;
    const O2DLtScale doubled(2.0);
    triangle.GetOutline(outline, &doubled);
    ASSERT_EQ(outline.GetFigureCount(), 1);
    EXPECT_EQ(outline.GetBBox(), O2DDblRect(200, 100, 208, 108));
    triangle.GetOutline(outline, nullptr);
    EXPECT_EQ(outline.GetFigureCount(), 2);
    EXPECT_EQ(outline.GetFigure(1)[1], O2DDblPoint(104, 50));

    // Without an outline nothing is added.
    O2DOutline none;
    parent.GetOutline(none, nullptr);
    EXPECT_TRUE(none.IsEmpty());
}
