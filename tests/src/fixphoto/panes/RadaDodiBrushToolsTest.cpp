// The Radadodi studio's brushes driven by pointer messages on the studio's after view: a drag
// pressed on the photo paints one stroke that is one undo step, Undo and Redo giving back the
// pixels exactly; a drag pressed beside the photo paints nothing; a blemish click repairs a spot
// as its own step; each brush answers its kinds and takes its values from the filter; the
// outline follows the brush's size; the smooth-skin brush paints in its blurred copy once the
// blur is ready, a stroke begun during the blur waiting for it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/ui/MessageQueue.h"
#include "platform/uihost/host/Input.h"
#include "resources/ResourceIds.h"
#include "src/document/CmdStack.h"
#include "src/fixphoto/commands/CmdFixPhoto.h"
#include "src/fixphoto/commands/CmdRadaDodiFilter.h"
#include "src/fixphoto/filters/RadaDodiFilter.h"
#include "src/fixphoto/retouch/GaussianBlur.h"
#include "src/fixphoto/studio/RadaDodiBitmapWnd.h"
#include "src/fixphoto/studio/RadaDodiDlg.h"
#include "src/fixphoto/tools/RadaDodiBrushTools.h"
#include "src/items/AlbumItem.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/actions/ActionsFixture.h"
#include "tests/src/fixphoto/ViewInput.h"
#include "tests/src/fixphoto/panes/PaneDriving.h"

namespace {

// Initialised with the file's other statics, so the Qt host is chosen before gtest runs a test.
// The call is what matters, not the stored value.
const bool g_qt = TestSupport::UseQtHost();
using Type = FixPhotoFilterType::Type;

// Open has to come first in a test: View, Steps and the pixel helpers all reach through studio,
// which is null until then. gtest builds a new fixture for each test, so no strokes or brush
// values carry over. Tests name places in photo pixels and turn them into window points with
// Client before sending input.
class RadaDodiBrushToolsTest : public ActionsTest {
protected:
    // A question put through the runner is answered No at once, so no test stops at a dialog
    // waiting for a user. The runner is static and outlives the fixture, which is why the
    // destructor clears it.
    RadaDodiBrushToolsTest() { FixPhotoDlg::SetQuestionRunner([](FixPhotoDlg&, BOOL&) -> INT_PTR { return IDNO; }); }
    ~RadaDodiBrushToolsTest() override
    {
        // The window is destroyed while its C++ object still exists, and the object is freed after
        // that. Both checks are needed because a test can end before Open has made the studio or
        // its window. The question runner goes last, so a question raised while closing still gets
        // its answer.
        if (studio && studio->GetSafeHwnd() != nullptr)
            studio->DestroyWindow();
        studio.reset();
        FixPhotoDlg::SetQuestionRunner(nullptr);
    }
    void Open()
    {
        // The photo is 300 by 200 with pixel (x, y) coloured (x % 256, y % 256, 120), so the
        // coordinates used in the tests must stay below those sizes.
        AlbumItem* item = AddItem("face.png", PaneDriving::PhotoBytes(300, 200));
        studio = std::make_unique<RadaDodiDlg>(item);
        ASSERT_TRUE(studio->Create(FixPhotoDlg::IDD, nullptr));
        studio->ShowWindow(SW_SHOW);
        // Loading ends while messages are pumped. Waiting for either outcome lets a failed load
        // end the wait, and the assertion after it then reports the failure.
        TestSupport::PumpMessagesUntil([&] { return studio->IsLoaded() || studio->HasLoadFailed(); });
        ASSERT_TRUE(studio->IsLoaded());
    }
    RadaDodiBitmapWnd& View() { return *dynamic_cast<RadaDodiBitmapWnd*>(studio->GetMainWnd()->GetAfterWnd()); }
    // Counts the commands on the studio's stack. A whole drag must add one, however many mouse
    // moves it was made of.
    int Steps() { return studio->GetCmdStack(FALSE)->GetCount(); }
    void Send(UINT message, CPoint client, WPARAM flags = 0) { ViewInput::Send(View().GetSafeHwnd(), message, client, flags); }
    // Takes window points, not photo pixels. The moves carry MK_LBUTTON as a real drag does, while
    // the release carries no flag because the button is up by then.
    void Drag(CPoint from, CPoint to)
    {
        Send(WM_LBUTTONDOWN, from, MK_LBUTTON);
        // Multiplying before dividing keeps the rounding from adding up: over a distance of 180
        // the first move is at 22 and the eighth at exactly 180. The last move therefore already
        // reaches the end point before the button is released.
        for (int i = 1; i <= 8; ++i)
            Send(WM_MOUSEMOVE, from + CSize((to.x - from.x) * i / 8, (to.y - from.y) * i / 8), MK_LBUTTON);
        Send(WM_LBUTTONUP, to);
    }
    // The result depends on how the view shows the photo at this moment, so convert again after a
    // zoom change instead of keeping the point.
    CPoint Client(CPoint bitmapPoint) { return View().BitmapToWindow(bitmapPoint); }
    // Adds the three colour bytes of each pixel and skips a fourth byte if there is one. Right and
    // bottom are exclusive, so CRect(60, 90, 240, 110) covers 180 * 20 = 3600 pixels. Even the
    // whole photo gives at most 300 * 200 * 765 = 45.9 million, well within an int.
    int Sum(const LtUserMemBitmap& bitmap, const CRect& area)
    {
        const int step = bitmap.GetBitsPerPixel() / 8;
        int sum = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                sum += bitmap.GetScanLine(y)[x * step] + bitmap.GetScanLine(y)[x * step + 1] + bitmap.GetScanLine(y)[x * step + 2];
        return sum;
    }
    static bool Same(const LtUserMemBitmap& a, const LtUserMemBitmap& b)
    {
        if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.GetBitsPerPixel() != b.GetBitsPerPixel())
            return false;
        // Only the bytes that hold pixels are compared, 300 * 4 = 1200 a row at 32 bits, so
        // padding at the end of a scan line cannot make equal pictures differ.
        const std::size_t row = static_cast<std::size_t>(a.GetWidth()) * (a.GetBitsPerPixel() / 8);
        for (int y = 0; y < a.GetHeight(); ++y)
            if (std::memcmp(a.GetScanLine(y), b.GetScanLine(y), row) != 0)
                return false;
        return true;
    }
    void PumpFor(int milliseconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        TestSupport::PumpMessagesUntil([&] { return std::chrono::steady_clock::now() >= end; });
    }

    // A fine grey checkerboard over the band, the grain that smoothing takes away.
    void Grain(const CRect& area)
    {
        // Writes straight into the view's own bitmap without a command, so the grain adds no undo
        // step and Steps still counts strokes alone.
        Kernel::CPtr<LtUserMemBitmap> surface = View().GetBitmap();
        const int step = surface->GetBitsPerPixel() / 8;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                for (int c = 0; c < 3; ++c)
                    surface->GetScanLine(y)[x * step + c] = (x + y) % 2 != 0 ? 200 : 60;
    }
    // How far the pixels lie from their four neighbours' mean, summed over the green channel.
    static int Roughness(const LtUserMemBitmap& bitmap, const CRect& area)
    {
        // The area must lie at least one pixel inside the bitmap, since the neighbours on all four
        // sides are read. A flat area or an even slope gives 0; on the untouched checkerboard each
        // pixel gives |4 * 200 - 4 * 60| / 4 = 140.
        const int step = bitmap.GetBitsPerPixel() / 8;
        auto at = [&](int x, int y) { return static_cast<int>(bitmap.GetScanLine(y)[x * step + 1]); };
        int sum = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                sum += std::abs(4 * at(x, y) - at(x - 1, y) - at(x + 1, y) - at(x, y - 1) - at(x, y + 1));
        // Dividing once at the end keeps the quarters that dividing for each pixel would lose.
        return sum / 4;
    }
    // The grain laid on the photo first, so that the brush's copy of it has the grain too.
    RadaDodiSmoothSkinTool& GrainAndChooseSmoothSkin()
    {
        Grain(CRect(40, 60, 260, 140));
        return ChooseSmoothSkin();
    }
    // A stroke across the grain; the photo before it.
    Kernel::CPtr<LtUserMemBitmap> StrokeAcross()
    {
        // The clone is a snapshot; the view's own bitmap would change along with the stroke and
        // leave nothing to compare with.
        Kernel::CPtr<LtUserMemBitmap> before = View().GetBitmap()->Clone();
        Drag(Client(CPoint(60, 100)), Client(CPoint(240, 100)));
        return before;
    }
    RadaDodiSmoothSkinTool& ChooseSmoothSkin()
    {
        // Choosing the type makes the brush the view's current tool, and that activation copies
        // the photo and starts the blur. Whatever a test draws on the photo beforehand is in the
        // copy.
        studio->SetCurrentType(FixPhotoFilterType::TypeSmoothSkin);
        auto* tool = dynamic_cast<RadaDodiSmoothSkinTool*>(View().GetCurrentTool());
        EXPECT_NE(tool, nullptr);
        return *tool;
    }
    void SetBlurSize(int size)
    {
        // The change is made on a clone and handed to a command, so it reaches the tool the way a
        // pane's change does. It leaves the count in Steps as it was.
        Kernel::CPtr<FixPhotoFilter> changed = studio->GetFilter()->Clone();
        dynamic_cast<RadaDodiFilter&>(*changed).SetSmoothSkinBlurSize(size);
        RunFixPhotoCmd(new CmdRadaDodiFilter(studio.get(), IDS_FIX_PHOTO, TRUE, changed, FixPhotoFilterType::TypeSmoothSkin));
    }

    std::unique_ptr<RadaDodiDlg> studio;
};

TEST_F(RadaDodiBrushToolsTest, ADragOnThePhotoWhitensItAsOneStepAndUndoAndRedoGiveThePixelsBackExactly)
{
    Open();
    ASSERT_NE(dynamic_cast<RadaDodiWhitenTeethTool*>(View().GetCurrentTool()), nullptr);
    const Kernel::CPtr<LtUserMemBitmap> before = View().GetBitmap()->Clone();
    const CRect band(60, 90, 240, 110);
    Drag(Client(CPoint(60, 100)), Client(CPoint(240, 100)));
    ASSERT_EQ(Steps(), 1);
    const Kernel::CPtr<LtUserMemBitmap> after = View().GetBitmap()->Clone();
    // Over the 3600 pixels of the band, 1000 is under a third of a level per pixel: enough to
    // prove that paint arrived without fixing the brush's strength.
    EXPECT_GT(Sum(*after, band), Sum(*before, band) + 1000) << "the stroke did not lighten the band";
    // Far from the stroke nothing changed.
    EXPECT_EQ(Sum(*after, CRect(0, 0, 40, 40)), Sum(*before, CRect(0, 0, 40, 40)));
    ASSERT_TRUE(UndoFixPhotoCmd(studio.get()));
    EXPECT_TRUE(Same(*View().GetBitmap(), *before));
    ASSERT_TRUE(RedoFixPhotoCmd(studio.get()));
    EXPECT_TRUE(Same(*View().GetBitmap(), *after));

    // A second stroke builds on the first, as its own step.
    Drag(Client(CPoint(100, 40)), Client(CPoint(100, 160)));
    // Two steps mean that the redone first stroke is still on the stack and that the second was
    // neither merged into it nor put in its place.
    EXPECT_EQ(Steps(), 2);
}

TEST_F(RadaDodiBrushToolsTest, ADragPressedBesideThePhotoPaintsNothingAndOneReleasedBesideItStillEnds)
{
    Open();
    const CPoint corner = Client(CPoint(0, 0));
    CRect client;
    View().GetClientRect(&client);
    // Picks a point in the margin the view leaves around the photo: left of it if that margin is
    // wider than 10, otherwise above it. With the corner at (50, 0) and a client height of 400 it
    // is (45, 200); with the corner at (0, 40) and a width of 600 it is (300, 35).
    const CPoint outside = corner.x > 10 ? CPoint(corner.x - 5, client.Height() / 2) : CPoint(client.Width() / 2, corner.y - 5);
    // With no margin on either side the point would fall outside the window, for instance at y =
    // -5, and the test stops here.
    ASSERT_TRUE(client.PtInRect(outside));
    const Kernel::CPtr<LtUserMemBitmap> before = View().GetBitmap()->Clone();
    // The drag runs on into the middle of the photo, so it is the place of the press that decides,
    // not where the pointer goes later.
    Drag(outside, Client(CPoint(150, 100)));
    EXPECT_EQ(Steps(), 0);
    EXPECT_TRUE(Same(*View().GetBitmap(), *before));

    Drag(Client(CPoint(150, 100)), outside);
    EXPECT_EQ(Steps(), 1);
    EXPECT_FALSE(Same(*View().GetBitmap(), *before));
}

TEST_F(RadaDodiBrushToolsTest, EachBrushAnswersItsKindsAndTakesItsValuesFromTheFilter)
{
    Open();
    struct Case {
        Type type;
        // Points to the query that the brush of this type must answer with TRUE; it is called on
        // whichever tool the view has made current.
        BOOL (BitmapWndTool::*own)() const;
        BOOL dodge;
    } const cases[] = {
        {FixPhotoFilterType::TypeWhitenTeeth, &BitmapWndTool::IsRadaDodiWhitenTeethTool, TRUE},
        {FixPhotoFilterType::TypeBrightenEyes, &BitmapWndTool::IsRadaDodiBrightenEyesTool, TRUE},
        {FixPhotoFilterType::TypeSunTan, &BitmapWndTool::IsRadaDodiSunTanTool, FALSE},
        {FixPhotoFilterType::TypeDarkCircles, &BitmapWndTool::IsRadaDodiDarkCircleRemovalTool, FALSE},
        {FixPhotoFilterType::TypeBlemishRemoval, &BitmapWndTool::IsRadaDodiBlemishRemovalTool, FALSE},
    };
    for (const Case& c : cases) {
        studio->SetCurrentType(c.type);
        BitmapWndTool* tool = View().GetCurrentTool();
        ASSERT_NE(tool, nullptr) << c.type;
        EXPECT_TRUE((tool->*c.own)()) << c.type;
        EXPECT_TRUE(tool->IsFixPhotoBitmapWndBrushTool()) << c.type;
        EXPECT_EQ(tool->IsFixPhotoBitmapWndDodgeTool(), c.dodge) << c.type;
    }
    // A pane's change reaches the brush.
    Kernel::CPtr<FixPhotoFilter> changed = studio->GetFilter()->Clone();
    dynamic_cast<RadaDodiFilter&>(*changed).SetDarkCircleRemovalBrushSize(33);
    dynamic_cast<RadaDodiFilter&>(*changed).SetDarkCircleRemovalColour(0x00FF00);
    RunFixPhotoCmd(new CmdRadaDodiFilter(studio.get(), IDS_FIX_PHOTO, TRUE, changed, FixPhotoFilterType::TypeDarkCircles));
    // The loop ended on the blemish brush, so the dark-circle tool is fetched by its own getter
    // and not as the current tool.
    auto* circles = dynamic_cast<RadaDodiDarkCircleRemovalTool*>(View().GetDarkCircleRemovalTool());
    ASSERT_NE(circles, nullptr);
    EXPECT_EQ(circles->GetSize(), 33);
    EXPECT_EQ(circles->GetColour(), 0x00FF00u);
    EXPECT_EQ(circles->GetBlendMode().GetBlendType(), RadaDodiDarkCircleRemovalTool::CircleBlend);
}

TEST_F(RadaDodiBrushToolsTest, TheOutlineIsThreeQuartersOfTheBrushAtLeastThreePixelsWithDotsWhenSmall)
{
    Open();
    // At zoom 1 a photo pixel is one window pixel, so the sides can be compared with the brush
    // sizes directly.
    View().SetZoom(1.0f, TRUE);
    auto* teeth = dynamic_cast<FixPhotoBitmapWndBrushTool*>(View().GetWhitenTeethTool());
    ASSERT_NE(teeth, nullptr);
    // 4 * 3 / 4 = 3 is just the smallest side allowed, and 40 * 3 / 4 = 30 is well above it.
    for (const auto& [size, side, small] : {std::tuple{4, 3, TRUE}, std::tuple{40, 30, FALSE}}) {
        Kernel::CPtr<FixPhotoFilter> changed = studio->GetFilter()->Clone();
        dynamic_cast<RadaDodiFilter&>(*changed).SetWhitenTeethBrushSize(size);
        RunFixPhotoCmd(new CmdRadaDodiFilter(studio.get(), IDS_FIX_PHOTO, TRUE, changed, FixPhotoFilterType::TypeWhitenTeeth));
        CRect outline;
        BOOL isSmall = FALSE;
        teeth->GetOutlineRect(CPoint(100, 80), outline, isSmall);
        EXPECT_EQ(outline.Width(), side) << size;
        EXPECT_EQ(outline.Height(), side) << size;
        // CenterPoint halves with integers, so a side of 3 around x = 100 has to run from 99 to
        // 102: 201 / 2 = 100. From 98 to 101 it would give 99.
        EXPECT_EQ(outline.CenterPoint(), CPoint(100, 80)) << size;
        EXPECT_EQ(isSmall, small) << size;
    }
}

TEST_F(RadaDodiBrushToolsTest, ABlemishClickRepairsTheSpotAsItsOwnStep)
{
    Open();
    // A dark spot on the even gradient.
    Kernel::CPtr<LtUserMemBitmap> surface = View().GetBitmap();
    const int step = surface->GetBitsPerPixel() / 8;
    for (int y = 98; y < 103; ++y)
        for (int x = 148; x < 153; ++x)
            for (int c = 0; c < 3; ++c)
                surface->GetScanLine(y)[x * step + c] = 0;
    // The 25 pixels were just blackened, so this is 0. The even gradient there would sum to 25 *
    // (150 + 100 + 120) = 9250, which leaves the threshold of 500 far below a full repair.
    const int spot = Sum(*surface, CRect(148, 98, 153, 103));
    studio->SetCurrentType(FixPhotoFilterType::TypeBlemishRemoval);
    Send(WM_LBUTTONDOWN, Client(CPoint(150, 100)), MK_LBUTTON);
    Send(WM_LBUTTONUP, Client(CPoint(150, 100)));
    // The repair may be finished only after the button is released, so messages are pumped until
    // its step is on the stack.
    TestSupport::PumpMessagesUntil([&] { return Steps() > 0; });
    EXPECT_EQ(Steps(), 1);
    EXPECT_GT(Sum(*View().GetBitmap(), CRect(148, 98, 153, 103)), spot + 500) << "the spot is still dark";
}

TEST_F(RadaDodiBrushToolsTest, ThePickerTakesTheSquaresMeanWithoutItsOutliersAndHandsBackToTheDarkCircleBrush)
{
    Open();
    auto* picker = dynamic_cast<RadaDodiDarkCircleRemovalColourTool*>(View().GetDarkCircleRemovalColourTool());
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->IsRadaDodiColourPickerTool());
    Kernel::CPtr<LtUserMemBitmap> surface = View().GetBitmap();
    ASSERT_EQ(surface->GetBitsPerPixel(), 32);
    auto fill = [&](const CRect& area, BYTE r, BYTE g, BYTE b) {
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                BYTE* p = surface->GetScanLine(y) + 4 * x;
                // The bytes lie in memory as blue, green, red, the reverse of the order in RGB().
                p[0] = b, p[1] = g, p[2] = r;
            }
    };
    fill(CRect(40, 40, 60, 60), 30, 120, 210);
    COLORREF colour = 0;
    ASSERT_TRUE(picker->PickColour(Client(CPoint(50, 50)), colour));
    EXPECT_EQ(colour, RGB(30, 120, 210));
    // A white centre among 24 greys is beyond one spread and left out.
    fill(CRect(100, 100, 105, 105), 100, 100, 100);
    // With the white pixel the mean would be 2655 / 25 = 106.2 and the standard deviation about
    // 30.4. White lies 148.8 from that mean and the greys 6.2, so only white drops out and exactly
    // 100 remains.
    fill(CRect(102, 102, 103, 103), 255, 255, 255);
    ASSERT_TRUE(picker->PickColour(Client(CPoint(102, 102)), colour));
    EXPECT_EQ(colour, RGB(100, 100, 100));
    // At the corner only the 9 pixels on the photo count.
    fill(CRect(0, 0, 3, 3), 200, 10, 10);
    // The square reaches two pixels each way from its centre, so at (0, 0) only columns and rows 0
    // to 2 are on the photo.
    ASSERT_TRUE(picker->PickColour(Client(CPoint(0, 0)), colour));
    EXPECT_EQ(colour, RGB(200, 10, 10));

    // Chosen from the pane's button, a click picks the colour and gives the dark-circle brush back.
    studio->SetCurrentType(FixPhotoFilterType::TypeDarkCircles);
    View().SetCurrentTool(picker);
    Send(WM_LBUTTONDOWN, Client(CPoint(50, 50)), MK_LBUTTON);
    Send(WM_LBUTTONUP, Client(CPoint(50, 50)));
    // The pick has to arrive in both the filter and the brush, and it is not an undo step of its
    // own.
    EXPECT_EQ(dynamic_cast<RadaDodiFilter&>(*studio->GetFilter()).GetDarkCircleRemovalColour(), static_cast<int>(RGB(30, 120, 210)));
    EXPECT_EQ(View().GetCurrentTool(), View().GetDarkCircleRemovalTool());
    EXPECT_EQ(dynamic_cast<RadaDodiDarkCircleRemovalTool*>(View().GetCurrentTool())->GetColour(), RGB(30, 120, 210));
    EXPECT_EQ(Steps(), 0);
    // Left without a pick, the picker keeps the view's tool as the user chose it.
    View().SetCurrentTool(picker);
    View().SetCurrentTool(View().GetSunTanTool());
    View().SetCurrentTool(picker);
    EXPECT_EQ(View().GetCurrentTool(), picker);
}

TEST_F(RadaDodiBrushToolsTest, SmoothSkinBlursOnActivationAndADragThenSmoothsThePhotoAsOneStep)
{
    Open();
    RadaDodiSmoothSkinTool& tool = GrainAndChooseSmoothSkin();
    EXPECT_TRUE(tool.IsRadaDodiSmoothSkinTool());
    EXPECT_TRUE(tool.IsFixPhotoBitmapWndBrushTool());
    ASSERT_TRUE(tool.IsBlurRunning());
    EXPECT_TRUE(tool.IsTimerRunning());
    // The poll timer takes the result and stops itself.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    TestSupport::PumpMessagesUntil([&] { return !tool.IsTimerRunning() || std::chrono::steady_clock::now() > deadline; });
    EXPECT_FALSE(tool.IsTimerRunning());
    EXPECT_FALSE(tool.IsBlurRunning());
    ASSERT_TRUE(tool.GetBlurredCopy());
    // The held radius tells which size the blurred copy was made with; equal to the brush's size,
    // the copy is up to date.
    EXPECT_EQ(tool.GetHeldRadius(), static_cast<double>(tool.GetBlurSize()));

    const Kernel::CPtr<LtUserMemBitmap> before = StrokeAcross();
    // Starts and ends 10 pixels inside the stroke's ends at 60 and 240, so that only pixels the
    // brush fully passed over are measured.
    const CRect stroke(70, 95, 230, 105);
    ASSERT_EQ(Steps(), 1);
    const Kernel::CPtr<LtUserMemBitmap> after = View().GetBitmap()->Clone();
    // The grain alone measures 1600 * 140 = 224000 here, so the stroke must bring it below 168000.
    EXPECT_LT(Roughness(*after, stroke), Roughness(*before, stroke) * 3 / 4) << "the stroke did not smooth the grain";
    // This strip begins 25 rows below the line of the stroke but still lies in the grain.
    EXPECT_EQ(Sum(*after, CRect(45, 125, 255, 138)), Sum(*before, CRect(45, 125, 255, 138))) << "painted beyond the brush";
    ASSERT_TRUE(UndoFixPhotoCmd(studio.get()));
    EXPECT_TRUE(Same(*View().GetBitmap(), *before));
    ASSERT_TRUE(RedoFixPhotoCmd(studio.get()));
    EXPECT_TRUE(Same(*View().GetBitmap(), *after));
}

TEST_F(RadaDodiBrushToolsTest, SmoothSkinRestartsItsBlurOnANewSizeAndAStrokeDuringTheBlurWaitsForIt)
{
    Open();
    RadaDodiSmoothSkinTool& tool = GrainAndChooseSmoothSkin();
    ASSERT_TRUE(tool.IsBlurRunning());
    // Holding a reference keeps the first blur alive after the tool lets go of it. It can then
    // still be asked whether it runs, and its address cannot be reused by the second blur, which
    // the pointer comparison relies on.
    const Kernel::CPtr<GaussianBlur> first = tool.GetRunningBlur();
    const LtUserMemBitmap* source = tool.GetSourceCopy().GetPtr();
    ASSERT_NE(source, nullptr);

    // A new size cancels the running blur and blurs the same copy of the photo again.
    SetBlurSize(8);
    ASSERT_TRUE(tool.IsBlurRunning());
    EXPECT_NE(tool.GetRunningBlur(), first.GetPtr());
    EXPECT_FALSE(first->IsRunning()) << "the first blur's thread was not stopped";
    EXPECT_EQ(tool.GetSourceCopy().GetPtr(), source);
    EXPECT_EQ(tool.GetBlurSize(), 8);

    // Pressed before any tick took the result, the stroke waits for it and paints with it.
    const Kernel::CPtr<LtUserMemBitmap> before = StrokeAcross();
    const CRect stroke(70, 95, 230, 105);
    // The press itself took the result, so the poll timer has nothing left to wait for and is
    // stopped as well.
    EXPECT_FALSE(tool.IsBlurRunning());
    EXPECT_FALSE(tool.IsTimerRunning());
    EXPECT_EQ(tool.GetHeldRadius(), 8.0);
    EXPECT_EQ(Steps(), 1);
    EXPECT_LT(Roughness(*View().GetBitmap(), stroke), Roughness(*before, stroke) * 3 / 4);

    // The size it has starts nothing.
    SetBlurSize(8);
    EXPECT_FALSE(tool.IsBlurRunning());

    // Leaving the brush during a blur stops it and drops both copies; coming back copies anew.
    SetBlurSize(3);
    ASSERT_TRUE(tool.IsBlurRunning());
    const Kernel::CPtr<GaussianBlur> left = tool.GetRunningBlur();
    studio->SetCurrentType(FixPhotoFilterType::TypeWhitenTeeth);
    EXPECT_FALSE(left->IsRunning());
    EXPECT_FALSE(tool.IsBlurRunning());
    EXPECT_FALSE(tool.GetBlurredCopy());
    EXPECT_FALSE(tool.GetSourceCopy());
    // -1 stands for no blurred copy held; it equals no brush size, so the next activation has to
    // blur again.
    EXPECT_EQ(tool.GetHeldRadius(), -1.0);
    EXPECT_FALSE(tool.IsTimerRunning());
    ChooseSmoothSkin();
    ASSERT_TRUE(tool.GetSourceCopy());
    EXPECT_TRUE(Same(*tool.GetSourceCopy(), *View().GetBitmap())) << "the new copy misses the stroke";
    EXPECT_TRUE(tool.IsBlurRunning());
}

TEST_F(RadaDodiBrushToolsTest, AfterACancelledBlurASmoothSkinStrokeLeavesThePhotoAsItWas)
{
    Open();
    RadaDodiSmoothSkinTool& tool = GrainAndChooseSmoothSkin();
    ASSERT_TRUE(tool.IsBlurRunning());
    // Stops the blur behind the tool's back, so the stroke that follows waits for a blur that ends
    // without a result.
    tool.GetRunningBlur()->Stop();
    const Kernel::CPtr<LtUserMemBitmap> before = StrokeAcross();
    EXPECT_FALSE(tool.GetBlurredCopy());
    // With no blurred copy to paint from, the stroke must leave every pixel alone, the grain
    // included.
    EXPECT_TRUE(Same(*View().GetBitmap(), *before));
}

} // namespace
