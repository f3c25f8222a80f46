// Sorting and searching album items the way the document keeps them: by position and by date,
// over 1,000, 10,000 and 100,000 items given in sorted, reversed and random order, and the
// insertion search that places a date among sorted items.
#include "src/document/AlbumSorts.h"

#include "tests/support/AddedItems.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

enum Shape { Sorted, Reversed, Random };

// Items made in date and position order, then laid out in the shape asked for.
struct Items {
    Items(int count, int shape)
    {
        for (int i = 0; i < count; ++i) {
            AlbumItem* item = TestSupport::MakeAddedItem(i);
            item->AddRef();
            items.push_back(item);
        }
        if (shape == Reversed)
            std::reverse(items.begin(), items.end());
        if (shape == Random)
            std::shuffle(items.begin(), items.end(), std::mt19937(7));
    }
    ~Items()
    {
        for (AlbumItem* item : items)
            item->Release();
    }
    std::vector<AlbumItem*> items;
};

template <class Sorter>
void SortItems(benchmark::State& state)
{
    Items source(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Sorter sort; // kept, as the document keeps its sorters
    std::vector<AlbumItem*> items;
    for (auto _ : state) {
        state.PauseTiming();
        items = source.items;
        state.ResumeTiming();
        sort.Sort(TRUE, items.data(), static_cast<int>(items.size()));
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void FindDateInsertion(benchmark::State& state)
{
    Items source(static_cast<int>(state.range(0)), Sorted);
    AlbumDateRangeInsersionSearch search(AlbumItemDateTaken);
    const COleDateTime key = GetItemLocalDate(source.items[source.items.size() / 3], AlbumItemDateTaken);
    for (auto _ : state) {
        int index = 0;
        search.FindKey(TRUE, source.items.data(), key, static_cast<int>(source.items.size()), &index);
        benchmark::DoNotOptimize(index);
    }
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"items", "shape"});
    for (int count : {1000, 10000, 100000})
        for (int shape : {Sorted, Reversed, Random})
            benchmark->Args({count, shape});
    benchmark->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK_TEMPLATE(SortItems, AlbumItemDocPositionSort)->Apply(Sizes);
BENCHMARK_TEMPLATE(SortItems, AlbumItemExifTimeSorter)->Apply(Sizes);
BENCHMARK(FindDateInsertion)->Arg(100000);
