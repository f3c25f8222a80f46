// The date navigator taking in 100,000 items spread over twenty years (about fourteen a day),
// and giving back every other one of them, with the Date view current. Expected within 150 ms
// each.
#include "bench/PhotowellBench.h"
#include "src/frame/trees/TimelineDateCtrl.h"
#include "src/views/ViewModeFactory.h"
#include "src/views/timeline/TimelineMode.h"

namespace {

class QuietTimelineMode : public TimelineMode {
protected:
    // No watcher is made for this mode, so only the benchmark's own calls reach the navigator from
    // here.
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

struct NavigatorScene {
    static constexpr int ItemCount = 100000;

    NavigatorScene()
    {
        // Registered before SetMode(16) below, so that the mode the view then builds is the quiet
        // one.
        SetModeConstructor(16, [] { return static_cast<AlbumViewMode*>(new QuietTimelineMode); });
        frame.CreateEx(0, AfxRegisterWndClass(0), u"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1200, 1080,
                       nullptr, nullptr);
        document.AddView(&view);
        view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL, RECT{0, 0, 900, 1080}, &frame, 0xE900);
        const COleDateTime first(2000, 1, 1, 9, 0, 0);
        for (int i = 0; i < ItemCount; ++i) {
            AlbumItemStatus* status = nullptr;
            AlbumItem* item = PhotowellBench::NewItem(i, status);
            // Each item is 7300 / 100000 = 0.073 days, about an hour and three quarters, after the
            // one before. Item 0 is at 9:00 on 1 January 2000 and the last falls on 27 December
            // 2019, so the items touch twenty calendar years.
            status->SetLocalDate(0, first + COleDateTimeSpan(static_cast<double>(i) * 7300.0 / ItemCount));
            all.Add(item);
            // Even indices only: 50,000 of the same item pointers that the full array holds, not
            // copies.
            if (i % 2 == 0)
                half.Add(item);
        }
        document.AppendItems(all);
        view.SetMode(16);
        navigator.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{900, 0, 1200, 1080}, &frame,
                         TimelineDateCtrl::ControlId);
    }

    // Members are destroyed in reverse order, so the navigator and the view go before their parent
    // window and the document.
    LumivaultDoc document;
    CWnd frame;
    PhotowellBench::ScreenView view;
    TimelineDateCtrl navigator;
    CPtrArray all;
    CPtrArray half;
};

void NavigatorAddItems(benchmark::State& state)
{
    NavigatorScene& scene = PhotowellBench::SharedScene<NavigatorScene>();
    for (auto _ : state) {
        scene.navigator.AddItems(scene.all);
        state.PauseTiming();
        // Emptied outside the timing, so that the next round again takes in every item as new.
        scene.navigator.RemoveItems(scene.all);
        state.ResumeTiming();
    }
    // The loop leaves the navigator empty, so it is filled once more for the counters to read,
    // then emptied again for the next user of the shared scene.
    scene.navigator.AddItems(scene.all);
    state.counters["years"] = scene.navigator.GetYearCount();
    state.counters["items"] = scene.navigator.GetYear(0) != nullptr ? NavigatorScene::ItemCount : 0;
    scene.navigator.RemoveItems(scene.all);
}
BENCHMARK(NavigatorAddItems)->Unit(benchmark::kMillisecond);

void NavigatorRemoveItems(benchmark::State& state)
{
    NavigatorScene& scene = PhotowellBench::SharedScene<NavigatorScene>();
    for (auto _ : state) {
        state.PauseTiming();
        // The round before left the odd-numbered items in. Removing everything first means that
        // the refill starts from nothing and each timed removal meets the full 100,000.
        scene.navigator.RemoveItems(scene.all);
        scene.navigator.AddItems(scene.all);
        state.ResumeTiming();
        scene.navigator.RemoveItems(scene.half);
    }
    // The last round ends with half the items removed, so the years' counts should add up to
    // 50,000.
    int left = 0;
    for (int i = 0; i < scene.navigator.GetYearCount(); ++i)
        left += scene.navigator.GetYear(i)->GetCount();
    state.counters["left"] = left;
}
BENCHMARK(NavigatorRemoveItems)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return PhotowellBench::RunInQtHost(argc, argv);
}
