// Collecting what arrived in a watched folder: the settled folder's changed names handed over
// against a large album, through the document's own watched folders, as the collection timer
// does it. Half the names are files the album holds already.
#include "src/archive/WatchedFolders.h"

#include "src/archive/WatchedFoldersSink.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "tests/support/AddedItems.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class CountingSink : public WatchedFoldersSink {
public:
    BOOL IsUserInterfaceBusy() override { return FALSE; }
    void AddNewFiles(const CStringArray& paths, int) override { handed += paths.GetSize(); }
    INT_PTR handed = 0;
};

fs::path ChangedFolder(int changes)
{
    const fs::path folder = fs::temp_directory_path() / ("lumivault-bench-watched-" + std::to_string(changes));
    fs::create_directories(folder);
    for (int i = 0; i < changes; ++i) {
        const fs::path file = folder / ("IMG_" + std::to_string(100000 + i) + ".JPG");
        if (!fs::exists(file))
            std::ofstream(file) << "p";
    }
    return folder;
}

void BM_CollectChanges(benchmark::State& state)
{
    const int changes = static_cast<int>(state.range(0));
    const int albumItems = static_cast<int>(state.range(1));
    const fs::path folder = ChangedFolder(changes);
    CountingSink sink;
    WatchedFolders::SetSink(&sink);
    LumivaultDoc doc;
    doc.OnNewDocument();
    CPtrArray items;
    for (int i = 0; i < albumItems; ++i) {
        AlbumItem* item = TestSupport::MakeAddedItem(i);
        // Every other changed file is in the album; the rest of the album lies elsewhere.
        const bool held = i < changes && i % 2 == 0;
        if (held)
            item->GetStatus()->SetPath(CString::FromUtf8((folder / ("IMG_" + std::to_string(100000 + i) + ".JPG")).string()));
        items.Add(item);
    }
    doc.AppendItems(items);
    CStringArray paths;
    paths.Add(CString::FromUtf8(folder.string()));
    WatchedFolders* watched = doc.GetWatchedFolders();
    watched->SetFolders(WatchedFoldersNotify, FALSE, paths);
    WatchFolder* watchFolder = watched->GetFolderAt(0);
    if (watchFolder == nullptr) {
        state.SkipWithError("the folder cannot be watched");
        WatchedFolders::SetSink(nullptr);
        return;
    }
    std::vector<CString> names;
    for (int i = 0; i < changes; ++i)
        names.push_back(CString::FromUtf8("IMG_" + std::to_string(100000 + i) + ".JPG"));
    for (auto _ : state) {
        state.PauseTiming();
        watchFolder->AddChanges(names);
        state.ResumeTiming();
        watched->CollectChanges(WatchedFoldersNotify);
    }
    state.counters["handed"] = static_cast<double>(sink.handed) / static_cast<double>(state.iterations());
    WatchedFolders::SetSink(nullptr);
}

BENCHMARK(BM_CollectChanges)->Args({10000, 100000})->Unit(benchmark::kMillisecond);

} // namespace
