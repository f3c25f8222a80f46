// The developer menu's "Toggle Read Lock" and "Toggle Write Lock" over the photowell's selection:
// each selected item takes the lock it lacks and gives back the one it holds, no undo step is left,
// and the metadata writer hears of the change so that it holds or frees the items' writes.
#include "tests/src/commandtargets/PhotowellCTFixture.h"

#include "src/document/CmdStack.h"
#include "src/items/AlbumItem.h"

namespace PhotowellCT {
namespace {

// Records which items the document asked it to look at again.
class RecordingQueue : public MetaDataQueue {
public:
    void Queue(const CPtrArray&, const CDWordArray&) override {}
    void UpdateItems(const CPtrArray& items) override
    {
        for (INT_PTR i = 0; i < items.GetSize(); ++i)
            updated.push_back(static_cast<AlbumItem*>(items[i]));
    }
    std::vector<AlbumItem*> updated;
};

using DeveloperLocksTest = Fixture;

TEST_F(DeveloperLocksTest, EachSelectedItemTakesTheLockItLacksAndGivesBackTheOneItHolds)
{
    RecordingQueue queue;
    m_document->SetMetaDataQueue(&queue);
    ASSERT_NE(Show({"a.jpg", "b.jpg", "c.jpg"}), nullptr);
    ASSERT_TRUE(Item(2)->AddReadLock());
    Select({0, 2});

    Command(ID_DEBUG_TOGGLE_READ_LOCK);
    EXPECT_EQ(Item(0)->GetLockFlags(), static_cast<DWORD>(AlbumItem::ReadLock));
    EXPECT_EQ(Item(1)->GetLockFlags(), 0u) << "not selected";
    EXPECT_EQ(Item(2)->GetLockFlags(), 0u);
    EXPECT_EQ(queue.updated, (std::vector<AlbumItem*>{Item(0), Item(2)}));
    EXPECT_EQ(Undo().GetCount(), 0);
    EXPECT_FALSE(m_document->IsModified());

    // A read-locked item cannot be write-locked; the other one can, and the next toggle frees it.
    Command(ID_DEBUG_TOGGLE_WRITE_LOCK);
    EXPECT_EQ(Item(0)->GetLockFlags(), static_cast<DWORD>(AlbumItem::ReadLock));
    EXPECT_EQ(Item(2)->GetLockFlags(), static_cast<DWORD>(AlbumItem::WriteLock));
    Command(ID_DEBUG_TOGGLE_WRITE_LOCK);
    Command(ID_DEBUG_TOGGLE_READ_LOCK);
    EXPECT_EQ(Item(0)->GetLockFlags(), 0u);
    EXPECT_EQ(Item(2)->GetLockFlags(), static_cast<DWORD>(AlbumItem::ReadLock));
    EXPECT_EQ(Undo().GetCount(), 0);

    // Without a selection nothing changes.
    Select({});
    queue.updated.clear();
    Command(ID_DEBUG_TOGGLE_READ_LOCK);
    EXPECT_EQ(Item(2)->GetLockFlags(), static_cast<DWORD>(AlbumItem::ReadLock));
    EXPECT_TRUE(queue.updated.empty());
    m_document->SetMetaDataQueue(nullptr);
}

} // namespace
} // namespace PhotowellCT
