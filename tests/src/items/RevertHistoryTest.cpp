/*
 * Checks the list of backup paths a photo can be reverted to, the dialog model that edits it, and
 * the temporary link that lends an item another file. The model works on its own edited copy:
 * revert, repair and delete act on the selected record, and the history it was built from stays as
 * it was. Its results are read afterwards as a revert target, a list of deleted records and a list
 * of path changes.
 */
#include "src/items/AlbumItem.h"
#include "src/items/RevertHistory.h"
#include "src/items/RevertHistoryDlgModel.h"
#include "src/items/TempAlbumItem.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

using ItemFixtures::PathOf;

namespace {

TEST(RevertHistoryTest, PathsAreComparedExactlyAndKeptInOrder)
{
    TestSupport::TestFolder folder;
    const CString kept = PathOf(folder.Write("a_BAK_.jpg", "x"));
    RevertHistory history;
    // An empty path is refused even without the file check. The flag asks for the file to exist,
    // so a missing file is refused with TRUE and accepted with FALSE.
    EXPECT_FALSE(history.AddPath(CString(), FALSE));
    EXPECT_FALSE(history.AddPath(PathOf(folder / "none_BAK_.jpg"), TRUE));
    EXPECT_TRUE(history.AddPath(kept, TRUE));
    EXPECT_TRUE(history.AddPath(u"/p/b_BAK_.jpg", FALSE));
    ASSERT_EQ(history.GetCount(), 2);
    EXPECT_EQ(history.GetRevertItem(1)->GetPath(), CString(u"/p/b_BAK_.jpg"));
    EXPECT_EQ(history.GetRevertItem(2), nullptr);
    EXPECT_NE(history.FindRevertItem(u"/p/b_BAK_.jpg"), nullptr);
    EXPECT_EQ(history.FindRevertItem(u"/P/B_BAK_.JPG"), nullptr);
    EXPECT_TRUE(history.GetRevertItem(0)->IsValidPath(TRUE));
    EXPECT_FALSE(history.GetRevertItem(1)->IsValid(TRUE));
    EXPECT_FALSE(history.RemovePath(u"/P/B_BAK_.JPG"));
    EXPECT_TRUE(history.RemovePath(u"/p/b_BAK_.jpg"));
    EXPECT_EQ(history.GetCount(), 1);
}

TEST(RevertHistoryTest, DialogModelFollowsTheSelection)
{
    TestSupport::TestFolder folder;
    RevertHistory history;
    history.AddPath(PathOf(folder.Write("a_BAK_.jpg", "x")), TRUE);
    history.AddPath(PathOf(folder / "gone_BAK_.jpg"), FALSE);
    RevertHistoryDlgModel model(history);
    EXPECT_FALSE(model.UpdateButtons().remove);
    // Record 0 has its file and can be reverted to; record 1 has lost its file and can only be
    // repaired or removed. Both -1 and the out-of-range 5 count as no selection.
    const struct {
        int selection;
        BOOL revert, remove, repair;
    } cases[] = {{0, TRUE, TRUE, FALSE}, {1, FALSE, TRUE, TRUE}, {-1, FALSE, FALSE, FALSE}, {5, FALSE, FALSE, FALSE}};
    for (const auto& c : cases) {
        model.Select(c.selection);
        const auto states = model.UpdateButtons();
        EXPECT_EQ(states.revert, c.revert) << c.selection;
        EXPECT_EQ(states.remove, c.remove) << c.selection;
        EXPECT_EQ(states.repair, c.repair) << c.selection;
    }
    model.Select(0);
    model.Revert();
    model.Select(1);
    model.Repair(PathOf(folder / "found_BAK_.jpg"));
    model.Delete();
    EXPECT_EQ(model.GetRevertTarget()->GetPath(), history.GetRevertItem(0)->GetPath());
    // The repaired record, once deleted, is deleted under the path the photo's history knows.
    ASSERT_EQ(model.GetDeleted().size(), 1u);
    EXPECT_EQ(model.GetDeleted()[0]->GetPath(), history.GetRevertItem(1)->GetPath());
    // The repair is dropped along with the deleted record, so a caller does not get a path change
    // for something that is gone.
    EXPECT_TRUE(model.GetRepaired().empty());
    EXPECT_EQ(model.GetEditedHistory().GetCount(), 1);
    // Record 1 was selected when it was deleted, so the selection moves to the one record left.
    EXPECT_EQ(model.GetSelection(), 0);
}

TEST(RevertHistoryTest, ARepairReplacesTheRecordAndRemembersWhereItCameFrom)
{
    TestSupport::TestFolder folder;
    RevertHistory history;
    history.AddPath(PathOf(folder / "gone_BAK_.jpg"), FALSE);
    history.AddPath(PathOf(folder / "Gone_BAK_.jpg"), FALSE);
    RevertHistoryDlgModel model(history);
    model.Select(0);
    model.Repair(PathOf(folder / "first_BAK_.jpg"));
    // Repairing the same record twice gives one change, from the path the history knows to the
    // last one chosen; the path in between is not reported.
    model.Repair(PathOf(folder / "found_BAK_.jpg"));
    // A name that differs only in case is another file, so a repair to it is a change.
    model.Select(1);
    model.Repair(PathOf(folder / "gone_BAK_.JPG"));
    const std::vector<RevertHistoryDlgModel::PathChange> expected = {
        {history.GetRevertItem(0)->GetPath(), PathOf(folder / "found_BAK_.jpg")},
        {history.GetRevertItem(1)->GetPath(), PathOf(folder / "gone_BAK_.JPG")}};
    EXPECT_EQ(model.GetRepaired(), expected);
    EXPECT_EQ(model.GetEditedHistory().GetRevertItem(0)->GetPath(), PathOf(folder / "found_BAK_.jpg"));
    EXPECT_EQ(history.GetRevertItem(0)->GetPath(), PathOf(folder / "gone_BAK_.jpg")) << "the history is untouched";
}

TEST(TempAlbumItemTest, LinkGivesThePathAndClearsItselfFromItsItem)
{
    TestSupport::TestFolder folder;
    AlbumItem item;
    ASSERT_EQ(item.SetFile(PathOf(folder.Write("a.jpg", ItemFixtures::Jpeg(8, 8, 0, "")))), 0);
    const CString copy = PathOf(folder.Write("copy.jpg", "copy"));
    {
        Kernel::CPtr<TempAlbumItem> link(new TempAlbumItem);
        // A failed Init leaves the link unused, so the next one can succeed; once it has, a
        // further Init is refused.
        EXPECT_FALSE(link->Init(nullptr, copy, {}, 0, FALSE));
        ASSERT_TRUE(link->Init(&item, copy, {{u"/src", u"/dst"}}, 5, FALSE));
        EXPECT_FALSE(link->Init(&item, copy, {}, 0, FALSE));
        EXPECT_TRUE(item.SetLink(link.GetPtr()));
        EXPECT_FALSE(item.SetLink(link.GetPtr()));
        EXPECT_EQ(item.GetLinkPath(), copy);
        // TRUE follows the link to the copy, while FALSE keeps giving the item's own file.
        EXPECT_EQ(item.GetStatus()->GetFileName(TRUE), copy);
        EXPECT_NE(item.GetStatus()->GetFileName(FALSE), copy);
        EXPECT_EQ(link->GetPair(0).second, CString(u"/dst"));
        // An index past the last pair gives empty strings.
        EXPECT_TRUE(link->GetPair(1).first.IsEmpty());
        EXPECT_TRUE(item.AddLinkRef());
        EXPECT_TRUE(item.ReleaseLink());
    }
    EXPECT_TRUE(item.GetLinkPath().IsEmpty());
    EXPECT_FALSE(item.AddLinkRef());
}

} // namespace
