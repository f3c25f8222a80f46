// The studio's tools and geometry commands on photos of an album the tests write, driven by
// pointer messages posted to the after view: the split line, straightening, the crop frame and
// its double-click crop, red-eye areas and their fading, and Undo and Redo of each, down to the
// pixels, also when the temporary folder cannot take the kept copies.
#include <gtest/gtest.h>

#include <QCursor>

#include <filesystem>
#include <fstream>

#include "outside/common/AppRegistry.h"
#include "platform/imaging/RasterFile.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/WindowFromPoint.h"
#include "resources/ResourceIds.h"
#include "src/document/Cmd.h"
#include "src/fixphoto/commands/CmdFixPhotoFilter.h"
#include "src/fixphoto/commands/CmdFixPhotoGeometry.h"
#include "src/fixphoto/commands/CmdFixPhotoView.h"
#include "src/fixphoto/studio/FixPhotoBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"
#include "src/fixphoto/tools/FixPhotoBitmapWndCropTool.h"
#include "src/fixphoto/tools/FixPhotoBitmapWndPanTool.h"
#include "src/fixphoto/tools/FixPhotoBitmapWndRedEyeTool.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/TempFolder.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/actions/ActionsFixture.h"
#include "tests/src/fixphoto/ViewInput.h"

namespace {

// The variable exists for its initialiser: the call runs during static initialisation, so it is
// over before the test runner starts the first test.
const bool g_qt = TestSupport::UseQtHost();
namespace fs = std::filesystem;

// A lossless photo whose every pixel tells where it came from; `marks` get a colour of their own.
std::string CoordinatePng(int width, int height, int bitsPerPixel = 24, const std::vector<CPoint>& marks = {},
                          int transparentMargin = 0)
{
    // The coordinates are packed into the three colour bytes. Pixel (550, 400) gets 550 % 200 =
    // 150, 400 % 200 = 0 and 40 + 2 * 10 + 2 * 3 = 66. Up to a height of 800 the row part is at
    // most 9, less than one column step of 10, so no two pixels share a colour.
    LtUserMemBitmap bitmap;
    bitmap.Create(CSize(width, height), bitsPerPixel, 0, 0);
    const int step = bitsPerPixel / 8;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* p = bitmap.GetScanLine(y) + step * x;
            p[0] = static_cast<BYTE>(x % 200);
            p[1] = static_cast<BYTE>(y % 200);
            p[2] = static_cast<BYTE>(40 + (x / 200) * 10 + (y / 200) * 3);
            if (step == 4) {
                // With a margin of 20 a 300 by 200 photo is opaque from (20, 20) up to, but not
                // including, (280, 180), which is 260 by 160 pixels. With the default margin of 0
                // none of the four conditions holds and the whole photo is opaque.
                const bool margin = x < transparentMargin || y < transparentMargin || x >= width - transparentMargin ||
                                    y >= height - transparentMargin;
                p[3] = margin ? 0 : 255;
            }
        }
    // A mark is a square of 7 by 7 pixels around its point. It is not clipped, so a mark must lie
    // at least 3 pixels inside the photo. The size leaves room for an area that lands a pixel or
    // two beside the exact point after a turn.
    for (const CPoint& mark : marks)
        for (int y = mark.y - 3; y <= mark.y + 3; ++y)
            for (int x = mark.x - 3; x <= mark.x + 3; ++x) {
                BYTE* p = bitmap.GetScanLine(y) + step * x;
                p[0] = 250, p[1] = 250, p[2] = 250;
            }
    // SaveFile writes to a path, so the PNG goes through a file in the temporary folder and is
    // read back as the bytes that AddItem takes.
    const fs::path file = fs::temp_directory_path() / "lumivault-tools-photo.png";
    EXPECT_TRUE(bitmap.SaveFile(file.string().c_str(), FILE_PNG, bitsPerPixel, 0, 0));
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(file);
    return bytes;
}

// Same size, depth and pixels.
bool SamePixels(const LtUserMemBitmap* a, const LtUserMemBitmap* b)
{
    // Null on either side counts as different, even when both are null, so a picture that was not
    // made fails the comparison instead of passing it.
    if (a == nullptr || b == nullptr || a->GetWidth() != b->GetWidth() || a->GetHeight() != b->GetHeight() ||
        a->GetBitsPerPixel() != b->GetBitsPerPixel())
        return false;
    // The length covers the pixels without the row padding, 600 * 24 / 8 = 1800 bytes for a 600
    // pixel row, so bytes that belong to no pixel cannot make two pictures differ.
    const int rowBytes = a->GetWidth() * a->GetBitsPerPixel() / 8;
    for (int y = 0; y < a->GetHeight(); ++y)
        if (std::memcmp(a->GetScanLine(y), b->GetScanLine(y), rowBytes) != 0)
            return false;
    return true;
}

// The point is not checked against the bitmap, so callers keep it inside. The offset is bytes per
// pixel times x: 24 / 8 * 50 = 150 bytes into the row for x = 50.
const BYTE* PixelOf(const LtUserMemBitmap& bitmap, CPoint point)
{
    return bitmap.GetScanLine(point.y) + bitmap.GetBitsPerPixel() / 8 * point.x;
}

// The limit of 240 lies below the painted 250, which leaves some slack for blending when the
// picture is turned. An unmarked pixel as CoordinatePng writes it cannot pass, because its first
// two bytes stay below 200.
bool IsMarker(const LtUserMemBitmap& bitmap, CPoint point)
{
    const BYTE* p = PixelOf(bitmap, point);
    return p[0] >= 240 && p[1] >= 240 && p[2] >= 240;
}

// The fixture drives one studio at a time. Open has to come before the other helpers, since they
// go through `studio` without a check, and a test that opens several photos closes one before it
// opens the next.
class FixPhotoToolsTest : public ActionsTest {
protected:
    // The question runner answers No at once, so a changed studio that asks something while it
    // closes does not stop the test run to wait for a user.
    FixPhotoToolsTest()
    {
        OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault",
                                               u"6.0", u"Misc");
        OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot)->Set(nullptr, LoadResString(IDS_FIX_PHOTO_DLG), 0);
        FixPhotoDlg::SetQuestionRunner([](FixPhotoDlg&, BOOL&) -> INT_PTR { return IDNO; });
    }
    // The clock goes first because HoldTheClock installs a function that captures this fixture and
    // must not outlive it. The button state is shared with later tests and is released too. The
    // question runner stays until the studio is gone, since closing it may still ask.
    ~FixPhotoToolsTest() override
    {
        SetMessageClock({});
        SetKeyDown(VK_LBUTTON, false);
        if (studio && studio->GetSafeHwnd() != nullptr)
            studio->DestroyWindow();
        studio.reset();
        FixPhotoDlg::SetQuestionRunner(nullptr);
    }
    // The dialog is modeless, so loading goes on only while messages are pumped. On return the
    // photo is loaded, or has failed to load, and the tool that belongs to `type` can be fetched
    // with ToolOf.
    FixPhotoDlg& Open(const std::string& bytes, FixPhotoFilterType::Type type)
    {
        AlbumItem* item = AddItem("photo.png", bytes);
        studio = std::make_unique<FixPhotoDlg>(item);
        EXPECT_TRUE(studio->Create(FixPhotoDlg::IDD, nullptr));
        studio->ShowWindow(SW_SHOW);
        // A failed load ends the wait as well. Without that a photo that cannot be read would hold
        // the test here instead of letting its checks fail.
        TestSupport::PumpMessagesUntil([&] { return studio->IsLoaded() || studio->HasLoadFailed(); });
        studio->SetCurrentType(type);
        TestSupport::PumpMessages();
        return *studio;
    }
    FixPhotoMainBitmapWnd& Main() { return *studio->GetMainWnd(); }
    FixPhotoBitmapWnd& After() { return *Main().GetAfterWnd(); }
    LtUserMemBitmapPtr Source() { return Main().GetSourceBitmap(); }
    // The tool shown now must be a T, because the result of the cast is dereferenced as it is.
    // Call it after Open was given the type that brings up that tool.
    template <class T>
    T& ToolOf()
    {
        return *dynamic_cast<T*>(After().GetCurrentTool());
    }
    // One pointer message to the after view, as the window system delivers it.
    void Send(UINT message, CPoint client, WPARAM flags = 0, WPARAM key = 0)
    {
        ViewInput::Send(After().GetSafeHwnd(), message, client, flags, key);
    }
    // Pressed, moved in steps and released.
    void Drag(CPoint from, CPoint to)
    {
        Send(WM_LBUTTONDOWN, from, MK_LBUTTON);
        // Each step is worked out from the start point, so rounding does not add up: a way of 30
        // pixels passes 7, 15 and 22 and ends at exactly 30. Several moves also let the tool pass
        // its drag threshold before the last one.
        for (int i = 1; i <= 4; ++i)
            Send(WM_MOUSEMOVE, from + CSize((to.x - from.x) * i / 4, (to.y - from.y) * i / 4), MK_LBUTTON);
        // The release goes without MK_LBUTTON, as the flags of a button-up message tell the state
        // after the button was let go.
        Send(WM_LBUTTONUP, to);
    }
    void ClickAt(CPoint point)
    {
        Send(WM_LBUTTONDOWN, point, MK_LBUTTON);
        Send(WM_LBUTTONUP, point);
        // Without the pause the next press at this place could count as the second half of a
        // double-click, which is another command.
        PassDoubleClickTime();
    }
    // This waits on the real clock, 550 milliseconds when the double-click time is 500, and
    // handles messages meanwhile. It does not move a clock held by HoldTheClock, so clicks belong
    // before that call.
    void PassDoubleClickTime()
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(GetDoubleClickTime() + 50);
        TestSupport::PumpMessagesUntil([&] { return std::chrono::steady_clock::now() > until; });
    }
    // From here on the message clock moves only when the test moves it, so a timer ticks as
    // often as the test says and not as often as the machine's load lets time pass.
    void HoldTheClock()
    {
        // Holding starts from the time the message clock shows now, so timers set earlier see no
        // jump backwards or forwards.
        now = GetMessageClock();
        SetMessageClock([this] { return now; });
    }
    // The held clock moves on and the timers then due tick.
    void PassTime(UINT milliseconds)
    {
        // The new time has an effect only after HoldTheClock, whose function reads `now` each time
        // it is asked. Pumping afterwards is what lets the due timers tick.
        now += milliseconds;
        TestSupport::PumpMessages();
    }
    // The result depends on the zoom, the scroll position and the layout at the time of the call,
    // so work the point out again after changing one of them.
    CPoint Client(CPoint bitmapPoint) { return After().BitmapToWindow(bitmapPoint); }
    // The pointer rests there, as the hover tests read it.
    void PointerAt(CPoint client)
    {
        // The pointer's place is given twice: the system cursor is set in screen coordinates, for
        // code that asks where the pointer is, and the move message carries client coordinates,
        // for the tool's handler.
        POINT screen = client;
        ::ClientToScreen(After().GetSafeHwnd(), &screen);
        QCursor::setPos(screen.x, screen.y);
        Send(WM_MOUSEMOVE, client);
    }
    // The command is run and not issued, so zooming adds no step that a later Undo would meet
    // first.
    void ZoomTo(float zoom) { RunFixPhotoCmd(new CmdFixPhotoBitmapWndZoom(studio.get(), IDS_ZOOM, FALSE, zoom, TRUE)); }
    // A drawn red-eye area, or with `clicked` a clicked one, issued as the red-eye tool issues it.
    void AddArea(const CRect& rect, bool clicked = false)
    {
        // The area goes into a copy, since the installed filter is what Undo has to return to. The
        // studio takes over the copy only through the command.
        Kernel::CPtr<FixPhotoFilter> filter = studio->GetFilter()->Clone();
        RedEyeArea area;
        if (clicked)
            area.SetPoint(rect.TopLeft());
        else
            area.SetRect(rect);
        filter->AddRedEyeArea(area);
        IssueFixPhotoCmd(studio.get(), new CmdFixPhotoFilter(studio.get(), IDS_FIX_PHOTO, TRUE, filter,
                                                             FixPhotoFilterType::TypeRedEye));
    }
    // The crop command as the crop tool's double-click issues it.
    void CropTo(const CRect& rect)
    {
        // The rectangle is in pixels of the working picture as it is now, not of the photo as
        // opened. The first command only puts the frame there, and the picture keeps its size.
        Kernel::CPtr<FixPhotoFilter> filter = studio->GetFilter()->Clone();
        filter->SetCrop(rect);
        IssueFixPhotoCmd(studio.get(), new CmdFixPhotoFilter(studio.get(), IDS_FIX_PHOTO, FALSE, filter,
                                                             FixPhotoFilterType::TypeCrop));
        // The picture itself is cut by a second command in a session of its own. One Undo
        // therefore brings the uncropped picture back and leaves the frame command below it on the
        // stack, and the tests count their Undo calls on that.
        auto* session = new CmdSession(IDS_CROP);
        session->Add(new CmdFixPhotoSetCrop(studio.get(), IDS_CROP, TRUE, rect), TRUE);
        IssueFixPhotoCmd(studio.get(), session);
    }
    void Undo() { UndoFixPhotoCmd(studio.get()); }
    void Redo() { RedoFixPhotoCmd(studio.get()); }
    // FALSE selects the stack of steps that can be undone, TRUE the one of steps that can be
    // redone.
    int UndoCount() { return studio->GetCmdStack(FALSE)->GetCount(); }

    std::unique_ptr<FixPhotoDlg> studio;
    // The time the message clock shows once HoldTheClock was called; before that nothing reads it.
    ULONGLONG now = 0;
};

// Angles are hundredths of a degree. From (0, 30) to (10, 0) the line leans 10 across for 30 up,
// atan(10 / 30) = 18.43 degrees away from upright, so it is set upright with 1843. From (0, 10) to
// (30, 0) it is 18.43 degrees away from level, with the other sign. At exactly 45 degrees the line
// is levelled, which is why the rising one gives -4500 and the falling one 4500.
TEST(StraightenAngle, ALineIsLevelledOrTakenAsAnUprightWithinFortyFiveDegrees)
{
    struct Case {
        CPoint from, to;
        int rotation;
    } const cases[] = {{{0, 30}, {10, 0}, 1843}, {{0, 10}, {30, 0}, -1843}, {{0, 10}, {10, 0}, -4500},
                       {{0, 0}, {30, 30}, 4500},  {{5, 7}, {40, 7}, 0},     {{5, 7}, {5, 40}, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(FixPhotoBitmapWndStraightenTool::RotationOf(FixPhotoBitmapWndStraightenTool::StraightenAngle(c.from, c.to)),
                  c.rotation)
            << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
}

// The strength falls in ninths of 255, rounded: the first step gives 255, the second 255 * 8 / 9 =
// 227, the fifth 255 * 5 / 9 = 142 and the tenth 0. The eleventh step checks that it stays at 0
// and does not wrap round.
TEST(AnimatedRedEyeArea, FadesInTenTicksToNothing)
{
    AnimatedRedEyeArea area;
    std::vector<int> alphas;
    for (int i = 0; i < 11; ++i) {
        area.Step();
        alphas.push_back(area.GetAlpha());
    }
    EXPECT_EQ(alphas, (std::vector<int>{255, 227, 198, 170, 142, 113, 85, 57, 28, 0, 0}));
}

TEST_F(FixPhotoToolsTest, TheSplitLineIsHitWithinFivePixelsDraggedToItsEndsAndTakesThePressFromTheCropTool)
{
    Open(CoordinatePng(1000, 800), FixPhotoFilterType::TypeCrop);
    // The reference is used until the end of the test, across three changes of the layout, so the
    // test also relies on the tool object surviving them.
    auto& crop = ToolOf<FixPhotoBitmapWndCropTool>();
    const CRect view = After().GetViewRect();
    const CPoint middle = view.CenterPoint();
    // No split: the line is never hit.
    EXPECT_EQ(FixPhotoWndSplitHitTestTracker::SplitHitAt(After(), CPoint(After().GetSplitPoint().x, middle.y)), HitNone);

    Main().SetLayout(FixPhotoMainBitmapWnd::LayoutVerticalSplit);
    TestSupport::PumpMessages();
    // The split point is read again after the layout has changed and its messages are handled,
    // because the place of the line belongs to the layout.
    const int x = After().GetSplitPoint().x;
    // The reach is checked on both sides and at its limit: 4 to the right and 5 to the left hit
    // the line, 6 to the right does not.
    EXPECT_EQ(FixPhotoWndSplitHitTestTracker::SplitHitAt(After(), CPoint(x + 4, middle.y)), HitSplitLine);
    EXPECT_EQ(FixPhotoWndSplitHitTestTracker::SplitHitAt(After(), CPoint(x - 5, middle.y)), HitSplitLine);
    EXPECT_EQ(FixPhotoWndSplitHitTestTracker::SplitHitAt(After(), CPoint(x + 6, middle.y)), HitNone);
    // Over a vertical line the east-west arrow, over a horizontal one the north-south arrow.
    Send(WM_MOUSEMOVE, CPoint(x + 2, middle.y));
    EXPECT_EQ(crop.GetHitCode(), HitSplitLine);
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_SIZEWE));
    Main().SetLayout(FixPhotoMainBitmapWnd::LayoutHorizontalSplit);
    TestSupport::PumpMessages();
    Send(WM_MOUSEMOVE, CPoint(middle.x, After().GetSplitPoint().y + 2));
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_SIZENS));
    Main().SetLayout(FixPhotoMainBitmapWnd::LayoutVerticalSplit);
    TestSupport::PumpMessages();

    // A press on the line inside the crop frame moves the line and leaves the crop alone; dragged
    // past the view's left edge the line stops at 0, past its right edge at 1.
    const CRect cropBefore = crop.GetWorkingFilter()->GetCrop();
    const int undoBefore = UndoCount();
    // The press at the middle of the view is also inside the crop frame, so both the line and the
    // frame could claim it. The unchanged crop and DragNone below show that the line won.
    Drag(CPoint(x, middle.y), CPoint(view.left - 300, middle.y));
    int orientation = 0;
    double position = 0;
    After().GetSplit(orientation, position);
    EXPECT_EQ(orientation, 2);
    EXPECT_EQ(position, 0.0);
    EXPECT_EQ(crop.GetWorkingFilter()->GetCrop(), cropBefore);
    EXPECT_EQ(crop.GetDragMode(), FixPhotoBitmapWndCropTool::DragNone);
    // Within the line's band, on the view.
    Drag(CPoint(After().GetSplitPoint().x + 3, middle.y), CPoint(view.right + 200, middle.y));
    After().GetSplit(orientation, position);
    EXPECT_EQ(position, 1.0);
    EXPECT_EQ(After().GetMaxFilterSize(), 4);
    // The crop tool's commit at the end of every drag is a step of its own, with the crop unchanged.
    EXPECT_EQ(UndoCount(), undoBefore + 2);
    EXPECT_EQ(studio->GetFilter()->GetCrop(), cropBefore);
}

TEST_F(FixPhotoToolsTest, AStraightenLineTurnsTheWorkingPictureOnWhiteAndUndoBringsItBackBitForBit)
{
    Open(CoordinatePng(600, 400), FixPhotoFilterType::TypeStraighten);
    // The copy is needed because Source() hands out the studio's own picture. A command that
    // painted into that picture would otherwise change the reference along with it.
    const LtUserMemBitmapPtr opened = Source()->Clone();
    const CPoint from = Client(CPoint(100, 200));
    // 16 pixels up over 300 across is a lean of about 3.05 degrees. The bounding box of a 600 by
    // 400 picture turned by that is about 620 by 431, so both sides must grow.
    Drag(from, from + CSize(300, -16));
    ASSERT_EQ(UndoCount(), 1);
    const LtUserMemBitmapPtr turned = Source();
    EXPECT_GT(turned->GetWidth(), 600);
    EXPECT_GT(turned->GetHeight(), 400);
    // The turned photo does not reach the corner of its bounding box, so that pixel shows the
    // fill. The sum is 765 only when all three bytes are 255.
    const BYTE* corner = PixelOf(*turned, CPoint(0, 0));
    EXPECT_EQ(corner[0] + corner[1] + corner[2], 3 * 255) << "the uncovered corner is not white";
    EXPECT_NE(studio->GetBakedTransform(), O2DLtGeneral());

    Undo();
    EXPECT_TRUE(SamePixels(Source().GetPtr(), opened.GetPtr()));
    // A default transform means no turn at all, so Undo has to take back the recorded turn
    // together with the pixels.
    EXPECT_EQ(studio->GetBakedTransform(), O2DLtGeneral());
    Redo();
    EXPECT_EQ(Source()->GetWidth(), turned->GetWidth());
}

TEST_F(FixPhotoToolsTest, ALevelLineStillTurnsByNothingAndA32BitPhotoIsTrimmedToWhatItShows)
{
    Open(CoordinatePng(300, 200, 32, {}, 20), FixPhotoFilterType::TypeStraighten);
    ASSERT_EQ(Source()->GetBitsPerPixel(), 32);
    const CPoint from = Client(CPoint(50, 100));
    // The line has no height, so the turn is 0, yet the drag still counts as a step. The new size
    // comes from the trimming: 300 - 2 * 20 = 260 and 200 - 2 * 20 = 160, the opaque part of the
    // photo.
    Drag(from, from + CSize(120, 0));
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(Source()->GetWidth(), 260);
    EXPECT_EQ(Source()->GetHeight(), 160);
    Undo();
    EXPECT_EQ(Source()->GetWidth(), 300);
    EXPECT_EQ(Source()->GetBitsPerPixel(), 32);
}

TEST_F(FixPhotoToolsTest, ADoubleClickCropsTheFrameUndoRestoresAndResetShowsThePhotoAsOpened)
{
    Open(CoordinatePng(1000, 800), FixPhotoFilterType::TypeCrop);
    const LtUserMemBitmapPtr opened = Source()->Clone();
    // The frame starts a twentieth inside each edge: 50 of 1000 pixels at the sides and 40 of 800
    // at the top and bottom.
    ASSERT_EQ(studio->GetFilter()->GetCrop(), CRect(50, 40, 950, 760));
    const CPoint inside = Client(CPoint(500, 400));
    Send(WM_LBUTTONDOWN, inside, MK_LBUTTON);
    Send(WM_LBUTTONUP, inside);
    // The second press of a double-click arrives as WM_LBUTTONDBLCLK in place of another
    // WM_LBUTTONDOWN, and it has a release of its own.
    Send(WM_LBUTTONDBLCLK, inside, MK_LBUTTON);
    Send(WM_LBUTTONUP, inside);
    PassDoubleClickTime();
    ASSERT_EQ(Source()->GetWidth(), 900);
    ASSERT_EQ(Source()->GetHeight(), 720);
    // There are two crops in different coordinates. The filter's frame is measured in the working
    // picture and now covers all of its 900 by 720 pixels, while the studio's crop tells which
    // part of the photo as opened is left.
    EXPECT_EQ(studio->GetFilter()->GetCrop(), CRect(0, 0, 900, 720));
    EXPECT_EQ(studio->GetCrop(), CRect(50, 40, 950, 760));
    EXPECT_EQ(std::memcmp(PixelOf(*Source(), CPoint(0, 0)), PixelOf(*opened, CPoint(50, 40)), 3), 0);

    Undo();
    EXPECT_TRUE(SamePixels(Source().GetPtr(), opened.GetPtr()));
    EXPECT_EQ(studio->GetCrop(), CRect(0, 0, 1000, 800));
    Redo();
    // This rectangle is measured in the 900 by 720 picture. In the opened photo it starts at 50 +
    // 100 = 150 and 40 + 100 = 140 and ends at 50 + 500 = 550 and 40 + 400 = 440, as the studio's
    // crop must say.
    CropTo(CRect(100, 100, 500, 400));
    ASSERT_EQ(Source()->GetWidth(), 400);
    EXPECT_EQ(studio->GetCrop(), CRect(150, 140, 550, 440));
    const LtUserMemBitmapPtr twice = Source()->Clone();

    auto* reset = new CmdSession(IDS_FIX_PHOTO_RESET_CROP);
    reset->Add(new CmdFixPhotoResetCrop(studio.get(), IDS_FIX_PHOTO_RESET_CROP, TRUE), TRUE);
    // The reset goes back over both crops in one step, and one Undo brings back the picture
    // cropped twice, not the one cropped once.
    IssueFixPhotoCmd(studio.get(), reset);
    EXPECT_TRUE(SamePixels(Source().GetPtr(), opened.GetPtr()));
    EXPECT_EQ(studio->GetCrop(), CRect(0, 0, 1000, 800));
    Undo();
    EXPECT_TRUE(SamePixels(Source().GetPtr(), twice.GetPtr()));
    EXPECT_EQ(studio->GetCrop(), CRect(150, 140, 550, 440));
}

TEST_F(FixPhotoToolsTest, ACroppedPictureIsSharedByTheViewsAndACorrectionShowsAPictureOfItsOwn)
{
    Open(CoordinatePng(600, 400), FixPhotoFilterType::TypeCrop);
    const LtUserMemBitmapPtr opened = Source()->Clone();
    CropTo(CRect(100, 50, 500, 350));
    ASSERT_EQ(Source()->GetWidth(), 400);
    // Nothing paints into the picture in place, so the views and the working picture share it.
    EXPECT_EQ(Main().GetAfterBitmap(), Source());
    EXPECT_EQ(studio->GetWorkingBitmap(), Source());
    const LtUserMemBitmapPtr cropped = Source()->Clone();

    Kernel::CPtr<FixPhotoFilter> brighter = studio->GetFilter()->Clone();
    brighter->SetBrightness(60);
    IssueFixPhotoCmd(studio.get(),
                     new CmdFixPhotoFilter(studio.get(), IDS_FIX_PHOTO, TRUE, brighter, FixPhotoFilterType::TypeBrightnessContrast));
    // The corrected picture is composed while messages are pumped. Both conditions are needed:
    // IsComposing alone could be false before the work has begun, and another bitmap alone could
    // show while it still goes on.
    TestSupport::PumpMessagesUntil([&] { return Main().GetAfterBitmap() != Source() && !Main().IsComposing(); });
    ASSERT_NE(Main().GetAfterBitmap(), Source());
    EXPECT_FALSE(SamePixels(Main().GetAfterBitmap().GetPtr(), cropped.GetPtr())) << "the correction is shown";
    EXPECT_TRUE(SamePixels(Source().GetPtr(), cropped.GetPtr())) << "the correction wrote into the cropped picture";
    // The first Undo takes back the brightness and the second the cut of the picture. The frame
    // command stays on the stack, but it does not touch the pixels compared here.
    Undo();
    Undo();
    EXPECT_TRUE(SamePixels(Source().GetPtr(), opened.GetPtr()));
}

TEST_F(FixPhotoToolsTest, WithTheTemporaryFolderUnusableACropIsStillUndoneAndRedoneOnce)
{
    Open(CoordinatePng(500, 400), FixPhotoFilterType::TypeCrop);
    const LtUserMemBitmapPtr opened = Source()->Clone();
    // A file where the run's folder was: no temporary file can be made.
    const fs::path folder = fs::path(TempFolder::Instance().GetFolder().ToUtf8());
    // The code counts on the folder's path ending in a separator, so that parent_path() names the
    // folder itself: for "/tmp/run/" it gives "/tmp/run". The blocking file takes exactly that
    // name.
    const fs::path aside = folder.parent_path().string() + ".aside";
    fs::rename(folder, aside);
    { std::ofstream blocker(folder.parent_path()); }
    CropTo(CRect(100, 50, 300, 250));
    const LtUserMemBitmapPtr straightened = Source();
    // A turn of 300 hundredths, 3 degrees, issued while the folder is still blocked, so that
    // neither the crop nor the turn could put its copy into a file.
    auto* straighten = new CmdFixPhotoAddTransform(studio.get(), IDS_ADD_FIX_PHOTO_TRANSFORM, TRUE,
                                                   O2DLtGeneral(O2DLtRotate(300)), TRUE);
    IssueFixPhotoCmd(studio.get(), straighten);
    // The blocking file has to go first, as a folder cannot be renamed to a name that a file
    // holds. The folder is back before the first Undo, so what is tested is a copy that could not
    // be written when the step was done.
    fs::remove(folder.parent_path());
    fs::rename(aside, folder);

    Undo();
    EXPECT_EQ(Source()->GetWidth(), 200);
    Undo();
    EXPECT_TRUE(SamePixels(Source().GetPtr(), opened.GetPtr()));
    Redo();
    EXPECT_EQ(Source()->GetWidth(), 200);
    EXPECT_EQ(Source()->GetHeight(), 200);
}

TEST_F(FixPhotoToolsTest, ACropRestartsTheBakedTurnSoALaterStraighteningTurnsThePhotoOnce)
{
    Open(CoordinatePng(600, 400), FixPhotoFilterType::TypeCrop);
    IssueFixPhotoCmd(studio.get(), new CmdFixPhotoAddTransform(studio.get(), IDS_ADD_FIX_PHOTO_TRANSFORM, TRUE,
                                                               O2DLtGeneral(O2DLtRotate(500)), TRUE));
    const O2DLtGeneral baked = studio->GetBakedTransform();
    CropTo(CRect(100, 100, 400, 300));
    // The pixels of the cropped picture are already turned, so the record of the turn starts again
    // from nothing. If the 5 degrees stayed on record, the next straightening would turn those
    // pixels a second time.
    EXPECT_EQ(studio->GetBakedTransform(), O2DLtGeneral());
    // A level line after the crop keeps the cropped picture as it is.
    IssueFixPhotoCmd(studio.get(), new CmdFixPhotoAddTransform(studio.get(), IDS_ADD_FIX_PHOTO_TRANSFORM, TRUE,
                                                               O2DLtGeneral(O2DLtRotate(0)), TRUE));
    EXPECT_EQ(Source()->GetWidth(), 300);
    EXPECT_EQ(Source()->GetHeight(), 200);
    // The first Undo takes back the turn by nothing and the second the cut, which has to bring
    // back the recorded 5 degrees along with the larger picture.
    Undo();
    Undo();
    EXPECT_EQ(studio->GetBakedTransform(), baked);
}

TEST_F(FixPhotoToolsTest, WithAFixedRatioAMiddleHandleDoesNothingAndAtFullSizeAnEdgeSnapsToThePhoto)
{
    Open(CoordinatePng(1000, 800), FixPhotoFilterType::TypeCrop);
    // At full size one client pixel is one photo pixel, so the distances dragged below can be read
    // as photo pixels when the snapping is checked.
    ZoomTo(1.0f);
    TestSupport::PumpMessages();
    auto& crop = ToolOf<FixPhotoBitmapWndCropTool>();
    int mode = 0;
    double ratio = 0;
    crop.GetFixedRatio(mode, ratio);
    EXPECT_EQ(mode, FixPhotoBitmapWndCropTool::RatioPhoto);
    CRect start = crop.GetWorkingFilter()->GetCrop();
    // At full size the photo may be larger than the view, so the frame's corner is scrolled to the
    // middle before points near it are pressed.
    After().ScrollToCenter(start.TopLeft());
    TestSupport::PumpMessages();
    // The top-middle handle with the photo's ratio in force.
    const CPoint topMiddle = Client(CPoint(start.left + start.Width() / 2, start.top));
    Drag(topMiddle, topMiddle + CSize(0, 30));
    EXPECT_EQ(studio->GetFilter()->GetCrop(), start);

    // Free, a move that brings the left edge within 4 pixels of the photo's lands on it.
    RunFixPhotoCmd(new CmdFixPhotoSetFixedCrop(studio.get(), IDS_CROP_ASPECT, FALSE, 0, 1.0));
    const CPoint inside = Client(CPoint(start.left + 40, start.top + 40));
    // The left edge stands at 50 and the pointer moves 46 to the left. That would leave the edge
    // at 4, within reach of the photo's edge, so it lands on 0. The width must stay the same,
    // since this is a move and not a change of size.
    Drag(inside, inside - CSize(start.left - 4, 0));
    const CRect moved = studio->GetFilter()->GetCrop();
    EXPECT_EQ(moved.left, 0);
    EXPECT_EQ(moved.Width(), start.Width());
    Drag(inside, inside - CSize(4, 0));
    EXPECT_EQ(studio->GetFilter()->GetCrop().left, 0) << "snapped back from 4 pixels away";
    // The frame starts from 0 again, because the drag before snapped back. A frame moved out of
    // reach is not held inside the photo, so -5 stays.
    Drag(inside, inside - CSize(5, 0));
    EXPECT_EQ(studio->GetFilter()->GetCrop().left, -5) << "5 pixels is beyond the reach";
}

TEST_F(FixPhotoToolsTest, RedEyeAreasAreDrawnClickedDeletedAndFadeWhenThePointerLeaves)
{
    Open(CoordinatePng(600, 400), FixPhotoFilterType::TypeRedEye);
    auto& tool = ToolOf<FixPhotoBitmapWndRedEyeTool>();
    // A band of 5 pixels adds nothing; a wider one adds an area and makes it current.
    const CPoint a = Client(CPoint(100, 100));
    // The limit is in photo pixels while the drag is in client pixels, so the height of the band
    // is converted at the zoom in force.
    const CSize five = After().BitmapToWindow(CSize(5, 5));
    Drag(a, a + CSize(40, five.cy));
    EXPECT_EQ(studio->GetFilter()->GetRedEyeAreaCount(), 0);
    Drag(a, Client(CPoint(160, 150)));
    ASSERT_EQ(studio->GetFilter()->GetRedEyeAreaCount(), 1);
    RedEyeArea area;
    studio->GetFilter()->GetRedEyeArea(0, area);
    EXPECT_EQ(tool.GetCurrentArea(), area.GetId());

    // A click on the area adds a point area on top of it.
    ClickAt(Client(CPoint(130, 125)));
    ASSERT_EQ(studio->GetFilter()->GetRedEyeAreaCount(), 2);
    int points = 0;
    // The order of the areas in the filter is not assumed; the loop counts the point areas
    // wherever they stand.
    for (int i = 0; i < 2; ++i) {
        studio->GetFilter()->GetRedEyeArea(i, area);
        points += area.GetKind() == RedEyeArea::kPoint;
    }
    EXPECT_EQ(points, 1);

    // Away from the area Delete does nothing, and the area fades in ten ticks of its timer.
    HoldTheClock();
    const auto tick = [&] { PassTime(FixPhotoBitmapWndRedEyeTool::FadePeriod); };
    PointerAt(Client(CPoint(130, 125)));
    // The drawn area and the point on top of it both lie under the pointer, but just one of them
    // is selected.
    EXPECT_EQ(tool.GetHoverSelection().size(), 1u);
    PointerAt(Client(CPoint(400, 300)));
    EXPECT_TRUE(tool.IsFading());
    Send(WM_KEYUP, CPoint(), 0, VK_DELETE);
    EXPECT_EQ(studio->GetFilter()->GetRedEyeAreaCount(), 2);
    // Five ticks take the strength through 255, 227, 198 and 170 to 142.
    for (int i = 0; i < 5; ++i)
        tick();
    ASSERT_EQ(tool.GetFading().size(), 1u);
    EXPECT_EQ(tool.GetFading()[0].GetAlpha(), 142);
    // Back before the end: shown at full strength again.
    PointerAt(Client(CPoint(130, 125)));
    EXPECT_TRUE(tool.GetFading().empty());
    EXPECT_FALSE(tool.IsFading());
    PointerAt(Client(CPoint(400, 300)));
    // The fade starts from the beginning again after the pointer came back. The ninth tick leaves
    // a strength of 28, so the area still fades, and the tenth reaches 0 and ends it.
    for (int i = 0; i < 9; ++i)
        tick();
    EXPECT_TRUE(tool.IsFading());
    tick();
    EXPECT_FALSE(tool.IsFading());

    // Over it Delete removes it; an area that leaves the filter does not fade.
    PointerAt(Client(CPoint(130, 125)));
    Send(WM_KEYUP, CPoint(), 0, VK_DELETE);
    EXPECT_EQ(studio->GetFilter()->GetRedEyeAreaCount(), 1);
    EXPECT_TRUE(tool.GetFading().empty());
    // The first Undo brings back the deleted area and the second takes back the click that added
    // the point. The area that goes away with the second must not be left fading either.
    Undo();
    EXPECT_EQ(studio->GetFilter()->GetRedEyeAreaCount(), 2);
    Undo();
    EXPECT_EQ(studio->GetFilter()->GetRedEyeAreaCount(), 1);
    EXPECT_TRUE(tool.GetFading().empty());
}

TEST_F(FixPhotoToolsTest, ARedEyeAreaIsMovedFromInsideSizedByAHandleAndALostCaptureLeavesClicksWorking)
{
    Open(CoordinatePng(600, 400), FixPhotoFilterType::TypeRedEye);
    auto& tool = ToolOf<FixPhotoBitmapWndRedEyeTool>();
    AddArea(CRect(100, 100, 200, 180));
    AddArea(CRect(300, 100, 400, 180));
    auto rectOf = [&](int index) {
        RedEyeArea area;
        studio->GetFilter()->GetRedEyeArea(index, area);
        return area.GetRect();
    };
    // The index of the area drawn first is looked up by its left edge and id, so the test does not
    // depend on the order in which the filter keeps its areas.
    const int first = studio->GetFilter()->FindRedEyeArea([&] {
        RedEyeArea area;
        for (int i = 0; i < 2; ++i)
            if (studio->GetFilter()->GetRedEyeArea(i, area) && area.GetRect().left == 100)
                break;
        return area.GetId();
    }());
    const int second = 1 - first;
    // A drag from inside moves the area by the pointer's way in the photo, as one step.
    const int steps = UndoCount();
    Drag(Client(CPoint(150, 140)), Client(CPoint(150, 140)) + CSize(40, 20));
    // At a zoom other than 1 the 40 by 20 client pixels are another distance in the photo. Both
    // ends are converted and then subtracted, so the expected rectangle is rounded from the same
    // two points that the drag passes.
    const CPoint press = After().WindowToBitmap(Client(CPoint(150, 140)));
    const CPoint release = After().WindowToBitmap(Client(CPoint(150, 140)) + CSize(40, 20));
    const CRect expected = CRect(100, 100, 200, 180) + CPoint(release.x - press.x, release.y - press.y);
    EXPECT_EQ(rectOf(first), expected);
    EXPECT_EQ(UndoCount(), steps + 1);
    // The bottom-right handle of the other area, which is not the current one, sizes it.
    const CPoint corner = Client(CPoint(400, 180));
    Drag(corner, corner + CSize(30, 30));
    const CPoint to = After().WindowToBitmap(corner + CSize(30, 30)), at = After().WindowToBitmap(corner);
    EXPECT_EQ(rectOf(second), CRect(300, 100, 400 + to.x - at.x, 180 + to.y - at.y));

    // A drag on a body that loses the capture is undone and the next click still adds a point.
    const CPoint body = Client(CPoint(rectOf(first).CenterPoint()));
    Send(WM_LBUTTONDOWN, body, MK_LBUTTON);
    Send(WM_MOUSEMOVE, body + CSize(20, 0), MK_LBUTTON);
    ASSERT_EQ(tool.GetDragMode(), FixPhotoBitmapWndRedEyeTool::DragMove);
    ::ReleaseCapture();
    TestSupport::PumpMessages();
    // The press has had no release, because the capture went away in the middle of the drag. The
    // button state is put back by hand, or the click below would begin with the button already
    // down.
    SetKeyDown(VK_LBUTTON, false);
    EXPECT_EQ(tool.GetDragMode(), FixPhotoBitmapWndRedEyeTool::DragNone);
    // A drag may change the threshold, so the lost capture has to restore it along with the drag
    // mode. The click below is the proof that a press and release still count as a click.
    EXPECT_EQ(tool.GetDragThreshold(), 2);
    EXPECT_EQ(studio->GetFilter()->GetRedEyeAreaCount(), 2);
    ClickAt(Client(CPoint(500, 300)));
    EXPECT_EQ(studio->GetFilter()->GetRedEyeAreaCount(), 3) << "a click after the lost capture added no point";
}

// Turns in hundredths of a degree, baked as the straighten tool bakes them, after a crop or not.
struct RedEyeTurnCase {
    bool cropFirst;
    int turn;
};

TEST_F(FixPhotoToolsTest, ClickedAndDrawnRedEyeAreasStayOnTheirMarkersThroughACropAndABakedTurn)
{
    const RedEyeTurnCase cases[] = {{false, 290}, {true, 290}, {false, -500}, {true, -500},
                                    {false, 1200}, {true, 1200}, {true, 9000}};
    // Both marks lie inside the crop from (100, 50) to (600, 450) used below. After it they are at
    // (100, 100) and (450, 350), so no area loses its marker to the cut.
    const std::vector<CPoint> marks = {CPoint(200, 150), CPoint(550, 400)};
    for (const RedEyeTurnCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "crop first " << c.cropFirst << ", turn " << c.turn);
        Open(CoordinatePng(1000, 800, 24, marks), FixPhotoFilterType::TypeRedEye);
        for (const CPoint& mark : marks) {
            // The rectangle reaches 10 pixels to each side, so its centre is the mark itself, and
            // the second area is a point on the same pixel. Each mark thus tests both kinds of
            // area.
            AddArea(CRect(mark.x - 10, mark.y - 10, mark.x + 10, mark.y + 10));
            AddArea(CRect(mark, mark), true);
        }
        // The areas whose centre or clicked point is not on a marker of the picture shown.
        auto offMarkers = [&] {
            std::vector<CPoint> off;
            // The filter is fetched on every call, since the commands install another one and an
            // earlier pointer would show the areas from before the turn.
            const Kernel::CPtr<FixPhotoFilter> filter = studio->GetFilter();
            for (int i = 0; i < filter->GetRedEyeAreaCount(); ++i) {
                RedEyeArea area;
                filter->GetRedEyeArea(i, area);
                const CPoint at = area.GetKind() == RedEyeArea::kPoint ? area.GetPoint() : area.GetRect().CenterPoint();
                // The range is checked first because IsMarker reads the pixel without a check. An
                // area that was carried out of the picture is then reported like one that missed
                // its marker.
                const bool inside = at.x >= 0 && at.y >= 0 && at.x < Source()->GetWidth() && at.y < Source()->GetHeight();
                if (!inside || !IsMarker(*Source(), at))
                    off.push_back(at);
            }
            return off;
        };
        ASSERT_EQ(studio->GetFilter()->GetRedEyeAreaCount(), 4);
        ASSERT_TRUE(offMarkers().empty());
        if (c.cropFirst) {
            CropTo(CRect(100, 50, 600, 450));
            ASSERT_EQ(Source()->GetWidth(), 500);
            EXPECT_TRUE(offMarkers().empty());
        }
        const int widthBefore = Source()->GetWidth();
        IssueFixPhotoCmd(studio.get(), new CmdFixPhotoAddTransform(studio.get(), IDS_ADD_FIX_PHOTO_TRANSFORM, TRUE,
                                                                   O2DLtGeneral(O2DLtRotate(c.turn)), TRUE));
        // A turn that did nothing would leave the areas on their markers and pass the checks
        // below. The changed width rules that out, also for the quarter turn, where 500 by 400
        // becomes 400 wide.
        ASSERT_NE(Source()->GetWidth(), widthBefore) << "the picture did not turn";
        for (const CPoint& at : offMarkers())
            ADD_FAILURE() << "an area at (" << at.x << ", " << at.y << ") is off its marker after the turn";
        Undo();
        EXPECT_TRUE(offMarkers().empty()) << "after Undo";
        Redo();
        EXPECT_TRUE(offMarkers().empty()) << "after Redo";
        // The studio is closed before the next case opens its own. The window goes before the
        // object that belongs to it.
        studio->DestroyWindow();
        studio.reset();
    }
}

} // namespace
