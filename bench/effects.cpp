// The drawing engine's effect filters on a 6000 x 4000 32-bit photo-like picture, one thread,
// each made and loaded by its parameter object as the effects are: grey, black-and-white film,
// find all edges (inverted), comic book (3 levels), stained glass (cell 40, lead 5) and the
// repair of one blemish of radius 15. Every run starts from the same picture.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/DrawEngineBench.h"
#include "src/drawengine/CBlackAndWhiteFilmParams.h"
#include "src/drawengine/CBlemishRemovalParams.h"
#include "src/drawengine/CComicBookParams.h"
#include "src/drawengine/CFindAllEdgesFilter.h"
#include "outside/raster/CGrayscaleFilter.h"
#include "src/drawengine/CMemoryBitmap.h"
#include "src/drawengine/CStainedGlassParams.h"

namespace {

using DrawEngineBench::Height;
using DrawEngineBench::Width;

const CMemoryBitmap& Photo()
{
    static const std::unique_ptr<CMemoryBitmap> photo = DrawEngineBench::Photo();
    return *photo;
}

// Runs the filter the maker gives over a fresh copy of the photo each iteration.
template <class MakeFilter>
void RunFilter(benchmark::State& state, MakeFilter make)
{
    CMemoryBitmap bitmap;
    bitmap.Create(Width, Height, 32, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft);
    int result = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bitmap.BitBlt(0, 0, Width, Height, &Photo(), 0, 0);
        const std::unique_ptr<CEffectFilter> filter(make());
        FilterParamBlock block;
        block.destination = &bitmap;
        state.ResumeTiming();
        result = filter->Apply(block);
    }
    state.counters["result"] = result;
    benchmark::DoNotOptimize(bitmap.GetBits());
}

void Grayscale(benchmark::State& state)
{
    RunFilter(state, [] { return new CGrayscaleFilter; });
}
BENCHMARK(Grayscale)->Unit(benchmark::kMillisecond);

void BlackAndWhiteFilm(benchmark::State& state)
{
    RunFilter(state, [] { return CBlackAndWhiteFilmParams().CreateFilter(); });
}
BENCHMARK(BlackAndWhiteFilm)->Unit(benchmark::kMillisecond);

void FindAllEdges(benchmark::State& state)
{
    RunFilter(state, [] { return new CFindAllEdgesFilter(TRUE); });
}
BENCHMARK(FindAllEdges)->Unit(benchmark::kMillisecond);

void ComicBook(benchmark::State& state)
{
    RunFilter(state, [] { return CComicBookParams().CreateFilter(); });
}
BENCHMARK(ComicBook)->Unit(benchmark::kMillisecond);

void StainedGlass(benchmark::State& state)
{
    RunFilter(state, [] { return CStainedGlassParams().CreateFilter(); });
}
BENCHMARK(StainedGlass)->Unit(benchmark::kMillisecond);

void BlemishRemoval(benchmark::State& state)
{
    RunFilter(state, [] {
        CBlemishRemovalParams params;
        params.AddSpot(CPoint(Width / 2, Height / 2), 15);
        return params.CreateFilter();
    });
}
BENCHMARK(BlemishRemoval)->Unit(benchmark::kMillisecond);

} // namespace
