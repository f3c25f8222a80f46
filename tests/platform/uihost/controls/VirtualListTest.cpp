// List views that keep no items (LVS_OWNERDATA): a million rows of which only the visible ones
// are asked for, the selection the control keeps for them and how its changes are told.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/uihost/controls/IndexRanges.h"
#include "platform/uihost/controls/ListCtrl.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/Input.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// Drives a list view that stores no items through a live dialog, then checks the set of index
// ranges on its own. The dialog answers each text request from the row number and logs the
// requests, hints and change notifications it gets. Tests clear a log, act, and compare what was
// added, so a log means something only for the act just before it. The fixture sets the columns
// and a count of a million before the dialog is shown, and its paint helper empties the request
// logs right before one forced repaint.
const bool g_qt = TestSupport::UseQtHost();

constexpr int kList = 400;
constexpr int kMillion = 1'000'000;

const char kTemplate[] = "DIALOG 0 0 220 160 \"Virtual\"\n"
                         "CONTROL 400 SysListView32 \"\" 7 7 200 140 LVS_REPORT LVS_OWNERDATA LVS_SHOWSELALWAYS "
                         "WS_TABSTOP\n"
                         "END\n";

// A parent that makes each row's texts up when asked, and writes down what it was asked and told.
class VirtualDialog : public CDialog {
public:
    CListCtrl list;
    std::vector<std::pair<int, int>> asked; // item, sub-item
    std::vector<std::pair<int, int>> hints;
    std::vector<std::string> told;

protected:
    // The control is attached before the base class runs, so the list is usable from the moment
    // CreateIndirect returns to the fixture.
    BOOL OnInitDialog() override
    {
        list.SubclassDlgItem(kList, this);
        return CDialog::OnInitDialog();
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // NMHDR is the first member of every notification structure used here, so it can be read
        // before the code says which larger structure lParam points to.
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->idFrom != kList)
            return CDialog::OnNotify(wParam, lParam, pResult);
        switch (header->code) {
        case LVN_GETDISPINFO: {
            LVITEM& item = reinterpret_cast<NMLVDISPINFO*>(lParam)->item;
            asked.emplace_back(item.iItem, item.iSubItem);
            // The mask says which fields the control wants; the others are left untouched.
            if ((item.mask & LVIF_TEXT) != 0) {
                const CString text = CString(item.iSubItem == 0 ? u"Row " : u"Size ") +
                                     CString(std::to_string(item.iItem).c_str());
                // The length plus one takes in the terminating null: "Row 42" copies 7 units. The
                // control owns the buffer, and cchTextMax caps the copy.
                std::copy_n(text.GetString(), std::min(text.GetLength() + 1, item.cchTextMax), item.pszText);
            }
            // Ten times the row number, so that a returned value cannot be mistaken for the index
            // itself: row 42 gives 420.
            if ((item.mask & LVIF_PARAM) != 0)
                item.lParam = item.iItem * 10;
            break;
        }
        case LVN_ODCACHEHINT: {
            const auto* hint = reinterpret_cast<const NMLVCACHEHINT*>(lParam);
            hints.emplace_back(hint->iFrom, hint->iTo);
            break;
        }
        // An item number of -1 stands for all items at once. The states are logged as numbers,
        // with 1 for focused, 2 for selected and 3 for both.
        case LVN_ITEMCHANGED: {
            const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
            told.push_back("changed " + std::to_string(change->iItem) + " " + std::to_string(change->uOldState) + ">" +
                           std::to_string(change->uNewState));
            break;
        }
        // Both ends of the run are included, so "run 2-5" covers four items.
        case LVN_ODSTATECHANGED: {
            const auto* run = reinterpret_cast<const NMLVODSTATECHANGE*>(lParam);
            told.push_back("run " + std::to_string(run->iFrom) + "-" + std::to_string(run->iTo) + " " +
                           std::to_string(run->uOldState) + ">" + std::to_string(run->uNewState));
            break;
        }
        default: break;
        }
        *pResult = 0;
        return TRUE;
    }
};

class VirtualList : public ::testing::Test {
public:
    void SetUp() override
    {
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // against a dialog that was not created.
        ASSERT_TRUE(dialog.CreateIndirect(DialogText::Parse(kTemplate)));
        list().InsertColumn(0, u"Name", LVCFMT_LEFT, 120);
        list().InsertColumn(1, u"Size", LVCFMT_LEFT, 60);
        ASSERT_TRUE(list().SetItemCount(kMillion));
        dialog.ShowWindow(SW_SHOWNORMAL);
        TestSupport::PumpMessages();
    }
    void TearDown() override { dialog.DestroyWindow(); }
    CListCtrl& list() { return dialog.list; }
    // Pending messages are handled first, so that an earlier paint cannot land in the logs after
    // they are cleared. UpdateWindow then paints before it returns, which leaves the logs holding
    // that one repaint.
    void Paint()
    {
        TestSupport::PumpMessages();
        dialog.asked.clear();
        dialog.hints.clear();
        list().Invalidate();
        list().UpdateWindow();
    }
    // Folds the requests for several columns into one entry per row; the set is sorted, so its
    // ends are the first and last row asked for.
    std::set<int> RowsAsked() const
    {
        std::set<int> rows;
        for (const auto& [item, sub] : dialog.asked)
            rows.insert(item);
        return rows;
    }
    // Packs the middle of a row into the lParam of a mouse message. The row has to be scrolled
    // into view for the point to fall inside the list.
    LPARAM At(int item)
    {
        RECT r{};
        EXPECT_TRUE(list().GetItemRect(item, &r, LVIR_BOUNDS));
        return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    VirtualDialog dialog;
};

TEST_F(VirtualList, AMillionRowsAskOnlyForTheVisibleOnes)
{
    EXPECT_EQ(list().GetItemCount(), kMillion);
    const int page = list().GetCountPerPage();
    ASSERT_GT(page, 3);
    // The start, the middle and the very end, where the limits below must stop at the last row.
    for (const int top : {0, 500'000, kMillion - 1}) {
        list().EnsureVisible(top, FALSE);
        Paint();
        const int first = list().GetTopIndex();
        const std::set<int> rows = RowsAsked();
        ASSERT_FALSE(rows.empty()) << top;
        EXPECT_GE(*rows.begin(), first) << top;
        // The page counts whole rows, so row first + page may still show in part at the bottom.
        // With a page of 10 from row 0, row 10 is allowed and row 11 is not.
        EXPECT_LE(*rows.rbegin(), std::min(first + page, kMillion - 1)) << "only the rows on screen, " << top;
        EXPECT_EQ(dialog.asked.size(), rows.size() * 2) << "each row once for each column";
        ASSERT_EQ(dialog.hints.size(), 1u) << "the rows are hinted before they are asked for";
        EXPECT_EQ(dialog.hints[0].first, first);
        EXPECT_GE(dialog.hints[0].second, *rows.rbegin());
        EXPECT_LE(dialog.hints[0].second, std::min(first + page + 1, kMillion - 1));
    }
    // With the last row at the bottom, the rows on screen run from the count less a page to the
    // count less one.
    EXPECT_EQ(list().GetTopIndex(), kMillion - page) << "the last row sits at the bottom";
    dialog.asked.clear();
    EXPECT_EQ(list().GetItemText(654'321, 1), CString(u"Size 654321"));
    EXPECT_EQ(list().GetItemData(42), 420u);
    EXPECT_EQ(dialog.asked.size(), 2u) << "a text or data asked for by the program is asked of the parent";
    EXPECT_EQ(list().InsertItem(0, u"no"), -1) << "a list without items takes none";
    EXPECT_FALSE(list().SetItemText(3, 0, u"no"));
    EXPECT_FALSE(list().SortItems([](LPARAM, LPARAM, LPARAM) { return 0; }, 0));
}

TEST_F(VirtualList, TheControlKeepsTheSelectionAndTellsRunsAtOnce)
{
    // Returns a copy of the notifications caused by the given action alone, since the log is
    // emptied first.
    auto run = [&](const std::function<void()>& act) {
        dialog.told.clear();
        act();
        return dialog.told;
    };
    using Told = std::vector<std::string>;
    const std::string selectedFocused = std::to_string(LVIS_SELECTED | LVIS_FOCUSED);
    // The focus moves from the first row of the run to its last.
    EXPECT_EQ(run([&] { list().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(2)); }),
              (Told{"changed 2 0>" + selectedFocused}));
    // Row 2 starts out selected and focused. The selection is cleared for all, rows 2 to 5 are
    // selected as a run, then the focus leaves row 2 (3>2) and reaches row 5 (2>3).
    EXPECT_EQ(run([&] { list().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At(5)); }),
              (Told{"changed -1 2>0", "run 2-5 0>2", "changed 2 3>2", "changed 5 2>3"}))
        << "a Shift click clears all, then selects the run in one notification";
    EXPECT_EQ(list().GetSelectedCount(), 4u);
    EXPECT_EQ(list().GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(list().GetNextItem(5, LVNI_SELECTED), -1);
    EXPECT_EQ(list().GetNextItem(-1, LVNI_FOCUSED), 5);
    EXPECT_EQ(list().GetItemState(4, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
    EXPECT_EQ(run([&] { list().SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED); }), (Told{"changed -1 0>2"}));
    EXPECT_EQ(list().GetSelectedCount(), static_cast<UINT>(kMillion)) << "a million selected cost one run";
    EXPECT_EQ(run([&] { list().SetItemState(7, 0, LVIS_SELECTED); }), (Told{"changed 7 2>0"}));
    // Row 7 was just deselected, so the search that starts after row 6 passes over it.
    EXPECT_EQ(list().GetNextItem(6, LVNI_SELECTED), 8);
    // Deleting row 0 moves everything down by one: the gap from 7 to 6 and the focus from 5 to 4.
    ASSERT_TRUE(list().DeleteItem(0));
    EXPECT_EQ(list().GetItemCount(), kMillion - 1);
    EXPECT_EQ(list().GetItemState(6, LVIS_SELECTED), 0u) << "the gap moved down with the items";
    EXPECT_EQ(list().GetNextItem(-1, LVNI_FOCUSED), 4);
    ASSERT_TRUE(list().SetItemCountEx(10, LVSICF_NOSCROLL));
    // Rows 0 to 9 remain, and the gap at row 6 leaves nine of them selected.
    EXPECT_EQ(list().GetSelectedCount(), 9u) << "items past the new count leave the selection";
    EXPECT_EQ(run([&] { list().SetItemState(-1, 0, LVIS_SELECTED); }), (Told{"changed -1 2>0"}));
    EXPECT_EQ(list().GetSelectedCount(), 0u);
    EXPECT_FALSE(list().SetItemCount(-1));
    ASSERT_TRUE(list().DeleteAllItems());
    EXPECT_EQ(list().GetItemCount(), 0);
}

TEST(IndexRanges, RunsSplitJoinAndMove)
{
    IndexRanges ranges;
    // Two touching runs are set and then cut across their border, which leaves 10-14 and 25-29;
    // with the single index 0 that makes 11.
    ranges.Set(10, 19, true);
    ranges.Set(20, 29, true);
    ranges.Set(15, 24, false);
    ranges.Set(0, 0, true);
    auto contents = [&] {
        std::vector<int> indices;
        // Next gives the first index held after its argument and a negative number when there is
        // none, so the walk starts from -1.
        for (int i = ranges.Next(-1); i >= 0; i = ranges.Next(i))
            indices.push_back(i);
        return indices;
    };
    EXPECT_EQ(contents(), (std::vector<int>{0, 10, 11, 12, 13, 14, 25, 26, 27, 28, 29}));
    EXPECT_EQ(ranges.Count(), 11);
    ranges.Set(15, 24, true);
    EXPECT_EQ(ranges.Count(), 21) << "a filled gap joins the runs";
    // Index 5 is not in the set, so nothing is lost, but the run 10-29 moves down to 9-28.
    ranges.Erase(5);
    EXPECT_TRUE(ranges.Contains(9));
    EXPECT_FALSE(ranges.Contains(29));
    // Index 9 is held this time: the run shrinks to 9-27, 19 indices, and index 0 makes 20.
    ranges.Erase(9);
    EXPECT_EQ(ranges.Count(), 20);
    // The argument is a count of items, so 12 itself goes and 11 stays.
    ranges.Truncate(12);
    EXPECT_EQ(contents(), (std::vector<int>{0, 9, 10, 11}));
    ranges.Set(0, 2'000'000'000, true);
    EXPECT_EQ(ranges.Count(), 2'000'000'001LL);
    ranges.Set(0, 2'000'000'000, false);
    EXPECT_TRUE(ranges.Empty());
}

} // namespace
