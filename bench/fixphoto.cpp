// The photo corrections on a 6000 x 4000 24-bit photo: each raster filter of the fix-photo
// chain on the whole photo, in bands of rows on up to eight threads as the program runs it, red
// eye over ten 150 x 150 areas, and the chain itself through FixPhotoFilter::Apply, as the
// studio's composition runs it, over a 1920 x 1080 area and over the whole photo.
//
// Beside each: the same operation from the command line on the same machine, one thread
// (VIPS_CONCURRENCY=1, MAGICK_THREAD_LIMIT=1), process start and file I/O included: libvips
// (Debian's libvips-tools) and ImageMagick 6.9 (imagemagick), neither installed by CI.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "outside/raster/AdjustLightingParams.h"
#include "outside/raster/BrightnessContrastParams.h"
#include "outside/raster/ColourBalanceParams.h"
#include "outside/raster/EqualizeFilter.h"
#include "outside/raster/HSLParams.h"
#include "outside/raster/RedEyeParams.h"
#include "outside/raster/UnsharpMaskParams.h"
#include "src/fixphoto/filters/CorrectionCopy.h"
#include "src/fixphoto/filters/FixPhotoFilter.h"
#include "src/fixphoto/filters/LevelsEffect.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWndCompose.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "bench/LargePhotos.h"

namespace {

constexpr int Width = 6000;
constexpr int Height = 4000;

const Kernel::CPtr<LtUserMemBitmap>& Photo()
{
    static const Kernel::CPtr<LtUserMemBitmap> photo = LargePhotos::NoisyGradient(Width, Height);
    return photo;
}

// Runs a filter on a fresh copy of the photo each time; only the filter is timed.
void RunOnPhoto(benchmark::State& state, const std::function<std::unique_ptr<CEffectFilter>(Kernel::CBaseBitmap&)>& make)
{
    const Kernel::CPtr<LtUserMemBitmap> work = Photo()->Clone();
    const Kernel::CPtr<Kernel::CBaseBitmap> bitmap = work->CreateKernelBitmap();
    const std::size_t bytes = static_cast<std::size_t>(work->GetBytesPerLine()) * Height;
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(work->GetScanLine(0), Photo()->GetScanLine(0), bytes);
        state.ResumeTiming();
        const std::unique_ptr<CEffectFilter> filter = make(*bitmap);
        benchmark::DoNotOptimize(filter->Do(bitmap.GetPtr()));
    }
}

template <class Params>
std::function<std::unique_ptr<CEffectFilter>(Kernel::CBaseBitmap&)> Made(std::function<void(Params&)> set)
{
    return [set](Kernel::CBaseBitmap&) {
        Params params;
        set(params);
        return std::unique_ptr<CEffectFilter>(params.CreateFilter());
    };
}

// Target 60 ms. vips linear: 0.08 s; ImageMagick -brightness-contrast: 0.73 s (read and write
// alone 0.34 s).
void BrightnessContrast(benchmark::State& state)
{
    RunOnPhoto(state, Made<CBrightnessContrastParams>([](auto& p) { p.SetBrightness(20), p.SetContrast(30); }));
}
BENCHMARK(BrightnessContrast)->Unit(benchmark::kMillisecond);

// The chain's automatic levels: measured on the whole photo, then applied.
std::function<std::unique_ptr<CEffectFilter>(Kernel::CBaseBitmap&)> MeasuredLevels(bool contrast)
{
    return [contrast](Kernel::CBaseBitmap& bitmap) {
        auto levels = std::make_unique<LevelsEffect>();
        if (contrast)
            levels->AutoContrast(&bitmap, CRect(), nullptr, CRect());
        else
            levels->AutoLevels(&bitmap, CRect(), nullptr, CRect());
        return std::unique_ptr<CEffectFilter>(std::move(levels));
    };
}

// Target 80 ms, measuring included. vips hist_equal: 0.29 s; ImageMagick -equalize: 1.0 s.
void AutoContrast(benchmark::State& state)
{
    RunOnPhoto(state, MeasuredLevels(true));
}
BENCHMARK(AutoContrast)->Unit(benchmark::kMillisecond);

// Target 80 ms, measuring included. vips hist_equal: 0.29 s; ImageMagick -equalize: 1.0 s.
void AutoLevels(benchmark::State& state)
{
    RunOnPhoto(state, MeasuredLevels(false));
}
BENCHMARK(AutoLevels)->Unit(benchmark::kMillisecond);

// Target 80 ms. vips hist_equal: 0.29 s; ImageMagick -equalize: 1.0 s.
void Equalize(benchmark::State& state)
{
    RunOnPhoto(state, [](Kernel::CBaseBitmap&) { return std::unique_ptr<CEffectFilter>(new CEqualizeFilter); });
}
BENCHMARK(Equalize)->Unit(benchmark::kMillisecond);

// Target 300 ms. ImageMagick -modulate: 0.9 s.
void Lighting(benchmark::State& state)
{
    RunOnPhoto(state,
               Made<CAdjustLightingParams>([](auto& p) { p.SetHighlightIntensity(40), p.SetShadowIntensity(60); }));
}
BENCHMARK(Lighting)->Unit(benchmark::kMillisecond);

// Target 200 ms. vips linear: 0.08 s.
void ColourBalance(benchmark::State& state)
{
    RunOnPhoto(state, Made<CColourBalanceParams>([](auto& p) {
                   p.SetCyanRedLevel(1, 30), p.SetMagentaGreenLevel(1, -20), p.SetYellowBlueLevel(1, 10);
                   p.SetPreserveLuminosity(1);
               }));
}
BENCHMARK(ColourBalance)->Unit(benchmark::kMillisecond);

// Target 300 ms. ImageMagick -modulate: 0.9 s.
void Saturation(benchmark::State& state)
{
    RunOnPhoto(state, Made<CHSLParams>([](auto& p) { p.SetSaturation(0, 40); }));
}
BENCHMARK(Saturation)->Unit(benchmark::kMillisecond);

// Target 400 ms. vips gaussblur sigma 1: 0.30 s, vips sharpen: 3.1 s; ImageMagick -unsharp 0x1:
// 3.2 s.
void UnsharpMask(benchmark::State& state)
{
    RunOnPhoto(state, Made<CUnsharpMaskParams>([](auto& p) { p.SetRadius(1.0), p.SetAmount(2.0); }));
}
BENCHMARK(UnsharpMask)->Unit(benchmark::kMillisecond);

// Target 5 ms for ten 150 x 150 areas.
void RedEye(benchmark::State& state)
{
    RunOnPhoto(state, Made<CRedEyeParams>([](auto& p) {
                   for (int i = 0; i < 10; ++i)
                       p.AddRect(CRect(200 + i * 500, 1000, 350 + i * 500, 1150));
               }));
}
BENCHMARK(RedEye)->Unit(benchmark::kMillisecond);

// The studio's composition: FixPhotoFilter::Apply on the photo, as the compose thread calls it,
// on a clone of the studio's filter that is handed the picture shown before the current one,
// where that differs from the photo and the photo's counts, as the main view hands them.
void RunChain(benchmark::State& state, const FixPhotoFilter& filter, const CRect* area, double goalMs)
{
    Kernel::CPtr<LtUserMemBitmap> shown, spare;
    CRect shownDifference, spareDifference;
    // The counts the main view keeps while it shows the photo.
    const Kernel::CPtr<PhotoCounts> counts(new PhotoCounts);
    // The studio has shown pictures before this change: the two it keeps exist already.
    for (int round = -2; round < 0 || state.KeepRunning(); ++round) {
        const Kernel::CPtr<FixPhotoFilter> run = filter.Clone();
        run->SetPhotoCounts(counts);
        if (spare) {
            run->SetReusableResult(spare);
            run->SetReusableDifference(spareDifference);
        }
        Kernel::CPtr<LtUserMemBitmap> result;
        benchmark::DoNotOptimize(run->Apply(nullptr, Photo(), &result, nullptr, area, FALSE, nullptr));
        spare = shown;
        spareDifference = shownDifference;
        shown = result;
        BOOL is32Bit = FALSE;
        FindCorrectionArea(Photo().GetPtr(), area, shownDifference, is32Bit);
    }
    state.counters["goal_ms"] = goalMs;
}

void SetAllNine(FixPhotoFilter& filter)
{
    filter.SetAutoContrast(TRUE);
    filter.SetAutoLevels(TRUE);
    filter.SetEqualize(TRUE);
    filter.SetBrightness(10);
    filter.SetContrast(15);
    filter.SetHighlightIntensity(30);
    filter.SetShadowIntensity(40);
    filter.SetCyanRedLevel(20);
    filter.SetSaturation(30);
    filter.SetSharpenAmount(50);
    for (int i = 0; i < 2; ++i) {
        RedEyeArea area;
        area.SetRect(CRect(2000 + i * 200, 1500, 2150 + i * 200, 1650));
        filter.AddRedEyeArea(area);
    }
}

const CRect kViewArea(2000, 1400, 3920, 2480);

// Target 50 ms: brightness, saturation and sharpening over a 1920 x 1080 area.
void ChainThreeStepsOnView(benchmark::State& state)
{
    FixPhotoFilter filter;
    filter.SetBrightness(10);
    filter.SetSaturation(30);
    filter.SetSharpenAmount(50);
    RunChain(state, filter, &kViewArea, 50);
}
BENCHMARK(ChainThreeStepsOnView)->Unit(benchmark::kMillisecond);

// Target 100 ms: all nine steps over a 1920 x 1080 area.
void ChainNineStepsOnView(benchmark::State& state)
{
    FixPhotoFilter filter;
    SetAllNine(filter);
    RunChain(state, filter, &kViewArea, 100);
}
BENCHMARK(ChainNineStepsOnView)->Unit(benchmark::kMillisecond);

// Target 1.8 s: all nine steps over the whole photo.
void ChainNineStepsOnPhoto(benchmark::State& state)
{
    FixPhotoFilter filter;
    SetAllNine(filter);
    RunChain(state, filter, nullptr, 1800);
}
BENCHMARK(ChainNineStepsOnPhoto)->Unit(benchmark::kMillisecond);

// Every step neutral: the preparation alone, which copies into the picture shown before only
// the area and what that picture corrected, the floor under the chain's times over an area.
void ChainPreparationOnly(benchmark::State& state)
{
    FixPhotoFilter filter;
    RunChain(state, filter, &kViewArea, 10);
}
BENCHMARK(ChainPreparationOnly)->Unit(benchmark::kMillisecond);

// A change arriving while the studio composes the whole photo with all nine steps: the compose
// thread is deleted as the main view deletes it (its stop event signalled, then waited for),
// from 0 to 1.5 s into the run so that the preparation and every step are met. The time is the
// wait; worst_ms the longest (goal 15 ms).
void CancelDuringChain(benchmark::State& state)
{
    FixPhotoFilter settings;
    SetAllNine(settings);
    const Kernel::CPtr<FixPhotoFilter> filter = settings.Clone();
    const CRect whole(0, 0, Width, Height);
    double worst = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto compose = std::make_unique<FixPhotoMainBitmapWndCompose>(nullptr, Photo(), whole, O2DLtGeneral(), FALSE,
                                                                      filter);
        compose->Start();
        // Spread over the run: 0, 37, 74 ... ms, wrapping at 1.5 s.
        std::this_thread::sleep_for(std::chrono::milliseconds((round++ * 37) % 1500));
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        compose.reset();
        worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["worst_ms"] = worst;
    state.counters["goal_ms"] = 15;
}
BENCHMARK(CancelDuringChain)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(41);

} // namespace
