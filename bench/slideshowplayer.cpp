// One frame of a 1920 x 1080 slideshow as the full-screen player shows it: the engine composes
// the cross fade of two placed stills (what its playing thread does for every frame), the player's
// window takes the frame and paints it over its client area, here a 1920 x 1080 picture. The
// whole should take at most 20 ms.
#include <benchmark/benchmark.h>

#include "bench/SlideShowBench.h"
#include "outside/av/VideoPreview.h"
#include "platform/gdi/Gdi.h"

#include <vector>

namespace {

using SlideShowBench::kHeight;
using SlideShowBench::kWidth;

void ProduceAndPaintFrame(benchmark::State& state)
{
    SlideShowBench::CrossFadeShow show;
    if (!show.Open()) {
        state.SkipWithError("the slideshow could not be opened");
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP screen = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dc == nullptr || screen == nullptr) {
        state.SkipWithError("no picture to paint into");
        return;
    }
    HGDIOBJ old = SelectObject(dc, screen);
    OrvelAV::CVideoPreviewWindow window;
    const CRect client(0, 0, kWidth, kHeight);
    for (auto _ : state) {
        OrvelAV::Frame next;
        show.Render(next);
        window.ShowFrame(std::move(next));
        window.PaintFrame(dc, client);
        benchmark::DoNotOptimize(bits);
    }
    state.counters["budget_ms"] = 20;
    SelectObject(dc, old);
    DeleteObject(screen);
    DeleteDC(dc);
}
BENCHMARK(ProduceAndPaintFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
