// "Filter by History": the imports newest first with their counts, the rows the tag chose, the
// preview of the topmost selected row, Clear, the newest import taken by OK with none chosen,
// and an import the album lost passed on untouched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/common/AppRegistry.h"
#include "outside/common/Registry.h"
#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"
#include "src/dialogs/SmartImportSessionTagDlg.h"
#include "src/document/Cmd.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/ImportSession.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/tags/SmartImportSessionTag.h"
#include "src/views/swatch/PhotowellSwatch.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/controls/ScriptedDialog.h"

namespace {

// Runs the import history dialog as a real modal window over a small album built in memory. Import
// fills the document and Choose gives the tag its import ids, both before the dialog is made,
// because the dialog is built from the tag alone and the album has to be reachable through the
// global document. The step callback then looks at the live window and works it, and the scripted
// press ends the modal loop. What the dialog decided is read afterwards from its command, its
// selected ids and its in-use flag; the tag itself changes when the command is run.
const bool g_qt = TestSupport::UseQtHost();

using Dialog = ScriptedDialog<SmartImportSessionTagDlg>;

class SmartImportSessionTagDlgTest : public ::testing::Test {
protected:
    // Sets up what the dialog reaches through globals: the album document and the per-user
    // registry. Both must be in place before a test constructs its dialog.
    SmartImportSessionTagDlgTest()
    {
        g_pAlbumDoc = &m_doc;
        OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault",
                                               u"6.0", u"Misc");
        // Wipes the value the dialog keeps its window place in, so a place stored by an earlier
        // test or run cannot decide how the next dialog opens.
        Registry().Set(nullptr, u"SmartImportSessionDlg", static_cast<const BYTE*>(nullptr), 0);
        m_tag = new SmartImportSessionTag;
    }
    ~SmartImportSessionTagDlgTest() override
    {
        // The album is emptied while the global still points at it. The members are destroyed
        // after this body in reverse order, m_items and m_tag before m_doc, so the document should
        // hold nothing by then.
        m_doc.ResetContents();
        g_pAlbumDoc = nullptr;
    }
    static OCRegistry& Registry() { return *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot); }

    // An import of that many items on the day, of which `lost` have since left it.
    ImportSession* Import(int year, int count, int lost = 0)
    {
        Kernel::CPtr<ImportSession> session(new ImportSession);
        ImportSessionInfo info;
        // Every import has the same day and time and differs in the year alone, so the expected
        // row order can be read straight from the years passed in.
        info.SetDate(COleDateTime(year, 3, 4, 10, 20, 30));
        info.SetSource(u"/media/card/DCIM", ImportSourceCopied);
        CPtrArray added;
        for (int i = 0; i < count; ++i) {
            m_items.push_back(new AlbumItem);
            // The number is the size of m_items after the push, so it runs on across imports and
            // no two items share a path: Import(2019, 1) makes 1.jpg, and a following Import(2020,
            // 10, 3) makes 2.jpg to 11.jpg.
            m_items.back()->CreateStatus()->SetPath(CString::FromUtf8("/media/card/DCIM/" + std::to_string(m_items.size()) + ".jpg"));
            added.Add(m_items.back().GetPtr());
        }
        session->SetResults(info, added, CPtrArray(), CPtrArray(), CPtrArray());
        // The lost items are the first ones added, so `lost` must not exceed `count`, or the index
        // would run past the array. Import(2020, 10, 3) removes items 0 to 2 and leaves 7 of 10.
        for (int i = 0; i < lost; ++i)
            session->RemoveItem(static_cast<AlbumItem*>(added[i]));
        m_doc.AddImportSession(session.GetPtr());
        // The local CPtr lets go here, so the pointer handed back is good just as long as the
        // document keeps the session.
        return session.GetPtr();
    }
    void Choose(std::initializer_list<GUID> ids)
    {
        CArray<GUID> list;
        for (const GUID& id : ids)
            list.Add(id);
        m_tag->SetSessionIds(list);
    }
    static void Select(Dialog& d, int row, bool on)
    {
        // The last argument is the mask of bits to change, so the row's focus and other states
        // stay as they are.
        d.GetList().SetItemState(row, on ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
    // Gives -1 when there is no preview at all, which keeps that case apart from a preview with 0
    // items.
    static int Shown(Dialog& d) { return d.GetPreview() != nullptr ? static_cast<int>(d.GetPreview()->GetItems().GetSize()) : -1; }

    LumivaultDoc m_doc;
    Kernel::CPtr<SmartImportSessionTag> m_tag;
    // Holds a reference to each item made by Import. The CPtrArray handed to a session is a plain
    // pointer array that owns nothing.
    std::vector<Kernel::CPtr<AlbumItem>> m_items;
};

TEST_F(SmartImportSessionTagDlgTest, RowsAreNewestFirstWithWhatEachImportStillHolds)
{
    ImportSession* old = Import(2019, 1);
    ImportSession* lossy = Import(2020, 10, 3);
    ImportSession* recent = Import(2021, 2);
    // An id that none of the imports made here has, standing for one that has left the album.
    GUID ghost{};
    ghost.Data1 = 0xDEAD;
    Choose({old->GetID(), ghost});
    Dialog dialog(m_tag.GetPtr());
    // Runs while the dialog is open. A failing ASSERT in here leaves the lambda and not the test,
    // so the modal loop still goes on to the scripted press.
    dialog.step = [&](Dialog& d) {
        CListCtrl& list = d.GetList();
        ASSERT_EQ(list.GetItemCount(), 3);
        // Each row carries its session's address as item data, which identifies the row
        // independently of its texts.
        EXPECT_EQ(list.GetItemData(0), reinterpret_cast<DWORD_PTR>(recent));
        EXPECT_EQ(list.GetItemData(1), reinterpret_cast<DWORD_PTR>(lossy));
        // What is left over what was imported: 10 items less the 3 lost ones gives 7/10.
        EXPECT_EQ(list.GetItemText(1, 2), CString(u"7/10"));
        EXPECT_EQ(list.GetItemText(0, 2), CString(u"2/2"));
        EXPECT_EQ(list.GetItemText(0, 0), recent->GetInfo().GetDate().Format(u"%#c"));
        EXPECT_EQ(list.GetItemText(0, 1), CString(u"/media/card/DCIM"));
        // Import sets a date and a source and nothing else, so the fourth column has nothing to
        // show.
        EXPECT_TRUE(list.GetItemText(0, 3).IsEmpty());
        const int widths[] = {160, 140, 60, 140};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(list.GetColumnWidth(i), widths[i]) << i;
        // Row 2 is the 2019 import, the one id of the tag's two that has a row to select.
        EXPECT_EQ(list.GetItemState(2, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
        EXPECT_EQ(list.GetItemState(0, LVIS_SELECTED), 0u);
        EXPECT_EQ(Shown(d), 1) << "the old import's one item";
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_NE(dialog.GetCommand(), nullptr);
    EXPECT_TRUE(dialog.IsInUse());
    EXPECT_EQ(dialog.GetCommand()->GetUndoText(), u"Smart History Tag");
    dialog.GetCommand()->Do();
    CArray<GUID> kept;
    m_tag->GetSessionIds(kept);
    ASSERT_EQ(kept.GetSize(), 2);
    // The ids may come back in either order, so each one is looked for in both places.
    EXPECT_TRUE(kept[0] == old->GetID() || kept[1] == old->GetID());
    EXPECT_TRUE(kept[0] == ghost || kept[1] == ghost) << "an import the album lost is passed on";
}

TEST_F(SmartImportSessionTagDlgTest, ThePreviewShowsTheTopmostSelectedRowAndClearEmptiesEverything)
{
    Import(2019, 1);
    Import(2020, 10, 3);
    Import(2021, 2);
    GUID ghost{};
    ghost.Data1 = 0xBEEF;
    Choose({ghost});
    Dialog dialog(m_tag.GetPtr());
    dialog.step = [&](Dialog& d) {
        // The tag's one id has no row, so nothing is selected and the preview exists but is empty.
        EXPECT_EQ(Shown(d), 0);
        Select(d, 1, true);
        // Row 0 is selected after row 1, and then taken away again below. The preview has to
        // follow the position in the list, going from 2 items back to 7, and not the order of the
        // clicks.
        Select(d, 0, true);
        EXPECT_EQ(Shown(d), 2) << "the newest import is on top";
        // Two selected rows plus the ghost id, which is counted although it has no row.
        EXPECT_EQ(d.GetSelectedSessions().GetSize(), 3);
        Select(d, 0, false);
        EXPECT_EQ(Shown(d), 7);
        Select(d, 1, false);
        EXPECT_EQ(Shown(d), 0);
        EXPECT_EQ(d.GetSelectedSessions().GetSize(), 1) << "only Clear lets the lost import go";
        Select(d, 2, true);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_IMPORT_HISTORY_CLEAR, BN_CLICKED), 0);
        EXPECT_EQ(d.GetSelectedSessions().GetSize(), 0);
        EXPECT_EQ(d.GetList().GetSelectedCount(), 0u);
        EXPECT_EQ(Shown(d), 0);
    };
    dialog.press = IDCANCEL;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetCommand(), nullptr);
    EXPECT_FALSE(dialog.IsInUse());
}

TEST_F(SmartImportSessionTagDlgTest, OkWithNothingChosenTakesTheNewestImport)
{
    // Added out of date order on purpose: the newest import is neither the first nor the last, so
    // a choice made by position would fail.
    Import(2019, 1);
    ImportSession* recent = Import(2021, 2);
    Import(2020, 3);
    Dialog dialog(m_tag.GetPtr());
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.IsInUse());
    ASSERT_EQ(dialog.GetSelectedSessions().GetSize(), 1);
    EXPECT_EQ(dialog.GetSelectedSessions()[0], recent->GetID());

    while (m_doc.GetImportSessionCount() > 0)
        m_doc.RemoveImportSession(m_doc.GetImportSessionAt(0));
    // The first dialog's command was never run, so the tag still names no import and this dialog
    // also starts with nothing chosen.
    Dialog empty(m_tag.GetPtr());
    ASSERT_EQ(empty.DoModal(), IDOK);
    EXPECT_FALSE(empty.IsInUse()) << "an album without imports";
    EXPECT_NE(empty.GetCommand(), nullptr);
}

TEST_F(SmartImportSessionTagDlgTest, TheDialogKeepsItsMinimumAndRemembersWhereItWas)
{
    Import(2021, 2);
    CRect placed;
    {
        // The inner block destroys the dialog before the registry is read and a second dialog is
        // opened.
        Dialog dialog(m_tag.GetPtr());
        dialog.step = [&](Dialog& d) {
            MINMAXINFO info{};
            d.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
            EXPECT_EQ(info.ptMinTrackSize.x, 500);
            EXPECT_EQ(info.ptMinTrackSize.y, 400);
            // Larger than the 500 by 400 minimum in both directions, so the limit does not alter
            // the requested size.
            d.MoveWindow(40, 30, 640, 520);
            d.GetWindowRect(&placed);
            CRect client, list, cancel, clear;
            d.GetClientRect(&client);
            d.GetList().GetWindowRect(&list);
            d.GetDlgItem(IDCANCEL)->GetWindowRect(&cancel);
            d.GetDlgItem(IDC_IMPORT_HISTORY_CLEAR)->GetWindowRect(&clear);
            d.ScreenToClient(&list);
            d.ScreenToClient(&cancel);
            d.ScreenToClient(&clear);
            // The right margin has to equal the left one: a list starting at 10 must end 10 short
            // of the client width. The buttons below are checked against the Clear button's left
            // edge in the same way.
            EXPECT_EQ(list.right, client.Width() - list.left) << "the list follows the width";
            EXPECT_EQ(cancel.right, client.Width() - clear.left);
            EXPECT_EQ(clear.bottom, client.Height() - clear.left);
            EXPECT_EQ(cancel.top, clear.top);
        };
        // Ends by Cancel, so the place must be stored even when the dialog's choices are dropped.
        dialog.press = IDCANCEL;
        dialog.DoModal();
    }
    std::vector<BYTE> value;
    ASSERT_TRUE(Registry().Get(nullptr, u"SmartImportSessionDlg", value));
    EXPECT_EQ(value.size(), 44u);
    Dialog again(m_tag.GetPtr());
    again.step = [&](Dialog& d) {
        CRect now;
        d.GetWindowRect(&now);
        EXPECT_EQ(now, placed);
    };
    again.press = IDCANCEL;
    again.DoModal();
}

} // namespace
