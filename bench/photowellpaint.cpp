// The Album view at 1920 x 1080 over a 100,000-item album whose thumbnails are in the mode's
// cache: a full repaint of about a hundred cells, with and without area filtering, and one update
// of the select tool's hit-test tracker deep into the album.
#include "bench/PhotowellBench.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/MemBitmapCache.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/ViewModeFactory.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeItemLayout.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/tools/PhotowellModeHitTestTracker.h"
#include "src/views/tools/PhotowellModeSelectTool.h"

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

// Each update moves between a cell's picture, its stars, its corner and the gap beside it, so
// that every one finds a change; the view shows the middle of the album.
void TrackerUpdate(benchmark::State& state)
{
    Scene& scene = PhotowellBench::SharedScene<Scene>();
    auto* tool = scene.mode != nullptr ? dynamic_cast<PhotowellModeSelectTool*>(scene.mode->GetActiveTool()) : nullptr;
    if (tool == nullptr || tool->GetTracker() == nullptr) {
        state.SkipWithError("no select tool");
        return;
    }
    const int middle = scene.mode->GetItemCount() / 2;
    scene.mode->EnsureItemAtTop(scene.mode->GetItem(middle));
    CRect cell;
    scene.mode->GetLayout()->GetItemRect(middle, cell);
    scene.mode->ModeToClientRect(cell);
    const PhotowellModeItemLayout* layout = scene.mode->GetItem(middle)->GetLayout();
    auto inCell = [&](const CRect& part) { return part.CenterPoint() + cell.TopLeft(); };
    const CPoint points[] = {cell.CenterPoint(), inCell(layout->m_starRects[2]),
                             CPoint(cell.right - 2, cell.bottom - 2), CPoint(cell.right + 3, cell.top + 5)};
    PhotowellModeHitTestTracker* tracker = tool->GetTracker();
    size_t next = 0;
    for (auto _ : state) {
        tracker->Update(points[next]);
        next = (next + 1) % std::size(points);
    }
    tracker->StopTimer();
    state.counters["first_index"] = middle;
}
BENCHMARK(TrackerUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return PhotowellBench::RunInQtHost(argc, argv);
}
