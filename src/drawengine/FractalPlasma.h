#pragma once
// The fractal fills' plasma: a seeded midpoint-displacement cloud of bytes 1..255 filling a
// square tile, coloured through a ramp (or kept grey) and mapped over a target with the texture
// mapping of the rasterisers. One generation runs at a time; each reseeds the program's random
// numbers, so one seed, roughness and tile size give one tile.
#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

namespace Kernel {
class CBaseBitmap;
}

// Tiles larger than this on a side draw nothing: a stored tile size is outside input.
constexpr int kMaxPlasmaTile = 4096;

// The tile's first width x height bytes, rows of exactly its width.
void GeneratePlasma(Kernel::CBaseBitmap& tile, int seed, int roughness);
// The same spread between the grey levels low and high; low equal to high is a flat grey and
// takes no random numbers.
void GeneratePlasmaGrey(int high, Kernel::CBaseBitmap& tile, int seed, int roughness, int low);
// The recursion over the rectangle of samples and its random step, within a generation.
void SubdividePlasma(int x0, int y0, int x1, int y1);
int DisplaceMidpoint(int a, int b);

// By the target's depth: 8 bits a grey plasma between the low bytes of the first two colours,
// 32 bits one coloured through the stops; other depths draw nothing.
void DrawFractal(Kernel::CBaseBitmap& target, int seed, int roughness, const CPoint& p0, const CPoint& p1, const CPoint& p2,
                 const COLORREF* colours, const int* positions, int count, BOOL mirrored, int tileSize);
void DrawFractalGrey(Kernel::CBaseBitmap& target, int seed, int roughness, const CPoint& p0, const CPoint& p1, const CPoint& p2,
                     const COLORREF* colours, int count, BOOL mirrored, int tileSize);
void DrawFractalColour(Kernel::CBaseBitmap& target, int seed, int roughness, const CPoint& p0, const CPoint& p1, const CPoint& p2,
                       const COLORREF* colours, const int* positions, int count, BOOL mirrored, int tileSize);

// How many plasmas have been generated since the program started.
long long GetPlasmaGenerationCount();

class LockedBitmap;
class LockedDIB;

// Whether a fractal must be drawn into its process-wide cache again for the target: unless the
// cache has the target's size and depth and reuse is allowed. A cache of another size is then
// made again at the target's size in 32 bits; one of the right size is drawn over.
bool RemakeFractalCache(LockedDIB& cache, const LockedBitmap& target, BOOL reuse);
// The cache's rows into a 32-bit target of its size, each with its own stride; without
// insideClip the target's clip rectangle is left for the caller to fill from the cache. False,
// the target unchanged, for any other target.
bool CopyFractalCache(const LockedDIB& cache, LockedBitmap& target, bool insideClip = true);
