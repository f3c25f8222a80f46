// Refreshing the thumbnails of a card of 200 photos of 2 megapixels for Get Photo(s): with the
// thumbnails cameras embed in the EXIF data, and without them (each picture decoded instead). The
// card is written at run time into a temporary folder and removed afterwards. The speed-up of the
// embedded thumbnails over decoding is printed; the aim is at most 1 s and at least five times.
#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"
#include "src/base/StatusInfo.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/CmdUSBItemThumbnailStatusRefresh.h"
#include "src/import/RevertHistoryOwner.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/Collection.h"
#include "tests/src/items/ItemFixtures.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <system_error>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kPhotos = 200;
constexpr int kWidth = 1632, kHeight = 1224; // two megapixels
constexpr int kThumbnailWidth = 160, kThumbnailHeight = 120;

class NoWindow : public RevertHistoryOwner {
public:
    void ReceiveItems(const CPtrArray&) override {}
    void PostStatus(const StatusInfo&) override {}
};

// The card, written once and removed when the program ends.
struct Card {
    Card()
    {
        path = std::filesystem::temp_directory_path() / ("lumivault-bench-card-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        const std::string embedded = ItemFixtures::JpegWithThumbnail(kWidth, kHeight, kThumbnailWidth, kThumbnailHeight);
        const std::string plain = ItemFixtures::Jpeg(kWidth, kHeight, 0, "");
        for (int i = 0; i < kPhotos; ++i) {
            std::ofstream(path / ("IMG_" + std::to_string(i) + ".JPG"), std::ios::binary) << embedded;
            std::ofstream(path / ("DSC_" + std::to_string(i) + ".JPG"), std::ios::binary) << plain;
        }
    }
    ~Card()
    {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::filesystem::path path;
};

std::filesystem::path CardFolder()
{
    static const Card card;
    return card.path;
}

double g_decodingSeconds = 0;

void BM_RefreshCard(benchmark::State& state)
{
    CWinApp app;
    app.AttachCurrentThread();
    LumivaultDoc doc;
    const bool embedded = state.range(0) != 0;
    std::vector<AlbumItem*> items;
    CPtrArray list;
    for (int i = 0; i < kPhotos; ++i) {
        auto* item = new USBThumbnailItem;
        item->AddRef();
        item->CreateStatus();
        const std::string name = (embedded ? "IMG_" : "DSC_") + std::to_string(i) + ".JPG";
        item->SetFilePath(ItemFixtures::PathOf(CardFolder() / name));
        items.push_back(item);
        list.Add(item);
    }
    NoWindow owner;
    double seconds = 0;
    for (auto _ : state) {
        Kernel::CPtr<CmdUSBItemThumbnailStatusRefresh> refresh =
            new CmdUSBItemThumbnailStatusRefresh(&owner, IDS_ALBUM_ITEMS, FALSE, list);
        const auto start = std::chrono::steady_clock::now();
        refresh->Do();
        if (CmdRevertHistoryThumbnailStatusInfo* worker = refresh->GetWorker())
            WaitForSingleObject(worker->m_hThread, INFINITE);
        while (refresh->GetNotifyWnd())
            refresh->OnTimer(RevertHistoryRefreshTimerKey);
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        for (AlbumItem* item : items)
            if (!item->GetPosterFrame() || !item->GetPosterFrame()->GetHeldThumbnail())
                state.SkipWithError("a photo got no thumbnail");
    }
    seconds /= double(state.iterations());
    if (!embedded)
        g_decodingSeconds = seconds;
    else if (g_decodingSeconds > 0)
        state.counters["speedup"] = g_decodingSeconds / seconds;
    state.SetItemsProcessed(state.iterations() * kPhotos);
    for (AlbumItem* item : items)
        item->Release();
}

// Decoding first, so the embedded run can print its speed-up over it.
BENCHMARK(BM_RefreshCard)->ArgName("embedded")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
