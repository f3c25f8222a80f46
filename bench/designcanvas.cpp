// The design canvas (the aims): painting a 1600 x 1000 canvas whose page picture is stretched
// from an older size, with its frame, shadow and the nudge bar of a hovered photo (at most 16 ms),
// also onto a surface of twice the density;
// one hit test of the canvas tool's tracker over a page of 20 overlapping placeholders (at most
// 50 microseconds).
#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>
#include <string>

#include "bench/QtHostMain.h"
#include "outside/2d/O2DDblQuad.h"
#include "outside/burn/XmlObjectDir.h"
#include "platform/registry/Registry.h"
#include "src/design/editing/XmlDesignWndTool.h"
#include "src/design/editing/XmlDesignWndToolHitTestTracker.h"
#include "src/design/model/XmlDesignLayout.h"
#include "src/design/model/XmlDesignObjectLoader.h"
#include "tests/support/DesignCanvasFrame.h"
#include "tests/support/ImageTarget.h"

namespace {

std::unique_ptr<TestSupport::DesignCanvasFrame> g_frame;

// Twenty placeholders of 400 x 300 stepped by 20 along the diagonal: every one overlaps the next
// nineteen.
std::u16string CrowdedLayout()
{
    std::string xml = R"(<XmlDesignLayout Name="Bench Crowded" Dpi="150" Size="1650,1275" Clip="0,0,1650,1275">)";
    for (int i = 0; i < 20; ++i)
        xml += "<XmlDesignImageItem Translate=\"" + std::to_string(200 + 20 * i) + "," + std::to_string(200 + 20 * i) +
               "\" TranslateAlign=\"0\" Dim=\"400,300\" Image=\"Mat Square\" PhotoPlaceholder=\"1\"/>";
    xml += "</XmlDesignLayout>";
    return std::u16string(xml.begin(), xml.end());
}

CPoint Centre(XmlDesignWizardPage* page, int item)
{
    std::vector<O2DDblQuad> quads;
    std::vector<int> flags;
    page->GetPlaceholderQuads(true, false, quads, flags);
    O2DLtGeneral view;
    g_frame->canvas->GetViewTransform(page->GetLayoutObject(), view);
    O2DDblQuad quad = quads.at(item);
    quad.Transform(view);
    const O2DDblRect box = quad.GetBBox();
    return CPoint(static_cast<int>((box.left + box.right) / 2), static_cast<int>((box.top + box.bottom) / 2));
}

// The canvas of 1600 x 1000 with its page picture made at another size and its first photo
// hovered; false, with the benchmark's error set, when the photo is not.
bool ShowHoveredStretchedCanvas(benchmark::State& state)
{
    while (g_frame->wizard->GetPageCount() > 0)
        g_frame->wizard->RemovePage(0);
    g_frame->canvas.reset();
    XmlDesignWizardPage* page = g_frame->AddPage(u"Album Two Photos", {0, 1});
    g_frame->Show(CSize(1000, 700));
    g_frame->forwardHints = false;
    g_frame->canvas->MoveWindow(0, 0, 1600, 1000);
    const CPoint photo = Centre(page, 0);
    g_frame->canvas->GetCurrentTool()->OnMouseMove(0, photo);
    if (g_frame->canvas->GetCurrentTool()->IsHoverActive())
        return true;
    state.SkipWithError("the photo is not hovered");
    return false;
}

void BM_PaintStretchedCanvasWithNudgeBar(benchmark::State& state)
{
    if (ShowHoveredStretchedCanvas(state))
        for (auto _ : state)
            benchmark::DoNotOptimize(g_frame->Paint());
    g_frame->forwardHints = true;
}
BENCHMARK(BM_PaintStretchedCanvasWithNudgeBar)->Unit(benchmark::kMillisecond);

// The same canvas onto a surface of twice the density (3200 x 2000 pixels), whose frame and
// nudge bar are drawn from their art at twice the size over the rest doubled.
void BM_PaintStretchedCanvasWithNudgeBarAtTwiceTheDensity(benchmark::State& state)
{
    QImage surface(QSize(3200, 2000), QImage::Format_RGB32);
    surface.setDevicePixelRatio(2);
    HDC hdc = CreateTargetDC(std::make_unique<TestSupport::ImageTarget>(&surface));
    CDC dc;
    dc.Attach(hdc);
    if (ShowHoveredStretchedCanvas(state))
        for (auto _ : state)
            g_frame->canvas->OnDraw(&dc);
    dc.Detach();
    DeleteDC(hdc);
    g_frame->forwardHints = true;
}
BENCHMARK(BM_PaintStretchedCanvasWithNudgeBarAtTwiceTheDensity)->Unit(benchmark::kMillisecond);

void BM_TrackerHitTestOverTwentyOverlappingPlaceholders(benchmark::State& state)
{
    while (g_frame->wizard->GetPageCount() > 0)
        g_frame->wizard->RemovePage(0);
    g_frame->canvas.reset();
    std::vector<int> photos(20);
    for (int i = 0; i < 20; ++i)
        photos[i] = i % 2 ? 0 : -1;
    XmlDesignWizardPage* page = g_frame->AddPage(u"Bench Crowded", photos);
    g_frame->Show(CSize(1600, 1000));
    XmlDesignWndToolHitTestTracker* tracker = g_frame->canvas->GetCurrentTool()->GetTracker();
    const CPoint points[] = {Centre(page, 10), Centre(page, 3), Centre(page, 17)};
    std::size_t turn = 0;
    for (auto _ : state) {
        int kind = 0;
        benchmark::DoNotOptimize(tracker->HitTest(points[turn++ % 3], kind));
    }
}
BENCHMARK(BM_TrackerHitTestOverTwentyOverlappingPlaceholders)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchHost::Run(
        argc, argv, true,
        [] {
            Registry::Reload(Registry::DefaultHiveFiles());
            g_frame = std::make_unique<TestSupport::DesignCanvasFrame>();
            XmlDesignObjectLoader loader;
            if (!g_frame->prepared || !loader.LoadXml(CString(CrowdedLayout())))
                return false;
            g_frame->wizard->GetLayoutsDir()->AddObject(loader.GetObject());
            return true;
        },
        [] { g_frame.reset(); });
}
