// The album's thumbnail cache at album sizes: storing 10,000 and 100,000 thumbnails into a new
// cache, and looking 100,000 of them up; the time per entry should not grow with the count.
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

std::filesystem::path TemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "lumivault-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

Kernel::CPtr<LtUserMemBitmap> Thumbnail()
{
    Kernel::CPtr<LtUserMemBitmap> bitmap = new LtUserMemBitmap;
    bitmap->Create(CSize(80, 60), 32, 1, 1);
    return bitmap;
}

void Fill(CompressedBitmapCache& cache, int count)
{
    const auto bitmap = Thumbnail();
    std::vector<BYTE> data(ThumbnailBytes, 0x42);
    for (int i = 0; i < count; ++i) {
        data[0] = BYTE(i);
        if (!cache.AddItem(KeyOf(i), bitmap, data, CompressedBitmapCacheItem::FormatCompressed))
            std::abort();
    }
}

void BM_AddThumbnails(benchmark::State& state)
{
    const auto folder = TemporaryFolder();
    const CString path = FileSystem::FromNative((folder / "album.cache").string());
    const int count = int(state.range(0));
    for (auto _ : state) {
        CompressedBitmapCache cache;
        if (!cache.CreateCache(path))
            std::abort();
        Fill(cache, count);
        state.PauseTiming();
        cache.Close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AddThumbnails)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FindThumbnails(benchmark::State& state)
{
    const auto folder = TemporaryFolder();
    const int count = int(state.range(0));
    CompressedBitmapCache cache;
    if (!cache.CreateCache(FileSystem::FromNative((folder / "album.cache").string())))
        std::abort();
    Fill(cache, count);
    cache.FindItem(KeyOf(0));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            benchmark::DoNotOptimize(cache.FindItem(KeyOf(i)));
    }
    state.SetItemsProcessed(state.iterations() * count);
    cache.Close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FindThumbnails)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
