// Dragging in a tree view: the drag begins only past the drag threshold, the parent runs it with
// the item's drag image and the drop highlight, and the image goes when the drag ends.
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/uihost/controls/TreeCtrl.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/DragImage.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/platform/uihost/controls/TreeTestSupport.h"

namespace {

using TestSupport::kTreeId;
using TestSupport::ShownDragImage;

// Drives a whole tree drag by messages and checks when it begins, where its image is drawn and
// what is left afterwards. Presses and first moves go to the tree, which tells DragDialog that a
// drag has begun; the dialog then shows the image, captures the mouse and handles the later moves
// and the release itself. Calls must keep the order BeginDrag, DragEnter, DragMove, DragLeave,
// EndDrag. The image belongs to the process and not to a dialog, so the fixture ends any drag
// still running before it destroys the window.
const bool g_qt = TestSupport::UseQtHost();

// A parent that runs a tree drag as the program's panes do: the drag image locked to the tree,
// the drop target following the mouse, everything undone on release.
class DragDialog : public CDialog {
public:
    CTreeCtrl tree;
    // Holds copies, because the structure behind a notification need not outlive the call.
    std::vector<NMTREEVIEW> begun;
    // Filled together with begun but not cleared with it, so the two do not match by index; the
    // test reads the last entry.
    std::vector<UINT> codes;
    // True from the start of a left drag to its release. While it is set, WindowProc takes the
    // dialog's mouse moves and the left release for the drag.
    bool dragging = false;

protected:
    BOOL OnInitDialog() override
    {
        tree.SubclassDlgItem(kTreeId, this);
        return CDialog::OnInitDialog();
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code != TVN_BEGINDRAG && header->code != TVN_BEGINRDRAG)
            return CDialog::OnNotify(wParam, lParam, pResult);
        const auto* drag = reinterpret_cast<const NMTREEVIEW*>(lParam);
        begun.push_back(*drag);
        codes.push_back(header->code);
        // A right drag is recorded but not run: it gets no image and no capture, and dragging
        // stays false.
        if (header->code == TVN_BEGINDRAG) {
            CImageList* image = tree.CreateDragImage(drag->itemNew.hItem);
            EXPECT_NE(image, nullptr);
            if (image != nullptr) {
                image->BeginDrag(0, POINT{8, 8});
                delete image; // the drag keeps its own copy
                // The image is locked to the tree, so this point and those given to DragMove are
                // counted from the tree and not from the dialog.
                CImageList::DragEnter(&tree, drag->ptDrag);
                // Sends the rest of the mouse input to the dialog, which is where the moves and
                // the release are handled.
                SetCapture();
                dragging = true;
            }
        }
        *pResult = 0;
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (dragging && message == WM_MOUSEMOVE) {
            // The mouse position arrives in the dialog's coordinates, while HitTest and DragMove
            // need the tree's; the two conversions below go by way of the screen. The signed
            // macros matter because a captured mouse can be left of or above the dialog.
            POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ::ClientToScreen(m_hWnd, &pt);
            ::ScreenToClient(tree.m_hWnd, &pt);
            // The image is hidden while the highlight changes, so that the rows are repainted
            // without it lying on top, and shown again before it moves.
            CImageList::DragShowNolock(FALSE);
            // Off every row HitTest gives null, which clears the highlight.
            tree.SelectDropTarget(tree.HitTest(pt));
            CImageList::DragShowNolock(TRUE);
            CImageList::DragMove(pt);
            return 0;
        }
        if (dragging && message == WM_LBUTTONUP) {
            // Cleared first, so that messages arriving during the clean-up take the ordinary path.
            // The image is then taken down before the highlight and the capture are let go.
            dragging = false;
            CImageList::DragLeave(&tree);
            CImageList::EndDrag();
            tree.SelectDropTarget(nullptr);
            ReleaseCapture();
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

class TreeDrag : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.CreateIndirect(DialogText::Parse(TestSupport::kTreeDialog)));
        fruit = dialog.tree.InsertItem(u"Fruit");
        pear = dialog.tree.InsertItem(u"Pear");
        leek = dialog.tree.InsertItem(u"Leek");
        dialog.ShowWindow(SW_SHOWNORMAL);
        TestSupport::PumpMessages();
    }
    void TearDown() override
    {
        ImageList_EndDrag();
        dialog.DestroyWindow();
    }
    POINT Centre(HTREEITEM item) { return TestSupport::LabelCentre(dialog.tree, item); }
    LRESULT Tree(UINT message, WPARAM keys, POINT pt)
    {
        return dialog.tree.SendMessage(message, keys, MAKELPARAM(pt.x, pt.y));
    }
    // A mouse move in the dialog at a point of the tree's client area.
    void MoveOver(POINT inTree)
    {
        ::ClientToScreen(dialog.tree.m_hWnd, &inTree);
        ::ScreenToClient(dialog.m_hWnd, &inTree);
        // Sent to the dialog because it holds the capture during a drag. WindowProc converts the
        // point back, so the tree sees the point the caller gave.
        dialog.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(inTree.x, inTree.y));
    }
    DragDialog dialog;
    HTREEITEM fruit = nullptr, pear = nullptr, leek = nullptr;
};

TEST_F(TreeDrag, ADragBeginsOnlyOnceTheMouseLeavesTheThreshold)
{
    // The offsets assume a width of 4, that is 2 pixels either side of the press.
    ASSERT_EQ(GetSystemMetrics(SM_CXDRAG), 4);
    const struct {
        const char* what;
        // Measured from the press and not from the move before: {2, 2} and then {-2, -2} is a
        // swing of 4 pixels that stays inside.
        std::vector<POINT> moves; // offsets from the press, with the button held
        bool releaseFirst;
        bool begins;
    } cases[] = {
        {"two pixels across", {{1, 0}, {2, 0}}, false, false},
        {"two pixels down and across", {{2, 2}, {-2, -2}}, false, false},
        {"three pixels across", {{1, 0}, {3, 0}, {6, 0}}, false, true},
        {"three pixels up", {{0, -3}}, false, true},
        {"moved after the release", {{5, 5}}, true, false},
    };
    for (const auto& c : cases) {
        dialog.begun.clear();
        const POINT at = Centre(pear);
        Tree(WM_LBUTTONDOWN, MK_LBUTTON, at);
        if (c.releaseFirst)
            Tree(WM_LBUTTONUP, 0, at);
        for (const POINT& move : c.moves)
            Tree(WM_MOUSEMOVE, c.releaseFirst ? 0 : MK_LBUTTON, POINT{at.x + move.x, at.y + move.y});
        // Exactly one notification is wanted: the case with moves to 3 and then 6 pixels crosses
        // at 3, and the move to 6 must not begin a second drag. It is an ASSERT because begun[0]
        // is read next.
        ASSERT_EQ(dialog.begun.size(), c.begins ? 1u : 0u) << c.what;
        if (c.begins) {
            EXPECT_EQ(dialog.begun[0].itemNew.hItem, pear) << c.what;
            // When the threshold is crossed at x + 3, the point reported is still x, so the image
            // starts where the item was taken hold of.
            EXPECT_EQ(dialog.begun[0].ptDrag.x, at.x) << "the point pressed, " << c.what;
            EXPECT_EQ(dialog.begun[0].ptDrag.y, at.y) << c.what;
            // A running drag is ended by the dialog, so the release goes there; a press that never
            // became a drag is ended in the tree.
            dialog.SendMessage(WM_LBUTTONUP, 0, 0);
        } else {
            Tree(WM_LBUTTONUP, 0, at);
        }
    }
    // A press off every item, and a right-button drag.
    dialog.begun.clear();
    RECT client{};
    dialog.tree.GetClientRect(&client);
    Tree(WM_LBUTTONDOWN, MK_LBUTTON, POINT{5, client.bottom - 5});
    // Twenty pixels each way is far past the threshold, so the missing item is what stops the
    // drag.
    Tree(WM_MOUSEMOVE, MK_LBUTTON, POINT{25, client.bottom - 25});
    EXPECT_TRUE(dialog.begun.empty()) << "nothing is dragged from empty space";
    Tree(WM_LBUTTONUP, 0, POINT{25, client.bottom - 25});
    Tree(WM_RBUTTONDOWN, MK_RBUTTON, Centre(leek));
    Tree(WM_MOUSEMOVE, MK_RBUTTON, POINT{Centre(leek).x + 10, Centre(leek).y});
    // If the right drag had not begun, the last code would be the TVN_BEGINDRAG of an earlier
    // case, and the check would fail.
    ASSERT_EQ(dialog.codes.back(), static_cast<UINT>(TVN_BEGINRDRAG));
    EXPECT_EQ(dialog.begun.back().itemNew.hItem, leek);
}

TEST_F(TreeDrag, TheDropHighlightAndTheImageFollowTheMouseAndGoAtTheEnd)
{
    const POINT start = Centre(fruit);
    Tree(WM_LBUTTONDOWN, MK_LBUTTON, start);
    EXPECT_FALSE(ShownDragImage()) << "no image before the drag begins";
    // Five pixels down begins the drag, and the dialog shows the image before this call returns.
    Tree(WM_MOUSEMOVE, MK_LBUTTON, POINT{start.x, start.y + 5});
    ASSERT_TRUE(dialog.dragging);
    const std::optional<QRect> entered = ShownDragImage();
    ASSERT_TRUE(entered) << "the drag shows the item's image";
    RECT tree{}, label{};
    dialog.tree.GetWindowRect(&tree);
    dialog.tree.GetItemRect(fruit, &label, TRUE);
    // The image is placed by the point pressed, not by the move 5 pixels lower, less the hot spot
    // of 8,8: a window at 100 and a press at 40 give a left edge of 132.
    EXPECT_EQ(entered->topLeft(), QPoint(tree.left + start.x - 8, tree.top + start.y - 8))
        << "the hot spot sits at the point given, counted from the locked window's corner";
    EXPECT_GE(entered->width(), label.right - label.left) << "the image holds the label";

    // Pear comes first and Leek second, so that after the loop Pear shows whether an old target
    // loses its highlight.
    for (HTREEITEM target : {pear, leek}) {
        const POINT over = Centre(target);
        MoveOver(over);
        EXPECT_EQ(dialog.tree.GetDropHilightItem(), target);
        EXPECT_EQ(dialog.tree.GetItemState(target, TVIS_DROPHILITED), static_cast<UINT>(TVIS_DROPHILITED));
        EXPECT_EQ(dialog.tree.GetItemState(fruit, TVIS_DROPHILITED), 0u);
        const std::optional<QRect> shown = ShownDragImage();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->topLeft(), QPoint(tree.left + over.x - 8, tree.top + over.y - 8));
    }
    EXPECT_EQ(dialog.tree.GetItemState(pear, TVIS_DROPHILITED), 0u) << "one drop target at a time";
    POINT position{}, hotspot{};
    EXPECT_NE(ImageList_GetDragImage(&position, &hotspot), nullptr);
    EXPECT_EQ(hotspot.x, 8);

    // The position is of no use to the dialog here: it ends the drag wherever the button is
    // released.
    dialog.SendMessage(WM_LBUTTONUP, 0, 0);
    EXPECT_FALSE(ShownDragImage()) << "the image goes with the drag";
    EXPECT_EQ(ImageList_GetDragImage(nullptr, nullptr), nullptr);
    EXPECT_EQ(dialog.tree.GetDropHilightItem(), nullptr);
}

TEST_F(TreeDrag, ImageHidesWithoutLeavingAndABadImageStartsNoDrag)
{
    CImageList* image = dialog.tree.CreateDragImage(pear);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetImageCount(), 1);
    // The image list holds one image, so 0 is the last valid index. The failed start leaves no
    // drag behind, which is why the DragEnter after it fails too.
    EXPECT_FALSE(image->BeginDrag(1, POINT{0, 0})) << "there is no image 1";
    EXPECT_FALSE(CImageList::DragEnter(&dialog.tree, POINT{0, 0}));
    // With a hot spot of 0,0 the corner of the image falls exactly on the point given.
    ASSERT_TRUE(image->BeginDrag(0, POINT{0, 0}));
    delete image;
    EXPECT_FALSE(ShownDragImage()) << "shown only once entered";
    ASSERT_TRUE(CImageList::DragEnter(nullptr, POINT{40, 50}));
    ASSERT_TRUE(ShownDragImage());
    EXPECT_EQ(ShownDragImage()->topLeft(), QPoint(40, 50)) << "without a window, screen coordinates";
    // Hiding keeps the drag entered, so showing it again needs neither a window nor a position.
    CImageList::DragShowNolock(FALSE);
    EXPECT_FALSE(ShownDragImage());
    CImageList::DragShowNolock(TRUE);
    EXPECT_TRUE(ShownDragImage());
    CImageList::DragLeave(nullptr);
    EXPECT_FALSE(ShownDragImage());
    // Three states are told apart here: hidden, left and ended. The drag's image can be asked for
    // until EndDrag.
    EXPECT_NE(CImageList::GetDragImage(nullptr, nullptr), nullptr) << "left, but not ended";
    CImageList::EndDrag();
    EXPECT_EQ(CImageList::GetDragImage(nullptr, nullptr), nullptr);
    // No item means no image, and the null has to be checked before BeginDrag is called on it.
    EXPECT_EQ(dialog.tree.CreateDragImage(nullptr), nullptr);
}

} // namespace
