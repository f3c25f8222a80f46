/*
 * Makes a random cloud in a tile, colours it and lays it over a target. Generate seeds the random
 * numbers and the four corners in g_plasma, SubdividePlasma fills the samples between them by
 * recursion, and DisplaceMidpoint supplies each random step. DrawFractal picks the grey or the
 * coloured path by depth; both end in MapBitmap, which repeats the tile. The two cache functions
 * let a caller keep a drawn fractal and copy it back instead of generating it again.
 */
#include "src/drawengine/FractalPlasma.h"

#include "outside/kernel/BaseBitmap.h"
#include "platform/core/Random.h"
#include "src/drawengine/CMemoryBitmap.h"
#include "src/drawengine/GradientRasterisers.h"
#include "src/drawengine/LockedDIB.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// State of the running generation, shared by Generate, SubdividePlasma and DisplaceMidpoint. bytes
// points into the caller's tile, is not owned and is not reset afterwards, so the recursion has
// meaning only when started by Generate.
struct Generator {
    BYTE* bytes = nullptr;
    int width = 0;
    int height = 0;
    int level = 0;
    int amplitude = 0;
    int roughness = 0;
    int shift = 18;
};

Generator g_plasma;
long long g_generations = 0;

// Rows are packed at width bytes whatever the tile's depth or scanline length, so a 24-bit tile
// uses only the first part of its buffer.
BYTE& Sample(int x, int y)
{
    return g_plasma.bytes[std::size_t(y) * std::size_t(g_plasma.width) + std::size_t(x)];
}

// The tile wraps: the first column and row stand for the last ones, so the tile repeats without
// a seam.
int Column(int x)
{
    return x == 0 ? g_plasma.width - 1 : x == g_plasma.width ? 0 : x;
}

int Row(int y)
{
    return y == 0 ? g_plasma.height - 1 : y == g_plasma.height ? 0 : y;
}

bool IsTile(const Kernel::CBaseBitmap& tile)
{
    return tile.GetBits() != nullptr && tile.Width() > 0 && tile.Height() > 0;
}

// Clears the tile and seeds a generation; the corners then come from corner(r) of each random r.
template <class Corner>
void Generate(Kernel::CBaseBitmap& tile, int seed, int roughness, Corner corner)
{
    ++g_generations;
    g_plasma.bytes = tile.GetBits();
    g_plasma.width = tile.Width();
    g_plasma.height = tile.Height();
    // Zero marks a sample as not yet set; SubdividePlasma relies on it to leave edges shared with
    // a finished neighbour alone.
    std::memset(g_plasma.bytes, 0, std::size_t(g_plasma.width) * std::size_t(g_plasma.height));
    g_plasma.level = 0;
    g_plasma.roughness = roughness;
    g_plasma.shift = 18;
    // Corners and recursion draw from one random sequence, so changing the order or number of
    // draws changes the picture a stored seed gives.
    LvSrand(unsigned(seed));
    const int w = g_plasma.width - 1, h = g_plasma.height - 1;
    Sample(0, 0) = corner(LvRand());
    Sample(w, 0) = corner(LvRand());
    Sample(w, h) = corner(LvRand());
    Sample(0, h) = corner(LvRand());
    SubdividePlasma(0, 0, w, h);
}

} // namespace

// Counts runs of Generate, so a refused tile or a flat grey leaves it unchanged.
long long GetPlasmaGenerationCount()
{
    return g_generations;
}

// With amplitude 160 and roughness 8 the largest draw, 16384, adds 160 * 8 * 16384 >> 18 = 80 to
// the rounded average. The lower clamp is 1 because 0 would read as an unset sample.
int DisplaceMidpoint(int a, int b)
{
    // In 64 bits: a stored roughness may be large.
    const long long step = (long long)g_plasma.amplitude * g_plasma.roughness * ((LvRand() & 0x7FFF) - 0x3FFF);
    const long long value = (step >> g_plasma.shift) + ((a + b + 1) >> 1);
    return int(std::clamp<long long>(value, 1, 255));
}

void SubdividePlasma(int x0, int y0, int x1, int y1)
{
    // Both sides must be under 2 to stop: a rectangle 1 wide but taller is still halved in height,
    // with xm equal to x0.
    if (x1 - x0 < 2 && y1 - y0 < 2)
        return;
    ++g_plasma.level;
    // The amplitude runs 160, 80, 40 and so on down to 1 at level 8, then 0, where midpoints
    // become plain averages. Deeper calls overwrite it, so this level's draws must all come before
    // the recursion.
    g_plasma.amplitude = 320 >> std::min(g_plasma.level, 31);
    const int left = Column(x0), right = Column(x1), xm = (x0 + x1) >> 1;
    const int top = Row(y0), bottom = Row(y1), ym = (y0 + y1) >> 1;
    const int topLeft = Sample(left, top), topRight = Sample(right, top);
    const int bottomLeft = Sample(left, bottom), bottomRight = Sample(right, bottom);
    // The middles are read before any is written. In the outermost call Row makes the top and
    // bottom middles one sample: both are drawn, the bottom one stays, and the centre averages
    // both.
    int topMiddle = Sample(xm, top), middleRight = Sample(right, ym);
    int bottomMiddle = Sample(xm, bottom), middleLeft = Sample(left, ym);
    const int centre = Sample(xm, ym);
    if (topMiddle == 0)
        Sample(xm, top) = BYTE(topMiddle = DisplaceMidpoint(topLeft, topRight));
    if (middleRight == 0)
        Sample(right, ym) = BYTE(middleRight = DisplaceMidpoint(topRight, bottomRight));
    if (bottomMiddle == 0)
        Sample(xm, bottom) = BYTE(bottomMiddle = DisplaceMidpoint(bottomLeft, bottomRight));
    if (middleLeft == 0)
        Sample(left, ym) = BYTE(middleLeft = DisplaceMidpoint(topLeft, bottomLeft));
    if (centre == 0)
        Sample(xm, ym) = BYTE((middleLeft + topMiddle + middleRight + bottomMiddle + 2) >> 2);
    SubdividePlasma(x0, y0, xm, ym);
    SubdividePlasma(xm, y0, x1, ym);
    SubdividePlasma(xm, ym, x1, y1);
    SubdividePlasma(x0, ym, xm, y1);
    --g_plasma.level;
}

void GeneratePlasma(Kernel::CBaseBitmap& tile, int seed, int roughness)
{
    if (!IsTile(tile))
        return;
    // Corners lie in 1..254: seven set bits give 127 * 255 >> 7 = 253, plus 1.
    Generate(tile, seed, roughness, [](int r) { return BYTE((((r >> 8) & 127) * 255 >> 7) + 1); });
}

void GeneratePlasmaGrey(int high, Kernel::CBaseBitmap& tile, int seed, int roughness, int low)
{
    if (!IsTile(tile))
        return;
    const int d = high - low;
    const std::size_t count = std::size_t(tile.Width()) * std::size_t(tile.Height());
    // The flat case has to leave here, as the corner formula below divides by spread.
    if (d == 0) {
        std::memset(tile.GetBits(), low & 0xFF, count);
        return;
    }
    const int spread = std::abs(d);
    Generate(tile, seed, roughness, [&](int r) { return BYTE((((r & 0x7FFF) / spread * (spread - 1)) >> 7) + low + 1); });
    BYTE table[256];
    float level = float(low);
    // Spreads the cloud's bytes from low towards high: low 100 and high 200 turn byte 128 into 150
    // and byte 255 into 199. A negative d runs the table downwards, so high may be the smaller.
    for (int i = 0; i < 256; ++i, level += float(d) / 256.0f)
        table[i] = BYTE(int(level) & 0xFF);
    BYTE* bytes = tile.GetBits();
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = table[bytes[i]];
}

namespace {

bool IsTileSize(int tileSize)
{
    return tileSize >= 1 && tileSize <= kMaxPlasmaTile;
}

} // namespace

void DrawFractalGrey(Kernel::CBaseBitmap& target, int seed, int roughness, const CPoint& p0, const CPoint& p1, const CPoint& p2,
                     const COLORREF* colours, int count, BOOL mirrored, int tileSize)
{
    CMemoryBitmap tile;
    if (count < 2 || !IsTileSize(tileSize) ||
        !tile.Create(tileSize, tileSize, 8, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft, FALSE, 0xFFFFFF))
        return;
    GeneratePlasmaGrey(int(colours[1] & 0xFF), tile, seed, roughness, int(colours[0] & 0xFF));
    MapBitmap(target, tile, p0, p1, p2, mirrored != FALSE);
}

void DrawFractalColour(Kernel::CBaseBitmap& target, int seed, int roughness, const CPoint& p0, const CPoint& p1, const CPoint& p2,
                       const COLORREF* colours, const int* positions, int count, BOOL mirrored, int tileSize)
{
    if (count < 1 || !IsTileSize(tileSize))
        return;
    const std::vector<DWORD> ramp = BuildColourRamp(count, colours, positions, target.GetColourOrder(), 256);
    CMemoryBitmap plasma, coloured;
    if (!plasma.Create(tileSize, tileSize, 24, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft, FALSE, 0xFFFFFF))
        return;
    GeneratePlasma(plasma, seed, roughness);
    // The ramp is in the target's order already, so the coloured tile is too and is mapped
    // without swapping.
    if (!coloured.Create(tileSize, tileSize, 24, target.GetColourOrder(), Kernel::kOriginTopLeft, FALSE, 0xFFFFFF))
        return;
    // The plasma is read as packed bytes, the way Sample wrote it, while the coloured tile is
    // written by its own scanline length.
    const BYTE* next = plasma.GetBits();
    for (int y = 0; y < tileSize; ++y) {
        BYTE* out = coloured.GetBits() + std::ptrdiff_t(y) * coloured.GetBytesPerScanline();
        for (int x = 0; x < tileSize; ++x, out += 3) {
            const DWORD colour = ramp[*next++];
            out[0] = BYTE(colour);
            out[1] = BYTE(colour >> 8);
            out[2] = BYTE(colour >> 16);
        }
    }
    MapBitmap(target, coloured, p0, p1, p2, mirrored != FALSE);
}

void DrawFractal(Kernel::CBaseBitmap& target, int seed, int roughness, const CPoint& p0, const CPoint& p1, const CPoint& p2,
                 const COLORREF* colours, const int* positions, int count, BOOL mirrored, int tileSize)
{
    if (target.GetBitsPerPixel() == 8)
        DrawFractalGrey(target, seed, roughness, p0, p1, p2, colours, count, mirrored, tileSize);
    else if (target.GetBitsPerPixel() == 32)
        DrawFractalColour(target, seed, roughness, p0, p1, p2, colours, positions, count, mirrored, tileSize);
}

// False covers both a cache that can be reused and a Create that failed.
bool RemakeFractalCache(LockedDIB& cache, const LockedBitmap& target, BOOL reuse)
{
    const bool sized = cache.GetBits() != nullptr && cache.Width() == target.Width() && cache.Height() == target.Height() &&
                       cache.GetBitsPerPixel() == target.GetBitsPerPixel();
    if (sized)
        return !reuse;
    cache.Destroy();
    return cache.Create(target.Width(), target.Height(), 32, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft, FALSE, 0xFFFFFF) !=
           FALSE;
}

bool CopyFractalCache(const LockedDIB& cache, LockedBitmap& target, bool insideClip)
{
    if (target.GetBitsPerPixel() != 32 || cache.GetBitsPerPixel() != 32 || cache.GetBits() == nullptr ||
        target.GetBits() == nullptr || cache.Width() != target.Width() || cache.Height() != target.Height())
        return false;
    const CRect clip = target.GetClipRect();
    for (int y = 0; y < target.Height(); ++y) {
        BYTE* out = target.GetBits() + std::ptrdiff_t(y) * target.GetBytesPerScanline();
        const BYTE* in = cache.GetBits() + std::ptrdiff_t(y) * cache.GetBytesPerScanline();
        if (insideClip || y < clip.top || y >= clip.bottom || clip.IsRectEmpty()) {
            std::memcpy(out, in, std::size_t(target.Width()) * 4);
            continue;
        }
        // With a clip of 20..70 in a row of 100 pixels, 80 bytes are copied on the left and 120 on
        // the right from byte 280; the 50 pixels between keep the target's content.
        std::memcpy(out, in, std::size_t(std::max(clip.left, 0)) * 4);
        if (clip.right < target.Width())
            std::memcpy(out + std::ptrdiff_t(clip.right) * 4, in + std::ptrdiff_t(clip.right) * 4,
                        std::size_t(target.Width() - clip.right) * 4);
    }
    return true;
}
