// Progress threads: the state a worker writes reaches the window thread, the throttles, show and
// hide, cancelling by the close box, stacking in the rack, a busy window thread that must not hold
// the worker up, and clean destruction while work runs. Every wait is bounded, so a hang fails.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "outside/ui/Monitors.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/WindowMirror.h"
#include "src/controls/CommonProgressThreadDlg.h"
#include "src/controls/ProgressThread.h"
#include "src/controls/ProgressThreadBar.h"
#include "src/controls/ProgressThreadRack.h"
#include "src/imaging/LtUserMemBitmapKernelWrapper.h"
#include "src/items/AlbumItem.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// As a namespace-scope constant it makes its call during start-up, ahead of the test bodies that
// create windows and pump Qt events.
const bool g_qt = TestSupport::UseQtHost();

// Shared ceiling for the waits in the tests. StuckDlg waits as long in its refresh, so the value
// must stay well above the 5000 ms that the time-out test allows for one SetPos.
constexpr DWORD kPatienceMs = 10000;

// Waits for the condition, keeping the GUI thread's events flowing; false after the patience.
bool WaitUntil(const std::function<bool()>& condition, DWORD patienceMs = kPatienceMs)
{
    // The unsigned difference taken from this stamp survives a wrap of the tick counter: a start
    // of 0xFFFFFFF0 and a current tick of 0x10 give 0x20, that is 32 ms.
    const DWORD start = GetTickCount();
    // The condition is tested before the clock, so one that already holds costs no sleep and
    // succeeds whatever the patience.
    while (!condition()) {
        if (GetTickCount() - start > patienceMs)
            return false;
        // Qt's events must run during the wait, because the mirror test waits for a widget to
        // appear and later to vanish, and both conditions are polled from this thread.
        QCoreApplication::processEvents();
        TestSupport::PumpMessages();
        Sleep(2);
    }
    return true;
}

// A worker whose thread body follows the usual order: show, range, items, final position, hide.
class TestWorker : public ProgressThread {
public:
    explicit TestWorker(BOOL cancellable = TRUE) : cancellable(cancellable) {}
    // The thread has to end before the members go: InitInstance uses items, makeBar and
    // cancelEvent, and the overrides below stop applying once this destructor is done.
    ~TestWorker() override { StopWork(); }

    void StopWork() override
    {
        // The event is set before the join. With negative items the thread body leaves its loop
        // through this event alone, so waiting first would last for ever.
        Cancel();
        // The handle is null when CreateThread was not called, as in the tests where the test's
        // own thread plays the worker.
        if (m_hThread != nullptr)
            WaitForSingleObject(m_hThread, INFINITE);
        // The event is manual-reset and would stay set, so it is cleared once no thread needs it
        // any more; IsCancelled then answers FALSE again.
        cancelEvent.ResetEvent();
    }
    void Cancel() override { cancelEvent.SetEvent(); }
    // A zero time-out makes this a poll. It does not consume the signal, so repeated calls keep
    // answering TRUE after one Cancel.
    BOOL IsCancelled() override { return WaitForSingleObject(cancelEvent, 0) == WAIT_OBJECT_0; }
    HANDLE GetCancelEvent() override { return cancelEvent; }
    BOOL CanCancel() override { return cancellable; }
    // A makeBar that returns null is passed on as it is; that is how a test gets a worker without
    // a bar.
    ProgressThreadBar* CreateBar() override { return makeBar ? makeBar(this) : new CommonProgressThreadBar(this); }

    // The whole job runs in here, and the FALSE at the end lets the thread finish without a
    // message loop. Cancelled or complete, each path comes through HideBar.
    BOOL InitInstance() override
    {
        ShowBar(TRUE);
        SetRange(0, items);
        int done = 0;
        // Negative items keep the second half of the condition true, so the break is the way out.
        // Zero items skip the loop and still count as complete below.
        for (; done < items || items < 0; ++done) {
            if (IsCancelled())
                break;
            Sleep(1);
            // The two throttles are asked separately, so an item may change the text, the
            // position, both or neither. The last items can fall inside the 10 ms, which is why
            // the final position is set without a throttle after the loop.
            if (IsTextUpdateDue(10))
                {
                CString text;
                text.Format(u"Item %d", done);
                SetText(text);
            }
            if (IsPosUpdateDue(10))
                SetPos(done);
        }
        // A cancelled run stops with done below items, or with items negative, so the final
        // position is neither set nor recorded for it.
        if (done == items) {
            SetPos(items);
            // Read before HideBar, which takes the bar away. SetPos has returned by now, so the
            // window should already show the final position.
            if (GetBar() != nullptr && GetBar()->GetWindow() != nullptr)
                finalShown = static_cast<CommonProgressThreadDlg*>(GetBar()->GetWindow())->GetShownPosition();
        }
        HideBar();
        return FALSE;
    }

    // Null without a bar and also for a bar that has no window. The cast relies on the bars in
    // these tests creating a CommonProgressThreadDlg or a class derived from it.
    CommonProgressThreadDlg* Window() const
    {
        return GetBar() != nullptr ? static_cast<CommonProgressThreadDlg*>(GetBar()->GetWindow()) : nullptr;
    }
    HWND Handle() const { return GetBar() != nullptr ? GetBar()->GetWindowHandle() : nullptr; }

    BOOL cancellable;
    int items = 0; // negative: until cancelled
    // Stays at -1 unless the loop ran to its end with a window up. The worker thread writes it, so
    // a test reads it after waiting for that thread.
    int finalShown = -1;
    // Left empty, CreateBar falls back to the common bar.
    std::function<ProgressThreadBar*(ProgressThread*)> makeBar;
    // Starts unset and is manual-reset, so a cancel stays visible to each later poll until
    // StopWork clears it.
    CEvent cancelEvent{FALSE, TRUE};
};

// An album view on the monitor, so that windows are placed and shown.
class TestSite : public ProgressThreadSite {
public:
    explicit TestSite(const RECT& viewRect)
    {
        // A plain popup has no frame to add, so its window rectangle is the rectangle asked for,
        // and the stacking tests can compute expected positions from it. It is not made visible;
        // its place is what counts.
        view = CreateWindowEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, viewRect.left, viewRect.top,
                              viewRect.right - viewRect.left, viewRect.bottom - viewRect.top, nullptr, nullptr,
                              nullptr, nullptr);
    }
    ~TestSite() override { DestroyWindow(view); }
    HWND GetAlbumViewWindow() override { return view; }
    // One window stands for both the album view and the main frame; the minimised state is a flag
    // of its own, so no window has to be minimised.
    HWND GetMainFrameWindow() override { return view; }
    BOOL IsMainFrameMinimized() override { return minimized.load() ? TRUE : FALSE; }

    HWND view = nullptr;
    // Atomic so that a test can switch it while window threads are running.
    std::atomic<bool> minimized{false};
};

// Gives each test a fresh site, while the rack is one object shared by all of them. Tests
// therefore have to leave the rack empty, or the next one would find its places taken.
class ProgressThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        monitor = CRect(OUIGetMonitorRect(OUIGetPrimaryMonitor(), FALSE));
        // 1000 x 700 pixels at the monitor's upper left corner, room for the three stacked windows
        // of the stacking test.
        site = std::make_unique<TestSite>(RECT{monitor.left, monitor.top, monitor.left + 1000, monitor.top + 700});
        ProgressThreadRack::SetSite(site.get());
    }
    void TearDown() override
    {
        // The rack lets go of the site before the site is destroyed, so it does not keep a pointer
        // to a dead object.
        ProgressThreadRack::SetSite(nullptr);
        site.reset();
        // Workers are locals of the test body and are gone by now; a bar still counted here was
        // left behind by its worker.
        EXPECT_EQ(ProgressThreadRack::GetRack().GetBarCount(), 0);
    }

    // Shows the worker's window and waits until the rack has placed it.
    static void Show(TestWorker& worker)
    {
        // A failed ASSERT leaves this helper but not the calling test, so a caller that uses the
        // window afterwards still depends on this having worked.
        ASSERT_TRUE(worker.ShowBar(TRUE));
        // The handle is tested first because ShowBar may succeed for a bar without a window.
        ASSERT_TRUE(WaitUntil([&] { return worker.Handle() != nullptr && IsWindowVisible(worker.Handle()); }));
    }
    static CRect RectOf(HWND hwnd)
    {
        CRect rect;
        GetWindowRect(hwnd, &rect);
        return rect;
    }
    // Posts mouse input as the display side does, with its screen point.
    static void PostMouse(HWND hwnd, UINT message, CPoint client, WPARAM keys)
    {
        // Reads the window's position at the moment of posting, which is good enough while nothing
        // moves the window.
        PostMouse(hwnd, message, client, keys, RectOf(hwnd).TopLeft());
    }
    // The same with the window's origin given, for a window that may be moving meanwhile.
    static void PostMouse(HWND hwnd, UINT message, CPoint client, WPARAM keys, CPoint origin)
    {
        // The message carries the point twice, in client coordinates in lParam and in screen
        // coordinates in pt. With an origin of (653, 618) the client point (313, 8) becomes (966,
        // 626) on screen.
        const CPoint screen = origin + client;
        MSG msg;
        msg.hwnd = hwnd;
        msg.message = message;
        msg.wParam = keys;
        // The casts keep the low 16 bits of each coordinate, so a client x of -1 would travel as
        // 0xFFFF and not spill into the y half.
        msg.lParam = MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y));
        msg.time = GetTickCount();
        msg.pt = screen;
        PostInputMessage(msg);
    }

    // Waits until the window thread has handled everything posted to it so far: a title posted
    // now is set after that input.
    static bool Flush(TestWorker& worker)
    {
        // A deque leaves its existing elements in place when it grows, so the pointer in a message
        // still waiting stays valid. Being static, the texts also outlive a Flush that gave up.
        static std::deque<CString> tokens; // the posted text must outlive its handling
        tokens.emplace_back();
        // The growing number makes each title unique. Otherwise a second Flush on the same window
        // would match the title left by the first and return before the input was handled.
        tokens.back().Format(u"flush %d", static_cast<int>(tokens.size()));
        const CString& token = tokens.back();
        PostMessage(worker.Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(token)));
        // The title changes on the window's own thread after PostMessage has returned, so it is
        // polled here.
        return WaitUntil([&] {
            TCHAR title[64] = {};
            GetWindowText(worker.Handle(), title, 64);
            return token == CString(title);
        });
    }

    CRect monitor;
    std::unique_ptr<TestSite> site;
};

Kernel::CPtr<Kernel::CBaseBitmap> MakeThumbnail(int width, int height, COLORREF colour)
{
    Kernel::CPtr<LtUserMemBitmap> bitmap(new LtUserMemBitmap);
    bitmap->Create(CSize(width, height), 24, Kernel::kColourOrderBGR, 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Three bytes per pixel in blue, green, red order, while a COLORREF holds red in its
            // lowest byte; hence the reversed assignments.
            BYTE* pixel = bitmap->GetScanLine(y) + x * 3;
            pixel[0] = GetBValue(colour);
            pixel[1] = GetGValue(colour);
            pixel[2] = GetRValue(colour);
        }
    return Kernel::CPtr<Kernel::CBaseBitmap>(new LtUserMemBitmapKernelWrapper(bitmap.GetPtr()));
}

TEST_F(ProgressThreadTest, StateWrittenByTheWorkerIsWhatTheWindowShows)
{
    // No thread is created: the test's thread makes the calls a worker would make, which allows a
    // check between any two of them.
    TestWorker worker;
    Show(worker);
    CommonProgressThreadDlg* window = worker.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetShownText(), CString(u"Initialising..."));
    // The later tests build on this size: 322 and 57 return in the stack positions, and the mouse
    // points are client coordinates inside it.
    EXPECT_EQ(RectOf(worker.Handle()).Size(), CSize(322, 57));

    auto thumbnail = MakeThumbnail(80, 40, RGB(250, 0, 0));
    EXPECT_TRUE(worker.SetRange(0, 10));
    EXPECT_TRUE(worker.SetPos(3));
    EXPECT_TRUE(worker.SetText(u"Adding photo 3"));
    EXPECT_TRUE(worker.SetBitmap(thumbnail));
    // Each setter returned after the window thread had refreshed.
    EXPECT_EQ(window->GetShownLower(), 0);
    EXPECT_EQ(window->GetShownUpper(), 10);
    EXPECT_EQ(window->GetShownPosition(), 3);
    EXPECT_EQ(window->GetShownText(), CString(u"Adding photo 3"));
    // The very same bitmap object is expected in the window, not one with equal pixels.
    EXPECT_EQ(window->GetShownThumbnail(), thumbnail.GetPtr());

    // The thumbnail is fitted into its box without growing: 80 x 40 becomes 38 x 19.
    LtUserMemBitmap* painted = window->GetBackBuffer();
    // The fitted picture fills just part of the box's height, so the box's centre is sampled. Byte
    // 2 of the pixel is red and must carry the 250 given to MakeThumbnail.
    const CRect box = window->GetThumbnailRect();
    const BYTE* centre = painted->GetScanLine(box.CenterPoint().y) + box.CenterPoint().x * 3;
    EXPECT_EQ(centre[2], 250);
    EXPECT_EQ(centre[1], 0);

    // A second show keeps the one window.
    ProgressThreadBar* bar = worker.GetBar();
    EXPECT_TRUE(worker.ShowBar(TRUE));
    EXPECT_EQ(worker.GetBar(), bar);
    EXPECT_EQ(ProgressThreadRack::GetRack().GetBarCount(), 1);

    // The handle is kept because worker.Handle() answers null once the bar is gone.
    HWND hwnd = worker.Handle();
    EXPECT_TRUE(worker.HideBar());
    EXPECT_FALSE(IsWindow(hwnd)) << "HideBar returns only once the window is gone";
    EXPECT_EQ(worker.GetBar(), nullptr);
    // With nothing left to hide the answer is FALSE, which separates a repeated HideBar from one
    // that took a window down.
    EXPECT_FALSE(worker.HideBar());
    EXPECT_TRUE(worker.SetPos(4)) << "without a window the state still changes";
}

TEST_F(ProgressThreadTest, OnlyRealChangesAndEveryThumbnailRepaint)
{
    TestWorker worker;
    Show(worker);
    auto thumbnail = MakeThumbnail(10, 10, RGB(0, 0, 255));
    // These four calls set the state the cases compare against; without them "same text" and its
    // neighbours would be real changes.
    worker.SetRange(0, 5);
    worker.SetPos(1);
    worker.SetText(u"one");
    worker.SetBitmap(thumbnail);
    struct Case {
        const char* name;
        std::function<BOOL()> set;
        bool repaints;
    };
    // The cases run in order on one worker, and a change made by one stays for the next. The rows
    // without a change therefore come before the rows that alter the text, position and range.
    const Case cases[] = {
        {"same text", [&] { return worker.SetText(u"one"); }, false},
        {"same position", [&] { return worker.SetPos(1); }, false},
        {"same range", [&] { return worker.SetRange(0, 5); }, false},
        {"same thumbnail", [&] { return worker.SetBitmap(thumbnail); }, true},
        {"text differing in case", [&] { return worker.SetText(u"One"); }, true},
        {"new position", [&] { return worker.SetPos(2); }, true},
        {"new upper bound", [&] { return worker.SetRange(0, 6); }, true},
    };
    for (const Case& c : cases) {
        // Comparing the counter around the call is enough because a setter returns after the
        // window thread has refreshed. The test asks whether the count moved, not by how much.
        const LONG before = worker.Window()->GetPaintCount();
        EXPECT_TRUE(c.set()) << c.name;
        EXPECT_EQ(worker.Window()->GetPaintCount() != before, c.repaints) << c.name;
    }
    worker.HideBar();
}

TEST(ProgressThreadThrottleTest, FirstCallIsDueAndASecondWithinTheIntervalIsNot)
{
    using Due = BOOL (ProgressThread::*)(DWORD);
    // Pointers to members let one loop run the same checks on the three throttles and pair each
    // with the other two.
    const Due kinds[] = {&ProgressThread::IsBitmapUpdateDue, &ProgressThread::IsTextUpdateDue,
                         &ProgressThread::IsPosUpdateDue};
    for (Due due : kinds) {
        // A new worker for each kind, since the first call is due only while that kind has no
        // stamp yet.
        TestWorker worker;
        // 3600000 ms is an hour, longer than the test can take, so the second call cannot become
        // due through a slow machine.
        EXPECT_TRUE((worker.*due)(3600000));
        EXPECT_FALSE((worker.*due)(3600000));
        EXPECT_TRUE((worker.*due)(0)) << "no interval: always due";
        // Each kind keeps its own stamp.
        for (Due other : kinds)
            if (other != due) {
                // This is the first call for the other kind on this worker. If the kinds shared a
                // stamp, the calls just made for the outer kind would turn it down.
                EXPECT_TRUE((worker.*other)(3600000));
            }
    }
}

TEST_F(ProgressThreadTest, ItemThumbnailComesFromTheAlbumViewWhenThereIsOne)
{
    struct PictureSite : TestSite {
        using TestSite::TestSite;
        // Ignores the item and hands out one known picture, so pointer equality proves that the
        // thumbnail came through the site.
        Kernel::CPtr<Kernel::CBaseBitmap> GetModeItemBitmap(AlbumItem*) override { return picture; }
        Kernel::CPtr<Kernel::CBaseBitmap> picture = MakeThumbnail(4, 4, RGB(1, 2, 3));
    };
    PictureSite withView(RECT{0, 0, 100, 100});
    Kernel::CPtr<AlbumItem> item(new AlbumItem);
    TestWorker worker;
    ProgressThreadRack::SetSite(&withView);
    EXPECT_EQ(worker.GetItemThumbnail(item.GetPtr()).GetPtr(), withView.picture.GetPtr());
    // Asked while the view still exists, so the empty result is down to the missing item alone.
    EXPECT_FALSE(worker.GetItemThumbnail(nullptr));
    // The exchange empties the member as it hands over the handle: GetAlbumViewWindow then reports
    // no view, and the site's destructor does not destroy the same window again.
    DestroyWindow(std::exchange(withView.view, nullptr));
    EXPECT_FALSE(worker.GetItemThumbnail(item.GetPtr())) << "no album view";
    // withView ends with this test body, so the rack must be given the fixture's site again before
    // that.
    ProgressThreadRack::SetSite(site.get());
}

TEST_F(ProgressThreadTest, WorkersWithoutAWindowOrWhoseWindowFailsNeverBlock)
{
    TestWorker none;
    // Without a bar there is nothing to show or hide, so both calls answer FALSE at once.
    none.makeBar = [](ProgressThread*) -> ProgressThreadBar* { return nullptr; };
    EXPECT_FALSE(none.ShowBar(TRUE));
    EXPECT_FALSE(none.HideBar());

    // A window thread that makes no window still lets ShowBar return, and stays until hidden.
    struct NoWindowBar : CommonProgressThreadBar {
        using CommonProgressThreadBar::CommonProgressThreadBar;
        ProgressThreadDlg* CreateProgressWindow(BOOL) override { return nullptr; }
    };
    TestWorker failing;
    failing.makeBar = [](ProgressThread* owner) { return new NoWindowBar(owner); };
    // ShowBar runs on another thread so that this one can measure it against the patience.
    auto shown = std::async(std::launch::async, [&] { return failing.ShowBar(TRUE); });
    ASSERT_EQ(shown.wait_for(std::chrono::milliseconds(kPatienceMs)), std::future_status::ready);
    EXPECT_TRUE(shown.get());
    // The bar counts in the rack although it has no window, so the HideBar at the end is needed to
    // empty the rack for TearDown.
    EXPECT_EQ(ProgressThreadRack::GetRack().GetBarCount(), 1);
    // There is no window to tell, so the bar answers FALSE, while SetPos still succeeds because
    // the state itself changes.
    EXPECT_FALSE(failing.GetBar()->NotifyChanged());
    EXPECT_TRUE(failing.SetPos(1));
    EXPECT_TRUE(failing.HideBar());
}

TEST_F(ProgressThreadTest, ClickOnTheCloseBoxCancelsAndOnlyThere)
{
    struct Case {
        const char* name;
        BOOL cancellable;
        CPoint point; // client coordinates
        bool cancels;
    };
    // The box spans x 307 to 320 and y 2 to 15, so (313, 8) lies inside it. (313, 40) shares its
    // column but lies below it, which catches a test of x alone.
    const Case cases[] = {
        {"close box", TRUE, CPoint(313, 8), true},
        {"right strip below the close box", TRUE, CPoint(313, 40), false},
        {"content", TRUE, CPoint(100, 30), false},
        {"where the close box would be, not cancellable", FALSE, CPoint(313, 8), false},
    };
    for (const Case& c : cases) {
        TestWorker worker(c.cancellable);
        Show(worker);
        HWND hwnd = worker.Handle();
        EXPECT_EQ(worker.Window()->GetCloseButtonRect(), c.cancellable ? CRect(307, 2, 320, 15) : CRect()) << c.name;
        // The pointer moves there before it presses, as real input would, so the hover state is
        // set up first.
        PostMouse(hwnd, WM_MOUSEMOVE, c.point, 0);
        PostMouse(hwnd, WM_LBUTTONDOWN, c.point, MK_LBUTTON);
        PostMouse(hwnd, WM_LBUTTONUP, c.point, 0);
        // The input is handled on the window's thread; without this wait the last three rows could
        // pass simply because nothing had happened yet.
        ASSERT_TRUE(Flush(worker));
        EXPECT_EQ(worker.IsCancelled() != FALSE, c.cancels) << c.name;
        EXPECT_TRUE(IsWindow(hwnd)) << "the window stays until the worker hides it";
        worker.HideBar();
    }
}

TEST_F(ProgressThreadTest, HoverFollowsThePointerUntilItLeaves)
{
    TestWorker worker;
    Show(worker);
    HWND hwnd = worker.Handle();
    struct Step {
        const char* name;
        UINT message;
        CPoint point;
        int hit;
    };
    // The steps build on each other. The timer step brings no point and must keep the hit of the
    // move before it; the leave step carries (0, 0), a point inside the window, so the message
    // itself has to clear the hover.
    const Step steps[] = {
        {"onto the close box", WM_MOUSEMOVE, CPoint(313, 8), 54},
        {"re-test while resting there", WM_TIMER, CPoint(), 54},
        {"down the right strip", WM_MOUSEMOVE, CPoint(313, 40), 53},
        {"into the content", WM_MOUSEMOVE, CPoint(100, 30), 0},
        {"back on the close box", WM_MOUSEMOVE, CPoint(313, 8), 54},
        {"out of the window", WM_MOUSELEAVE, CPoint(), 0},
    };
    for (const Step& step : steps) {
        // The timer message is no pointer input and goes through the plain queue, without a screen
        // point.
        if (step.message == WM_TIMER)
            PostMessage(hwnd, WM_TIMER, ProgressThreadDlgHitTestTracker::RetestTimerId, 0);
        else
            PostMouse(hwnd, step.message, step.point, 0);
        ASSERT_TRUE(Flush(worker));
        EXPECT_EQ(worker.Window()->GetHoverHit(), step.hit) << step.name;
    }
    worker.HideBar();
}

TEST_F(ProgressThreadTest, APressThatMovesTwoPixelsDragsEvenOnTheCloseBoxAndDoesNotCancel)
{
    struct Input {
        UINT message;
        CPoint point;
        WPARAM keys;
    };
    struct Case {
        const char* name;
        std::vector<Input> input;
        // The whole way from press to release. In the first case that is (283 - 313, 48 - 8) =
        // (-30, 40), so the movement before the drag is recognised counts as well.
        CSize travel; // of the window on screen
        bool cancels;
    };
    const CPoint box(313, 8);
    const Case cases[] = {
        {"drag away and release elsewhere",
         {{WM_LBUTTONDOWN, box, MK_LBUTTON},
          {WM_MOUSEMOVE, CPoint(303, 28), MK_LBUTTON},
          {WM_MOUSEMOVE, CPoint(283, 48), MK_LBUTTON},
          {WM_LBUTTONUP, CPoint(283, 48), 0}},
         CSize(-30, 40),
         false},
        {"a pixel of movement is still a click",
         {{WM_LBUTTONDOWN, box, MK_LBUTTON}, {WM_MOUSEMOVE, box + CSize(1, 0), MK_LBUTTON},
          {WM_LBUTTONUP, box + CSize(1, 0), 0}},
         CSize(0, 0),
         true},
        {"a move after the release is no drag",
         {{WM_LBUTTONDOWN, box, MK_LBUTTON}, {WM_LBUTTONUP, box, 0}, {WM_MOUSEMOVE, CPoint(200, 30), 0}},
         CSize(0, 0),
         true},
    };
    for (const Case& c : cases) {
        TestWorker worker;
        Show(worker);
        HWND hwnd = worker.Handle();
        // Serves as the origin for the whole sequence. Were it read again for each message, a
        // window already moved by (-10, 20) would shift the next screen point by as much and the
        // travel would come out wrong.
        const CRect before = RectOf(hwnd);
        PostMouse(hwnd, WM_MOUSEMOVE, box, 0);
        // All at once, as a quick hand gives them: the press sees what follows it. The points
        // are the pointer's on screen as seen from where the window started.
        for (const Input& input : c.input)
            PostMouse(hwnd, input.message, input.point, input.keys, before.TopLeft());
        ASSERT_TRUE(Flush(worker));
        EXPECT_FALSE(worker.Window()->IsDragging()) << c.name;
        // Compares the whole rectangle, so a drag that changed the size would fail too.
        EXPECT_EQ(RectOf(hwnd), before + CPoint(c.travel.cx, c.travel.cy)) << c.name;
        EXPECT_EQ(worker.IsCancelled() != FALSE, c.cancels) << c.name;
        worker.HideBar();
    }
}

TEST_F(ProgressThreadTest, WindowsStackUpwardAndRestackWhenOneGoes)
{
    std::vector<std::unique_ptr<TestWorker>> workers;
    for (int i = 0; i < 3; ++i) {
        workers.push_back(std::make_unique<TestWorker>());
        Show(*workers.back());
    }
    // Start: 25 pixels inside the lower right corner of the album view, then upward.
    const CRect view = RectOf(site->view);
    // In a view of 1000 x 700 at the origin this is (653, 618) to (975, 675). Each further window
    // sits its own height higher, with tops at 561 and 504.
    const CRect first(view.right - 25 - 322, view.bottom - 25 - 57, view.right - 25, view.bottom - 25);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(RectOf(workers[static_cast<std::size_t>(i)]->Handle()), first - CPoint(0, 57 * i)) << i;

    // Hiding the lowest window leaves a gap that stays open until RestackAll; then the second
    // window takes the start position and the third moves one place down.
    workers[0]->HideBar();
    EXPECT_EQ(RectOf(workers[1]->Handle()), first - CPoint(0, 57)) << "the others stay until a restack";
    ProgressThreadRack::GetRack().RestackAll();
    EXPECT_EQ(RectOf(workers[1]->Handle()), first);
    EXPECT_EQ(RectOf(workers[2]->Handle()), first - CPoint(0, 57));
    workers.clear();
}

TEST_F(ProgressThreadTest, AFullStackGoesBelowTheStartAndThenOverlapsIt)
{
    // A view so short that only two windows fit above its corner, and one below.
    ProgressThreadRack::SetSite(nullptr);
    // The assignment destroys the old site, which is why the rack was detached from it first; the
    // new one is registered once it exists.
    site = std::make_unique<TestSite>(RECT{monitor.left, monitor.top, monitor.left + 1000, monitor.top + 150});
    // What remains of the monitor below the start window, whose bottom is at 125 (150 less the
    // margin of 25).
    const int bottomRoom = monitor.Height() - 125;
    ProgressThreadRack::SetSite(site.get());
    // Its top is at 68 from the monitor's edge. One window higher begins at 11, and a second one
    // would begin at -46, off the monitor, so the stack turns downward after two.
    const CRect start(1000 - 25 - 322 + monitor.left, monitor.top + 125 - 57, monitor.left + 975, monitor.top + 125);
    std::vector<CRect> expected = {start, start - CPoint(0, 57), start + CPoint(0, 57)};
    // Adds each place below that still fits whole. On a monitor 1080 high the room is 955: 16
    // windows take 912 and a 17th would need 969, which makes 18 free places and a 19th window
    // that overlaps.
    for (int below = 2; 57 * below <= bottomRoom; ++below)
        expected.push_back(start + CPoint(0, 57 * below));
    expected.push_back(start); // nowhere free: overlaps at the start
    std::vector<std::unique_ptr<TestWorker>> workers;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        workers.push_back(std::make_unique<TestWorker>());
        // Waits for the placing, so each window has taken its place before the next one looks for
        // one.
        Show(*workers.back());
        EXPECT_EQ(RectOf(workers.back()->Handle()), expected[i]) << i;
    }
    workers.clear();
}

TEST_F(ProgressThreadTest, MinimisedMainWindowHidesTheWindows)
{
    TestWorker shown;
    Show(shown);
    site->minimized = true;
    ProgressThreadRack::GetRack().HideAll();
    EXPECT_FALSE(IsWindowVisible(shown.Handle()));

    TestWorker later;
    // Called directly because Show waits for a visible window, and this one has to stay hidden.
    ASSERT_TRUE(later.ShowBar(TRUE));
    // Placing is recognised by the left edge leaving 0, since the stack's column begins 653 pixels
    // to the right of the view's left edge.
    ASSERT_TRUE(WaitUntil([&] { return RectOf(later.Handle()).left != 0; })) << "placed";
    EXPECT_FALSE(IsWindowVisible(later.Handle())) << "made while minimised: stays hidden";

    site->minimized = false;
    ProgressThreadRack::GetRack().ShowAll();
    EXPECT_TRUE(IsWindowVisible(shown.Handle()));
    EXPECT_TRUE(IsWindowVisible(later.Handle()));
}

// A window thread stuck in its refresh until released.
class StuckDlg : public CommonProgressThreadDlg {
public:
    StuckDlg(ProgressThread* owner, HANDLE release) : CommonProgressThreadDlg(owner, TRUE), release(release) {}
    void Refresh() override
    {
        // The wait is bounded, so the window thread comes free even if the event is never set.
        // Once the manual-reset event is set, each later refresh passes straight through.
        WaitForSingleObject(release, kPatienceMs);
        CommonProgressThreadDlg::Refresh();
    }
    HANDLE release;
};

TEST_F(ProgressThreadTest, ABusyWindowThreadHoldsTheWorkerOnlyUpToTheTimeOut)
{
    // Declared before the worker and so destroyed after it; the window thread cannot be left
    // waiting on a closed handle.
    CEvent release(FALSE, TRUE);
    struct StuckBar : CommonProgressThreadBar {
        StuckBar(ProgressThread* owner, HANDLE release) : CommonProgressThreadBar(owner), release(release) {}
        ProgressThreadDlg* CreateProgressWindow(BOOL) override { return new StuckDlg(GetOwner(), release); }
        HANDLE release;
    };
    TestWorker worker;
    worker.makeBar = [&](ProgressThread* owner) { return new StuckBar(owner, release); };
    Show(worker);
    // The second round starts while the window thread may still be held by the first, and it too
    // must end at the time-out.
    for (int step = 1; step <= 2; ++step) {
        const DWORD start = GetTickCount();
        EXPECT_TRUE(worker.SetPos(step));
        // The upper limit lies below the 10000 ms of StuckDlg's own wait, so passing it shows that
        // the worker gave up waiting and not that the refresh ended. SetPos still answers TRUE,
        // since the state was written.
        const DWORD waited = GetTickCount() - start;
        EXPECT_GE(waited, 900u) << "the worker waits for the refresh first";
        EXPECT_LT(waited, 5000u) << "but not beyond the time-out";
    }
    release.SetEvent();
    // With the window thread free, the setter again returns after the refresh, so the text can be
    // checked at once.
    EXPECT_TRUE(worker.SetText(u"free again"));
    EXPECT_EQ(worker.Window()->GetShownText(), CString(u"free again"));
    worker.HideBar();
}

TEST_F(ProgressThreadTest, WorkerThreadRunsToTheEndOrIsDestroyedWhileRunning)
{
    auto finished = std::make_unique<TestWorker>();
    finished->items = 20;
    ASSERT_TRUE(finished->CreateThread());
    // This waits without pumping events, so the worker and its window have to get to the end
    // without help from the test's thread.
    ASSERT_EQ(WaitForSingleObject(finished->m_hThread, kPatienceMs), WAIT_OBJECT_0);
    EXPECT_EQ(finished->finalShown, 20);
    EXPECT_EQ(finished->GetBar(), nullptr);

    auto running = std::make_unique<TestWorker>();
    // The loop would run for ever, so the destructor has to be what stops it.
    running->items = -1;
    ASSERT_TRUE(running->CreateThread());
    // Destruction should hit a worker that has its bar up, so the test waits until the rack counts
    // it.
    ASSERT_TRUE(WaitUntil([&] { return ProgressThreadRack::GetRack().GetBarCount() == 1; }));
    // The reset runs TestWorker's destructor on another thread: it sets the event and joins the
    // worker, which hides its bar on the way out. From here that time can be measured.
    auto destroyed = std::async(std::launch::async, [&] { running.reset(); });
    ASSERT_EQ(destroyed.wait_for(std::chrono::milliseconds(kPatienceMs)), std::future_status::ready);
    EXPECT_EQ(ProgressThreadRack::GetRack().GetBarCount(), 0);

    // Destroying a worker whose window is up (no worker thread) takes the window down too.
    auto shown = std::make_unique<TestWorker>();
    Show(*shown);
    HWND hwnd = shown->Handle();
    shown.reset();
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(ProgressThreadTest, TheMirrorShowsThePictureAndItsCloseBoxCancels)
{
    TestWorker worker;
    Show(worker);
    worker.SetRange(0, 4);
    worker.SetPos(2);
    worker.SetText(u"Copying");
    HWND hwnd = worker.Handle();
    const CRect rect = RectOf(hwnd);
    QWidget* widget = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        // Looked up anew in each round, because the mirror appears on the GUI thread some time
        // after the window does.
        widget = GetMirrorWidget(hwnd);
        return widget != nullptr && widget->isVisible() && widget->geometry() == QRect(rect.left, rect.top, 322, 57);
    }));
    const QImage picture = GetMirrorImage(hwnd);
    ASSERT_EQ(picture.size(), QSize(322, 57));
    // The picture is the window's back buffer: the progress bar is half filled.
    const CRect bar = worker.Window()->GetProgressRect();
    // Position 2 of the range 0 to 4 fills half the bar, so a pixel 3 from its left edge has the
    // highlight colour while one 3 from its right edge does not.
    EXPECT_EQ(picture.pixel(bar.left + 3, bar.top + 7), QColor::fromRgb(
        GetRValue(GetSysColor(COLOR_HIGHLIGHT)), GetGValue(GetSysColor(COLOR_HIGHLIGHT)),
        GetBValue(GetSysColor(COLOR_HIGHLIGHT))).rgb());
    EXPECT_NE(picture.pixel(bar.right - 3, bar.top + 7), picture.pixel(bar.left + 3, bar.top + 7));

    // The pointer on the mirror reaches the window thread as its own input.
    const QPointF local(313, 8);
    const QPointF global(rect.left + 313, rect.top + 8);
    QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Qt leaves the released button out of the pressed buttons, hence LeftButton as the cause and
    // NoButton as the state.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
    // sendEvent returns once the widget has handled the event, but the cancel follows on the
    // window's thread, so it has to be waited for.
    EXPECT_TRUE(WaitUntil([&] { return worker.IsCancelled() != FALSE; }));
    worker.HideBar();
    // The handle now just serves as the key for the look-up. The widget goes on the GUI thread,
    // which needs the events that WaitUntil keeps running.
    EXPECT_TRUE(WaitUntil([&] { return GetMirrorWidget(hwnd) == nullptr; }));
}

} // namespace
