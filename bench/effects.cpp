// The drawing engine's effect filters on a 6000 x 4000 32-bit photo-like picture, one thread,
// each made and loaded by its parameter object as the effects are: grey, black-and-white film,
// find all edges (inverted), comic book (3 levels), stained glass (cell 40, lead 5) and the
// repair of one blemish of radius 15. Every run starts from the same picture.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "src/drawengine/CBlackAndWhiteFilmParams.h"
#include "src/drawengine/CBlemishRemovalParams.h"
#include "src/drawengine/CComicBookParams.h"
#include "src/drawengine/CFindAllEdgesFilter.h"
#include "src/drawengine/CGrayscaleFilter.h"
#include "src/drawengine/CMemoryBitmap.h"
#include "src/drawengine/CStainedGlassParams.h"

namespace {

constexpr int Width = 6000;
constexpr int Height = 4000;

// Smooth gradients with fine noise, as a photo has.
const CMemoryBitmap& Photo()
{
    static const std::unique_ptr<CMemoryBitmap> photo = [] {
        auto bitmap = std::make_unique<CMemoryBitmap>();
        bitmap->Create(Width, Height, 32, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft);
        std::mt19937 random(11);
        for (int y = 0; y < Height; ++y) {
            BYTE* row = bitmap->Row(y);
            for (int x = 0; x < Width; ++x) {
                const int noise = int(random() % 24);
                row[x * 4 + 0] = BYTE(x * 200 / Width + noise);
                row[x * 4 + 1] = BYTE(y * 200 / Height + noise);
                row[x * 4 + 2] = BYTE((x + y) / 50 + noise);
                row[x * 4 + 3] = 255;
            }
        }
        return bitmap;
    }();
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
