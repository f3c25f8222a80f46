// Photos added to a large album as an import adds them: into the document, then the add hint
// broadcast to the view, in the Album, Date, Folder and Month views of 100,000 photos over 3,000
// days and 2,000 folders; one photo and 1,000 at a time.
#include "PhotowellBench.h"

#include "src/document/Hint.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/ItemHints.h"
#include "src/settings/CurrentUser.h"
#include "src/views/AlbumViewMode.h"
#include "src/views/ViewModeId.h"

#include <random>

namespace {

constexpr int Count = 100000;
constexpr int Days = 3000;
constexpr int Folders = 2000;

AlbumItem* MakePhoto(int n, int day, int folder)
{
    AlbumItemStatus* status = nullptr;
    AlbumItem* item = PhotowellBench::NewItem(n, status);
    status->SetKind(AlbumItemKind::Photo);
    status->SetPixelSize(CSize(4000, 3000));
    CString path;
    // Twenty folders to a parent, as years hold months: adding a photo checks its folder's
    // siblings on disk.
    path.Format(u"/bench-album/%d/folder-%d/photo-%d.jpeg", folder / 20, folder, n);
    status->SetPath(path);
    status->SetLocalDate(0, COleDateTime(2002, 1, 1, 0, 0, 0) + COleDateTimeSpan(day, n % 24, n % 60, 0));
    // The album's reference, as an opened album holds its items: cells come and go around it.
    item->AddRef();
    return item;
}

struct Scene : PhotowellBench::ViewScene<AlbumViewMode> {
    Scene()
    {
        std::mt19937 random(23);
        CPtrArray items;
        for (int i = 0; i < Count; ++i)
            items.Add(MakePhoto(i, static_cast<int>(random() % Days), static_cast<int>(random() % Folders)));
        document.AppendItems(items);
        document.GetUser()->SetMonthModeDate(COleDateTime(2005, 6, 15, 0, 0, 0));
        Show(ViewModeId::Photowell);
    }
    int next = Count;
};

// Adds count photos through the document and its hint per iteration; they leave again, by the
// delete hint, outside the measured time (kept alive, as an undo step keeps them).
void AddPhotos(benchmark::State& state, int modeId)
{
    Scene& scene = PhotowellBench::SharedScene<Scene>();
    if (scene.view.GetMode() == nullptr || scene.view.GetMode()->GetModeId() != modeId)
        scene.view.SetMode(modeId);
    const int count = static_cast<int>(state.range(0));
    std::mt19937 random(29);
    for (auto _ : state) {
        state.PauseTiming();
        CPtrArray added;
        for (int i = 0; i < count; ++i) {
            const int n = scene.next++;
            added.Add(MakePhoto(n, static_cast<int>(random() % Days), static_cast<int>(random() % Folders)));
        }
        state.ResumeTiming();
        scene.document.AppendItems(added);
        BroadcastItemsHint(HintItemAdd, HintStepDo, HintReceiverAll, HintModesAny, added);
        state.PauseTiming();
        for (int i = 0; i < count; ++i)
            scene.document.RemoveItemAt(scene.document.GetItemCount() - 1);
        BroadcastItemsHint(HintItemDelete, HintStepDo, HintReceiverAll, HintModesAny, added);
        PhotowellBench::Pump();
        state.ResumeTiming();
    }
}

void AddToAlbumView(benchmark::State& state)
{
    AddPhotos(state, ViewModeId::Photowell);
}
void AddToDateView(benchmark::State& state)
{
    AddPhotos(state, ViewModeId::Timeline);
}
void AddToFolderView(benchmark::State& state)
{
    AddPhotos(state, ViewModeId::Folder);
}
void AddToMonthView(benchmark::State& state)
{
    AddPhotos(state, ViewModeId::Month);
}
BENCHMARK(AddToAlbumView)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(AddToDateView)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(AddToFolderView)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(AddToMonthView)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return PhotowellBench::RunInQtHost(argc, argv);
}
