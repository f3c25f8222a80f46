// Tree views and list views: which change notifies, hit testing and item rectangles, expanding,
// label editing, check boxes, states, sorting and the item walk.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/uihost/controls/ListCtrl.h"
#include "platform/uihost/controls/TreeCtrl.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/Input.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// Checks tree and list controls through the notifications they send and the state they report.
// NotifyDialog holds one control of each kind and writes their notifications as text, while its
// flags decide how it answers them. The fixture fills both controls and clears the log; its Run
// method then performs one change and returns the lines that change caused. Several tests keep
// their cases in a table whose rows build on each other, so the order of those rows is part of the
// test.
const bool g_qt = TestSupport::UseQtHost();

// These must match the control numbers written in the template below, as SubclassDlgItem and
// OnNotify find the controls by them.
constexpr int kTree = 200, kList = 201;

// The tests lean on these styles: TVS_CHECKBOXES adds the column that ButtonOf steps over,
// TVS_EDITLABELS allows EditLabel, and LVS_REPORT gives the list its columns and header.
const char kTemplate[] = "DIALOG 0 0 300 200 \"Trees\"\n"
                         "CONTROL 200 SysTreeView32 \"\" 7 7 120 150 TVS_HASBUTTONS TVS_HASLINES TVS_LINESATROOT "
                         "TVS_EDITLABELS TVS_CHECKBOXES WS_BORDER WS_TABSTOP\n"
                         "CONTROL 201 SysListView32 \"\" 135 7 158 150 LVS_REPORT LVS_SHOWSELALWAYS WS_TABSTOP\n"
                         "END\n";

// A null pointer gives an empty string. Each character is cut to its low byte, which is enough for
// the ASCII texts used here.
std::string Narrow(LPCTSTR text)
{
    std::string result;
    for (; text != nullptr && *text != 0; ++text)
        result += static_cast<char>(*text);
    return result;
}

// A dialog that writes each notification of its controls down as a line of text.
class NotifyDialog : public CDialog {
public:
    std::vector<std::string> events;
    CTreeCtrl tree;
    CListCtrl list;
    // The answers the dialog gives: the two refusals make it return nonzero to the question asked
    // before a change, acceptLabel decides whether an edited text is kept, and fillOnExpand makes
    // it add a child to an empty item as it opens.
    bool refuseSelection = false, refuseExpand = false, acceptLabel = true, fillOnExpand = false;
    std::string labelText;

protected:
    BOOL OnInitDialog() override
    {
        tree.SubclassDlgItem(kTree, this);
        list.SubclassDlgItem(kList, this);
        return CDialog::OnInitDialog();
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // Drawing notifications depend on how often the controls are painted, so writing them down
        // would make the logs unpredictable.
        if (header->code == NM_CUSTOMDRAW)
            return CDialog::OnNotify(wParam, lParam, pResult);
        // Tree says whether it knew the code; one that it did not know goes on to the base class
        // and leaves no line.
        if (header->idFrom == kTree)
            return Tree(header, pResult) || CDialog::OnNotify(wParam, lParam, pResult);
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
        // Handled before the item fields are read, because a key notification carries a key and
        // not an item.
        if (header->code == LVN_KEYDOWN) {
            events.push_back("LVN_KEYDOWN");
            return TRUE;
        }
        std::string line = ListName(header->code) + " " + std::to_string(change->iItem);
        // States are written as numbers, old>new. With focused as 1 and selected as 2, an item
        // that gains both reads 0>3.
        if (header->code == LVN_ITEMCHANGED || header->code == LVN_ITEMCHANGING)
            line += " " + std::to_string(change->uOldState) + ">" + std::to_string(change->uNewState);
        if (header->code == LVN_COLUMNCLICK)
            line += " column " + std::to_string(change->iSubItem);
        events.push_back(line);
        *pResult = 0;
        return TRUE;
    }

private:
    std::string ItemName(HTREEITEM item) const { return item == nullptr ? "none" : Narrow(tree.GetItemText(item)); }

    // Writes one line for a tree notification and puts the dialog's answer in pResult. The answer
    // starts at 0, which lets a change go ahead; the refusal and label cases below replace it.
    bool Tree(const NMHDR* header, LRESULT* pResult)
    {
        const auto* change = reinterpret_cast<const NMTREEVIEW*>(header);
        const auto* display = reinterpret_cast<const NMTVDISPINFO*>(header);
        // Indexed by the action code, in the order of TVC_UNKNOWN, TVC_BYMOUSE and TVC_BYKEYBOARD;
        // the remainder keeps an unexpected value inside the table.
        static const char* const actions[] = {"unknown", "mouse", "keyboard"};
        *pResult = 0;
        switch (header->code) {
        case TVN_SELCHANGING:
        case TVN_SELCHANGED:
            // Both the question before the change and the report after it share this line, but a
            // refusal is given to TVN_SELCHANGING alone, since afterwards there is nothing left to
            // stop.
            events.push_back(std::string(header->code == TVN_SELCHANGING ? "TVN_SELCHANGING " : "TVN_SELCHANGED ") +
                             actions[change->action % 3] + " " + ItemName(change->itemOld.hItem) + ">" +
                             ItemName(change->itemNew.hItem));
            *pResult = header->code == TVN_SELCHANGING && refuseSelection;
            return true;
        case TVN_ITEMEXPANDING:
        case TVN_ITEMEXPANDED:
            events.push_back(std::string(header->code == TVN_ITEMEXPANDING ? "TVN_ITEMEXPANDING " : "TVN_ITEMEXPANDED ") +
                             (change->action == TVE_EXPAND ? "expand " : "collapse ") + ItemName(change->itemNew.hItem));
            // The child is added while the tree is still asking, so it exists by the time the item
            // opens. The check for an existing child keeps a second opening from adding another.
            if (header->code == TVN_ITEMEXPANDING && fillOnExpand && tree.GetChildItem(change->itemNew.hItem) == nullptr)
                tree.InsertItem(u"Loaded", change->itemNew.hItem);
            *pResult = header->code == TVN_ITEMEXPANDING && refuseExpand;
            return true;
        // The item going away is in itemOld, and its text can still be read at this point.
        case TVN_DELETEITEM: events.push_back("TVN_DELETEITEM " + ItemName(change->itemOld.hItem)); return true;
        case TVN_BEGINLABELEDIT: events.push_back("TVN_BEGINLABELEDIT " + Narrow(display->item.pszText)); return true;
        case TVN_ENDLABELEDIT:
            // A null text means that the edit was given up. The answer set below matters for a
            // text that was typed: nonzero keeps it, zero leaves the old label.
            labelText = display->item.pszText == nullptr ? "(cancelled)" : Narrow(display->item.pszText);
            events.push_back("TVN_ENDLABELEDIT " + labelText);
            *pResult = acceptLabel;
            return true;
        case TVN_KEYDOWN: events.push_back("TVN_KEYDOWN"); return true;
        case NM_CLICK: events.push_back("NM_CLICK"); return true;
        case NM_DBLCLK: events.push_back("NM_DBLCLK"); return true;
        case NM_RCLICK: events.push_back("NM_RCLICK"); return true;
        case NM_SETFOCUS: events.push_back("NM_SETFOCUS"); return true;
        case NM_KILLFOCUS: events.push_back("NM_KILLFOCUS"); return true;
        default: return false;
        }
    }

    static std::string ListName(UINT code)
    {
        const std::pair<UINT, const char*> names[] = {
            {LVN_ITEMCHANGING, "LVN_ITEMCHANGING"}, {LVN_ITEMCHANGED, "LVN_ITEMCHANGED"}, {LVN_INSERTITEM, "LVN_INSERTITEM"},
            {LVN_DELETEITEM, "LVN_DELETEITEM"},     {LVN_COLUMNCLICK, "LVN_COLUMNCLICK"}, {LVN_KEYDOWN, "LVN_KEYDOWN"},
            {NM_CLICK, "NM_CLICK"},                 {NM_DBLCLK, "NM_DBLCLK"},             {NM_RCLICK, "NM_RCLICK"},
            {NM_SETFOCUS, "NM_SETFOCUS"},           {NM_KILLFOCUS, "NM_KILLFOCUS"},       {LVN_DELETEALLITEMS, "LVN_DELETEALLITEMS"}};
        for (const auto& [number, name] : names)
            if (number == code)
                return name;
        // Notification codes are negative numbers held in an unsigned type, so the cast turns an
        // unlisted one into something readable, such as -4 and not a value above four billion.
        return "other " + std::to_string(static_cast<int>(code));
    }
};

POINT Centre(const RECT& r)
{
    // The tests aim here because the middle of a rectangle stays clear of its edges, where
    // neighbouring parts meet.
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

LPARAM At(POINT p)
{
    return MAKELPARAM(p.x, p.y);
}

// Makes a fresh dialog for each test, with Fruit (Apple, Pear) and Vegetables (Leek) in the tree,
// both closed, and three rows in the list. A test may therefore change items and flags freely.
class TreeAndList : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.CreateIndirect(DialogText::Parse(kTemplate)));
        CTreeCtrl& tree = dialog.tree;
        fruit = tree.InsertItem(u"Fruit");
        apple = tree.InsertItem(u"Apple", fruit);
        pear = tree.InsertItem(u"Pear", fruit);
        veg = tree.InsertItem(u"Vegetables");
        leek = tree.InsertItem(u"Leek", veg);
        CListCtrl& list = dialog.list;
        list.InsertColumn(0, u"Name", LVCFMT_LEFT, 100);
        list.InsertColumn(1, u"Size", LVCFMT_RIGHT, 50);
        // The rows are out of order on purpose: their data values 2, 1, 3 give alpha, beta, gamma
        // when sorted.
        const struct {
            const char16_t* name;
            const char16_t* size;
            LPARAM data;
        } rows[] = {{u"beta.jpg", u"20", 2}, {u"alpha.jpg", u"300", 1}, {u"gamma.jpg", u"1", 3}};
        for (int i = 0; i < 3; ++i) {
            // The mask names text and data as the valid fields, so the zeros passed for state and
            // image are not used.
            list.InsertItem(LVIF_TEXT | LVIF_PARAM, i, rows[i].name, 0, 0, 0, rows[i].data);
            list.SetItemText(i, 1, rows[i].size);
        }
        dialog.ShowWindow(SW_SHOWNORMAL);
        TestSupport::PumpMessages();
        // Filling and showing the controls causes notifications of its own, which must not count
        // towards a test.
        dialog.events.clear();
    }
    void TearDown() override { dialog.DestroyWindow(); }

    // Pumps after the change so that posted messages are included, and returns a copy, so a later
    // Run cannot alter the lines already collected. A change may clear the log itself to drop the
    // lines of its own preparation.
    std::vector<std::string> Run(const std::function<void()>& change)
    {
        dialog.events.clear();
        change();
        TestSupport::PumpMessages();
        return dialog.events;
    }
    // Fails the running test when the item has no row, for example under a collapsed parent, and
    // then returns an empty rectangle.
    RECT TreeRect(HTREEITEM item, BOOL textOnly = TRUE)
    {
        RECT r{};
        EXPECT_TRUE(dialog.tree.GetItemRect(item, &r, textOnly));
        return r;
    }
    // A press and its release in the tree, at one point.
    void Click(UINT down, UINT up, POINT pt)
    {
        // The press carries its own button as held and the release carries none. Both are needed
        // for a selection, because the tree waits for the release.
        dialog.tree.SendMessage(down, down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, At(pt));
        dialog.tree.SendMessage(up, 0, At(pt));
    }
    RECT ButtonOf(HTREEITEM item)
    {
        // With a label at 60 and an indent of 20, the x below is 60 - 16 - 10 = 34, where 16 is
        // the width of the check box column.
        const RECT label = TreeRect(item);
        // The button sits in the indent column before the check box.
        const LONG x = label.left - 16 - static_cast<LONG>(dialog.tree.GetIndent()) / 2;
        // Two pixels wide around x, so that Centre gives x again: 33 and 35 have 34 in the middle.
        return RECT{x - 1, label.top + 1, x + 1, label.bottom - 1};
    }

    NotifyDialog dialog;
    HTREEITEM fruit = nullptr, apple = nullptr, pear = nullptr, veg = nullptr, leek = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(TreeAndList, TreeNotifiesUserChangesAndTheProgrammaticOnesThePlatformDoes)
{
    CTreeCtrl& tree = dialog.tree;
    // Focus is taken before the cases start, so that its notification does not turn up in one of
    // them.
    tree.SetFocus();
    TestSupport::PumpMessages();
    // Each row starts from the state the one before it left. Expand opens Fruit so that Apple can
    // be clicked, and the new text Pears appears in the later lines. In the last row the log is
    // cleared after the selection, so only the deletion is compared; Leek is already gone when its
    // parent is selected, hence none as the old item.
    const struct {
        const char* what;
        std::function<void()> change;
        Lines expected;
    } cases[] = {
        {"SelectItem", [&] { tree.SelectItem(fruit); },
         {"TVN_SELCHANGING unknown none>Fruit", "TVN_SELCHANGED unknown none>Fruit"}},
        {"Expand", [&] { tree.Expand(fruit, TVE_EXPAND); }, {}},
        {"SetItemText", [&] { tree.SetItemText(pear, u"Pears"); }, {}},
        {"a click on a label", [&] { Click(WM_LBUTTONDOWN, WM_LBUTTONUP, Centre(TreeRect(apple))); },
         {"NM_CLICK", "TVN_SELCHANGING mouse Fruit>Apple", "TVN_SELCHANGED mouse Fruit>Apple"}},
        {"Down", [&] { tree.SendMessage(WM_KEYDOWN, VK_DOWN); },
         {"TVN_KEYDOWN", "TVN_SELCHANGING keyboard Apple>Pears", "TVN_SELCHANGED keyboard Apple>Pears"}},
        {"a click on a button", [&] { tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(Centre(ButtonOf(veg)))); },
         {"NM_CLICK", "TVN_ITEMEXPANDING expand Vegetables", "TVN_ITEMEXPANDED expand Vegetables"}},
        {"a double click on a label", [&] { tree.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(Centre(TreeRect(fruit)))); },
         // collapsing hides the selection, which moves up to the collapsed item
         {"NM_DBLCLK", "TVN_ITEMEXPANDING collapse Fruit", "TVN_SELCHANGING unknown Pears>Fruit",
          "TVN_SELCHANGED unknown Pears>Fruit", "TVN_ITEMEXPANDED collapse Fruit"}},
        {"a right click", [&] { Click(WM_RBUTTONDOWN, WM_RBUTTONUP, Centre(TreeRect(fruit))); }, {"NM_RCLICK"}},
        {"Left on a collapsed item", [&] { tree.SendMessage(WM_KEYDOWN, VK_LEFT); }, {"TVN_KEYDOWN"}},
        {"EnsureVisible of a hidden item", [&] { tree.EnsureVisible(apple); },
         {"TVN_ITEMEXPANDING expand Fruit", "TVN_ITEMEXPANDED expand Fruit"}},
        {"deleting the selected item", [&] { tree.SelectItem(leek); dialog.events.clear(); tree.DeleteItem(leek); },
         {"TVN_DELETEITEM Leek", "TVN_SELCHANGING unknown none>Vegetables", "TVN_SELCHANGED unknown none>Vegetables"}},
    };
    // Run clears the log for each row, so a row answers for its own lines, though not for its own
    // starting state.
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.change), c.expected) << c.what;
}

TEST_F(TreeAndList, TreeParentMayRefuseAndMayFillAnItemAsItOpens)
{
    CTreeCtrl& tree = dialog.tree;
    // Stays on to the end of the test, so no later click selects anything here either.
    dialog.refuseSelection = true;
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, Centre(TreeRect(veg)));
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    dialog.refuseExpand = true;
    // The press alone is enough for the expand button, which does not wait for a release.
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(Centre(ButtonOf(fruit))));
    EXPECT_EQ(tree.GetItemState(fruit, TVIS_EXPANDED), 0u);
    dialog.refuseExpand = false;

    // An item that says it has children gets them only when it opens.
    dialog.fillOnExpand = true;
    // Just the members named in the mask are filled in, along with the parent and the position.
    TVINSERTSTRUCT insert;
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_CHILDREN;
    // The structure wants a writable pointer because it also serves for reading text back;
    // inserting only reads it.
    insert.item.pszText = const_cast<LPTSTR>(u"Folder");
    // Promises children that do not exist yet. It gives the folder a button to press, while
    // GetChildItem still finds nothing.
    insert.item.cChildren = 1;
    HTREEITEM folder = tree.InsertItem(&insert);
    EXPECT_TRUE(tree.ItemHasChildren(folder));
    EXPECT_EQ(tree.GetChildItem(folder), nullptr);
    // The press makes the tree ask, the dialog inserts Loaded while answering, and the folder then
    // opens with a child to show.
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(Centre(ButtonOf(folder))));
    ASSERT_NE(tree.GetChildItem(folder), nullptr);
    EXPECT_EQ(tree.GetItemText(tree.GetChildItem(folder)), CString(u"Loaded"));
    // The next visible item is the child, so the folder has really opened and has not merely been
    // filled.
    EXPECT_EQ(tree.GetNextVisibleItem(folder), tree.GetChildItem(folder));
}

TEST_F(TreeAndList, TreeHitTestsItsRowsAndKnowsWhatIsHidden)
{
    CTreeCtrl& tree = dialog.tree;
    RECT hidden{};
    EXPECT_FALSE(tree.GetItemRect(apple, &hidden, TRUE)) << "a collapsed parent's child has no row";
    // The last argument chooses the rectangle: TRUE gives the label alone, FALSE the full row,
    // which starts at 0 whatever the item's depth.
    const RECT fruitLabel = TreeRect(fruit), vegLabel = TreeRect(veg), row = TreeRect(veg, FALSE);
    EXPECT_EQ(vegLabel.top, fruitLabel.bottom);
    EXPECT_EQ(row.left, 0);
    EXPECT_GT(row.right, vegLabel.right);
    // Going left to right along a row come the button, the state icon, the label and the space
    // after it. The state icon point is 8 left of the label, the middle of its 16 pixels, and the
    // last two points lie below the final row and above the first.
    const struct {
        POINT point;
        HTREEITEM item;
        UINT flags;
    } cases[] = {
        {Centre(fruitLabel), fruit, TVHT_ONITEMLABEL},
        {Centre(ButtonOf(veg)), veg, TVHT_ONITEMBUTTON},
        {POINT{fruitLabel.left - 8, Centre(fruitLabel).y}, fruit, TVHT_ONITEMSTATEICON},
        {POINT{vegLabel.right + 4, Centre(vegLabel).y}, veg, TVHT_ONITEMRIGHT},
        {POINT{5, vegLabel.bottom + 40}, nullptr, TVHT_NOWHERE},
        {POINT{5, -3}, nullptr, TVHT_ABOVE},
    };
    for (const auto& c : cases) {
        UINT flags = 0;
        EXPECT_EQ(tree.HitTest(c.point, &flags), c.item) << c.point.x << "," << c.point.y;
        EXPECT_EQ(flags, c.flags) << c.point.x << "," << c.point.y;
    }
    // A click on the state icon turns the check box; Space does too.
    EXPECT_FALSE(tree.GetCheck(fruit));
    // Takes its point by index from the table above, so the state icon must stay the third row
    // there.
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(cases[2].point));
    EXPECT_TRUE(tree.GetCheck(fruit));
    EXPECT_EQ(tree.GetSelectedItem(), nullptr) << "the check box click does not select";
    // Space acts on the selected item. Starting from a checked box shows that the key turns it
    // over and does not merely set it.
    tree.SetCheck(veg, TRUE);
    tree.SelectItem(veg);
    tree.SendMessage(WM_KEYDOWN, VK_SPACE);
    EXPECT_FALSE(tree.GetCheck(veg));
}

TEST_F(TreeAndList, TreeWalksItsItemsAndSorts)
{
    CTreeCtrl& tree = dialog.tree;
    // TVI_SORT puts the item in its alphabetical place among its siblings, here between Apple and
    // Pear.
    HTREEITEM banana = tree.InsertItem(u"Banana", fruit, TVI_SORT);
    EXPECT_EQ(tree.GetNextSiblingItem(apple), banana);
    EXPECT_EQ(tree.GetPrevSiblingItem(banana), apple);
    EXPECT_EQ(tree.GetParentItem(banana), fruit);
    EXPECT_EQ(tree.GetRootItem(), fruit);
    EXPECT_EQ(tree.GetNextSiblingItem(fruit), veg);
    // Five items from the set-up and Banana, counting those under closed parents too.
    EXPECT_EQ(tree.GetCount(), 6u);
    // The data order differs from the alphabet, so the sort below cannot pass by leaving the items
    // alone: 1, 2, 3 stand for Banana, Pear, Apple.
    tree.SetItemData(apple, 3);
    tree.SetItemData(banana, 1);
    tree.SetItemData(pear, 2);
    TVSORTCB sort;
    sort.hParent = fruit;
    // Receives the data of two items, not their handles; a negative result puts the first ahead,
    // as 1 - 3 = -2 does for Banana and Apple.
    sort.lpfnCompare = [](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(a - b); };
    tree.SortChildrenCB(&sort);
    EXPECT_EQ(tree.GetChildItem(fruit), banana);
    EXPECT_EQ(tree.GetNextSiblingItem(banana), pear);
    // Takes the three children along with it, so four of the six items go and Vegetables and Leek
    // remain.
    tree.DeleteItem(fruit);
    EXPECT_EQ(tree.GetCount(), 2u);
    // The tree must recognise the old handle as gone, both when reading and when writing.
    EXPECT_EQ(tree.GetItemText(apple), CString()) << "a deleted item's handle names nothing";
    EXPECT_FALSE(tree.SetItemText(apple, u"Ghost"));
}

TEST_F(TreeAndList, TreeLabelEditingAsksTheParent)
{
    CTreeCtrl& tree = dialog.tree;
    // The rows follow on from each other: the first renames Fruit to Plums, and the next two must
    // leave it at Plums, once because the parent refuses and once because the edit is given up.
    const struct {
        const char* what;
        UINT key;
        bool accept;
        const char16_t* typed;
        const char16_t* after;
        Lines expected;
    } cases[] = {
        {"Enter, accepted", VK_RETURN, true, u"Plums", u"Plums", {"TVN_BEGINLABELEDIT Fruit", "TVN_ENDLABELEDIT Plums"}},
        {"Enter, refused", VK_RETURN, false, u"Figs", u"Plums", {"TVN_BEGINLABELEDIT Plums", "TVN_ENDLABELEDIT Figs"}},
        {"Escape", VK_ESCAPE, true, u"Kiwis", u"Plums", {"TVN_BEGINLABELEDIT Plums", "TVN_ENDLABELEDIT (cancelled)"}},
    };
    for (const auto& c : cases) {
        dialog.acceptLabel = c.accept;
        const Lines lines = Run([&] {
            CEdit* edit = tree.EditLabel(fruit);
            // Leaves the lambda and not the test, which is enough to keep the null pointer from
            // being used below.
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(tree.GetEditControl(), edit);
            // The text is put in whole, and the key sent after it ends the edit by accepting or
            // giving up.
            edit->SetWindowText(c.typed);
            ::SendMessage(edit->m_hWnd, WM_KEYDOWN, c.key, 0);
        });
        // Opening and closing the edit control can also move the focus, which the dialog writes
        // down, so just the label lines are compared.
        Lines notes;
        for (const std::string& line : lines)
            if (line.find("LABELEDIT") != std::string::npos)
                notes.push_back(line);
        EXPECT_EQ(notes, c.expected) << c.what;
        EXPECT_EQ(tree.GetItemText(fruit), CString(c.after)) << c.what;
        // However the edit ended, the tree must no longer offer a control that is finished with.
        EXPECT_EQ(tree.GetEditControl(), nullptr) << c.what;
    }
}

TEST_F(TreeAndList, ListNotifiesEveryStateChangeWithOldAndNewState)
{
    CListCtrl& list = dialog.list;
    list.SetFocus();
    TestSupport::PumpMessages();
    RECT second{};
    // Fetched once before the cases, which stays right because none of them scrolls the list or
    // moves row 1.
    list.GetItemRect(1, &second, LVIR_BOUNDS);
    const int kSel = LVIS_SELECTED, kBoth = LVIS_SELECTED | LVIS_FOCUSED;
    // One state change is told twice, as a question and as a report with the same numbers:
    // changed(1, 0, 3) gives "LVN_ITEMCHANGING 1 0>3" and then "LVN_ITEMCHANGED 1 0>3".
    auto changed = [](int item, int from, int to) {
        return std::vector<std::string>{"LVN_ITEMCHANGING " + std::to_string(item) + " " + std::to_string(from) + ">" +
                                            std::to_string(to),
                                        "LVN_ITEMCHANGED " + std::to_string(item) + " " + std::to_string(from) + ">" +
                                            std::to_string(to)};
    };
    auto join = [](std::initializer_list<Lines> parts) {
        Lines all;
        for (const Lines& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // The rows follow on from each other. A click sets selection and focus in one change, whereas
    // Down takes them from the old item in two, 3>1 and 1>0, before the next item gets both. A
    // click below the items drops the selection but keeps the focus, so it ends at 1. The list
    // acts on the press, so no releases are sent.
    const struct {
        const char* what;
        std::function<void()> change;
        Lines expected;
    } cases[] = {
        {"SetItemState", [&] { list.SetItemState(0, kSel, kSel); }, changed(0, 0, kSel)},
        {"SetItemState to the same state", [&] { list.SetItemState(0, kSel, kSel); }, {}},
        {"a click on another item", [&] { list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(Centre(second))); },
         join({changed(0, kSel, 0), changed(1, 0, kBoth), {"NM_CLICK 1"}})},
        {"a double click", [&] { list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(Centre(second))); }, {"NM_DBLCLK 1"}},
        {"Down", [&] { list.SendMessage(WM_KEYDOWN, VK_DOWN); },
         join({{"LVN_KEYDOWN"}, changed(1, kBoth, LVIS_FOCUSED), changed(1, LVIS_FOCUSED, 0), changed(2, 0, kBoth)})},
        {"a click below the items", [&] { list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 150)); },
         join({changed(2, kBoth, LVIS_FOCUSED), {"NM_CLICK -1"}})},
        {"a click on a column header", [&] { list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(120, 5)); },
         {"LVN_COLUMNCLICK -1 column 1"}},
        {"InsertItem", [&] { list.InsertItem(3, u"delta.jpg"); }, {"LVN_INSERTITEM 3"}},
        {"DeleteItem", [&] { list.DeleteItem(3); }, {"LVN_DELETEITEM 3"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.change), c.expected) << c.what;
}

TEST_F(TreeAndList, ListSortsWalksAndHitTests)
{
    CListCtrl& list = dialog.list;
    // The first and last rows are selected with a gap between them, so the walks below have an
    // item to skip.
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.GetSelectedCount(), 2u);
    // The search begins after the index given, so -1 includes row 0, and a result of -1 means that
    // no more were found.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
    EXPECT_EQ(list.GetNextItem(0, LVNI_SELECTED), 2);
    EXPECT_EQ(list.GetNextItem(2, LVNI_SELECTED), -1);
    std::vector<int> selected;
    // GetNextSelectedItem moves pos on as it returns an item, and the walk ends when pos becomes
    // null; the loop therefore has no step of its own.
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos != nullptr;)
        selected.push_back(list.GetNextSelectedItem(pos));
    EXPECT_EQ(selected, (std::vector<int>{0, 2}));

    // Compares the data given at insertion, 2, 1 and 3, not the row numbers or the texts.
    list.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(a - b); }, 0);
    EXPECT_EQ(list.GetItemText(0, 0), CString(u"alpha.jpg"));
    EXPECT_EQ(list.GetItemText(0, 1), CString(u"300")) << "sub-items move with their item";
    EXPECT_EQ(list.GetItemText(2, 0), CString(u"gamma.jpg"));
    // beta.jpg was selected in row 0 and now sits in row 1, so the selection has to be found
    // there.
    EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED)) << "states move too";

    RECT label{}, size{};
    ASSERT_TRUE(list.GetItemRect(1, &label, LVIR_LABEL));
    ASSERT_TRUE(list.GetSubItemRect(1, 1, LVIR_LABEL, size));
    // The first column is 100 wide and the second 50, so the second runs from 100 to 150 while the
    // list is not scrolled sideways.
    EXPECT_EQ(size.left, 100);
    EXPECT_EQ(size.right, 150);
    LVHITTESTINFO hit;
    hit.pt = Centre(size);
    // The row is the return value, and the column comes back in the structure.
    EXPECT_EQ(list.SubItemHitTest(&hit), 1);
    EXPECT_EQ(hit.iSubItem, 1);
    UINT flags = 0;
    EXPECT_EQ(list.HitTest(POINT{5, 300}, &flags), -1);

    // Many rows scroll the list; EnsureVisible brings one into view.
    for (int i = 0; i < 40; ++i)
        list.InsertItem(list.GetItemCount(), u"more.jpg");
    EXPECT_EQ(list.GetTopIndex(), 0);
    // The 40 new rows make 43, so 42 is the last index.
    EXPECT_TRUE(list.EnsureVisible(42, FALSE));
    // The list scrolls just far enough for the last row to be the bottom one: with 10 rows to a
    // page the top would be 43 - 10 = 33, showing 33 to 42.
    EXPECT_EQ(list.GetTopIndex(), 43 - list.GetCountPerPage());
    RECT last{};
    list.GetItemRect(42, &last, LVIR_BOUNDS);
    RECT client{};
    list.GetClientRect(&client);
    EXPECT_LE(last.bottom, client.bottom);
    EXPECT_GE(last.top, 20) << "below the header";
}

TEST_F(TreeAndList, ListIconViewLaysOutACellAnItem)
{
    CListCtrl& list = dialog.list;
    // The view type is one value spread over several bits, so the whole mask is cleared before the
    // new type is set; otherwise bits of the report view could remain.
    list.ModifyStyle(LVS_TYPEMASK, LVS_ICON);
    RECT first{}, second{};
    list.GetItemRect(0, &first, LVIR_BOUNDS);
    list.GetItemRect(1, &second, LVIR_BOUNDS);
    EXPECT_EQ(second.top, first.top);
    // Neighbouring cells share an edge with no gap, and the two items lie in one row as long as
    // the list is wide enough for both.
    EXPECT_EQ(second.left, first.right);
    RECT icon{}, label{};
    list.GetItemRect(1, &icon, LVIR_ICON);
    list.GetItemRect(1, &label, LVIR_LABEL);
    EXPECT_GE(label.top, icon.bottom) << "the label sits under the icon";
    // Tests the second item's icon, so a hit test still working by report rows would not find item
    // 1 there by chance of its being first.
    EXPECT_EQ(list.HitTest(Centre(icon)), 1);
}

} // namespace
