// The Date and Folder views' command targets: the folder pane's selection scrolls the Folder
// view to that folder's section, the find commands need a selection, and a move needs a
// destination on a fixed or network file system.
#include "tests/src/views/SectionedModeFixture.h"

#include <filesystem>
#include <fstream>

#include "platform/core/Drives.h"
#include "platform/ui/Wnd.h"
#include "resources/ResourceIds.h"
#include "src/commandtargets/AlbumFolderModeCT.h"
#include "src/commandtargets/AlbumTimelineModeCT.h"
#include "src/commandtargets/ModeCommandTargets.h"
#include "src/frame/trees/FolderTreeCtrlItem.h"
#include "src/views/ViewHints.h"
#include "src/views/folder/FolderMode.h"
#include "src/views/folder/FolderModeLayout.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/timeline/TimelineMode.h"
#include "tests/support/TestFolder.h"

namespace ViewTests {
namespace {

// Tests command targets by calling them directly over modes. The first test gives the Folder
// view's target hints and reads the scroll position and the hints sent on; the second asks the
// factory for a target and checks its type; the last asks about drives against a mount table it
// writes itself. Enabled puts a command through the update route to learn its state. The Qt host
// is chosen while globals are set up, so it is in place before a test runs.
const bool g_qt = TestSupport::UseQtHost();

using FolderModeCTTest = SectionedModeTest<FolderMode, ViewModeId::Folder>;

// Asks the target for a command's state as a menu would. The TRUE has a command without a handler
// disabled, so FALSE can mean either a handler that refused or none at all.
BOOL Enabled(CCmdTarget& target, UINT id)
{
    CCmdUI ui;
    ui.m_nID = id;
    ui.DoUpdate(&target, TRUE);
    return ui.m_bEnabled;
}

TEST_F(FolderModeCTTest, TheFolderPanesSelectionBringsItsSectionsBannerToTheTop)
{
    std::vector<ItemFacts> items;
    // Six folders with one photo each, such as /a/1.jpeg, give each photo a section of its own.
    for (const char16_t* folder : {u"/a/", u"/b/", u"/c/", u"/d/", u"/e/", u"/f/"}) {
        ItemFacts facts;
        facts.path = CString(folder) + u"1.jpeg";
        items.push_back(facts);
    }
    AddAlbum(items);
    FolderMode* mode = Shown();
    // The sections and their rectangles are read below, so the layout has to be worked out first.
    mode->RecalcLayout();
    AlbumFolderModeCT target(mode);
    FolderModeSection* fifth = mode->GetAllSections()[4];
    // The pane's hint carries the pane's own row, as the tree sends it.
    FolderTreeCtrlItem fifthRow, computerRow, firstRow;
    fifthRow.Init(nullptr, nullptr, fifth->GetFolder());
    computerRow.Init(nullptr, nullptr, mode->GetHierarchy()->GetMyComputer());
    firstRow.Init(nullptr, nullptr, mode->GetAllSections()[0]->GetFolder());
    FolderTreeCtrlItemHint hint(HintFolderTreeCtrlSelection, HintStepDo, HintReceiverTags, 0);
    hint.Set(&fifthRow);
    // Drops what was sent while the album was being shown, so SentIds lists only the answer to
    // this hint.
    m_hints.hints.clear();
    EXPECT_EQ(target.OnHint(&hint), 1);
    EXPECT_EQ(GetScrollPos(m_view->GetSafeHwnd(), SB_VERT), fifth->GetRect().top);
    // The order counts too: the banner's hint goes out before the one that brings the photo into
    // view.
    EXPECT_EQ(SentIds(), (std::vector<int>{HintFolderBannerVisible, HintPhotowellEnsureVisible}));
    // A folder without a section of its own, no row, and another hint leave the view where it is.
    hint.Set(&computerRow);
    target.OnHint(&hint);
    hint.Set(nullptr);
    target.OnHint(&hint);
    FolderTreeCtrlItemHint other(HintFolderTreeCtrlEnsureVisible, HintStepDo, HintReceiverTags, 0);
    // This row has a section, the first one, so only the hint's ID can be the reason that the view
    // does not scroll there.
    other.Set(&firstRow);
    target.OnHint(&other);
    EXPECT_EQ(GetScrollPos(m_view->GetSafeHwnd(), SB_VERT), fifth->GetRect().top);

    // Nothing has been selected so far; selecting one photo below is the only change before the
    // same query gives TRUE.
    EXPECT_FALSE(Enabled(target, ID_PHOTO_FIND_IN_FOLDERS));
    PhotowellModeItemArray selected;
    selected.Add(mode->GetItem(0));
    mode->GetSelection().SetItems(selected);
    EXPECT_TRUE(Enabled(target, ID_PHOTO_FIND_IN_FOLDERS));
}

TEST_F(FolderModeCTTest, EachSectionedViewGetsItsOwnTarget)
{
    AddAlbum({ItemFacts()});
    FolderMode* mode = Shown();
    std::unique_ptr<OUICmdTarget> folderTarget(MakeModeCommandTarget(mode));
    EXPECT_NE(dynamic_cast<AlbumFolderModeCT*>(folderTarget.get()), nullptr);
    TimelineMode timeline;
    std::unique_ptr<OUICmdTarget> timelineTarget(MakeModeCommandTarget(&timeline));
    auto* dateTarget = dynamic_cast<AlbumTimelineModeCT*>(timelineTarget.get());
    ASSERT_NE(dateTarget, nullptr);
    // The timeline was never given a selection, so its find command is disabled like the Folder
    // view's.
    EXPECT_FALSE(Enabled(*dateTarget, AlbumTimelineModeCT::FindInTimelineCommand));
}

TEST(AlbumFolderModeCTDrives, OnlyAFixedOrNetworkDriveIsPermanent)
{
    // A mount table of the test's own over folders of its own.
    TestSupport::TestFolder root;
    const char* kinds[] = {"disk", "net", "disc", "ram"};
    // The question is put for a folder below each mount point, so the answer has to come from the
    // mount that contains it.
    for (const char* kind : kinds)
        std::filesystem::create_directories(root / kind / "photos");
    // One line for each mount, with the file system type after the dash. The temporary stream
    // closes at the end of the statement, so the file is complete before Drives is pointed at it.
    std::ofstream(root / "mountinfo") << "1 0 8:1 / " << (root / "disk").string() << " rw - ext4 /dev/sda1 rw\n"
                                      << "2 0 0:41 / " << (root / "net").string() << " rw - nfs4 host:/x rw\n"
                                      << "3 0 11:0 / " << (root / "disc").string() << " ro - iso9660 /dev/sr0 ro\n"
                                      << "4 0 0:42 / " << (root / "ram").string() << " rw - tmpfs tmpfs rw\n";
    std::filesystem::create_directories(root / "block");
    Drives::SetSources((root / "mountinfo").string(), (root / "block").string());
    // ext4 and nfs4 stand for the fixed and the network case and count as permanent; iso9660 and
    // tmpfs, a disc and memory, do not.
    const std::pair<const char*, BOOL> cases[] = {{"disk", TRUE}, {"net", TRUE}, {"disc", FALSE}, {"ram", FALSE}};
    for (const auto& [kind, permanent] : cases)
        EXPECT_EQ(AlbumFolderModeCT::IsPermanentDrive(CString((root / kind / "photos").c_str()) + u"/"), permanent)
            << kind;
    // The folder does not exist and no row of the table covers it, so the answer is FALSE.
    EXPECT_FALSE(AlbumFolderModeCT::IsPermanentDrive(u"/no/such/folder/"));
    // The sources are set for Drives as a whole, so they are replaced before this test's folder
    // goes out of scope.
    Drives::SetSources("", "");
}

} // namespace
} // namespace ViewTests
