// Sorting and searching album items the way the document keeps them: by position, by date,
// and the insertion search that places a date among sorted items.
#include "src/document/AlbumSorts.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

struct Items {
    explicit Items(int count)
    {
        std::mt19937 random(7);
        for (int i = 0; i < count; ++i) {
            auto* item = new AlbumItem;
            item->AddRef();
            item->SetAlbumPosition(static_cast<int>(random() % static_cast<unsigned>(count)));
            item->CreateStatus()->SetLocalDate(AlbumItemDateTaken,
                                               COleDateTime(2000 + static_cast<int>(random() % 20), 1 + static_cast<int>(random() % 12),
                                                            1 + static_cast<int>(random() % 28), 0, 0, 0));
            items.push_back(item);
        }
    }
    ~Items()
    {
        for (AlbumItem* item : items)
            item->Release();
    }
    std::vector<AlbumItem*> items;
};

void SortByPosition(benchmark::State& state)
{
    Items source(static_cast<int>(state.range(0)));
    AlbumItemDocPositionSort sort; // kept, as the document keeps its sorters
    for (auto _ : state) {
        std::vector<AlbumItem*> items = source.items;
        sort.Sort(TRUE, items.data(), static_cast<int>(items.size()));
        benchmark::DoNotOptimize(items.data());
    }
}

void SortByDateTaken(benchmark::State& state)
{
    Items source(static_cast<int>(state.range(0)));
    AlbumItemExifTimeSorter sort;
    for (auto _ : state) {
        std::vector<AlbumItem*> items = source.items;
        sort.Sort(TRUE, items.data(), static_cast<int>(items.size()));
        benchmark::DoNotOptimize(items.data());
    }
}

void FindDateInsertion(benchmark::State& state)
{
    Items source(static_cast<int>(state.range(0)));
    AlbumItemExifTimeSorter().Sort(TRUE, source.items.data(), static_cast<int>(source.items.size()));
    AlbumDateRangeInsersionSearch search(AlbumItemDateTaken);
    const COleDateTime key(2010, 6, 15, 0, 0, 0);
    for (auto _ : state) {
        int index = 0;
        search.FindKey(TRUE, source.items.data(), key, static_cast<int>(source.items.size()), &index);
        benchmark::DoNotOptimize(index);
    }
}

} // namespace

BENCHMARK(SortByPosition)->Arg(1000)->Arg(100000);
BENCHMARK(SortByDateTaken)->Arg(1000)->Arg(100000);
BENCHMARK(FindDateInsertion)->Arg(100000);
