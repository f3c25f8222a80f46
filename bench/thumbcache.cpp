// The album's thumbnail cache at album sizes: storing, looking up, and storing then looking up
// thumbnails at 10,000, 50,000 and 100,000 entries, and the last up to 1,000,000; the time per
// entry should not grow with the count.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/core/FileSystem.h"
#include "src/imaging/CompressedBitmapCache.h"
#include "src/imaging/LtUserMemBitmap.h"

namespace {

// Compressed thumbnails are about this large.
constexpr size_t ThumbnailBytes = 2000;

GUID KeyOf(int i)
{
    GUID key{};
    key.Data1 = DWORD(0x9E3779B9u * DWORD(i + 1));
    key.Data2 = WORD(i >> 16);
    key.Data3 = WORD(i);
    return key;
}

class Folder {
public:
    Folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumivault-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        m_path = pattern;
    }
    ~Folder() { std::filesystem::remove_all(m_path); }
    CString Cache() const { return FileSystem::FromNative((m_path / "album.cache").string()); }

private:
    std::filesystem::path m_path;
};

const LtUserMemBitmap* Thumbnail()
{
    static const Kernel::CPtr<LtUserMemBitmap> bitmap = [] {
        Kernel::CPtr<LtUserMemBitmap> made = new LtUserMemBitmap;
        made->Create(CSize(80, 60), 32, 1, 1);
        return made;
    }();
    return bitmap;
}

void Add(CompressedBitmapCache& cache, int i, size_t bytes = ThumbnailBytes)
{
    static std::vector<BYTE> data;
    data.assign(bytes, 0x42);
    data[0] = BYTE(i);
    if (!cache.AddItem(KeyOf(i), Thumbnail(), data, CompressedBitmapCacheItem::FormatCompressed))
        std::abort();
}

void Fill(CompressedBitmapCache& cache, int count, size_t bytes = ThumbnailBytes)
{
    for (int i = 0; i < count; ++i)
        Add(cache, i, bytes);
}

void CreateFilled(CompressedBitmapCache& cache, const Folder& folder, int count, size_t bytes = ThumbnailBytes)
{
    if (!cache.CreateCache(folder.Cache()))
        std::abort();
    Fill(cache, count, bytes);
}

// A cache that holds count thumbnails, in a folder of its own.
struct FilledCache {
    explicit FilledCache(int count, size_t bytes = ThumbnailBytes) { CreateFilled(cache, folder, count, bytes); }
    const Folder folder;
    CompressedBitmapCache cache;
};

// Keys looked up in an order that has nothing to do with the order they were stored in.
int Scattered(int64_t step, int count)
{
    return int((uint64_t(step) * 2654435761u) % uint64_t(count));
}

void BM_AddThumbnails(benchmark::State& state)
{
    const Folder folder;
    const int count = int(state.range(0));
    for (auto _ : state) {
        CompressedBitmapCache cache;
        CreateFilled(cache, folder, count);
        state.PauseTiming();
        cache.Close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AddThumbnails)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FindThumbnail(benchmark::State& state)
{
    const int count = int(state.range(0));
    FilledCache filled(count);
    CompressedBitmapCache& cache = filled.cache;
    int64_t step = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.FindItem(KeyOf(Scattered(step++, count))));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindThumbnail)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kNanosecond);

// One new thumbnail stored and one looked up per iteration, on a cache that already holds the
// count; it grows by a third while it is measured, at every size alike, so the growth steps
// (which move the last checkpoint's index) fall into every measurement.
void AddThenFind(benchmark::State& state, size_t bytes)
{
    const int count = int(state.range(0));
    FilledCache filled(count, bytes);
    CompressedBitmapCache& cache = filled.cache;
    int next = count;
    for (auto _ : state) {
        Add(cache, next, bytes);
        ++next;
        benchmark::DoNotOptimize(cache.FindItem(KeyOf(Scattered(next, next))));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_AddThenFindThumbnail(benchmark::State& state)
{
    AddThenFind(state, ThumbnailBytes);
}
BENCHMARK(BM_AddThenFindThumbnail)->Arg(10000)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddThenFindThumbnail)->Arg(50000)->Iterations(15000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddThenFindThumbnail)->Arg(100000)->Iterations(30000)->Unit(benchmark::kMicrosecond);

// The same up to a million entries, with thumbnails a tenth of the size so that the largest
// cache stays a few hundred megabytes on disk; the time per pair should not grow with the count.
void BM_AddThenFindSmallThumbnail(benchmark::State& state)
{
    AddThenFind(state, 200);
}
BENCHMARK(BM_AddThenFindSmallThumbnail)->Arg(10000)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddThenFindSmallThumbnail)->Arg(100000)->Iterations(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddThenFindSmallThumbnail)->Arg(1000000)->Iterations(300000)->Unit(benchmark::kMicrosecond);

// Writing the index of a full cache, as a checkpoint after one more thumbnail does: the cost
// that growth, quiet adds and closing bring.
void BM_CheckpointThumbnails(benchmark::State& state)
{
    const int count = int(state.range(0));
    FilledCache filled(count);
    CompressedBitmapCache& cache = filled.cache;
    int next = count;
    for (auto _ : state) {
        state.PauseTiming();
        Add(cache, next++);
        state.ResumeTiming();
        if (!cache.Checkpoint())
            std::abort();
    }
}
BENCHMARK(BM_CheckpointThumbnails)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
