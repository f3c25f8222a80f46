// Photos and calendars on design pages, the way the canvas draws them (the aims): a 4000 x 3000
// photo composited through a mask onto 1000 x 1000 pixels at quality 0 (at most 15 ms) and at
// quality 3 (at most 150 ms); a grid calendar month's first render at 96 dpi (at most 40 ms)
// and its render after a background colour changed (at most 5 ms), through the renderer and by
// the calendar alone; and a photo album page with
// a real photo in its masked placeholder, first render at 96 dpi.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/QtHostMain.h"
#include "platform/registry/Registry.h"
#include "src/design/render/XmlDesignImageDrawObject.h"
#include "src/design/wizard/DesignKind.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "tests/support/DesignLayoutPage.h"
#include "tests/support/TestFolder.h"

namespace {

std::unique_ptr<XmlDesignWizard> g_wizard;
Kernel::CPtr<AlbumItem> g_photo;

Kernel::CPtr<LtUserMemBitmap> Picture(int width, int height, int depth)
{
    Kernel::CPtr<LtUserMemBitmap> bitmap(new LtUserMemBitmap);
    bitmap->Create(CSize(width, height), depth, 1, 1);
    if (depth == 8) {
        DWORD grey[256];
        for (int i = 0; i < 256; ++i)
            grey[i] = DWORD(i) * 0x010101u;
        bitmap->SetPalette(grey, 256);
    }
    for (int y = 0; y < height; ++y) {
        BYTE* row = bitmap->GetScanLine(y);
        for (int x = 0; x < width * depth / 8; ++x)
            row[x] = depth == 8 ? BYTE((x - 500) * (x - 500) + (y - 500) * (y - 500) < 450 * 450 ? 0 : 255)
                                : BYTE((x * 7 + y * 13) & 0xFF);
    }
    return bitmap;
}

void MaskedPhoto(benchmark::State& state, int quality)
{
    Kernel::CPtr<LtUserMemBitmap> photo = Picture(4000, 3000, 24);
    Kernel::CPtr<LtUserMemBitmap> mask = Picture(1000, 1000, 8);
    Kernel::CPtr<LtUserMemBitmap> work = Picture(1000, 1000, 32);
    // The photo's central 3000 x 3000 onto the work bitmap, as a placeholder's crop.
    O2DLtGeneral toPhoto(O2DLtScale(3.0));
    toPhoto += O2DLtTranslate(500, 0);
    XmlDesignRendererInfo info(CSize(), CRect(), CRect(), 2, quality, quality, 72000, 0, nullptr);
    const ShrinkFilterOptions options(CRect(0, 0, 4000, 3000), CRect(0, 0, 1333, 1000),
                                      XmlDesignImageDrawObject::FilterLimitForQuality(info, false));
    for (auto _ : state) {
        XmlDesignImageDrawObject::CompositeMaskedPhoto(work, mask, CRect(0, 0, 1000, 1000), photo, toPhoto,
                                                       O2DLtGeneral(), options);
        benchmark::DoNotOptimize(work->GetScanLine(500)[2000]);
    }
}

void BM_CompositeMaskedPhotoQuality0(benchmark::State& state)
{
    MaskedPhoto(state, 0);
}
BENCHMARK(BM_CompositeMaskedPhotoQuality0)->Unit(benchmark::kMillisecond);

void BM_CompositeMaskedPhotoQuality3(benchmark::State& state)
{
    MaskedPhoto(state, 3);
}
BENCHMARK(BM_CompositeMaskedPhotoQuality3)->Unit(benchmark::kMillisecond);

TestSupport::DesignLayoutPage GridPage()
{
    std::vector<CString> holidays(28);
    holidays[13] = u"Valentine's Day";
    holidays[14] = u"Presidents' Day";
    TestSupport::DesignLayoutPage page;
    page.Build(*g_wizard, u"Calendar Grid", {}, COleDateTime(2010, 2, 1, 0, 0, 0), u"Linen", {}, holidays);
    return page;
}

void BM_GridCalendarFirstRenderAt96Dpi(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TestSupport::DesignLayoutPage page = GridPage();
        XmlDesignRenderer renderer;
        state.ResumeTiming();
        if (!renderer.Render(page.Info(96), {page.calendar.GetPtr()}))
            state.SkipWithError("the calendar did not render");
        benchmark::DoNotOptimize(renderer.GetResult());
    }
}
BENCHMARK(BM_GridCalendarFirstRenderAt96Dpi)->Unit(benchmark::kMillisecond);

void BM_GridCalendarAfterABackgroundColour(benchmark::State& state)
{
    TestSupport::DesignLayoutPage page = GridPage();
    {
        XmlDesignRenderer first;
        first.Render(page.Info(96), {page.calendar.GetPtr()});
    }
    auto& grid = dynamic_cast<XmlDesignGridCalendarDrawObject&>(*page.calendar);
    bool blue = false;
    for (auto _ : state) {
        grid.SetNumbersWDBGColour((blue = !blue) ? u"Sky Blue" : u"White");
        XmlDesignRenderer renderer;
        if (!renderer.Render(page.Info(96), {page.calendar.GetPtr()}))
            state.SkipWithError("the calendar did not render");
        benchmark::DoNotOptimize(renderer.GetResult());
    }
}
BENCHMARK(BM_GridCalendarAfterABackgroundColour)->Unit(benchmark::kMillisecond);

// The same change drawn by the calendar alone into a page that stays, without the renderer's
// new page: what the calendar itself costs.
void BM_GridCalendarObjectAfterABackgroundColour(benchmark::State& state)
{
    TestSupport::DesignLayoutPage page = GridPage();
    const XmlDesignRendererInfo info = page.Info(96);
    OrvelGDI::CAlphaBitmapRC target(1);
    target.Create(info.GetDeviceRect().Width(), info.GetDeviceRect().Height(), 32);
    page.calendar->Render(&target, info);
    auto& grid = dynamic_cast<XmlDesignGridCalendarDrawObject&>(*page.calendar);
    bool blue = false;
    for (auto _ : state) {
        grid.SetNumbersWDBGColour((blue = !blue) ? u"Sky Blue" : u"White");
        if (!page.calendar->Render(&target, info))
            state.SkipWithError("the calendar did not render");
    }
}
BENCHMARK(BM_GridCalendarObjectAfterABackgroundColour)->Unit(benchmark::kMillisecond);

void BM_MaskedPhotoPageFirstRenderAt96Dpi(benchmark::State& state)
{
    // The photo decoded once beforehand, as the open design's cache keeps it.
    {
        TestSupport::DesignLayoutPage warm;
        warm.Build(*g_wizard, u"Album One Photo", {g_photo->GetID()});
        XmlDesignRenderer renderer;
        renderer.Render(warm.Info(96), warm.Objects());
    }
    for (auto _ : state) {
        state.PauseTiming();
        TestSupport::DesignLayoutPage page;
        page.Build(*g_wizard, u"Album One Photo", {g_photo->GetID()});
        XmlDesignRenderer renderer;
        state.ResumeTiming();
        if (!renderer.Render(page.Info(96), page.Objects()))
            state.SkipWithError("the page did not render");
        benchmark::DoNotOptimize(renderer.GetResult());
    }
}
BENCHMARK(BM_MaskedPhotoPageFirstRenderAt96Dpi)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchHost::Run(
        argc, argv, true,
        [] {
            Registry::Reload(Registry::DefaultHiveFiles());
            g_photo = new AlbumItem;
            g_photo->CreateStatus()->SetPath(
                CString::FromUtf8((TestSupport::FixturePhotos() / "Bloated-Hero.jpg").string()));
            CPtrArray chosen;
            chosen.Add(g_photo.GetPtr());
            g_wizard = std::make_unique<XmlDesignWizard>(u"Bench", DesignKindPhotoAlbum, chosen, CPtrArray(), CPtrArray());
            return g_wizard->Prepare() ? true : false;
        },
        [] {
            g_wizard.reset();
            g_photo = nullptr;
        });
}
