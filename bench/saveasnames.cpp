// The studio's Save As check over a large album: the file names of the open album's 100,000
// items collected and sorted, then the chosen path looked up, as each Save As does. Goal: 100 ms.
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumFileNames.h"
#include "src/items/AlbumItemStatus.h"

#include "tests/support/AddedItems.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

void CollectSortAndSearchAlbumNames(benchmark::State& state)
{
    LumivaultDoc document;
    std::vector<AlbumItem*> made;
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i)
        made.push_back(TestSupport::MakeAddedItem(i));
    // An album's order is not its names' order.
    std::shuffle(made.begin(), made.end(), std::mt19937(11));
    CPtrArray items;
    for (AlbumItem* item : made)
        items.Add(item);
    document.AppendItems(items);
    const CString chosen = made[made.size() / 3]->GetStatus()->GetFileName(FALSE);
    for (auto _ : state) {
        const AlbumFileNames names = AlbumFileNames::OfAlbum();
        benchmark::DoNotOptimize(names.IsUsedByAlbum(chosen));
    }
}

BENCHMARK(CollectSortAndSearchAlbumNames)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
