// A full repaint of the Album view at 1920 x 1080 over a 100,000-item album whose thumbnails are
// in the mode's cache: about a hundred cells, with and without area filtering.
#include "bench/PhotowellBench.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/MemBitmapCache.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/ViewModeFactory.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"

namespace {

class QuietPhotowell : public PhotowellMode {
protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

struct Scene : PhotowellBench::ViewScene<PhotowellMode> {
    Scene()
    {
        SetModeConstructor(2, [] { return static_cast<AlbumViewMode*>(new QuietPhotowell); });
        CPtrArray items;
        for (int i = 0; i < Count; ++i) {
            AlbumItemStatus* status = nullptr;
            AlbumItem* item = PhotowellBench::NewItem(i, status);
            status->SetPixelSize(CSize(4000, 3000));
            items.Add(item);
        }
        document.AppendItems(items);
        Show();
        // Every cell shows the same cached 160 x 120 thumbnail.
        LtUserMemBitmapPtr thumbnail = new LtUserMemBitmap;
        thumbnail->Create(CSize(160, 120), 24, 1, 1);
        GUID key{};
        key.Data1 = 0xC0FFEE;
        mode->GetBitmapCache()->AddBitmap(key, thumbnail.GetPtr());
        for (int i = 0; i < mode->GetItemCount(); ++i)
            mode->GetItem(i)->m_bitmapKey = key;
        PhotowellBench::Pump();
    }
    static constexpr int Count = 100000;
};

void FullPaint(benchmark::State& state)
{
    Scene& scene = PhotowellBench::SharedScene<Scene>();
    // Tracking the scroll bar turns area filtering off.
    scene.view.SetVertScrolling(state.range(0) == 0 ? TRUE : FALSE);
    for (auto _ : state) {
        scene.view.Invalidate(FALSE);
        scene.view.UpdateWindow();
    }
    scene.view.SetVertScrolling(FALSE);
    state.counters["cells"] = scene.mode != nullptr ? scene.mode->GetItemCount() : 0;
}
BENCHMARK(FullPaint)->Arg(0)->Arg(1)->ArgName("filtering")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return PhotowellBench::RunInQtHost(argc, argv);
}
