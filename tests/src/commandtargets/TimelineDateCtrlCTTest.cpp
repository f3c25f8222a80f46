// The date navigator's command target over a Date view of the test's own: which of the four
// expand and collapse commands are enabled and what they do, and the item hints that keep the
// navigator current. Then the import history's target over a fake list.
#include "tests/src/views/SectionedModeFixture.h"

#include <memory>
#include <vector>

#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"
#include "src/commandtargets/ImportHistoryListCtrlCT.h"
#include "src/commandtargets/TimelineDateCtrlCT.h"
#include "src/document/CacheHints.h"
#include "src/frame/trees/TimelineDateCtrl.h"
#include "src/import/ImportSession.h"
#include "src/views/timeline/TimelineMode.h"

namespace ViewTests {
namespace {

// Runs the navigator's command target over a real TimelineDateCtrl filled from the active Timeline
// view, then the import history's target over a fake row source. Show adds the items, brings the
// view up, fills the navigator and last makes the target on top of it. The tests then act through
// Enabled and Command, which use command routing, or through Hint, which broadcasts a change. They
// read the outcome from the navigator's year, month and day entries, where a null means that the
// entry is not there.
ItemFacts On(int year, int month, int day)
{
    ItemFacts facts;
    facts.date = COleDateTime(year, month, day, 12, 0, 0);
    return facts;
}

class TimelineDateCtrlCTTest : public SectionedModeTest<TimelineMode, ViewModeId::Timeline> {
protected:
    void SetUp() override
    {
        SectionedModeTest::SetUp();
        m_app.AttachCurrentThread();
        ASSERT_TRUE(m_pane.CreateEx(0, AfxRegisterWndClass(0), u"Pane", WS_POPUP | WS_VISIBLE, 700, 0, 300, 600,
                                    nullptr, nullptr));
    }
    void TearDown() override
    {
        // The target was made on a raw pointer to the navigator, so it goes first. The navigator's
        // window then goes before its object and before the pane that is its parent.
        m_target.reset();
        if (m_navigator && m_navigator->GetSafeHwnd() != nullptr)
            m_navigator->DestroyWindow();
        m_navigator.reset();
        m_pane.DestroyWindow();
        SectionedModeTest::TearDown();
    }
    CPtrArray Show(const std::vector<ItemFacts>& items)
    {
        const CPtrArray added = AddAlbum(items);
        Shown();
        m_navigator = std::make_unique<TimelineDateCtrl>();
        EXPECT_TRUE(m_navigator->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 600}, &m_pane,
                                        TimelineDateCtrl::ControlId));
        m_navigator->FillFromActiveMode();
        m_target = std::make_unique<TimelineDateCtrlCT>(m_navigator.get());
        return added;
    }
    BOOL Enabled(UINT id)
    {
        CCmdUI ui;
        ui.m_nID = id;
        // TRUE also disables a command that has no handler, so a FALSE from here can mean either a
        // refusal or an unhandled command.
        ui.DoUpdate(m_target.get(), TRUE);
        return ui.m_bEnabled;
    }
    void Command(UINT id) { m_target->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    void Hint(int id, const CPtrArray& items)
    {
        // The hint lives on the stack and is gone when this returns, so the target has to finish
        // with it inside OnBroadcast.
        AlbumItemHint hint(id, HintStepDo, HintReceiverAll, 0);
        hint.SetItems(items);
        m_target->OnBroadcast(HintBroadcastCode, &hint);
    }
    TimelineDateCtrlItem* Month(int year, int month) const
    {
        // A month is looked up by its first day at midnight. A missing year gives null instead of
        // a crash, and Day passes that null on.
        TimelineDateCtrlItem* y = m_navigator->FindYear(year);
        return y != nullptr ? y->FindChild(COleDateTime(year, month, 1, 0, 0, 0)) : nullptr;
    }
    TimelineDateCtrlItem* Day(int year, int month, int day) const
    {
        TimelineDateCtrlItem* m = Month(year, month);
        return m != nullptr ? m->FindChild(COleDateTime(year, month, day, 0, 0, 0)) : nullptr;
    }

    CWinApp m_app{u"Lumivault"};
    CWnd m_pane;
    std::unique_ptr<TimelineDateCtrl> m_navigator;
    std::unique_ptr<TimelineDateCtrlCT> m_target;
};

TEST_F(TimelineDateCtrlCTTest, TheCommandsFollowTheSelectedEntry)
{
    Show({On(2009, 3, 5), On(2009, 3, 6), On(2010, 1, 1)});
    EXPECT_FALSE(Enabled(ID_DATE_EXPAND)) << "no selection";
    EXPECT_FALSE(Enabled(ID_DATE_COLLAPSE)) << "no selection";
    EXPECT_TRUE(Enabled(ID_DATE_EXPAND_ALL));
    EXPECT_FALSE(Enabled(ID_DATE_COLLAPSE_ALL));
    Command(ID_DATE_EXPAND_ALL);
    EXPECT_EQ(m_navigator->CountExpanded(), 0) << "the commands need a selected entry";

    TimelineDateCtrlItem* year = m_navigator->FindYear(2009);
    m_navigator->SetSelectedItem(year);
    EXPECT_TRUE(Enabled(ID_DATE_EXPAND));
    EXPECT_FALSE(Enabled(ID_DATE_COLLAPSE));
    Command(ID_DATE_EXPAND);
    EXPECT_TRUE(year->IsExpanded());
    EXPECT_TRUE(Enabled(ID_DATE_COLLAPSE_ALL));

    // A collapsed day collapses its open month; a day has nothing to expand.
    m_navigator->Expand(Month(2009, 3));
    m_navigator->SetSelectedItem(Day(2009, 3, 6));
    EXPECT_FALSE(Enabled(ID_DATE_EXPAND));
    EXPECT_TRUE(Enabled(ID_DATE_COLLAPSE));
    Command(ID_DATE_COLLAPSE);
    EXPECT_FALSE(Month(2009, 3)->IsExpanded());
    EXPECT_TRUE(year->IsExpanded());
    // Collapsing from the day closes one level only. The month takes over the selection, as its
    // day is now hidden, and the year stays open.
    EXPECT_EQ(m_navigator->GetSelectedItem(), Month(2009, 3));

    // The month that took the selection lets Expand All act this time. At the top of the test,
    // with nothing selected, it was enabled but opened nothing.
    Command(ID_DATE_EXPAND_ALL);
    EXPECT_EQ(m_navigator->CountCollapsed(), 0);
    EXPECT_FALSE(Enabled(ID_DATE_EXPAND_ALL));
    Command(ID_DATE_COLLAPSE_ALL);
    EXPECT_EQ(m_navigator->CountExpanded(), 0);
}

TEST_F(TimelineDateCtrlCTTest, ItemHintsKeepTheNavigatorCurrentWithoutARebuild)
{
    const CPtrArray items = Show({On(2009, 3, 5), On(2009, 3, 6)});
    m_navigator->ExpandAll();
    // Kept as a pointer, so the comparison below proves that the same entry survived, not that an
    // equal one was made anew.
    TimelineDateCtrlItem* kept = Day(2009, 3, 6);

    CPtrArray added = AddAlbum({On(2011, 5, 5)});
    Hint(HintItemAdd, added);
    ASSERT_NE(m_navigator->FindYear(2011), nullptr);

    CPtrArray moved;
    moved.Add(items[0]);
    // The item already has its new date when the hint goes out, and the hint carries only the
    // item. The old entry under 5 March must be found and removed without being told the old date.
    static_cast<AlbumItem*>(items[0])->GetStatus()->SetLocalDate(0, COleDateTime(2009, 4, 1, 9, 0, 0));
    Hint(HintItemDates, moved);
    EXPECT_EQ(Day(2009, 3, 5), nullptr);
    ASSERT_NE(Day(2009, 4, 1), nullptr);
    EXPECT_EQ(Day(2009, 3, 6), kept) << "the other entries stay, still open";
    EXPECT_TRUE(kept->IsExpanded());

    // Nothing here takes the item out of the album, so the year goes on the strength of the hint
    // alone.
    Hint(HintItemDelete, added);
    EXPECT_EQ(m_navigator->FindYear(2011), nullptr);

    // A new document rebuilds from the album: the entries are new and start closed.
    Hint(HintDocumentOpened, CPtrArray());
    ASSERT_NE(Day(2009, 3, 6), nullptr);
    EXPECT_FALSE(m_navigator->FindYear(2009)->IsExpanded());
    // The two months are March, for the item of the 6th, and April, for the moved one.
    EXPECT_EQ(m_navigator->FindYear(2009)->GetCount(), 2);
}

// The import history list as the target sees it: rows of sessions, a range shown, redraws kept.
class FakeHistoryRows : public ImportHistoryListRows {
public:
    std::vector<ImportSession*> sessions;
    // The starting range, 0 to -1, is empty: no row is shown until a test sets one.
    int first = 0, last = -1;
    std::vector<int> redrawn;

    void GetVisibleRows(int& from, int& to) override
    {
        from = first;
        to = last;
    }
    ImportSession* GetRowSession(int row) override
    {
        // Null stands both for a row outside the list and for a row stored without a session.
        return row >= 0 && row < static_cast<int>(sessions.size()) ? sessions[static_cast<size_t>(row)] : nullptr;
    }
    void RedrawRow(int row) override { redrawn.push_back(row); }
};

TEST_F(TimelineDateCtrlCTTest, TheImportHistoryRedrawsTheShownRowsThatHoldALoadedThumbnail)
{
    const CPtrArray items = AddAlbum({On(2009, 1, 1), On(2009, 1, 2), On(2009, 1, 3), On(2009, 1, 4)});
    std::vector<Kernel::CPtr<ImportSession>> sessions;
    FakeHistoryRows rows;
    // Session i holds item i alone, so the index of a loaded thumbnail is also the row expected to
    // be redrawn.
    for (int i = 0; i < 4; ++i) {
        sessions.push_back(new ImportSession);
        sessions.back()->AddItem(static_cast<AlbumItem*>(items[i]));
        rows.sessions.push_back(sessions.back().GetPtr());
    }
    // Row 4 has no session but lies in the shown range, so the target has to pass over a null
    // while it searches.
    rows.sessions.push_back(nullptr);
    rows.first = 1;
    rows.last = 4;
    ImportHistoryListCtrlCT target(nullptr, &rows);
    // Sends one cache hint naming items by GUID and returns the rows it redrew. The record is
    // cleared first, so calls don't add up. The target answers 1 even when no row matches.
    const auto cacheHint = [&](int id, std::vector<int> which) {
        CArray<GUID> guids;
        for (int i : which)
            guids.Add(static_cast<AlbumItem*>(items[i])->GetID());
        CompressedBitmapCacheHint hint(id, HintStepNone, 0, 0);
        hint.SetGuids(guids);
        rows.redrawn.clear();
        EXPECT_EQ(target.OnHint(&hint), 1);
        return rows.redrawn;
    };
    EXPECT_EQ(cacheHint(HintCompressedCacheLoaded, {0, 2, 3}), (std::vector<int>{2, 3})) << "row 0 is not shown";
    EXPECT_EQ(cacheHint(HintCompressedCacheFailed, {1}), std::vector<int>{1});
    EXPECT_TRUE(cacheHint(HintMemCacheLoaded, {1, 2}).empty()) << "only the compressed cache's hints count";
    // With neither a control nor a row source the hint is still accepted, and nothing is asked of
    // the missing list.
    ImportHistoryListCtrlCT withoutList(nullptr, nullptr);
    CompressedBitmapCacheHint hint(HintCompressedCacheLoaded, HintStepNone, 0, 0);
    EXPECT_EQ(withoutList.OnHint(&hint), 1);
}

} // namespace
} // namespace ViewTests
