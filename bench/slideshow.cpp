// One 1920 x 1080 frame of a slideshow in the middle of a cross fade between two placed stills,
// rendered through the engine's pull interface as movie export renders it. It should take at most
// 8 ms (a frame at 25 fps has 40 ms); the copy of one frame's bytes is the bound beside it.
#include <benchmark/benchmark.h>

#include "bench/SlideShowBench.h"

#include <cstring>
#include <vector>

namespace {

using SlideShowBench::kHeight;
using SlideShowBench::kWidth;

void CrossFadeFrame(benchmark::State& state)
{
    SlideShowBench::CrossFadeShow show;
    if (!show.Open()) {
        state.SkipWithError("the slideshow could not be opened");
        return;
    }
    OrvelAV::Frame frame;
    for (auto _ : state) {
        show.Render(frame);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
    state.counters["budget_ms"] = 8;
}
BENCHMARK(CrossFadeFrame)->Unit(benchmark::kMillisecond);

void CopyFrameBytes(benchmark::State& state)
{
    std::vector<std::uint32_t> from(static_cast<std::size_t>(kWidth) * kHeight, 1), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
    }
}
BENCHMARK(CopyFrameBytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
