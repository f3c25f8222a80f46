// Mouse presses in a tree view: a press waits for its release (a click) or for the mouse to leave
// the drag threshold (a drag), and only a click changes the selection; the desktop window, and
// the drag image locked to it.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/uihost/controls/TreeCtrl.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/DesktopWindow.h"
#include "platform/uihost/host/DragImage.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/SystemInfo.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/platform/uihost/controls/TreeTestSupport.h"

namespace {

using TestSupport::kTreeId;
using TestSupport::ShownDragImage;

// Plays mouse presses, moves and releases to a tree inside a dialog and compares what the dialog
// hears with what is expected. ClickDialog turns notifications into lines of text, and the
// TreeClick fixture builds it with three root items and works out the points to press. Two tests
// send window messages straight to the tree, one goes through Qt mouse events, and the last checks
// the desktop window and where a drag image lands. Mouse capture and the drag image are shared
// across the process, so a test must leave both free for the next.
const bool g_qt = TestSupport::UseQtHost();

// Keeps the low byte of each character, which is exact for the ASCII labels used here and would
// garble anything else.
std::string Narrow(const CString& text)
{
    std::string result;
    for (int i = 0; i < text.GetLength(); ++i)
        result += static_cast<char>(text[i]);
    return result;
}

// A parent that writes down what the tree tells it, with the selection and the drop highlight
// as they are when a click is told.
class ClickDialog : public CDialog {
public:
    CTreeCtrl tree;
    std::vector<std::string> events;
    // Makes the dialog answer NM_RCLICK with 1, meaning that it has dealt with the click and no
    // menu request should follow.
    bool answerRightClick = false;

    // A null item becomes "none", so an expected line can state that nothing was selected or
    // highlighted.
    std::string Name(HTREEITEM item) const { return item != nullptr ? Narrow(tree.GetItemText(item)) : "none"; }

protected:
    BOOL OnInitDialog() override
    {
        // Binds the member to the control made from the dialog template. The tests reach the
        // control through this member, so it has to happen while the dialog is being created.
        tree.SubclassDlgItem(kTreeId, this);
        return CDialog::OnInitDialog();
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        const auto* change = reinterpret_cast<const NMTREEVIEW*>(lParam);
        const std::string mouse = [&] { return change->action == TVC_BYMOUSE ? " mouse " : " other "; }();
        switch (header->code) {
        // The selection is read while the notification is still running, so the line shows the
        // order of events: with Pear selected and Fruit clicked it says Pear, because NM_CLICK
        // comes before the change.
        case NM_CLICK: events.push_back("NM_CLICK selected " + Name(tree.GetSelectedItem())); break;
        case NM_RCLICK:
            // A right click marks its item with the drop highlight and leaves the selection alone,
            // so the line holds both. The result set below counts as the dialog's answer because
            // the handler returns TRUE.
            events.push_back("NM_RCLICK selected " + Name(tree.GetSelectedItem()) + " drop " +
                             Name(tree.GetDropHilightItem()));
            *pResult = answerRightClick ? 1 : 0;
            return TRUE;
        case TVN_SELCHANGING: events.push_back("TVN_SELCHANGING" + mouse + Name(change->itemNew.hItem)); break;
        case TVN_SELCHANGED: events.push_back("TVN_SELCHANGED" + mouse + Name(change->itemNew.hItem)); break;
        case TVN_ITEMEXPANDED: events.push_back("TVN_ITEMEXPANDED " + Name(change->itemNew.hItem)); break;
        case TVN_BEGINDRAG: events.push_back("TVN_BEGINDRAG " + Name(change->itemNew.hItem)); break;
        case TVN_BEGINRDRAG: events.push_back("TVN_BEGINRDRAG " + Name(change->itemNew.hItem)); break;
        default: return CDialog::OnNotify(wParam, lParam, pResult);
        }
        *pResult = 0;
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CONTEXTMENU) {
            // A request made from the keyboard has no mouse position and carries -1 in place of
            // the screen point. Returning 0 here ends the request at this dialog.
            events.push_back(lParam == static_cast<LPARAM>(-1) ? "WM_CONTEXTMENU keyboard" : "WM_CONTEXTMENU");
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

using Lines = std::vector<std::string>;

class TreeClick : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.CreateIndirect(DialogText::Parse(TestSupport::kTreeDialog)));
        fruit = dialog.tree.InsertItem(u"Fruit");
        // The child is what gives Fruit an expand button to press.
        dialog.tree.InsertItem(u"Apple", fruit);
        pear = dialog.tree.InsertItem(u"Pear");
        leek = dialog.tree.InsertItem(u"Leek");
        dialog.ShowWindow(SW_SHOWNORMAL);
        // The events are not cleared after this, so a test that compares them without clearing
        // first relies on the set-up causing none that the dialog records.
        TestSupport::PumpMessages();
    }
    void TearDown() override
    {
        // A failed ASSERT can leave a test in the middle of a drag. The drag does not belong to
        // the dialog, so it is ended here, while the window it may be locked to still exists.
        ImageList_EndDrag();
        dialog.DestroyWindow();
    }
    POINT Label(HTREEITEM item) { return TestSupport::LabelCentre(dialog.tree, item); }
    // Finds the middle of the indent column just left of the label: with a label starting at 40
    // and an indent of 16 the x is 40 - 8 = 32. The cast keeps the subtraction signed.
    POINT Button(HTREEITEM item)
    {
        RECT label{};
        EXPECT_TRUE(dialog.tree.GetItemRect(item, &label, TRUE));
        return POINT{label.left - static_cast<LONG>(dialog.tree.GetIndent()) / 2, (label.top + label.bottom) / 2};
    }
    // SendMessage returns after the tree has handled the message, so the events it caused
    // synchronously can be compared straight away.
    LRESULT Tree(UINT message, WPARAM keys, POINT pt)
    {
        return dialog.tree.SendMessage(message, keys, MAKELPARAM(pt.x, pt.y));
    }
    ClickDialog dialog;
    HTREEITEM fruit = nullptr, pear = nullptr, leek = nullptr;
};

TEST_F(TreeClick, APressBecomesAClickOnReleaseOrADragPastTheThreshold)
{
    // The offsets below are chosen for a drag width of 4, which allows 2 pixels either side of the
    // press: 2 is still a click and 3 is a drag. Another width would make the cases meaningless,
    // so the test stops here.
    ASSERT_EQ(GetSystemMetrics(SM_CXDRAG), 4);
    enum Where { kFruitLabel, kFruitButton, kEmpty };
    struct Step {
        UINT message;
        // Not added up from step to step: {2, 2} followed by {-2, 0} moves the mouse 4 pixels
        // across, yet both points lie within 2 of the press.
        POINT offset; // from the point pressed
        Lines told;   // what the parent hears at this step
    };
    // Holds for cases that start with Pear selected, which the loop sees to before each one.
    const Lines leftClick = {"NM_CLICK selected Pear", "TVN_SELCHANGING mouse Fruit", "TVN_SELCHANGED mouse Fruit"};
    // Each case lists the steps with the exact lines expected at each, so an empty list asserts
    // silence. The press is the first step throughout, and the loop takes the button for the whole
    // case from it.
    const struct {
        const char* what;
        Where where;
        std::vector<Step> steps;
        const char* selectedAfter;
        UINT fruitStateDuring; // Fruit's drop highlight after the first step
    } cases[] = {
        {"a left click selects on the release, after NM_CLICK",
         kFruitLabel, {{WM_LBUTTONDOWN, {0, 0}, {}}, {WM_LBUTTONUP, {0, 0}, leftClick}}, "Fruit", 0},
        {"a left press moved within the threshold is still a click",
         kFruitLabel,
         {{WM_LBUTTONDOWN, {0, 0}, {}}, {WM_MOUSEMOVE, {2, 2}, {}}, {WM_MOUSEMOVE, {-2, 0}, {}}, {WM_LBUTTONUP, {2, 2}, leftClick}},
         "Fruit", 0},
        {"a left press moved past the threshold drags and keeps the selection",
         kFruitLabel,
         {{WM_LBUTTONDOWN, {0, 0}, {}}, {WM_MOUSEMOVE, {3, 0}, {"TVN_BEGINDRAG Fruit"}}, {WM_MOUSEMOVE, {20, 0}, {}},
          {WM_LBUTTONUP, {20, 0}, {}}},
         "Pear", 0},
        {"a left press upwards past the threshold drags too",
         kFruitLabel, {{WM_LBUTTONDOWN, {0, 0}, {}}, {WM_MOUSEMOVE, {0, -3}, {"TVN_BEGINDRAG Fruit"}}}, "Pear", 0},
        {"the expand button opens on the press and never drags",
         kFruitButton,
         {{WM_LBUTTONDOWN, {0, 0}, {"NM_CLICK selected Pear", "TVN_ITEMEXPANDED Fruit"}}, {WM_MOUSEMOVE, {0, 10}, {}},
          {WM_LBUTTONUP, {0, 10}, {}}},
         "Pear", 0},
        {"a left click in empty space tells the parent and selects nothing",
         kEmpty, {{WM_LBUTTONDOWN, {0, 0}, {}}, {WM_MOUSEMOVE, {10, 0}, {}}, {WM_LBUTTONUP, {10, 0}, {"NM_CLICK selected Pear"}}},
         "Pear", 0},
        {"a right click highlights the item until NM_RCLICK and the menu request are over",
         kFruitLabel,
         {{WM_RBUTTONDOWN, {0, 0}, {}},
          {WM_MOUSEMOVE, {1, 1}, {}},
          {WM_RBUTTONUP, {1, 1}, {"NM_RCLICK selected Pear drop Fruit", "WM_CONTEXTMENU"}}},
         "Pear", TVIS_DROPHILITED},
        {"a right press moved past the threshold drags without the highlight",
         kFruitLabel,
         {{WM_RBUTTONDOWN, {0, 0}, {}}, {WM_MOUSEMOVE, {0, 4}, {"TVN_BEGINRDRAG Fruit"}}, {WM_RBUTTONUP, {0, 4}, {}}},
         "Pear", TVIS_DROPHILITED},
        {"a right click in empty space still asks for a menu",
         kEmpty, {{WM_RBUTTONDOWN, {0, 0}, {}}, {WM_RBUTTONUP, {0, 0}, {"NM_RCLICK selected Pear drop none", "WM_CONTEXTMENU"}}},
         "Pear", 0},
        {"a press whose release went elsewhere ends without a click",
         kFruitLabel, {{WM_LBUTTONDOWN, {0, 0}, {}}, {WM_MOUSEMOVE, {1, 0}, {}}, {WM_LBUTTONUP, {1, 0}, {}}}, "Pear", 0},
    };
    RECT client{};
    dialog.tree.GetClientRect(&client);
    for (const auto& c : cases) {
        // Undoes what the previous case left: the button case opens Fruit, and a left click moves
        // the selection to it.
        dialog.tree.Expand(fruit, TVE_COLLAPSE);
        dialog.tree.SelectItem(pear);
        TestSupport::PumpMessages();
        dialog.events.clear();
        // The empty point is near the bottom left corner, so it depends on the few rows ending
        // well above the bottom of the tree.
        const POINT at = c.where == kFruitLabel ? Label(fruit) : c.where == kFruitButton ? Button(fruit) : POINT{5, client.bottom - 5};
        // This case is recognised by its description, so rewording that text would change the
        // messages sent.
        const bool lostRelease = std::string(c.what).find("elsewhere") != std::string::npos;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            const bool right = c.steps.front().message == WM_RBUTTONDOWN;
            // A release is sent with no button held, as the button has just gone up. In the lost
            // release case the later move also carries no button, which is how the tree learns
            // that the press is over; the release after it then finds nothing waiting.
            const bool held = step.message == WM_LBUTTONDOWN || step.message == WM_RBUTTONDOWN ||
                              (step.message == WM_MOUSEMOVE && !(lostRelease && i > 0));
            // Cleared for each step, so that a notification arriving one step early or late fails
            // at that step.
            dialog.events.clear();
            Tree(step.message, held ? (right ? MK_RBUTTON : MK_LBUTTON) : 0,
                 POINT{at.x + step.offset.x, at.y + step.offset.y});
            EXPECT_EQ(dialog.events, step.told) << c.what << ", step " << i;
            if (i == 0) {
                EXPECT_EQ(dialog.tree.GetItemState(fruit, TVIS_DROPHILITED), c.fruitStateDuring) << c.what;
                // The expand button has already acted on the press, so nothing is left to wait
                // for. A press in empty space does wait, because its NM_CLICK comes on the
                // release.
                EXPECT_EQ(::GetCapture(), c.where == kFruitButton ? nullptr : dialog.tree.m_hWnd)
                    << "a waiting press holds the mouse, " << c.what;
            }
        }
        EXPECT_EQ(dialog.Name(dialog.tree.GetSelectedItem()), c.selectedAfter) << c.what;
        EXPECT_EQ(dialog.tree.GetDropHilightItem(), nullptr) << "the highlight is given back, " << c.what;
        // The upward drag has no release among its steps, so here the capture must have been given
        // up when the drag began.
        EXPECT_EQ(::GetCapture(), nullptr) << c.what;
        ::ReleaseCapture();
    }
}

TEST_F(TreeClick, AnAnsweredRightClickAsksForNoMenuAndAnEarlierDropTargetComesBack)
{
    // Stands for a highlight that was there before the click. The right press borrows the
    // highlight for Pear and has to hand it back to Leek on the release.
    dialog.tree.SelectDropTarget(leek);
    dialog.answerRightClick = true;
    Tree(WM_RBUTTONDOWN, MK_RBUTTON, Label(pear));
    EXPECT_EQ(dialog.tree.GetDropHilightItem(), pear);
    EXPECT_EQ(dialog.tree.GetItemState(leek, TVIS_DROPHILITED), 0u) << "one drop target at a time";
    Tree(WM_RBUTTONUP, 0, Label(pear));
    // The press and the release together produce this one line: the answer of 1 has held back the
    // WM_CONTEXTMENU that would otherwise follow.
    EXPECT_EQ(dialog.events, Lines{"NM_RCLICK selected none drop Pear"});
    EXPECT_EQ(dialog.tree.GetDropHilightItem(), leek);

    // The host asks for a menu after every right release: the tree has dealt with that one, but
    // not with the next, nor with the keyboard's.
    POINT screen = Label(pear);
    dialog.tree.ClientToScreen(&screen);
    // Plays the host's part by sending the tree a menu request, and returns just the lines which
    // that request caused.
    const auto contextMenu = [&](LPARAM where) {
        dialog.events.clear();
        dialog.tree.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(dialog.tree.m_hWnd), where);
        return dialog.events;
    };
    // The same request is sent twice with different outcomes: the first uses up the tree's note
    // that the click was dealt with, and the second reaches the parent.
    EXPECT_EQ(contextMenu(MAKELPARAM(screen.x, screen.y)), Lines{});
    EXPECT_EQ(contextMenu(MAKELPARAM(screen.x, screen.y)), Lines{"WM_CONTEXTMENU"});
    Tree(WM_RBUTTONDOWN, MK_RBUTTON, Label(pear));
    Tree(WM_RBUTTONUP, 0, Label(pear));
    // A fresh right click has set that note again, but a keyboard request is a separate wish for a
    // menu and must get through in spite of it.
    EXPECT_EQ(contextMenu(static_cast<LPARAM>(-1)), Lines{"WM_CONTEXTMENU keyboard"});

    // An item deleted while it is pressed is neither selected nor dragged.
    dialog.events.clear();
    // Taken before the deletion, since a deleted item has no label to measure. Leek is the last
    // row, so no other item moves up under this point.
    const POINT onLeek = Label(leek);
    Tree(WM_LBUTTONDOWN, MK_LBUTTON, onLeek);
    dialog.tree.DeleteItem(leek);
    Tree(WM_LBUTTONUP, 0, onLeek);
    // NM_CLICK is still told, because the button did go down and up in the tree; the two selection
    // lines are what must be missing.
    EXPECT_EQ(dialog.events, Lines{"NM_CLICK selected none"});
    EXPECT_EQ(dialog.tree.GetSelectedItem(), nullptr);
}

TEST_F(TreeClick, OnScreenAClickSelectsAndARightClickAsksForOneMenu)
{
    QWidget* widget = GetHostWidget(dialog.tree.m_hWnd);
    ASSERT_NE(widget, nullptr);
    // Sends one Qt mouse event to the tree's widget and then pumps, so that menu requests or other
    // work queued by the host are also seen. Qt expects the buttons still down after the event,
    // hence NoButton on a release.
    const auto mouse = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, POINT at) {
        const QPointF local(at.x, at.y);
        QMouseEvent event(type, local, widget->mapToGlobal(local), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
        TestSupport::PumpMessages();
    };
    // The right click goes first because it must leave nothing selected. Its single WM_CONTEXTMENU
    // shows that the tree's own request and the host's do not both reach the parent.
    const struct {
        Qt::MouseButton button;
        Lines told;
        const char* selected;
    } cases[] = {
        {Qt::RightButton, {"NM_RCLICK selected none drop Leek", "WM_CONTEXTMENU"}, "none"},
        {Qt::LeftButton, {"NM_CLICK selected none", "TVN_SELCHANGING mouse Leek", "TVN_SELCHANGED mouse Leek"}, "Leek"},
    };
    for (const auto& c : cases) {
        dialog.events.clear();
        mouse(QEvent::MouseButtonPress, c.button, c.button, Label(leek));
        EXPECT_EQ(dialog.events, Lines{}) << "nothing until the release";
        mouse(QEvent::MouseButtonRelease, c.button, Qt::NoButton, Label(leek));
        EXPECT_EQ(dialog.events, c.told);
        EXPECT_EQ(dialog.Name(dialog.tree.GetSelectedItem()), c.selected);
        EXPECT_EQ(dialog.tree.GetDropHilightItem(), nullptr);
    }
}

TEST_F(TreeClick, TheDesktopWindowIsTheWholeScreenAndTheDragImageLocksToIt)
{
    HWND desktop = GetDesktopWindow();
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(GetDesktopWindow(), desktop) << "always the same window";
    EXPECT_TRUE(::IsWindow(desktop));
    const int x = GetSystemMetrics(SM_XVIRTUALSCREEN), y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    // The metrics give an origin and a size, so the far edges are sums. The origin can be negative
    // when a monitor lies left of or above the main one.
    const RECT screen{x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN), y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    ASSERT_GT(screen.right - screen.left, 0);
    RECT window{}, client{};
    ASSERT_TRUE(::GetWindowRect(desktop, &window));
    ASSERT_TRUE(::GetClientRect(desktop, &client));
    EXPECT_TRUE(EqualRect(&window, &screen));
    // An ordinary client rectangle starts at 0,0. The desktop's starts at the screen's origin, so
    // that its client coordinates are screen coordinates.
    EXPECT_TRUE(EqualRect(&client, &screen));
    // With the two systems equal, converting either way must leave the point as it is, negative
    // values included.
    POINT pt{37, -12};
    ASSERT_TRUE(::ClientToScreen(desktop, &pt));
    EXPECT_EQ(pt.x, 37);
    ASSERT_TRUE(::ScreenToClient(desktop, &pt));
    EXPECT_EQ(pt.y, -12);
    EXPECT_FALSE(::DestroyWindow(desktop)) << "never destroyed";
    EXPECT_TRUE(::IsWindow(desktop));
    EXPECT_EQ(::SendMessage(desktop, WM_GETTEXTLENGTH, 0, 0), 0);

    // A window given the desktop as its parent has no owner.
    HWND popup = ::CreateWindowEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 10, 10, desktop, nullptr, nullptr, nullptr);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(::GetParent(popup), nullptr);
    ::DestroyWindow(popup);

    // Locked to the desktop, the image goes at screen coordinates; locked to the tree, at the
    // tree's own.
    CImageList* image = dialog.tree.CreateDragImage(pear);
    ASSERT_NE(image, nullptr);
    // The hot spot of 4,3 is the part of the image held at the mouse, so the corner is expected 4
    // left of and 3 above each point given below.
    ASSERT_TRUE(image->BeginDrag(0, POINT{4, 3}));
    // The caller owns the image, and the drag goes on without it.
    delete image;
    // 140 - 4 and 150 - 3 give the corner 136,147.
    ASSERT_TRUE(ImageList_DragEnter(desktop, 140, 150));
    ASSERT_TRUE(ShownDragImage());
    EXPECT_EQ(ShownDragImage()->topLeft(), QPoint(136, 147));
    ASSERT_TRUE(ImageList_DragMove(200, 90));
    EXPECT_EQ(ShownDragImage()->topLeft(), QPoint(196, 87));
    // Leaving takes the image off the screen but does not end the drag, so it can enter the tree
    // below without another BeginDrag.
    ASSERT_TRUE(ImageList_DragLeave(desktop));
    EXPECT_FALSE(ShownDragImage());
    RECT tree{};
    dialog.tree.GetWindowRect(&tree);
    ASSERT_TRUE(ImageList_DragEnter(dialog.tree.m_hWnd, 10, 10));
    ASSERT_TRUE(ShownDragImage());
    // Counted from the corner of the tree's window: 10 - 4 = 6 across and 10 - 3 = 7 down.
    EXPECT_EQ(ShownDragImage()->topLeft(), QPoint(tree.left + 6, tree.top + 7));
    ImageList_DragLeave(dialog.tree.m_hWnd);
    ImageList_EndDrag();
}

} // namespace
