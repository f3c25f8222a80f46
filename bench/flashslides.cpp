// The Flash slideshow wizard's preview files for 50 photos of 24 megapixels, made the way the
// wizard asks for them: the preview action queued on the album's action queue and run by its
// ticks, its worker with its progress window making each photo an 800-pixel JPEG slide and a
// 100 x 100 thumbnail, until the files reach the wizard's receiver. It fails when that takes
// over 4 s. The photos are written once under the build folder and removed at the end.
#include "src/slideshow/CreateFlashSlideShowFilesAction.h"

#include "bench/ActionBench.h"
#include "bench/LargePhotos.h"
#include "bench/QtHostMain.h"

#include "platform/ui/MessageQueue.h"
#include "src/frame/MainFrame.h"
#include "src/frame/MainFrameSeams.h"
#include "src/imaging/ImageFileInfo.h"
#include "src/items/ASyncExecute.h"
#include "src/slideshow/FlashSlideShowQueue.h"
#include "tests/support/TestFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int PhotoCount = 50;
constexpr int Width = 6000, Height = 4000;
constexpr double MaxSeconds = 4;

// The photos, each of its own content, written once for the whole run.
const std::filesystem::path& PhotoFolder()
{
    static const std::filesystem::path folder = std::filesystem::path(LUMIVAULT_BENCH_SCRATCH) / "flashslides";
    return folder;
}

std::vector<std::string> WritePhotos()
{
    std::filesystem::create_directories(PhotoFolder());
    std::vector<std::string> files;
    for (int i = 0; i < PhotoCount; ++i) {
        const std::filesystem::path path = PhotoFolder() / ("photo" + std::to_string(i) + ".jpg");
        if (!std::filesystem::exists(path))
            std::ofstream(path, std::ios::binary) << LargePhotos::NoisyJpeg(Width, Height, 100 + i);
        files.push_back(path.string());
    }
    return files;
}

class QueueSeam : public MainFrameAppSeam {
public:
    ASyncExecute* GetAsyncQueue() override { return &queue; }
    ASyncExecute queue;
};

double ProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Whether every photo got an 800-pixel JPEG slide and a 100 x 100 thumbnail.
bool AllSlidesMade(const FlashSlideFileMap& files)
{
    if (files.size() != PhotoCount)
        return false;
    return std::all_of(files.begin(), files.end(), [](const auto& entry) {
        ImageFileInfo slide, thumbnail;
        return GetImageFileInfo(entry.second.first, slide) && std::max(slide.width, slide.height) == 800
               && GetImageFileInfo(entry.second.second, thumbnail) && thumbnail.width == 100
               && thumbnail.height == 100;
    });
}

void PrepareFiftyLargePhotosAsFlashSlides(benchmark::State& state)
{
    const std::vector<std::string> photos = WritePhotos();
    TestSupport::TestFolder folder;
    ActionAlbum album(folder);
    QueueSeam seam;
    MainFrame::SetAppSeam(&seam);
    const CTypedPtrArray<CPtrArray, AlbumItem*> items = AddPhotoFiles(album.doc, photos);
    double worstSeconds = 0, worstProcessor = 0;
    for (auto _ : state) {
        bool received = false, made = false;
        FlashPreviewRequest request;
        request.items.Copy(items);
        request.receiver = [&](const FlashSlideFileMap& files) {
            made = AllSlidesMade(files);
            received = true;
        };
        const auto start = LargePhotos::Clock::now();
        const double processorStart = ProcessorSeconds();
        QueueFlashPreviewFiles(request);
        // The program's message loop: the queue's and the action's ticks drive the run.
        MSG msg;
        while (!received && seam.queue.GetCount() > 0 && GetMessage(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        worstSeconds = std::max(worstSeconds, LargePhotos::Since(start));
        worstProcessor = std::max(worstProcessor, ProcessorSeconds() - processorStart);
        while (seam.queue.GetCount() > 0 && GetMessage(&msg, nullptr, 0, 0))
            DispatchMessage(&msg);
        if (!made) {
            state.SkipWithError("not every photo became a slide with its thumbnail");
            break;
        }
    }
    double load[1] = {};
    getloadavg(load, 1);
    state.counters["seconds"] = worstSeconds;
    state.counters["processor_seconds"] = worstProcessor;
    state.counters["load"] = load[0];
    if (worstSeconds > MaxSeconds)
        state.SkipWithError("over the time limit");
    MainFrame::SetAppSeam(nullptr);
}
BENCHMARK(PrepareFiftyLargePhotosAsFlashSlides)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    const int result = BenchHost::Run(argc, argv, true);
    std::error_code error;
    std::filesystem::remove_all(PhotoFolder(), error);
    // The scratch folder goes too unless another benchmark left something in it.
    std::filesystem::remove(PhotoFolder().parent_path(), error);
    return result;
}
