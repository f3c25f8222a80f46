// Saving and opening album files through the document, with items carrying what adding a photo
// leaves on them. The thumbnail cache's file is made before the timed part; thumbnails the cache
// lacks are taken as made (the cache has its own benchmark), so the figures are those of the
// album file.
#include "src/document/LumivaultDoc.h"

#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemParts.h"
#include "tests/support/AddedItems.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

std::filesystem::path Folder()
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "lumivault-bench-albumdoc";
    std::filesystem::create_directories(path);
    return path;
}

BOOL KeepThumbnail(const AlbumItem& item, BOOL, GUID& key, DWORD& crc)
{
    key = item.GetPosterFrame()->GetThumbnailKey();
    crc = item.GetPosterFrame()->GetCRC();
    return TRUE;
}

// A document holding count added items, saved once under name so that its cache file exists.
CString SavedAlbum(LumivaultDoc& doc, int count, const char* name)
{
    AlbumItemPosterFrame::SetBuilder(&KeepThumbnail);
    doc.OnNewDocument();
    CPtrArray items;
    for (int i = 0; i < count; ++i)
        items.Add(TestSupport::MakeAddedItem(i));
    doc.AppendItems(items);
    const CString path = CString::FromUtf8((Folder() / (name + std::to_string(count) + ".lmv")).string());
    doc.DoSave(path, TRUE);
    return path;
}

void BM_SaveAlbum(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    LumivaultDoc doc;
    const CString path = SavedAlbum(doc, count, "save");
    for (auto _ : state) {
        if (!doc.OnSaveDocument(path)) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path.ToUtf8()));
    state.SetItemsProcessed(state.iterations() * count);
}

// Each open reads into a new document, as at start-up; closing the album is not timed.
void BM_OpenAlbum(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    CString path;
    {
        LumivaultDoc doc;
        path = SavedAlbum(doc, count, "open");
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<LumivaultDoc>();
        state.ResumeTiming();
        const bool opened = doc->OnOpenDocument(path) && doc->GetItemCount() == count;
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
        if (!opened) {
            state.SkipWithError("the open failed or lost items");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_SaveAlbum)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAlbum)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
