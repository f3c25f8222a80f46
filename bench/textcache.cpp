// The text cache at album sizes: laying out 100,000 eight-character captions from a warm glyph
// cache (the aim is 200 ms at most), and a point-size change that re-renders 100,000 registered
// captions (500 ms at most).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <vector>

#include "src/controls/CachedText.h"

namespace {

constexpr int kTexts = 100000;

// Eight characters, the digits varying as dates and times do.
CString Caption(int i)
{
    CString text;
    text.Format(u"%02d:%02d:%02d", i % 24, i % 60, (i / 60) % 60);
    return text;
}

const std::vector<CString>& Captions()
{
    static const std::vector<CString> captions = [] {
        std::vector<CString> all;
        for (int i = 0; i < kTexts; ++i)
            all.push_back(Caption(i));
        return all;
    }();
    return captions;
}

std::vector<Kernel::CPtr<CachedText>> MakeTexts(TextCache& cache, int count)
{
    std::vector<Kernel::CPtr<CachedText>> texts;
    texts.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        texts.emplace_back(new CachedText(&cache));
        texts.back()->Append(Captions()[static_cast<size_t>(i)]);
    }
    return texts;
}

void BM_LayOutFromAWarmCache(benchmark::State& state)
{
    TextCache cache;
    MakeTexts(cache, 100); // renders every glyph once
    Captions();
    for (auto _ : state) {
        auto texts = MakeTexts(cache, kTexts);
        benchmark::DoNotOptimize(texts.back()->GetExtent());
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_LayOutFromAWarmCache)->Unit(benchmark::kMillisecond);

void BM_SetPointSizeReRendersTheRegisteredTexts(benchmark::State& state)
{
    TextCache cache;
    const auto texts = MakeTexts(cache, kTexts);
    int size = 12;
    for (auto _ : state) {
        size = size == 12 ? 11 : 12;
        cache.SetPointSize(size);
    }
    benchmark::DoNotOptimize(texts.back()->GetExtent());
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_SetPointSizeReRendersTheRegisteredTexts)->Unit(benchmark::kMillisecond);

} // namespace

// Fonts are measured through the toolkit, which needs its application object.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
