// The design library and its picture caches as an open design uses them (the aims): reading the
// shipped library's ten directories and template key trees (at most 100 ms); 100,000 GetBitmap
// look-ups of decoded pictures in a cache of 10,000 (at most 50 ms); Trim of a full cache of
// 10,000 decoded pictures (at most 5 ms).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/QtHostMain.h"
#include "platform/registry/Registry.h"
#include "platform/uihost/host/QtHost.h"
#include "src/design/wizard/DesignResources.h"
#include "src/imaging/LtUserMemBitmap.h"

namespace fs = std::filesystem;

namespace {

constexpr int kItems = 10000;

fs::path Scratch()
{
    static const fs::path folder = fs::temp_directory_path() / ("lumivault-bench-designlibrary-" + std::to_string(getpid()));
    return folder;
}

void BM_ReadShippedLibrary(benchmark::State& state)
{
    Registry::Reload(Registry::DefaultHiveFiles());
    for (auto _ : state) {
        state.PauseTiming();
        auto resources = std::make_unique<DesignResources>();
        state.ResumeTiming();
        if (!resources->LoadResources() || !resources->LoadDirectories())
            state.SkipWithError(("the library did not load: " + resources->GetFailedDirectory().ToUtf8()).c_str());
        benchmark::DoNotOptimize(resources->GetDirectory(DesignResources::Templates));
        state.PauseTiming();
        resources.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadShippedLibrary)->Unit(benchmark::kMillisecond);

// A cache of kItems small pictures, each its own file, all decoded.
struct FullCache {
    explicit FullCache(LONGLONG limit)
    {
        fs::create_directories(Scratch());
        const fs::path picture = Scratch() / "picture.png";
        if (!fs::exists(picture)) {
            LtUserMemBitmap bitmap;
            bitmap.Create(CSize(16, 12), 24, 1, 1);
            bitmap.SaveFile(picture.string().c_str(), FILE_PNG, 24, 0, 0);
        }
        cache.Create(limit, XmlResource(), 24);
        for (int i = 0; i < kItems; ++i) {
            const fs::path copy = Scratch() / ("picture" + std::to_string(i) + ".png");
            if (!fs::exists(copy))
                fs::copy_file(picture, copy);
            ids.push_back(cache.AddLiteralRequest(CString::FromUtf8(copy.string())));
        }
        Refill();
    }
    // Every picture decoded again; the limit is raised meanwhile so that none is unloaded.
    void Refill()
    {
        const LONGLONG limit = cache.GetMemoryLimit();
        cache.Create(LONGLONG(1) << 40, XmlResource(), 24);
        Kernel::CPtr<LtUserMemBitmap> bitmap;
        bool placeholder = false;
        for (const GUID& id : ids)
            cache.GetBitmap(id, nullptr, FALSE, bitmap, placeholder);
        cache.Create(limit, XmlResource(), 24);
    }
    XmlDesignSyncBitmapCache cache;
    std::vector<GUID> ids;
};

void BM_GetBitmapOfDecodedItems(benchmark::State& state)
{
    FullCache full(LONGLONG(1) << 40);
    Kernel::CPtr<LtUserMemBitmap> bitmap;
    bool placeholder = false;
    for (auto _ : state)
        for (int i = 0; i < 100000; ++i) {
            full.cache.GetBitmap(full.ids[static_cast<std::size_t>(i % kItems)], nullptr, TRUE, bitmap, placeholder);
            benchmark::DoNotOptimize(bitmap.GetPtr());
        }
    state.counters["decoded"] = static_cast<double>(full.cache.GetMemoryUsed());
}
BENCHMARK(BM_GetBitmapOfDecodedItems)->Unit(benchmark::kMillisecond);

void BM_TrimFullCache(benchmark::State& state)
{
    // The limit is what the pictures hold: the cache is full, and Trim frees half of it.
    FullCache full(LONGLONG(1) << 40);
    const ULONGLONG used = full.cache.GetMemoryUsed();
    full.cache.Create(static_cast<LONGLONG>(used), XmlResource(), 24);
    for (auto _ : state) {
        full.cache.Trim(used / 2);
        state.PauseTiming();
        if (full.cache.GetMemoryUsed() > used / 2 + used / 100)
            state.SkipWithError("Trim did not free half");
        full.Refill();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(used);
}
BENCHMARK(BM_TrimFullCache)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    return BenchHost::Run(argc, argv, true, {}, [] {
        std::error_code ignored;
        fs::remove_all(Scratch(), ignored);
    });
}
