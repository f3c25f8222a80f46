// One Radadodi brush stroke over a 2000 x 2000 rectangle of a 32-bit surface in the studio's after
// view, issued, kept and undone as the studio does it: the UI thread's part of Do, the two
// rectangle copies (goal 10 ms); the worker's exclusive-or, compression and write of the
// difference (goal 100 ms), for a stroke that changes a 64-pixel band across the rectangle and
// for one that changes every pixel; Undo through the studio's stacks, waiting for nothing
// (goal 60 ms); and the size of the ".ar" file when only a 50 x 50 spot changed (goal under
// 100 KB, the counter ar_kb). And the Radadodi view handling one WM_BRUSHRENDERED batch of 200
// rendered requests on a 6000 x 4000 surface, a stroke of 199 moves and its end: each request's
// rectangle invalidated (the painting is not timed) and the stroke recorded as one undo step
// (goal 5 ms); and the interface thread's share of one whitening brush move on that surface
// (goal 2 ms). Runs under the Qt host; give it QT_QPA_PLATFORM=offscreen on a machine without a
// display.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/QtHostMain.h"
#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/fixphoto/commands/CmdRadaDodiSurface.h"
#include "src/fixphoto/commands/CmdRadaDodiSurfaceArchive.h"
#include "src/fixphoto/studio/FixPhotoBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"
#include "src/fixphoto/studio/RadaDodiBitmapWnd.h"
#include "src/fixphoto/studio/RadaDodiDlg.h"
#include "src/items/AlbumItem.h"
#include "tests/platform/uihost/QtApplication.h"
#include "platform/ui/MessageQueue.h"
#include "tests/src/fixphoto/ViewInput.h"
#include "tests/src/fixphoto/retouch/RenderedRequest.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestStills.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Side = 2000;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// What the brush changed: a band 64 pixels wide along the diagonal, every pixel, or a spot.
enum Stroke { Band, Everything, Spot };

void Paint(LtUserMemBitmap& surface, Stroke stroke, int round)
{
    for (int y = 0; y < Side; ++y) {
        BYTE* row = surface.GetScanLine(y);
        int from = 0, to = Side;
        if (stroke == Band)
            from = std::max(0, y - 32), to = std::min(Side, y + 32);
        if (stroke == Spot)
            from = 1000, to = y >= 1000 && y < 1050 ? 1050 : 1000;
        for (int x = from; x < to; ++x)
            for (int c = 0; c < 3; ++c)
                row[x * 4 + c] = static_cast<BYTE>(row[x * 4 + c] + 11 + round + ((x * 7 + y * 3 + c) & 15));
    }
}

// The Radadodi studio open on a small photo, its after view showing a 2000 x 2000 32-bit surface.
struct Scene {
    TestSupport::TestFolder folder;
    CWinApp app;
    LumivaultDoc doc;
    AlbumItem* item = new AlbumItem;
    std::unique_ptr<FixPhotoDlg> studio;

    Scene()
    {
        app.AttachCurrentThread();
        g_pAlbumDoc = &doc;
        const std::string photo = TestSupport::BitmapFile(320, 240, [](int x, int y) {
            return static_cast<std::uint32_t>((x & 255) << 16 | (y & 255) << 8 | 80);
        });
        item->SetFile(CString::FromUtf8(folder.Write("photo.bmp", photo).string()));
        CPtrArray added;
        added.Add(item);
        doc.AppendItems(added);
        studio = std::make_unique<RadaDodiDlg>(item);
        studio->Create(FixPhotoDlg::IDD, nullptr);
        studio->ShowWindow(SW_SHOWNORMAL);
        TestSupport::PumpMessagesUntil([&] { return studio->IsLoaded() || studio->HasLoadFailed(); });
        const Clock::time_point settle = Clock::now();
        TestSupport::PumpMessagesUntil([&] { return MillisecondsSince(settle) > 400 && !studio->GetMainWnd()->IsComposing(); });
        Kernel::CPtr<LtUserMemBitmap> surface(new LtUserMemBitmap);
        surface->Create(CSize(Side, Side), 32, 0, 1);
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side * 4; ++x)
                surface->GetScanLine(y)[x] = static_cast<BYTE>(x * 5 ^ y * 3);
        Surface().SetBitmap(surface.GetPtr());
    }
    ~Scene()
    {
        studio->DestroyWindow();
        studio.reset();
        g_pAlbumDoc = nullptr;
    }
    BitmapWnd& Surface() { return *studio->GetMainWnd()->GetAfterWnd(); }
    // The issuer's part: its copy of the surface from before, the brush's pixels painted in.
    Kernel::CPtr<LtUserMemBitmap> PaintStroke(Stroke stroke, int round)
    {
        Kernel::CPtr<LtUserMemBitmap> before = Surface().GetBitmap()->Clone();
        Paint(*Surface().GetBitmap(), stroke, round);
        return before;
    }
    // Issues the stroke and answers the time Do took on this thread.
    double Issue(const Kernel::CPtr<LtUserMemBitmap>& before, Kernel::CPtr<CmdRadaDodiSurface>& command)
    {
        command = new CmdRadaDodiSurface(studio.get(), IDS_FIX_PHOTO, TRUE, CRect(0, 0, Side, Side), before);
        const Clock::time_point start = Clock::now();
        IssueFixPhotoCmd(studio.get(), command.GetPtr());
        return MillisecondsSince(start);
    }
    void ForgetStrokes()
    {
        studio->GetCmdStack(FALSE)->RemoveAll();
        studio->GetCmdStack(TRUE)->RemoveAll();
    }
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void StrokeDoOnTheInterfaceThread(benchmark::State& state)
{
    Scene& scene = TheScene();
    int round = 0;
    for (auto _ : state) {
        const Kernel::CPtr<LtUserMemBitmap> before = scene.PaintStroke(Band, ++round);
        Kernel::CPtr<CmdRadaDodiSurface> command;
        state.SetIterationTime(scene.Issue(before, command) / 1000.0);
        command->GetArchive()->GetFilePath();
        scene.ForgetStrokes();
    }
}
BENCHMARK(StrokeDoOnTheInterfaceThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void StrokeDifferenceOnTheWorker(benchmark::State& state)
{
    Scene& scene = TheScene();
    int round = 0;
    for (auto _ : state) {
        const Kernel::CPtr<LtUserMemBitmap> before = scene.PaintStroke(static_cast<Stroke>(state.range(0)), ++round);
        Kernel::CPtr<CmdRadaDodiSurface> command;
        scene.Issue(before, command);
        const Clock::time_point start = Clock::now();
        const CString path = command->GetArchive()->GetFilePath();
        state.SetIterationTime(MillisecondsSince(start) / 1000.0);
        if (path.IsEmpty())
            state.SkipWithError("the difference was not written");
        state.counters["ar_kb"] = static_cast<double>(std::filesystem::file_size(path.ToUtf8())) / 1024.0;
        scene.ForgetStrokes();
    }
}
BENCHMARK(StrokeDifferenceOnTheWorker)->Arg(Band)->Arg(Everything)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void StrokeUndo(benchmark::State& state)
{
    Scene& scene = TheScene();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Kernel::CPtr<LtUserMemBitmap> before = scene.PaintStroke(Band, ++round);
        Kernel::CPtr<CmdRadaDodiSurface> command;
        scene.Issue(before, command);
        command->GetArchive()->GetFilePath();
        state.ResumeTiming();
        UndoFixPhotoCmd(scene.studio.get());
        state.PauseTiming();
        scene.ForgetStrokes();
        state.ResumeTiming();
    }
}
BENCHMARK(StrokeUndo)->Unit(benchmark::kMillisecond)->Iterations(20);

void SpotStrokeFileSize(benchmark::State& state)
{
    Scene& scene = TheScene();
    int round = 0;
    for (auto _ : state) {
        const Kernel::CPtr<LtUserMemBitmap> before = scene.PaintStroke(Spot, ++round);
        Kernel::CPtr<CmdRadaDodiSurface> command;
        scene.Issue(before, command);
        const CString path = command->GetArchive()->GetFilePath();
        state.counters["ar_kb"] = static_cast<double>(std::filesystem::file_size(path.ToUtf8())) / 1024.0;
        scene.ForgetStrokes();
    }
}
BENCHMARK(SpotStrokeFileSize)->Unit(benchmark::kMillisecond)->Iterations(5);

// One stroke's requests rendered and waiting for the view: a diagonal of 40-pixel dabs over a
// 6000 x 4000 surface, the renderer's context holding the stroke's snapshot and rectangle.
void QueueRenderedStroke(RadaDodiBitmapWnd& view)
{
    constexpr int Requests = 200;
    BrushRenderer& renderer = *view.GetRenderer();
    const Kernel::CPtr<LtUserMemBitmap> surface = view.GetBitmap();
    Kernel::CPtr<LtUserMemBitmap> snapshot = surface->Clone();
    renderer.SetUpContext(snapshot.GetPtr(), surface.GetPtr(), TRUE);
    CRect stroke(0, 0, 0, 0);
    for (int i = 0; i < Requests; ++i) {
        const CRect dab(1000 + i * 10, 1000 + i * 5, 1040 + i * 10, 1040 + i * 5);
        stroke.UnionRect(&stroke, &dab);
        renderer.Post(RenderedRequest(dab, i + 1 == Requests ? kRequestFlagEndStroke : kRequestFlagStrokePos));
    }
    renderer.GetContext()->SetDirtyRect(stroke);
    renderer.ProcessQueue(INFINITE);
    MSG msg;
    while (::PeekMessage(&msg, view.m_hWnd, WM_BRUSHRENDERED, WM_BRUSHRENDERED, PM_REMOVE)) {
    }
}

// The view shows a 6000 x 4000 32-bit surface; the picture it showed before.
Kernel::CPtr<LtUserMemBitmap> ShowLargeSurface(RadaDodiBitmapWnd& view)
{
    const Kernel::CPtr<LtUserMemBitmap> kept = view.GetBitmap();
    Kernel::CPtr<LtUserMemBitmap> large(new LtUserMemBitmap);
    large->Create(CSize(6000, 4000), 32, 0, 1);
    view.SetBitmap(large.GetPtr());
    return kept;
}

void BrushRenderedBatch(benchmark::State& state)
{
    Scene& scene = TheScene();
    auto& view = dynamic_cast<RadaDodiBitmapWnd&>(scene.Surface());
    const Kernel::CPtr<LtUserMemBitmap> kept = ShowLargeSurface(view);
    for (auto _ : state) {
        QueueRenderedStroke(view);
        const Clock::time_point start = Clock::now();
        view.SendMessage(WM_BRUSHRENDERED, 0, 0);
        state.SetIterationTime(MillisecondsSince(start) / 1000.0);
        scene.ForgetStrokes();
        ::ValidateRect(view.m_hWnd, nullptr);
    }
    view.SetBitmap(kept.GetPtr());
}
BENCHMARK(BrushRenderedBatch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The interface thread's share of one brush move during a whitening stroke on a 6000 x 4000
// photo: the tool's move request posted and its outline's old and new places invalidated
// (goal 2 ms; the renderer paints on its own thread and the window paints later, untimed).
void BrushMoveOnTheInterfaceThread(benchmark::State& state)
{
    Scene& scene = TheScene();
    auto& view = dynamic_cast<RadaDodiBitmapWnd&>(scene.Surface());
    const Kernel::CPtr<LtUserMemBitmap> kept = ShowLargeSurface(view);
    view.SetCurrentTool(view.GetWhitenTeethTool());
    CRect client;
    view.GetClientRect(&client);
    const CPoint start = client.CenterPoint();
    // Pressed and moved past the drag threshold as the user does, so that the stroke has begun.
    ViewInput::Send(view.m_hWnd, WM_LBUTTONDOWN, start, MK_LBUTTON);
    ViewInput::Send(view.m_hWnd, WM_MOUSEMOVE, start + CSize(12, 0), MK_LBUTTON);
    int step = 0;
    for (auto _ : state) {
        ++step;
        const CPoint at(start.x + (step % 200) - 100, start.y + (step % 50));
        const Clock::time_point begin = Clock::now();
        view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        state.SetIterationTime(MillisecondsSince(begin) / 1000.0);
    }
    ViewInput::Send(view.m_hWnd, WM_LBUTTONUP, start);
    // 1 when the moves were a stroke's: the release recorded it.
    state.counters["strokes"] = scene.studio->GetCmdStack(FALSE)->GetCount();
    scene.ForgetStrokes();
    view.SetBitmap(kept.GetPtr());
}
BENCHMARK(BrushMoveOnTheInterfaceThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv) { return BenchHost::Run(argc, argv, false); }
