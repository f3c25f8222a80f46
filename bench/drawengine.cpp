// The locked-bitmap pixel operations on a 6000 x 4000 32-bit photo, one thread: clearing, a whole
// blit, resampling to half size, the luminance histogram and the content bounds of one centred
// opaque pixel; and LockedLTB::Load of a 24-megapixel JPEG beside the toolkit's plain decode of
// the same file ("ratio" is the load's time over the decode's).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>

#include "bench/DrawEngineBench.h"
#include "outside/2d/O2DLt.h"
#include "platform/core/CString.h"
#include "platform/imaging/RasterFile.h"
#include "src/drawengine/CMemoryBitmap.h"
#include "src/drawengine/LockedLTB.h"
#include "src/drawengine/VevARBrush.h"
#include "src/drawengine/VevARRoundBrushTip.h"
#include "src/drawengine/WinPaintContext.h"

namespace {

using DrawEngineBench::Height;
using DrawEngineBench::Photo;
using DrawEngineBench::Width;

// Every pass writes the same colour over the same bitmap. Handing the bits to DoNotOptimize
// afterwards keeps the writes from being dropped as unused.
void Clear32(benchmark::State& state)
{
    auto bitmap = Photo();
    for (auto _ : state)
        bitmap->Clear32(0xFF336699);
    benchmark::DoNotOptimize(bitmap->GetBits());
}
BENCHMARK(Clear32)->Unit(benchmark::kMillisecond);

void WholeBitBlt(benchmark::State& state)
{
    auto source = Photo();
    CMemoryBitmap target;
    // The target is allocated once, outside the loop, so the timing covers the copy and not the
    // allocation.
    target.Create(Width, Height, 32, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft);
    for (auto _ : state)
        target.BitBlt(0, 0, Width, Height, source.get(), 0, 0);
    benchmark::DoNotOptimize(target.GetBits());
}
BENCHMARK(WholeBitBlt)->Unit(benchmark::kMillisecond);

void ResampleToHalf(benchmark::State& state)
{
    auto source = Photo();
    CMemoryBitmap target;
    target.Create(Width / 2, Height / 2, 32, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft);
    // The scale leads from the target to the source, hence 2 and not 0.5: the 3000 x 2000 target
    // spans the full 6000 x 4000 photo.
    const O2DLtScale toSource(2.0, 2.0);
    for (auto _ : state)
        target.ResampleFrom(source.get(), toSource);
    benchmark::DoNotOptimize(target.GetBits());
}
BENCHMARK(ResampleToHalf)->Unit(benchmark::kMillisecond);

void LuminanceHistogram(benchmark::State& state)
{
    auto bitmap = Photo();
    for (auto _ : state) {
        // The counters are declared inside the loop so that each pass starts from zero and does
        // not add to the last one's counts.
        unsigned counts[256] = {};
        bitmap->GetHistogram(counts, -1);
        benchmark::DoNotOptimize(counts[128]);
    }
}
BENCHMARK(LuminanceHistogram)->Unit(benchmark::kMillisecond);

void ContentBoundsOfOnePixel(benchmark::State& state)
{
    CMemoryBitmap bitmap;
    bitmap.Create(Width, Height, 32, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft);
    // Sets the fourth byte, the alpha, of the centre pixel: in row 2000, byte 3000 * 4 + 3 =
    // 12003.
    bitmap.Row(Height / 2)[Width / 2 * 4 + 3] = 255;
    for (auto _ : state)
        benchmark::DoNotOptimize(bitmap.GetContentBounds(0));
}
BENCHMARK(ContentBoundsOfOnePixel)->Unit(benchmark::kMillisecond);

// A photo-like 24-megapixel JPEG, written once.
std::filesystem::path Jpeg()
{
    // The file stays in the temporary folder between runs and is used as found. After a change to
    // the picture or the quality below, the old file has to be deleted for the change to show.
    const auto path = std::filesystem::temp_directory_path() / "lumivault-bench-drawengine-24mp.jpg";
    if (std::filesystem::exists(path))
        return path;
    auto photo = Photo();
    Imaging::LtBitmapHandle handle;
    handle.Allocate(Width, Height, 24);
    // Goes from four bytes a pixel to three by leaving out the last one and keeping the order of
    // the others: pixel 10 moves from byte 40 to byte 30.
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            std::memcpy(handle.Row(y) + x * 3, photo->Row(y) + x * 4, 3);
    Imaging::SaveRaster(path, handle, Imaging::kFormatJpeg, 90);
    return path;
}

// A soft, rotated, elliptical 1000-pixel tip: every change renders the whole mask anew.
void RoundTipMask(benchmark::State& state)
{
    VevARRoundBrushTip tip(1000, 30, 25);
    tip.SetRoundness(70);
    int angle = 0;
    for (auto _ : state) {
        // The angle runs 2, 4, 6 up to 360 and then 2 again, so two passes in a row never ask for
        // the same one and a mask kept from the last pass cannot serve the next.
        tip.SetAngle(angle = (angle + 1) % 360 + 1);
        benchmark::DoNotOptimize(tip.GetTipMask());
    }
}
BENCHMARK(RoundTipMask)->Unit(benchmark::kMillisecond);

// A stroke of 120 stamps of a soft 200-pixel tip at 25 % spacing across a 24-megapixel photo,
// driven through the paint context as the brushes drive it.
void RoundTipStroke(benchmark::State& state)
{
    Kernel::CPtr<CMemoryBitmap> target = new CMemoryBitmap;
    target->Create(6000, 4000, 32, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft, TRUE, 0xFF406080);
    Kernel::CPtr<VevARRoundBrushTip> tip = new VevARRoundBrushTip(200, 40, 25);
    VevARBrush brush(tip.GetPtr());
    brush.SetColour(0x00E08020);
    brush.SetOpacity(60);
    WinPaintContext context;
    // The context needs both its bitmap and its brush before a stroke begins. It is declared after
    // them, so it is also destroyed before them.
    context.SetTargetBitmap(target.GetPtr());
    context.SetBrush(&brush);
    for (auto _ : state) {
        CPoint out;
        context.BeginStroke(100, 2000);
        // A quarter of 200 pixels is 50, so 119 steps after the first stamp make 120. The last is
        // centred on x = 6050, just past the right edge, where the tip still reaches back into the
        // photo. The target is not cleared between passes, so strokes build up on it.
        context.StrokeTo(out, 100 + 119 * 50, 2000);
    }
    state.counters["stamps"] = brush.GetStampedCount();
    // The tip does not change between strokes, so this count shows whether its mask was kept or
    // rendered again.
    state.counters["mask renders"] = tip->GetMaskRenderCount();
}
BENCHMARK(RoundTipStroke)->Unit(benchmark::kMillisecond);

void LockedLTBLoad(benchmark::State& state)
{
    // Fetched before the loop, so that writing the file on a first run is not timed.
    const auto path = Jpeg();
    const CString name = CString::FromUtf8(path.string());
    double loading = 0, decoding = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            // The inner block ends the bitmap's life before the middle time is taken, so freeing
            // it counts as part of the load.
            LockedLTB bitmap;
            benchmark::DoNotOptimize(bitmap.Load(name));
        }
        const auto middle = std::chrono::steady_clock::now();
        {
            Imaging::DecodeRequest request;
            request.pages = {0};
            benchmark::DoNotOptimize(Imaging::DecodeRaster(path, request));
        }
        const auto end = std::chrono::steady_clock::now();
        loading += std::chrono::duration<double>(middle - start).count();
        decoding += std::chrono::duration<double>(end - middle).count();
        // Manual timing reports only what is passed here, so the decode next to it affects the
        // ratio but not the reported time.
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    // A ratio of 1.5 means the load took half as long again as the decode. With no decode time
    // measured it is 0, which avoids a division by zero.
    state.counters["ratio"] = decoding > 0 ? loading / decoding : 0;
}
BENCHMARK(LockedLTBLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
