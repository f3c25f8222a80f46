/*
 * Pins the plasma tiles and the fractal fills built on them to a separate model. ReferencePlasma
 * fills its tile in the constructor from its own random sequence, and GeneratePlasma must agree
 * byte for byte, so the order in which numbers are drawn matters as much as the arithmetic. The
 * fill test then takes a generated tile as given, predicts through colour ramps what Draw leaves
 * in the target, and counts generations to see when a cached tile is used again.
 */
#include "src/drawengine/FractalPlasma.h"

#include "platform/core/Random.h"
#include "src/drawengine/CMemoryBitmap.h"
#include "src/drawengine/GradientRasterisers.h"
#include "src/drawengine/VevARFillKinds.h"
#include "src/drawengine/VevARTrans.h"

#include "DrawEngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace DrawEngineTest;

namespace {

// Midpoint displacement as written out for the tile: corners, then every rectangle's edge
// midpoints and centre, the first row and column standing for the last.
class ReferencePlasma {
public:
    ReferencePlasma(int size, int seed, int roughness) : m_size(size), m_roughness(roughness), m_random(unsigned(seed)), m_tile(std::size_t(size) * size)
    {
        const int last = size - 1;
        // Seven random bits scale to 1..254. The + 1 keeps a corner from being 0, which marks a
        // cell not yet set.
        for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {last, last}, {0, last}})
            At(x, y) = (((Next() >> 8) & 127) * 255 >> 7) + 1;
        Subdivide(0, 0, last, last);
    }
    const std::vector<int>& Tile() const { return m_tile; }

private:
    int Next() { return m_random.Next(); }
    int& At(int x, int y) { return m_tile[std::size_t(y) * m_size + x]; }
    int Wrap(int v) const { return v == 0 ? m_size - 1 : v == m_size ? 0 : v; }
    int Displace(int a, int b)
    {
        // With amplitude 160 and roughness 40 the shift spans -400..400 around the rounded mean,
        // so the clamp often acts; at amplitude 10 it is at most 25. The lower bound is 1 because
        // 0 means unset.
        const long long r = (long long)m_amplitude * m_roughness * ((Next() & 0x7FFF) - 0x3FFF);
        return int(std::clamp<long long>((r >> 18) + ((a + b + 1) >> 1), 1, 255));
    }
    void Subdivide(int x0, int y0, int x1, int y1)
    {
        if (x1 - x0 < 2 && y1 - y0 < 2)
            return;
        // The amplitude halves with depth: 160 for the whole tile, then 80, 40. It is set again on
        // each entry and used only before the recursion, so just m_level has to be restored.
        m_amplitude = 320 >> ++m_level;
        const int l = Wrap(x0), r = Wrap(x1), t = Wrap(y0), b = Wrap(y1), xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
        const int tl = At(l, t), tr = At(r, t), bl = At(l, b), br = At(r, b);
        // All four midpoints are read before any is written. In the outermost rectangle top and
        // bottom wrap to the same row, so tm and bm are one cell: both read 0, two numbers are
        // drawn, the second value stays and the centre averages both. The left and right midpoints
        // do the same.
        int tm = At(xm, t), mr = At(r, ym), bm = At(xm, b), ml = At(l, ym);
        if (tm == 0)
            At(xm, t) = tm = Displace(tl, tr);
        if (mr == 0)
            At(r, ym) = mr = Displace(tr, br);
        if (bm == 0)
            At(xm, b) = bm = Displace(bl, br);
        if (ml == 0)
            At(l, ym) = ml = Displace(tl, bl);
        // Read afresh, because in a rectangle one cell wide or high the centre coincides with an
        // edge cell that is already set and must stay. The centre takes no random number.
        if (At(xm, ym) == 0)
            At(xm, ym) = (ml + tm + mr + bm + 2) >> 2;
        // Clockwise from the top left. Each quadrant finds edge midpoints its neighbours have set
        // and skips their draws, so another order would give another tile from the same seed.
        Subdivide(x0, y0, xm, ym);
        Subdivide(xm, y0, x1, ym);
        Subdivide(xm, ym, x1, y1);
        Subdivide(x0, ym, xm, y1);
        --m_level;
    }

    int m_size, m_roughness, m_level = 0, m_amplitude = 0;
    LvRandomSequence m_random;
    std::vector<int> m_tile;
};

CMemoryBitmap Tile(int size)
{
    CMemoryBitmap tile;
    tile.Create(size, size, 8, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft, FALSE, 0xFFFFFF);
    return tile;
}

std::vector<int> TileBytes(const CMemoryBitmap& tile)
{
    // Reads the rows as one unbroken run, so the tile width must need no row padding; the widths
    // used here are multiples of four.
    return std::vector<int>(tile.GetBits(), tile.GetBits() + std::size_t(tile.Width()) * tile.Height());
}

CMemoryBitmap Target(int width, int height)
{
    CMemoryBitmap bitmap;
    bitmap.Create(width, height, 32, Kernel::kColourOrderRGB, Kernel::kOriginTopLeft, TRUE, 0);
    return bitmap;
}

} // namespace

TEST(FractalPlasmaTest, TilesAreTheMidpointDisplacementOfTheirSeed)
{
    for (const int seed : {1, 7, 12345})
        for (const int roughness : {40, 90})
            for (const int size : {64, 128}) {
                CMemoryBitmap tile = Tile(size);
                GeneratePlasma(tile, seed, roughness);
                const std::vector<int> bytes = TileBytes(tile);
                EXPECT_EQ(bytes, ReferencePlasma(size, seed, roughness).Tile()) << seed << " " << roughness << " " << size;
                EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), 0);
                CMemoryBitmap again = Tile(size);
                GeneratePlasma(again, seed, roughness);
                EXPECT_EQ(TileBytes(again), bytes);
            }
}

TEST(FractalPlasmaTest, AFlatGreyTakesNoRandomNumbers)
{
    CMemoryBitmap tile = Tile(32);
    LvSrand(99);
    GeneratePlasmaGrey(140, tile, 5, 40, 140);
    const std::vector<int> bytes = TileBytes(tile);
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](int b) { return b == 140; }));
    // The shared generator still gives the first number after seed 99, so the flat case neither
    // drew from it nor reseeded it with 5.
    EXPECT_EQ(LvRand(), LvRandomSequence(99).Next());
    GeneratePlasmaGrey(200, tile, 5, 40, 100);
    const std::vector<int> spread = TileBytes(tile);
    EXPECT_GE(*std::min_element(spread.begin(), spread.end()), 100);
    EXPECT_LT(*std::max_element(spread.begin(), spread.end()), 200);
}

TEST(FractalPlasmaTest, AFractalFillIsItsTileMappedAndRecolouredAndKeptBetweenDraws)
{
    const int size = 128;
    VevARFillFractal fill;
    fill.SetSeed(7);
    fill.SetTileSize(size);
    fill.ClearStops();
    fill.InsertStop(CRefColour(RGB(200, 10, 30), u""), 0);
    fill.InsertStop(CRefColour(RGB(20, 240, 90), u""), 100);
    CMemoryBitmap target = Target(256, 256);
    fill.Draw(target, FALSE, FALSE, FALSE);

    // The tile spans half the target each way, upside down: target (x, y) shows tile
    // (x / 2, 128 - y / 2) wrapped, through the grey ramp and then the stops' ramp.
    CMemoryBitmap tile = Tile(size);
    // The fill's roughness was never set, so this also fixes its default at 40.
    GeneratePlasma(tile, 7, 40);
    const COLORREF greys[2] = {RGB(0, 0, 0), RGB(255, 255, 255)}, stops[2] = {RGB(200, 10, 30), RGB(20, 240, 90)};
    const int ends[2] = {0, 100};
    const std::vector<DWORD> grey = BuildColourRamp(2, greys, ends, Kernel::kColourOrderRGB, 256);
    const std::vector<DWORD> colour = BuildColourRamp(2, stops, ends, Kernel::kColourOrderRGB, 255);
    const std::string off = FirstDifference(target, [&](int x, int y, int c) {
        // Rows 1 and 2 both show tile row 127, while rows 0 and 255 show row 0.
        const int tx = (x / 2) % size, ty = (size - (y + 1) / 2) % size;
        const DWORD g = grey[tile.GetBits()[ty * size + tx]];
        // The fourth byte is compared with itself, which leaves it out of the check.
        return c == 3 ? int(target.Row(y)[x * 4 + 3]) : int((colour[g & 0xFF] >> (8 * c)) & 0xFF);
    });
    EXPECT_EQ(off, "");

    // Drawn again at the same size with reuse: no new plasma, even for another seed.
    const long long generations = GetPlasmaGenerationCount();
    const std::vector<BYTE> first = PixelBytes(target);
    fill.SetSeed(8);
    fill.Draw(target, FALSE, FALSE, TRUE);
    EXPECT_EQ(GetPlasmaGenerationCount(), generations);
    EXPECT_EQ(PixelBytes(target), first);
    fill.Draw(target, FALSE, FALSE, FALSE);
    EXPECT_EQ(GetPlasmaGenerationCount(), generations + 1);
    EXPECT_NE(PixelBytes(target), first);

    // A tile size no archive should hold draws nothing rather than allocating it.
    fill.SetTileSize(1 << 20);
    CMemoryBitmap untouched = Target(16, 16);
    fill.Draw(untouched, FALSE, FALSE, FALSE);

    // The transparency's cache is its own: a grey plasma, not recoloured.
    VevARTransFractal trans;
    trans.SetSeed(7);
    CMemoryBitmap mask = Target(256, 256);
    // Reuse is asked for with nothing cached yet, so the first draw must still make a tile, here
    // at the default size.
    trans.Draw(mask, FALSE, FALSE, TRUE);
    const std::string maskOff = FirstDifference(mask, [&](int x, int y, int c) {
        const int tx = (x / 2) % size, ty = (size - (y + 1) / 2) % size;
        return c == 3 ? int(mask.Row(y)[x * 4 + 3]) : int(grey[tile.GetBits()[ty * size + tx]] & 0xFF);
    });
    EXPECT_EQ(maskOff, "");
}
