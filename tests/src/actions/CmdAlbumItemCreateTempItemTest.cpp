/*
 * Runs the temporary-item command through its whole life: execution, polling, stopping, and the
 * release of its copies. Execute starts a worker thread that handles the items, and the command
 * stops running only when a poll tick finds that work over. The test workers can be held at an
 * item by an event, which gives the tests a fixed moment to undo, cancel or look at the progress
 * window. A finished command stays on the undo stack, while a stopped one leaves both stacks, so
 * the tests hold references of their own.
 */
#include "src/actions/CmdAlbumItemCreateTempItem.h"

#include "resources/ResourceIds.h"
#include "platform/core/FileSystem.h"
#include "src/base/FileHelpers.h"
#include "src/base/PathParts.h"
#include "src/controls/ProgressThreadBar.h"
#include "src/controls/ProgressThreadDlg.h"
#include "src/items/ItemFiles.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "tests/src/actions/ActionsFixture.h"
#include "tests/src/items/ItemFixtures.h"

#include <filesystem>

namespace {

class QuietCreate : public CmdAlbumItemCreateTempItem {
public:
    using CmdAlbumItemCreateTempItem::CmdAlbumItemCreateTempItem;
    CmdAlbumItemCreateTempItemThread* CreateWorker() override
    {
        return new HeldThread<CmdAlbumItemCreateTempItemThread>(this, hold);
    }
    // Null lets the worker run straight through. CreateWorker passes the handle on when the worker
    // is made, so a test has to set it before Execute.
    HANDLE hold = nullptr;
};

// The worker with its progress window, stopping at its first item until released.
class WindowedThread : public CmdAlbumItemCreateTempItemThread {
public:
    WindowedThread(CmdAlbumItemCreateTempItem* owner, HANDLE reached, HANDLE hold)
        : CmdAlbumItemCreateTempItemThread(owner), m_reached(reached), m_hold(hold)
    {
    }
    void ProcessItem(int index) override
    {
        // Signalled before the wait, so a test that sees this event knows the worker is inside its
        // first item and stays there until the other event is set.
        SetEvent(m_reached);
        WaitForSingleObject(m_hold, INFINITE);
        CmdAlbumItemCreateTempItemThread::ProcessItem(index);
    }

private:
    HANDLE m_reached;
    HANDLE m_hold;
};

class WindowedCreate : public CmdAlbumItemCreateTempItem {
public:
    using CmdAlbumItemCreateTempItem::CmdAlbumItemCreateTempItem;
    CmdAlbumItemCreateTempItemThread* CreateWorker() override { return new WindowedThread(this, reached, hold); }
    // Both events start unset and are manual-reset: once set they stay set, so one SetEvent lets
    // the worker pass at every later item too.
    CEvent reached{FALSE, TRUE};
    CEvent hold{FALSE, TRUE};
};

class CreateTempItemTest : public ActionsTest {
protected:
    QuietCreate* Make(const std::vector<AlbumItem*>& list)
    {
        CPtrArray items;
        for (AlbumItem* item : list)
            items.Add(item);
        auto* command = new QuietCreate(IDS_PREPARE_PHOTOS, TRUE, items);
        // The fixture's own reference, which keeps the command readable after a stop has taken it
        // off the stacks. The destructor gives it back.
        command->AddRef();
        held.push_back(command);
        return command;
    }
    ~CreateTempItemTest() override
    {
        for (QuietCreate* command : held)
            command->Release();
    }
    std::vector<QuietCreate*> held;
};

TEST_F(CreateTempItemTest, DoMakesATemporaryItemForEveryItemButCollectionsAndCopiesWithTheStoredTimes)
{
    AlbumItem* a = AddItem("a.jpg", ItemFixtures::Jpeg(8, 6, 0, ""));
    AlbumItem* b = AddItem("b.png", ItemFixtures::Png(5, 4));
    AlbumItem* project = AddItem("c.jpg", ItemFixtures::Jpeg(4, 4, 0, ""));
    // Adds the collection bit to the kind bits the item already has, so it is still a photo with a
    // file and is passed over for this bit alone.
    project->GetStatus()->SetKind(project->GetStatus()->GetKind() | AlbumItemKind::Collection);
    QuietCreate* command = Make({a, b, project});
    Execute(command);
    EXPECT_TRUE(command->IsRunning());
    // The items are locked from Execute until the tick that ends the step, so the flags are looked
    // at both before and after Finish.
    EXPECT_NE(a->GetLockFlags(), 0u);
    Finish(command);

    EXPECT_FALSE(command->IsRunning());
    EXPECT_EQ(a->GetLockFlags(), 0u);
    EXPECT_EQ(Undo().GetCount(), 1);
    EXPECT_EQ(command->GetCreatedTempItem(project), nullptr);
    for (AlbumItem* item : {a, b}) {
        CreatedTempItem* tempItem = command->GetCreatedTempItem(item);
        ASSERT_NE(tempItem, nullptr);
        EXPECT_EQ(tempItem->GetSourcePath(), item->GetStatus()->GetFileName());
        EXPECT_TRUE(tempItem->GetTempPath().IsEmpty()); // the base makes no copy by itself
        ASSERT_TRUE(tempItem->Create());
        EXPECT_EQ(Read(tempItem->GetTempPath()), Read(item->GetStatus()->GetFileName()));
        EXPECT_EQ(PathParts(tempItem->GetTempPath()).extension, PathParts(item->GetStatus()->GetFileName()).extension);
        FILETIME written{};
        ASSERT_TRUE(GetFileTimeInfo(tempItem->GetTempPath(), nullptr, nullptr, &written, nullptr, nullptr, nullptr,
                                    nullptr, nullptr));
        // Compared as text down to the second, so a difference in fractions of a second doesn't
        // count.
        EXPECT_EQ(FileTimeToDate(written).Format(u"%Y%m%d%H%M%S"),
                  item->GetStatus()->GetDate(AlbumItemDateFileModified).Format(u"%Y%m%d%H%M%S"));
    }
    // The copies go with the command.
    const CString copy = command->GetCreatedTempItem(a)->GetTempPath();
    // The copy lasts as long as its last holder. The stack drops its reference first, clearing the
    // list keeps the destructor from releasing the command a second time, and the Release below
    // gives back the reference taken in Make.
    Undo().RemoveAll();
    held.clear();
    command->Release();
    EXPECT_FALSE(PathFileExists(copy));
}

TEST_F(CreateTempItemTest, ACreateThatCannotCopyLeavesNoFile)
{
    AlbumItem* a = AddItem("a.jpg", ItemFixtures::Jpeg(8, 6, 0, ""));
    CreatedTempItem tempItem(nullptr);
    // The item is a local object, so the test keeps this extra reference and balanced calls can't
    // bring the count to zero.
    tempItem.AddRef();
    ASSERT_TRUE(tempItem.Init(a));
    // Removed only after Init has succeeded, so that it is the copying in Create that fails.
    std::filesystem::remove(folder / "a.jpg");
    EXPECT_FALSE(tempItem.Create());
    EXPECT_TRUE(tempItem.GetTempPath().IsEmpty());
    CreatedTempItem empty(nullptr);
    // Without Init there is no source to copy, and Create reports failure.
    EXPECT_FALSE(empty.Create());
}

TEST_F(CreateTempItemTest, AStopLeavesBothStacksAndUndoWaitsForTheRunningStep)
{
    AlbumItem* a = AddItem("a.jpg", ItemFixtures::Jpeg(8, 6, 0, ""));
    AlbumItem* b = AddItem("b.jpg", ItemFixtures::Jpeg(8, 6, 0, ""));
    CEvent hold(FALSE, TRUE);
    QuietCreate* command = Make({a, b});
    // Holds the worker before its first item, so the command is certain to be running when the
    // undo is tried.
    command->hold = hold;
    Execute(command);
    EXPECT_EQ(UndoCommand(Undo(), Redo()), IDS_CMD_NOT_COMPLETED);
    command->Undo(); // refused while running
    EXPECT_EQ(command->GetStep(), CmdAlbumItemCreateTempItem::StepDo);
    // Cancelled while the worker is held at a and before it is let go: a is still completed, and
    // the worker ends before it reaches b.
    command->GetWorker()->Cancel(); // what the progress window's close box does
    hold.SetEvent();
    Finish(command);
    EXPECT_FALSE(command->IsRunning());
    EXPECT_EQ(Undo().GetCount(), 0);
    EXPECT_EQ(Redo().GetCount(), 0);
    EXPECT_EQ(a->GetLockFlags(), 0u);
    // The item in hand when the stop came was done, the stop counts all the same.
    EXPECT_NE(command->GetCreatedTempItem(a), nullptr);
    EXPECT_EQ(command->GetCreatedTempItem(b), nullptr);
}

TEST_F(CreateTempItemTest, TheProgressWindowCarriesACloseBoxThatStopsTheStep)
{
    AlbumItem* a = AddItem("a.jpg", ItemFixtures::Jpeg(8, 6, 0, ""));
    CPtrArray items;
    items.Add(a);
    auto* command = new WindowedCreate(IDS_PREPARE_PHOTOS, TRUE, items);
    command->AddRef();
    Execute(command);
    // Once this returns the worker has reached its first item and is blocked there, so its bar and
    // window can be looked at without the step ending meanwhile.
    WaitForSingleObject(command->reached, INFINITE);
    CmdAlbumItemCreateTempItemThread* worker = command->GetWorker();
    ASSERT_NE(worker->GetBar(), nullptr);
    ASSERT_NE(worker->GetBar()->GetWindow(), nullptr);
    EXPECT_FALSE(worker->GetBar()->GetWindow()->GetCloseButtonRect().IsRectEmpty());
    worker->Cancel(); // what a click on the close box does
    command->hold.SetEvent();
    Finish(command);
    EXPECT_EQ(Undo().GetCount(), 0);
    command->Release();
}

TEST_F(CreateTempItemTest, AFinishedStepWaitsWhileTheMainWindowIsDisabled)
{
    AlbumItem* a = AddItem("a.jpg", ItemFixtures::Jpeg(8, 6, 0, ""));
    DisableMainWindow();
    QuietCreate* command = Make({a});
    Execute(command);
    // Returns after its 100 ticks with the worker's thread over but the command still running,
    // because no tick is accepted while the main window is disabled.
    Finish(command);
    EXPECT_TRUE(command->IsRunning());
    EXPECT_EQ(command->GetCreatedTempItem(a), nullptr);
    EnableMainWindow();
    command->OnTimer(TempItemTimerKey + 1); // not the poll's key
    EXPECT_TRUE(command->IsRunning());
    // With the window enabled again, a single tick with the right key ends the step and makes the
    // results available.
    command->OnTimer(TempItemTimerKey);
    EXPECT_FALSE(command->IsRunning());
    EXPECT_NE(command->GetCreatedTempItem(a), nullptr);
}

TEST_F(CreateTempItemTest, AnEmptyListFinishesAtTheNextTick)
{
    QuietCreate* command = Make({});
    Execute(command);
    Finish(command);
    EXPECT_FALSE(command->IsRunning());
    // A step with nothing to do counts as completed and not as stopped, so the command stays on
    // the undo stack.
    EXPECT_EQ(Undo().GetCount(), 1);
}

} // namespace
