// The hue strip paints the hue circle across its width and reports picks as fractions of it:
// any number of moves with wParam 0, then exactly one end with wParam 1, clamped to 0..1.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/controls/ColourModeWnd.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/DeviceCanvas.h"

namespace {

// Checks the colours, the painting and the mouse picks of the strip. Colours and painting are
// tested without a window; for the picks, the HueStrip fixture makes the strip a child of a
// PaneWnd, which collects the positions sent to it. A drag is a press, its moves and a release,
// and the mouse capture holds them together from the first to the last. The simulated key state is
// process-wide and is changed along with the messages.
const bool g_qt = TestSupport::UseQtHost();

using Picks = std::vector<std::pair<WPARAM, double>>;

class PaneWnd : public CWnd {
public:
    Picks picks;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COLOURMODE_POSITION) {
            // The message carries a pointer to the fraction, so the value is copied while the
            // sender still waits; the pointer must not be kept.
            picks.emplace_back(wParam, *reinterpret_cast<const double*>(lParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

LPARAM At(int x, int y)
{
    // Going through short keeps negative positions: -30 becomes the word 0xFFE2, which reads back
    // as -30 when sign-extended.
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

TEST(ColourModeWnd, HueColoursRunRoundTheCircle)
{
    // Between the corners one channel runs linearly: at 30 degrees green is 127.5, rounded up to
    // 128. 360 wraps round to the red of 0.
    const struct {
        double degrees;
        COLORREF colour;
    } cases[] = {{0, RGB(255, 0, 0)},   {60, RGB(255, 255, 0)}, {120, RGB(0, 255, 0)}, {180, RGB(0, 255, 255)},
                 {240, RGB(0, 0, 255)}, {300, RGB(255, 0, 255)}, {30, RGB(255, 128, 0)}, {360, RGB(255, 0, 0)}};
    for (const auto& each : cases)
        EXPECT_EQ(ColourModeWnd::HueColour(each.degrees), each.colour) << each.degrees;
}

TEST(ColourModeWnd, AStrip360WidePaintsColumnXWithHueX)
{
    ColourModeWnd strip;
    strip.SetColour(0, 0, 100, 0, ColourModeWnd::ModelHSL, ColourModeWnd::ChannelHue);
    // The near-black start colour is not on the hue circle, so a pixel left unpainted shows up as
    // a difference.
    TestSupport::DeviceCanvas canvas(360, 6, RGB(1, 2, 3));
    CDC dc;
    dc.Attach(canvas.dc);
    strip.Paint(&dc, CRect(0, 0, 360, 6));
    dc.Detach();
    // One column is one degree, from 0 to 359, and the expected colour ignores y, so the rows must
    // be alike.
    EXPECT_EQ(TestSupport::FirstDifference(canvas.dc, 360, 6, [](int x, int) { return ColourModeWnd::HueColour(x); }), "");
}

class HueStrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pane.CreateEx(0, AfxRegisterWndClass(0), u"Pane", WS_POPUP | WS_VISIBLE, 50, 50, 400, 60, nullptr, nullptr));
        ASSERT_TRUE(strip.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, 10, 10, 101, 12, pane.m_hWnd, nullptr));
        strip.SetColour(0, 0, 100, 0, ColourModeWnd::ModelHSL, ColourModeWnd::ChannelHue);
    }
    void TearDown() override
    {
        // Lets the button go even when a test ends in mid-drag, or the next test would start with
        // it held down.
        SetKeyDown(VK_LBUTTON, false);
        strip.DestroyWindow();
        pane.DestroyWindow();
    }
    void Press(int x)
    {
        // The key state changes before the message is sent, so a handler that asks for the
        // button's state finds it in agreement with the message.
        SetKeyDown(VK_LBUTTON, true);
        strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(x, 5));
    }
    void Move(int x) { strip.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(x, 5)); }
    void Release(int x)
    {
        SetKeyDown(VK_LBUTTON, false);
        strip.SendMessage(WM_LBUTTONUP, 0, At(x, 5));
    }

    PaneWnd pane;
    ColourModeWnd strip; // client width 101: x = 100 is the right end
};

TEST_F(HueStrip, APickIsReportedAsAFractionAndEndsOnce)
{
    // The fraction is x / 100, the client width less one. The long drag gives 50 / 100 = 0.5, then
    // -30 clamped to 0.0, 250 clamped to 1.0, and 75 / 100 = 0.75 as its end. The end takes the
    // release position even without a move before it: pressed at 20 and released at 400 gives 0.2,
    // then 1.0.
    const struct {
        const char* what;
        int press;
        std::vector<int> moves;
        int release;
        Picks picks;
    } cases[] = {
        {"click at the left end", 0, {}, 0, {{0, 0.0}, {1, 0.0}}},
        {"click at the right end", 100, {}, 100, {{0, 1.0}, {1, 1.0}}},
        {"drag past both ends", 50, {-30, 250}, 75, {{0, 0.5}, {0, 0.0}, {0, 1.0}, {1, 0.75}}},
        {"release outside", 20, {}, 400, {{0, 0.2}, {1, 1.0}}},
    };
    for (const auto& each : cases) {
        pane.picks.clear();
        Press(each.press);
        // With the capture, moves and the release reach the strip even outside its window.
        EXPECT_EQ(::GetCapture(), strip.m_hWnd) << each.what;
        for (int x : each.moves)
            Move(x);
        Release(each.release);
        EXPECT_EQ(pane.picks, each.picks) << each.what;
        EXPECT_EQ(::GetCapture(), nullptr) << each.what;
    }
}

TEST_F(HueStrip, MovesWithoutTheButtonAndLosingTheCaptureAreHandled)
{
    Move(30); // no capture, no button: nothing
    EXPECT_TRUE(pane.picks.empty());
    Press(30);
    pane.SetCapture(); // another window takes the mouse mid-drag
    // One pick comes from the press, the other is the end caused by losing the capture.
    ASSERT_EQ(pane.picks.size(), 2u);
    EXPECT_EQ(pane.picks[1].first, 1u);
    // Losing the capture brings no mouse position with it, so the end's fraction is held to its
    // range and not to a value.
    EXPECT_GE(pane.picks[1].second, 0.0);
    EXPECT_LE(pane.picks[1].second, 1.0);
    ::ReleaseCapture();
}

} // namespace
