// The Album view at 1920 x 1080 over a 100,000-item album whose thumbnails are in the mode's
// cache: a full repaint of about a hundred cells, with and without area filtering, and one update
// of the select tool's hit-test tracker deep into the album.
#include <QApplication>

#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/QtHost.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/MemBitmapCache.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/LumivaultView.h"
#include "src/views/ViewModeFactory.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeItemLayout.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/tools/PhotowellModeHitTestTracker.h"
#include "src/views/tools/PhotowellModeSelectTool.h"

#include <benchmark/benchmark.h>

namespace {

class QuietPhotowell : public PhotowellMode {
protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

class PaintView : public LumivaultView {
protected:
    CSize GetVirtualDesktopSize() const override { return CSize(1920, 1080); }
    void PostNcDestroy() override {}
};

void Pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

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
        frame.CreateEx(0, AfxRegisterWndClass(0), u"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1920, 1080, nullptr,
                       nullptr);
        document.AddView(&view);
        view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL, RECT{0, 0, 1920, 1080}, &frame, 0xE900);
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
        Pump();
    }
    static constexpr int Count = 100000;
    LumivaultDoc document;
    CWnd frame;
    PaintView view;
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

// Each update moves between a cell's picture, its stars, its corner and the gap beside it, so
// that every one finds a change; the view shows the middle of the album.
void TrackerUpdate(benchmark::State& state)
{
    Scene& scene = TheScene();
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
    QApplication application(argc, argv);
    InstallQtHost();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RemoveQtHost();
    return 0;
}
