// Importing a folder of 2,000 distinct photos into an album whose thumbnail cache is open, with
// 1, 2, 4 and 8 loader workers: each photo is decoded once, by the worker that loads it, and
// its thumbnail goes straight into the cache. The speed-up over one worker is printed.
#include "platform/imaging/RasterFile.h"
#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/CompressedBitmapCache.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/import/CmdItemAdd.h"
#include "tests/src/items/ItemFixtures.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Sets the worker limit under test and supplies no progress bar, so drawing one is not part of the
// time.
class BenchLoader : public CmdItemAddLoader {
public:
    BenchLoader(CmdItemAdd* owner, int cores) : CmdItemAddLoader(owner) { m_coreLimit = cores; }
    ProgressThreadBar* CreateBar() override { return nullptr; }
};

class BenchAdd : public CmdItemAdd {
public:
    using CmdItemAdd::CmdItemAdd;
    // Reads cores at the moment the loader is made, so the count has to be set after construction
    // and before the command is executed.
    CmdItemAddLoader* CreateLoader() override { return new BenchLoader(this, cores); }
    int cores = 1;
};

constexpr int kPhotos = 2000;
// Each stripe is one bit of the photo's number, so 2 to the power of this count must be at least
// kPhotos.
constexpr int kStripes = 11; // 2,048 patterns, one a photo

// A 640 x 480 photo whose stripes spell its number, so that every thumbnail, and its checksum,
// differs from every other one.
std::vector<BYTE> Photo(int number)
{
    Kernel::CPtr<LtUserMemBitmap> picture = new LtUserMemBitmap;
    picture->Create(CSize(640, 480), 24, 1, 1);
    const int stripe = picture->GetWidth() / kStripes;
    for (int y = 0; y < picture->GetHeight(); ++y) {
        BYTE* line = picture->GetScanLine(y);
        for (int x = 0; x < picture->GetWidth(); ++x) {
            // A stripe is 640 / 11 = 58 pixels wide, so 11 stripes cover 638 columns; the first
            // test keeps the last two columns unlit instead of reading a twelfth bit. Number 5,
            // binary 101, lights stripes 0 and 2: columns 0 to 57 and 116 to 173.
            const bool lit = x / stripe < kStripes && (number >> (x / stripe)) & 1;
            // The ramp stays within 0 to 95, so unlit pixels end at 95 and lit ones run from 128
            // to 223. The ranges never meet and the byte never overflows.
            for (int c = 0; c < 3; ++c)
                line[3 * x + c] = BYTE((lit ? 128 : 0) + (x + y * (c + 1)) % 96);
        }
    }
    std::vector<BYTE> jpeg;
    if (!Imaging::EncodeJpeg(*picture->GetHandle(), 85, jpeg))
        std::abort();
    return jpeg;
}

std::filesystem::path PhotoFolder()
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "lumivault-bench-import-2000-distinct";
    // The marker is written after the last photo. A run stopped halfway leaves none, and the next
    // run writes the whole set again.
    if (std::filesystem::exists(path / "done"))
        return path;
    std::filesystem::create_directories(path);
    for (int i = 0; i < kPhotos; ++i) {
        const std::vector<BYTE> jpeg = Photo(i);
        std::ofstream(path / ("photo" + std::to_string(i) + ".jpg"), std::ios::binary)
            .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
    }
    std::ofstream(path / "done") << "";
    return path;
}

// Filled by the run with one worker, which must therefore come first. If that run is filtered out
// it stays 0 and no speed-up is shown.
double g_secondsWithOneWorker = 0;

void BM_ImportWithCacheOpen(benchmark::State& state)
{
    CWinApp app;
    app.AttachCurrentThread();
    const int workers = static_cast<int>(state.range(0));
    CStringArray paths;
    paths.Add(ItemFixtures::PathOf(PhotoFolder()));
    const std::filesystem::path cacheFolder = std::filesystem::temp_directory_path() / "lumivault-bench-import-cache";
    std::filesystem::create_directories(cacheFolder);
    const CString cachePath = ItemFixtures::PathOf(cacheFolder / "album.cache");
    double seconds = 0;
    for (auto _ : state) {
        // A new document and a newly created cache for each pass, made before the clock starts, so
        // no pass finds the photos or thumbnails of the one before.
        LumivaultDoc doc;
        doc.OnNewDocument();
        CompressedBitmapCache* cache = doc.GetCompressedBitmapCache();
        if (!cache->CreateCache(cachePath))
            std::abort();
        auto* add = new BenchAdd(IDS_ALBUM_ITEMS, TRUE, paths, FALSE, u"*.jpg", FALSE, FALSE, FALSE, ImportSessionInfo());
        add->cores = workers;
        // This reference keeps the command valid for the loader and timer calls after
        // ExecuteCommand, whatever the undo stacks do with it; the Release at the end of the pass
        // matches it.
        add->AddRef();
        const auto start = std::chrono::steady_clock::now();
        ExecuteCommand(add, *doc.GetUndoStack(FALSE), *doc.GetUndoStack(TRUE));
        // No message loop runs here, so the code waits for the loader's thread and then calls the
        // timer handler by hand. The handler must come after the wait, and both are part of the
        // measured time.
        WaitForSingleObject(add->GetLoader()->m_hThread, INFINITE);
        add->OnTimer(ItemAddTimerKey);
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        // Checked after the clock is read. The *.jpg filter leaves out the marker file, so exactly
        // kPhotos items are expected.
        if (doc.GetItemCount() != kPhotos || cache->GetItemCount() != kPhotos)
            state.SkipWithError("not every photo was added with its thumbnail");
        add->Release();
    }
    seconds /= double(state.iterations());
    if (workers == 1)
        g_secondsWithOneWorker = seconds;
    if (g_secondsWithOneWorker > 0)
        state.counters["speedup"] = g_secondsWithOneWorker / seconds;
    state.counters["stored"] = kPhotos;
    state.SetItemsProcessed(state.iterations() * kPhotos);
    std::filesystem::remove_all(cacheFolder);
}

BENCHMARK(BM_ImportWithCacheOpen)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
