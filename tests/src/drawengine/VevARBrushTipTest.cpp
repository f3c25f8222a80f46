// Brush tips: the round tip's mask against one worked out here in double precision from the
// ellipse's general transform, the mask cache, copying and the stored forms.
#include "DrawEngineTestSupport.h"
#include "outside/2d/O2DLt.h"
#include "src/drawengine/CMemoryBitmap.h"
#include "src/drawengine/VevARRoundBrushTip.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace DrawEngineTest;

namespace {

// The mask value at (x, y): the general transform taking (0, 0), (255, 0) and (0, 255) to the
// centre and the ends of the two axes, inverted, applied to the pixel centre.
int ReferenceMask(int size, int hardness, int angle, int roundness, bool solid, int x, int y)
{
    // Integer division: hardness 40 gives core 102, and hardness 100 gives 255, so the whole
    // radius is core.
    const int core = hardness * 255 / 100;
    // The short half-axis: size 16 at roundness 30 gives 2.4. One that comes to zero or less is
    // raised to 1, because a zero axis would leave the transform below without an inverse.
    double minor = size * roundness / 200.0;
    if (minor <= 0)
        minor = 1;
    double major[2] = {size / 2.0, 0}, minorEnd[2] = {0, minor};
    if (angle != 0) {
        // The conversion uses 3.142, so 90 degrees becomes 1.571 radians and its cosine is about
        // -0.0002 instead of zero. Another value of pi here would turn the reference by a slightly
        // different angle.
        const double a = angle * 3.142 / 180;
        // The turned axes go into fresh arrays, because each new component needs both old ones.
        const double m0[2] = {major[0] * std::cos(a) - major[1] * std::sin(a), major[0] * std::sin(a) + major[1] * std::cos(a)};
        const double n0[2] = {minorEnd[0] * std::cos(a) - minorEnd[1] * std::sin(a),
                              minorEnd[0] * std::sin(a) + minorEnd[1] * std::cos(a)};
        major[0] = m0[0], major[1] = m0[1], minorEnd[0] = n0[0], minorEnd[1] = n0[1];
    }
    const double cx = size / 2.0, cy = size / 2.0;
    // Arguments run row by row: x from u, x from v, x offset, then the same for y. With size 16
    // and no angle, (255, 0) lands on (16, 8), the right end of the ellipse.
    const O2DLtGeneral toTip(major[0] / 255, minorEnd[0] / 255, cx, major[1] / 255, minorEnd[1] / 255, cy);
    double u = x + 0.5, v = y + 0.5;
    toTip.GetInverse().ApplyTo(u, v);
    // After the inverse, the ellipse is a circle of radius 255 about the origin, so the rounded
    // distance serves as an index from centre to edge. An index of 255 still belongs to the tip.
    const long index = std::lround(std::sqrt(u * u + v * v));
    // This test comes before the solid one, so even a solid tip is empty outside its ellipse.
    if (index >= 256)
        return 0;
    // A core of 255 has to return here as well, since it would make the divisor of t zero.
    if (solid || core == 255 || index < core)
        return 255;
    const double t = double(index - core) / (255 - core);
    // The falloff is 255 at the core's edge, where t is 0; t = 0.5 gives 255 / 4, rounded to 64,
    // and t = 1 gives 255 / 256, rounded to 1.
    return int(std::lround(255 * std::pow(2.0, -8 * t * t)));
}

} // namespace

TEST(VevARRoundBrushTipTest, MaskFollowsTheFormulas)
{
    // Odd sizes put the tip's centre on a pixel centre, even ones between pixels. Hardness 0 has
    // no core, 40 has a partial one and 100 has no falloff.
    for (int size : {5, 16, 57})
        for (int hardness : {0, 40, 100})
            for (int roundness : {30, 100})
                for (int angle : {0, 37, 90}) {
                    VevARRoundBrushTip tip(size, hardness, 25);
                    tip.SetRoundness(roundness);
                    tip.SetAngle(angle);
                    Kernel::CBaseBitmap* mask = tip.GetTipMask();
                    ASSERT_NE(mask, nullptr);
                    ASSERT_EQ(mask->Width(), size);
                    ASSERT_EQ(mask->Height(), size);
                    ASSERT_EQ(mask->GetBitsPerPixel(), 8);
                    // An empty string is the result for a full match; the four numbers streamed
                    // after it name the failing combination.
                    EXPECT_EQ(FirstDifference(*mask, [&](int x, int y, int) {
                                  return ReferenceMask(size, hardness, angle, roundness, false, x, y);
                              }),
                              "")
                        << size << " " << hardness << " " << roundness << " " << angle;
                }
}

TEST(VevARRoundBrushTipTest, HardOrSolidTipsAreOpaqueInsideTheEllipse)
{
    for (bool solid : {false, true}) {
        // The solid tip gets hardness 0, so that only its solid setting can make it opaque; the
        // other gets there by hardness 100. Both must equal the same hard reference mask.
        VevARRoundBrushTip tip(21, solid ? 0 : 100, 25);
        tip.SetSolid(solid);
        Kernel::CBaseBitmap* mask = tip.GetTipMask();
        ASSERT_NE(mask, nullptr);
        EXPECT_EQ(mask->Row(10)[10], 255);
        // Pixel 0 of the middle row lies 10 from the centre at 10.5, index 243, so it is inside.
        // The corner lies about 14.1 away, index 343, and is empty.
        EXPECT_EQ(mask->Row(10)[0], 255);
        EXPECT_EQ(mask->Row(0)[0], 0);
        EXPECT_EQ(FirstDifference(*mask, [](int x, int y, int) { return ReferenceMask(21, 100, 0, 100, false, x, y); }),
                  "");
    }
}

TEST(VevARRoundBrushTipTest, SoftTipFallsToOneAtTheEdge)
{
    // A tip of 511 pixels puts whole edge indices on its pixel centres.
    VevARRoundBrushTip tip(512, 0, 25);
    Kernel::CBaseBitmap* mask = tip.GetTipMask();
    ASSERT_NE(mask, nullptr);
    // This pixel is half a pixel off the centre in both directions, so its index is 1, not 0, yet
    // the falloff there still rounds to 255.
    EXPECT_EQ(mask->Row(255)[255], 255);
    // Pixel 511 lies 255.5 pixels from the centre: index round(255.5 x 255 / 256) = 255.
    EXPECT_EQ(mask->Row(256)[511], 1);
    // The same pixel through the reference ties the literal 1 to the formula. Index 254 would also
    // give 1, so the result does not hang on how 254.502 is rounded.
    EXPECT_EQ(ReferenceMask(512, 0, 0, 100, false, 511, 256), 1);
}

TEST(VevARRoundBrushTipTest, RoundnessAtNinetyDegreesStandsUpright)
{
    VevARRoundBrushTip tip(40, 100, 25);
    tip.SetRoundness(50);
    tip.SetAngle(90);
    Kernel::CBaseBitmap* mask = tip.GetTipMask();
    ASSERT_NE(mask, nullptr);
    // The half-axes are 20 and 10, and the turn puts the long one upright. This pixel is 18.5
    // above the centre and inside; the next is 18.5 to the left and outside.
    EXPECT_EQ(mask->Row(1)[20], 255);
    EXPECT_EQ(mask->Row(20)[1], 0);
    // Along the short axis, column 10 is 9.5 from the centre and inside the half-axis of 10, while
    // column 5 is 14.5 away.
    EXPECT_EQ(mask->Row(20)[10], 255);
    EXPECT_EQ(mask->Row(20)[5], 0);
}

TEST(VevARRoundBrushTipTest, MaskIsRenderedOnceUntilASettingChanges)
{
    VevARRoundBrushTip tip(30, 50, 25);
    Kernel::CBaseBitmap* first = tip.GetTipMask();
    EXPECT_EQ(tip.GetTipMask(), first);
    EXPECT_EQ(tip.GetMaskRenderCount(), 1);
    // Setting the size it already has, or the angle jitter, which does not shape the mask, must
    // leave the cached mask in use.
    tip.SetSize(30);
    tip.SetAngleJitter(20);
    tip.GetTipMask();
    EXPECT_EQ(tip.GetMaskRenderCount(), 1);

    struct Change {
        const char* name;
        void (*apply)(VevARRoundBrushTip&);
    };
    // The changes pile up on one tip, so each entry must differ from what the tip holds by then.
    // The last one assigns a tip of size 30 and hardness 50 over the 31 and 60 set earlier.
    const Change changes[] = {
        {"size", [](VevARRoundBrushTip& t) { t.SetSize(31); }},
        {"hardness", [](VevARRoundBrushTip& t) { t.SetHardness(60); }},
        {"angle", [](VevARRoundBrushTip& t) { t.SetAngle(10); }},
        {"roundness", [](VevARRoundBrushTip& t) { t.SetRoundness(70); }},
        {"solid", [](VevARRoundBrushTip& t) { t.SetSolid(TRUE); }},
        {"assign", [](VevARRoundBrushTip& t) { VevARRoundBrushTip other(30, 50, 25); t.Assign(other); }},
    };
    // Starts at the one render made above; the increment inside the check then demands exactly one
    // more render for each change.
    int renders = 1;
    for (const Change& change : changes) {
        change.apply(tip);
        tip.GetTipMask();
        EXPECT_EQ(tip.GetMaskRenderCount(), ++renders) << change.name;
    }
}

TEST(VevARRoundBrushTipTest, TipBelowOnePixelHasNoMask)
{
    // Callers have to expect a null mask for a size of zero or less.
    for (int size : {0, -3}) {
        VevARRoundBrushTip tip(size, 50, 25);
        EXPECT_EQ(tip.GetTipMask(), nullptr) << size;
    }
}

TEST(VevARBrushTipTest, DefaultsAndSpacing)
{
    VevARBrushTip tip;
    EXPECT_EQ(tip.GetSize(), 0);
    EXPECT_EQ(tip.GetMinSize(), 1);
    EXPECT_EQ(tip.GetRoundness(), 100);
    EXPECT_EQ(tip.GetSpacingPercent(), 1);
    EXPECT_EQ(tip.GetCount(), 1);
    EXPECT_EQ(tip.GetTextureScale(), 100);
    EXPECT_EQ(tip.GetTextureDepth(), 100);
    EXPECT_EQ(tip.GetPressure(), 1.0);
    // A plain tip reports -1 by -1 and has no mask; a round tip reports its size in both
    // directions.
    EXPECT_EQ(tip.GetTipSize(), CSize(-1, -1));
    EXPECT_EQ(tip.GetTipMask(), nullptr);
    VevARRoundBrushTip round(200, 0, 25);
    EXPECT_EQ(round.GetTipSize(), CSize(200, 200));
    // Spacing is a percentage of the size: 25 percent of 200 is 50 pixels.
    EXPECT_DOUBLE_EQ(round.GetSpacing(), 50.0);
}

namespace {

// Gives the fields values away from their defaults, such as count 3 against 1 and roundness 60
// against 100, so that a field lost in copying or storing shows. Solid and pressure are left to
// the caller.
void SetEveryField(VevARBrushTip& tip)
{
    tip.SetSize(33);
    tip.SetMinSize(20);
    tip.SetHardness(45);
    tip.SetAngle(12);
    tip.SetAngleJitter(30);
    tip.SetRoundness(60);
    tip.SetSpacingPercent(25);
    tip.SetScatter(14);
    tip.SetCount(3);
    tip.SetCountJitter(50);
    tip.SetColourJitter(true, 10, 20, 30);
    tip.SetSizeControl(VevARBrushTip::kControlFade);
    tip.SetOpacityControl(VevARBrushTip::kControlPressure);
    tip.SetAngleControl(VevARBrushTip::kControlDirection);
    tip.SetRoundnessControl(VevARBrushTip::kControlRandom);
    tip.SetScatterControl(VevARBrushTip::kControlRandom);
    tip.SetCountControl(VevARBrushTip::kControlPressure);
    tip.SetSeventhControl(2);
    tip.SetOpacityFadeLength(7);
    tip.SetSizeFadeLength(9);
    tip.SetFurtherFlag(1, true);
    auto* texture = new CMemoryBitmap;
    texture->Create(3, 2, 32, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft);
    Number(*texture);
    tip.SetTexture(texture, 150, 80, true, true);
}

} // namespace

TEST(VevARBrushTipTest, AssignCopiesAllButSolidAndPressure)
{
    VevARBrushTip source;
    SetEveryField(source);
    // Both are moved off their defaults, so the checks below can tell a copy that skipped them
    // from one that took them.
    source.SetSolid(TRUE);
    source.SetPressure(0.25);
    VevARBrushTip copy;
    copy.Assign(source);
    // Comparing stored bytes covers the stored fields at once, without a getter for each.
    EXPECT_EQ(Store(copy), Store(source));
    EXPECT_FALSE(copy.IsSolid());
    EXPECT_EQ(copy.GetPressure(), 1.0);
    // The pointers are compared, not the pixels: both tips share one texture bitmap after the
    // assignment.
    EXPECT_EQ(copy.GetTextureSource(), source.GetTextureSource());
}

TEST(VevARBrushTipTest, StoredFormsReadBack)
{
    VevARBrushTip tip;
    SetEveryField(tip);
    const std::vector<BYTE> stored = Store(tip);
    VevARBrushTip read;
    // The result is -1 when the read succeeds, and otherwise the cause of the archive exception,
    // as the bad schema check in OlderFormsRead shows.
    ASSERT_EQ(Read(read, stored), -1);
    // Storing again and comparing bytes exposes a field that was skipped or read into the wrong
    // place.
    EXPECT_EQ(Store(read), stored);
    EXPECT_EQ(read.GetSizeFadeLength(), 9);
    EXPECT_TRUE(read.GetFurtherFlag(1));
    ASSERT_NE(read.GetTextureSource(), nullptr);
    EXPECT_EQ(PixelBytes(*read.GetTextureSource()), PixelBytes(*tip.GetTextureSource()));

    VevARRoundBrushTip round(57, 40, 25);
    round.SetAngle(37);
    round.SetRoundness(30);
    const std::vector<BYTE> roundStored = Store(round);
    VevARRoundBrushTip roundRead;
    ASSERT_EQ(Read(roundRead, roundStored), -1);
    EXPECT_EQ(Store(roundRead), roundStored);
    ASSERT_NE(roundRead.GetTipMask(), nullptr);
    // The mask is worked out from size, hardness, angle and roundness, so equal pixels show that
    // the tip read back also draws the same.
    EXPECT_EQ(PixelBytes(*roundRead.GetTipMask()), PixelBytes(*round.GetTipMask()));
}

TEST(VevARBrushTipTest, OlderFormsRead)
{
    // Schema 10: the spacing alone.
    VevARBrushTip spacingOnly;
    // The first integer is the schema number, the second the spacing percentage.
    ASSERT_EQ(Read(spacingOnly, Ints({10, 35})), -1);
    EXPECT_EQ(spacingOnly.GetSpacingPercent(), 35);

    // Schema 11: no fade lengths and no further flags; the texture source is the null object tag.
    std::vector<BYTE> eleven = Ints({11, 40, 10, 4, 25, 6, 3, 2, 0, 1, 50, 20, 5, 2, 80, 0, 0, 1, 0, 0, 0, 0});
    // The null object tag is a 16-bit zero, so it takes two bytes and not a whole integer; the
    // four integers after it depend on that offset.
    eleven.push_back(0);
    eleven.push_back(0);
    Append(eleven, Ints({100, 100, 0, 2}));
    VevARBrushTip tip;
    ASSERT_EQ(Read(tip, eleven), -1);
    EXPECT_EQ(tip.GetSize(), 40);
    EXPECT_EQ(tip.GetSpacingPercent(), 25);
    EXPECT_EQ(tip.GetHardness(), 50);
    EXPECT_EQ(tip.GetRoundness(), 80);
    EXPECT_EQ(tip.GetOpacityControl(), 2);
    // Schema 11 holds no fade length, so the value has to be 0 after the read.
    EXPECT_EQ(tip.GetSizeFadeLength(), 0);

    // A round tip of schema 10 holds its own fields after a schema-10 base.
    std::vector<BYTE> round = Ints({10, 10, 25, 31});
    // Sixteen bytes fill the room of two doubles between the size 31 and the hardness 70. Without
    // them the three integers that follow would be read from the wrong place.
    std::vector<BYTE> doubles(16, 0);
    Append(round, doubles);
    Append(round, Ints({70, 15, 45}));
    VevARRoundBrushTip roundTip;
    ASSERT_EQ(Read(roundTip, round), -1);
    EXPECT_EQ(roundTip.GetSize(), 31);
    EXPECT_EQ(roundTip.GetHardness(), 70);
    EXPECT_EQ(roundTip.GetAngle(), 15);
    EXPECT_EQ(roundTip.GetRoundness(), 45);

    VevARBrushTip future;
    // Schema 16 must be refused with an archive exception instead of being read as a known form.
    EXPECT_EQ(Read(future, Ints({16, 0})), int(CArchiveException::badSchema));
}
