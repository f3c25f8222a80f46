/*
 * Checks the command that moves items to a position and renumbers the album, together with the
 * lock command. Most tests talk to the fixture's host; the last one unregisters it and works on
 * the document itself. Moves are followed through positions, the next number and the hints. Undo
 * has to return to the exact start, since the move cases run one after another on the same five
 * items.
 */
#include "resources/ResourceIds.h"
#include "src/commands/CmdItemDocIndex.h"

#include "src/document/CmdItemLock.h"
#include "tests/src/commands/CommandEventsFixture.h"

namespace {

class CmdItemDocIndexTest : public CommandEventsTest {
protected:
    // Items a..e at positions 0, 2, 4, 6, 8 (gaps included), next number 9.
    void SetUp() override
    {
        CommandEventsTest::SetUp();
        for (int i = 0; i < 5; ++i)
            AddItem(i * 2);
        host.nextId = 9;
    }
    std::vector<int> Positions() const
    {
        // Read in host order, not sorted, so entry i is the position of item i.
        std::vector<int> out;
        for (AlbumItem* item : host.items)
            out.push_back(item->GetAlbumPosition());
        return out;
    }
    AlbumItem* Item(int index) { return host.items[index]; }
};

struct MoveCase {
    const char* name;
    std::vector<int> moved;
    int target;
    std::vector<int> positions;
};

// A move numbers the five items 0 to 4 without gaps, and the next number becomes 5. Moved items
// keep their album order, not the order of selection: {3, 1} to 0 gives the order 1, 3, 0, 2, 4,
// which read by item is {2, 0, 3, 1, 4}. With target 3, item 4 goes in front of item 2, which
// stands at 4, and so gets number 2.
TEST_F(CmdItemDocIndexTest, MovesRenumberDenselyAndUndoRestoresGapsAndCounter)
{
    const std::vector<MoveCase> cases = {
        {"to the front keeps their order", {3, 1}, 0, {2, 0, 3, 1, 4}},
        {"above every position goes last", {0, 2}, 100, {3, 0, 4, 1, 2}},
        {"before an unmoved item", {4}, 3, {0, 1, 3, 4, 2}},
        {"onto its own place", {2}, 4, {0, 1, 2, 3, 4}},
    };
    for (const MoveCase& c : cases) {
        CPtrArray moved;
        for (int index : c.moved)
            moved.Add(Item(index));
        // Cleared so that the count of four below holds for one case alone.
        doc.hints.clear();
        auto* command = new CmdItemDocIndex(IDS_SET_ITEM_INDEX, TRUE, moved, c.target);
        command->AddRef();
        command->Do();
        EXPECT_EQ(Positions(), c.positions) << c.name;
        EXPECT_EQ(host.nextId, 5) << c.name;
        command->Undo();
        EXPECT_EQ(Positions(), (std::vector<int>{0, 2, 4, 6, 8})) << c.name;
        EXPECT_EQ(host.nextId, 9) << c.name;
        command->Redo();
        EXPECT_EQ(Positions(), c.positions) << c.name;
        command->Undo();
        ASSERT_EQ(doc.hints.size(), 4u) << c.name;
        // Steps in call order: 1 for Do, 3 for Undo, 2 for Redo, then 3 again.
        const int steps[] = {1, 3, 2, 3};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(doc.hints[i].id, 332);
            EXPECT_EQ(doc.hints[i].step, steps[i]);
            EXPECT_EQ(doc.hints[i].items.size(), c.moved.size());
        }
        command->Release();
    }
}

TEST_F(CmdItemDocIndexTest, NothingToMoveDoesNothing)
{
    auto* command = new CmdItemDocIndex(IDS_SET_ITEM_INDEX, TRUE, CPtrArray(), 0);
    command->AddRef();
    command->Do();
    command->Redo();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(Positions(), (std::vector<int>{0, 2, 4, 6, 8}));
    EXPECT_EQ(host.nextId, 9);
    EXPECT_TRUE(doc.hints.empty());
    command->Release();
}

// The lock counting rules the commands rely on.
TEST_F(CmdItemDocIndexTest, LockCounting)
{
    AlbumItem* writer = Item(0);
    AlbumItem* reader = Item(1);
    CmdItemLock* write = LockItemsForWrite(Array({writer}));
    // The writer is already write-locked and gets no read lock, so undoing this command later
    // changes the reader alone and leaves the writer's lock in place.
    CmdItemLock* first = LockItemsForRead(Array({writer, reader}));
    EXPECT_EQ(writer->GetLockFlags(), DWORD(AlbumItem::WriteLock)) << "a write-locked item is left out";
    CmdItemLock* second = LockItemsForRead(Array({reader}));
    CmdItemLock* third = LockItemsForRead(Array({reader}));
    EXPECT_FALSE(reader->AddWriteLock()) << "a write lock needs an item without locks";
    third->Undo();
    second->Undo();
    EXPECT_EQ(reader->GetLockFlags(), DWORD(AlbumItem::ReadLock)) << "one undo removes exactly one read lock";
    first->Undo();
    EXPECT_EQ(reader->GetLockFlags(), 0u);
    write->Undo();
    EXPECT_EQ(writer->GetLockFlags(), 0u);
    for (CmdItemLock* lock : {write, first, second, third})
        lock->Release();

    doc.hints.clear();
    CArray<int, int> giveBack;
    giveBack.Add(0);
    auto* failing = new CmdItemLock(IDS_LOCK_ITEM, FALSE, Array({reader}), AlbumItem::ReadLock, giveBack);
    failing->AddRef();
    failing->Do();
    failing->Undo();
    // Do and Undo each send a hint even though no lock changed.
    ASSERT_EQ(doc.hints.size(), 2u);
    EXPECT_EQ(doc.hints[0].id, 328);
    EXPECT_TRUE(doc.hints[0].items.empty()) << "every lock call failed";
    EXPECT_EQ(reader->GetLockFlags(), 0u) << "undo of nothing changed gives nothing";
    failing->Release();
}

} // namespace

namespace {

// With nothing registered in its place, the commands reach the open album itself.
TEST_F(CommandEventsTest, TheOpenAlbumAnswersWhenNoHostIsRegistered)
{
    SetCommandDocumentHost(nullptr);
    SetDocumentEvents(nullptr);
    doc.OnNewDocument();
    CPtrArray items;
    for (int i = 0; i < 3; ++i) {
        auto* item = new AlbumItem;
        item->SetAlbumPosition(i * 4);
        items.Add(item);
    }
    ASSERT_TRUE(doc.AppendItems(items));
    doc.SetNextItemId(9);

    // Positions 0, 4 and 8 become 1, 2 and 0, and the next number drops from 9 to 3.
    auto* move = new CmdItemDocIndex(IDS_SET_ITEM_INDEX, TRUE, Array({doc.GetItemAt(2)}), 0);
    move->AddRef();
    move->Do();
    EXPECT_EQ(doc.GetItemAt(2)->GetAlbumPosition(), 0);
    EXPECT_EQ(doc.GetItemAt(0)->GetAlbumPosition(), 1);
    EXPECT_EQ(doc.PeekNextItemId(), 3);
    move->Undo();
    EXPECT_EQ(doc.GetItemAt(2)->GetAlbumPosition(), 8);
    EXPECT_EQ(doc.PeekNextItemId(), 9);
    move->Release();

    // Counted before the command is built: the event names the document's list as its owner even
    // before Do, and one more event is there afterwards.
    const int before = doc.GetEvents()->GetCount();
    auto* add = new CmdAlbumEventAdd(IDS_ADD_ALBUM_EVENT, TRUE, u"Picnic", COleDateTime(2022, 7, 1, 0, 0, 0), Daily,
                                     FALSE, FALSE, 1, FALSE);
    add->AddRef();
    EXPECT_EQ(add->GetEvent()->GetOwner(), doc.GetEvents());
    add->Do();
    EXPECT_EQ(doc.GetEvents()->GetCount(), before + 1);
    add->Release();
}

} // namespace
