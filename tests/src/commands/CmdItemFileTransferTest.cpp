/*
 * Copies and moves real files in temporary folders, then checks contents, item paths, hints and
 * errors. The command's constructor looks at the target, asks about overwriting and leaves a plan,
 * which Do carries out. Answers must therefore be filled in before the command is built, and a
 * source file removed between the two steps makes Do fail. Items are visited from last to first,
 * which decides the order of the questions and who gets the plain name. A run that fails is rolled
 * back as a whole.
 */
#include "resources/ResourceIds.h"
#include "src/commands/CmdItemFileTransfer.h"
#include "src/document/Hint.h"
#include "src/items/RevertHistory.h"
#include "tests/src/commands/FileCommandsFixture.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class FileTransferTest : public FileCommandsTest {
protected:
    void SetUp() override
    {
        FileCommandsTest::SetUp();
        fs::create_directories(folder / "one");
        fs::create_directories(folder / "two");
        fs::create_directories(folder / "target");
    }
    static CPtrArray List(const std::vector<AlbumItem*>& items)
    {
        CPtrArray list;
        for (AlbumItem* item : items)
            list.Add(item);
        return list;
    }
    CString Target() const { return Native(folder / "target"); }
};

TEST_F(FileTransferTest, SameNamesFromTwoFoldersGetCopyOfPrefix)
{
    AlbumItem* first = AddItem(folder.Write("one/x.jpg", "first"));
    AlbumItem* second = AddItem(folder.Write("two/x.jpg", "second"));
    // Two sources want the same target name. The second is visited first and takes x.jpg; the
    // first then finds the name taken within the plan and gets the prefix. No question comes up,
    // since no such file lay in the target beforehand.
    CmdItemCopyFile cmd(IDS_COPY_FILES, TRUE, List({first, second}), Target(), FALSE);
    ASSERT_TRUE(cmd.HasWork());
    cmd.Do();
    // The entry visited later (the earlier item) gets the prefix.
    EXPECT_EQ(Read(folder / "target/x.jpg"), "second");
    EXPECT_EQ(Read(folder / "target/Copy of x.jpg"), "first");
    EXPECT_EQ(Read(folder / "one/x.jpg"), "first");
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(HintIds(), std::vector<int>{HintItemCopyFile});
}

// Answers are used up in visiting order c, b, a. In the last case closing the question skips c,
// yes overwrites b and no keeps a, which read by item is {false, true, false}. A to-all answer
// also settles the files after it, hence one question.
TEST_F(FileTransferTest, QuestionsFollowTheAnswers)
{
    struct Case {
        const char* name;
        std::vector<int> answers;
        int questionsAsked;
        std::vector<bool> overwritten; // per item a, b, c
    };
    const Case cases[] = {
        {"no to all", {OverwriteAnswerNoToAll}, 1, {false, false, false}},
        {"yes to all", {OverwriteAnswerYesToAll}, 1, {true, true, true}},
        {"closing skips only one", {OverwriteAnswerClosed, OverwriteAnswerYes, OverwriteAnswerNo}, 3, {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, since files overwritten by one case would spoil the old
        // contents that the next one expects.
        TestSupport::TestFolder local;
        fs::create_directories(local / "src");
        fs::create_directories(local / "dst");
        std::vector<AlbumItem*> items;
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
            items.push_back(AddItem(local.Write(std::string("src/") + name, std::string("new ") + name)));
            local.Write(std::string("dst/") + name, "old");
        }
        questions.clear();
        answers = c.answers;
        CmdItemCopyFile cmd(IDS_COPY_FILES, TRUE, List(items), Native(local / "dst"), FALSE);
        EXPECT_EQ(static_cast<int>(questions.size()), c.questionsAsked);
        if (!questions.empty()) {
            EXPECT_EQ(questions[0], CString(u"c already exists. Overwrite?"));
        }
        cmd.Do();
        const char* names[] = {"a.jpg", "b.jpg", "c.jpg"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Read(local / "dst" / names[i]), c.overwritten[i] ? std::string("new ") + names[i] : "old") << names[i];
    }
}

TEST_F(FileTransferTest, CopyFailingHalfWayLeavesEveryFileAsItWas)
{
    AlbumItem* a = AddItem(folder.Write("one/a.jpg", "photo a"));
    AlbumItem* b = AddItem(folder.Write("one/b.jpg", "photo b"));
    folder.Write("target/a.jpg", "older a");
    answers = {OverwriteAnswerYesToAll};
    CmdItemCopyFile cmd(IDS_COPY_FILES, TRUE, List({a, b}), Target(), FALSE);
    // The plan already holds b, so the loss shows up only when Do runs.
    fs::remove(folder / "one/b.jpg"); // gone before the copy runs
    cmd.Do();
    EXPECT_EQ(Read(folder / "target/a.jpg"), "older a");
    EXPECT_FALSE(fs::exists(folder / "target/b.jpg"));
    EXPECT_EQ(Read(folder / "one/a.jpg"), "photo a");
    // One entry means that the run left neither a half-made copy nor a set-aside file beside the
    // old a.jpg.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "target"), fs::directory_iterator()), 1);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(HintIds().empty());
    EXPECT_FALSE(cmd.HasWork());
}

TEST_F(FileTransferTest, CopyOntoItselfThroughAnotherSpellingNeverTouchesThePhoto)
{
    AlbumItem* item = AddItem(folder.Write("one/x.jpg", "the photo"));
    fs::create_directory_symlink(folder / "one", folder / "link");
    // All four name the folder the photo is already in: through a link, with a dot step, by way of
    // a sibling folder and with a doubled slash. Comparing the path text alone would take them for
    // other folders.
    const CString spellings[] = {Native(folder / "link"), Native(folder / "one") + u"/./", Native(folder / "two/../one"),
                                 Native(folder.Path()) + u"//one"};
    for (const CString& spelling : spellings) {
        // Yes to all is ready so that a question, were one asked, would lead to the very overwrite
        // the test has to rule out.
        answers = {OverwriteAnswerYesToAll};
        CmdItemCopyFile copy(IDS_COPY_FILES, TRUE, List({item}), spelling, FALSE);
        EXPECT_FALSE(copy.HasWork());
        copy.Do();
        CmdItemMoveFile move(IDS_COPY_FILES, TRUE, List({item}), spelling, FALSE);
        EXPECT_FALSE(move.HasWork());
        move.Do();
        EXPECT_EQ(Read(folder / "one/x.jpg"), "the photo");
    }
    EXPECT_TRUE(questions.empty());
}

TEST_F(FileTransferTest, MoveTakesKeptOriginalsAlongAndUndoBringsThemBack)
{
    AlbumItem* item = AddItem(folder.Write("one/x.jpg", "edited"));
    const fs::path kept = folder.Write("one/x_BAK_1.jpg", "original");
    // The history refers to the kept original by path, so a move has to take that file along and
    // rewrite the entry, or the entry would still point into the old folder.
    item->CreateRevertHistory()->AddPath(Native(kept), TRUE);
    // An unrelated file of the kept original's name already lies in the target.
    folder.Write("target/x_BAK_1.jpg", "unrelated");

    auto* cmd = new CmdItemMoveFile(IDS_COPY_FILES, TRUE, List({item}), Target(), FALSE);
    cmd->AddRef();
    ASSERT_TRUE(cmd->HasWork());
    cmd->Do();
    EXPECT_EQ(Read(folder / "target/x.jpg"), "edited");
    EXPECT_EQ(Read(folder / "target/x_BAK_1.jpg"), "unrelated");
    EXPECT_EQ(Read(folder / "target/Copy of x_BAK_1.jpg"), "original");
    EXPECT_FALSE(fs::exists(folder / "one/x.jpg"));
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_EQ(item->GetStatus()->GetFileName(), Native(folder / "target/x.jpg"));
    // The history follows the prefixed name; with the plain name it would point at the unrelated
    // file.
    EXPECT_EQ(item->GetRevertHistory()->GetRevertItem(0)->GetPath(), Native(folder / "target/Copy of x_BAK_1.jpg"));
    EXPECT_EQ(doc.hints.back().id, HintItemMoveFile);

    cmd->Undo();
    EXPECT_EQ(Read(folder / "one/x.jpg"), "edited");
    EXPECT_EQ(Read(kept), "original");
    EXPECT_FALSE(fs::exists(folder / "target/x.jpg"));
    EXPECT_EQ(Read(folder / "target/x_BAK_1.jpg"), "unrelated");
    EXPECT_EQ(item->GetStatus()->GetFileName(), Native(folder / "one/x.jpg"));
    // Undo also drops the prefix: the file gets back its former name, not just its folder.
    EXPECT_EQ(item->GetRevertHistory()->GetRevertItem(0)->GetPath(), Native(kept));
    EXPECT_EQ(doc.hints.back().step, HintStepUndo);

    cmd->Redo();
    EXPECT_EQ(Read(folder / "target/x.jpg"), "edited");
    EXPECT_EQ(doc.hints.back().step, HintStepRedo);
    cmd->Release();
}

TEST_F(FileTransferTest, MoveUndoRestoresTheOverwrittenFileAndSparesNewFiles)
{
    AlbumItem* item = AddItem(folder.Write("one/x.jpg", "moved"));
    folder.Write("target/x.jpg", "overwritten");
    answers = {OverwriteAnswerYes};
    auto* cmd = new CmdItemMoveFile(IDS_COPY_FILES, TRUE, List({item}), Target(), FALSE);
    cmd->AddRef();
    cmd->Do();
    EXPECT_EQ(Read(folder / "target/x.jpg"), "moved");
    // Undo puts back two files: the moved one into its old folder and the one it replaced into the
    // target.
    cmd->Undo();
    EXPECT_EQ(Read(folder / "one/x.jpg"), "moved");
    EXPECT_EQ(Read(folder / "target/x.jpg"), "overwritten");

    cmd->Redo();
    // A new file at the old place since the move: undo refuses rather than destroy it.
    folder.Write("one/x.jpg", "new since");
    cmd->Undo();
    EXPECT_EQ(Read(folder / "one/x.jpg"), "new since");
    EXPECT_EQ(Read(folder / "target/x.jpg"), "moved");
    // The refusal is complete: the item still names the target, where its file lies.
    EXPECT_EQ(item->GetStatus()->GetFileName(), Native(folder / "target/x.jpg"));
    EXPECT_EQ(errors.size(), 1u);
    cmd->Release();
    // The replaced file went to the trash, not away for good.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "target"), fs::directory_iterator()), 1);
}

TEST_F(FileTransferTest, MoveFailingHalfWayLeavesEveryFileAsItWas)
{
    AlbumItem* a = AddItem(folder.Write("one/a.jpg", "photo a"));
    AlbumItem* b = AddItem(folder.Write("one/b.jpg", "photo b"));
    AlbumItem* c = AddItem(folder.Write("two/c.jpg", "photo c"));
    folder.Write("target/a.jpg", "older a");
    folder.Write("target/c.jpg", "older c");
    answers = {OverwriteAnswerNo, OverwriteAnswerYes}; // c skipped, a overwrites
    CmdItemMoveFile cmd(IDS_COPY_FILES, TRUE, List({a, b, c}), Target(), FALSE);
    // c is asked about first and dropped by the no; b has no file in its way and needs no answer;
    // a takes the yes. That leaves a and b.
    ASSERT_EQ(cmd.GetPlan().GetCount(), 2);
    fs::remove(folder / "one/b.jpg"); // b's file goes before the move runs
    cmd.Do();
    EXPECT_EQ(Read(folder / "target/a.jpg"), "older a");
    EXPECT_EQ(Read(folder / "target/c.jpg"), "older c");
    EXPECT_EQ(Read(folder / "one/a.jpg"), "photo a");
    EXPECT_EQ(Read(folder / "two/c.jpg"), "photo c");
    EXPECT_EQ(a->GetStatus()->GetFileName(), Native(folder / "one/a.jpg"));
    // Just the two older files; a leftover from the rollback would raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "target"), fs::directory_iterator()), 2);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(HintIds().empty());
}

} // namespace
