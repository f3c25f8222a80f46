/*
 * Tests the fill classes as archived and copied objects, as holders of stops and geometry, and as
 * painters of bitmaps. EveryKind supplies fills moved away from their defaults; the archive tests
 * store them, read them back and compare the bytes of a second store, then feed in damaged or
 * shortened records that must be refused. The drawing tests paint into bitmaps from Target and
 * compare them with a reference drawn another way or with single pixels. The mesh test follows one
 * junction in pixel terms while the bounds around it change.
 */
#include "src/drawengine/VevARFillKinds.h"

#include "outside/kernel/Colour.h"
#include "src/drawengine/ArchiveParts.h"
#include "src/drawengine/CMemoryBitmap.h"
#include "src/drawengine/CMesh_Fill.h"
#include "src/drawengine/CMesh_Node.h"
#include "src/drawengine/DrawEngineClasses.h"
#include "src/drawengine/FillTransform.h"
#include "src/drawengine/GradientRasterisers.h"

#include "DrawEngineTestSupport.h"
#include "MeshTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace DrawEngineTest;
using namespace MeshTest;

namespace {

CMemoryBitmap Target(int width, int height, int order = Kernel::kColourOrderRGB)
{
    CMemoryBitmap bitmap;
    // The depth is fixed at 32 bits, which the four-byte steps of PixelAt depend on.
    bitmap.Create(width, height, 32, order, Kernel::kOriginTopLeft, TRUE, 0x123456);
    return bitmap;
}

// Gives the pixel's four bytes with the first in memory as the lowest. That matches a COLORREF
// when the target is in RGB order, once the fourth byte is masked off.
DWORD PixelAt(const CMemoryBitmap& bitmap, int x, int y)
{
    DWORD value = 0;
    std::memcpy(&value, bitmap.Row(y) + 4 * x, 4);
    return value;
}

std::unique_ptr<VevARFill> ReadFill(std::vector<BYTE> bytes, int* cause = nullptr)
{
    return ReadPart<VevARFill>(std::move(bytes), cause);
}

// The bounds are 200 by 100 pixels, and the mesh test repeats the same rectangle to check for a
// change that is none. One junction gets its own colour, so that node colours have something to
// show when stored.
std::unique_ptr<CMesh_Fill> SmallMesh()
{
    auto mesh = std::make_unique<CMesh_Fill>();
    mesh->CreateGrid(2, 2);
    mesh->SetBounds(CRect(10, 20, 210, 120));
    mesh->SetNodeColour(JunctionAt(*mesh, 1, 1), RGB(10, 200, 30));
    return mesh;
}

// A fill of each kind, away from its defaults.
std::vector<std::unique_ptr<VevARFill>> EveryKind()
{
    std::vector<std::unique_ptr<VevARFill>> fills;
    fills.push_back(std::make_unique<VevARFillNone>());
    auto solid = std::make_unique<VevARFillSolid>();
    solid->GetColour() = CRefColour(RGB(1, 2, 3), u"Sky");
    fills.push_back(std::move(solid));
    fills.push_back(std::make_unique<VevARFillLinear>());
    fills.push_back(std::make_unique<VevARFillRadial>());
    fills.push_back(std::make_unique<VevARFillEllipse>());
    fills.push_back(std::make_unique<VevARFillConical>());
    auto bitmap = std::make_unique<VevARFillBitmap>();
    bitmap->GetBitmap().SetName(u"wood.png");
    bitmap->SetColourise(1);
    fills.push_back(std::move(bitmap));
    auto fractal = std::make_unique<VevARFillFractal>();
    fractal->SetSeed(77);
    fractal->SetTileSize(64);
    fills.push_back(std::move(fractal));
    fills.push_back(std::make_unique<VevARFillSquare>());
    fills.push_back(std::make_unique<VevARFillFourColour>());
    fills.push_back(std::make_unique<VevARFillThreeColour>());
    auto mesh = std::make_unique<VevARFillMesh>();
    mesh->SetMesh(SmallMesh());
    fills.push_back(std::move(mesh));
    // The blend takes ownership of both parts, and passes the brightness set below on to them.
    fills.push_back(std::make_unique<VevARFillBlend>(std::make_unique<VevARFillLinear>(), std::make_unique<VevARFillSolid>(), 30));
    // Runs over the finished list so that every kind is altered alike. The downcast gives null for
    // fills that are not gradients, and those get no extra stop.
    for (auto& fill : fills) {
        fill->SetBrightness(-20);
        fill->SetPoints(CPoint(11, 12), CPoint(301, 14), CPoint(15, 216));
        if (auto* gradient = DYNAMIC_DOWNCAST(VevARFillGradient, fill.get()))
            gradient->InsertStop(CRefColour(RGB(9, 8, 7), u"Mid"), 40);
    }
    return fills;
}

} // namespace

TEST(FillModelTest, EveryKindStoredReadAndStoredAgainGivesTheSameBytes)
{
    RegisterDrawEngineClasses();
    for (const auto& fill : EveryKind()) {
        SCOPED_TRACE(fill->GetType());
        const std::vector<BYTE> bytes = StoreObject(fill.get());
        std::unique_ptr<VevARFill> read = ReadFill(bytes);
        ASSERT_NE(read, nullptr) << "type " << fill->GetType();
        // The read asks for the base class, so this check shows that the object came back as its
        // own class and not as some other fill.
        EXPECT_EQ(read->GetRuntimeClass(), fill->GetRuntimeClass());
        EXPECT_EQ(read->GetType(), fill->GetType());
        EXPECT_EQ(read->GetVersion(), 11);
        EXPECT_TRUE(read->IsEqual(*fill)) << "type " << fill->GetType();
        // IsEqual can pass over differences, as it does with the colours of solid fills, so the
        // bytes are compared as well.
        EXPECT_EQ(StoreObject(read.get()), bytes) << "type " << fill->GetType();
        std::unique_ptr<VevARFill> clone(fill->Clone());
        EXPECT_TRUE(clone->IsEqual(*fill));
        // Bitmap and mesh fills copy neither their type nor their brightness.
        if (fill->GetType() != VevARFill::kBitmap && fill->GetType() != VevARFill::kMesh) {
            EXPECT_EQ(StoreObject(clone.get()), bytes) << "type " << fill->GetType();
        }
    }
}

TEST(FillModelTest, ArchivesOfTheWrongClassesOrOfDamagedStopsAreRefused)
{
    RegisterDrawEngineClasses();
    // A blend's part of another class.
    VevARFillBlend blend(std::make_unique<VevARFillNone>(), std::make_unique<VevARFillNone>(), 5);
    std::vector<BYTE> bytes = StoreObject(&blend);
    const std::string blendBytes(bytes.begin(), bytes.end());
    // Both parts are of the same class, and an archive spells out a class name just the first
    // time, so this finds the tag of the first part.
    const std::size_t at = blendBytes.find("VevARFillNone");
    ASSERT_NE(at, std::string::npos);
    std::vector<BYTE> wrong = bytes;
    // The new name has 10 letters in place of 13, so three zeros fill the rest until the erase
    // below removes them and the following bytes close up.
    std::memcpy(wrong.data() + at, "CRefColour\0\0\0", 13);
    // The class name's length is stored before it: CRefColour is three characters shorter.
    wrong[at - 2] = BYTE(10);
    wrong.erase(wrong.begin() + std::ptrdiff_t(at) + 10, wrong.begin() + std::ptrdiff_t(at) + 13);
    int cause = -1;
    EXPECT_EQ(ReadFill(wrong, &cause), nullptr);
    EXPECT_EQ(cause, CArchiveException::badClass);

    // A mesh fill's part that is not a CMesh_Fill.
    VevARFillMesh mesh;
    auto meshBytes = StoreObject(&mesh);
    // The final two bytes are taken off and a whole solid fill is appended in their place, so the
    // position where the mesh belongs holds an object of another class.
    meshBytes.resize(meshBytes.size() - 2);
    const std::vector<BYTE> solidTag = StoreObject(&blend);
    VevARFillSolid solid;
    std::vector<BYTE> solidRecord = StoreObject(&solid);
    std::vector<BYTE> meshHoldingSolid(meshBytes.begin(), meshBytes.end());
    Append(meshHoldingSolid, solidRecord);
    EXPECT_EQ(ReadFill(meshHoldingSolid, &cause), nullptr);

    // Colours and positions of different counts cannot be drawn.
    VevARFillLinear linear;
    std::vector<BYTE> linearBytes = StoreObject(&linear);
    const std::string text(linearBytes.begin(), linearBytes.end());
    // Counted back from the end: 16 bytes of tail, two positions of two bytes and the two-byte
    // count itself, so the count starts 22 bytes before the end.
    const std::size_t positions = linearBytes.size() - 16 - 2 * 2 - 2;
    // Confirms the computed offset before the bytes are patched; if the stored layout changes, the
    // test stops here instead of damaging some other field.
    ASSERT_EQ(linearBytes[positions], 2) << "the position count";
    // The count goes to 3 and a position of 50 (0x32) is put right after it. The position list
    // itself stays well formed, and what is wrong is that there are still two colours.
    linearBytes[positions] = 3;
    linearBytes.insert(linearBytes.begin() + std::ptrdiff_t(positions) + 2, {0x32, 0x00});
    EXPECT_EQ(ReadFill(linearBytes), nullptr);

    // Every record cut short is refused, never half read.
    for (const auto& fill : EveryKind()) {
        const std::vector<BYTE> whole = StoreObject(fill.get());
        // Tries every length from 0 up to one byte less than the whole, so the cut falls inside
        // each field in turn.
        for (std::size_t length = 0; length < whole.size(); ++length)
            EXPECT_EQ(ReadFill(std::vector<BYTE>(whole.begin(), whole.begin() + std::ptrdiff_t(length))), nullptr)
                << "type " << fill->GetType() << " cut to " << length;
    }
}

TEST(FillModelTest, StopsInsertMoveAndCompare)
{
    // A new linear fill has stops at 0 and 100, so one placed at 50 gets index 1.
    VevARFillLinear linear;
    EXPECT_EQ(linear.InsertStop(CRefColour(RGB(1, 1, 1), u""), 50), 1);
    EXPECT_EQ(linear.InsertStop(CRefColour(RGB(2, 2, 2), u""), 50), 1) << "the same position takes the new colour";
    EXPECT_EQ(linear.GetStopColour(1).GetValue(), RGB(2, 2, 2));
    EXPECT_EQ(linear.MoveStop(1, 100), 1) << "a position taken leaves the stop";
    EXPECT_EQ(linear.MoveStop(1, 20), 1);
    // The result is the stop's index after the move. Going from 0 to 30 carries it past the stop
    // at 20, so stop 0 becomes stop 1 and the positions are 20, 30 and 100.
    EXPECT_EQ(linear.MoveStop(0, 30), 1);
    // A stop list that ends short of 100 takes a stop above its last at the end.
    linear.RemoveStop(2);
    EXPECT_EQ(linear.InsertStop(CRefColour(RGB(3, 3, 3), u""), 90), 2);
    EXPECT_EQ(linear.GetPosition(2), 90);
    VevARFillLinear other;
    EXPECT_FALSE(linear.StopsEqual(other));
    other.CopyStopsFrom(linear);
    EXPECT_TRUE(linear.StopsEqual(other));
    VevARFillRadial radial;
    radial.CopyStopsFrom(linear);
    EXPECT_FALSE(linear.StopsEqual(radial)) << "stops of another kind";
    // Linear stops go back to black first and white last, the reverse of the radial defaults used
    // in the drawing test.
    linear.ResetStops();
    EXPECT_EQ(linear.GetStopColour(0).GetValue(), RGB(0, 0, 0));
    EXPECT_EQ(linear.GetStopColour(1).GetValue(), RGB(255, 255, 255));

    // A brightness beyond the percent range, as a damaged archive may hold, keeps each channel
    // within its byte.
    EXPECT_EQ(VevARFill::ShiftBrightness(RGB(10, 20, 30), 50), RGB(133, 138, 143));
    // With 50, above, each channel goes half the way to 255 and is rounded: 10 + 122.5 gives 133.
    // With 500 the same sum would be 10 + 1225 and is held at 255, and -500 is held at 0.
    EXPECT_EQ(VevARFill::ShiftBrightness(RGB(10, 20, 30), 500), RGB(255, 255, 255));
    EXPECT_EQ(VevARFill::ShiftBrightness(RGB(10, 20, 30), -500), RGB(0, 0, 0));

    VevARFillSolid red, blue;
    red.GetColour().SetValue(RGB(255, 0, 0));
    blue.GetColour().SetValue(RGB(0, 0, 255));
    EXPECT_TRUE(red.IsEqual(blue)) << "solids compare their brightness only";
    blue.SetBrightness(10);
    EXPECT_FALSE(red.IsEqual(blue));
}

TEST(FillModelTest, DrawingFollowsEachKindsRules)
{
    // A blend draws nothing, and its brightness is its parts'.
    VevARFillBlend blend(std::make_unique<VevARFillSolid>(), std::make_unique<VevARFillLinear>(), 50);
    CMemoryBitmap target = Target(30, 20);
    // Taken before the draw, so the comparison shows that not one byte of the target changed.
    const std::vector<BYTE> untouched = PixelBytes(target);
    blend.Draw(target, FALSE, FALSE, TRUE);
    EXPECT_EQ(PixelBytes(target), untouched);
    blend.SetBrightness(40);
    EXPECT_EQ(blend.GetPartA()->GetBrightness(), 40);
    EXPECT_EQ(blend.GetPartB()->GetBrightness(), 40);
    EXPECT_EQ(blend.GetBrightness(), 0);

    // Plain is the stops from (0, 0) to (w, 0).
    VevARFillLinear linear;
    linear.InsertStop(CRefColour(RGB(200, 30, 90), u""), 35);
    CMemoryBitmap plain = Target(300, 200), own = Target(300, 200);
    // Drawn while the fill has no points set by the test; the same line is then given explicitly,
    // and both bitmaps must agree.
    linear.Draw(plain, TRUE, FALSE, FALSE);
    linear.SetPoints(CPoint(0, 0), CPoint(300, 0), CPoint());
    linear.Draw(own, FALSE, TRUE, FALSE);
    EXPECT_EQ(PixelBytes(plain), PixelBytes(own));

    // Brightness 50: a black stop is shifted twice, a solid black once.
    VevARFillLinear black;
    // The default stops include a white one, so they are cleared before two black ones are put in.
    black.ClearStops();
    black.InsertStop(CRefColour(), 0);
    black.InsertStop(CRefColour(), 100);
    black.SetBrightness(50);
    CMemoryBitmap grey = Target(40, 10), ramp = Target(40, 10);
    black.Draw(grey, FALSE, FALSE, FALSE);
    // The first shift takes 0 to 127.5, rounded to 128; the second adds half of the remaining 127
    // and gives 192. Since both stops are equal, the place of the line has no effect on the
    // pixels.
    const COLORREF shifted[2] = {RGB(192, 192, 192), RGB(192, 192, 192)};
    const int ends[2] = {0, 100};
    DrawLinearRamp(ramp, CPoint(0, 5), CPoint(40, 5), shifted, ends, 2);
    EXPECT_EQ(PixelBytes(grey), PixelBytes(ramp));
    VevARFillSolid solid;
    solid.SetBrightness(50);
    solid.Draw(grey, FALSE, FALSE, FALSE);
    EXPECT_EQ(PixelAt(grey, 20, 5) & 0xFFFFFF, DWORD(RGB(128, 128, 128)));

    // None paints white; a solid colour lands in the target's channel order.
    VevARFillNone none;
    // The bitmap still holds the grey of the solid fill, so white in its last pixel shows that it
    // was painted over to the far corner.
    none.Draw(grey, FALSE, FALSE, FALSE);
    EXPECT_EQ(PixelAt(grey, 39, 9) & 0xFFFFFF, 0xFFFFFFu);
    CMemoryBitmap bgr = Target(8, 8, Kernel::kColourOrderBGR);
    VevARFillSolid orange;
    orange.GetColour().SetValue(RGB(250, 120, 5));
    orange.Draw(bgr, FALSE, FALSE, FALSE);
    // In BGR order the first byte is blue, here 5, and the third is red, here 250.
    EXPECT_EQ(bgr.Row(7)[7 * 4 + 0], 5);
    EXPECT_EQ(bgr.Row(7)[7 * 4 + 2], 250);

    // Default geometry is made from the target's size: the radial's radius is the short side's half.
    VevARFillRadial radial;
    CMemoryBitmap circle = Target(300, 200), expected = Target(300, 200);
    radial.Draw(circle, FALSE, FALSE, FALSE);
    const COLORREF colours[2] = {RGB(255, 255, 255), RGB(0, 0, 0)};
    const int positions[2] = {0, 100};
    // Half the size gives the centre (150, 100), and the second point lies 100 below it, half of
    // the shorter side of 200.
    DrawRadialGradient(expected, CPoint(150, 100), CPoint(150, 200), colours, positions, 2);
    EXPECT_EQ(PixelBytes(circle), PixelBytes(expected));
}

TEST(FillModelTest, GeometryConvertsAndTexturesKeepAFrameTheyWouldLose)
{
    VevARFillFourColour four;
    four.SetGeometryFromRect(CRect(10, 20, 110, 220));
    CPoint corners[4];
    four.GetCorners(corners);
    // The corners come in the order bottom left, bottom right, top left, top right.
    EXPECT_EQ(corners[0], CPoint(10, 220));
    EXPECT_EQ(corners[1], CPoint(110, 220));
    EXPECT_EQ(corners[2], CPoint(10, 20));
    EXPECT_EQ(corners[3], CPoint(110, 20));
    four.MakeGeometryRelative(CRect(10, 20, 110, 220));
    four.GetCorners(corners);
    // Relative geometry counts in thousandths of the rectangle: (110 - 10) * 1000 / 100 = 1000
    // across and (220 - 20) * 1000 / 200 = 1000 down. In a rectangle of 50 by 50 the same corner
    // then lands on (50, 50).
    EXPECT_EQ(corners[1], CPoint(1000, 1000));
    four.MakeGeometryAbsolute(CRect(0, 0, 50, 50));
    four.GetCorners(corners);
    EXPECT_EQ(corners[1], CPoint(50, 50));
    // A rectangle of no width changes nothing, where the conversion would divide by zero.
    four.MakeGeometryRelative(CRect(5, 5, 5, 30));
    four.GetCorners(corners);
    EXPECT_EQ(corners[1], CPoint(50, 50));

    VevARFillBitmap bitmap;
    bitmap.SetPoints(CPoint(100, 100), CPoint(200, 100), CPoint(100, 0));
    // P0 would go to (30, 100) and P1 to (60, 100), just 30 pixels apart, so the whole move is
    // dropped.
    bitmap.Transform(FillTransform(0.3f, 0, 0, 1, 0, 0));
    CPoint p0, p1, p2;
    bitmap.GetPoints(p0, p1, p2);
    EXPECT_EQ(p1, CPoint(200, 100)) << "P1 within 50 pixels of P0 keeps the old points";
    // P0 would go to (199, 1), P1 to (299, 1) and P2 to (100, 0). Seen from P0 the axes are (100,
    // 0) and (-99, -1), which nearly share one line.
    bitmap.Transform(FillTransform(1, 0, 0.99f, 0.01f, 0, 0));
    bitmap.GetPoints(p0, p1, p2);
    EXPECT_EQ(p2, CPoint(100, 0)) << "axes along one line keep the old points";
    bitmap.Transform(FillTransform(2, 0, 0, 2, 5, 5));
    bitmap.GetPoints(p0, p1, p2);
    // 2 * 100 + 5 = 205, which also shows that the two refused transforms left nothing behind in
    // the points.
    EXPECT_EQ(p0, CPoint(205, 205));
    EXPECT_EQ(p1, CPoint(405, 205));
    VevARFillLinear linear;
    linear.SetPoints(CPoint(0, 0), CPoint(10, 0), CPoint());
    linear.Transform(FillTransform(0, 1, -1, 0, 0, 0));
    linear.GetPoints(p0, p1, p2);
    EXPECT_EQ(p1, CPoint(0, 10));
    EXPECT_EQ(p2, CPoint(0, 0)) << "two-point kinds give their first point third";
}

TEST(FillModelTest, AVersionTenFractalKeepsItsTileSize)
{
    VevARFillFractal fractal;
    fractal.SetTileSize(64);
    // Store writes no class tag, so the record begins with the fill's version, which is what the
    // next step overwrites.
    std::vector<BYTE> bytes = Store(fractal);
    // Version 10 ends before the tile size.
    bytes[0] = 10;
    bytes.resize(bytes.size() - 4);
    VevARFillFractal read;
    ASSERT_EQ(Read(read, bytes), -1);
    // The 64 went with the four bytes cut off, so 128 is what the reading object holds without
    // them. The version read, 10, is kept as well and not raised to the current 11.
    EXPECT_EQ(read.GetTileSize(), 128);
    EXPECT_EQ(read.GetVersion(), 10);
}

TEST(FillModelTest, MeshFillsKeepTheirNodesInPlaceWhenTheirBoundsChange)
{
    VevARFillMesh fill;
    fill.SetMesh(SmallMesh());
    CMesh_Fill& mesh = *fill.GetMesh();
    CMesh_Node* node = JunctionAt(mesh, 1, 1);
    // Nodes hold their place as fractions of the bounds, so the pixel is the left or top edge plus
    // the fraction times the width or height.
    auto pixelOf = [&](const CMesh_Node* n) {
        const CRect b = mesh.GetBounds();
        return std::make_pair(b.left + n->x * b.Width(), b.top + n->y * b.Height());
    };
    const auto before = pixelOf(node);
    // True stands for bounds that are already the ones given; a real change, as in the next call,
    // answers false.
    EXPECT_TRUE(fill.ChangeBounds(CRect(10, 20, 210, 120)));
    EXPECT_FALSE(fill.ChangeBounds(CRect(0, 0, 400, 400)));
    // To stay on the same pixel a node needs new fractions. One at 0.5 across the old bounds sits
    // at 10 + 0.5 * 200 = 110, which is 110 / 400 = 0.275 of the new width.
    EXPECT_NEAR(pixelOf(node).first, before.first, 1e-9);
    EXPECT_NEAR(pixelOf(node).second, before.second, 1e-9);
    // With no width there is no fraction to work out, yet the bounds are still taken over.
    EXPECT_FALSE(fill.ChangeBounds(CRect(5, 5, 5, 90)));
    EXPECT_EQ(mesh.GetBounds(), CRect(5, 5, 5, 90));

    // A positive scale and move carries the mesh with its bounds alone.
    fill.ChangeBounds(CRect(0, 0, 100, 100));
    const double x = node->x, y = node->y;
    fill.Transform(FillTransform(2, 0, 0, 3, 10, 20));
    // The last pixel inside the bounds is transformed and the edge put one beyond it: 99 * 2 + 10
    // + 1 = 209 across and 99 * 3 + 20 + 1 = 318 down.
    EXPECT_EQ(mesh.GetBounds(), CRect(10, 20, 209, 318));
    EXPECT_DOUBLE_EQ(node->x, x);
    EXPECT_DOUBLE_EQ(node->y, y);
    // A quarter turn moves the nodes within the new bounds to where the turn takes them.
    const auto turnedFrom = pixelOf(node);
    fill.Transform(FillTransform(0, 1, -1, 0, 0, 0));
    const auto turned = pixelOf(node);
    // The turn takes (x, y) to (-y, x). The bounds are whole pixels, so the node may be off by a
    // little more than one.
    EXPECT_NEAR(turned.first, -turnedFrom.second, 1.5);
    EXPECT_NEAR(turned.second, turnedFrom.first, 1.5);

    // Junction colours are colours of the table: renamed, detached and found by name.
    CRefColour named(RGB(5, 6, 7), u"Leaf");
    mesh.SetNodeRefColour(node, named);
    EXPECT_TRUE(fill.UsesColour(u"Leaf"));
    // Detaching removes the tie to the name but keeps the colour value, so the node still shows
    // RGB(5, 6, 7).
    fill.DetachColours();
    EXPECT_FALSE(fill.UsesColour(u"Leaf"));
    EXPECT_EQ(mesh.GetNodeColour(node), RGB(5, 6, 7));
}

TEST(FillModelTest, EveryFillClassIsKnownByName)
{
    RegisterDrawEngineClasses();
    // Besides the fills, the list names their shared gradient base and the colour, bitmap, table
    // and mesh classes. FromName gives null for a name that was not registered, and an archive
    // naming such a class could not be read.
    for (const char* name : {"VevARFillNone", "VevARFillSolid", "VevARFillLinear", "VevARFillRadial", "VevARFillEllipse",
                             "VevARFillConical", "VevARFillBitmap", "VevARFillFractal", "VevARFillSquare",
                             "VevARFillFourColour", "VevARFillThreeColour", "VevARFillMesh", "VevARFillBlend",
                             "VevARFillGradient", "CRefColour", "CColourTable", "CBitmapTable", "CBitmapTableEntry",
                             "CRefBitmap", "CMesh_Fill"})
        EXPECT_NE(CRuntimeClass::FromName(name), nullptr) << name;
}
