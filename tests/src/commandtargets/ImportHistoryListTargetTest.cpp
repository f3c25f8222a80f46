// The import history list's target over a real list: a cache hint repaints the shown rows that
// hold one of its items, and none that is scrolled out of view.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/WinApp.h"
#include "src/commandtargets/ImportHistoryListTarget.h"
#include "src/document/CacheHints.h"
#include "src/import/ImportSession.h"
#include "src/items/AlbumItem.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// Builds a list of thirty rows, each tied through its item data to a session holding one album
// item, then sends the target cache hints that name chosen items and compares the rows redrawn.
// The list subclass notes a row before passing the redraw on, so the target works on a real list
// while the test reads its choices.
const bool g_qt = TestSupport::UseQtHost();

class RecordingList : public ImportHistoryListCtrl {
public:
    std::vector<int> redrawn;
    void RedrawRow(int row) override
    {
        redrawn.push_back(row);
        ImportHistoryListCtrl::RedrawRow(row);
    }
};

TEST(ImportHistoryListTargetTest, ACacheHintRepaintsOnlyTheShownRowsHoldingItsItems)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"History", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr,
                                nullptr));
    RecordingList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, CRect(0, 0, 400, 150), &parent, 1151));
    list.InsertColumn(0, u"Thumbnails", LVCFMT_LEFT, 140);
    std::vector<Kernel::CPtr<ImportSession>> sessions;
    std::vector<Kernel::CPtr<AlbumItem>> items;
    for (int i = 0; i < 30; ++i) {
        sessions.push_back(new ImportSession);
        items.push_back(new AlbumItem);
        sessions.back()->AddItem(items.back().GetPtr());
        list.InsertItem(i, u"");
        // The row keeps a bare pointer; the reference that keeps the session alive is the one in
        // sessions.
        list.SetItemData(i, reinterpret_cast<DWORD_PTR>(sessions.back().GetPtr()));
    }
    ImportHistoryListTargetCT target(list);
    const auto hint = [&](std::vector<int> rows) {
        CArray<GUID> guids;
        for (int row : rows)
            guids.Add(items[static_cast<size_t>(row)]->GetID());
        CompressedBitmapCacheHint cache(HintCompressedCacheLoaded, HintStepNone, 0, 0);
        cache.SetGuids(guids);
        // Drops rows noted earlier, such as redraws caused by scrolling, so the result belongs to
        // this hint alone.
        list.redrawn.clear();
        target.GetCommandTarget().OnHint(&cache);
        return list.redrawn;
    };
    int first = 0, last = -1;
    list.GetVisibleRows(first, last);
    ASSERT_EQ(first, 0);
    ASSERT_GT(last, 0);
    ASSERT_LT(last, 25);
    EXPECT_TRUE(hint({25}).empty()) << "row 25 is scrolled out of view";
    EXPECT_EQ(hint({1, 25}), std::vector<int>{1});
    list.EnsureVisible(25, FALSE);
    EXPECT_EQ(hint({1, 25}), std::vector<int>{25});
    // sessions is declared after list and so destroyed before it; the window goes first, while the
    // rows' pointers are still valid.
    list.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
