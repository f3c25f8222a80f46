// Tool bar and status bar in a frame: update handlers set their items' state, a click on a
// button sends its command, and the bars show what they hold.
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/ui/DocView.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/bars/ControlBars.h"
#include "platform/uihost/host/SystemInfo.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// Initialized for its side effect: the Qt environment has to be registered before the tests start
// running.
const bool g_qt = TestSupport::UseQtHost();

// The ids cover different mixes of handlers: IdHandled has a command handler but no update
// handler, and IdNobody has neither.
enum : UINT { IdDisabled = 100, IdChecked = 101, IdHandled = 102, IdNobody = 103, IdPane = 200 };

class TestFrame : public CFrameWnd {
public:
    int handled = 0;

protected:
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    void OnUpdatePane(CCmdUI* pCmdUI) { pCmdUI->SetText(u"3 items"); }
    void OnHandled() { ++handled; }
    // Does nothing, yet is needed: OnUpdateChecked sets the check without calling Enable, so the
    // button is enabled because a command handler exists. Without this one it would be disabled
    // like IdNobody.
    void OnChecked() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestFrame, CFrameWnd)
ON_UPDATE_COMMAND_UI(IdDisabled, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(IdChecked, OnUpdateChecked)
ON_UPDATE_COMMAND_UI(IdPane, OnUpdatePane)
ON_COMMAND(IdHandled, OnHandled)
ON_COMMAND(IdChecked, OnChecked)
END_MESSAGE_MAP()

void Pump()
{
    TestSupport::PumpMessages();
}

// Gives each test a visible 400 by 200 frame with both bars filled and laid out.
class Bars : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW)), u"Frame",
                                   WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr));
        ASSERT_TRUE(toolBar.Create(&frame));
        // The separator takes up an index of its own, so IdChecked is button 2 and IdNobody button
        // 4. The texts below have to follow the same order.
        const UINT buttons[] = {IdDisabled, ID_SEPARATOR, IdChecked, IdHandled, IdNobody};
        toolBar.SetButtons(buttons, 5);
        const char16_t* texts[] = {u"Off", u"", u"Checked", u"Handled", u"Nobody"};
        for (int i = 0; i < 5; ++i)
            toolBar.SetButtonText(i, texts[i]);
        ASSERT_TRUE(statusBar.Create(&frame));
        // Pane 0 has no command and shows the frame's messages; pane 1 is the one that
        // OnUpdatePane fills.
        const UINT panes[] = {ID_SEPARATOR, IdPane};
        statusBar.SetIndicators(panes, 2);
        statusBar.SetPaneInfo(1, IdPane, SBPS_NORMAL, 80);
        // Lays the bars out along the frame's edges, which the position and pixel checks rely on.
        RepositionFrameBars(&frame, nullptr);
    }
    void TearDown() override
    {
        // The windows go while the frame and bar objects still exist; pumping then runs whatever
        // the destruction left in the queue.
        frame.DestroyWindow();
        Pump();
    }
    TestFrame frame;
    CToolBar toolBar;
    CStatusBar statusBar;
};

TEST_F(Bars, UpdateHandlersSetButtonAndPaneState)
{
    // Does by hand what an idle round does. TRUE asks for items without a command handler to be
    // disabled, which is why IdNobody ends up disabled and IdHandled does not.
    frame.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0);
    struct Case {
        UINT id;
        bool disabled;
        bool checked;
    } cases[] = {{IdDisabled, true, false}, {IdChecked, false, true}, {IdHandled, false, false}, {IdNobody, true, false}};
    for (const Case& c : cases) {
        const UINT style = toolBar.GetButtonStyle(toolBar.CommandToIndex(c.id));
        EXPECT_EQ((style & TBBS_DISABLED) != 0, c.disabled) << c.id;
        EXPECT_EQ((style & TBBS_CHECKED) != 0, c.checked) << c.id;
    }
    EXPECT_EQ(toolBar.GetButtonStyle(1), static_cast<UINT>(TBBS_SEPARATOR));
    EXPECT_EQ(statusBar.GetPaneText(1), CString(u"3 items"));
    EXPECT_EQ(statusBar.GetPaneStyle(1) & SBPS_DISABLED, 0u) << "a pane without a command handler stays enabled";

    RECT bar;
    // The frame lies at 0,0 and is 200 high, so screen coordinates can be compared directly with
    // positions in the frame.
    toolBar.GetWindowRect(&bar);
    EXPECT_EQ(bar.top, 0);
    EXPECT_EQ(bar.bottom, toolBar.GetBarHeight());
    statusBar.GetWindowRect(&bar);
    EXPECT_EQ(bar.bottom, 200);
}

TEST_F(Bars, AClickOnAnEnabledButtonSendsItsCommand)
{
    // The disabled state comes from an update handler, so the update has to run before the clicks.
    frame.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0);
    QWidget* widget = GetHostWidget(toolBar.m_hWnd);
    ASSERT_NE(widget, nullptr);
    // Sends a press and a release to the middle of the item, straight to the bar's widget. The
    // release names the left button as its cause but lists no button as still held. Pumping
    // afterwards runs any queued messages before the count is read.
    auto click = [widget](const RECT& r) {
        const QPointF at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
        Pump();
    };
    RECT handled, disabled;
    toolBar.GetItemRect(toolBar.CommandToIndex(IdHandled), &handled);
    toolBar.GetItemRect(toolBar.CommandToIndex(IdDisabled), &disabled);
    click(handled);
    click(disabled);
    EXPECT_EQ(frame.handled, 1);
}

TEST_F(Bars, TheBarCommandsHideAndShowTheirBarsWhichAreCheckedWhileVisible)
{
    // Asks the frame for the state of a command as a menu would: the update must leave the item
    // enabled, and its check mark is returned.
    auto checked = [this](UINT id) {
        CCmdUI item;
        item.m_nID = id;
        item.DoUpdate(&frame, TRUE);
        EXPECT_TRUE(item.m_bEnabled) << id;
        return item.m_nCheck;
    };
    // Each command is sent twice, so the check goes 1, 0, 1 and the bar is visible again for the
    // next round.
    for (auto [id, bar] : {std::pair<UINT, CControlBar*>{ID_VIEW_TOOLBAR, &toolBar}, {ID_VIEW_STATUS_BAR, &statusBar}}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(checked(id), 1);
        frame.SendMessage(WM_COMMAND, id);
        EXPECT_FALSE(bar->IsWindowVisible());
        EXPECT_EQ(checked(id), 0);
        frame.SendMessage(WM_COMMAND, id);
        EXPECT_TRUE(bar->IsWindowVisible());
        EXPECT_EQ(checked(id), 1);
    }
    // A frame without such a bar leaves the command to the rest of the route.
    statusBar.DestroyWindow();
    // FALSE means that the frame did not handle the command, now that the status bar's window is
    // gone.
    EXPECT_EQ(frame.OnCmdMsg(ID_VIEW_STATUS_BAR, CN_COMMAND, nullptr, nullptr), FALSE);
}

TEST_F(Bars, TheBarsPaintTheirItems)
{
    // The check mark on IdChecked is set by its update handler, so the checked colour tested at
    // the end depends on this call.
    frame.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0);
    statusBar.ShowProgress(TRUE);
    // Fills the progress bar far enough for its middle to show the highlight colour.
    statusBar.SetProgressPos(100);
    const QImage image = RenderWindowImage(frame.m_hWnd);
    ASSERT_EQ(image.size(), QSize(400, 200));
    auto colour = [](int index) {
        const COLORREF c = GetSysColor(index);
        return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
    };
    EXPECT_EQ(image.pixelColor(399, 5), colour(COLOR_BTNFACE)) << "tool bar";
    EXPECT_EQ(image.pixelColor(200, 100), colour(COLOR_WINDOW)) << "frame";
    RECT progress;
    statusBar.GetProgressRect(&progress);
    // The progress rectangle is relative to the status bar, so the bar's top in the frame is
    // added. With a bar 20 high and a rectangle from 2 to 18, y would be 180 + 10 = 190.
    const int y = 200 - statusBar.GetBarHeight() + (progress.top + progress.bottom) / 2;
    EXPECT_EQ(image.pixelColor((progress.left + progress.right) / 2, y), colour(COLOR_HIGHLIGHT)) << "progress";
    RECT checked;
    toolBar.GetItemRect(toolBar.CommandToIndex(IdChecked), &checked);
    EXPECT_EQ(image.pixelColor(checked.left + 2, checked.top + 2), colour(COLOR_3DLIGHT)) << "checked button";
}

// The frame's message line: the idle text once the frame is up, the first line of a highlighted
// menu item's string, an empty line over a pop-up or separator, the idle text once the menu closes.
TEST_F(Bars, TheMessagePaneFollowsTheMenuHighlightAndFallsBackToTheIdleText)
{
    // The text after the line break must not reach the pane: IdHandled shows "Runs the handled
    // command" without "Handled".
    static const ResourceString strings[] = {
        {IdHandled, u"Runs the handled command\nHandled", 33},
        {IdNobody, u"No line break", 13},
        {AFX_IDS_IDLEMESSAGE, u"Ready", 5},
    };
    static const ResourceTable table{3, strings, 0, nullptr, 0, nullptr, 0, 0};
    ResourceHandleScope scope(RegisterResourceTable(&table));
    Pump(); // the frame posts its idle message when it is made
    EXPECT_EQ(statusBar.GetPaneText(0), CString(u"Ready"));

    // Any handle that is not null will do here, since it only has to differ from the null menu
    // that marks closing.
    const HMENU menu = reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(1));
    struct Case {
        UINT item;
        UINT flags;
        HMENU menu;
        const char16_t* shown;
    } cases[] = {
        {IdHandled, 0, menu, u"Runs the handled command"},
        {IdNobody, 0, menu, u"No line break"},
        {2, 0x0010, menu, u""},               // a pop-up
        {0, 0x0800, menu, u""},               // a separator
        {64999, 0, menu, u""},                // no string at all
        {0, 0xFFFF, nullptr, u"Ready"},       // the menu closed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The item goes into the low word and the flags into the high word. A closed menu is flags
        // 0xFFFF together with a null handle, which sets it apart from the separator, whose item
        // is 0 as well.
        frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(c.item, c.flags), reinterpret_cast<LPARAM>(c.menu));
        EXPECT_EQ(statusBar.GetPaneText(0), CString(c.shown));
    }

    // A text of its own stays until something else is tracked; idle time then catches up.
    frame.SetMessageText(u"Over the photo");
    // Nothing new is being tracked, so this idle round must leave the frame's own text alone.
    frame.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(statusBar.GetPaneText(0), CString(u"Over the photo"));
    // Changing the tracked id does not itself update the pane; the idle round after it notices the
    // change and loads the idle text.
    frame.m_nIDTracking = AFX_IDS_IDLEMESSAGE;
    frame.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(statusBar.GetPaneText(0), CString(u"Ready"));
}

} // namespace
