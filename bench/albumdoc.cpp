// Saving and opening album files through the document, with items carrying what adding a photo
// leaves on them. The thumbnail cache's file is made before the timed part; thumbnails the cache
// lacks are taken as made (the cache has its own benchmark), so the figures are those of the
// album file.
#include "src/document/LumivaultDoc.h"

#include "src/import/ImportSession.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemParts.h"
#include "src/tags/AlbumItemTag.h"
#include "tests/support/AddedItems.h"
#include "tests/support/StoredPictureIcon.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

std::filesystem::path Folder()
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "lumivault-bench-albumdoc";
    std::filesystem::create_directories(path);
    return path;
}

BOOL KeepThumbnail(const AlbumItem& item, BOOL, BOOL, GUID& key, DWORD& crc)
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

// Items of one import session appended to the album, as the undo of a large delete or the redo
// of a large add puts them back; each session takes its items in one batch.
void BM_AppendItemsOfOneSession(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<LumivaultDoc>();
        doc->OnNewDocument();
        Kernel::CPtr<ImportSession> session = new ImportSession;
        CPtrArray items;
        for (int i = 0; i < count; ++i) {
            AlbumItem* item = TestSupport::MakeAddedItem(i);
            item->SetImportSession(session);
            items.Add(item);
        }
        state.ResumeTiming();
        doc->AppendItems(items);
        state.PauseTiming();
        if (session->GetItemCount() != count)
            state.SkipWithError("the session lost items");
        doc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The process's peak resident memory in kilobytes since the last reset.
long PeakKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmHWM:") {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
    return 0;
}

void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Opens the album in a new document and asks every tag for its icon, as the Tags pane does when
// it paints; gives the growth of the peak memory in kilobytes and counts the icons shown.
long OpenAndShowIcons(const CString& path, int& shown)
{
    ResetPeak();
    const long before = PeakKilobytes();
    auto doc = std::make_unique<LumivaultDoc>();
    shown = 0;
    if (!doc->OnOpenDocument(path))
        return -1;
    CPtrArray tags;
    doc->GetAllTags(tags);
    for (INT_PTR i = 0; i < tags.GetSize(); ++i)
        if (auto icon = static_cast<AlbumItemTag*>(tags[i])->GetIcon(); icon && icon->GetBitmap())
            ++shown;
    const long grown = PeakKilobytes() - before;
    doc.reset();
    return grown;
}

// An album of a few kilobytes whose six tag icons each store a picture that declares 11000 x
// 11000 pixels, against the same album without those tags: its peak memory while it opens and
// shows its icons must stay within 100 MB of the other's, its six icons missing.
void BM_OpenAlbumWithOversizedTagIcons(benchmark::State& state)
{
    const CString empty = CString::FromUtf8((Folder() / "icons-none.lmv").string());
    const CString oversized = CString::FromUtf8((Folder() / "icons-oversized.lmv").string());
    {
        LumivaultDoc doc;
        const std::vector<BYTE> picture = TestSupport::BlankOneBitPng(11000, 11000);
        if (!TestSupport::SaveAlbumWithTagIconPictures(doc, empty, 0, picture) ||
            !TestSupport::SaveAlbumWithTagIconPictures(doc, oversized, 6, picture)) {
            state.SkipWithError("the albums could not be made");
            return;
        }
    }
    long over = 0, base = 0, grown = 0;
    int shownEmpty = 0, shownOversized = 0;
    for (auto _ : state) {
        base = OpenAndShowIcons(empty, shownEmpty);
        grown = OpenAndShowIcons(oversized, shownOversized);
        if (base < 0 || grown < 0) {
            state.SkipWithError("an album did not open");
            return;
        }
        over = std::max(over, grown - base);
    }
    state.counters["MB over empty"] = static_cast<double>(over) / 1024.0;
    state.counters["MB empty"] = static_cast<double>(base) / 1024.0;
    state.counters["MB oversized"] = static_cast<double>(grown) / 1024.0;
    state.counters["icons missing"] = 6 - (shownOversized - shownEmpty);
    state.counters["album KB"] = static_cast<double>(std::filesystem::file_size(oversized.ToUtf8())) / 1024.0;
    if (over > 100 * 1024)
        state.SkipWithError("the oversized icons took more than 100 MB");
}
BENCHMARK(BM_OpenAlbumWithOversizedTagIcons)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK(BM_SaveAlbum)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAlbum)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendItemsOfOneSession)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
