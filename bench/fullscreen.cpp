// The full-screen viewer stepping from a small photo to a 6000 x 4000 JPEG on a local disk, as
// the Right key does: the decode in full, the fit to a 1600 x 1000 window and its first paint.
// The goal is 300 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "bench/LargePhotos.h"
#include "platform/ui/Window.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/output/FullScreenBitmapWnd.h"
#include "src/output/FullScreenDlg.h"

namespace {

AlbumItem* AddPhoto(LumivaultDoc& album, const std::filesystem::path& path, CSize size)
{
    auto* item = new AlbumItem;
    AlbumItemStatus* status = item->CreateStatus();
    status->SetPath(CString::FromUtf8(path.string()));
    status->SetKind(AlbumItemKind::Photo);
    status->SetPixelSize(size);
    CPtrArray added;
    added.Add(item);
    album.AppendItems(added);
    return item;
}

// The file stays in the temp folder and later runs reuse it by name alone, so a name must stand
// for one size: new dimensions need a new name.
std::filesystem::path WriteJpeg(const char* name, int width, int height)
{
    const auto path = std::filesystem::temp_directory_path() / name;
    if (!std::filesystem::exists(path))
        std::ofstream(path, std::ios::binary) << LargePhotos::DetailedJpeg(width, height);
    return path;
}

// The timed part of a pass goes from the small photo to the large one. The step back to the small
// one runs with the clock paused, so each pass starts from the same place.
void StepToA24MegapixelPhoto(benchmark::State& state)
{
    LumivaultDoc album;
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    items.Add(AddPhoto(album, WriteJpeg("lumivault-bench-fullscreen-small.jpg", 640, 480), CSize(640, 480)));
    items.Add(AddPhoto(album, WriteJpeg("lumivault-bench-fullscreen-24mp.jpg", 6000, 4000), CSize(6000, 4000)));
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), u"Viewer", WS_POPUP | WS_VISIBLE, 0, 0, 1600, 1000, nullptr, nullptr);
    auto dialog = std::make_unique<FullScreenDlg>(nullptr);
    dialog->Create(FullScreenDlg::IDD, &parent);
    dialog->MoveWindow(CRect(0, 0, 1600, 1000), TRUE);
    dialog->ShowWindow(SW_SHOWNA);
    dialog->SetItems(items[0], &items);
    FullScreenBitmapWnd* window = dialog->GetWindow(0);
    BOOL synchronous = TRUE;
    for (auto _ : state) {
        dialog->Step(0);
        // Invalidate only marks the window; UpdateWindow has it painted before returning, which
        // puts the first paint inside the measured time.
        window->Invalidate(FALSE);
        window->UpdateWindow();
        // One pass that is still loading, or not fitted, after its paint turns this FALSE for the
        // rest of the run, and the counter then reports 0.
        synchronous = synchronous && !window->IsLoading() && window->IsFitMode() ? TRUE : FALSE;
        state.PauseTiming();
        dialog->Step(1);
        state.ResumeTiming();
    }
    state.counters["shown_at_once"] = synchronous ? 1 : 0;
    // The dialog goes before its parent window, and before the items array whose address it was
    // given.
    dialog->DestroyWindow();
    dialog.reset();
    parent.DestroyWindow();
}
BENCHMARK(StepToA24MegapixelPhoto)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
