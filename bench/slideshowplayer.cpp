// One frame of a 1920 x 1080 slideshow as the full-screen player shows it: the engine composes
// the cross fade of two placed stills (what its playing thread does for every frame), the player's
// window takes the frame and paints it over its client area, here a 1920 x 1080 picture. The
// whole should take at most 20 ms.
#include <benchmark/benchmark.h>

#include "outside/av/VideoPreview.h"
#include "platform/gdi/Gdi.h"
#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowRenderEngine.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestStills.h"

#include <vector>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

void ProduceAndPaintFrame(benchmark::State& state)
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
    OrvelAV::Frame frame;
    // The first frame places both stills; every later one only joins them.
    engine.GetRenderEngine()->RenderVideoFrame(OrvelAV::CTBase::FromMilliseconds(5500), frame);
    LONGLONG at = 5001;
    for (auto _ : state) {
        OrvelAV::Frame next;
        engine.GetRenderEngine()->RenderVideoFrame(OrvelAV::CTBase::FromMilliseconds(at), next);
        window.ShowFrame(std::move(next));
        window.PaintFrame(dc, client);
        benchmark::DoNotOptimize(bits);
        at = at >= 5960 ? 5001 : at + 40;
    }
    state.counters["budget_ms"] = 20;
    SelectObject(dc, old);
    DeleteObject(screen);
    DeleteDC(dc);
}
BENCHMARK(ProduceAndPaintFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
