// A slideshow disc's sources expanded as Create Slideshow VCD expands them before its action is
// queued: 1,000 collections holding 100,000 members in all, every member in two collections, so
// that half of what the walk meets is a repeat. It should take at most 50 ms.
#include <benchmark/benchmark.h>

#include "src/commandtargets/AlbumPhotowellModeCT.h"
#include "src/items/AlbumItem.h"
#include "src/items/Collection.h"

#include <vector>

namespace {

void ExpandThousandCollections(benchmark::State& state)
{
    constexpr int kCollections = 1000, kPerCollection = 100;
    std::vector<Kernel::CPtr<AlbumItem>> photos;
    for (int i = 0; i < kCollections * kPerCollection / 2; ++i)
        photos.push_back(new AlbumItem);
    std::vector<Kernel::CPtr<Collection>> collections;
    CPtrArray sources;
    for (int c = 0; c < kCollections; ++c) {
        CPtrArray members;
        for (int m = 0; m < kPerCollection; ++m)
            members.Add(photos[(static_cast<std::size_t>(c) * kPerCollection / 2 + m) % photos.size()].GetPtr());
        Kernel::CPtr<Collection> collection(new Collection);
        collection->SetMemberItems(members);
        collections.push_back(collection);
        sources.Add(collection.GetPtr());
    }
    for (auto _ : state) {
        CPtrArray expanded = AlbumPhotowellModeCT::ExpandDiscSources(sources);
        benchmark::DoNotOptimize(expanded.GetData());
        if (expanded.GetSize() != static_cast<INT_PTR>(photos.size()))
            state.SkipWithError("every photo once");
    }
}
BENCHMARK(ExpandThousandCollections)->Unit(benchmark::kMillisecond);

} // namespace
