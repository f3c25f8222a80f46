// The painting styles' stroke engine on a real photo scaled to 1920 x 1080, one thread: one pass
// of brush size 8 (seeds, tracing, painting, the textured repaint), the same pass by colour
// region, and every installed style's whole chain. Every run starts from the same photo.
#include <benchmark/benchmark.h>

#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "src/drawengine/CMemoryBitmap.h"
#include "src/fixphoto/painterly/CHertzmannEngine.h"
#include "src/settings/CHertzmannSettings.h"
#include "src/settings/LocalMachine.h"
#include "tests/support/TestFolder.h"
#include "tools/screenshots/PhotoTile.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

const Kernel::CPtr<CMemoryBitmap>& Photo()
{
    static const Kernel::CPtr<CMemoryBitmap> photo =
        PhotoTile(TestSupport::FixturePhotos() / "dsc_09827.jpg", kWidth, kHeight);
    return photo;
}

void RenderPass(benchmark::State& state, bool regions)
{
    Kernel::CPtr<CHertzmannSettings> settings = new CHertzmannSettings;
    settings->SetBrushSize(8, 0);
    settings->GetPass(0).m_coverage = 0.05;
    settings->SetRegionMode(regions ? TRUE : FALSE);
    std::size_t strokes = 0;
    Photo();
    for (auto _ : state) {
        CHertzmannEngine engine;
        engine.SetSettings(settings);
        const Kernel::CPtr<Kernel::CBaseBitmap> result = engine.Render(Photo());
        benchmark::DoNotOptimize(result.GetPtr());
        strokes = engine.GetStrokes().size();
    }
    state.counters["strokes"] = double(strokes);
}

void OnePassOfBrushSize8(benchmark::State& state)
{
    RenderPass(state, false);
}
BENCHMARK(OnePassOfBrushSize8)->Unit(benchmark::kMillisecond);

void OnePassOfBrushSize8ByRegion(benchmark::State& state)
{
    RenderPass(state, true);
}
BENCHMARK(OnePassOfBrushSize8ByRegion)->Unit(benchmark::kMillisecond);

// Each installed style's presets rendered one over the other, as the studio renders them.
void InstalledStyle(benchmark::State& state)
{
    LocalMachine machine;
    CFile file(CString::FromUtf8((TestSupport::SourceDir() / "resources/painting/DezavirArovud.styles").string()),
               CFile::modeRead | CFile::typeBinary);
    CArchive ar(&file, CArchive::load);
    machine.ReadPaintingStyles(ar);
    const CHertzmannStyle* style = machine.FindPaintingStyle(int(state.range(0)));
    if (!style) {
        state.SkipWithError("style not installed");
        return;
    }
    state.SetLabel(style->GetName().ToUtf8());
    Photo();
    for (auto _ : state) {
        Kernel::CPtr<Kernel::CBaseBitmap> painting = Photo().GetPtr();
        for (int slot = 0; slot < style->GetCount() && painting; ++slot) {
            const Kernel::CPtr<CHertzmannSettings> settings = style->GetPreset(slot)->Clone();
            CHertzmannEngine engine;
            engine.SetSettings(settings);
            painting = engine.Render(painting);
        }
        benchmark::DoNotOptimize(painting.GetPtr());
    }
}
BENCHMARK(InstalledStyle)->Arg(0)->Arg(2)->Arg(3)->Arg(4)->Arg(7)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
