// Adding a folder of small photos to an empty album, on one core and on as many as the setting allows.
#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/CmdItemAdd.h"
#include "tests/src/items/ItemFixtures.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class BenchLoader : public CmdItemAddLoader {
public:
    BenchLoader(CmdItemAdd* owner, int cores) : CmdItemAddLoader(owner) { m_coreLimit = cores; }
    ProgressThreadBar* CreateBar() override { return nullptr; }
};

class BenchAdd : public CmdItemAdd {
public:
    using CmdItemAdd::CmdItemAdd;
    CmdItemAddLoader* CreateLoader() override { return new BenchLoader(this, cores); }
    int cores = 1;
};

std::filesystem::path PhotoFolder(int count)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("lumivault-bench-itemadd-" + std::to_string(count));
    if (std::filesystem::exists(path / "done"))
        return path;
    std::filesystem::create_directories(path);
    for (int i = 0; i < count; ++i) {
        std::ofstream out(path / ("photo" + std::to_string(i) + ".jpg"), std::ios::binary);
        out << ItemFixtures::Jpeg(320 + i % 7, 240, 0, "2020:01:02 03:04:05");
    }
    std::ofstream(path / "done") << "";
    return path;
}

void BM_AddFolder(benchmark::State& state)
{
    CWinApp app;
    app.AttachCurrentThread();
    const int count = static_cast<int>(state.range(0));
    CStringArray paths;
    paths.Add(ItemFixtures::PathOf(PhotoFolder(count)));
    for (auto _ : state) {
        LumivaultDoc doc;
        auto* add = new BenchAdd(IDS_ALBUM_ITEMS, TRUE, paths, FALSE, u"*.jpg", FALSE, FALSE, FALSE, ImportSessionInfo());
        add->cores = static_cast<int>(state.range(1));
        add->AddRef();
        ExecuteCommand(add, *doc.GetUndoStack(FALSE), *doc.GetUndoStack(TRUE));
        WaitForSingleObject(add->GetLoader()->m_hThread, INFINITE);
        add->OnTimer(ItemAddTimerKey);
        benchmark::DoNotOptimize(doc.GetItemCount());
        add->Release();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_AddFolder)->Args({200, 1})->Args({200, 4})->Args({200, 10})->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
