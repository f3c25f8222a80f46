// The Album view's mode over a large album: activating it (every cell made, filtered and sorted)
// and the memory each cell takes.
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/RetiredPhotowellModeItems.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <random>

namespace {

class QuietPhotowell : public PhotowellMode {
protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

// An album of n photos with random dates, positions and ratings.
LumivaultDoc& Album(int count)
{
    static LumivaultDoc document;
    if (document.GetItemCount() == count)
        return document;
    std::mt19937 random(7);
    CPtrArray items;
    for (int i = 0; i < count; ++i) {
        auto* item = new AlbumItem;
        GUID id{};
        id.Data1 = static_cast<DWORD>(i + 1);
        item->SetID(id);
        item->SetAlbumPosition(static_cast<int>(random() % count));
        AlbumItemStatus* status = item->CreateStatus();
        status->SetPixelSize(CSize(4000, 3000));
        status->SetLocalDate(0, COleDateTime(2000 + static_cast<int>(random() % 20), 1 + static_cast<int>(random() % 12),
                                             1 + static_cast<int>(random() % 28), 12, 0, 0));
        items.Add(item);
    }
    document.AppendItems(items);
    return document;
}

void ActivateAlbum(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Album(count);
    double bytes = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        auto mode = std::make_unique<QuietPhotowell>();
        mode->Attach(nullptr);
        mode->Activate();
        bytes = static_cast<double>(mallinfo2().uordblks - before) / count;
        benchmark::DoNotOptimize(mode->GetItemCount());
        state.PauseTiming();
        // Deleting the cells is not part of the activation; the program's idle ticks delete
        // them before the next view switch, as here.
        mode.reset();
        RetiredPhotowellModeItems::DeleteAll();
        state.ResumeTiming();
    }
    state.counters["bytes_per_item"] = bytes;
}
BENCHMARK(ActivateAlbum)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
