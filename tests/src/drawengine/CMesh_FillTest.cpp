/*
 * Renders gradient meshes into small in-memory bitmaps and compares the pixels with colours worked
 * out independently here. Colour gives a grid's junctions fixed colours, Target makes the bitmap,
 * and FirstOff checks its pixels against a lambda that computes each expected channel. Colours are
 * set after CreateGrid because they are attached to the junction nodes of the grid. Other tests
 * cover warped meshes, renders that leave the target untouched, cloning and the removal of a line.
 */
#include "src/drawengine/CMesh_Fill.h"

#include "src/drawengine/CMemoryBitmap.h"
#include "src/drawengine/CMesh_Node.h"

#include "DrawEngineTestSupport.h"
#include "MeshTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace DrawEngineTest;
using namespace MeshTest;

namespace {

// Row and column must lie in 0 to 2, enough for the nine junctions of a 2 by 2 grid. A COLORREF
// keeps red in its low byte, so 0x0000FF is pure red.
COLORREF ColourOf(int row, int column)
{
    static const COLORREF kColours[3][3] = {{0x0000FF, 0x00FF00, 0xFF0000},
                                            {0x808080, 0xFFFFFF, 0x20C040},
                                            {0x000000, 0x40A0F0, 0xF0F000}};
    return kColours[row][column];
}

void Colour(CMesh_Fill& fill, int rows, int columns)
{
    // Rows and columns count patches, so the loops include the count itself: 2 by 2 patches have 3
    // by 3 junctions.
    for (int i = 0; i <= rows; ++i)
        for (int j = 0; j <= columns; ++j)
            fill.SetNodeColour(JunctionAt(fill, i, j), ColourOf(i, j));
}

double Channel(COLORREF colour, int channel)
{
    return double((colour >> (8 * channel)) & 0xFF);
}

CMemoryBitmap Target(int width, int height, int colourOrder)
{
    CMemoryBitmap bitmap;
    bitmap.Create(width, height, 32, colourOrder, Kernel::kOriginTopLeft, TRUE, 0);
    return bitmap;
}

// The first pixel whose channels differ from expected(x, y, channel) by more than tolerance.
std::string FirstOff(const CMemoryBitmap& bitmap, const std::function<double(int, int, int)>& expected, double tolerance)
{
    const bool blueFirst = bitmap.GetColourOrder() == Kernel::kColourOrderBGR;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            for (int c = 0; c < 3; ++c) {
                // Channel 0 is red, which BGR order stores at byte 2, hence the mirrored index.
                // The fourth byte is not compared, so tests that depend on it read it themselves.
                const int have = bitmap.Row(y)[x * 4 + (blueFirst ? 2 - c : c)];
                const double want = expected(x, y, c);
                if (std::fabs(have - want) > tolerance)
                    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") channel " + std::to_string(c) + ": " +
                           std::to_string(have) + " instead of " + std::to_string(want);
            }
    return {};
}

// The first digit of a corner goes with u and the second with v, so callers pass the colour one
// column on as c10 and the one a row down as c01.
double Bilinear(double c00, double c10, double c01, double c11, double u, double v)
{
    return c00 * (1 - u) * (1 - v) + c10 * u * (1 - v) + c01 * (1 - u) * v + c11 * u * v;
}

} // namespace

TEST(CMesh_FillTest, AStraightMeshBlendsItsJunctionColoursBilinearly)
{
    for (int order : {Kernel::kColourOrderRGB, Kernel::kColourOrderBGR}) {
        CMesh_Fill fill;
        fill.CreateGrid(2, 2);
        Colour(fill, 2, 2);
        CMemoryBitmap target = Target(200, 120, order);
        fill.Render(target, CRect(0, 0, 200, 120), 0);
        // Inner curves are cubics at thirds, flat: one quadrilateral per patch.
        EXPECT_EQ(fill.GetScannedCount(), 4);
        const std::string off = FirstOff(target, [](int x, int y, int c) {
            // Pixel centres are sampled, and patches are 100 pixels wide and 60 high: x = 150
            // gives gx = 1.505, which is column 1 at u = 0.505.
            const double gx = (x + 0.5) / 100.0, gy = (y + 0.5) / 60.0;
            const int j = std::min(int(gx), 1), i = std::min(int(gy), 1);
            return Bilinear(Channel(ColourOf(i, j), c), Channel(ColourOf(i, j + 1), c), Channel(ColourOf(i + 1, j), c),
                            Channel(ColourOf(i + 1, j + 1), c), gx - j, gy - i);
        }, 1.0);
        EXPECT_EQ(off, "") << "colour order " << order;
        EXPECT_EQ(target.Row(77)[4 * 33 + 3], 255);
    }
}

TEST(CMesh_FillTest, BicubicFromTheCornersWithZeroOutside)
{
    CMesh_Fill fill;
    fill.CreateGrid(1, 1);
    Colour(fill, 1, 1);
    fill.SetInterpolation(CMesh_Fill::kBicubicCorners);
    fill.SetEdgeMode(CMesh_Fill::kEdgeZero);
    CMemoryBitmap target = Target(160, 100, Kernel::kColourOrderBGR);
    fill.Render(target, CRect(0, 0, 160, 100), 0);
    // The weights belong to four samples in a row, the patch lying between the second and third,
    // and they add up to 1. At s = 0.5 they are 0.0625, 0.4375, 0.4375 and 0.0625.
    auto weights = [](double s, double w[4]) {
        w[0] = 0.5 * s * s * s - s * s + 0.5 * s;
        w[1] = 2.5 * s * s * s - 3.5 * s * s + 1;
        w[2] = -2.5 * s * s * s + 4 * s * s - 0.5 * s;
        w[3] = -0.5 * s * s * s + 0.5 * s * s;
    };
    const std::string off = FirstOff(target, [&](int x, int y, int c) {
        double wu[4], wv[4];
        weights((x + 0.5) / 160.0, wu);
        weights((y + 0.5) / 100.0, wv);
        // With zero outside the mesh, the terms in w[0] and w[3] vanish and only the four corners
        // remain. Mid-patch their weights total 0.875 * 0.875, about 0.77, so the colour darkens
        // there.
        const double value = wv[1] * (wu[1] * Channel(ColourOf(0, 0), c) + wu[2] * Channel(ColourOf(0, 1), c)) +
                             wv[2] * (wu[1] * Channel(ColourOf(1, 0), c) + wu[2] * Channel(ColourOf(1, 1), c));
        // Weights can dip below zero: at s = 0.9, w[1] is -0.0125, which takes a red of 255 beside
        // a red of 0 to about -3.
        return std::clamp(value, 0.0, 255.0);
    }, 1.0);
    EXPECT_EQ(off, "");
}

TEST(CMesh_FillTest, WarpedMeshesTakeTheJunctionColourAtEachJunction)
{
    CMesh_Fill fill;
    fill.CreateGrid(2, 2);
    CMesh_Node* inner = JunctionAt(fill, 1, 1);
    // The junction moves with its control points, as a drag moves them.
    for (int dir = 0; dir < 4; ++dir)
        if (CMesh_Node* control = inner->ControlNeighbour(dir))
            fill.SetNodePosition(control, control->x + 0.12, control->y - 0.12);
    fill.SetNodePosition(inner, 0.62, 0.38);
    Colour(fill, 2, 2);
    for (int quality : {10, 4}) {
        fill.SetQuality(quality);
        CMemoryBitmap target = Target(300, 300, Kernel::kColourOrderRGB);
        fill.Render(target, CRect(0, 0, 300, 300), 0);
        // The junction falls on pixel (186, 114), whose centre lies half a pixel from it in x and
        // y, so the colours match only nearly.
        const int x = int(0.62 * 300), y = int(0.38 * 300);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(target.Row(y)[x * 4 + c], Channel(ColourOf(1, 1), c), 6) << quality << " " << c;
        // Every pixel of the target belongs to some patch.
        for (int py = 0; py < 300; py += 7)
            for (int px = 0; px < 300; px += 7)
                ASSERT_EQ(target.Row(py)[px * 4 + 3], 255) << px << "," << py;
    }
}

TEST(CMesh_FillTest, WhatDrawsNothingAndTheQualityTable)
{
    CMesh_Fill fill;
    fill.CreateGrid(2, 2);
    Colour(fill, 2, 2);
    CMemoryBitmap target = Target(50, 50, Kernel::kColourOrderRGB);
    const std::vector<BYTE> blank = PixelBytes(target);
    // These matrices make the unit square half a pixel wide, then 0.9 of a pixel high. Less than
    // one pixel in either direction draws nothing.
    fill.RenderWithMatrix(target, O2DMatrix3x3::Scale(0.5, 100));
    fill.RenderWithMatrix(target, O2DMatrix3x3::Scale(100, 0.9));
    fill.Render(target, CRect(0, 0, 0, 50), 0);
    EXPECT_EQ(PixelBytes(target), blank);
    CMemoryBitmap grey;
    grey.Create(50, 50, 8, Kernel::kColourOrderRGB, Kernel::kOriginTopLeft, TRUE, 0);
    const std::vector<BYTE> greyBlank = PixelBytes(grey);
    fill.Render(grey, CRect(0, 0, 50, 50), 0);
    EXPECT_EQ(PixelBytes(grey), greyBlank);

    EXPECT_EQ(CMesh_Fill::FlatnessForQuality(0), 80);
    EXPECT_EQ(CMesh_Fill::FlatnessForQuality(8), 4);
    EXPECT_EQ(CMesh_Fill::FlatnessForQuality(11), 1);
    EXPECT_EQ(CMesh_Fill::FlatnessForQuality(-3), 80);
}

TEST(CMesh_FillTest, AViewInsideOnePatchDrawsThatPatchAndStops)
{
    CMesh_Fill fill;
    fill.CreateGrid(2, 2);
    Colour(fill, 2, 2);
    CMemoryBitmap target = Target(40, 30, Kernel::kColourOrderRGB);
    // The unit square at 100000 pixels: the target sees a small piece of the top-left patch.
    fill.RenderWithMatrix(target, O2DMatrix3x3::Scale(100000, 100000).Then(O2DMatrix3x3::Translate(-20000, -10000)));
    EXPECT_EQ(fill.GetScannedCount(), 1);
    const std::string off = FirstOff(target, [](int x, int y, int c) {
        // A patch is 50000 pixels wide here, so u runs only from 0.40001 to 0.40079 across the
        // target.
        const double u = (x + 0.5 + 20000) / 50000.0, v = (y + 0.5 + 10000) / 50000.0;
        return Bilinear(Channel(ColourOf(0, 0), c), Channel(ColourOf(0, 1), c), Channel(ColourOf(1, 0), c),
                        Channel(ColourOf(1, 1), c), u, v);
    }, 1.0);
    EXPECT_EQ(off, "");
}

TEST(CMesh_FillTest, ClonesCarryColoursAndCompareEqual)
{
    CMesh_Fill fill;
    fill.CreateGrid(2, 2);
    Colour(fill, 2, 2);
    fill.SetInterpolation(CMesh_Fill::kBicubic);
    std::unique_ptr<CMesh_Fill> clone(fill.Clone());
    EXPECT_TRUE(clone->IsEqual(fill));
    EXPECT_EQ(clone->GetNodeColour(JunctionAt(*clone, 2, 1)), ColourOf(2, 1));
    clone->SetNodeColour(JunctionAt(*clone, 0, 0), 0x123456);
    EXPECT_FALSE(clone->IsEqual(fill));
    // Removing a line forgets the colours of its junctions.
    CMesh_Node* removed = JunctionAt(fill, 1, 0);
    // This takes out the middle horizontal line. The old bottom row then becomes row 1, so
    // junction (1, 1) answers with the colour set for (2, 1).
    fill.GetNet().RemoveLine(removed, kMeshRight);
    EXPECT_EQ(fill.GetNet().GetRowCount(), 1);
    EXPECT_EQ(fill.GetNodeColour(JunctionAt(fill, 1, 1)), ColourOf(2, 1));
}
