// One 1920 x 1080 frame of a slideshow in the middle of a cross fade between two placed stills,
// rendered through the engine's pull interface as movie export renders it. It should take at most
// 8 ms (a frame at 25 fps has 40 ms); the copy of one frame's bytes is the bound beside it.
#include <benchmark/benchmark.h>

#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowRenderEngine.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestStills.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

void CrossFadeFrame(benchmark::State& state)
{
    TestSupport::TestFolder folder;
    CStringArray files;
    files.Add(CString::FromUtf8(folder.Write("a.bmp", TestSupport::BitmapFile(kWidth, kHeight, [](int x, int y) {
        return static_cast<std::uint32_t>((x & 0xFF) << 16 | (y & 0xFF));
    })).string()));
    files.Add(CString::FromUtf8(folder.Write("b.bmp", TestSupport::BitmapFile(kWidth, kHeight, [](int x, int y) {
        return static_cast<std::uint32_t>((y & 0xFF) << 8 | (x & 0xFF));
    })).string()));
    Kernel::CPtr<SlideShow> show(new SlideShow);
    show->Set(u"Bench", files, FALSE, 5, 1, 1, FALSE, FALSE, u"", FALSE, FALSE, OrvelAV::CTPos(), 0);
    SlideShowRenderEngine engine;
    if (!engine.Open({show.GetPtr()}, {std::vector<O2DLtGeneral>(2)}, CRect(0, 0, kWidth, kHeight))) {
        state.SkipWithError("the slideshow could not be opened");
        return;
    }
    OrvelAV::Frame frame;
    // The first frame places both stills; every later one only joins them.
    engine.GetRenderEngine()->RenderVideoFrame(OrvelAV::CTBase::FromMilliseconds(5500), frame);
    LONGLONG at = 5001;
    for (auto _ : state) {
        engine.GetRenderEngine()->RenderVideoFrame(OrvelAV::CTBase::FromMilliseconds(at), frame);
        benchmark::DoNotOptimize(frame.pixels.data());
        at = at >= 5960 ? 5001 : at + 40;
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
