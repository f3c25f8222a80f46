// Cut and Copy: the items' files go on the Clipboard once their pending changes are in them.
#include "src/actions/CopyItemCmdExecuteAction.h"

#include "platform/ole/ClipboardFormats.h"
#include "platform/ole/DataObject.h"
#include "platform/ole/GlobalMemory.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/actions/ActionsFixture.h"
#include "tests/src/items/ItemFixtures.h"

namespace {

// The initialiser makes the call during static initialisation, ahead of the test bodies that use
// the Clipboard.
const bool qt = TestSupport::UseQtHost();

class QuietCopy : public CopyItemCmdExecuteAction {
public:
    using CopyItemCmdExecuteAction::CopyItemCmdExecuteAction;
    // Keeps the real preparation worker and only takes away its progress window.
    CmdAlbumItemCreateTempItemThread* CreateWorker() override { return new QuietThread<ActionPrepareThread>(this); }
};

class ClipboardActionTest : public ActionsTest {
protected:
    ClipboardActionTest() { doc.GetUser()->SetCorrectedPhotoWarning(FALSE); }
    static CString FileOf(AlbumItem* item) { return item->GetStatus()->GetFileName(FALSE); }
};

// Cut and Copy put the items' files on the Clipboard, without the missing and the write-locked.
TEST_F(ClipboardActionTest, CutAndCopyPutTheUsableFilesOnTheClipboard)
{
    AlbumItem* kept = AddItem("kept.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    AlbumItem* missing = AddItem("missing.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    missing->GetStatus()->SetMissing(TRUE);
    AlbumItem* locked = AddItem("locked.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    // Both ids must give the same result from the same three items. The missing mark stays on for
    // both rounds, while the write lock is taken and given back in each.
    for (int id : {ActionCut, ActionCopy}) {
        SCOPED_TRACE(id);
        locked->AddWriteLock();
        CTypedPtrArray<CPtrArray, AlbumItem*> items;
        for (AlbumItem* item : {kept, missing, locked})
            items.Add(item);
        // Do is called directly and not through the undo stack, so this pointer is what holds the
        // action while Finish ticks it.
        Kernel::CPtr<QuietCopy> action = new QuietCopy(ActionState(id), items, kept);
        action->Do();
        Finish(action.GetPtr());
        locked->RemoveWriteLock();
        COleDataObject data;
        ASSERT_TRUE(data.AttachClipboard());
        HGLOBAL block = data.GetGlobalData(CF_HDROP);
        const CStringArray names = ReadDropFilesBlock(block);
        // The names have already been read into the array, and freeing the block before the
        // assertions means that a failing one can't skip it.
        if (block != nullptr)
            GlobalFree(block);
        // A fatal check, because the next line reads element 0.
        ASSERT_EQ(names.GetSize(), 1);
        EXPECT_EQ(names[0], FileOf(kept));
    }
}

} // namespace
