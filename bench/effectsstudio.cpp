// The effects studio's filter on a photo-like 24-bit picture, as the studio's composition runs
// it, one thread: the reduced working copy of a 6000 x 4000 photo at view scale 0.25 with its
// 1600 x 1000 visible part and its enlargement back to the photo's size (target 300 ms for both);
// black and white in colour mode at full size on that visible part (target 60 ms); and stained
// glass on a 4000 x 3000 photo at view scale 0.25 through the compose thread, start to result.
//
// For comparison, libvips on the same 6000 x 4000 picture, one thread (VIPS_CONCURRENCY=1),
// file I/O included: "vips resize" by 0.25 took 0.42 s and by 4 took 1.35 s.
#include <benchmark/benchmark.h>

#include "bench/LargePhotos.h"
#include "outside/2d/O2DLt.h"
#include "platform/core/Sync.h"
#include "src/fixphoto/filters/DezavirArovudFilter.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWndCompose.h"
#include "src/imaging/LtUserMemBitmap.h"

namespace {

const Kernel::CPtr<LtUserMemBitmap>& Photo24MP()
{
    static const Kernel::CPtr<LtUserMemBitmap> photo = LargePhotos::NoisyGradient(6000, 4000);
    return photo;
}

const CRect kVisible(2200, 1500, 3800, 2500);

void PrepareAndFinishAtQuarterScale(benchmark::State& state)
{
    const O2DLtScale view(0.25);
    // The picture is made before the clock runs.
    Photo24MP();
    for (auto _ : state) {
        CRect full(0, 0, 6000, 4000), work = kVisible;
        work.InflateRect(1, 1);
        const Kernel::CPtr<LtUserMemBitmap> reduced =
            DezavirArovudFilter::PrepareEffectBitmap(Photo24MP(), TRUE, &view, full, work);
        const Kernel::CPtr<LtUserMemBitmap> back = DezavirArovudFilter::FinishEffectBitmap(reduced, Photo24MP());
        benchmark::DoNotOptimize(back->GetScanLine(0));
    }
}
BENCHMARK(PrepareAndFinishAtQuarterScale)->Unit(benchmark::kMillisecond);

void BlackWhiteColourModeOnTheVisiblePart(benchmark::State& state)
{
    DezavirArovudFilter filter;
    filter.SetType(FixPhotoFilterType::TypeBlackAndWhite);
    filter.SetBlackWhiteType(1);
    filter.SetBlackWhiteColourSaturation(-60);
    Photo24MP();
    // As the studio's main view does, the result a new one replaces goes back as the next buffer.
    Kernel::CPtr<LtUserMemBitmap> shown;
    for (auto _ : state) {
        Kernel::CPtr<LtUserMemBitmap> result;
        benchmark::DoNotOptimize(filter.Apply(nullptr, Photo24MP(), &result, nullptr, &kVisible, FALSE, nullptr));
        if (shown)
            filter.SetReusableResult(shown);
        shown = result;
    }
}
BENCHMARK(BlackWhiteColourModeOnTheVisiblePart)->Unit(benchmark::kMillisecond);

void StainedGlassPreviewThroughTheComposeThread(benchmark::State& state)
{
    static const Kernel::CPtr<LtUserMemBitmap> photo = LargePhotos::NoisyGradient(4000, 3000);
    Kernel::CPtr<DezavirArovudFilter> filter(new DezavirArovudFilter);
    filter->SetType(FixPhotoFilterType::TypeStainedGlass);
    const CRect visible(1200, 1000, 2800, 2000);
    for (auto _ : state) {
        FixPhotoMainBitmapWndCompose compose(nullptr, photo, visible, O2DLtScale(0.25), TRUE,
                                             Kernel::CPtr<FixPhotoFilter>(filter.GetPtr()));
        compose.Start();
        ::WaitForSingleObject(compose.m_hThread, INFINITE);
        benchmark::DoNotOptimize(compose.GetResult());
    }
}
BENCHMARK(StainedGlassPreviewThroughTheComposeThread)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
