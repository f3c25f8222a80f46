/*
 * Exercises creating, deleting and renaming a subfolder on disk along with the album items inside
 * it. Delete moves the folder to the trash before its items leave the album, and Undo restores the
 * folder before the items return. Rename moves the folder and updates the items' paths. The
 * failure tests share one rule: when the disk step does not happen, the album stays as it was.
 */
#include "resources/ResourceIds.h"
#include "src/commands/CmdSubFolder.h"
#include "platform/core/Trash.h"
#include "src/document/Hint.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "tests/src/commands/FileCommandsFixture.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using CmdSubFolderTest = FileCommandsTest;

TEST_F(CmdSubFolderTest, CreateMakesTheFolderOnceAndRefusesBadNames)
{
    // The trailing slash and space are deliberate: the hint checked below must carry the plain
    // folder path without them.
    const CString parent = Native(folder.Path()) + u"/ ";
    CmdCreateSubFolder create(IDS_CREATE_SUB_FOLDER, FALSE, parent, u"New Folder");
    create.Do();
    EXPECT_TRUE(fs::is_directory(folder / "New Folder"));
    ASSERT_EQ(doc.hints.size(), 1u);
    EXPECT_EQ(doc.hints[0].id, HintSubFolderCreate);
    EXPECT_EQ(doc.hints[0].first, Native(folder.Path()));
    EXPECT_EQ(doc.hints[0].second, CString(u"New Folder"));
    // The hint count stays at one, so repeating the command on an existing folder announces
    // nothing.
    create.Do(); // exists already
    EXPECT_EQ(doc.hints.size(), 1u);

    for (const char16_t* name : {u"", u".", u"..", u"a/b"}) {
        CmdCreateSubFolder bad(IDS_CREATE_SUB_FOLDER, FALSE, parent, name);
        bad.Do();
        EXPECT_FALSE(bad.Created());
    }
    // "a/b" must be refused as a whole; creating just its first part would already be wrong.
    EXPECT_FALSE(fs::exists(folder / "a"));
    EXPECT_EQ(doc.hints.size(), 1u);
}

TEST_F(CmdSubFolderTest, DeleteTrashesTheFolderThenItsItemsLeave)
{
    fs::create_directories(folder / "trip");
    AlbumItem* inside = AddItem(folder.Write("trip/a.jpg", "a"));
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    items.Add(inside);
    CmdDeleteSubFolder withItems(IDS_DELETE_FOLDER, TRUE, items, Native(folder.Path()), u"trip");
    withItems.Do();
    EXPECT_TRUE(withItems.Trashed());
    EXPECT_FALSE(fs::exists(folder / "trip"));
    EXPECT_TRUE(AlbumItems().empty());
    // With items inside, the item hint is the only one sent; no separate folder hint follows.
    EXPECT_EQ(HintIds(), std::vector<int>{HintItemDelete});
    bool inTrash = false;
    for (const Trash::Entry& entry : Trash::List())
        inTrash = inTrash || entry.name == CString(u"trip");
    EXPECT_TRUE(inTrash);

    fs::create_directories(folder / "empty");
    CmdDeleteSubFolder empty(IDS_DELETE_FOLDER, TRUE, {}, Native(folder.Path()), u"empty");
    empty.Do();
    // The first entry is left from the command above. The empty folder adds two: an item hint and
    // then the folder hint, since no item's departure shows that the folder is gone.
    EXPECT_EQ(HintIds(), (std::vector<int>{HintItemDelete, HintItemDelete, HintSubFolderDelete}));
}

TEST_F(CmdSubFolderTest, DeleteThatCannotTrashKeepsEverything)
{
    AlbumItem* item = AddItem(folder.Write("keep.jpg", "photo"));
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    items.Add(item);
    // "..", an empty name and a missing folder: nothing leaves the disk or the album.
    for (const char16_t* name : {u"..", u"", u"missing"}) {
        // Joined to the parent "sub", the name ".." would point at the test folder itself, which
        // holds keep.jpg.
        CmdDeleteSubFolder cmd(IDS_DELETE_FOLDER, TRUE, items, Native(folder / "sub"), name);
        cmd.Do();
        EXPECT_FALSE(cmd.Trashed());
    }
    EXPECT_EQ(AlbumItems().size(), 1u);
    EXPECT_EQ(Read(folder / "keep.jpg"), "photo");
    EXPECT_TRUE(doc.hints.empty());
}

// Undo brings the folder back from the trash before its items return; whatever took the name
// meanwhile moves aside. Redo sends it to the trash again.
TEST_F(CmdSubFolderTest, UndoRestoresTheFolderFromTheTrashThenItsItems)
{
    AlbumItem* inside = AddItem(folder.Write("Trip/a.jpg", "a"));
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    items.Add(inside);
    CmdDeleteSubFolder command(IDS_DELETE_FOLDER, TRUE, items, Native(folder.Path()), u"Trip");
    command.Do();
    ASSERT_TRUE(command.Trashed());
    EXPECT_EQ(command.GetTrashEntry().name, CString(u"Trip"));
    // Recreates Trip with other content while the first one lies in the trash, so Undo finds its
    // name taken.
    folder.Write("Trip/newer.jpg", "newer");
    // Occupies the first free-looking name as well. The newer Trip therefore has to move on to
    // Trip-2, and Trip-1 must stay untouched.
    folder.Write("Trip-1/b.jpg", "b");
    command.Undo();
    EXPECT_FALSE(command.Trashed());
    EXPECT_EQ(Read(folder / "Trip" / "a.jpg"), "a");
    EXPECT_EQ(Read(folder / "Trip-2" / "newer.jpg"), "newer");
    EXPECT_EQ(Read(folder / "Trip-1" / "b.jpg"), "b");
    EXPECT_EQ(AlbumItems(), std::vector<AlbumItem*>{inside});

    command.Redo();
    EXPECT_TRUE(command.Trashed());
    EXPECT_FALSE(fs::exists(folder / "Trip"));
    EXPECT_TRUE(AlbumItems().empty());
    // The second Undo works from the entry that Redo made, as the first one was used up by the
    // earlier restore.
    command.Undo();
    EXPECT_EQ(Read(folder / "Trip" / "a.jpg"), "a");
    EXPECT_EQ(AlbumItems(), std::vector<AlbumItem*>{inside});
}

// Items never come back pointing at files that stay in the trash.
TEST_F(CmdSubFolderTest, UndoWithTheEntryGoneFromTheTrashChangesNothingAndSaysSo)
{
    AlbumItem* inside = AddItem(folder.Write("Trip/a.jpg", "a"));
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    items.Add(inside);
    CmdDeleteSubFolder command(IDS_DELETE_FOLDER, TRUE, items, Native(folder.Path()), u"Trip");
    command.Do();
    ASSERT_TRUE(command.Trashed());
    // The entry carries its own trash folder and the name used inside it, which is kept apart from
    // the original name. Removing that path under "files" takes the content away while the command
    // still holds the entry.
    const fs::path trash = fs::path(command.GetTrashEntry().trashFolder.ToUtf8());
    fs::remove_all(trash / "files" / command.GetTrashEntry().trashName.ToUtf8());
    std::vector<CString> told;
    // Answers the message box in place of a user and keeps its text. The handler captures a local
    // vector by reference, so it is removed again right after Undo.
    SetMessageBoxAnswer([&](const CString& text, const CString&, UINT) {
        told.push_back(text);
        return IDOK;
    });
    command.Undo();
    SetMessageBoxAnswer(nullptr);
    ASSERT_EQ(told.size(), 1u);
    // Find returns a position, or a negative number when the text is absent.
    EXPECT_GE(told[0].Find(u"no longer in the Trash"), 0) << told[0].ToUtf8();
    EXPECT_TRUE(AlbumItems().empty());
    EXPECT_FALSE(fs::exists(folder / "Trip"));
    // After the failed Undo the command still counts as done, so Redo must cope with a folder that
    // is not there.
    command.Redo();
    EXPECT_TRUE(AlbumItems().empty());
}

TEST_F(CmdSubFolderTest, RenameMovesItemsAlongAndUndoes)
{
    fs::create_directories(folder / "old");
    AlbumItem* item = AddItem(folder.Write("old/a.jpg", "a"));
    CPtrArray items;
    items.Add(item);
    CStringArray newPaths;
    // The new paths run parallel to the items: entry 0 is where item 0 will be once the folder has
    // its new name.
    newPaths.Add(Native(folder / "new/a.jpg"));
    auto* cmd = new CmdRenameSubFolder(IDS_RENAME_FOLDER, TRUE, items, newPaths, 53, FALSE, Native(folder / "old"),
                                       Native(folder / "new"));
    cmd->AddRef();
    cmd->Do();
    EXPECT_EQ(Read(folder / "new/a.jpg"), "a");
    EXPECT_EQ(item->GetStatus()->GetFileName(), Native(folder / "new/a.jpg"));
    // Moved items are reported through their paths alone. The folder hint appears further down,
    // where the renamed folder has no items.
    EXPECT_EQ(HintIds(), std::vector<int>{HintItemRefreshPath});
    cmd->Undo();
    EXPECT_EQ(Read(folder / "old/a.jpg"), "a");
    EXPECT_EQ(item->GetStatus()->GetFileName(), Native(folder / "old/a.jpg"));
    EXPECT_EQ(doc.hints.back().step, HintStepUndo);
    cmd->Release();

    fs::create_directories(folder / "bare");
    CmdRenameSubFolder bare(IDS_RENAME_FOLDER, TRUE, {}, {}, 53, FALSE, Native(folder / "bare"),
                            Native(folder / "renamed"));
    bare.Do();
    bare.Undo();
    ASSERT_GE(doc.hints.size(), 2u);
    const SeenHint& undo = doc.hints.back();
    EXPECT_EQ(undo.id, HintSubFolderRename);
    EXPECT_EQ(undo.step, HintStepUndo);
    // Undo reports the names in the direction it moves: first the name being left, "renamed", then
    // the one coming back, "bare".
    EXPECT_EQ(undo.first, Native(folder / "renamed"));
    EXPECT_EQ(undo.second, Native(folder / "bare"));
}

TEST_F(CmdSubFolderTest, RenameNeverReplacesAFolderAndFailureLeavesItemsAlone)
{
    fs::create_directories(folder / "old");
    fs::create_directories(folder / "taken"); // empty: a plain rename would replace it
    AlbumItem* item = AddItem(folder.Write("old/a.jpg", "a"));
    CPtrArray items;
    items.Add(item);
    CStringArray newPaths;
    newPaths.Add(Native(folder / "taken/a.jpg"));
    CmdRenameSubFolder cmd(IDS_RENAME_FOLDER, TRUE, items, newPaths, 53, FALSE, Native(folder / "old"),
                           Native(folder / "taken"));
    cmd.Do();
    EXPECT_FALSE(cmd.Renamed());
    EXPECT_EQ(Read(folder / "old/a.jpg"), "a");
    EXPECT_TRUE(fs::is_directory(folder / "taken"));
    EXPECT_EQ(item->GetStatus()->GetFileName(), Native(folder / "old/a.jpg"));
    // The rename never took place, so Undo must not try to move "taken" back to "old".
    cmd.Undo(); // nothing to undo
    EXPECT_EQ(Read(folder / "old/a.jpg"), "a");

    // These targets resolve to the parent of the test folder and to the test folder itself;
    // neither is a usable new name.
    for (const char* target : {"..", "."}) {
        CmdRenameSubFolder bad(IDS_RENAME_FOLDER, TRUE, items, newPaths, 53, FALSE, Native(folder / "old"),
                               Native(folder.Path()) + u"/" + CString::FromUtf8(target));
        bad.Do();
        EXPECT_FALSE(bad.Renamed());
    }
    EXPECT_EQ(Read(folder / "old/a.jpg"), "a");
    // Covers the whole test: neither the refused renames nor the Undo after one of them announced
    // anything.
    EXPECT_TRUE(doc.hints.empty());
}

} // namespace
