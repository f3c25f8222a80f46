#include "src/actions/ActionState.h"

#include "src/items/AlbumItemKinds.h"

#include <gtest/gtest.h>

namespace {

using namespace AlbumItemKind;

TEST(ActionStateTest, OutsideTheNumberingEveryQueryGivesItsOutOfRangeAnswer)
{
    for (int id : {0, 55, -1}) {
        SCOPED_TRACE(id);
        const ActionState state(id);
        EXPECT_FALSE(state.IsAvailable(Photo | Video | Audio | Project | SlideShow | 0xFFFF));
        for (BOOL willModify : {FALSE, TRUE}) {
            EXPECT_FALSE(state.AcceptsLocks(0, willModify));
            EXPECT_EQ(state.GetFileRequirement(willModify), 0u);
            EXPECT_EQ(state.GetLabelRule(willModify), 2);
        }
        EXPECT_EQ(state.GetPrepareFlags(), 0u);
        for (int code : {2, 10, 59, -4, -8})
            EXPECT_FALSE(state.AcceptsFileCode(code));
        EXPECT_TRUE(state.NeedsFileInfo());
        EXPECT_TRUE(state.AllowsLabelledItems());
        EXPECT_TRUE(state.UsesSelection());
        EXPECT_EQ(state.GetMaxItemCount(), 0);
    }
    EXPECT_EQ(ActionState().GetId(), 0);
}

TEST(ActionStateTest, VariantsJudgeEditActionsByTheirCreateForm)
{
    struct Case {
        int id;
        int variant;
        DWORD kind;
        BOOL available;
    };
    const Case cases[] = {
        {31, 0, Calendar | Collection, TRUE}, {31, 0, Photo, FALSE},  {31, 0, Project, FALSE},
        {31, 1, Photo, TRUE},                 {31, 1, Video, TRUE},   {31, 1, Project, TRUE},
        {31, 1, Calendar, FALSE},             {31, 2, Photo, TRUE},   {39, 0, SlideShow, TRUE},
        {39, 1, Audio, TRUE},                 {39, 0, Audio, FALSE},  {41, 0, SlideShow, TRUE},
        {41, 1, Audio, TRUE},                 {41, 2, SlideShow, TRUE},   {41, 2, Audio, FALSE},
        {42, 0, BurnSlideShow, TRUE},         {42, 0, SlideShow, FALSE}, {42, 1, Photo, TRUE},
        {42, 2, SlideShow, TRUE},             {42, 2, Photo, FALSE},  {42, 2, BurnSlideShow, FALSE},                {46, 1, Photo | Project, TRUE}, {51, 0, PrintJob, TRUE},
        {51, 1, Video, TRUE},                 {6, 0, Photo | Project, FALSE}, {6, 0, Video, TRUE},
        {8, 0, Video, FALSE},                 {1, 0, Video, TRUE},    {1, 0, Photo, FALSE},
        {21, 0, 0, TRUE},                     {29, 0, FlashSlideShow, TRUE}, {38, 0, SlideShow, FALSE},
        {4, 0, Unknown, TRUE},                {4, 0, SlideShow, FALSE},
    };
    for (const Case& c : cases) {
        const ActionState base(c.id);
        const ActionState state = c.variant == 1 ? base.WithVariant1() : c.variant == 2 ? base.WithVariant2() : base;
        EXPECT_EQ(state.IsAvailable(c.kind), c.available) << c.id << " variant " << c.variant << " kind " << c.kind;
    }
}

TEST(ActionStateTest, FileCodesOfVideos)
{
    struct Case {
        int id;
        int code;
        BOOL accepted;
    };
    const Case cases[] = {
        {38, 2, FALSE}, {38, 241, TRUE}, {11, 2, TRUE},  {11, 241, FALSE}, {12, 2, TRUE}, {13, 2, TRUE},
        {14, 2, TRUE},  {14, 10, FALSE}, {17, 2, TRUE},  {17, 241, FALSE}, {1, 59, TRUE}, {1, 241, TRUE},
        {1, 243, TRUE}, {1, 246, TRUE},  {1, -4, TRUE},  {1, 2, FALSE},    {1, 242, FALSE}, {43, 2, FALSE},
        {49, 241, FALSE}, {15, 2, TRUE}, {54, -8, TRUE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActionState(c.id).AcceptsFileCode(c.code), c.accepted) << c.id << " code " << c.code;
    for (int id : GetAllActionIds())
        EXPECT_EQ(ActionState(id).ChecksFileCode(), id == 1 || (id >= 11 && id <= 14) || id == 17 || id == 38) << id;
}

TEST(ActionStateTest, LocksFilesPreparationAndLabelsByGroup)
{
    struct Case {
        int id;
        // AcceptsLocks with read, write, read while modifying.
        BOOL readLock, writeLock, readLockModifying;
        UINT fileRequirement, fileRequirementModifying;
        DWORD prepare;
        int labelRule, labelRuleModifying;
    };
    const Case cases[] = {
        {29, TRUE, TRUE, TRUE, 0, 0, 0, 0, 0},     {6, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0},
        {4, FALSE, FALSE, FALSE, 3, 3, 5, 1, 1},   {8, FALSE, FALSE, FALSE, 3, 3, 0x2E, 1, 1},
        {14, FALSE, FALSE, FALSE, 3, 3, 0, 1, 1},  {22, FALSE, FALSE, FALSE, 1, 1, 0, 0, 0},
        {5, TRUE, FALSE, FALSE, 1, 3, 5, 2, 1},    {20, TRUE, FALSE, FALSE, 1, 3, 5, 1, 1},
        {18, TRUE, FALSE, FALSE, 1, 3, 6, 2, 1},   {27, TRUE, FALSE, FALSE, 1, 3, 5, 2, 1},
        {2, TRUE, FALSE, TRUE, 1, 1, 6, 2, 2},     {16, TRUE, FALSE, TRUE, 1, 1, 2, 2, 2},
        {17, FALSE, FALSE, FALSE, 3, 3, 6, 1, 1},  {21, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0},
        {47, TRUE, FALSE, TRUE, 1, 1, 2, 2, 2},    {53, TRUE, FALSE, TRUE, 1, 1, 0, 2, 2},
        {54, FALSE, FALSE, FALSE, 1, 1, 5, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const ActionState state(c.id);
        EXPECT_TRUE(state.AcceptsLocks(0, TRUE));
        EXPECT_EQ(state.AcceptsLocks(1, FALSE), c.readLock);
        EXPECT_EQ(state.AcceptsLocks(2, FALSE), c.writeLock);
        EXPECT_EQ(state.AcceptsLocks(1, TRUE), c.readLockModifying);
        EXPECT_EQ(state.GetFileRequirement(FALSE), c.fileRequirement);
        EXPECT_EQ(state.GetFileRequirement(TRUE), c.fileRequirementModifying);
        EXPECT_EQ(state.GetPrepareFlags(), c.prepare);
        EXPECT_EQ(state.GetLabelRule(FALSE), c.labelRule);
        EXPECT_EQ(state.GetLabelRule(TRUE), c.labelRuleModifying);
    }
}

TEST(ActionStateTest, SingleItemActionsAndWhereItemsComeFrom)
{
    const std::vector<int> ids = GetAllActionIds();
    ASSERT_EQ(ids.size(), 55u);
    for (int id : ids) {
        SCOPED_TRACE(id);
        const ActionState state(id);
        const bool single = id == 8 || id == 9 || id == 10 || id == 14 || id == 26 || id == 43 || id == 44
            || id == 48 || id == 49;
        EXPECT_EQ(ids[static_cast<std::size_t>(id)], id);
        EXPECT_EQ(state.GetMaxItemCount(), single ? 1 : 0);
        EXPECT_EQ(state.SkipsFullAlbumWarning(), single ? TRUE : FALSE);
        EXPECT_EQ(state.UsesCurrentItem(), id >= 8 && id <= 10 ? TRUE : FALSE);
        EXPECT_EQ(state.UsesSelection(), id != 27 ? TRUE : FALSE);
        EXPECT_EQ(state.AllowsLabelledItems(), id != 25 && id != 27 ? TRUE : FALSE);
        EXPECT_EQ(state.NeedsRevertHistory(), id == 14 ? TRUE : FALSE);
    }
    ActionState backup(ActionBackup);
    backup.SetScope(TRUE);
    EXPECT_TRUE(backup.UsesSelection());
    EXPECT_TRUE(backup.WithVariant1().UsesSelection()) << "a copy keeps the scope";
    ActionState open(ActionOpen);
    open.SetScope(FALSE);
    EXPECT_FALSE(open.UsesSelection());
    ActionState assigned;
    assigned = backup;
    EXPECT_EQ(assigned.GetId(), ActionBackup);
    EXPECT_TRUE(assigned.IsScopeSet());
}

TEST(ActionStateTest, FileInformationAndProjectChecks)
{
    for (int id : GetAllActionIds()) {
        const bool withoutInfo = id == 1 || (id >= 4 && id <= 7) || (id >= 14 && id <= 16) || (id >= 18 && id <= 23)
            || id == 25 || id == 27 || id == 29;
        EXPECT_EQ(ActionState(id).NeedsFileInfo(), withoutInfo ? FALSE : TRUE) << id;
        EXPECT_EQ(ActionState(id).ChecksProjectItems(), id == 17 || (id >= 45 && id <= 49) ? TRUE : FALSE) << id;
    }
}

} // namespace
