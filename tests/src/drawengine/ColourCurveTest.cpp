/*
 * Checks the colour-curve fills from the stored point up to the painted pixel. Single points are
 * read both directly and under hand-built class tags, whole fills go through an archive and back,
 * and the last tests compare expanded tables and drawn bitmaps with values worked out here.
 * SetCurves gives a two-stop fill its pair of curves from a weight function, and the bytes of
 * StoreObject serve as the strict measure that nothing was lost. Tests that read objects by class
 * name call RegisterDrawEngineClasses first, since the archive finds classes by the name in the
 * bytes.
 */
#include "src/drawengine/VevARFillColourCurve.h"

#include "src/drawengine/ArchiveParts.h"
#include "src/drawengine/CMemoryBitmap.h"
#include "src/drawengine/DrawEngineClasses.h"

#include "DrawEngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace DrawEngineTest;

namespace {

// Null means the archive refused the bytes. A successful read leaves cause as it was, so a caller
// comparing it should set it beforehand.
std::unique_ptr<VevARFill> ReadFill(std::vector<BYTE> bytes, int* cause = nullptr)
{
    return ReadPart<VevARFill>(std::move(bytes), cause);
}

// Curve 0 the single point at 0, curve 1 from 0 to 100 with weight(p) of each position.
void SetCurves(VevARFillColourCurve& fill, int (*weight)(int))
{
    fill.GetCurve(0).ResetCurve();
    fill.GetCurve(0).AddPoint(0, 0);
    fill.GetCurve(1).ResetCurve();
    // Every whole position gets a point, because a curve that skips one, such as 0 followed by 2,
    // is refused when read back.
    for (int p = 0; p <= 100; ++p)
        fill.GetCurve(1).AddPoint(p, weight(p));
}

int Straight(int p)
{
    return p;
}

// Whole-number division bends the line but keeps its ends: 0 gives 0, 50 gives 25 and 100 gives
// 100.
int Eased(int p)
{
    return p * p / 100;
}

// A PPt's record under a class tag of the given schema.
std::vector<BYTE> TaggedPoint(WORD schema, bool versionByte)
{
    // 0xFFFF announces a new class; then come the schema and the name's length, low byte first,
    // and the name without a terminator. That makes nine bytes, so a version byte, when present,
    // has index 9.
    std::vector<BYTE> bytes{0xFF, 0xFF, BYTE(schema), BYTE(schema >> 8), 3, 0, 'P', 'P', 't'};
    if (versionByte)
        bytes.push_back(10);
    Append(bytes, Ints({42, 58}));
    return bytes;
}

// Goes through ReadObject rather than Serialize, so that the schema in the class tag takes part in
// the read. The cause pointer is written without a check and must not be null.
std::unique_ptr<PPt> ReadPoint(std::vector<BYTE> bytes, int* cause)
{
    CMemFile file(bytes.data(), UINT(bytes.size()));
    std::unique_ptr<PPt> point;
    try {
        // Declared inside the try block, the archive is gone before the file it reads from is
        // detached.
        CArchive ar(&file, CArchive::load);
        point.reset(static_cast<PPt*>(ar.ReadObject(RUNTIME_CLASS(PPt))));
    } catch (CArchiveException* e) {
        *cause = e->m_cause;
        // Framework exceptions are thrown as pointers, and the handler that ends one has to delete
        // it.
        e->Delete();
    }
    // The file was reading the vector's own memory, so it lets go of the buffer before both are
    // destroyed.
    file.Detach();
    return point;
}

} // namespace

TEST(ColourCurveTest, PointsStoreAVersionByteUnlessTheirTagIsOlder)
{
    RegisterDrawEngineClasses();
    PPt point(37, 64);
    const std::vector<BYTE> bytes = Store(point);
    std::vector<BYTE> expected{10};
    Append(expected, Ints({37, 64}));
    EXPECT_EQ(bytes, expected);
    PPt read;
    ASSERT_EQ(Read(read, bytes), -1);
    EXPECT_EQ(read.GetPosition(), 37);
    EXPECT_EQ(read.GetWeight(), 64);

    int cause = -1;
    std::unique_ptr<PPt> older = ReadPoint(TaggedPoint(2, false), &cause);
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(older->GetPosition(), 42);
    // The record accepted under schema 2 is refused under schema 3 when it has no version byte.
    EXPECT_EQ(ReadPoint(TaggedPoint(3, false), &cause), nullptr);
    EXPECT_EQ(cause, CArchiveException::badSchema);
    ASSERT_NE(ReadPoint(TaggedPoint(10, true), &cause), nullptr);
    std::vector<BYTE> wrongVersion = TaggedPoint(10, true);
    wrongVersion[9] = 11;
    // Cleared because the earlier refusal left badSchema here, which would satisfy the last check
    // even if this read reported nothing.
    cause = -1;
    EXPECT_EQ(ReadPoint(wrongVersion, &cause), nullptr);
    EXPECT_EQ(cause, CArchiveException::badSchema);
}

TEST(ColourCurveTest, EveryKindStoresAndCurvesThatCannotBeFollowedAreRefused)
{
    RegisterDrawEngineClasses();
    std::vector<std::unique_ptr<VevARFillColourCurve>> kinds;
    kinds.push_back(std::make_unique<VevARFillColourCurveLinear>());
    kinds.push_back(std::make_unique<VevARFillColourCurveRadial>());
    kinds.push_back(std::make_unique<VevARFillColourCurveEllipse>());
    kinds.push_back(std::make_unique<VevARFillColourCurveConical>());
    auto bitmap = std::make_unique<VevARFillColourCurveBitmap>();
    bitmap->GetBitmap().SetName(u"paper.png");
    bitmap->SetColourise(1);
    kinds.push_back(std::move(bitmap));
    kinds.push_back(std::make_unique<VevARFillColourCurveSquare>());
    for (const auto& fill : kinds) {
        SCOPED_TRACE(fill->GetType());
        // Curves not made yet and made ones both travel.
        for (const bool made : {false, true}) {
            // Both passes use the same fill, so the state without curves has to be tested before
            // SetCurves makes them.
            if (made)
                SetCurves(*fill, Eased);
            fill->SetPoints(CPoint(5, 6), CPoint(290, 8), CPoint(9, 190));
            const std::vector<BYTE> bytes = StoreObject(fill.get());
            std::unique_ptr<VevARFill> read = ReadFill(bytes);
            ASSERT_NE(read, nullptr);
            // Comparing bytes catches a field that was lost in reading but that IsEqual does not
            // look at.
            EXPECT_EQ(StoreObject(read.get()), bytes);
            EXPECT_TRUE(read->IsEqual(*fill));
        }
    }

    // A gap, a start elsewhere than the last curve's end, or one empty curve beside a made one.
    const std::function<void(VevARFillColourCurve&)> damage[] = {
        [](VevARFillColourCurve& f) {
            f.GetCurve(1).ResetCurve();
            f.GetCurve(1).AddPoint(0, 0);
            f.GetCurve(1).AddPoint(2, 50);
        },
        [](VevARFillColourCurve& f) {
            f.GetCurve(1).ResetCurve();
            f.GetCurve(1).AddPoint(1, 0);
            f.GetCurve(1).AddPoint(2, 50);
        },
        [](VevARFillColourCurve& f) { f.GetCurve(0).ResetCurve(); },
        [](VevARFillColourCurve& f) {
            f.GetCurve(1).ResetCurve();
            // This curve starts where curve 0 ends and has no gap, but it runs to 120, beyond the
            // last position of 100.
            for (int p = 0; p <= 120; ++p)
                f.GetCurve(1).AddPoint(p, 50);
        },
    };
    for (const auto& harm : damage) {
        VevARFillColourCurveLinear fill;
        // Each case starts from good curves, so a refusal comes from the one harm done to them.
        SetCurves(fill, Straight);
        harm(fill);
        // Storing accepts the damaged curves as they are; it is the reading side that turns them
        // away.
        EXPECT_EQ(ReadFill(StoreObject(&fill)), nullptr);
        // Drawn as it stands, it blends its stops straight rather than failing.
        CMemoryBitmap target;
        target.Create(50, 4, 32, Kernel::kColourOrderRGB, Kernel::kOriginTopLeft, TRUE, 0);
        fill.Draw(target, FALSE, FALSE, FALSE);
        // Pixel 25 of 50 is the middle one, and halfway between a black and a white stop lies near
        // 127, well above 100.
        EXPECT_GT(target.Row(2)[4 * 25], 100);
    }
}

TEST(ColourCurveTest, CopiesAndStopsFollowTheCurveRules)
{
    VevARFillLinear plain;
    plain.InsertStop(CRefColour(RGB(10, 20, 30), u""), 60);
    plain.SetPoints(CPoint(1, 2), CPoint(300, 4), CPoint());
    VevARFillColourCurveLinear curve;
    // Copying from a plain gradient brings its three stops and its points, while the type stays
    // the curve fill's own 13.
    curve.CopyFrom(plain);
    EXPECT_EQ(curve.GetType(), 13);
    EXPECT_TRUE(curve.StopsEqual(curve));
    EXPECT_EQ(curve.GetStopCount(), 3);
    EXPECT_EQ(curve.GetPosition(1), 60);
    CPoint p0, p1, p2;
    curve.GetPoints(p0, p1, p2);
    EXPECT_EQ(p1, CPoint(300, 4));

    VevARFillColourCurveLinear moved;
    SetCurves(moved, Eased);
    const std::vector<BYTE> before = StoreObject(&moved);
    EXPECT_EQ(moved.MoveStop(1, 40), 0);
    EXPECT_EQ(StoreObject(&moved), before);
    // Filled beforehand, so that an empty result shows GetPositions cleared the list instead of
    // leaving it untouched.
    std::vector<int> positions{1, 2};
    moved.GetPositions(positions);
    EXPECT_TRUE(positions.empty());
    EXPECT_EQ(moved.GetPosition(1), 100);

    VevARFillColourCurveLinear copy;
    copy.CopyFrom(moved);
    EXPECT_EQ(StoreObject(&copy), before);
    copy.ClearStops();
    EXPECT_EQ(copy.GetCurveCount(), 0);
}

TEST(ColourCurveTest, AStraightCurveDrawsTheExpansionResampledAlongTheLine)
{
    // The stops at 0 and 100 take the colours, keeping their two curves.
    VevARFillColourCurveLinear fill;
    fill.InsertStop(CRefColour(RGB(250, 20, 0), u""), 0);
    fill.InsertStop(CRefColour(RGB(10, 200, 120), u""), 100);
    ASSERT_EQ(fill.GetCurveCount(), 2);
    SetCurves(fill, Straight);
    const int w = 300, h = 20;
    fill.SetPoints(CPoint(0, 0), CPoint(w, 0), CPoint());
    CMemoryBitmap target;
    target.Create(w, h, 32, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft, TRUE, 0);
    fill.Draw(target, FALSE, TRUE, FALSE);

    // The expansion: entry i = (a (100 - i) + b i) / 100; then 1000 entries stretched over it.
    const COLORREF a = RGB(250, 20, 0), b = RGB(10, 200, 120);
    auto channel = [](COLORREF c, int k) { return int((c >> (8 * k)) & 0xFF); };
    int table[100][3];
    // Division cuts off the remainder, and the last entry is 99, not 100. Red at entry 99 is (250
    // * 1 + 10 * 99) / 100 = 12, so the table stops just short of the second colour's 10.
    for (int i = 0; i < 100; ++i)
        for (int k = 0; k < 3; ++k)
            table[i][k] = (channel(a, k) * (100 - i) + channel(b, k) * i) / 100;
    int ramp[1000][3];
    double f = 0;
    int i = 0;
    // Here i is the table entry reached and f the fraction of the way to the next. Each step adds
    // 0.099: entry 10 still blends table entries 0 and 1 with f at 0.99, while entry 11 reaches
    // 1.089 and so blends entries 1 and 2 with f at 0.089.
    for (int j = 0; j < 1000; ++j) {
        for (int k = 0; k < 3; ++k)
            ramp[j][k] = int((1 - f) * table[std::min(i, 99)][k]) + int(f * table[std::min(i + 1, 99)][k]);
        f += 99.0 / 1000;
        while (f > 1) {
            f -= 1;
            ++i;
        }
    }
    const std::string off = FirstDifference(target, [&](int x, int y, int c) {
        // Returning the byte found makes FirstDifference see no difference, so the fourth byte is
        // left out of the comparison. The same device below allows colours to be off by one.
        if (c == 3)
            return int(target.Row(y)[4 * x + 3]);
        const int index = std::min(int(x * 999.0 / w), 999);
        // The target holds blue first while a COLORREF has red in its low byte, so channel c of
        // the pixel is channel 2 - c of the ramp.
        const int want = ramp[index][2 - c];
        const int have = target.Row(y)[4 * x + c];
        return std::abs(have - want) <= 1 ? have : want;
    });
    EXPECT_EQ(off, "");
}

TEST(ColourCurveTest, TheTableBeforeTheFirstStopsCurveEndsTakesItsColourAndRampsHoldTheirEnds)
{
    VevARFillColourCurveRadial fill;
    fill.InsertStop(CRefColour(RGB(200, 0, 0), u""), 0);
    fill.InsertStop(CRefColour(RGB(0, 0, 200), u""), 100);
    for (int p = 0; p <= 30; ++p)
        fill.GetCurve(0).AddPoint(p, 0);
    // Starts at 30 because curve 0 ends there. Position 99 has the weight 69 * 100 / 70 = 98,
    // which leaves 2 percent of red 200 and 98 percent of blue 200: the RGB(4, 0, 196) expected of
    // the last entry.
    for (int p = 30; p <= 100; ++p)
        fill.GetCurve(1).AddPoint(p, (p - 30) * 100 / 70);
    ASSERT_TRUE(fill.CurvesAreUsable());
    const std::array<COLORREF, 100> table = fill.ExpandColourCurves({RGB(200, 0, 0), RGB(0, 0, 200)});
    EXPECT_EQ(table[0], RGB(200, 0, 0));
    EXPECT_EQ(table[29], RGB(200, 0, 0));
    EXPECT_EQ(table[99], RGB(4, 0, 196));
    // Stretched over many entries the last ones come from the table's top, never past it.
    for (const int n : {100, 256, 1000}) {
        const ColourRamp ramp = VevARFillColourCurve::ResampleColours(table, n, Kernel::kColourOrderRGB, table[0], table[99]);
        ASSERT_EQ(ramp.entries.size(), std::size_t(n));
        EXPECT_EQ(ramp.entries[0], DWORD(RGB(200, 0, 0)));
        EXPECT_NEAR(int((ramp.entries[std::size_t(n - 1)] >> 16) & 0xFF), 196, 3) << n;
    }

    // Three stops take the general pass, whose ramp has as many entries as the radius: a pixel
    // just inside the radius takes the last of them.
    VevARFillColourCurveRadial three;
    three.InsertStop(CRefColour(RGB(0, 255, 0), u""), 50);
    // The second point lies (7, 4) from the centre, a radius of about 8.06, and is the very pixel
    // read back below.
    three.SetPoints(CPoint(50, 50), CPoint(57, 54), CPoint());
    CMemoryBitmap target;
    target.Create(100, 100, 32, Kernel::kColourOrderRGB, Kernel::kOriginTopLeft, TRUE, 0x123456);
    three.Draw(target, FALSE, TRUE, FALSE);
    EXPECT_GE(target.Row(50)[4 * 50 + 0], 250) << "the centre is the first stop's white";
    EXPECT_EQ(target.Row(54)[4 * 57 + 2], 0) << "on the radius lies the last stop's black";
}
