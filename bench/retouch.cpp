// The retouch brushes' engine on a 6000 x 4000 32-bit photo with a 64-pixel brush, through the
// path a stroke takes: the requests are posted to a BrushRenderer and rendered by the window's
// flush (ProcessQueue without a time-out), each composited over the stroke's snapshot. One move
// request with its composite (goal 4 ms), the end of a stroke with the owner's taking of the
// rendered list and release of the images (goal 16 ms), and the smooth-skin brush's background
// blur of radius 5 from its start to its result (goal 500 ms).
#include <benchmark/benchmark.h>

#include "DrawEngineBench.h"
#include "outside/raster/GaussianBlurParams.h"
#include "outside/raster/SolidBrushBlend.h"
#include "src/drawengine/VevARRoundBrushTip.h"
#include "src/fixphoto/retouch/BrushRenderer.h"
#include "src/fixphoto/retouch/GaussianBlur.h"

namespace {

// The benchmark picture as the studio's opaque working bitmap.
const Kernel::CPtr<LtUserMemBitmap>& Working()
{
    static const Kernel::CPtr<LtUserMemBitmap> working = [] {
        const std::unique_ptr<CMemoryBitmap> photo = DrawEngineBench::Photo();
        Kernel::CPtr<LtUserMemBitmap> bitmap = new LtUserMemBitmap;
        bitmap->CreateFromBaseBitmap(photo.get(), FALSE);
        for (int y = 0; y < bitmap->GetHeight(); ++y)
            for (int x = 0; x < bitmap->GetWidth(); ++x)
                bitmap->GetScanLine(y)[4 * x + 3] = 255;
        return bitmap;
    }();
    return working;
}

Kernel::CPtr<Brush> SixtyFourPixelBrush()
{
    Kernel::CPtr<VevARRoundBrushTip> tip = new VevARRoundBrushTip(64, 50, 12, 0, 100);
    Kernel::CPtr<Brush> brush = new Brush(tip.GetPtr());
    brush->SetColour(0xFFFFFFFF);
    return brush;
}

void BeginStroke(BrushRenderer& renderer, Brush* brush, CPoint at)
{
    BeginStrokeBrushRendererRequest begin;
    BrushBlendMode dodge;
    dodge.SetBlendType(BlendMode::kDodge);
    begin.SetStroke(Working().GetPtr(), brush, 127, dodge);
    begin.SetPoint(at);
    renderer.Post(begin);
    renderer.ProcessQueue(INFINITE);
}

// The renderer has no owner here: nothing is posted, the flush renders on this thread.
void MoveRequest(benchmark::State& state)
{
    BrushRenderer renderer;
    Kernel::CPtr<Brush> brush = SixtyFourPixelBrush();
    BeginStroke(renderer, brush.GetPtr(), CPoint(200, 2000));
    MoveToStrokeBrushRendererRequest move;
    int x = 200;
    BrushRenderer::RequestList rendered;
    for (auto _ : state) {
        // A pointer move of 8 pixels, as a quick drag gives.
        x = x >= 5800 ? 200 : x + 8;
        move.SetPoint(CPoint(x, 2000 + (x / 8) % 40));
        renderer.Post(move);
        renderer.ProcessQueue(INFINITE);
        renderer.TakeRendered(rendered);
    }
}
BENCHMARK(MoveRequest)->Unit(benchmark::kMillisecond);

void EndOfStrokeFlush(benchmark::State& state)
{
    BrushRenderer renderer;
    Kernel::CPtr<Brush> brush = SixtyFourPixelBrush();
    BrushRenderer::RequestList rendered;
    EndStrokeBrushRendererRequest end;
    for (auto _ : state) {
        state.PauseTiming();
        BeginStroke(renderer, brush.GetPtr(), CPoint(3000, 2000));
        renderer.TakeRendered(rendered);
        end.SetPoint(CPoint(3040, 2010));
        state.ResumeTiming();
        renderer.Post(end);
        renderer.ProcessQueue(INFINITE);
        renderer.TakeRendered(rendered);
        Kernel::CPtr<BrushContext> context = renderer.GetContext();
        Kernel::CPtr<LtUserMemBitmap> snapshot = context->GetSource();
        context->ReleaseImages();
        benchmark::DoNotOptimize(context->GetDirtyRect());
        state.PauseTiming();
        snapshot = nullptr;
        state.ResumeTiming();
    }
}
// Each stroke begins with a snapshot of the whole photo, untimed: a fixed count keeps the run short.
BENCHMARK(EndOfStrokeFlush)->Unit(benchmark::kMillisecond)->Iterations(40);

void BackgroundBlurRadius5(benchmark::State& state)
{
    Working(); // made once, untimed
    for (auto _ : state) {
        Kernel::CPtr<GaussianBlur> blur = new GaussianBlur;
        blur->Start(nullptr, 5.0, Working().GetPtr());
        ::WaitForSingleObject(blur->m_hThread, INFINITE);
        benchmark::DoNotOptimize(blur->TakeResult());
    }
}
BENCHMARK(BackgroundBlurRadius5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The blur filter alone on this thread, for comparison: the worker adds the clone and its
// lower priority.
void BlurFilterRadius5(benchmark::State& state)
{
    const Kernel::CPtr<LtUserMemBitmap> copy = Working()->Clone();
    const Kernel::CPtr<Kernel::CBaseBitmap> bitmap = copy->CreateKernelBitmap();
    CGaussianBlurParams params;
    params.SetRadius(5.0);
    const std::unique_ptr<CEffectFilter> filter(params.CreateFilter());
    for (auto _ : state)
        benchmark::DoNotOptimize(filter->Do(bitmap.GetPtr()));
}
BENCHMARK(BlurFilterRadius5)->Unit(benchmark::kMillisecond);

} // namespace
