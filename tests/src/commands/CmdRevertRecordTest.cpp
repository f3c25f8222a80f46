/*
 * Exercises the commands that add, delete and re-path the records of kept originals, and the one
 * that reverts a photo to such an original. Each test writes real files into the fixture's folder,
 * attaches a revert history to an item and runs a command on it. The checks then cover the
 * history, the hints and the files on disk. Several of them depend on when the command object is
 * destroyed, because that is when a dropped original leaves the folder.
 */
#include "resources/ResourceIds.h"
#include "src/commands/CmdRevertRecord.h"
#include "platform/core/Trash.h"
#include "src/commands/CommandDocumentHost.h"
#include "src/document/Hint.h"
#include "tests/src/commands/FileCommandsFixture.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Records the status texts in order. An inactive status becomes "<end>", so a test can see that
// the progress display was closed and not just that it was shown.
class StatusRecorder : public CommandDocumentHost {
public:
    void GetItemData(CPtrArray&) override {}
    int PeekNextItemId() override { return 0; }
    void SetNextItemId(int) override {}
    void SetStatus(const StatusInfo& status) override { texts.push_back(status.m_active ? status.m_statusText : CString(u"<end>")); }
    std::vector<CString> texts;
};

class CmdRevertRecordTest : public FileCommandsTest {
protected:
    static CPtrArray One(AlbumItem* item)
    {
        CPtrArray items;
        items.Add(item);
        return items;
    }
    // The path list runs parallel to the item list, so a single item goes with a single path.
    static CStringArray OnePath(const CString& path)
    {
        CStringArray paths;
        paths.Add(path);
        return paths;
    }
    // The item needs a revert history before this is called, as the pointer is used unchecked.
    static int RecordCount(AlbumItem* item) { return item->GetRevertHistory()->GetCount(); }
};

TEST_F(CmdRevertRecordTest, AddUndoneThenDroppedSendsTheKeptOriginalToTheTrash)
{
    AlbumItem* item = AddItem(folder.Write("x.jpg", "edited"));
    item->CreateRevertHistory();
    const fs::path kept = folder.Write("x_BAK_1.jpg", "original");

    auto* add = new CmdItemAddRevertRecord(IDS_ADD_REVERT_RECORD, TRUE, One(item), OnePath(Native(kept)));
    // Held by reference so that the test chooses the moment of destruction, which the file checks
    // further down depend on.
    add->AddRef();
    add->Do();
    EXPECT_EQ(RecordCount(item), 1);
    EXPECT_EQ(doc.hints.back().id, HintRevertRecordAdd);
    add->Undo();
    EXPECT_EQ(RecordCount(item), 0);
    EXPECT_EQ(doc.hints.back().id, HintRevertRecordDelete);
    EXPECT_TRUE(fs::exists(kept)); // still undoable
    add->Redo();
    EXPECT_EQ(RecordCount(item), 1);
    EXPECT_EQ(doc.hints.back().id, HintRevertRecordAdd);
    EXPECT_EQ(doc.hints.back().step, HintStepRedo);
    add->Undo();
    // The command goes away while undone, so no record needs the file any more. Only now does it
    // leave the folder; after the first Undo it still had to be there for Redo.
    add->Release();
    EXPECT_FALSE(fs::exists(kept));
    bool inTrash = false;
    // The trash may list other entries too, so the test searches by name instead of counting.
    for (const Trash::Entry& entry : Trash::List())
        inTrash = inTrash || entry.name == CString(u"x_BAK_1.jpg");
    EXPECT_TRUE(inTrash);
}

TEST_F(CmdRevertRecordTest, DeleteMatchesExactPathsAndKeepsFilesWhileUndone)
{
    AlbumItem* item = AddItem(folder.Write("x.jpg", "edited"));
    const fs::path kept = folder.Write("x_BAK_1.jpg", "original");
    // Differs from the kept file only in the case of its extension, which takes a file system that
    // tells the two names apart.
    const fs::path other = folder.Write("x_BAK_1.JPG", "another file");
    item->CreateRevertHistory()->AddPath(Native(kept), TRUE);
    {
        // The inner block destroys the command before the files are read, so anything its
        // destructor did to them would show.
        CmdItemDeleteRevertRecord wrongCase(IDS_DELETE_REVERT_ITEM, TRUE, One(item), OnePath(Native(other)));
        wrongCase.Do();
        EXPECT_EQ(RecordCount(item), 1);
    }
    EXPECT_EQ(Read(other), "another file");
    EXPECT_EQ(Read(kept), "original");
    {
        CmdItemDeleteRevertRecord del(IDS_DELETE_REVERT_ITEM, TRUE, One(item), OnePath(Native(kept)));
        del.Do();
        EXPECT_EQ(RecordCount(item), 0);
        del.Undo();
        EXPECT_EQ(RecordCount(item), 1);
        // Undoing a delete is announced as an added record with the redo step, not as a delete
        // with the undo step.
        EXPECT_EQ(doc.hints.back().id, HintRevertRecordAdd);
        EXPECT_EQ(doc.hints.back().step, HintStepRedo);
    }
    EXPECT_EQ(Read(kept), "original"); // undone: the file stays
}

TEST_F(CmdRevertRecordTest, PathRepairNeedsTheNewFileButUndoDoesNot)
{
    AlbumItem* item = AddItem(folder.Write("x.jpg", "edited"));
    // The folder "gone" is never created, so the recorded path names no file from the start.
    const CString lost = Native(folder / "gone/x_BAK_1.jpg");
    item->CreateRevertHistory()->AddPath(lost, FALSE);
    const fs::path found = folder.Write("x_BAK_1.jpg", "original");

    // The innermost braces pair the recorded path with its replacement.
    CmdItemSetRevertRecordPath toMissing(IDS_SET_REVERT_RECORD_PATH, TRUE, One(item),
                                         {{{lost, Native(folder / "nowhere.jpg")}}});
    toMissing.Do();
    EXPECT_EQ(item->GetRevertHistory()->GetRevertItem(0)->GetPath(), lost);
    // A refused repair still leaves a hint behind, but one that names no items.
    EXPECT_TRUE(doc.hints.back().items.empty());

    CmdItemSetRevertRecordPath repair(IDS_SET_REVERT_RECORD_PATH, TRUE, One(item), {{{lost, Native(found)}}});
    repair.Do();
    EXPECT_EQ(item->GetRevertHistory()->GetRevertItem(0)->GetPath(), Native(found));
    repair.Undo();
    // Undo puts back a path without a file. If it demanded an existing file as Do does, a repair
    // could not be undone.
    EXPECT_EQ(item->GetRevertHistory()->GetRevertItem(0)->GetPath(), lost);
    EXPECT_EQ(doc.hints.back().id, HintRevertRecordPath);
    EXPECT_EQ(doc.hints.back().step, HintStepUndo);
    repair.Redo();
    EXPECT_EQ(item->GetRevertHistory()->GetRevertItem(0)->GetPath(), Native(found));
}

TEST_F(CmdRevertRecordTest, RevertToAnotherExtensionAndUndo)
{
    AlbumItem* item = AddItem(folder.Write("x.jpg", "current"));
    // The original is a png while the current photo is a jpg, so reverting has to change the
    // item's file name as well as its content.
    const fs::path kept = folder.Write("x_BAK_1.png", "original");
    item->CreateRevertHistory()->AddPath(Native(kept), TRUE);
    CArray<Kernel::CPtr<RevertItem>> reverts;
    reverts.Add(item->GetRevertHistory()->GetRevertItem(0));

    auto* cmd = new CmdItemRevert(IDS_REVERT, TRUE, One(item), reverts);
    cmd->AddRef();
    ASSERT_EQ(cmd->GetCount(), 1);
    StatusRecorder statusBar;
    // The recorder is a local object, so it is registered only around Do and taken out again
    // before it goes out of scope.
    SetCommandDocumentHost(&statusBar);
    cmd->Do();
    SetCommandDocumentHost(nullptr);
    EXPECT_EQ(statusBar.texts, (std::vector<CString>{u"Reverting photo 1 of 1", u"<end>"}));
    EXPECT_EQ(Read(folder / "x.png"), "original");
    EXPECT_FALSE(fs::exists(folder / "x.jpg"));
    // The original is copied, not moved, and so can serve a later revert.
    EXPECT_EQ(Read(kept), "original");
    EXPECT_EQ(HintIds().back(), HintItemRevert);
    cmd->Undo();
    EXPECT_EQ(Read(folder / "x.jpg"), "current");
    EXPECT_EQ(item->GetStatus()->GetFileName(), Native(folder / "x.jpg"));
    cmd->Release();
}

TEST_F(CmdRevertRecordTest, RevertNeverLandsOnAnUnrelatedFile)
{
    AlbumItem* item = AddItem(folder.Write("x.jpg", "current"));
    // Reverting x.jpg to a png would have to produce x.png, a name this file already occupies.
    folder.Write("x.png", "unrelated");
    const fs::path kept = folder.Write("x_BAK_1.png", "original");
    item->CreateRevertHistory()->AddPath(Native(kept), TRUE);
    CArray<Kernel::CPtr<RevertItem>> reverts;
    reverts.Add(item->GetRevertHistory()->GetRevertItem(0));
    CmdItemRevert cmd(IDS_REVERT, TRUE, One(item), reverts);
    // The conflict is found during construction: the item is not counted in, and Do then has
    // nothing to work on.
    EXPECT_EQ(cmd.GetCount(), 0);
    cmd.Do();
    EXPECT_EQ(Read(folder / "x.png"), "unrelated");
    EXPECT_EQ(Read(folder / "x.jpg"), "current");
}

} // namespace
