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

struct Scene {
    Scene()
    {
        SetModeConstructor(2, [] { return static_cast<AlbumViewMode*>(new QuietPhotowell); });
        CPtrArray items;
        for (int i = 0; i < Count; ++i) {
            auto* item = new AlbumItem;
            GUID id{};
            id.Data1 = static_cast<DWORD>(i + 1);
            item->SetID(id);
            item->SetAlbumPosition(i);
            AlbumItemStatus* status = item->CreateStatus();
            status->SetPixelSize(CSize(4000, 3000));
            status->SetLocalDate(0, COleDateTime(2020, 1, 1, 12, 0, 0));
            items.Add(item);
        }
        document.AppendItems(items);
        PhotowellBench::ShowView(document, frame, view);
        view.SetMode(2);
        mode = dynamic_cast<PhotowellMode*>(view.GetMode());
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
    LumivaultDoc document;
    CWnd frame;
    PhotowellBench::ScreenView view;
    PhotowellMode* mode = nullptr;
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void FullPaint(benchmark::State& state)
{
    Scene& scene = TheScene();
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
