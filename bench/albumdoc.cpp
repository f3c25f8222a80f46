// Saving and opening album files of many items through the document.
#include "src/document/LumivaultDoc.h"

#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path Folder()
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "lumivault-bench-albumdoc";
    std::filesystem::create_directories(path);
    return path;
}

void Fill(LumivaultDoc& doc, int count)
{
    doc.DeleteContents();
    CPtrArray items;
    for (int i = 0; i < count; ++i) {
        auto* item = new AlbumItem;
        item->SetAlbumPosition(i);
        item->CreateStatus()->SetPath(CString::FromUtf8("/photos/2024/picture " + std::to_string(i) + ".jpg"));
        items.Add(item);
    }
    doc.AppendItems(items);
}

void BM_SaveAlbum(benchmark::State& state)
{
    LumivaultDoc doc;
    Fill(doc, static_cast<int>(state.range(0)));
    const CString path = CString::FromUtf8((Folder() / "save.lmv").string());
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.OnSaveDocument(path));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_OpenAlbum(benchmark::State& state)
{
    const CString path = CString::FromUtf8((Folder() / "open.lmv").string());
    {
        LumivaultDoc doc;
        Fill(doc, static_cast<int>(state.range(0)));
        doc.OnSaveDocument(path);
    }
    LumivaultDoc doc;
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.OnOpenDocument(path));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_SaveAlbum)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAlbum)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

