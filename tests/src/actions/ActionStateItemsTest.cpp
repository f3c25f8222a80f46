#include "src/actions/ActionStateItems.h"

#include "src/actions/ActionState.h"

#include "platform/ui/MessageQueue.h"
#include "src/document/CmdStack.h"
#include "src/items/ASyncExecute.h"
#include "tests/src/commands/CommandEventsFixture.h"

namespace {

// An action that has finished by its first poll.
class QuickAction : public Cmd {
public:
    QuickAction() : Cmd(0, FALSE) {}
    BOOL IsRunning() override { return FALSE; }
};

class ActionStateItemsTest : public CommandEventsTest {
protected:
    void SetUp() override
    {
        CommandEventsTest::SetUp();
        SetMessageClock([this] { return m_now; });
    }
    void TearDown() override
    {
        SetMessageClock({});
        CommandEventsTest::TearDown();
    }
    void Tick()
    {
        m_now += ASyncExecuteNotify::kInterval;
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    static ActionItemPath Record(std::initializer_list<AlbumItem*> items, const CString& path)
    {
        ActionItemPath record;
        for (AlbumItem* item : items)
            record.items.Add(item);
        record.path = path;
        return record;
    }
    int CountHints(int id) const
    {
        int count = 0;
        for (const SeenHint& hint : doc.hints)
            count += hint.id == id ? 1 : 0;
        return count;
    }
    ULONGLONG m_now = 9000000;
};

TEST_F(ActionStateItemsTest, NewPathsStayAndLinkPathsEndWithTheAction)
{
    AlbumItem* moved = AddItem(0, u"/old/moved.jpg");
    AlbumItem* onDisc = AddItem(1, u"/media/disc/on-disc.jpg");
    AlbumItem* alsoOnDisc = AddItem(2, u"/media/disc/also.jpg");
    ActionStateItems result;
    std::vector<ActionItemPath> links, newPaths;
    links.push_back(Record({onDisc, alsoOnDisc}, u"/copies/located.jpg"));
    links.push_back(Record({}, u"/copies/unused.jpg"));
    newPaths.push_back(Record({moved}, u"/new/moved.jpg"));
    newPaths.push_back(Record({}, u"/new/unused.jpg"));
    result.Set(Array({moved, onDisc, alsoOnDisc}), 3, 0, std::move(links), std::move(newPaths));
    EXPECT_EQ(result.GetCount(), 3);

    Cmd* linkCommand = result.CommitPathChanges();
    ASSERT_NE(linkCommand, nullptr);
    EXPECT_EQ(linkCommand->GetRefCount(), 1);
    EXPECT_EQ(linkCommand->GetUndoText(), CString(u"Set Item Link Path"));
    EXPECT_EQ(moved->GetStatus()->GetFileName(FALSE), CString(u"/new/moved.jpg"));
    EXPECT_EQ(onDisc->GetLinkPath(), CString(u"/copies/located.jpg"));
    EXPECT_EQ(alsoOnDisc->GetLinkPath(), CString(u"/copies/located.jpg"));
    EXPECT_EQ(onDisc->GetStatus()->GetFileName(FALSE), CString(u"/media/disc/on-disc.jpg"));
    EXPECT_EQ(CountHints(HintItemSetPath), 1) << "one Set Item Path for all new paths";
    EXPECT_TRUE(result.GetLinkPaths().empty());
    EXPECT_TRUE(result.GetNewPaths().empty());
    EXPECT_EQ(result.CommitPathChanges(), nullptr) << "the records were used up";

    ASyncExecute queue;
    Kernel::CPtr<QuickAction> action(new QuickAction);
    new ExecuteRequest(&queue, action.GetPtr(), ActionCopyToFolder, linkCommand);
    linkCommand->Release();
    Tick(); // runs the action
    EXPECT_EQ(onDisc->GetLinkPath(), CString(u"/copies/located.jpg"));
    Tick(); // the action has ended: the link command is undone and released
    EXPECT_EQ(queue.GetCount(), 0);
    EXPECT_TRUE(onDisc->GetLinkPath().IsEmpty());
    EXPECT_TRUE(alsoOnDisc->GetLinkPath().IsEmpty());
    EXPECT_EQ(moved->GetStatus()->GetFileName(FALSE), CString(u"/new/moved.jpg"));
    EXPECT_EQ(doc.GetUndoStack(FALSE)->GetCount(), 0);
    EXPECT_EQ(doc.GetUndoStack(TRUE)->GetCount(), 0);
}

TEST_F(ActionStateItemsTest, WithoutLinkRecordsNothingIsReturned)
{
    AlbumItem* moved = AddItem(0, u"/old/a.jpg");
    ActionStateItems result;
    std::vector<ActionItemPath> newPaths;
    newPaths.push_back(Record({moved}, u"/new/a.jpg"));
    result.Set(Array({moved}), 1, 0, {}, std::move(newPaths));
    EXPECT_EQ(result.CommitPathChanges(), nullptr);
    EXPECT_EQ(moved->GetStatus()->GetFileName(FALSE), CString(u"/new/a.jpg"));

    ActionStateItems empty;
    EXPECT_EQ(empty.CommitPathChanges(), nullptr);
    EXPECT_EQ(CountHints(HintItemSetPath), 1);
}

TEST_F(ActionStateItemsTest, SetReplacesAndClearEmpties)
{
    AlbumItem* a = AddItem(0);
    AlbumItem* b = AddItem(1);
    ActionStateItems result;
    std::vector<ActionItemPath> links;
    links.push_back(Record({a}, u"/copies/a.jpg"));
    result.Set(Array({a, b}), 5, 3, std::move(links), {});
    EXPECT_EQ(a->GetRefCount(), 3) << "the list and the record hold the item";
    result.Set(Array({b}), 1, 0, {}, {});
    EXPECT_EQ(result.GetCount(), 1);
    EXPECT_EQ(result.GetConsidered(), 1);
    EXPECT_EQ(result.GetRefused(), 0);
    EXPECT_TRUE(result.GetLinkPaths().empty());
    EXPECT_EQ(a->GetRefCount(), 1);
    result.Clear();
    EXPECT_EQ(result.GetCount(), 0);
    EXPECT_EQ(b->GetRefCount(), 1);
}

} // namespace
