// Metadata write-back: a rating given to 500 JPEG photos of 4 MB, from the rating command to the
// last report of the background writer (the aim: at most 30 s), into photos without XMP and into
// photos rated before, and the document's queueing of
// 10,000 photos with one field mask, as a property hint makes it (at most 50 ms). The photos are
// written at run time into a temporary folder and removed afterwards.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "bench/QtHostMain.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/MessageQueue.h"
#include "platform/uihost/host/QtHost.h"
#include "resources/ResourceIds.h"
#include "src/archive/MetaDataSync.h"
#include "src/commands/CmdAlbumItemRating.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPhotos = 500;
constexpr int kQueued = 10000;

fs::path Scratch()
{
    static const fs::path folder = [] {
        std::error_code ignored;
        fs::path path = fs::temp_directory_path() / ("lumivault-bench-metadatasync-" + std::to_string(::getpid()));
        fs::create_directories(path, ignored);
        return path;
    }();
    return folder;
}

// A photo of noise, which JPEG cannot make small: about 4 MB at the highest quality.
fs::path FirstPhoto()
{
    const fs::path path = Scratch() / "photo0.jpg";
    if (!fs::exists(path)) {
        QImage picture(1900, 1400, QImage::Format_RGB32);
        std::mt19937 random(7);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, static_cast<QRgb>(random()) | 0xFF000000u);
        picture.save(QString::fromStdString(path.string()), "JPEG", 100);
    }
    return path;
}

void PumpUntil(const std::function<bool()>& done)
{
    while (!done()) {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        Sleep(5);
    }
}

// Gives every photo the next rating and waits until the writer has reported all of them.
void RateAll(LumivaultDoc& document, const CPtrArray& items, int& rating)
{
    rating = rating % 5 + 1;
    ExecuteCommand(new CmdAlbumItemRating(IDS_ALBUM_ITEM_RATING, TRUE, items, rating, TRUE), *document.GetUndoStack(),
                   *document.GetUndoStack(TRUE));
    MetaDataSync* sync = document.GetMetaDataSync();
    PumpUntil([sync] { return sync->GetQueueCount() == 0 && sync->GetResultCount() == 0; });
}

// Argument 0: photos as a camera leaves them, without XMP, so that the rating adds a packet and
// each file is written anew. 1: photos rated once before, whose packet takes the change in place.
void RatingWrittenBack(benchmark::State& state)
{
    const bool ratedBefore = state.range(0) != 0;
    const fs::path folder = Scratch() / (ratedBefore ? "rated" : "fresh");
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    LumivaultDoc document;
    document.OnNewDocument();
    CPtrArray items;
    for (int i = 0; i < kPhotos; ++i) {
        const fs::path path = folder / ("photo" + std::to_string(i) + ".jpg");
        if (!fs::exists(path))
            fs::copy_file(FirstPhoto(), path);
        auto* item = new AlbumItem;
        if (item->SetFile(FileSystem::FromNative(path.string())) != 0) {
            state.SkipWithError("a photo could not be read");
            return;
        }
        items.Add(item);
    }
    document.AppendItems(items);
    int rating = 1;
    if (ratedBefore)
        RateAll(document, items, rating);
    for (auto _ : state)
        RateAll(document, items, rating);
}
// One run each: a second run of the first kind would find the packet there.
BENCHMARK(RatingWrittenBack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void QueueTenThousand(benchmark::State& state)
{
    LumivaultDoc document;
    MetaDataSync sync(&document);
    document.SetMetaDataQueue(&sync);
    CPtrArray items;
    for (int i = 0; i < kQueued; ++i) {
        auto* item = new AlbumItem;
        item->CreateStatus()->SetKind(AlbumItemKind::Photo);
        item->GetStatus()->SetPath(FileSystem::FromNative((Scratch() / ("queued" + std::to_string(i) + ".jpg")).string()));
        items.Add(item);
    }
    document.AppendItems(items);
    for (auto _ : state) {
        document.QueueMetaDataFields(items, 32);
        state.PauseTiming();
        for (INT_PTR i = 0; i < items.GetSize(); ++i)
            sync.Dequeue(static_cast<AlbumItem*>(items[i])->GetID());
        state.ResumeTiming();
    }
    document.SetMetaDataQueue(nullptr);
}
BENCHMARK(QueueTenThousand)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchHost::Run(argc, argv, true, {}, [] {
        std::error_code ignored;
        fs::remove_all(Scratch(), ignored);
    });
}
