/*
 * Runs the sync dialog over photos whose pending metadata fields are chosen by each test, and
 * checks which photos it lists, how they are flagged and sorted, and what a press on a check box
 * does. The fixture makes the photos, holds a counted reference to each and hands the dialog an
 * array of raw pointers, so every test adds its photos before it constructs the dialog. Most tests
 * call the dialog's methods without opening a window; the last one runs it modally through a list
 * of steps.
 */
#include "src/dialogs/SyncPhotoDlg.h"

#include "src/archive/MetaDataSyncItem.h"
#include "src/archive/SyncItem.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "tests/support/ScriptedModal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SyncPhotoDlgFixture : public ::testing::Test {
protected:
    // A photo of that file name with the pending fields given.
    AlbumItem* Photo(const char16_t* name, DWORD fields)
    {
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        item->CreateStatus()->SetKind(AlbumItemKind::Photo);
        item->GetStatus()->SetPath(CString(u"/photos/") + name);
        // The mask is broken into single fields first, as AddMetaDataChange is called once per
        // field: Rating | Tags becomes two changes on one photo.
        CDWordArray split;
        MetaDataSyncItem::SplitMetaDataFields(fields, split);
        for (INT_PTR i = 0; i < split.GetSize(); ++i)
            item->AddMetaDataChange(split[i]);
        // The array below stores a bare pointer, so this reference is what keeps the photo alive
        // once the local one goes out of scope.
        kept.push_back(item);
        items.Add(item.GetPtr());
        return item.GetPtr();
    }
    static std::vector<std::string> Names(const SyncPhotoDlg& dialog)
    {
        std::vector<std::string> names;
        // "/photos/" is 8 characters long, so "/photos/b.jpg" becomes "b.jpg". A path shorter than
        // that would make substr throw.
        for (const auto& entry : dialog.GetSyncItems())
            names.push_back(entry->GetPath().ToUtf8().substr(8));
        return names;
    }

    LumivaultDoc doc;
    std::vector<Kernel::CPtr<AlbumItem>> kept;
    CPtrArray items;
};

TEST_F(SyncPhotoDlgFixture, ARatingAloneIsPendingUnderRatingOnly)
{
    Photo(u"rated.jpg", MetaDataSyncItem::Rating);
    SyncPhotoDlg dialog(items);
    ASSERT_EQ(dialog.GetSyncItems().size(), 1u);
    const SyncItem& entry = *dialog.GetSyncItems()[0];
    // Flag columns are counted from 0 for the rating, while OnColumnClick counts the name as
    // column 0 and the rating as 1.
    const BOOL expected[] = {TRUE, FALSE, FALSE, FALSE, FALSE};
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(entry.GetColumnFlag(column), expected[column]) << column;
    EXPECT_TRUE(entry.IsMarked());
}

TEST_F(SyncPhotoDlgFixture, ColumnsSortByNameAndByPendingGroups)
{
    Photo(u"b.jpg", MetaDataSyncItem::Rating);
    Photo(u"d.jpg", MetaDataSyncItem::Title);
    Photo(u"a.jpg", MetaDataSyncItem::Title);
    Photo(u"c.jpg", MetaDataSyncItem::Rating | MetaDataSyncItem::Tags);
    Photo(u"e.jpg", 0);
    SyncPhotoDlg dialog(items);
    EXPECT_EQ(Names(dialog), (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg", "d.jpg"})) << "in step: left out";
    // Photos without a pending rating come first, a and d, then b and c, with names in order
    // inside each group.
    dialog.OnColumnClick(1);
    EXPECT_EQ(Names(dialog), (std::vector<std::string>{"a.jpg", "d.jpg", "b.jpg", "c.jpg"}));
    dialog.OnColumnClick(1);
    EXPECT_EQ(Names(dialog), (std::vector<std::string>{"c.jpg", "b.jpg", "d.jpg", "a.jpg"}))
        << "pending ratings first, each group in reverse name order";
    // A click on another column starts in ascending order again, although the last sort was
    // descending.
    dialog.OnColumnClick(0);
    EXPECT_EQ(Names(dialog), (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg", "d.jpg"}));
}

TEST_F(SyncPhotoDlgFixture, NothingOutOfStepCancelsWithoutAWindow)
{
    Photo(u"same.jpg", 0);
    SyncPhotoDlg dialog(items);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    CPtrArray listed;
    EXPECT_EQ(dialog.GetItems(listed, FALSE), 0);
}

// The class passes itself as the second template argument, so each step receives a ScriptedSync
// and can reach the dialog's list and entries.
class ScriptedSync : public TestSupport::ScriptedModal<SyncPhotoDlg, ScriptedSync> {
public:
    using ScriptedModal::ScriptedModal;
};

TEST_F(SyncPhotoDlgFixture, ABoxOfASelectedRowTurnsEverySelectedRow)
{
    Photo(u"one.jpg", MetaDataSyncItem::Rating);
    Photo(u"two.jpg", MetaDataSyncItem::Rating);
    Photo(u"three.jpg", MetaDataSyncItem::Rating);
    Photo(u"four.jpg", MetaDataSyncItem::Rating);
    ScriptedSync dialog(items);
    std::vector<BOOL> marks;
    dialog.steps = {
        [](ScriptedSync& d) {
            SyncPhotoListCtrl& list = d.GetList();
            ASSERT_EQ(list.GetItemCount(), 4);
            for (int row = 0; row < 3; ++row)
                list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
            // Entries start marked, so the selected rows now hold FALSE, TRUE, TRUE. That tells
            // setting them all alike from flipping each one, which would leave TRUE, FALSE, FALSE.
            d.GetSyncItems()[0]->SetMarked(FALSE);
            // A real press on the second row's box.
            CRect rect;
            list.GetItemRect(1, &rect, LVIR_BOUNDS);
            // Half the box's width from the row's left edge, at mid-height; the hit test then
            // confirms that this falls on row 1 before the press is sent.
            const CPoint point(rect.left + list.GetCheckWidth() / 2, rect.CenterPoint().y);
            EXPECT_EQ(list.HitTestCheck(point), 1);
            list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
            list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        },
        [&marks](ScriptedSync& d) {
            for (const auto& entry : d.GetSyncItems())
                marks.push_back(entry->IsMarked());
            d.EndDialog(IDOK);
        },
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // In name order: four, one, three, two; the first three are selected, the second was clicked.
    EXPECT_EQ(marks, (std::vector<BOOL>{FALSE, FALSE, FALSE, TRUE})) << "the opposite of the clicked row's mark";
    CPtrArray marked;
    // The return value counts the listed entries, 4, and not the photos put in the array, of which
    // there is one.
    EXPECT_EQ(dialog.GetItems(marked, TRUE), 4);
    ASSERT_EQ(marked.GetSize(), 1);
    EXPECT_EQ(static_cast<AlbumItem*>(marked[0])->GetStatus()->GetFileName(FALSE), CString(u"/photos/two.jpg"));
}

} // namespace
