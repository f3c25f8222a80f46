// Themed buttons in a bar window, driven with the pointer through the Qt host: hot, pressed and
// disabled states, the command on release, the hover poll that cools a button once the pointer
// has gone, the button under a point and its tooltip.
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/WinApp.h"
#include "platform/uihost/host/QtHost.h"
#include "resources/ResourceIds.h"
#include "src/controls/LumivaultStatusBar.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarBkGnd.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/imaging/BitmapFill.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/controls/ButtonCanvas.h"

namespace {

// This initialiser sits at namespace scope, so the call runs at program start, ahead of the test
// registrations further down and before any fixture creates a window.
const bool g_qt = TestSupport::UseQtHost();

// Records the commands its bar sends.
class CommandParent : public CWnd {
public:
    // One entry per command in the order they arrive, so a test can check both how many were sent
    // and which ones.
    std::vector<UINT> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // The low word of wParam holds the command identifier; the high word holds the
        // notification code and would spoil the comparison.
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

// The event goes straight to the widget behind the window, so the real pointer does not move.
// `button` is the one that changed and `held` the set still down after the event. Messages are
// pumped before returning, so whatever the handlers posted has taken effect when the caller checks
// the state.
void SendMouse(HWND hwnd, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QWidget* widget = GetHostWidget(hwnd);
    // A fatal assertion in a helper leaves only the helper; the calling test records the failure
    // and carries on.
    ASSERT_NE(widget, nullptr);
    // The global position is derived from the local one, so both describe the same point.
    QMouseEvent event(type, at, widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
    TestSupport::PumpMessages();
}

class Bar : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, but TearDown still runs.
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                    100, nullptr, nullptr));
        ASSERT_TRUE(bar.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 25}, &parent, 0xFFFF));
        button = new ThemeBtn;
        ASSERT_TRUE(button->Create(&bar, ID_ZOOM_IN, IDB_ZOOM_IN, u"PNG"));
        // The centre is the same point as `inside`, so a pointer event there meets the button.
        button->SetCentre(CPoint(12, 11));
        bar.AddButton(button);
        TestSupport::PumpMessages();
    }
    // Destroying the parent takes its child window, the bar, with it while the fixture's members
    // still exist.
    void TearDown() override { parent.DestroyWindow(); }

    // A move has no changed button. What tells a drag from a hover is the left button in the held
    // set.
    void Move(QPoint at, bool held = false)
    {
        SendMouse(bar.m_hWnd, QEvent::MouseMove, at, Qt::NoButton, held ? Qt::LeftButton : Qt::NoButton);
    }
    void Press(QPoint at) { SendMouse(bar.m_hWnd, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    // The held set describes the buttons after the event, so the release of the only button passes
    // none.
    void Release(QPoint at) { SendMouse(bar.m_hWnd, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
    // Joins the names of the set flags in a fixed order and drops the trailing space, so hot with
    // disabled reads "hot disabled". The checked flag is not reported: a button that is only
    // checked reads "normal".
    std::string State() const
    {
        const UINT state = button->GetState();
        std::string text;
        if (state & ThemeBtn::StateHot)
            text += "hot ";
        if (state & ThemeBtn::StatePressed)
            text += "pressed ";
        if (state & ThemeBtn::StateDisabled)
            text += "disabled ";
        return text.empty() ? "normal" : text.substr(0, text.size() - 1);
    }

    // Declared before the windows, so it is constructed first and destroyed last.
    CWinApp app{u"Lumivault"};
    CommandParent parent;
    ThemeBtnBarWnd bar;
    ThemeBtn* button = nullptr;
    const QPoint inside{12, 11};
    // Still inside the bar, which is 100 wide and 25 high, but clear of the button, so the bar
    // itself hears the pointer leave the button.
    const QPoint beside{70, 11};
};

TEST_F(Bar, ThePointerLightsPressesAndRunsTheButton)
{
    // The steps share one button and each starts where the previous one ended, so their order
    // matters. `commands` is a running total: it becomes 1 at the release on the button and must
    // stay 1 through the remaining steps.
    const struct {
        const char* what;
        std::function<void()> step;
        std::string state;
        size_t commands;
        bool captured;
    } steps[] = {
        {"the pointer enters", [&] { Move(inside); }, "hot", 0, false},
        {"the pointer leaves", [&] { Move(beside); }, "normal", 0, false},
        {"a press on it", [&] { Move(inside); Press(inside); }, "pressed", 0, true},
        {"held, the pointer leaves", [&] { Move(beside, true); }, "hot", 0, true},
        {"held, the pointer returns", [&] { Move(inside, true); }, "pressed", 0, true},
        {"the release on it", [&] { Release(inside); }, "hot", 1, false},
        {"a press, then the release beside it", [&] { Press(inside); Move(beside, true); Release(beside); }, "normal", 1,
         false},
        {"disabled, the pointer enters", [&] {
             // The flag is added to the current state, which is normal after the release beside
             // the button. The move that follows must then not add hot.
             button->SetState(button->GetState() | ThemeBtn::StateDisabled);
             Move(inside);
         },
         "disabled", 1, false},
        {"disabled, a click", [&] { Press(inside); Release(inside); }, "disabled", 1, false},
    };
    for (const auto& s : steps) {
        s.step();
        EXPECT_EQ(State(), s.state) << s.what;
        EXPECT_EQ(parent.commands.size(), s.commands) << s.what;
        // The bar holds the capture from the press until the release, also while the held pointer
        // is off the button.
        EXPECT_EQ(::GetCapture() == bar.m_hWnd, s.captured) << s.what;
    }
    // Of the three clicks only the one released on the enabled button sent anything.
    EXPECT_EQ(parent.commands, std::vector<UINT>{ID_ZOOM_IN});
}

TEST_F(Bar, TheHoverPollCoolsTheButtonOnceThePointerHasLeftTheWindow)
{
    Move(inside);
    ASSERT_EQ(State(), "hot");
    // Lighting the button also started the poll. The ticks below are delivered by calling OnNotify
    // directly, so the test does not wait for a timer.
    EXPECT_TRUE(bar.IsHoverTimerRunning());
    // A tick while the pointer is still inside keeps the button hot and the poll running.
    bar.ThemeBtnBar::OnNotify(ThemeBtnBar::HoverTimerKey);
    EXPECT_EQ(State(), "hot");
    EXPECT_TRUE(bar.IsHoverTimerRunning());
    // The bar hears nothing as the pointer goes; the next tick finds it outside.
    SendMouse(parent.m_hWnd, QEvent::MouseMove, QPoint(200, 60), Qt::NoButton, Qt::NoButton);
    bar.ThemeBtnBar::OnNotify(ThemeBtnBar::HoverTimerKey);
    EXPECT_EQ(State(), "normal");
    // The tick that cools the button also ends the poll; the next hover has to start it again.
    EXPECT_FALSE(bar.IsHoverTimerRunning());
}

TEST_F(Bar, TheButtonUnderAPointNamesItsCommandAndTooltip)
{
    const struct {
        POINT at;
        UINT id;
    } cases[] = {{{12, 11}, ID_ZOOM_IN}, {{70, 11}, 0}};
    for (const auto& c : cases) {
        // A value that neither case expects, so the 0 for the point beside the button proves that
        // the handler wrote it.
        UINT id = 12345;
        POINT at = c.at;
        // wParam points at the place for the answer and lParam at the point. Both are locals,
        // which works because SendMessage returns only after the handler has run.
        bar.SendMessage(WM_GETCMDIDFROMPOINT, reinterpret_cast<WPARAM>(&id), reinterpret_cast<LPARAM>(&at));
        EXPECT_EQ(id, c.id) << c.at.x;
    }
    POINT at{12, 11};
    // With no place to write the identifier to, the message returns 0 even though a button lies
    // under the point.
    EXPECT_EQ(bar.SendMessage(WM_GETCMDIDFROMPOINT, 0, reinterpret_cast<LPARAM>(&at)), 0);

    Move(inside);
    EXPECT_EQ(bar.GetToolTipText(), CString(u"Zoom In")) << "the part after the prompt";
    EXPECT_EQ(bar.GetToolTipCtrl().GetToolCount(), 1);
}

// The idle pass asks each bar for the prompt under the pointer: a shown bar under it puts its
// button's prompt on the main window's status bar; hidden or away from the pointer, it leaves it.
TEST_F(Bar, TheIdlePassShowsThePromptOnlyForAShownBarUnderThePointer)
{
    LumivaultStatusBar status;
    ASSERT_TRUE(status.Create(&parent));
    // Without a frame to lay it out, the status bar would lie over the button bar.
    status.MoveWindow(0, 50, 300, 25);
    // Has to be cleared on every way out from here on, the skip included: `parent` is destroyed
    // before `app`, which would otherwise keep a pointer to it.
    app.m_pMainWnd = &parent;
    POINT at{12, 11};
    bar.ClientToScreen(&at);
    QCursor::setPos(at.x, at.y);
    POINT now{};
    // The position is read back because some desktops ignore a request to move the pointer; the
    // test is then skipped instead of failing.
    GetCursorPos(&now);
    if (now.x != at.x || now.y != at.y) {
        app.m_pMainWnd = nullptr;
        GTEST_SKIP() << "the pointer cannot be moved here";
    }
    // Only the visibility differs between the cases; the pointer stays over the bar's place in
    // both.
    const struct {
        bool shown;
        bool changes;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        bar.ShowWindow(c.shown ? SW_SHOW : SW_HIDE);
        // The known text is put back for each case, so a prompt left by the shown case cannot pass
        // for a change in the hidden one.
        status.SetPaneText(0, u"before");
        bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        EXPECT_EQ(status.GetPaneText(0) != CString(u"before"), c.changes) << c.shown;
    }
    app.m_pMainWnd = nullptr;
}

TEST_F(Bar, AHiddenButtonReturnsAtItsInsertionPlace)
{
    auto* second = new ThemeBtn;
    ASSERT_TRUE(second->Create(&bar, ID_ZOOM_OUT, IDB_ZOOM_OUT, u"PNG"));
    // Hidden before it is added, so the bar files it among the hidden buttons, and the count below
    // is 2 after three additions.
    second->SetVisible(FALSE);
    bar.AddButton(second);
    auto* third = new ThemeBtn;
    ASSERT_TRUE(third->Create(&bar, ID_SELECTION_HOME, IDB_SELECTION_HOME, u"PNG"));
    bar.AddButton(third);
    ASSERT_EQ(bar.GetButtonCount(), 2);
    EXPECT_EQ(bar.GetButton(ID_ZOOM_OUT), second) << "found among the hidden";
    bar.ShowButton(second, TRUE);
    ASSERT_EQ(bar.GetButtonCount(), 3);
    // Index 1 lies between the fixture's button and the third one. A button simply appended when
    // shown again would be at index 2.
    EXPECT_EQ(bar.GetButtonAt(1), second);
    EXPECT_EQ(bar.GetHiddenButtonCount(), 0);
}

// What a button draws on white: the box of the pixels it changed and the darkest level there.
struct Drawing {
    // Right and bottom are exclusive, as usual for a rectangle.
    CRect box;
    int darkest = 255;
};

// `framePass` chooses between the frame and the picture, which are painted in separate passes, so
// each can be measured alone.
Drawing DrawOnWhite(ThemeBtn& button, BOOL framePass)
{
    Kernel::CPtr<LtUserMemBitmap> canvas = ButtonCanvas::PaintOnWhite(button, framePass, CSize(40, 30));
    EXPECT_TRUE(canvas);
    Drawing drawing;
    // Starts inside out, so the first changed pixel sets all four edges: one at (12, 5) gives (12,
    // 5, 13, 6). If nothing is drawn, the box stays inside out and `darkest` stays 255.
    drawing.box = CRect(40, 30, 0, 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const BYTE* p = canvas->GetScanLine(y) + x * 3;
            // The lowest of the three channels counts, so a pure colour is as dark as black: 255,
            // 0, 0 gives 0.
            const int level = std::min({p[0], p[1], p[2]});
            if (level == 255)
                continue;
            drawing.darkest = std::min(drawing.darkest, level);
            drawing.box = CRect(std::min<int>(drawing.box.left, x), std::min<int>(drawing.box.top, y),
                                std::max<int>(drawing.box.right, x + 1), std::max<int>(drawing.box.bottom, y + 1));
        }
    return drawing;
}

TEST_F(Bar, PressedPicturesShiftDisabledOnesFadeAndHotOnesGetAFrame)
{
    const Drawing plain = DrawOnWhite(*button, FALSE);
    // Without a visible picture the comparisons below would work on an inside-out box.
    ASSERT_LT(plain.darkest, 255);
    EXPECT_TRUE(button->GetRect(ThemeBtn::PartImage).PtInRect(plain.box.TopLeft()));
    EXPECT_EQ(DrawOnWhite(*button, TRUE).darkest, 255) << "no frame while normal";

    // SetState takes the whole set of flags, not a change to it, so every call below states all
    // that should hold.
    button->SetState(ThemeBtn::StatePressed);
    const Drawing pressed = DrawOnWhite(*button, FALSE);
    EXPECT_EQ(pressed.box.TopLeft(), CPoint(plain.box.left + 1, plain.box.top + 1)) << "classic look: right and down";

    button->SetState(ThemeBtn::StateHot);
    const Drawing frame = DrawOnWhite(*button, TRUE);
    // Raised: the light top and left edges vanish on white, the shadow closes the frame's far corner.
    const CRect frameRect = button->GetRect(ThemeBtn::PartFrame);
    EXPECT_EQ(frame.box.right, frameRect.right);
    EXPECT_EQ(frame.box.bottom, frameRect.bottom);
    EXPECT_LT(frame.box.left, plain.box.left);

    // Whether hot is stripped depends on the state before the call. Here the button is still
    // enabled, so both flags stay; the next call finds it disabled and loses hot.
    button->SetState(ThemeBtn::StateHot | ThemeBtn::StateDisabled);
    EXPECT_EQ(button->GetState(), ThemeBtn::StateHot | ThemeBtn::StateDisabled) << "set while it was enabled";
    button->SetState(ThemeBtn::StateHot | ThemeBtn::StateDisabled | ThemeBtn::StateChecked);
    EXPECT_EQ(button->GetState(), ThemeBtn::StateDisabled | ThemeBtn::StateChecked) << "hot stripped while disabled";
    button->SetState(ThemeBtn::StateDisabled);
    EXPECT_EQ(DrawOnWhite(*button, TRUE).darkest, 255) << "no frame while disabled";
    // The darkest pixel must be lighter by more than 60 levels: if the normal picture reaches 40,
    // the disabled one may not go below 101.
    EXPECT_GT(DrawOnWhite(*button, FALSE).darkest, plain.darkest + 60) << "the disabled picture is faded";
}

TEST(ThemeBtnBarBkGnd, ABackgroundOfTheSameSizeIsKeptAndAnotherSizeRenderedAgain)
{
    ThemeBtnBarBkGnd renderer;
    // Render fills this in: an empty pointer receives a new bitmap, and one of the right size is
    // kept.
    Kernel::CPtr<LtUserMemBitmap> target;
    renderer.Render(CRect(0, 0, 60, 25), FALSE, FALSE, RGB(250, 250, 250), RGB(200, 200, 200), RGB(255, 255, 255),
                    target);
    ASSERT_TRUE(target);
    // Used only to compare addresses, never to read pixels.
    const LtUserMemBitmap* first = target.GetPtr();
    // The gradient runs from the top colour down; the glow only lightens it.
    EXPECT_GT(target->GetScanLine(0)[0], target->GetScanLine(24)[0]);
    // Everything but the size differs from the first call, and the same bitmap object must still
    // be there afterwards.
    renderer.Render(CRect(0, 0, 60, 25), TRUE, TRUE, RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0), target);
    EXPECT_EQ(target.GetPtr(), first);
    renderer.Render(CRect(0, 0, 80, 25), FALSE, TRUE, RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0), target);
    EXPECT_NE(target.GetPtr(), first);
    EXPECT_EQ(target->GetWidth(), 80);
    CRect left, right;
    ASSERT_TRUE(renderer.BuildEdgePiece(25, left, right));
    // The left piece starts one column after the ridge and the right piece ends before it, its
    // right edge being exclusive, so the ridge column belongs to neither.
    EXPECT_EQ(left.left, ThemeBtnBarBkGnd::EdgeRidgeColumn + 1);
    EXPECT_EQ(right.right, ThemeBtnBarBkGnd::EdgeRidgeColumn);
    EXPECT_EQ(left.Height(), 25);
}

} // namespace
