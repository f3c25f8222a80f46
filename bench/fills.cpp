// The fills' rasterisers over a 6000 x 4000 32-bit target, one thread.
#include <benchmark/benchmark.h>

#include "src/drawengine/CMemoryBitmap.h"
#include "src/drawengine/GradientRasterisers.h"
#include "src/drawengine/VevARFillColourCurve.h"
#include "src/drawengine/VevARFillKinds.h"
#include "src/drawengine/VevARTrans.h"

namespace {

// Colours and positions are parallel arrays: red at 0, green at 40, blue at 100. The count of 3 is
// passed separately at each call, so it must change together with both arrays.
const COLORREF kColours[3] = {RGB(255, 0, 0), RGB(0, 200, 50), RGB(20, 40, 255)};
const int kPositions[3] = {0, 40, 100};

// One buffer of 6000 x 4000 x 4 bytes, 96 MB, serves every benchmark here. Nobody refills it, so a
// benchmark starts on the pixels the one before it left.
CMemoryBitmap& Target()
{
    static CMemoryBitmap target;
    // The width test lets Create run on the first call; once the width is set, later calls skip it
    // and the grey 0x808080 is not laid down again.
    if (target.Width() == 0)
        target.Create(6000, 4000, 32, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft, TRUE, 0x808080);
    return target;
}

void LinearRamp(benchmark::State& state)
{
    CMemoryBitmap& target = Target();
    for (auto _ : state) {
        // The axis runs up and to the right, over (4000, -2000). The corners (0, 4000) and (6000,
        // 0) project to -0.3 and 1.3 of its length, so the target also holds pixels beyond both
        // ends.
        DrawLinearRamp(target, CPoint(1000, 3000), CPoint(5000, 1000), kColours, kPositions, 3);
        // Handing over the pixel pointer makes the result count as used, so the drawing cannot be
        // optimised away.
        benchmark::DoNotOptimize(target.GetBits());
    }
}
BENCHMARK(LinearRamp)->Unit(benchmark::kMillisecond);

void Colourise(benchmark::State& state)
{
    CMemoryBitmap& target = Target();
    // The target is not restored between passes, so from the second pass on the input is what the
    // pass before left there.
    for (auto _ : state) {
        ColouriseByLuminance(target, kColours, kPositions, 3);
        benchmark::DoNotOptimize(target.GetBits());
    }
}
BENCHMARK(Colourise)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

void RadialTwoStops(benchmark::State& state)
{
    CMemoryBitmap& target = Target();
    // Takes the first and last shared colours, red and blue, and leaves out the green between
    // them; the count passed below is therefore 2.
    const COLORREF pair[2] = {kColours[0], kColours[2]};
    const int positions[2] = {0, 100};
    for (auto _ : state) {
        // The two points are 2500 apart: more than the 2000 from centre to top edge, less than the
        // 3000 to the side, and less than the 3606 to a corner.
        DrawRadialGradient(target, CPoint(3000, 2000), CPoint(5500, 2000), pair, positions, 2);
        benchmark::DoNotOptimize(target.GetBits());
    }
}
BENCHMARK(RadialTwoStops)->Unit(benchmark::kMillisecond);

void SquareGradient(benchmark::State& state)
{
    CMemoryBitmap& target = Target();
    for (auto _ : state) {
        // The offsets from the centre, (1500, 300) and (-300, 1500), are perpendicular and equally
        // long, about 1530, so the square is turned but not skewed.
        DrawSquareGradient(target, CPoint(3000, 2000), CPoint(4500, 2300), CPoint(2700, 3500), kColours, kPositions, 3);
        benchmark::DoNotOptimize(target.GetBits());
    }
}
BENCHMARK(SquareGradient)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

void EllipticalTwoStops(benchmark::State& state)
{
    CMemoryBitmap& target = Target();
    const COLORREF pair[2] = {kColours[0], kColours[2]};
    const int positions[2] = {0, 100};
    for (auto _ : state) {
        // Here the offsets (2000, 500) and (-400, 1400) differ in length, about 2062 against 1456,
        // and are roughly two degrees off a right angle.
        DrawEllipticalGradient(target, CPoint(3000, 2000), CPoint(5000, 2500), CPoint(2600, 3400), pair, positions, 2);
        benchmark::DoNotOptimize(target.GetBits());
    }
}
BENCHMARK(EllipticalTwoStops)->Unit(benchmark::kMillisecond);

void Conical(benchmark::State& state)
{
    CMemoryBitmap& target = Target();
    for (auto _ : state) {
        DrawConicalRamp(target, CPoint(3000, 2000), CPoint(4000, 1500), kColours, kPositions, 3);
        benchmark::DoNotOptimize(target.GetBits());
    }
}
BENCHMARK(Conical)->Unit(benchmark::kMillisecond);

void FourColour(benchmark::State& state)
{
    CMemoryBitmap& target = Target();
    const COLORREF four[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(250, 250, 250)};
    const int positions[4] = {0, 30, 60, 100};
    for (auto _ : state) {
        DrawFourColour(target, CPoint(500, 500), CPoint(5500, 800), CPoint(300, 3600), four, positions, 4);
        benchmark::DoNotOptimize(target.GetBits());
    }
}
BENCHMARK(FourColour)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

void MapBitmapRepeated(benchmark::State& state)
{
    CMemoryBitmap& target = Target();
    CMemoryBitmap texture;
    // The texture is made in RGB order while the target is BGR, so the two bitmaps differ in
    // channel order.
    texture.Create(256, 256, 32, Kernel::kColourOrderRGB, Kernel::kOriginTopLeft, TRUE, 0x336699);
    for (auto _ : state) {
        // The offsets (150, 40) and (-40, -150) are equally long but about 120 degrees apart,
        // which gives a skewed cell. They span 20,900 pixels, against 24 million in the target.
        MapBitmap(target, texture, CPoint(3000, 2000), CPoint(3150, 2040), CPoint(2960, 1850), false);
        benchmark::DoNotOptimize(target.GetBits());
    }
}
BENCHMARK(MapBitmapRepeated)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The fill model's draws of issue-sized targets: a fractal's first draw (plasma, mapping and the
// full-size cache) and its redraw from the cache, a linear transparency's mask and a colour-curve
// linear fill through its 1000-entry ramp.
void FractalFillFirstDraw(benchmark::State& state)
{
    CMemoryBitmap& target = Target();
    VevARFillFractal fill;
    for (auto _ : state) {
        // The same fill object is drawn on every pass, so the last argument, FALSE here and TRUE
        // in the cached redraw, is what sets the two benchmarks apart.
        fill.Draw(target, FALSE, FALSE, FALSE);
        benchmark::DoNotOptimize(target.GetBits());
    }
}
BENCHMARK(FractalFillFirstDraw)->Unit(benchmark::kMillisecond);

void FractalFillCachedRedraw(benchmark::State& state)
{
    CMemoryBitmap& target = Target();
    VevARFillFractal fill;
    // This untimed draw builds the cache that the timed redraws use; without it the first pass
    // would have none to start from.
    fill.Draw(target, FALSE, FALSE, FALSE);
    for (auto _ : state) {
        fill.Draw(target, FALSE, FALSE, TRUE);
        benchmark::DoNotOptimize(target.GetBits());
    }
}
BENCHMARK(FractalFillCachedRedraw)->Unit(benchmark::kMillisecond);

void LinearTransparency(benchmark::State& state)
{
    CMemoryBitmap& target = Target();
    VevARTransLinear trans;
    // Same axis as in LinearRamp, set once before the clock runs.
    trans.SetPoints(CPoint(1000, 3000), CPoint(5000, 1000), CPoint());
    for (auto _ : state) {
        trans.Draw(target, FALSE, TRUE, FALSE);
        benchmark::DoNotOptimize(target.GetBits());
    }
}
BENCHMARK(LinearTransparency)->Unit(benchmark::kMillisecond);

void ColourCurveLinear(benchmark::State& state)
{
    CMemoryBitmap& target = Target();
    VevARFillColourCurveLinear fill;
    fill.GetCurve(0).AddPoint(0, 0);
    // Integer division makes a rising curve of 101 points: p = 9 gives 0, p = 50 gives 25, p = 100
    // gives 100.
    for (int p = 0; p <= 100; ++p)
        fill.GetCurve(1).AddPoint(p, p * p / 100);
    fill.SetPoints(CPoint(1000, 3000), CPoint(5000, 1000), CPoint());
    for (auto _ : state) {
        fill.Draw(target, FALSE, TRUE, FALSE);
        benchmark::DoNotOptimize(target.GetBits());
    }
}
BENCHMARK(ColourCurveLinear)->Unit(benchmark::kMillisecond);

} // namespace
