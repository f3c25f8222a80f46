// The album's thumbnail cache at album sizes: storing, looking up, and storing then looking up
// thumbnails at 10,000, 100,000 and 1,000,000 distinct entries; the time per entry should not
// grow with the count, and the slowest adds and lookups (p99_us, max_us) stay near the rest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/core/FileSystem.h"
#include "src/imaging/CompressedBitmapCache.h"
#include "src/imaging/LtUserMemBitmap.h"

namespace {

// Compressed thumbnails are about this large.
constexpr size_t ThumbnailBytes = 2000;

// A tenth of that above 100,000 entries, so that the largest caches stay a few hundred
// megabytes on disk.
size_t ThumbnailBytesAt(int count)
{
    return count > 100000 ? ThumbnailBytes / 10 : ThumbnailBytes;
}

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

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::micro>(duration).count();
}

// The 99th percentile and the longest of the times, as counters.
void ReportTail(benchmark::State& state, std::vector<double> times)
{
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    state.counters["p99_us"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    state.counters["max_us"] = times.back();
}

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
        CreateFilled(cache, folder, count, ThumbnailBytesAt(count));
        state.PauseTiming();
        cache.Close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AddThumbnails)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FindThumbnail(benchmark::State& state)
{
    const int count = int(state.range(0));
    FilledCache filled(count, ThumbnailBytesAt(count));
    CompressedBitmapCache& cache = filled.cache;
    int64_t step = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.FindItem(KeyOf(Scattered(step++, count))));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindThumbnail)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kNanosecond);

// One new thumbnail stored and one looked up per iteration, on a cache that already holds the
// count; it grows by a third while it is measured, at every size alike, so the growth steps
// (which move the last checkpoint's index) fall into every measurement.
void AddThenFind(benchmark::State& state, size_t bytes)
{
    const int count = int(state.range(0));
    FilledCache filled(count, bytes);
    CompressedBitmapCache& cache = filled.cache;
    int next = count;
    std::vector<double> addTimes;
    addTimes.reserve(size_t(state.max_iterations));
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        Add(cache, next, bytes);
        addTimes.push_back(Microseconds(Clock::now() - start));
        ++next;
        benchmark::DoNotOptimize(cache.FindItem(KeyOf(Scattered(next, next))));
    }
    state.SetItemsProcessed(state.iterations());
    ReportTail(state, std::move(addTimes));
}

void BM_AddThenFindThumbnail(benchmark::State& state)
{
    AddThenFind(state, ThumbnailBytes);
}
BENCHMARK(BM_AddThenFindThumbnail)->Arg(10000)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddThenFindThumbnail)->Arg(100000)->Iterations(30000)->Unit(benchmark::kMicrosecond);

// The same up to a million entries, with thumbnails a tenth of the size throughout; the time per
// pair should not grow with the count.
void BM_AddThenFindSmallThumbnail(benchmark::State& state)
{
    AddThenFind(state, ThumbnailBytes / 10);
}
BENCHMARK(BM_AddThenFindSmallThumbnail)->Arg(10000)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddThenFindSmallThumbnail)->Arg(100000)->Iterations(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddThenFindSmallThumbnail)->Arg(1000000)->Iterations(300000)->Unit(benchmark::kMicrosecond);

// Writing the index of a full cache, as a checkpoint after one more thumbnail does: the cost
// that growth, quiet adds and closing bring.
void BM_CheckpointThumbnails(benchmark::State& state)
{
    const int count = int(state.range(0));
    FilledCache filled(count, ThumbnailBytesAt(count));
    CompressedBitmapCache& cache = filled.cache;
    int next = count;
    for (auto _ : state) {
        state.PauseTiming();
        Add(cache, next++, ThumbnailBytesAt(count));
        state.ResumeTiming();
        if (!cache.Checkpoint())
            std::abort();
    }
}
BENCHMARK(BM_CheckpointThumbnails)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Lookups, as the views make while they draw, while another thread stores a thumbnail and
// writes the index, a few times over; only the lookups begun during an index write are timed.
void BM_FindDuringIndexWrite(benchmark::State& state)
{
    constexpr int IndexWrites = 5;
    constexpr auto Pace = std::chrono::microseconds(20);
    const int count = int(state.range(0));
    FilledCache filled(count, ThumbnailBytes / 10);
    CompressedBitmapCache& cache = filled.cache;
    std::vector<double> times;
    for (auto _ : state) {
        std::atomic<bool> writing{false};
        std::atomic<bool> done{false};
        std::thread writer([&] {
            for (int i = 0; i < IndexWrites; ++i) {
                Add(cache, count + i, ThumbnailBytes / 10);
                writing = true;
                if (!cache.Checkpoint())
                    std::abort();
                writing = false;
            }
            done = true;
        });
        for (int64_t step = 0; !done; ++step) {
            const Clock::time_point start = Clock::now();
            const bool during = writing;
            benchmark::DoNotOptimize(cache.FindItem(KeyOf(Scattered(step, count))));
            const Clock::time_point end = Clock::now();
            if (during)
                times.push_back(Microseconds(end - start));
            while (Clock::now() < end + Pace) {
            }
        }
        writer.join();
    }
    state.counters["lookups_timed"] = double(times.size());
    ReportTail(state, std::move(times));
}
BENCHMARK(BM_FindDuringIndexWrite)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Lookups while another thread stores large thumbnails that grow the file a few times, on a
// cache whose last checkpoint holds the count; only the lookups begun during an add that grew
// the file are timed.
void BM_FindDuringGrowth(benchmark::State& state)
{
    constexpr int Growths = 4;
    constexpr size_t GrowingBytes = 1 << 20;
    constexpr auto Pace = std::chrono::microseconds(20);
    const int count = int(state.range(0));
    FilledCache filled(count, ThumbnailBytes / 10);
    CompressedBitmapCache& cache = filled.cache;
    if (!cache.Checkpoint())
        std::abort();
    struct Span {
        Clock::time_point start, end;
    };
    std::vector<Span> growths;
    std::vector<Span> lookups;
    for (auto _ : state) {
        std::atomic<bool> done{false};
        std::thread writer([&] {
            for (int i = count; int(growths.size()) < Growths; ++i) {
                const ULONGLONG before = cache.GetDataAreaSize();
                const Clock::time_point start = Clock::now();
                Add(cache, i, GrowingBytes);
                if (cache.GetDataAreaSize() != before)
                    growths.push_back({start, Clock::now()});
            }
            done = true;
        });
        for (int64_t step = 0; !done; ++step) {
            const Clock::time_point start = Clock::now();
            benchmark::DoNotOptimize(cache.FindItem(KeyOf(Scattered(step, count))));
            const Clock::time_point end = Clock::now();
            lookups.push_back({start, end});
            while (Clock::now() < end + Pace) {
            }
        }
        writer.join();
    }
    std::vector<double> times;
    for (const Span& lookup : lookups) {
        const bool during = std::any_of(growths.begin(), growths.end(), [&](const Span& growth) {
            return lookup.start >= growth.start && lookup.start < growth.end;
        });
        if (during)
            times.push_back(Microseconds(lookup.end - lookup.start));
    }
    state.counters["lookups_timed"] = double(times.size());
    ReportTail(state, std::move(times));
}
BENCHMARK(BM_FindDuringGrowth)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
