// The flags of a mode's item commands over a mode of the test's own: which hints recompute
// which flags, what each hint leaves to the target, and the queue's hold on related actions.
#include "src/commandtargets/ActionFlagRefresh.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "src/actions/ActionState.h"
#include "src/document/Cmd.h"
#include "src/document/Hint.h"
#include "src/items/ASyncExecute.h"
#include "src/views/ViewHints.h"
#include "src/views/ViewModes.h"
#include "tests/src/commandtargets/ScopeFixture.h"

namespace {

class RecordingRefresh : public ActionFlagRefresh {
public:
    using ActionFlagRefresh::ActionFlagRefresh;
    void Recompute(int actionId) override
    {
        recomputed.push_back(actionId);
        ActionFlagRefresh::Recompute(actionId);
    }
    std::vector<int> recomputed;
};

class ActionFlagRefreshTest : public ScopeFixture {
protected:
    void SetUp() override
    {
        ScopeFixture::SetUp();
        photo = ItemFixtures::MadeItem(AlbumItemKind::Photo, FileInfoCode::Jpeg, u"/nowhere/a.jpg");
        slideShow = ItemFixtures::MadeItem(AlbumItemKind::SlideShow | AlbumItemKind::Collection, 0, u"/nowhere/a.show");
        burn = ItemFixtures::MadeItem(AlbumItemKind::BurnSlideShow | AlbumItemKind::Collection, 0, u"/nowhere/a.burn");
        mode.displayed = Array({photo.GetPtr(), slideShow.GetPtr(), burn.GetPtr()});
    }
    UINT Send(int id, PhotowellMode* of = nullptr)
    {
        refresh.recomputed.clear();
        if (of == nullptr)
            return refresh.OnHint(Hint(id, HintStepNone, HintReceiverAll));
        return refresh.OnHint(PhotowellModeItemHint(of, id, HintStepNone, HintReceiverAll));
    }

    Kernel::CPtr<AlbumItem> photo, slideShow, burn;
    ASyncExecute queue;
    PhotowellMode ownMode, otherMode;
    CommandScope scope{mode, {&user(), nullptr, &queue, nullptr}};
    RecordingRefresh refresh{scope, &ownMode};
};

TEST_F(ActionFlagRefreshTest, EachHintRecomputesItsFlagsAndHandsBackTheRest)
{
    const std::vector<int> all = ActionFlagRefresh::GetFlagActions();
    ASSERT_EQ(all.size(), 50u);
    EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), 50u);
    using R = ActionFlagRefresh;
    struct Case {
        int hint;
        bool own;
        std::vector<int> recomputed;
        UINT reaction;
    };
    const Case cases[] = {
        {HintDocumentCleared, false, all, R::RefreshNavigation | R::RefreshZoom | R::RefreshSearchBar},
        {HintDocumentOpened, false, all, R::RefreshNavigation | R::RefreshZoom | R::RefreshSearchBar | R::ClearTagSearch},
        {HintDocumentCreated, false, all, R::RefreshNavigation | R::RefreshZoom | R::RefreshSearchBar | R::ClearTagSearch},
        {HintPhotowellSelectionSet, true, all, R::RefreshNavigation},
        {HintItemDelete, false, all, R::RefreshSearchBar},
        {HintActionFinished, false, all, 0},
        {HintItemRating, false, {ActionSetRatings}, 0},
        {HintItemRevert, false, {ActionVorariZiverur, ActionMoveToFolder, ActionCopyToFolder}, R::RefreshImportHistoryText},
        {HintRevertRecordDelete, false, {ActionVorariZiverur}, 0},
        {HintAppMode, false, {}, R::RefreshZoom | R::RefreshNavigation | R::RefreshImportHistoryText},
        {HintPhotowellLoD, true, {}, R::RefreshZoom},
        {HintPhotowellLoD, false, {}, 0},
        {HintPhotowellANDTag, true, {}, R::StoreANDSearch | R::RefreshZoom | R::RefreshNavigation},
        {HintItemTitle, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        EXPECT_EQ(Send(c.hint, c.own ? &ownMode : &otherMode), c.reaction);
        EXPECT_EQ(refresh.recomputed, c.recomputed);
    }
}

TEST_F(ActionFlagRefreshTest, FlagsKeepTheirValuesUntilAHintOfTheirOwnMode)
{
    EXPECT_FALSE(refresh.GetFlag(ActionRotate)) << "nothing is enabled before the first hint";
    Send(HintDocumentOpened);
    ASSERT_TRUE(refresh.GetFlag(ActionRotate));
    mode.selected = Array({slideShow.GetPtr()});
    EXPECT_EQ(Send(HintPhotowellSelectionSet, &otherMode), 0u);
    EXPECT_TRUE(refresh.recomputed.empty());
    EXPECT_TRUE(refresh.GetFlag(ActionRotate)) << "another mode's selection changes nothing here";
    Send(HintPhotowellSelectionSet, &ownMode);
    EXPECT_FALSE(refresh.GetFlag(ActionRotate));
}

TEST_F(ActionFlagRefreshTest, ASelectionHintAfterAnyOtherHintWorksTheFlagsOutAgain)
{
    mode.selected = Array({photo.GetPtr()});
    Send(HintPhotowellSelectionSet, &ownMode);
    ASSERT_TRUE(refresh.GetFlag(ActionRotate));
    // The photo becomes a slide show while the selection stays; a hint that recomputes nothing
    // comes between, so the next selection hint over the same item may not keep the old answers.
    photo->GetStatus()->SetKind(AlbumItemKind::SlideShow | AlbumItemKind::Collection);
    Send(HintItemTitle);
    EXPECT_TRUE(refresh.GetFlag(ActionRotate));
    Send(HintPhotowellSelectionSet, &ownMode);
    EXPECT_FALSE(refresh.GetFlag(ActionRotate));
    EXPECT_EQ(refresh.recomputed, ActionFlagRefresh::GetFlagActions());
    // Straight after it, the same selection again, and the mode's other target taking the same
    // hint, hand out the same flags.
    Send(HintPhotowellSelectionSet, &ownMode);
    EXPECT_FALSE(refresh.GetFlag(ActionRotate));
    EXPECT_EQ(refresh.recomputed, ActionFlagRefresh::GetFlagActions());
    RecordingRefresh other{scope, &ownMode};
    other.OnHint(PhotowellModeItemHint(&ownMode, HintPhotowellSelectionSet, HintStepNone, HintReceiverAll));
    EXPECT_EQ(other.recomputed, ActionFlagRefresh::GetFlagActions());
    for (int action : ActionFlagRefresh::GetFlagActions())
        EXPECT_EQ(other.GetFlag(action), scope.IsActionAvailable(ActionState(action))) << action;
}

TEST_F(ActionFlagRefreshTest, HintsOfTheViewAloneKeepTheLastSelectionsAnswers)
{
    // A restored view state sends these before its selection; a second walk over a large album
    // would find what the first found. The photo turned into a slide show behind the refresh's
    // back shows whether the items were walked again.
    for (int hint : {HintPhotowellItemDim, HintPhotowellSelectionFocus, HintPhotowellKeyboardFocus,
                     HintPhotowellEnsureVisible, HintPhotowellEnsureTopLeft, HintPhotowellSort, HintPhotowellLoD}) {
        SCOPED_TRACE(hint);
        photo->GetStatus()->SetKind(AlbumItemKind::Photo);
        mode.selected = Array({photo.GetPtr()});
        Send(HintItemTitle);
        Send(HintPhotowellSelectionSet, &ownMode);
        ASSERT_TRUE(refresh.GetFlag(ActionRotate));
        photo->GetStatus()->SetKind(AlbumItemKind::SlideShow | AlbumItemKind::Collection);
        Send(hint, &ownMode);
        Send(HintPhotowellSelectionSet, &ownMode);
        EXPECT_TRUE(refresh.GetFlag(ActionRotate)) << "the answers were worked out again";
    }
    // A selection of other items is walked whatever came before.
    mode.selected = Array({slideShow.GetPtr()});
    Send(HintPhotowellLoD, &ownMode);
    Send(HintPhotowellSelectionSet, &ownMode);
    EXPECT_FALSE(refresh.GetFlag(ActionRotate));
}

TEST_F(ActionFlagRefreshTest, OneWalkForAllFlagsAnswersAsEachActionAlone)
{
    // Scopes where the kinds an action takes come first, last, between others or not at all.
    const std::vector<std::vector<AlbumItem*>> selections = {
        {}, {slideShow.GetPtr()}, {burn.GetPtr(), photo.GetPtr()}, {burn.GetPtr(), slideShow.GetPtr()},
        {slideShow.GetPtr(), photo.GetPtr(), burn.GetPtr(), photo.GetPtr()}};
    for (const std::vector<AlbumItem*>& selection : selections) {
        SCOPED_TRACE(selection.size());
        mode.selected.RemoveAll();
        for (AlbumItem* item : selection)
            mode.selected.Add(item);
        Send(HintDocumentOpened);
        for (int action : ActionFlagRefresh::GetFlagActions())
            EXPECT_EQ(refresh.GetFlag(action), scope.IsActionAvailable(ActionState(action))) << action;
    }
}

TEST_F(ActionFlagRefreshTest, AQueuedSlideshowEditHoldsItsKinOff)
{
    const std::vector<int> kin = {ActionEditSlideShow, ActionViewSlideShow, ActionEditSlideShowDisc,
                                  ActionSlideShowMovie};
    Send(HintActionStarted);
    for (int action : kin)
        ASSERT_TRUE(refresh.GetFlag(action)) << action;
    Kernel::CPtr<Cmd> running(new Cmd(0, FALSE));
    new ExecuteRequest(&queue, running.GetPtr(), ActionEditSlideShow);
    Send(HintActionStarted);
    for (int action : kin)
        EXPECT_FALSE(refresh.GetFlag(action)) << action;
    EXPECT_TRUE(refresh.GetFlag(ActionRotate));
}

} // namespace
