// Writing a disc: a 600 MB image of 200 photos of 3 MB built and written onto the recorder of disc
// images by the write run the wizard's writing page steps through, for a quick photo disc of
// those photos, beside "xorriso -as mkisofs -J -R" making an image of the same files (the aim: at
// most 1.5 times as long). The photos are written at run time into a temporary folder and removed
// afterwards; each image is deleted after its run. The write is stepped as the page steps it,
// every 100 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "outside/burn/BuildManager.h"
#include "outside/burn/DiscWriteRun.h"
#include "outside/burn/LibburnBurningEngine.h"
#include "platform/core/FileSystem.h"
#include "src/dialogs/QuickPhotoDiscProject.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "tests/support/DiscImages.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPhotos = 200;
constexpr size_t kPhotoBytes = 3u << 20;

// Takes each next disc at once, adding nothing of its own.
class PlainHost : public OrvelBurnAS::DiscWriteHost {
public:
    BOOL AddAdditonalFiles(OrvelBurnAS::CDataStore&, BOOL) override { return TRUE; }
    BOOL AskForNextDisc(int, int) override { return TRUE; }
};

class Photos {
public:
    Photos()
    {
        std::mt19937 random(7);
        std::string bytes(kPhotoBytes, '\0');
        for (int i = 0; i < kPhotos; ++i) {
            for (char& byte : bytes)
                byte = static_cast<char>(random());
            const fs::path path = folder / "photos" / ("IMG_" + std::to_string(i) + ".JPG");
            fs::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            auto* item = new AlbumItem;
            item->AddRef();
            item->CreateStatus()->SetPath(FileSystem::FromNative(path.string()));
            items.Add(item);
        }
    }
    ~Photos()
    {
        for (INT_PTR i = 0; i < items.GetSize(); ++i)
            static_cast<AlbumItem*>(items[i])->Release();
    }
    TestSupport::TestFolder folder;
    CPtrArray items;
};

Photos& ThePhotos()
{
    static Photos photos;
    return photos;
}

void BM_QuickDiscOntoImageRecorder(benchmark::State& state)
{
    Photos& photos = ThePhotos();
    const fs::path images = photos.folder / "images";
    TestSupport::UseDiscImages(images, 0);
    for (auto _ : state) {
        OrvelBurnAS::CBuildManager<OrvelBurnAS::CLibburnBurningEngine> manager;
        manager.Initialise(u"Lumivault", CString(), 0);
        DWORD error = 0;
        manager.GetAndDisplayDevices(0, 0, error);
        for (int i = 0; i < manager.GetDeviceCount(); ++i)
            if (manager.GetDevice(i)->address.Left(6) == u"stdio:")
                manager.SelectDevice(i);
        OrvelBurnAS::CDataStore store;
        QuickPhotoDiscProject::Layout(photos.items, QuickPhotoDiscProject::FolderName(), store);
        PlainHost host;
        OrvelBurnAS::DiscWriteRun run(manager, host, store, u"Photos");
        // The writing page steps the run on its timer.
        while (run.Step())
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (run.GetStatus() != OrvelBurnAS::WriteStatusSucceeded)
            state.SkipWithError("the disc was not written");
        state.PauseTiming();
        fs::remove_all(images);
        fs::create_directories(images);
        state.ResumeTiming();
    }
    TestSupport::StopDiscImages();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPhotos * static_cast<int64_t>(kPhotoBytes));
}
BENCHMARK(BM_QuickDiscOntoImageRecorder)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_XorrisoMkisofsBaseline(benchmark::State& state)
{
    Photos& photos = ThePhotos();
    const fs::path image = photos.folder / "baseline.iso";
    for (auto _ : state) {
        if (!TestSupport::RunProgram({"xorriso", "-as", "mkisofs", "-J", "-R", "-o", image.string(),
                                      (photos.folder / "photos").string()}))
            state.SkipWithError("xorriso failed");
        state.PauseTiming();
        fs::remove(image);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPhotos * static_cast<int64_t>(kPhotoBytes));
}
BENCHMARK(BM_XorrisoMkisofsBaseline)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace


