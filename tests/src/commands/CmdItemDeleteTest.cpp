/*
 * Runs the delete command on a fixture album and compares the album's items, its import sessions
 * and the hints sent after Do, Undo and Redo. Items and sessions point at each other, so the
 * checks look at the item's session pointer as well as the session's count. Each test holds its
 * own reference on the command from before Do until the end.
 */
#include "resources/ResourceIds.h"
#include "src/commands/CmdItemDelete.h"
#include "src/document/Hint.h"
#include "src/import/ImportSession.h"
#include "tests/src/commands/FileCommandsFixture.h"

namespace {

class CmdItemDeleteTest : public FileCommandsTest {
protected:
    ImportSession* MakeSession(const std::vector<AlbumItem*>& items)
    {
        // Both directions of the link are set here; setting one alone would leave the item's
        // pointer and the session's count in disagreement.
        auto* session = new ImportSession;
        doc.AddImportSession(session);
        for (AlbumItem* item : items) {
            item->SetImportSession(session);
            session->AddItem(item);
        }
        return session;
    }
    static CTypedPtrArray<CPtrArray, AlbumItem*> List(const std::vector<AlbumItem*>& items)
    {
        CTypedPtrArray<CPtrArray, AlbumItem*> list;
        for (AlbumItem* item : items)
            list.Add(item);
        return list;
    }
};

TEST_F(CmdItemDeleteTest, WholeSessionLeavesAndComesBackWithItsItems)
{
    AlbumItem* a = AddItem(folder / "a.jpg");
    AlbumItem* b = AddItem(folder / "b.jpg");
    AlbumItem* loose = AddItem(folder / "c.jpg");
    AlbumItem* stays = AddItem(folder / "d.jpg");
    ImportSession* session = MakeSession({a, b});
    a->SetTitle(u"kept title");

    // The loose item comes first in the selection, so its place after a and b once undone shows
    // that Undo does not follow selection order.
    auto* cmd = new CmdItemDelete(IDS_ALBUM_ITEMS, TRUE, List({loose, a, b}));
    cmd->AddRef();
    cmd->Do();
    EXPECT_EQ(AlbumItems(), (std::vector<AlbumItem*>{stays}));
    EXPECT_TRUE(AlbumSessions().empty());
    EXPECT_EQ(a->GetImportSession(), nullptr);
    EXPECT_EQ(session->GetItemCount(), 0);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(doc.hints.size(), 1u);
    EXPECT_EQ(doc.hints[0].id, HintItemDelete);
    EXPECT_EQ(doc.hints[0].step, HintStepDo);

    // Cleared here so that the check after Redo shows that neither Undo nor Redo marks the
    // document modified again.
    doc.SetModifiedFlag(FALSE);
    cmd->Undo();
    // Session records first, then the loose items, at the end of the list.
    EXPECT_EQ(AlbumItems(), (std::vector<AlbumItem*>{stays, a, b, loose}));
    EXPECT_EQ(AlbumSessions(), (std::vector<ImportSession*>{session}));
    EXPECT_EQ(a->GetImportSession(), session);
    EXPECT_EQ(session->GetItemCount(), 2);
    EXPECT_EQ(a->GetTitle(), CString(u"kept title"));
    EXPECT_EQ(doc.hints.back().id, HintItemAdd);
    EXPECT_EQ(doc.hints.back().step, HintStepRedo);

    cmd->Redo();
    EXPECT_EQ(AlbumItems(), (std::vector<AlbumItem*>{stays}));
    EXPECT_EQ(doc.hints.back().id, HintItemDelete);
    EXPECT_EQ(doc.hints.back().step, HintStepRedo);
    EXPECT_FALSE(doc.IsModified());
    // The command alone keeps the removed items alive.
    EXPECT_EQ(a->GetRefCount(), 1);
    // Undo hands the items back to the album before the command, their last holder, is released.
    cmd->Undo();
    cmd->Release();
}

TEST_F(CmdItemDeleteTest, PartOfASessionKeepsTheSessionAndLockedItemsStay)
{
    AlbumItem* a = AddItem(folder / "a.jpg");
    AlbumItem* b = AddItem(folder / "b.jpg");
    AlbumItem* locked = AddItem(folder / "c.jpg");
    ImportSession* session = MakeSession({a, b});
    locked->AddWriteLock();

    auto* cmd = new CmdItemDelete(IDS_ALBUM_ITEMS, TRUE, List({a, locked}));
    cmd->AddRef();
    cmd->Do();
    // Only a leaves: b was not selected, and the write lock keeps the other selected item in
    // place.
    EXPECT_EQ(AlbumItems(), (std::vector<AlbumItem*>{b, locked}));
    EXPECT_EQ(AlbumSessions(), (std::vector<ImportSession*>{session}));
    EXPECT_EQ(session->GetItemCount(), 1);
    ASSERT_EQ(doc.hints.back().items.size(), 1u);
    EXPECT_EQ(doc.hints.back().items[0], a);

    // Undo waits while a kept item is locked.
    a->AddReadLock();
    EXPECT_FALSE(cmd->CanUndo());
    a->RemoveReadLock();
    EXPECT_TRUE(cmd->CanUndo());
    cmd->Undo();
    EXPECT_EQ(session->GetItemCount(), 2);
    locked->RemoveWriteLock();
    cmd->Release();
}

} // namespace
