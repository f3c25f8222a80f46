// The photowell's commands on the album's files in the real main frame: the revert manager's
// choices carried out as one undo step, Restore, Refresh Status and Auto Refresh, and Find in
// Tags' enabled rule.
#include "tests/src/commandtargets/PhotowellCTFixture.h"

#include "platform/core/FileSystem.h"
#include "src/commands/FileCommandSupport.h"
#include "src/document/CmdStack.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/RevertHistory.h"
#include "src/settings/CurrentUser.h"
#include "tests/src/items/ItemFixtures.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace PhotowellCT {
namespace {

std::string Bytes(const CString& path)
{
    std::ifstream in(FileSystem::NativePath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FilesTest : public Fixture {
protected:
    // The photo's kept originals, each a JPEG of its own width (20, 21, ...), in that order.
    std::vector<CString> KeepOriginals(AlbumItem* item, int count)
    {
        std::vector<CString> paths;
        RevertHistory* history = item->CreateRevertHistory();
        for (int i = 0; i < count; ++i) {
            const std::string name = "kept " + std::to_string(i + 1) + "_BAK_.jpg";
            paths.push_back(FileSystem::FromNative(m_photos.Write(name, ItemFixtures::Jpeg(20 + i, 8, 0, "")).string()));
            history->AddPath(paths.back(), TRUE);
        }
        return paths;
    }
    static std::vector<CString> Records(const AlbumItem* item)
    {
        std::vector<CString> paths;
        const RevertHistory* history = item->GetRevertHistory();
        for (int i = 0; history != nullptr && i < history->GetCount(); ++i)
            paths.push_back(history->GetRevertItem(i)->GetPath());
        return paths;
    }
};

TEST_F(FilesTest, RevertingToTheSecondOfFourOriginalsRevertsThePhotoAndDropsTheLaterRecordsInOneStep)
{
    ScriptedCT* target = Show({"a.jpg", "b.jpg"});
    ASSERT_NE(target, nullptr);
    const std::vector<CString> kept = KeepOriginals(Item(0), 4);
    const std::string second = Bytes(kept[1]);
    const std::string edited = Bytes(Item(0)->GetStatus()->GetFileName(FALSE));
    Select({0});
    Broadcast(270);
    EXPECT_TRUE(StateOf(ID_PHOTO_REVERT_MANAGER).enabled);
    target->revertDialog = [](RevertHistoryDlgModel& choices) {
        choices.Select(1);
        choices.Revert();
        return TRUE;
    };
    Command(ID_PHOTO_REVERT_MANAGER);
    ASSERT_EQ(target->revertDialogs, 1);
    EXPECT_EQ(Bytes(Item(0)->GetStatus()->GetFileName(FALSE)), second);
    EXPECT_EQ(Records(Item(0)), std::vector<CString>{kept[0]});
    ASSERT_EQ(Undo().GetCount(), 1);
    EXPECT_EQ(Undo().Top()->GetUndoText(), LoadResString(IDS_SET_REVERT_HISTORY));

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Bytes(Item(0)->GetStatus()->GetFileName(FALSE)), edited);
    EXPECT_EQ(Records(Item(0)), kept);
}

TEST_F(FilesTest, TheRevertManagerChangesNothingWithoutOneEditedPhotoOrWithoutAChange)
{
    ScriptedCT* target = Show({"a.jpg", "b.jpg", "c.jpg"});
    ASSERT_NE(target, nullptr);
    const std::vector<CString> kept = KeepOriginals(Item(0), 2);
    KeepOriginals(Item(1), 1);
    target->revertDialog = [](RevertHistoryDlgModel&) { return TRUE; };
    struct Case {
        std::vector<int> selected;
        int dialogs; // the dialog is shown only for one photo with kept originals
    } cases[] = {{{0, 1}, 0}, {{2}, 0}, {{0}, 1}};
    for (const Case& c : cases) {
        target->revertDialogs = 0;
        Select(c.selected);
        Command(ID_PHOTO_REVERT_MANAGER);
        EXPECT_EQ(target->revertDialogs, c.dialogs) << c.selected.size();
        EXPECT_EQ(Undo().GetCount(), 0) << "OK without a change adds no step";
    }
    EXPECT_EQ(Records(Item(0)), kept);
}

// Records are matched by what they are, not by where they stood: deleting the second of four
// takes that one away and leaves the later ones and their files as they were; a repair gives
// the record the found file's path, a name differing only in case being another file.
TEST_F(FilesTest, DeletedAndRepairedRecordsAreTheOnesTheUserChose)
{
    ScriptedCT* target = Show({"a.jpg"});
    ASSERT_NE(target, nullptr);
    std::vector<CString> kept = KeepOriginals(Item(0), 4);
    const CString found = FileSystem::FromNative(m_photos.Write("KEPT 4_BAK_.jpg", ItemFixtures::Jpeg(30, 8, 0, "")).string());
    Select({0});
    target->revertDialog = [&](RevertHistoryDlgModel& choices) {
        choices.Select(1);
        choices.Delete();
        choices.Select(2);
        choices.Repair(found);
        return TRUE;
    };
    Command(ID_PHOTO_REVERT_MANAGER);
    EXPECT_EQ(Records(Item(0)), (std::vector<CString>{kept[0], kept[2], found}));
    ASSERT_EQ(Undo().GetCount(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Records(Item(0)), kept);
    Command(ID_EDIT_REDO);
    EXPECT_EQ(Records(Item(0)), (std::vector<CString>{kept[0], kept[2], found}));
    for (const CString& path : {kept[0], kept[2], kept[3], found})
        EXPECT_TRUE(PathExists(path)) << FileSystem::NativePath(path);
}

TEST_F(FilesTest, RestoreAlwaysRunsItsDialog)
{
    ScriptedCT* target = Show({"a.jpg"});
    ASSERT_NE(target, nullptr);
    for (const std::vector<int>& selected : {std::vector<int>{}, std::vector<int>{0}}) {
        Select(selected);
        EXPECT_TRUE(StateOf(ID_FILE_RESTORE).enabled);
        Command(ID_FILE_RESTORE);
    }
    EXPECT_EQ(target->restores, 2);
    EXPECT_EQ(Undo().GetCount(), 0);
}

// A photo rewritten behind the album's back shows its new size once its status is read again:
// by Refresh Status, or at once when Auto Refresh is switched on; switching it off reads
// nothing. Neither leaves an undo step.
TEST_F(FilesTest, RefreshStatusReadsEveryFileAgainAndAutoRefreshRefreshesWhenSwitchedOn)
{
    ScriptedCT* target = Show({"a.jpg", "b.jpg"});
    ASSERT_NE(target, nullptr);
    CurrentUser* user = m_document->GetUser();
    ASSERT_NE(user, nullptr);
    // Rewritten within the second the album read it, so the new file is dated later by hand.
    int rewrites = 0;
    auto rewrite = [&](int index, int width) {
        const std::filesystem::path path(FileSystem::NativePath(Item(index)->GetStatus()->GetFileName(FALSE)));
        m_photos.Write(path.filename().string(), ItemFixtures::Jpeg(width, 8, 0, ""));
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(10 * ++rewrites));
    };
    auto widths = [this] {
        return std::vector<LONG>{Item(0)->GetStatus()->GetPixelSize().cx, Item(1)->GetStatus()->GetPixelSize().cx};
    };
    const std::vector<LONG> before = widths();
    rewrite(0, 40);
    rewrite(1, 48);
    Command(ID_VIEW_REFRESH_STATUS);
    EXPECT_EQ(widths(), (std::vector<LONG>{40, 48}));

    user->SetAutoStatusUpdate(TRUE);
    EXPECT_TRUE(StateOf(ID_VIEW_AUTO_REFRESH).checked);
    rewrite(0, 56);
    Command(ID_VIEW_AUTO_REFRESH);
    EXPECT_FALSE(user->GetAutoStatusUpdate());
    EXPECT_FALSE(StateOf(ID_VIEW_AUTO_REFRESH).checked);
    EXPECT_EQ(widths()[0], 40) << "switching it off reads nothing";
    Command(ID_VIEW_AUTO_REFRESH);
    EXPECT_TRUE(user->GetAutoStatusUpdate());
    EXPECT_TRUE(StateOf(ID_VIEW_AUTO_REFRESH).checked);
    EXPECT_EQ(widths()[0], 56);
    EXPECT_EQ(Undo().GetCount(), 0);
    EXPECT_NE(before, widths());
}

TEST_F(FilesTest, FindInTagsNeedsASelection)
{
    ScriptedCT* target = Show({"a.jpg", "b.jpg"});
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(StateOf(ID_PHOTO_FIND_IN_TAGS).enabled);
    Select({1});
    EXPECT_TRUE(StateOf(ID_PHOTO_FIND_IN_TAGS).enabled);
    Command(ID_PHOTO_FIND_IN_TAGS); // without a Tags pane nothing happens
    EXPECT_EQ(Undo().GetCount(), 0);
}

} // namespace
} // namespace PhotowellCT
