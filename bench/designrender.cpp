// A design page drawn the way the canvas and printing draw one (the aims): an A4 page with the
// shipped picture background and a shadowed title at 96 dpi, first render with fresh draw
// objects (at most 60 ms) and the same page again, where the objects only composite (at most
// 8 ms); the same first render at 300 dpi (at most 400 ms); laying out a 40-character title
// (at most 2 ms).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

#include "bench/QtHostMain.h"
#include "platform/registry/Registry.h"
#include "platform/uihost/host/QtHost.h"
#include "src/design/render/XmlDesignRenderer.h"
#include "src/design/wizard/DesignKind.h"
#include "tests/support/DesignSamplePage.h"

namespace {

// A4: 210 by 297 mm in design units.
const CSize kA4(595276, 841890);

// Open for the whole run, closed before the window layer goes.
std::unique_ptr<XmlDesignWizard> g_wizard;

XmlDesignWizard& Wizard()
{
    return *g_wizard;
}

TestSupport::DesignSamplePage Page()
{
    TestSupport::DesignSamplePage page;
    page.Build(Wizard(), u"Summer by the sea");
    page.size = kA4;
    return page;
}

void FirstRender(benchmark::State& state, int dpi)
{
    // The picture decoded once beforehand, as the open design's cache keeps it.
    {
        TestSupport::DesignSamplePage warm = Page();
        XmlDesignRenderer renderer;
        renderer.Render(warm.Info(dpi), warm.Objects());
    }
    for (auto _ : state) {
        state.PauseTiming();
        TestSupport::DesignSamplePage page = Page();
        XmlDesignRenderer renderer;
        state.ResumeTiming();
        if (!renderer.Render(page.Info(dpi), page.Objects()))
            state.SkipWithError("the page did not render");
        benchmark::DoNotOptimize(renderer.GetResult());
    }
}

void BM_FirstRenderA4At96Dpi(benchmark::State& state)
{
    FirstRender(state, 96);
}
BENCHMARK(BM_FirstRenderA4At96Dpi)->Unit(benchmark::kMillisecond);

void BM_UnchangedRenderA4At96Dpi(benchmark::State& state)
{
    TestSupport::DesignSamplePage page = Page();
    {
        XmlDesignRenderer first;
        first.Render(page.Info(96), page.Objects());
    }
    for (auto _ : state) {
        XmlDesignRenderer renderer;
        if (!renderer.Render(page.Info(96), page.Objects()))
            state.SkipWithError("the page did not render");
        benchmark::DoNotOptimize(renderer.GetResult());
    }
}
BENCHMARK(BM_UnchangedRenderA4At96Dpi)->Unit(benchmark::kMillisecond);

void BM_FirstRenderA4At300Dpi(benchmark::State& state)
{
    FirstRender(state, 300);
}
BENCHMARK(BM_FirstRenderA4At300Dpi)->Unit(benchmark::kMillisecond);

void BM_LayOutFortyCharacterTitle(benchmark::State& state)
{
    XmlDesignText text;
    text.SetText(u"A title of forty characters, for a page.");
    text.SetFont(u"Arial");
    text.SetAlign(XmlDesignText::AlignCentre);
    text.SetPointSize(32000);
    for (auto _ : state) {
        O2DOutline outline;
        XmlDesignTextDrawObject::LayOut(text, outline);
        benchmark::DoNotOptimize(outline.GetFigureCount());
    }
}
BENCHMARK(BM_LayOutFortyCharacterTitle)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchHost::Run(
        argc, argv, true,
        [] {
            Registry::Reload(Registry::DefaultHiveFiles());
            g_wizard = std::make_unique<XmlDesignWizard>(u"Bench", DesignKindPostcard, CPtrArray(), CPtrArray(),
                                                         CPtrArray());
            return g_wizard->Prepare() ? true : false;
        },
        [] { g_wizard.reset(); });
}
