// The studio's own history: its capacity, one undo step for a run of changes in one step, the
// redo stack emptied by a new change, Undo refused while the top command runs, the notices of the
// stack, and the view commands that never reach the history.
#include <gtest/gtest.h>

#include <vector>

#include "resources/ResourceIds.h"
#include "src/fixphoto/commands/CmdFixPhotoFilter.h"
#include "src/fixphoto/commands/CmdFixPhotoView.h"
#include "src/fixphoto/commands/FixPhotoHint.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/document/CmdStack.h"

namespace {

// A studio without windows that records the hints it broadcasts.
class RecordingDlg : public FixPhotoDlg {
public:
    RecordingDlg() : FixPhotoDlg(nullptr) { CreateFilter(); }
    void BroadcastHint(FixPhotoDlg* sender, UINT code, FixPhotoHint* hint) override
    {
        FixPhotoDlg::BroadcastHint(sender, code, hint);
        hints.push_back(hint->GetId() * 10 + hint->GetStep());
    }
    std::vector<int> hints; // id * 10 + step
};

// A command that stays running until told otherwise, as an album-writing one would.
class RunningCmd : public CmdFixPhoto {
public:
    using CmdFixPhoto::CmdFixPhoto;
    BOOL IsRunning() override { return running; }
    BOOL running = TRUE;
};

class FixPhotoCmdStackTest : public ::testing::Test {
protected:
    // The protocol of the panes: a copy of the filter, changed, issued.
    CmdFixPhotoFilter* Change(FixPhotoFilterType::Type type, int value, BOOL mergeable)
    {
        Kernel::CPtr<FixPhotoFilter> copy = dlg.GetFilter()->Clone();
        switch (type) {
        case FixPhotoFilterType::TypeBrightnessContrast: copy->SetBrightness(value); break;
        case FixPhotoFilterType::TypeSaturation: copy->SetSaturation(value); break;
        default: copy->SetSharpenAmount(value); break;
        }
        auto* command = new CmdFixPhotoFilter(&dlg, IDS_FIX_PHOTO, TRUE, copy, type);
        command->SetMergeable(mergeable);
        IssueFixPhotoCmd(&dlg, command);
        return command;
    }
    CmdStack& UndoStack() { return *dlg.GetCmdStack(FALSE); }
    CmdStack& RedoStack() { return *dlg.GetCmdStack(TRUE); }

    RecordingDlg dlg;
};

TEST_F(FixPhotoCmdStackTest, ElevenChangesKeepTenAndTheOldestIsGone)
{
    Kernel::CPtr<CmdFixPhotoFilter> first = Change(FixPhotoFilterType::TypeBrightnessContrast, 5, FALSE);
    for (int i = 1; i <= 10; ++i)
        Change(i % 2 ? FixPhotoFilterType::TypeSaturation : FixPhotoFilterType::TypeSharpen, i * 3, FALSE);
    EXPECT_EQ(UndoStack().GetCount(), 10);
    // Only this test's own reference is left on the first change.
    first->AddRef();
    EXPECT_EQ(first->Release(), 1);
    CPtrArray kept;
    UndoStack().GetCommands(kept, FALSE);
    for (INT_PTR i = 0; i < kept.GetSize(); ++i)
        EXPECT_NE(kept[i], first.GetPtr());
}

TEST_F(FixPhotoCmdStackTest, ARunOfChangesInOneStepIsOneUndoStepAndUndoGoesBackToBeforeIt)
{
    Change(FixPhotoFilterType::TypeBrightnessContrast, 10, FALSE);
    Change(FixPhotoFilterType::TypeSaturation, 20, FALSE);
    // One drag of the brightness slider: the first change starts a step, the rest join it.
    Change(FixPhotoFilterType::TypeBrightnessContrast, 30, FALSE);
    for (int value : {35, 40, 45, 50})
        Change(FixPhotoFilterType::TypeBrightnessContrast, value, TRUE);
    EXPECT_EQ(UndoStack().GetCount(), 3);
    EXPECT_EQ(dlg.GetFilter()->GetBrightness(), 50);
    ASSERT_TRUE(UndoFixPhotoCmd(&dlg));
    EXPECT_EQ(dlg.GetFilter()->GetBrightness(), 10);
    // The saturation change made between the two brightness steps stays.
    EXPECT_EQ(dlg.GetFilter()->GetSaturation(), 20);
    ASSERT_TRUE(UndoFixPhotoCmd(&dlg));
    EXPECT_EQ(dlg.GetFilter()->GetSaturation(), 0);
    EXPECT_EQ(dlg.GetFilter()->GetBrightness(), 10);

    // A redone step comes back as its own step, and a later change in that step joins it.
    ASSERT_TRUE(RedoFixPhotoCmd(&dlg));
    ASSERT_TRUE(RedoFixPhotoCmd(&dlg));
    EXPECT_EQ(dlg.GetFilter()->GetBrightness(), 50);
    EXPECT_EQ(UndoStack().GetCount(), 3);
    Change(FixPhotoFilterType::TypeBrightnessContrast, 60, TRUE);
    EXPECT_EQ(UndoStack().GetCount(), 3);
}

TEST_F(FixPhotoCmdStackTest, ANewChangeAfterUndoEmptiesTheRedoStackAndTheStudioStaysChanged)
{
    Change(FixPhotoFilterType::TypeBrightnessContrast, 10, FALSE);
    Change(FixPhotoFilterType::TypeSaturation, 20, FALSE);
    ASSERT_TRUE(UndoFixPhotoCmd(&dlg));
    EXPECT_EQ(RedoStack().GetCount(), 1);
    EXPECT_TRUE(dlg.IsModified());
    Change(FixPhotoFilterType::TypeSharpen, 40, FALSE);
    EXPECT_EQ(RedoStack().GetCount(), 0);
    EXPECT_FALSE(RedoFixPhotoCmd(&dlg));
}

TEST_F(FixPhotoCmdStackTest, UndoAndRedoAreRefusedWhileTheTopCommandRuns)
{
    Change(FixPhotoFilterType::TypeBrightnessContrast, 10, FALSE);
    Kernel::CPtr<RunningCmd> running = new RunningCmd(&dlg, IDS_FIX_PHOTO, TRUE);
    IssueFixPhotoCmd(&dlg, running.GetPtr());
    EXPECT_FALSE(UndoFixPhotoCmd(&dlg));
    EXPECT_EQ(UndoStack().GetCount(), 2);
    running->running = FALSE;
    EXPECT_TRUE(UndoFixPhotoCmd(&dlg));
    running->running = TRUE;
    EXPECT_FALSE(RedoFixPhotoCmd(&dlg));
    EXPECT_EQ(RedoStack().GetCount(), 1);
}

TEST_F(FixPhotoCmdStackTest, ThePushIsAnnouncedBeforeTheChangeAndAfterItsUndo)
{
    Change(FixPhotoFilterType::TypeBrightnessContrast, 10, FALSE);
    UndoFixPhotoCmd(&dlg);
    RedoFixPhotoCmd(&dlg);
    const std::vector<int> expected = {HintFixPhotoCmdStack * 10, HintFixPhotoFilter * 10 + HintStepDo,
                                       HintFixPhotoFilter * 10 + HintStepUndo, HintFixPhotoCmdStack * 10,
                                       HintFixPhotoFilter * 10 + HintStepRedo, HintFixPhotoCmdStack * 10};
    EXPECT_EQ(dlg.hints, expected);
}

TEST_F(FixPhotoCmdStackTest, MergingTakesOnlyTheSameStepAndTheSameClass)
{
    Kernel::CPtr<CmdFixPhotoFilter> brightness = Change(FixPhotoFilterType::TypeBrightnessContrast, 10, FALSE);
    Kernel::CPtr<FixPhotoFilter> copy = dlg.GetFilter()->Clone();
    copy->SetContrast(25);
    Kernel::CPtr<CmdFixPhotoFilter> contrast =
        new CmdFixPhotoFilter(&dlg, IDS_FIX_PHOTO, TRUE, copy, FixPhotoFilterType::TypeBrightnessContrast);
    Kernel::CPtr<CmdFixPhotoFilter> saturation =
        new CmdFixPhotoFilter(&dlg, IDS_FIX_PHOTO, TRUE, copy, FixPhotoFilterType::TypeSaturation);
    Kernel::CPtr<CmdFixPhoto> other = new CmdFixPhoto(&dlg, IDS_FIX_PHOTO, TRUE);
    EXPECT_FALSE(brightness->MergeWith(saturation.GetPtr()));
    EXPECT_FALSE(brightness->MergeWith(other.GetPtr()));
    EXPECT_TRUE(brightness->MergeWith(contrast.GetPtr()));
    EXPECT_EQ(brightness->GetAfterFilter()->GetContrast(), 25);
    // The before state stays the run's first.
    EXPECT_EQ(brightness->GetBeforeFilter()->GetBrightness(), 0);
}

TEST_F(FixPhotoCmdStackTest, RedEyeAndCropChangesCarryTheirWholeSettings)
{
    Kernel::CPtr<FixPhotoFilter> copy = dlg.GetFilter()->Clone();
    RedEyeArea left, right;
    left.SetRect(CRect(10, 10, 20, 20));
    right.SetRect(CRect(40, 10, 50, 20));
    copy->AddRedEyeArea(left);
    copy->AddRedEyeArea(right);
    copy->SetCrop(CRect(5, 5, 90, 80));
    IssueFixPhotoCmd(&dlg, new CmdFixPhotoFilter(&dlg, IDS_FIX_PHOTO, TRUE, copy, FixPhotoFilterType::TypeRedEye));
    EXPECT_EQ(dlg.GetFilter()->GetRedEyeAreaCount(), 2);
    // Only the red-eye step was taken over, not the crop of the same copy.
    EXPECT_EQ(dlg.GetFilter()->GetCrop(), CRect());
    IssueFixPhotoCmd(&dlg, new CmdFixPhotoFilter(&dlg, IDS_FIX_PHOTO, FALSE, copy, FixPhotoFilterType::TypeCrop));
    EXPECT_EQ(dlg.GetFilter()->GetCrop(), CRect(5, 5, 90, 80));
    UndoFixPhotoCmd(&dlg);
    UndoFixPhotoCmd(&dlg);
    EXPECT_EQ(dlg.GetFilter()->GetRedEyeAreaCount(), 0);
    EXPECT_EQ(dlg.GetFilter()->GetCrop(), CRect());
}

TEST_F(FixPhotoCmdStackTest, ScrollingZoomingAndLayingOutNeverReachTheHistory)
{
    RunFixPhotoCmd(new CmdFixPhotoBitmapWndZoom(&dlg, IDS_ZOOM, FALSE, 2.0f, TRUE));
    RunFixPhotoCmd(new CmdFixPhotoBitmapWndZoomToFit(&dlg, IDS_ZOOM_TO_FIT, FALSE));
    RunFixPhotoCmd(new CmdFixPhotoBitmapWndScrollPos(&dlg, nullptr, TRUE, IDS_SCROLL_POSITION, FALSE, 10, 20));
    RunFixPhotoCmd(new CmdFixPhotoMainBitmapWndRefreshLayout(&dlg, IDS_REFRESH_LAYOUT, FALSE));
    EXPECT_EQ(UndoStack().GetCount(), 0);
    EXPECT_FALSE(dlg.IsModified());
    const std::vector<int> expected = {HintFixPhotoZoom * 10 + 1, HintFixPhotoZoomToFit * 10 + 1,
                                       HintFixPhotoScrollPos * 10 + 1, HintFixPhotoRefreshLayout * 10 + 1};
    EXPECT_EQ(dlg.hints, expected);
}

} // namespace
