#include "src/actions/Action.h"

#include "resources/ResourceIds.h"
#include "src/document/Hint.h"
#include "src/imaging/ImageFileInfo.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemHints.h"
#include "src/items/ItemTransforms.h"
#include "src/settings/CurrentUser.h"
#include "tests/src/actions/ActionsFixture.h"
#include "tests/src/items/ItemFixtures.h"

#include <atomic>
#include <string>
#include <vector>

namespace {

// An action whose output records the files it was handed; its copies get the committable
// flags, as the actions that hand the items' own files on prepare them.
class RecordingAction : public Action {
public:
    RecordingAction(int id, const CTypedPtrArray<CPtrArray, AlbumItem*>& items)
        : Action(IDS_PREPARE_PHOTOS, TRUE, ActionState(id), items)
    {
    }
    CmdAlbumItemCreateTempItemThread* CreateWorker() override
    {
        return new HeldThread<ActionPrepareThread>(this, hold);
    }

    DWORD GetItemPrepareFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted) override
    {
        ++hooks;
        DWORD needed = 0;
        asCommitted = GetBaseFlags(tempItem, needed, flags);
        return flags;
    }
    void ConfigureLoader(ActionTempItem*, DWORD, ImageLoader&, BOOL& ok) override
    {
        ++hooks;
        ++decodes;
        ok = TRUE;
    }
    void OnItemLoaded(ActionTempItem*, LtUserMemBitmapArray&, O2DLtGeneral&, BOOL& ok) override { Hook(ok); }
    void OnBeforeTransform(ActionTempItem*, LtUserMemBitmapArray&, O2DLtGeneral&, BOOL& ok) override { Hook(ok); }
    void OnBeforeSave(ActionTempItem*, LtUserMemBitmapArray&, BOOL& ok) override { Hook(ok); }
    void OnItemsPrepared(DWORD, DWORD) override { ++preparedRuns; }
    BOOL WantsSecondRun() override { return secondRuns-- > 0 ? TRUE : FALSE; }
    BOOL Output() override
    {
        CPtrArray items;
        CollectPreparedItems(items);
        std::vector<CString> paths;
        for (INT_PTR i = 0; i < items.GetSize(); ++i)
            paths.push_back(GetOutputPath(static_cast<AlbumItem*>(items[i])));
        outputs.push_back(paths);
        return TRUE;
    }

    HANDLE hold = nullptr;
    int secondRuns = 0;
    std::atomic<int> hooks{0};
    std::atomic<int> decodes{0};
    std::atomic<int> preparedRuns{0};
    std::vector<std::vector<CString>> outputs;

private:
    void Hook(BOOL& ok)
    {
        ++hooks;
        ok = TRUE;
    }
};

class ActionTest : public ActionsTest {
protected:
    ActionTest() { doc.GetUser()->SetCorrectedPhotoWarning(FALSE); }
    ~ActionTest() override
    {
        for (RecordingAction* action : held)
            action->Release();
    }
    RecordingAction* Make(int id, const std::vector<AlbumItem*>& list)
    {
        CTypedPtrArray<CPtrArray, AlbumItem*> items;
        for (AlbumItem* item : list)
            items.Add(item);
        auto* action = new RecordingAction(id, items);
        action->AddRef();
        held.push_back(action);
        return action;
    }
    // As the execution queue starts an action: Do at once, not on the undo stack.
    static void Start(Action* action) { action->Do(); }
    static CSize PictureSize(const CString& path)
    {
        ImageFileInfo info;
        return GetImageFileInfo(path, info) ? CSize(info.width, info.height) : CSize(0, 0);
    }

    std::vector<RecordingAction*> held;
};

TEST_F(ActionTest, ARunOverThreeItemsIsBracketedByOneStartedAndOneFinishedHint)
{
    AlbumItem* a = AddItem("a.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    AlbumItem* b = AddItem("b.png", ItemFixtures::Png(8, 8));
    AlbumItem* c = AddItem("c.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    RecordingAction* action = Make(ActionOpen, {a, b, c});
    const int tempFiles = TempFileCount();
    Start(action);
    EXPECT_TRUE(action->IsRunning());
    for (AlbumItem* item : {a, b, c})
        EXPECT_NE(item->GetLockFlags(), 0u);
    Finish(action);

    EXPECT_FALSE(action->IsRunning());
    EXPECT_EQ(doc.hints, std::vector<int>({HintActionStarted, HintActionFinished}));
    EXPECT_EQ(action->preparedRuns, 1);
    // Nothing needed doing: every item is handed on as its own file, and no file was made.
    ASSERT_EQ(action->outputs.size(), 1u);
    EXPECT_EQ(action->outputs[0], std::vector<CString>({a->GetStatus()->GetFileName(), b->GetStatus()->GetFileName(),
                                                        c->GetStatus()->GetFileName()}));
    EXPECT_EQ(TempFileCount(), tempFiles);
    EXPECT_EQ(FolderNames(), std::vector<std::string>({"a.jpg", "b.png", "c.jpg"}));
    for (AlbumItem* item : {a, b, c})
        EXPECT_EQ(item->GetLockFlags(), 0u);
    EXPECT_EQ(Undo().GetCount(), 0);
}

TEST_F(ActionTest, AStopGivesNoOutputLeavesNoUndoEntryAndStillSendsTheFinishedHint)
{
    AlbumItem* a = AddItem("a.jpg", ItemFixtures::Jpeg(32, 16, 6, ""));
    AlbumItem* b = AddItem("b.jpg", ItemFixtures::Jpeg(32, 16, 6, ""));
    const std::string original = Read(a->GetStatus()->GetFileName());
    RecordingAction* action = Make(ActionOpen, {a, b});
    CEvent hold(FALSE, TRUE);
    action->hold = hold;
    Execute(action); // even a command on the stack leaves it
    action->GetWorker()->Cancel(); // the progress window's close box
    hold.SetEvent();
    Finish(action);

    EXPECT_TRUE(action->outputs.empty());
    EXPECT_EQ(Undo().GetCount(), 0);
    EXPECT_EQ(Redo().GetCount(), 0);
    EXPECT_EQ(doc.hints, std::vector<int>({HintActionStarted, HintActionFinished}));
    // The item in hand was turned and written back; the stop rolled it back.
    EXPECT_EQ(Read(a->GetStatus()->GetFileName()), original);
    EXPECT_EQ(a->GetLockFlags(), 0u);
    EXPECT_EQ(b->GetLockFlags(), 0u);
}

TEST_F(ActionTest, AFinishedPreparationWaitsWhileAModalDialogIsOpen)
{
    AlbumItem* a = AddItem("a.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    DisableMainWindow();
    RecordingAction* action = Make(ActionOpen, {a});
    Start(action);
    Finish(action);
    EXPECT_TRUE(action->IsRunning());
    EXPECT_TRUE(action->outputs.empty());
    EXPECT_EQ(CountHints(HintActionFinished), 0);
    EnableMainWindow();
    action->OnTimer(TempItemTimerKey);
    EXPECT_FALSE(action->IsRunning());
    EXPECT_EQ(action->outputs.size(), 1u);
    EXPECT_EQ(CountHints(HintActionFinished), 1);
}

TEST_F(ActionTest, ASecondRunReusesThePreparedItemsAndUpdatesTheAlbumOnce)
{
    AlbumItem* turned = AddItem("turned.jpg", ItemFixtures::Jpeg(32, 16, 6, ""));
    AlbumItem* upright = AddItem("upright.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    const CString path = turned->GetStatus()->GetFileName();
    RecordingAction* action = Make(ActionOpen, {turned, upright});
    action->secondRuns = 1;
    Start(action);
    Finish(action);

    ASSERT_EQ(action->outputs.size(), 2u);
    EXPECT_EQ(action->outputs[0], action->outputs[1]);
    EXPECT_EQ(action->preparedRuns, 2);
    EXPECT_TRUE(action->IsOutputDone());
    // Turned once, without decoding, in the first run only.
    EXPECT_EQ(PictureSize(path), CSize(16, 32));
    EXPECT_EQ(action->decodes, 0);
    EXPECT_EQ(action->hooks, 2); // one flag query an item, all in the first run
    EXPECT_EQ(CountHints(HintActionStarted), 2);
    EXPECT_EQ(CountHints(HintActionFinished), 1);
    // The album took the turn once: the item now shows its file as it is.
    EXPECT_FALSE(TransformsDiffer(turned->GetDisplayTransform(), O2DLtGeneral()));
    EXPECT_EQ(CountHints(HintItemRefreshStatus), 1);
}

TEST_F(ActionTest, AnItemThatCannotBeLockedIsNeitherPreparedNorHandedOn)
{
    AlbumItem* a = AddItem("a.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    AlbumItem* busy = AddItem("b.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    ASSERT_TRUE(busy->AddWriteLock()); // another running command's
    RecordingAction* action = Make(ActionOpen, {a, busy});
    Start(action);
    Finish(action);
    ASSERT_EQ(action->outputs.size(), 1u);
    EXPECT_EQ(action->outputs[0], std::vector<CString>({a->GetStatus()->GetFileName()}));
    EXPECT_EQ(action->GetCreatedTempItem(busy), nullptr);
    busy->RemoveWriteLock();
}

TEST(DWORDArrayTest, ACopyHoldsItsOwnValues)
{
    DWORDArray flags;
    flags.Add(2);
    flags.Add(6);
    DWORDArray copy(flags);
    flags[0] = 9;
    ASSERT_EQ(copy.GetSize(), 2);
    EXPECT_EQ(copy[0], 2u);
    copy.Assign(flags);
    EXPECT_EQ(copy[0], 9u);
}

} // namespace
