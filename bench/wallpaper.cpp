// The wallpaper's "Stretch proportional" render as the action's worker runs it on a loaded photo:
// a 24-megapixel picture (turned upright by its transform, and not) fitted on black into a
// 3840 x 2160 monitor. The budget is 200 ms a photo.
#include "src/actions/DesktopWallpaper.h"
#include "src/actions/WallpaperAction.h"
#include "src/imaging/BitmapFill.h"

#include <benchmark/benchmark.h>

namespace {

LtUserMemBitmapPtr Photo(int depth)
{
    LtUserMemBitmapPtr photo(new LtUserMemBitmap);
    photo->Create(CSize(6000, 4000), depth, 0, 1);
    for (int y = 0; y < 4000; ++y) {
        BYTE* row = photo->GetScanLine(y);
        for (int x = 0; x < 6000 * depth / 8; ++x)
            row[x] = static_cast<BYTE>(x * 7 + y * 3);
    }
    return photo;
}

void StretchProportionalRender(benchmark::State& state)
{
    const int depth = int(state.range(0));
    const bool turned = state.range(1) != 0;
    const LtUserMemBitmapPtr photo = Photo(depth);
    auto* action = new WallpaperAction(CTypedPtrArray<CPtrArray, AlbumItem*>(), DesktopWallpaper::StretchProportional,
                                       CRect(0, 0, 3840, 2160), CString());
    action->AddRef();
    for (auto _ : state) {
        LtUserMemBitmapArray bitmaps;
        bitmaps.Add(photo);
        O2DLtGeneral transform = turned ? O2DLtGeneral(0, -1, 4000, 1, 0, 0) : O2DLtGeneral();
        BOOL ok = FALSE;
        action->OnBeforeTransform(nullptr, bitmaps, transform, ok);
        benchmark::DoNotOptimize(bitmaps[0]->GetScanLine(1080));
    }
    action->Release();
}
BENCHMARK(StretchProportionalRender)
    ->ArgsProduct({{24, 32}, {0, 1}})
    ->ArgNames({"depth", "turned"})
    ->Unit(benchmark::kMillisecond);

} // namespace
