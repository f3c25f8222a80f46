/*
 * Drives the undo and redo stacks with commands that log what is done to them, then tests the
 * sessions, item locks and worker check that go with them. Commands are reference counted, and the
 * log shows when a stack lets one go: first its worker is released, then it is deleted. Tests that
 * need the album document point the global at a local one and clear it before that document is
 * destroyed.
 */
#include "src/document/CmdStack.h"

#include "src/document/Cmd.h"
#include "src/document/CmdItemLock.h"
#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemHints.h"
#include "platform/core/Sync.h"
#include "platform/core/Threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A command that writes what happens to it into a shared log.
class LoggedCmd : public CmdAlbumDocument {
public:
    // The log is kept by reference and the destructor writes to it as well, so it must outlive the
    // command. The fixture owns it, and the stacks local to a test are gone before the fixture is.
    LoggedCmd(std::string name, std::vector<std::string>& log, BOOL mergeable = FALSE)
        : CmdAlbumDocument(364, TRUE), m_name(std::move(name)), m_log(log), m_merges(mergeable)
    {
    }
    ~LoggedCmd() override { m_log.push_back("delete " + m_name); }

    // Only Do reaches the base class; Undo and Redo write their entry and nothing else.
    void Do() override
    {
        CmdAlbumDocument::Do();
        m_log.push_back("do " + m_name);
    }
    void Undo() override { m_log.push_back("undo " + m_name); }
    void Redo() override { m_log.push_back("redo " + m_name); }
    void ReleaseWorker() override { m_log.push_back("worker " + m_name); }
    BOOL IsRunning() override { return running; }
    BOOL CanUndo() override { return canRun; }
    BOOL CanRedo() override { return canRun; }
    // The question is logged before it is answered, so the log shows that the stack asked even
    // when the answer is FALSE. A successful merge takes over the name, so a that absorbs b logs
    // as a+b from then on. The newer command is neither kept nor released here.
    BOOL MergeWith(Cmd* newer) override
    {
        m_log.push_back("merge? " + m_name);
        auto* other = dynamic_cast<LoggedCmd*>(newer);
        if (!m_merges || !other)
            return FALSE;
        m_name += "+" + other->m_name;
        return TRUE;
    }

    // Tests switch these to make a command refuse; canRun answers for both CanUndo and CanRedo.
    BOOL running = FALSE;
    BOOL canRun = TRUE;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    BOOL m_merges;
};

class CmdStackFixture : public ::testing::Test {
protected:
    // The caller gets the command without a reference of its own. A test that still needs the
    // pointer after a stack may have let the command go must call AddRef first.
    LoggedCmd* Make(const std::string& name, BOOL mergeable = FALSE)
    {
        return new LoggedCmd(name, log, mergeable);
    }
    bool Logged(const std::string& entry) const
    {
        return std::find(log.begin(), log.end(), entry) != log.end();
    }
    std::vector<std::string> log;
};

} // namespace

TEST_F(CmdStackFixture, AFullStackDropsItsOldestCommand)
{
    CmdStack stack(FALSE);
    std::vector<LoggedCmd*> commands;
    // The stack holds ten, so the eleventh push drops c0, and from then on commands[0] points to a
    // deleted object.
    for (int i = 0; i < 11; ++i) {
        commands.push_back(Make("c" + std::to_string(i)));
        ASSERT_EQ(stack.Push(commands.back()), commands.back());
    }
    EXPECT_EQ(stack.GetCount(), 10);
    EXPECT_EQ(stack.Top(), commands[10]);
    EXPECT_TRUE(Logged("worker c0"));
    EXPECT_TRUE(Logged("delete c0"));
    EXPECT_FALSE(Logged("delete c1"));
}

TEST_F(CmdStackFixture, LoweringTheCapacityKeepsTheNewest)
{
    CmdStack stack(FALSE);
    LoggedCmd* newest = nullptr;
    for (int i = 0; i < 5; ++i)
        stack.Push(newest = Make("c" + std::to_string(i)));
    stack.SetCapacity(2);
    EXPECT_EQ(stack.GetCount(), 2);
    EXPECT_EQ(stack.GetCapacity(), 2);
    EXPECT_EQ(stack.Top(), newest);
    EXPECT_TRUE(Logged("delete c0") && Logged("delete c1") && Logged("delete c2"));
    EXPECT_FALSE(Logged("delete c3") || Logged("delete c4"));
}

TEST_F(CmdStackFixture, CapacityZeroStoresNothing)
{
    CmdStack stack(FALSE);
    stack.SetCapacity(0);
    LoggedCmd* command = Make("a");
    // Keeps the command alive through a push that does not store it, so that the Release below is
    // valid.
    command->AddRef();
    EXPECT_EQ(stack.Push(command), nullptr);
    EXPECT_EQ(stack.GetCount(), 0);
    command->Release();
    EXPECT_TRUE(Logged("delete a"));
}

TEST_F(CmdStackFixture, MergingFollowsTheTopTheFlagAndTheStackKind)
{
    CmdStack stack(FALSE);
    LoggedCmd* first = Make("a", TRUE);
    stack.Push(first);
    EXPECT_FALSE(Logged("merge? a")) << "an empty stack never asks MergeWith";

    LoggedCmd* second = Make("b", TRUE);
    second->AddRef();
    // Push returns the command that now stands on the stack, which after a merge is the older one
    // and not the one passed in.
    EXPECT_EQ(stack.Push(second), first) << "the top absorbs a mergeable command";
    EXPECT_EQ(stack.GetCount(), 1);
    second->Release();
    EXPECT_TRUE(Logged("delete b"));

    LoggedCmd* unmergeable = Make("c", TRUE);
    // The top would still agree to merge, so it is the flag on the newer command that keeps the
    // two apart.
    unmergeable->SetMergeable(FALSE);
    EXPECT_EQ(stack.Push(unmergeable), unmergeable);
    EXPECT_EQ(stack.GetCount(), 2);

    CmdStack redo(TRUE);
    redo.Push(Make("d", TRUE));
    log.clear();
    redo.Push(Make("e", TRUE));
    EXPECT_FALSE(Logged("merge? d")) << "a no-merge stack never merges";
    EXPECT_EQ(redo.GetCount(), 2);
}

TEST_F(CmdStackFixture, TheProtocolRunsUndoesAndRedoes)
{
    LumivaultDoc doc;
    g_pAlbumDoc = &doc;
    CmdStack& undo = *doc.GetUndoStack();
    CmdStack& redo = *doc.GetUndoStack(TRUE);

    LoggedCmd* command = Make("a", TRUE);
    ExecuteCommand(command, undo, redo);
    EXPECT_TRUE(doc.IsModified());
    // Cleared so that the check after the undo can tell whether undoing sets it again.
    doc.SetModifiedFlag(FALSE);

    EXPECT_EQ(UndoCommand(undo, redo), 0u);
    EXPECT_FALSE(doc.IsModified()) << "undo leaves the modified flag as it is";
    EXPECT_EQ(redo.Top(), command);
    EXPECT_EQ(RedoCommand(redo, undo), 0u);
    EXPECT_EQ(undo.Top(), command);
    // The command's own MergeWith would still accept b; this flag, switched off by now, is what
    // keeps b a separate entry.
    EXPECT_FALSE(command->GetMergeable());

    ExecuteCommand(Make("b", TRUE), undo, redo);
    EXPECT_EQ(undo.GetCount(), 2) << "a redone command never absorbs the next one";
    EXPECT_EQ((std::vector<std::string>{"do a", "undo a", "redo a", "do b"}),
              (std::vector<std::string>{log[0], log[1], log[2], log[3]}));
    // Cleared while doc still exists, so that no later test finds a pointer to a destroyed
    // document.
    g_pAlbumDoc = nullptr;
}

TEST_F(CmdStackFixture, RefusalsKeepBothStacks)
{
    CmdStack undo(FALSE), redo(TRUE), back(FALSE), forward(TRUE);
    EXPECT_EQ(UndoCommand(undo, redo), 0u) << "an empty stack does nothing";

    LoggedCmd* command = Make("a");
    undo.Push(command);
    // The two refusals are set one at a time, so each message is tied to its own cause: a running
    // command first, then one that cannot be undone.
    command->running = TRUE;
    EXPECT_EQ(UndoCommand(undo, redo), IDS_CMD_NOT_COMPLETED);
    command->running = FALSE;
    command->canRun = FALSE;
    EXPECT_EQ(UndoCommand(undo, redo), IDS_CMD_ITEMS_IN_USE);
    EXPECT_EQ(undo.GetCount(), 1);
    EXPECT_EQ(redo.GetCount(), 0);

    LoggedCmd* view = Make("v");
    back.Push(view);
    view->canRun = FALSE;
    EXPECT_TRUE(StepViewBack(back, forward)) << "Back does not ask CanUndo";
    view->running = TRUE;
    // A refused step must leave the command where the step back put it, on the forward stack.
    EXPECT_FALSE(StepViewForward(forward, back));
    EXPECT_EQ(forward.GetCount(), 1);
}

TEST_F(CmdStackFixture, SessionsRunInOrderAndUndoInReverse)
{
    auto* session = new CmdSession(364);
    LoggedCmd* ran = Make("ran");
    EXPECT_TRUE(session->Add(Make("a"), TRUE));
    // FALSE marks a command that has already run: Do skips it, but Undo and Redo include it.
    EXPECT_TRUE(session->Add(ran, FALSE));
    EXPECT_TRUE(session->Add(Make("b"), TRUE));
    EXPECT_FALSE(session->Add(ran, TRUE)) << "a duplicate";
    auto* inner = new CmdSession(364);
    EXPECT_FALSE(session->Add(inner, TRUE)) << "a session";
    // A refused command stays with the caller, so the inner session has to be deleted here.
    delete inner;
    EXPECT_EQ(session->CountCommands(), 3);

    // The test's own reference, so that the Release further down is what destroys the session and
    // its commands.
    session->AddRef();
    session->Do();
    session->Undo();
    session->Redo();
    // Do runs a and b, Undo goes back through all three, and Redo runs all three forward, which is
    // the first time ran is executed here.
    EXPECT_EQ(log, (std::vector<std::string>{"do a", "do b", "undo b", "undo ran", "undo a", "redo a", "redo ran",
                                             "redo b"}));
    // One command that refuses is enough to make the whole session refuse.
    ran->canRun = FALSE;
    EXPECT_FALSE(session->CanUndo());
    log.clear();
    session->Release();
    EXPECT_EQ(log, (std::vector<std::string>{"worker a", "delete a", "worker ran", "delete ran", "worker b",
                                             "delete b"}));
}

TEST(CmdAlbumDocument, LockTestsAndSameItems)
{
    AlbumItem a, b, c;
    a.AddRef(), b.AddRef(), c.AddRef();
    CPtrArray empty, items, reordered;
    items.Add(&a), items.Add(&b), items.Add(&c);
    reordered.Add(&c), reordered.Add(&a), reordered.Add(&b);
    EXPECT_TRUE(CmdAlbumDocument::AreItemsUnlocked(empty));
    EXPECT_TRUE(CmdAlbumDocument::AreItemsNotWriteLocked(empty));
    EXPECT_TRUE(CmdAlbumDocument::ContainsSameItems(items, reordered));
    // With c removed, a and b are still a subset of the items, but a subset does not count as the
    // same set.
    reordered.RemoveAt(0);
    EXPECT_FALSE(CmdAlbumDocument::ContainsSameItems(items, reordered));

    // A read lock is enough to fail the first test but not the second; only the write lock on c
    // fails that one.
    b.AddReadLock();
    EXPECT_FALSE(CmdAlbumDocument::AreItemsUnlocked(items));
    EXPECT_TRUE(CmdAlbumDocument::AreItemsNotWriteLocked(items));
    c.AddWriteLock();
    EXPECT_FALSE(CmdAlbumDocument::AreItemsNotWriteLocked(items));
}

namespace {

class HintLog : public LumivaultDoc {
public:
    // Packs the hint id and its step into one number, so id 328 with step 1 becomes 3281. A hint
    // that is not an item hint counts as -1, which sets it apart from one with an empty list.
    void OnHint(UINT, Hint* hint) override
    {
        auto* itemHint = dynamic_cast<AlbumItemHint*>(hint);
        steps.push_back(hint->GetHintId() * 10 + hint->GetHintStep());
        counts.push_back(itemHint ? static_cast<int>(itemHint->Items().GetSize()) : -1);
    }
    std::vector<int> steps;
    std::vector<int> counts;
};

} // namespace

TEST(LockItems, ReadAndWriteLocksSkipTheItemsTheyMustAndSendHintsWithTheirSteps)
{
    HintLog doc;
    g_pAlbumDoc = &doc;
    AlbumItem free, reading, writing;
    reading.AddReadLock();
    writing.AddWriteLock();
    CPtrArray items;
    // The null entry must be passed over without being counted or followed.
    items.Add(&free), items.Add(&reading), items.Add(&writing), items.Add(nullptr);

    CmdItemLock* read = LockItemsForRead(items);
    EXPECT_EQ(read->GetChangedItems().GetSize(), 2) << "only the write-locked item is skipped";
    CPtrArray covered;
    EXPECT_EQ(read->GetLockedItems(covered), 2) << "the command holds the two items it could lock";
    EXPECT_EQ(covered.GetSize(), 2) << "both now hold a read lock";
    EXPECT_EQ(free.GetLockFlags(), DWORD{AlbumItem::ReadLock});
    // Undo takes back one read lock from each of the two items, so the free one ends with none and
    // the other keeps the lock it came with.
    read->Undo();
    EXPECT_EQ(free.GetLockFlags(), 0u);
    EXPECT_EQ(reading.GetLockFlags(), DWORD{AlbumItem::ReadLock}) << "its own lock stays";
    read->Release();

    CmdItemLock* write = LockItemsForWrite(items);
    EXPECT_EQ(write->GetChangedItems().GetSize(), 1) << "read-locked items are skipped too";
    EXPECT_EQ(free.GetLockFlags(), DWORD{AlbumItem::WriteLock});
    write->Undo();
    write->Redo();
    write->Undo();
    write->Release();
    EXPECT_EQ(free.GetLockFlags(), 0u);
    EXPECT_FALSE(doc.IsModified()) << "lock commands never mark the album";

    // The read lock gives 3281 and its undo 3283, with two items each. The write lock gives 3281,
    // then 3283, 3282 and 3283 for undo, redo and undo, with one item each. Releasing the commands
    // sends nothing.
    EXPECT_EQ(doc.steps, (std::vector<int>{3281, 3283, 3281, 3283, 3282, 3283}));
    EXPECT_EQ(doc.counts, (std::vector<int>{2, 2, 1, 1, 1, 1}));
    g_pAlbumDoc = nullptr;
}

TEST_F(CmdStackFixture, ListingRemovingAndRunningEntries)
{
    CmdStack stack(FALSE);
    auto* session = new CmdSession(364);
    LoggedCmd* inside = Make("inside");
    session->Add(inside, TRUE);
    stack.Push(session);
    LoggedCmd* top = Make("top");
    stack.Push(top);

    CPtrArray listed;
    stack.GetCommands(listed, FALSE);
    EXPECT_EQ(listed.GetSize(), 2);
    // The list is filled anew and not added to, or it would hold five entries. The newest command
    // comes first, and a session is followed by its own commands.
    stack.GetCommands(listed, TRUE);
    ASSERT_EQ(listed.GetSize(), 3);
    EXPECT_EQ(listed[0], top);
    EXPECT_EQ(listed[1], session);
    EXPECT_EQ(listed[2], inside);

    EXPECT_FALSE(stack.IsAnyRunning());
    // The running command sits inside the session below the top, so the search for any running
    // command must look into sessions while the test of the top does not see it.
    inside->running = TRUE;
    EXPECT_TRUE(stack.IsAnyRunning());
    EXPECT_FALSE(stack.IsTopRunning());
    inside->running = FALSE;

    LoggedCmd* stranger = Make("stranger");
    // The stack never held this command, so Remove must leave it alone and the test has to free it
    // itself.
    stranger->AddRef();
    stack.Remove(stranger);
    EXPECT_EQ(stack.GetCount(), 2);
    stranger->Release();
    stack.Remove(top);
    EXPECT_EQ(stack.GetCount(), 1);
    EXPECT_TRUE(Logged("worker top") && Logged("delete top"));
    EXPECT_EQ(stack.Top(), session);
}

namespace {

// A thread that stays alive until the gate opens, so the test can look at it while it is certain
// to be running. Returning FALSE from InitInstance then ends it without a message loop.
class GatedThread : public CWinThread {
public:
    // The object is a local variable and its handle is used after the thread ends, so the thread
    // must not delete it on exit.
    GatedThread() { m_bAutoDelete = FALSE; }
    CEvent gate{FALSE, TRUE};
    BOOL InitInstance() override
    {
        WaitForSingleObject(gate, INFINITE);
        return FALSE;
    }
};

} // namespace

TEST(IsWorkerRunning, LooksAtTheThreadWithoutBlocking)
{
    EXPECT_FALSE(IsWorkerRunning(nullptr));
    GatedThread thread;
    EXPECT_FALSE(IsWorkerRunning(&thread)) << "never started";
    ASSERT_TRUE(thread.CreateThread());
    EXPECT_TRUE(IsWorkerRunning(&thread));
    thread.gate.SetEvent();
    // Waits for the real end of the thread; without it the last check would race with the exit.
    WaitForSingleObject(thread.m_hThread, INFINITE);
    EXPECT_FALSE(IsWorkerRunning(&thread));
}
