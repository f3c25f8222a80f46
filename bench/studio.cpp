// The fix photo studio on a photo of 6000 x 4000 (JPEG, quality 90) fitted in an after view of
// about 1600 x 1000, through the program's own paths: a full repaint of the split layout at area
// filter sizes 0 and 4 (goals 16 and 60 ms); the brightness slider let go until the coarse and
// then the final after picture is shown (goals 50 and 200 ms median, one release a repetition);
// FinishCompose of brightness, saturation and sharpening over the whole photo (goal 1.2 s); the
// crop tool's double-click until the studio takes input again (goal 100 ms), a baked 3 degree
// straightening (goal 800 ms) and the crop tool's overlay on a 1600 x 1000 back buffer (goal
// 3 ms); one step of the brightness slider's drag (goal 1 ms); with the studio closed, the Do of
// "Fix Photo" on its worker until the photo's file is replaced (goal 3 s); in the effects studio
// on the same photo, black and white chosen until its preview is shown (goal 800 ms median); the
// studio opened on the photo until its after view has painted it, beside the decode alone
// (goal 1.2 x the decode).
// Runs under the Qt host; give it QT_QPA_PLATFORM=offscreen on a machine without a display.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/QtHostMain.h"
#include "bench/LargePhotos.h"
#include "platform/imaging/RasterFile.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/QtHost.h"
#include "resources/ResourceIds.h"
#include "src/actions/Action.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/document/Cmd.h"
#include "src/fixphoto/commands/CmdFixPhotoFilter.h"
#include "src/fixphoto/BitmapWndTool.h"
#include "src/fixphoto/commands/CmdFixPhotoGeometry.h"
#include "src/fixphoto/items/CmdItemFixPhoto.h"
#include "src/fixphoto/studio/DezavirArovudDlg.h"
#include "src/fixphoto/studio/FixPhotoBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoStudio.h"
#include "src/fixphoto/panes/FixPhotoToolPropertiesDlg.h"
#include "src/fixphoto/panes/FixPhotoValuePane.h"
#include "platform/uihost/controls/SliderCtrl.h"
#include "src/imaging/ImageLoader.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "tests/support/FirstSightStudio.h"
#include "tests/support/TestFolder.h"

namespace {

using LargePhotos::Clock;
using LargePhotos::Since;

// The brightness pane's slider.
constexpr int BrightnessSliderId = 1132;

void Pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

template <class Done>
bool PumpUntil(Done done, double seconds = 60)
{
    const Clock::time_point start = Clock::now();
    while (!done()) {
        if (Since(start) > seconds)
            return false;
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class QuietPrepareThread : public ActionPrepareThread {
public:
    using ActionPrepareThread::ActionPrepareThread;
    ProgressThreadBar* CreateBar() override { return nullptr; }
};

class QuietFixPhoto : public CmdItemFixPhoto {
public:
    using CmdItemFixPhoto::CmdItemFixPhoto;
    CmdAlbumItemCreateTempItemThread* CreateWorker() override { return new QuietPrepareThread(this); }
};

// The album with the one photo and the studio open on it (the fix photo studio or the effects
// studio), its after view near 1600 x 1000.
struct Scene {
    TestSupport::TestFolder folder;
    CWinApp app;
    LumivaultDoc doc;
    AlbumItem* item = new AlbumItem;
    std::unique_ptr<FixPhotoDlg> studio;
    std::string photo = LargePhotos::DetailedJpeg(6000, 4000);
    CString path;
    // The studio's frame that gives its after view about 1600 x 1000.
    CRect frame{0, 0, 2000, 1400};

    explicit Scene(bool effects = false)
    {
        app.AttachCurrentThread();
        g_pAlbumDoc = &doc;
        doc.GetUser()->SetCorrectedPhotoWarning(FALSE);
        path = CString::FromUtf8(folder.Write("photo.jpg", photo).string());
        item->SetFile(path);
        CPtrArray added;
        added.Add(item);
        doc.AppendItems(added);
        studio = effects ? std::make_unique<DezavirArovudDlg>(item) : std::make_unique<FixPhotoDlg>(item);
        studio->Create(FixPhotoDlg::IDD, nullptr);
        studio->ShowWindow(SW_SHOWNORMAL);
        for (int round = 0; round < 3; ++round) {
            studio->MoveWindow(&frame, TRUE);
            Pump();
            CRect after;
            studio->GetMainWnd()->GetAfterWnd()->GetClientRect(&after);
            frame.right += 1600 - after.Width();
            frame.bottom += 1000 - after.Height();
        }
        PumpUntil([&] { return studio->IsLoaded() || studio->HasLoadFailed(); });
        PumpUntil([&] { return !studio->GetMainWnd()->IsComposing(); }, effects ? 60 : 5);
    }
    ~Scene()
    {
        CloseStudio();
        doc.GetUndoStack(FALSE)->RemoveAll();
        g_pAlbumDoc = nullptr;
    }
    void CloseStudio()
    {
        if (studio && studio->GetSafeHwnd() != nullptr)
            studio->DestroyWindow();
        studio.reset();
    }
    // The brightness step chosen, and its pane.
    FixPhotoValuePane* BrightnessPane()
    {
        studio->SetCurrentType(FixPhotoFilterType::TypeBrightnessContrast);
        Pump();
        return dynamic_cast<FixPhotoValuePane*>(
            studio->GetStudio()->GetToolProperties()->GetPane(FixPhotoFilterType::TypeBrightnessContrast));
    }
    void Change(int brightness, int saturation = 0, int sharpen = 0)
    {
        Kernel::CPtr<FixPhotoFilter> copy = studio->GetFilter()->Clone();
        copy->SetBrightness(brightness);
        copy->SetSaturation(saturation);
        copy->SetSharpenAmount(sharpen);
        IssueFixPhotoCmd(studio.get(),
                         new CmdFixPhotoFilter(studio.get(), IDS_FIX_PHOTO, TRUE, copy, FixPhotoFilterType::TypeBrightnessContrast));
        // Saturation and sharpening are other steps: one command each.
        IssueFixPhotoCmd(studio.get(),
                         new CmdFixPhotoFilter(studio.get(), IDS_FIX_PHOTO, TRUE, copy, FixPhotoFilterType::TypeSaturation));
        IssueFixPhotoCmd(studio.get(),
                         new CmdFixPhotoFilter(studio.get(), IDS_FIX_PHOTO, TRUE, copy, FixPhotoFilterType::TypeSharpen));
    }
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void SplitLayoutRepaint(benchmark::State& state)
{
    Scene& scene = TheScene();
    FixPhotoMainBitmapWnd* main = scene.studio->GetMainWnd();
    main->SetLayout(FixPhotoMainBitmapWnd::LayoutVerticalSplit);
    PumpUntil([&] { return !main->IsComposing(); }, 10);
    FixPhotoBitmapWnd* after = main->GetAfterWnd();
    after->SetMaxFilterSize(static_cast<int>(state.range(0)));
    CRect client;
    after->GetClientRect(&client);
    for (auto _ : state) {
        after->InvalidateRect(nullptr, FALSE);
        after->UpdateWindow();
    }
    state.counters["view_width"] = client.Width();
    state.counters["view_height"] = client.Height();
    state.counters["zoom"] = after->GetZoom();
    after->SetMaxFilterSize(FixPhotoBitmapWnd::StudioMaxFilterSize);
}
BENCHMARK(SplitLayoutRepaint)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(20);

// The brightness slider dragged a few steps and let go, as the pane hears it, until the after
// view shows the coarse picture of its visible part (coarse_ms, goal 50 ms) and then the final
// one at full resolution (the time, goal 200 ms).
void BrightnessToAfterPictureShown(benchmark::State& state)
{
    Scene& scene = TheScene();
    FixPhotoMainBitmapWnd* main = scene.studio->GetMainWnd();
    main->SetLayout(FixPhotoMainBitmapWnd::LayoutAfter);
    FixPhotoValuePane* pane = scene.BrightnessPane();
    PumpUntil([&] { return !main->IsComposing(); }, 10);
    if (pane == nullptr) {
        state.SkipWithError("no brightness pane");
        return;
    }
    const HWND slider = ::GetDlgItem(pane->GetSafeHwnd(), BrightnessSliderId);
    FixPhotoBitmapWnd* after = main->GetAfterWnd();
    static int value = 110;
    double coarse = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const LtUserMemBitmapPtr before = main->GetAfterBitmap();
        value = value == 110 ? 140 : 110;
        for (int step = value - 5; step <= value; ++step) {
            ::SendMessage(slider, TBM_SETPOS, TRUE, step);
            pane->SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, step), reinterpret_cast<LPARAM>(slider));
        }
        state.ResumeTiming();
        const Clock::time_point released = Clock::now();
        pane->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(slider));
        const auto final = [&] { return !main->IsComposing() && main->GetAfterBitmap() != before; };
        if (!PumpUntil([&] { return after->IsCoarsePreviewShown() || final(); }, 10)) {
            state.SkipWithError("no preview came");
            break;
        }
        coarse += Since(released);
        if (!PumpUntil(final, 10)) {
            state.SkipWithError("the after picture never came");
            break;
        }
    }
    state.counters["coarse_ms"] = benchmark::Counter(coarse * 1000, benchmark::Counter::kAvgIterations);
    state.counters["coarse_goal_ms"] = 50;
    state.counters["goal_ms"] = 200;
}
// One change a repetition, so that the median over them is reported beside the mean.
BENCHMARK(BrightnessToAfterPictureShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)
    ->Repetitions(15)->DisplayAggregatesOnly(true);

void FinishComposeOfThreeSteps(benchmark::State& state)
{
    Scene& scene = TheScene();
    int value = 20;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Change(value, 30, 40);
        value = value == 20 ? 30 : 20;
        state.ResumeTiming();
        if (!scene.studio->FinishCompose()) {
            state.SkipWithError("the whole photo was not composed");
            break;
        }
    }
    const LtUserMemBitmapPtr result = scene.studio->GetResultBitmap();
    state.counters["result_width"] = result ? result->GetWidth() : 0;
}
BENCHMARK(FinishComposeOfThreeSteps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The crop tool's double-click, sent to the after view as the user gives it, until the studio
// takes input again: the crop and its filter change as one step, the view fitted to the cropped
// photo and its repaint (the kept copy is written on its own thread meanwhile). The frame is set
// and the crop undone untimed.
void CropReturnsToTheUi(benchmark::State& state)
{
    Scene& scene = TheScene();
    FixPhotoDlg* dlg = scene.studio.get();
    FixPhotoMainBitmapWnd* main = dlg->GetMainWnd();
    main->SetLayout(FixPhotoMainBitmapWnd::LayoutAfter);
    dlg->SetCurrentType(FixPhotoFilterType::TypeCrop);
    PumpUntil([&] { return !main->IsComposing(); }, 10);
    const CRect crop(300, 200, 5700, 3800);
    double handled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Kernel::CPtr<FixPhotoFilter> filter = dlg->GetFilter()->Clone();
        filter->SetCrop(crop);
        IssueFixPhotoCmd(dlg, new CmdFixPhotoFilter(dlg, IDS_FIX_PHOTO, TRUE, filter, FixPhotoFilterType::TypeCrop));
        Pump();
        FixPhotoBitmapWnd* after = main->GetAfterWnd();
        const CPoint inside = after->BitmapToWindow(crop.CenterPoint());
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        after->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(inside.x, inside.y));
        handled += Since(start);
        Pump();
        state.PauseTiming();
        if (main->GetSourceBitmap()->GetWidth() != crop.Width())
            state.SkipWithError("the photo was not cropped");
        UndoFixPhotoCmd(dlg);
        UndoFixPhotoCmd(dlg);
        PumpUntil([&] { return !main->IsComposing(); }, 10);
        state.ResumeTiming();
    }
    // The double-click's own handling, without the repaint that follows it.
    state.counters["handler_ms"] = benchmark::Counter(handled * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(CropReturnsToTheUi)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The straighten tool's release on a 3 degree line: the photo resampled on white. Undone untimed.
void BakedThreeDegreeStraightening(benchmark::State& state)
{
    Scene& scene = TheScene();
    FixPhotoDlg* dlg = scene.studio.get();
    for (auto _ : state) {
        IssueFixPhotoCmd(dlg, new CmdFixPhotoAddTransform(dlg, IDS_ADD_FIX_PHOTO_TRANSFORM, TRUE,
                                                          O2DLtGeneral(O2DLtRotate(300)), TRUE));
        state.PauseTiming();
        if (dlg->GetMainWnd()->GetSourceBitmap()->GetWidth() <= 6000)
            state.SkipWithError("the photo was not turned");
        UndoFixPhotoCmd(dlg);
        state.ResumeTiming();
    }
}
BENCHMARK(BakedThreeDegreeStraightening)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The crop tool's overlay (dimmed surround, frame, handles, split line) on a 1600 x 1000 back buffer.
void CropToolOverlay(benchmark::State& state)
{
    Scene& scene = TheScene();
    scene.studio->SetCurrentType(FixPhotoFilterType::TypeCrop);
    Pump();
    BitmapWndTool* tool = scene.studio->GetMainWnd()->GetAfterWnd()->GetCurrentTool();
    LtUserMemBitmap buffer;
    buffer.Create(CSize(1600, 1000), 24, 1, 1);
    const CRect clip(0, 0, 1600, 1000);
    for (auto _ : state)
        tool->Draw(&buffer, clip);
}
BENCHMARK(CropToolOverlay)->Unit(benchmark::kMillisecond)->Iterations(50);

// One step of the brightness slider as the user drags it: the slider's message to its pane, the
// filter cloned, the command made and merged into the drag's step, and hint 369 bringing every
// pane up to date (goal 1 ms); the composition it starts runs later and is not counted.
void BrightnessSliderStep(benchmark::State& state)
{
    Scene& scene = TheScene();
    FixPhotoValuePane* pane = scene.BrightnessPane();
    if (pane == nullptr) {
        state.SkipWithError("no brightness pane");
        return;
    }
    const HWND slider = ::GetDlgItem(pane->GetSafeHwnd(), BrightnessSliderId);
    const int stepsBefore = scene.studio->GetCmdStack(FALSE)->GetCount();
    int position = 100;
    for (auto _ : state) {
        position = position >= 200 ? 0 : position + 1;
        ::SendMessage(slider, TBM_SETPOS, TRUE, position);
        pane->SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, position), reinterpret_cast<LPARAM>(slider));
    }
    state.counters["new_undo_steps"] = scene.studio->GetCmdStack(FALSE)->GetCount() - stepsBefore;
    pane->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(slider));
}
BENCHMARK(BrightnessSliderStep)->Unit(benchmark::kMicrosecond)->Iterations(400);

// The Do of "Fix Photo" once the studio has closed on a corrected photo, as OK leaves it: the
// worker writes the photo's file and the album takes the step. Last, since it closes the studio.
void FixPhotoDoOnItsWorker(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.studio->GetResultBitmap()) {
        scene.Change(20, 30, 40);
        scene.studio->FinishCompose();
    }
    const LtUserMemBitmapPtr result = scene.studio->GetResultBitmap();
    if (!result) {
        state.SkipWithError("no result to store");
        return;
    }
    // The open studio holds the photo locked for reading, so nothing may replace it.
    scene.CloseStudio();
    static CStringArray unchanged;
    CmdItemCorrectPhoto::SetUnchangedReporter([](const CStringArray& files) { unchanged.Copy(files); });
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    items.Add(scene.item);
    for (auto _ : state) {
        const Kernel::CPtr<Cmd> command =
            new QuietFixPhoto(IDS_FIX_PHOTO_ITEM, TRUE, ActionFixPhotoStudio, items, result, O2DLtGeneral());
        auto* fix = static_cast<QuietFixPhoto*>(command.GetPtr());
        ExecuteCommand(fix, *scene.doc.GetUndoStack(FALSE), *scene.doc.GetUndoStack(TRUE));
        while (fix->IsRunning()) {
            if (CmdAlbumItemCreateTempItemThread* worker = fix->GetWorker())
                if (worker->m_hThread)
                    WaitForSingleObject(worker->m_hThread, INFINITE);
            fix->OnTimer(TempItemTimerKey);
        }
        if (!unchanged.IsEmpty()) {
            state.SkipWithError("the photo was left unchanged");
            break;
        }
    }
    state.counters["undo_steps"] = scene.doc.GetUndoStack(FALSE)->GetCount();
    CmdItemCorrectPhoto::SetUnchangedReporter(nullptr);
}
BENCHMARK(FixPhotoDoOnItsWorker)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

void BlackAndWhiteChosenToItsPreview(benchmark::State& state)
{
    static Scene effects(true);
    FixPhotoMainBitmapWnd* main = effects.studio->GetMainWnd();
    for (auto _ : state) {
        // Another effect shown first, its preview done, as the user sees it before choosing.
        state.PauseTiming();
        effects.studio->SetCurrentType(FixPhotoFilterType::TypeComicBook);
        PumpUntil([&] { return !main->IsComposing(); }, 60);
        const LtUserMemBitmapPtr before = main->GetAfterBitmap();
        state.ResumeTiming();
        effects.studio->SetCurrentType(FixPhotoFilterType::TypeBlackAndWhite);
        if (!PumpUntil([&] { return !main->IsComposing() && main->GetAfterBitmap() != before; }, 10)) {
            state.SkipWithError("the preview never came");
            break;
        }
    }
    state.counters["zoom"] = main->GetAfterWnd()->GetZoom();
}
BENCHMARK(BlackAndWhiteChosenToItsPreview)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9)
    ->ComputeStatistics("median", [](const std::vector<double>& v) {
        std::vector<double> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    });

// The studio as the photowell's command makes it, which notes when the photo arrived.
class WatchedStudio : public TestSupport::FirstSightStudio {
public:
    using TestSupport::FirstSightStudio::FirstSightStudio;
    void SetSourceBitmap(const LtUserMemBitmapPtr& bitmap) override
    {
        arrival = Clock::now();
        FirstSightStudio::SetSourceBitmap(bitmap);
    }
    Clock::time_point arrival;
};

// The studio opened on the 24 MP photo the way the user meets it, from the command (the studio
// made on the item, created and shown, its messages dispatched as its modal loop would) until
// the after view has painted the photo, beside the decode alone of the same file through the
// loader the studio uses, one after the other in each repetition (goal: the open within 1.2 x
// the decode). The studio comes back where the last one was left, its after view near
// 1600 x 1000. Along the way: the studio created and shown (created_ms) and the photo there
// (arrived_ms).
void StudioOpenBesideDecode(benchmark::State& state)
{
    Scene& scene = TheScene();
    scene.CloseStudio();
    double decode = 0, open = 0, created = 0, arrived = 0;
    CRect after;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        LtUserMemBitmapArray bitmaps;
        ImageLoader loader;
        loader.SetFileName(scene.path).SetUseFile(TRUE).SetWholeOnly(TRUE);
        if (!loader.Load(bitmaps) || bitmaps.GetSize() == 0) {
            state.SkipWithError("the photo was not decoded");
            break;
        }
        decode += Since(start);
        bitmaps.RemoveAll();
        start = Clock::now();
        {
            WatchedStudio studio(scene.item);
            studio.Create(FixPhotoDlg::IDD, nullptr);
            studio.ShowWindow(SW_SHOWNORMAL);
            // Where the user left the studio last time.
            studio.MoveWindow(&scene.frame, TRUE);
            created += Since(start);
            // One message at a time, so that the clock stops right after the paint that showed it.
            const Clock::time_point limit = Clock::now() + std::chrono::seconds(60);
            while (!studio.IsPhotoShown() && !studio.HasLoadFailed() && Clock::now() < limit) {
                MSG msg;
                if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                    TranslateMessage(&msg);
                    DispatchMessage(&msg);
                } else {
                    WaitMessage();
                }
            }
            if (!studio.IsPhotoShown() || !studio.IsLoaded()) {
                state.SkipWithError("the studio did not show the photo");
                break;
            }
            open += Since(start);
            arrived += std::chrono::duration<double>(studio.arrival - start).count();
            studio.GetMainWnd()->GetAfterWnd()->GetClientRect(&after);
            studio.DestroyWindow();
        }
        Pump();
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["decode_ms"] = decode * 1000 / rounds;
    state.counters["open_ms"] = open * 1000 / rounds;
    state.counters["created_ms"] = created * 1000 / rounds;
    state.counters["arrived_ms"] = arrived * 1000 / rounds;
    state.counters["view_width"] = after.Width();
    state.counters["view_height"] = after.Height();
    state.counters["ratio"] = decode > 0 ? open / decode : 0;
    state.counters["goal_ratio"] = 1.2;
}
BENCHMARK(StudioOpenBesideDecode)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv) { return BenchHost::Run(argc, argv, false); }
