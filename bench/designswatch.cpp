// The design gallery (the aims): filling it from a category of 200 templates, which makes the
// cells and queues a render request for each, the rendering itself left out (at most 20 ms);
// painting a 485 x 430 gallery whose cells all hold their previews (at most 8 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/QtHostMain.h"
#include "outside/burn/RegistryKeyTree.h"
#include "outside/uigdi/PhotowellMode.h"
#include "platform/registry/Registry.h"
#include "src/design/editing/XmlDesignSwatch.h"
#include "src/design/editing/XmlDesignSwatchCell.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/DesignCanvasFrame.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// Both globals live from set-up to tear-down and are shared by the two benchmarks. The frame is
// built against the registry that is loaded from the folder, so the folder has to outlast the
// frame.
std::unique_ptr<TestSupport::TestFolder> g_folder;
std::unique_ptr<TestSupport::DesignCanvasFrame> g_frame;

// A copy of the shipped library and hive with a category "Bench" of 200 photo-album templates.
bool UseLibraryWithTwoHundredTemplates()
{
    g_folder = std::make_unique<TestSupport::TestFolder>();
    const fs::path source = TestSupport::SourceDir();
    fs::copy(source / "resources/design", *g_folder / "design", fs::copy_options::recursive);
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?><XmlObjectCollection>";
    // The templates are named "Bench 0" to "Bench 199". The fill benchmark compares its cell count
    // with a literal 200, so the two numbers have to change together.
    for (int i = 0; i < 200; ++i)
        xml += "<XmlDesignTemplate Name=\"Bench " + std::to_string(i) +
               "\" Background=\"Dawn\" Layout=\"Album Set\" TitleFont=\"DejaVu Serif\" TitleText=\"Title\" "
               "TitleColour=\"Ink\" TitleOpacity=\"Opaque\"/>";
    xml += "</XmlObjectCollection>";
    g_folder->Write("design/Templates/Photo Album/Bench/templates.xml", xml);
    std::ifstream in(source / "resources/registry/machine.reg");
    std::stringstream hive;
    // The added section begins with a line break, so its key header starts on a line of its own
    // even if the copied hive does not end with one.
    hive << in.rdbuf()
         << "\n[Software\\Orvel\\Lumivault\\6.0\\XmlDesign\\Templates\\Photo Albums\\Bench]\n"
            "\"Path\"=sz:\"design/Templates/Photo Album/Bench\"\n\"Type\"=dword:1024\n";
    g_folder->Write("machine.reg", hive.str());
    // The hive text must be on disk before this reload, and the frame is made only afterwards, so
    // that it starts with the Bench key already in the registry.
    Registry::Reload({*g_folder / "Orvel/user.reg", *g_folder / "Orvel/classes.reg", *g_folder / "machine.reg", {}});
    g_frame = std::make_unique<TestSupport::DesignCanvasFrame>();
    if (!g_frame->prepared)
        return false;
    g_frame->AddPage(u"Album Two Photos", {0, 1});
    return true;
}

// Searches only the direct children of the tree. 1024 is the same number that set-up writes as the
// key's "Type". A null tree ends the loop at its first test and gives null, as does a tree with no
// child called "Bench".
RegistryKeyTree* BenchCategory()
{
    RegistryKeyTree* tree = g_frame->wizard->GetTemplateKeyTree(1024);
    for (int i = 0; tree && i < tree->GetNumChildren(); ++i)
        if (tree->GetChild(i)->GetName() == u"Bench")
            return tree->GetChild(i);
    return nullptr;
}

void BM_FillFromDirectoryWithTwoHundredTemplates(benchmark::State& state)
{
    RegistryKeyTree* category = BenchCategory();
    XmlDesignSwatch swatch;
    swatch.Create(&g_frame->parent, CRect(0, 0, 485, 430), WS_CHILD | WS_VISIBLE, 365);
    for (auto _ : state) {
        swatch.FillFromDirectory(category);
        // The count check and the stop of the rendering run with the clock paused, so a pass is
        // charged for the filling alone and the next one does not start with this one's requests
        // still being worked on.
        state.PauseTiming();
        if (swatch.GetCellCount() != 200)
            state.SkipWithError("the category did not give 200 cells");
        swatch.StopRendering();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FillFromDirectoryWithTwoHundredTemplates)->Unit(benchmark::kMillisecond);

void BM_PaintGalleryOfReadyPreviews(benchmark::State& state)
{
    XmlDesignSwatch swatch;
    swatch.Create(&g_frame->parent, CRect(0, 0, 485, 430), WS_CHILD | WS_VISIBLE, 365);
    swatch.FillFromDirectory(BenchCategory());
    // The range starts out empty. If it stays 0 to -1, the wait below succeeds at once, and the
    // later test sees last < first and skips the run before it could ask for cell -1.
    int first = 0, last = -1;
    swatch.GetMode()->GetLayout()->GetVisibleRange(first, last);
    // Previews arrive through messages, so the queue has to be pumped here. Only the visible cells
    // count, since the others are not painted.
    TestSupport::PumpMessagesUntil([&] {
        for (int i = first; i <= last; ++i)
            if (!swatch.GetCell(i)->GetPreview())
                return false;
        return true;
    });
    swatch.StopRendering();
    if (last < first || !swatch.GetCell(last)->GetPreview())
        state.SkipWithError("the visible previews did not arrive");
    for (auto _ : state) {
        // Invalidate only marks the window, without erasing the background. UpdateWindow then
        // paints before it returns, which puts the whole paint inside the timed pass.
        swatch.Invalidate(FALSE);
        swatch.UpdateWindow();
    }
}
BENCHMARK(BM_PaintGalleryOfReadyPreviews)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchHost::Run(argc, argv, true, [] { return UseLibraryWithTwoHundredTemplates(); },
                          [] {
                              // The order matters: the frame goes while its registry and files
                              // still exist, then the default hives replace the ones read from the
                              // folder, and only then is the folder let go.
                              g_frame.reset();
                              Registry::Reload(Registry::DefaultHiveFiles());
                              g_folder.reset();
                          });
}
