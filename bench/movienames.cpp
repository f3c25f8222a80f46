// The slideshow movie export's name check over a large album: the file names of 100,000 items
// gathered and sorted, then one chosen path looked up, as each export does. Goal: 50 ms.
#include "src/commandtargets/MovieExportName.h"

#include "tests/support/AddedItems.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

void SortAndSearchAlbumNames(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    // An album's order is not its names' order; its items are made in its order, as reading the
    // album file makes them.
    std::vector<int> names(static_cast<size_t>(count));
    std::iota(names.begin(), names.end(), 0);
    std::shuffle(names.begin(), names.end(), std::mt19937(11));
    std::vector<AlbumItem*> made;
    for (int name : names) {
        AlbumItem* item = TestSupport::MakeAddedItem(name);
        item->AddRef();
        made.push_back(item);
    }
    CPtrArray items;
    for (AlbumItem* item : made)
        items.Add(item);
    const CString chosen = made[made.size() / 3]->GetStatus()->GetFileName(FALSE);
    for (auto _ : state) {
        const MovieExportName names(items);
        benchmark::DoNotOptimize(names.IsUsedByAlbum(chosen));
    }
    for (AlbumItem* item : made)
        item->Release();
}

BENCHMARK(SortAndSearchAlbumNames)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
