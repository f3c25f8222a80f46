// The Album view's large-bitmap pass at 1920 x 1080 (about a hundred visible cells): building the
// requests of one pass and keeping those a pending decode already answers, without decoding.
#include "bench/PhotowellBench.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/imaging/MemBitmapCache.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/ViewModeFactory.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeLayout.h"

#include <filesystem>
#include <vector>

namespace {

// Without the watcher thread, and with the decodes left queued: only the pass itself is timed.
class PassPhotowell : public PhotowellMode {
public:
    std::size_t BuildAndKeep()
    {
        std::vector<PhotowellBitmapRequest> requests;
        CollectBitmapRequests(requests);
        return requests.size();
    }

protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

struct Scene : PhotowellBench::ViewScene<PassPhotowell> {
    Scene()
    {
        photo = std::filesystem::temp_directory_path() / "bench-photowell-pass.jpg";
        LtUserMemBitmap picture;
        picture.Create(CSize(400, 300), 24, 1, 1);
        picture.SaveFile(photo.c_str(), FILE_JPEG, 24, 90, 0);
        SetModeConstructor(2, [] { return static_cast<AlbumViewMode*>(new PassPhotowell); });
        CPtrArray items;
        for (int i = 0; i < Count; ++i) {
            AlbumItemStatus* status = nullptr;
            AlbumItem* item = PhotowellBench::NewItem(i, status);
            status->SetPath(CString(photo.c_str()));
            status->Refresh(TRUE, nullptr);
            item->CreatePosterFrame();
            items.Add(item);
        }
        document.AppendItems(items);
        Show();
        PhotowellBench::Pump();
    }
    ~Scene() { std::filesystem::remove(photo); }
    static constexpr int Count = 2000;
    std::filesystem::path photo;
};

// Range 0: a first pass, every request built anew; 1: a pass whose requests are all pending.
void BitmapPass(benchmark::State& state)
{
    Scene& scene = PhotowellBench::SharedScene<Scene>();
    PassPhotowell* mode = scene.mode;
    if (mode == nullptr) {
        state.SkipWithError("no photowell");
        return;
    }
    const bool kept = state.range(0) == 1;
    if (kept)
        mode->RunBitmapPass();
    std::size_t requests = 0;
    for (auto _ : state) {
        if (!kept) {
            state.PauseTiming();
            for (int i = 0; i < mode->GetItemCount(); ++i)
                mode->GetItem(i)->m_pendingRequestId = GUID_NULL;
            state.ResumeTiming();
        }
        requests = mode->BuildAndKeep();
    }
    int first = 0, last = -1;
    mode->GetLayout()->GetVisibleRange(first, last);
    state.counters["visible"] = last - first + 1;
    state.counters["requests"] = static_cast<double>(requests);
    mode->GetBitmapCache()->CancelAllLoads();
}
BENCHMARK(BitmapPass)->Arg(0)->Arg(1)->ArgName("kept")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return PhotowellBench::RunInQtHost(argc, argv);
}
