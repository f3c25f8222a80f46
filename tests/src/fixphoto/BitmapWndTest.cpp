// The bitmap window: where the view puts a picture at each zoom, fitting, scrolling, the paint
// through the area filter, and how it hands input to its tools and answers their kinds.
#include <gtest/gtest.h>

#include <string>

#include "outside/ui/MouseWheel.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/ScrollBars.h"
#include "src/fixphoto/BitmapWnd.h"
#include "src/fixphoto/BitmapWndTool.h"
#include "src/imaging/BitmapFill.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// The initialiser runs before the test bodies; it is called for its effect, and the value is not
// read again.
const bool g_qt = TestSupport::UseQtHost();

// Fills a bitmap with one colour. It writes three bytes for each pixel, so it suits 24 and 32 bits
// only; an 8-bit picture has to be created directly.
LtUserMemBitmapPtr MakeBitmap(int width, int height, int bitsPerPixel, COLORREF colour = RGB(200, 40, 10))
{
    LtUserMemBitmapPtr bitmap(new LtUserMemBitmap);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(bitmap->Create(CSize(width, height), bitsPerPixel, Kernel::kColourOrderBGR, 1));
    for (int y = 0; y < height; ++y) {
        BYTE* row = bitmap->GetScanLine(y);
        for (int x = 0; x < width; ++x) {
            BYTE* pixel = row + x * (bitsPerPixel / 8);
            pixel[0] = GetBValue(colour);
            pixel[1] = GetGValue(colour);
            pixel[2] = GetRValue(colour);
            if (bitsPerPixel == 32)
                pixel[3] = 255;
        }
    }
    return bitmap;
}

// Pixels are stored blue first, so the bytes are read backwards: RGB(200, 40, 10) comes out as
// "200,40,10".
std::string PixelOf(LtUserMemBitmap* bitmap, int x, int y)
{
    const BYTE* pixel = bitmap->GetScanLine(y) + x * (bitmap->GetBitsPerPixel() / 8);
    return std::to_string(pixel[2]) + "," + std::to_string(pixel[1]) + "," + std::to_string(pixel[0]);
}

// Records what reaches it, and sets kinds as a derived tool's constructor would.
class RecordingTool : public BitmapWndTool {
public:
    // A tool made with a window joins that window's list of tools. The optional counter is raised
    // on destruction, so it must outlive the tool.
    RecordingTool(BitmapWnd* window, std::initializer_list<Kind> kinds = {}, int* deleted = nullptr)
        : BitmapWndTool(window), m_deleted(deleted)
    {
        for (Kind kind : kinds)
            SetKind(kind);
    }
    ~RecordingTool() override
    {
        if (m_deleted)
            ++*m_deleted;
    }
    void OnButtonDown(UINT, const CPoint& point) override { log += "down(" + Point(point) + ")"; }
    void OnRightButtonUp(UINT, const CPoint& point) override { log += "rup(" + Point(point) + ")"; }
    void OnKeyDown(UINT key, UINT, UINT) override { log += "key(" + std::to_string(key) + ")"; }
    void Activate() override { log += "on"; }
    void Deactivate() override { log += "off"; }

    // Entries are joined without separators, so one string comparison checks both the calls and
    // their order.
    std::string log;

private:
    static std::string Point(const CPoint& point) { return std::to_string(point.x) + "," + std::to_string(point.y); }
    int* m_deleted;
};

class BitmapWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The windows under test are children, so each test first needs a live parent.
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                                    nullptr, nullptr));
    }
    void TearDown() override { parent.DestroyWindow(); }
    // Scroll bar styles are passed at creation, because a window made without them never shows
    // bars. A failed ASSERT here leaves only this helper, not the calling test.
    void Make(BitmapWnd& window, CSize client, DWORD scrollStyle = 0)
    {
        ASSERT_TRUE(window.Create(AfxRegisterWndClass(0), u"Bitmap", WS_CHILD | WS_VISIBLE | scrollStyle,
                                  CRect(CPoint(0, 0), client), &parent, 1));
    }
    CWnd parent;
};

TEST_F(BitmapWndTest, ThePictureIsCentredInALargerClientAndPinnedToTheOriginOfASmallerOne)
{
    struct Case {
        const char* what;
        CSize bitmap;
        CSize client;
        float zoom;
        CRect view;
    };
    // A spare margin is halved and rounded down: (200 - 101) / 2 gives 49. A side at least as long
    // as the client starts at 0, as the halved picture's 200 by 150 does in a client of 200 by
    // 100.
    const Case cases[] = {
        {"101 wide at 1:1", CSize(101, 50), CSize(200, 100), 1.0f, CRect(49, 25, 150, 75)},
        {"doubled, still smaller", CSize(40, 30), CSize(200, 100), 2.0f, CRect(60, 20, 140, 80)},
        {"larger than the client", CSize(400, 300), CSize(200, 100), 1.0f, CRect(0, 0, 400, 300)},
        {"halved", CSize(400, 300), CSize(200, 100), 0.5f, CRect(0, 0, 200, 150)},
    };
    for (const Case& c : cases) {
        BitmapWnd window;
        Make(window, c.client);
        window.SetZoom(c.zoom, FALSE);
        window.SetBitmap(MakeBitmap(c.bitmap.cx, c.bitmap.cy, 24));
        // The bitmap's own rectangle stays in unzoomed pixels; only the view rectangle follows the
        // zoom.
        EXPECT_EQ(window.GetBitmapRect(), CRect(CPoint(0, 0), c.bitmap)) << c.what;
        EXPECT_EQ(window.GetViewRect(), c.view) << c.what;
        EXPECT_EQ(window.BitmapToWindow(CPoint(0, 0)), c.view.TopLeft()) << c.what;
        // Even coordinates survive the round trip at zoom 0.5, where (8, 10) becomes (4, 5); an
        // odd one would fall between whole pixels.
        EXPECT_EQ(window.WindowToBitmap(window.BitmapToWindow(CPoint(8, 10))), CPoint(8, 10)) << c.what;
        // A size is scaled but not shifted by the centring offset, unlike a point.
        EXPECT_EQ(window.BitmapToWindow(CSize(10, 20)), CSize(static_cast<int>(10 * c.zoom), static_cast<int>(20 * c.zoom)))
            << c.what;
        window.DestroyWindow();
    }
}

TEST_F(BitmapWndTest, AQuarterTurnOfTheUserSwapsTheSidesButNotTheLengthsOfSizes)
{
    BitmapWnd window;
    Make(window, CSize(300, 300));
    window.SetBitmap(MakeBitmap(100, 40, 24));
    // The angle is in hundredths of a degree. The 100 by 40 picture becomes 40 by 100, centred in
    // 300 by 300 at (130, 100).
    window.SetUserTransform(O2DLtRotate(9000), FALSE);
    EXPECT_EQ(window.GetViewRect(), CRect(130, 100, 170, 200));
    // A size keeps its width and height under the turn, so callers cannot use this overload to
    // learn the turned extents.
    EXPECT_EQ(window.BitmapToWindow(CSize(10, 20)), CSize(10, 20));
    EXPECT_EQ(window.WindowToBitmap(window.BitmapToWindow(CPoint(3, 5))), CPoint(3, 5));
}

TEST_F(BitmapWndTest, ZoomsBelowTheSmallestAreStoredAsTheSmallest)
{
    // The window is never created here: the zoom can be set and read without a window handle.
    BitmapWnd window;
    const float cases[][2] = {{0.0f, BitmapWnd::kMinZoom}, {-3.0f, BitmapWnd::kMinZoom}, {2.5f, 2.5f}, {1e-9f, BitmapWnd::kMinZoom}};
    for (const auto& c : cases) {
        window.SetZoom(c[0], FALSE);
        EXPECT_EQ(window.GetZoom(), c[1]) << c[0];
    }
    // This is 2 to the power -23, about 1.2e-7, which a float holds exactly, so the exact
    // comparisons above are sound. It also shows why 1e-9 is raised.
    EXPECT_EQ(BitmapWnd::kMinZoom, 1.0f / 8388608.0f);
}

TEST_F(BitmapWndTest, ZoomToFitLeavesAPixelSpareAndHidesTheScrollBars)
{
    struct Case {
        const char* what;
        CSize bitmap;
        CSize client;
        float zoom;
    };
    // The expected zoom is the fitted height less one pixel, over the bitmap's height. An 800 by
    // 200 picture fits a client of 400 by 300 at 400 by 100, which gives 99 / 200; a 40 by 30 one
    // grows to 400 by 300, which gives 299 / 30.
    const Case cases[] = {
        {"same size", CSize(400, 300), CSize(400, 300), 299.0f / 300.0f},
        {"wider than the client", CSize(800, 200), CSize(400, 300), 99.0f / 200.0f},
        {"smaller grows", CSize(40, 30), CSize(400, 300), 299.0f / 30.0f},
    };
    for (const Case& c : cases) {
        BitmapWnd window;
        Make(window, c.client, WS_HSCROLL | WS_VSCROLL);
        window.SetBitmap(MakeBitmap(c.bitmap.cx, c.bitmap.cy, 24));
        window.ZoomToFit();
        EXPECT_FLOAT_EQ(window.GetZoom(), c.zoom) << c.what;
        // The window was made with both bar styles, so missing bars here come from the fit and not
        // from the way it was created.
        EXPECT_FALSE(window.HasHScrollBar()) << c.what;
        EXPECT_FALSE(window.HasVScrollBar()) << c.what;
        window.DestroyWindow();
    }
    BitmapWnd empty;
    Make(empty, CSize(400, 300));
    // Starting from 3 shows that fitting without a bitmap sets the zoom back to 1 and does not
    // merely leave it alone.
    empty.SetZoom(3.0f, FALSE);
    empty.ZoomToFit();
    EXPECT_EQ(empty.GetZoom(), 1.0f) << "no bitmap";
}

TEST_F(BitmapWndTest, ScrollCodesMoveByATenthOfTheUnzoomedBitmapAndStayInRange)
{
    for (float zoom : {1.0f, 2.0f}) {
        BitmapWnd window;
        Make(window, CSize(200, 100), WS_HSCROLL | WS_VSCROLL);
        window.SetZoom(zoom, FALSE);
        window.SetBitmap(MakeBitmap(800, 600, 24));
        ASSERT_TRUE(window.HasHScrollBar()) << zoom;
        SCROLLINFO info;
        info.fMask = SIF_ALL;
        ASSERT_TRUE(GetScrollInfo(window.GetSafeHwnd(), SB_HORZ, &info));
        // A line is 800 / 10 = 80 pixels at both zooms; scaling the step with the zoom would give
        // 160 at zoom 2.
        EXPECT_EQ(window.DoHScroll(SB_LINEDOWN, info, FALSE), 80) << zoom;
        // The usual Win32 rule: the last position that can be reached is the maximum less the
        // page, plus one, because the thumb covers a whole page.
        const int maximum = info.nMax - static_cast<int>(info.nPage) + 1;
        EXPECT_EQ(window.DoHScroll(SB_BOTTOM, info, FALSE), maximum) << zoom;
        // The record is a snapshot, so it is read again after the scrolling before its fields are
        // changed for the next calls.
        ASSERT_TRUE(GetScrollInfo(window.GetSafeHwnd(), SB_HORZ, &info));
        info.nTrackPos = maximum + 500;
        EXPECT_EQ(window.DoHScroll(SB_THUMBTRACK, info, FALSE), maximum) << "clamped, zoom " << zoom;
        // The step starts from the position in the record, not from where the window stands. The
        // window is at its maximum here, so stepping from there would not give 0.
        info.nPos = 0;
        EXPECT_EQ(window.DoHScroll(SB_LINEUP, info, FALSE), 0) << zoom;
        window.DestroyWindow();
    }
    BitmapWnd bare;
    Make(bare, CSize(200, 100));
    bare.SetBitmap(MakeBitmap(800, 600, 24));
    SCROLLINFO info;
    // The record claims position 5, but without a bar the answer must still be 0.
    info.nPos = 5;
    EXPECT_FALSE(bare.HasHScrollBar()) << "a window made without bars gets none";
    EXPECT_EQ(bare.DoHScroll(SB_LINEDOWN, info, FALSE), 0) << "no bar shown";
    EXPECT_EQ(bare.SetVScrollPos(30, FALSE), 0);
}

TEST_F(BitmapWndTest, ZoomingOutAtTheEndOfTheRangeLeavesNoGapAtTheRight)
{
    BitmapWnd window;
    Make(window, CSize(200, 150), WS_HSCROLL | WS_VSCROLL);
    window.SetBitmap(MakeBitmap(800, 600, 24));
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(window.GetSafeHwnd(), SB_HORZ, &info));
    // Scrolls to the far end first, where the right edges of view and client meet.
    window.DoHScroll(SB_BOTTOM, info, FALSE);
    CRect client;
    window.GetClientRect(&client);
    EXPECT_EQ(window.GetViewRect().right, client.right);
    // At 1:1 the end lies at least 600 pixels in, more than the whole 400 pixels of the halved
    // picture. The old offset therefore has to be pulled back into the new range, or the view
    // would end short of the client's right edge.
    window.SetZoom(0.5f, FALSE);
    ASSERT_TRUE(window.HasHScrollBar());
    // The client is measured again, because a change of scroll bars can change its size.
    window.GetClientRect(&client);
    EXPECT_EQ(window.GetViewRect().right, client.right);
    EXPECT_EQ(window.GetViewRect().Width(), 400);
}

TEST_F(BitmapWndTest, PaintingAveragesAReducedPictureOnlyUpToTheFilterLimit)
{
    // Black and white columns, shrunk tenfold: averaged they are grey, unaveraged one colour.
    LtUserMemBitmapPtr stripes = MakeBitmap(200, 200, 24, RGB(0, 0, 0));
    // Turns every odd column white, so neighbouring columns differ as much as they can and
    // averaging is easy to tell from picking one.
    for (int y = 0; y < 200; ++y)
        for (int x = 1; x < 200; x += 2)
            std::fill_n(stripes->GetScanLine(y) + x * 3, 3, BYTE(255));
    struct Case {
        int limit;
        bool grey;
    };
    // A limit of 4 must still average; only 0 turns averaging off here.
    for (const Case& c : {Case{INT_MAX, true}, Case{4, true}, Case{0, false}}) {
        BitmapWnd window;
        Make(window, CSize(20, 20));
        // 200 pixels at 0.1 fill the 20 pixel client exactly, so there is no margin to allow for.
        window.SetZoom(0.1f, FALSE);
        window.SetBitmap(stripes);
        window.SetMaxFilterSize(c.limit);
        // The target starts blue so that an unpainted pixel can be recognised: its red is 0, which
        // alone would pass as black in the unaveraged case. The check on the blue byte below
        // catches it.
        LtUserMemBitmapPtr target = MakeBitmap(20, 20, 24, RGB(0, 0, 255));
        window.PaintBitmap(stripes, target, CRect(0, 0, 20, 20));
        const BYTE red = target->GetScanLine(10)[10 * 3 + 2];
        // The range is wide because the exact grey depends on how many columns of each colour the
        // filter takes in; only clear black or white must fail.
        if (c.grey)
            EXPECT_TRUE(red > 60 && red < 200) << "limit " << c.limit << ": " << int(red);
        else
            EXPECT_TRUE(red == 0 || red == 255) << "limit " << c.limit << ": " << int(red);
        EXPECT_EQ(target->GetScanLine(10)[10 * 3], red) << "no blue left, limit " << c.limit;
        window.DestroyWindow();
    }
}

TEST_F(BitmapWndTest, PaintingFillsTheBackgroundAndDrawsOnlyTwentyFourAndThirtyTwoBitPictures)
{
    for (int bits : {24, 32, 8}) {
        BitmapWnd window;
        Make(window, CSize(40, 40));
        // An 8-bit picture starts as an empty bitmap and is created below, since MakeBitmap would
        // write past its one-byte pixels.
        LtUserMemBitmapPtr picture = bits == 8 ? LtUserMemBitmapPtr(new LtUserMemBitmap) : MakeBitmap(10, 10, bits);
        if (bits == 8) {
            ASSERT_TRUE(picture->Create(CSize(10, 10), 8, Kernel::kColourOrderBGR, 1));
        }
        window.SetBitmap(picture);
        LtUserMemBitmapPtr target = MakeBitmap(40, 40, 24, RGB(1, 2, 3));
        // The background goes first, because it is drawn over the same area and would cover the
        // picture.
        window.DrawBackground(target, CRect(0, 0, 40, 40));
        window.DrawBitmap(target, CRect(0, 0, 40, 40));
        // The background colour is taken from a corner and not written down, so the test holds for
        // whatever colour the window uses; it must only differ from the target's first fill.
        const std::string background = PixelOf(target, 0, 0);
        EXPECT_NE(background, "1,2,3") << bits;
        // The 10 by 10 picture sits at 15 to 24 in the 40 pixel client. So (20, 20) is inside it
        // and (14, 14) is just outside, which would show a picture placed one pixel too far up and
        // left.
        EXPECT_EQ(PixelOf(target, 20, 20), bits == 8 ? background : "200,40,10") << bits;
        EXPECT_EQ(PixelOf(target, 14, 14), background) << bits;
        window.DestroyWindow();
    }
}

TEST_F(BitmapWndTest, TheBackBufferCoversTheClientAndOnlyGrows)
{
    BitmapWnd window;
    Make(window, CSize(120, 80));
    LtUserMemBitmap* first = window.GetBackBuffer();
    ASSERT_NE(first, nullptr);
    EXPECT_GE(first->GetWidth(), 120);
    EXPECT_GE(first->GetHeight(), 80);
    EXPECT_EQ(first->GetBitsPerPixel(), 24);
    // A smaller client keeps the very same buffer object, so shrinking a window does not allocate
    // again.
    window.MoveWindow(0, 0, 60, 40);
    EXPECT_EQ(window.GetBackBuffer(), first);
    // Only the width outgrows the buffer here. The pointer in first is not used from now on,
    // because growing may replace the buffer.
    window.MoveWindow(0, 0, 200, 40);
    ASSERT_NE(window.GetBackBuffer(), nullptr);
    EXPECT_GE(window.GetBackBuffer()->GetWidth(), 200);
    // Forces a paint through the grown buffer; it has no expectation of its own beyond getting
    // through.
    window.Invalidate(TRUE);
    window.UpdateWindow();
}

TEST_F(BitmapWndTest, InputReachesOnlyTheCurrentToolAndSwitchingToolsActivatesOnce)
{
    BitmapWnd window;
    Make(window, CSize(100, 100));
    window.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 6)); // no tool: nothing to call
    // The tools register themselves on construction and are not deleted here: the window deletes
    // those still in its list when it goes.
    auto* first = new RecordingTool(&window);
    auto* second = new RecordingTool(&window);
    EXPECT_EQ(window.GetTools().size(), 2u);
    window.SetCurrentTool(first);
    // Choosing the current tool again must do nothing, which is why the first log holds a single
    // "on" and no "off" before the switch.
    window.SetCurrentTool(first);
    window.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 6));
    window.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(7, 8));
    window.SendMessage(WM_KEYDOWN, 65, 1);
    // The switch deactivates the first tool and activates the second, so key 66 appears only in
    // the second log.
    window.SetCurrentTool(second);
    window.SendMessage(WM_KEYDOWN, 66, 1);
    EXPECT_EQ(first->log, "ondown(5,6)rup(7,8)key(65)off");
    EXPECT_EQ(second->log, "onkey(66)");
    EXPECT_EQ(window.SendMessage(WM_OUI_MOUSEWHEELQUERY, 0, 0), 1);
    EXPECT_EQ(first->GetWindow(), window.GetSafeHwnd());
    second->Capture(FALSE);
    EXPECT_TRUE(second->HasCapture());
    // A tool has no window of its own; the mouse capture is held by the bitmap window on its
    // behalf.
    EXPECT_EQ(CWnd::GetCapture(), &window);
    second->ReleaseCapture(FALSE);
    EXPECT_FALSE(second->HasCapture());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(BitmapWndTest, ToolsLeaveTheWindowWhenDeletedAndTheWindowDeletesTheRest)
{
    // Declared outside the block, so the counter is still alive when the window deletes its
    // remaining tools at the block's end.
    int deleted = 0;
    {
        BitmapWnd window;
        auto* kept = new RecordingTool(&window, {}, &deleted);
        auto* current = new RecordingTool(&window, {}, &deleted);
        // No pointer is kept, because the constructor has already put the tool in the window's
        // list.
        new RecordingTool(&window, {}, &deleted);
        (void)kept;
        window.SetCurrentTool(current);
        // Deleting a tool must both take it off the list, or the window would delete it a second
        // time, and clear it as the current tool, or the next key would reach a dead object.
        delete current;
        EXPECT_EQ(window.GetTools().size(), 2u);
        EXPECT_EQ(window.GetCurrentTool(), nullptr) << "a deleted tool is no longer called";
        window.SendMessage(WM_KEYDOWN, 65, 1);
    }
    // One tool was deleted by hand and two by the window; a double deletion would push the count
    // past 3.
    EXPECT_EQ(deleted, 3);
    // A tool may exist without a window; asking for its handle and invalidating through it must
    // then do no harm.
    RecordingTool alone(nullptr);
    EXPECT_EQ(alone.GetWindow(), nullptr);
    alone.Invalidate(nullptr);
}

TEST_F(BitmapWndTest, ADerivedToolAnswersForItsBasesOnly)
{
    using Query = BOOL (BitmapWndTool::*)() const;
    // Pairs each question with the kind it should answer to, so one loop can put them all to both
    // tools. KindTagIconBitmapWndTool has no question here.
    const std::pair<Query, BitmapWndTool::Kind> queries[] = {
        {&BitmapWndTool::IsBitmapWndTool, BitmapWndTool::KindBitmapWndTool},
        {&BitmapWndTool::IsFixPhotoBitmapWndTool, BitmapWndTool::KindFixPhotoBitmapWndTool},
        {&BitmapWndTool::IsFixPhotoBitmapWndCropTool, BitmapWndTool::KindFixPhotoBitmapWndCropTool},
        {&BitmapWndTool::IsFixPhotoBitmapWndRedEyeTool, BitmapWndTool::KindFixPhotoBitmapWndRedEyeTool},
        {&BitmapWndTool::IsPanTool, BitmapWndTool::KindPanTool},
        {&BitmapWndTool::IsFixPhotoBitmapWndSplitTool, BitmapWndTool::KindFixPhotoBitmapWndSplitTool},
        {&BitmapWndTool::IsFixPhotoBitmapWndBrushTool, BitmapWndTool::KindFixPhotoBitmapWndBrushTool},
        {&BitmapWndTool::IsFixPhotoBitmapWndDodgeTool, BitmapWndTool::KindFixPhotoBitmapWndDodgeTool},
        {&BitmapWndTool::IsFixPhotoBitmapWndStraightenTool, BitmapWndTool::KindFixPhotoBitmapWndStraightenTool},
        {&BitmapWndTool::IsFixPhotoControlPanelBitmapWndPanTool,
         BitmapWndTool::KindFixPhotoControlPanelBitmapWndPanTool},
        {&BitmapWndTool::IsRadaDodiWhitenTeethTool, BitmapWndTool::KindRadaDodiWhitenTeethTool},
        {&BitmapWndTool::IsRadaDodiSunTanTool, BitmapWndTool::KindRadaDodiSunTanTool},
        {&BitmapWndTool::IsRadaDodiDarkCircleRemovalTool, BitmapWndTool::KindRadaDodiDarkCircleRemovalTool},
        {&BitmapWndTool::IsRadaDodiColourPickerTool, BitmapWndTool::KindRadaDodiColourPickerTool},
        {&BitmapWndTool::IsRadaDodiDarkCircleRemovalColourTool,
         BitmapWndTool::KindRadaDodiDarkCircleRemovalColourTool},
        {&BitmapWndTool::IsRadaDodiBrightenEyesTool, BitmapWndTool::KindRadaDodiBrightenEyesTool},
        {&BitmapWndTool::IsRadaDodiBlemishRemovalTool, BitmapWndTool::KindRadaDodiBlemishRemovalTool},
        {&BitmapWndTool::IsRadaDodiSmoothSkinTool, BitmapWndTool::KindRadaDodiSmoothSkinTool},
        {&BitmapWndTool::IsTagIconZoomTool, BitmapWndTool::KindTagIconZoomTool},
        {&BitmapWndTool::IsTagIconSelTool, BitmapWndTool::KindTagIconSelTool},
    };
    // The kinds are set as a chain of derived constructors would set them. KindBitmapWndTool is
    // not listed, yet is expected below, as it comes from the base class itself.
    const RecordingTool crop(nullptr, {BitmapWndTool::KindFixPhotoBitmapWndTool,
                                       BitmapWndTool::KindFixPhotoBitmapWndSplitTool,
                                       BitmapWndTool::KindFixPhotoBitmapWndCropTool});
    // This tool's one added kind has no question in the table, so only the base question may
    // answer TRUE; it shows that one kind does not leak into another.
    const RecordingTool iconFrame(nullptr, {BitmapWndTool::KindTagIconBitmapWndTool});
    for (const auto& [query, kind] : queries) {
        const bool cropKind = kind == BitmapWndTool::KindBitmapWndTool ||
                              kind == BitmapWndTool::KindFixPhotoBitmapWndTool ||
                              kind == BitmapWndTool::KindFixPhotoBitmapWndSplitTool ||
                              kind == BitmapWndTool::KindFixPhotoBitmapWndCropTool;
        // Both answers are checked for each kind, so a question tied to the wrong kind fails as a
        // false yes or a false no.
        EXPECT_EQ((crop.*query)(), cropKind ? TRUE : FALSE) << "kind " << kind;
        EXPECT_EQ((iconFrame.*query)(), kind == BitmapWndTool::KindBitmapWndTool ? TRUE : FALSE) << "kind " << kind;
    }
}

TEST_F(BitmapWndTest, ShortToolTipsGoInTheRecordAndLongOnesStayWithTheTool)
{
    RecordingTool tool(nullptr);
    NMTTDISPINFO info;
    // An empty text is refused, so the caller can tell that there is no tip to show.
    EXPECT_FALSE(tool.SetToolTipText(&info, CString()));
    // The record's own buffer holds 80 characters with the terminator: 79 is the longest text that
    // fits, and 80 is the first that does not.
    const CString short79(u'a', 79), long80(u'b', 80);
    EXPECT_TRUE(tool.SetToolTipText(&info, short79));
    EXPECT_EQ(CString(info.szText), short79);
    EXPECT_EQ(info.lpszText, nullptr);
    EXPECT_TRUE(tool.SetToolTipText(&info, long80));
    // The pointer leads to text held by the tool, so the record may be used only while the tool is
    // alive.
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_EQ(CString(info.lpszText), long80);
}

} // namespace
