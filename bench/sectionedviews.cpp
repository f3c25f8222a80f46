// The Date and Folder views over a large album: building the view of 100,000 photos over 3,000
// days or 2,000 folders (cells made, sorted and cut into sections, and the sections laid out),
// and one more photo added to the built view.
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/folder/FolderMode.h"
#include "src/views/timeline/TimelineMode.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

constexpr int Count = 100000;

// The mode under measurement with its factory for the item watcher overridden to hand back null,
// so the same wrapper serves both the timeline and the folder benchmarks.
template <class Mode>
class Quiet : public Mode {
protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

// The id becomes the first field of the GUID, so items are distinct only as long as callers pass
// distinct ids.
AlbumItem* MakeItem(int id, int position, int day, int folder)
{
    auto* item = new AlbumItem;
    GUID guid{};
    guid.Data1 = static_cast<DWORD>(id);
    item->SetID(guid);
    item->SetAlbumPosition(position);
    AlbumItemStatus* status = item->CreateStatus();
    status->SetKind(AlbumItemKind::Photo);
    status->SetPixelSize(CSize(4000, 3000));
    CString path;
    path.Format(u"/bench-album/folder-%d/photo.jpeg", folder);
    status->SetPath(path);
    // Days count from 1 January 2000 and the id spreads items over the day: id 100001 on day 1001
    // falls on 28 September 2002 at 17:41.
    status->SetLocalDate(0, COleDateTime(2000, 1, 1, 0, 0, 0) + COleDateTimeSpan(day, id % 24, id % 60, 0));
    return item;
}

// An album of n photos over the given numbers of days and folders, in random album order.
LumivaultDoc& Album()
{
    static LumivaultDoc document;
    // The document is static, so the first benchmark to get here fills it and later calls return
    // it as it is while it still holds Count items.
    if (document.GetItemCount() == Count)
        return document;
    std::mt19937 random(11);
    CPtrArray items;
    // Ids run from 1 to Count, which leaves Count + 1 upwards free for AddOne. Positions are drawn
    // independently, so some repeat.
    for (int i = 0; i < Count; ++i)
        items.Add(MakeItem(i + 1, static_cast<int>(random() % Count), static_cast<int>(random() % 3000),
                           static_cast<int>(random() % 2000)));
    document.AppendItems(items);
    return document;
}

template <class Mode>
void Build(benchmark::State& state)
{
    // Called ahead of the loop to keep the making of the items out of the measured time.
    Album();
    for (auto _ : state) {
        auto mode = std::make_unique<Quiet<Mode>>();
        mode->Attach(nullptr);
        mode->Activate();
        benchmark::DoNotOptimize(mode->GetSectionCount());
        // Each round builds a new mode from nothing; tearing the old one down is not counted.
        state.PauseTiming();
        mode.reset();
        state.ResumeTiming();
    }
}

template <class Mode>
void AddOne(benchmark::State& state)
{
    Album();
    auto mode = std::make_unique<Quiet<Mode>>();
    mode->Attach(nullptr);
    mode->Activate();
    int id = Count + 1;
    for (auto _ : state) {
        // Made inside the timed part, so its cost counts too. The array below holds a bare
        // pointer, and this reference keeps the item alive until the mode has removed it.
        Kernel::CPtr<AlbumItem> item(MakeItem(id, id, id % 3000, id % 2000));
        ++id;
        CPtrArray one;
        one.Add(item.GetPtr());
        mode->AddAlbumItems(one);
        state.PauseTiming();
        // Takes the photo out again untimed, so that every round adds to a view of the same size.
        mode->RemoveAlbumItems(one, FALSE);
        state.ResumeTiming();
    }
}

void BuildTimeline(benchmark::State& state)
{
    Build<TimelineMode>(state);
}
void BuildFolders(benchmark::State& state)
{
    Build<FolderMode>(state);
}
void AddToTimeline(benchmark::State& state)
{
    AddOne<TimelineMode>(state);
}
void AddToFolders(benchmark::State& state)
{
    AddOne<FolderMode>(state);
}
BENCHMARK(BuildTimeline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BuildFolders)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(AddToTimeline)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(AddToFolders)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
