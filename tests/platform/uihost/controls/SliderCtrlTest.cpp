// Slider controls: the user's drags, clicks and keys move the thumb first and then tell the
// parent; positions the program sets stay within the range and tell nobody.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/uihost/controls/SliderCtrl.h"
#include "platform/uihost/host/Input.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// Sends a slider set commands, keys and mouse messages, and checks which scroll messages reach its
// parent and where the thumb ends. The fixture makes a real parent window with one child slider,
// and Run clears the parent's record, performs a change, pumps waiting messages and returns what
// was recorded. The parent notes the slider's own position while it handles each message, so a
// line also proves that the thumb had moved before the parent was told. This constant exists for
// the call in its initialiser, which selects the Qt host.
const bool g_qt = TestSupport::UseQtHost();

using Lines = std::vector<std::string>;

// Records each scroll message as "code position slider-position".
class SliderParent : public CWnd {
public:
    Lines events;
    // Set by the fixture once the slider exists. OnHScroll reads through it without a null check,
    // so it must be set before any scroll message can arrive.
    CSliderCtrl* slider = nullptr;

protected:
    void OnHScroll(UINT code, UINT position, CScrollBar*)
    {
        events.push_back(std::to_string(code) + " " + std::to_string(position) + " " +
                         std::to_string(slider->GetPos()));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SliderParent, CWnd)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

class Slider : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                    100, nullptr, nullptr));
        ASSERT_TRUE(slider.Create(WS_VISIBLE | TBS_NOTICKS, RECT{10, 10, 130, 30}, &parent, 603));
        parent.slider = &slider;
        // The range comes before the position, because SetPos keeps the value inside the range in
        // force at that moment.
        slider.SetRange(0, 100);
        slider.SetPos(50);
    }
    void TearDown() override { parent.DestroyWindow(); }
    Lines Run(const std::function<void()>& change)
    {
        parent.events.clear();
        change();
        TestSupport::PumpMessages();
        return parent.events;
    }
    // The slider is 20 pixels high, so y 10 is its middle line. Only x matters to the cases: 2 is
    // near the left end and 400 is far past the 120 pixel width.
    LPARAM At(int x) { return MAKELPARAM(x, 10); }
    int ThumbCentre()
    {
        RECT thumb{};
        slider.GetThumbRect(&thumb);
        return (thumb.left + thumb.right) / 2;
    }

    SliderParent parent;
    CSliderCtrl slider;
};

TEST_F(Slider, TheUserMovesTheThumbAndThenTellsTheParent)
{
    // The first number in an expected line is the TB_ code: 0 line up, 2 page up, 3 page down, 4
    // thumb position, 5 thumb track, 7 bottom, 8 end of tracking. The second is non-zero only for
    // codes 4 and 5.
    const struct {
        const char* what;
        std::function<void()> change;
        Lines expected;
        int position;
    } cases[] = {
        {"SetPos", [&] { slider.SetPos(70); }, {}, 70},
        {"SetPos beyond the range", [&] { slider.SetPos(500); }, {}, 100},
        {"Left", [&] { slider.SendMessage(WM_KEYDOWN, VK_LEFT); }, {"0 0 49", "8 0 49"}, 49},
        {"End", [&] { slider.SendMessage(WM_KEYDOWN, VK_END); }, {"7 0 100", "8 0 100"}, 100},
        {"Page Down at the end", [&] {
             slider.SetPos(100);
             slider.SendMessage(WM_KEYDOWN, VK_NEXT);
         },
         {"3 0 100", "8 0 100"}, 100},
        {"a click left of the thumb", [&] {
             // The page size is a fifth of 0..100, so one click takes the thumb from 50 to 30.
             slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(2));
             slider.SendMessage(WM_LBUTTONUP, 0, At(2));
         },
         {"2 0 30", "8 0 30"}, 30},
        {"a thumb drag past the far end", [&] {
             const int from = ThumbCentre();
             slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(from));
             slider.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(400));
             slider.SendMessage(WM_LBUTTONUP, 0, At(400));
         },
         {"5 100 100", "4 100 100", "8 0 100"}, 100},
        {"a drag while disabled", [&] {
             // SendMessage hands input straight to the window, so the slider itself has to ignore
             // it while disabled.
             slider.EnableWindow(FALSE);
             slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(ThumbCentre()));
             slider.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(400));
             slider.SendMessage(WM_LBUTTONUP, 0, At(400));
             slider.SendMessage(WM_KEYDOWN, VK_END);
             slider.EnableWindow(TRUE);
         },
         {}, 50},
    };
    for (const auto& c : cases) {
        // Each case starts from 50, whatever the one before it left.
        slider.SetPos(50);
        EXPECT_EQ(Run(c.change), c.expected) << c.what;
        EXPECT_EQ(slider.GetPos(), c.position) << c.what;
    }
}

TEST_F(Slider, AClickGivesItTheKeysWithoutATabStop)
{
    // The focus starts elsewhere, so the click must be what brings it to a slider created without
    // WS_TABSTOP.
    parent.SetFocus();
    slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(2));
    slider.SendMessage(WM_LBUTTONUP, 0, At(2));
    EXPECT_EQ(::GetFocus(), slider.m_hWnd);
}

TEST_F(Slider, ANewRangeKeepsThePositionInside)
{
    slider.SetPos(80);
    slider.SetRange(0, 60);
    EXPECT_EQ(slider.GetPos(), 60);
    int low = -1, high = -1;
    slider.GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 60);
    EXPECT_EQ(slider.GetPageSize(), 12) << "a fifth of the range until one is set";
}

} // namespace
