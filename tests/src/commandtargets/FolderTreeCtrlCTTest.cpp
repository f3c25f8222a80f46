// The folder pane's command target on the Folder view's own hierarchy: what each folder allows,
// watched folders, new folders, and renames and deletes that take every photo at or below the
// folder with them and nothing beside it.
#include "tests/src/views/SectionedModeFixture.h"

#include <filesystem>
#include <fstream>

#include "platform/core/Drives.h"
#include "platform/core/ShellFolders.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/archive/WatchedFolders.h"
#include "src/commandtargets/FolderTreeCtrlCT.h"
#include "src/document/CmdStack.h"
#include "src/items/AlbumItemFolderTree.h"
#include "src/frame/trees/FolderTreeCtrl.h"
#include "src/commands/CmdSubFolder.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Shell.h"
#include "src/settings/CurrentUser.h"
#include "src/views/folder/FolderMode.h"
#include "tests/support/TestFolder.h"

namespace ViewTests {
namespace {

namespace fs = std::filesystem;

// Statics of one file initialise in order, so this call runs before the tests below are registered
// and long before a fixture is built.
const bool g_qt = TestSupport::UseQtHost();

// Paths come out of std::filesystem as plain bytes and are read here as UTF-8, the form in which
// the tests compare them with the album's CString paths.
CString Native(const fs::path& path)
{
    return CString::FromUtf8(path.string());
}

// A target whose selected entry is the test's, and whose questions and refusals are recorded.
class RecordingFolderCT : public FolderTreeCtrlCT {
public:
    // The plain tests leave the tree null and pass each folder as an argument. The tree tests hand
    // in the real control, so the selected row decides.
    explicit RecordingFolderCT(FolderTreeCtrl* tree = nullptr) : FolderTreeCtrlCT(tree) {}

    // While this is null, GetEntry falls back to the base class and its own idea of the selected
    // entry.
    AlbumItemFolderTreeItem* entry = nullptr;
    // Returned by every Ask; FALSE plays a user who declines the question.
    BOOL answer = TRUE;
    std::vector<CString> asked;
    std::vector<CString> refused;

protected:
    AlbumItemFolderTreeItem* GetEntry() const override { return entry != nullptr ? entry : FolderTreeCtrlCT::GetEntry(); }
    // The text is stored before the answer is given, so a test can check the wording of a question
    // that was declined too.
    BOOL Ask(UINT, const CString& text, BOOL& show) override
    {
        asked.push_back(text);
        show = TRUE;
        return answer;
    }
    void Refuse(UINT, const CString& text) override { refused.push_back(text); }
    // Only the folder is noted. The import command can therefore be sent in a test without a
    // dialog opening or a photo coming in.
    void RunImport(const CString& folder, BOOL) override { imported.push_back(folder); }

public:
    std::vector<CString> imported;
};

// Runs the target on a real folder tree on disk and a Folder view built from album photos there,
// with a mount table of the test's own deciding which folder counts as which kind of drive.
class FolderTreeCtrlCTTest : public SectionedModeTest<FolderMode, ViewModeId::Folder> {
protected:
    void SetUp() override
    {
        // The base class goes first, as the rest of the set-up works on its document.
        SectionedModeTest::SetUp();
        // The test's folder is a fixed disk, its "disc" a CD-ROM and its "net" a network share.
        fs::create_directories(m_root / "disc");
        fs::create_directories(m_root / "net");
        fs::create_directories(m_root / "block");
        // Each line follows the Linux mountinfo layout: ids, device number, root, mount point,
        // options, a dash, then file system and source. The stream is a temporary, so the file is
        // flushed and closed at the semicolon, before Drives is pointed at it.
        std::ofstream(m_root / "mountinfo") << "1 0 8:1 / " << m_root.Path().string() << " rw - ext4 /dev/sda1 rw\n"
                                            << "2 0 11:0 / " << (m_root / "disc").string()
                                            << " ro - iso9660 /dev/sr0 ro\n"
                                            << "3 0 0:41 / " << (m_root / "net").string() << " rw - nfs4 h:/x rw\n";
        Drives::SetSources((m_root / "mountinfo").string(), (m_root / "block").string());
        m_document.OnNewDocument();
    }
    void TearDown() override
    {
        // Drives is set for the whole process, so the paths into this test's folder are withdrawn
        // here, while m_root still exists; it goes only with the fixture object.
        Drives::SetSources("", "");
        SetMessageBoxAnswer(nullptr);
        SectionedModeTest::TearDown();
    }

    // Album photos for files made below the test's folder, shown in the Folder view.
    FolderMode* AddPhotos(const std::vector<std::string>& names)
    {
        std::vector<ItemFacts> facts;
        for (const std::string& name : names) {
            ItemFacts item;
            // A real file is written for each name, because renames and deletes are checked on
            // disk as well as in the album. Its content is just the word photo, no image data.
            item.path = Native(m_root.Write(name, "photo"));
            facts.push_back(item);
        }
        AddAlbum(facts);
        return Shown();
    }
    // The hierarchy's paths end in a slash, so one is added for the search: m_root/trip is looked
    // up as ".../trip/". The search starts at Computer and can come back null.
    AlbumItemFolderTreeItem* Entry(const fs::path& folder)
    {
        FolderModeHierarchy* tree = Shown()->GetHierarchy();
        return tree->FindFolder(tree->GetMyComputer(), Native(folder) + u"/");
    }
    // Paths come in the album's item order, so comparing the whole vector also shows that no photo
    // moved, vanished or was added.
    std::vector<CString> Paths() const
    {
        std::vector<CString> paths;
        for (int i = 0; i < m_document.GetItemCount(); ++i)
            paths.push_back(m_document.GetItemAt(i)->GetStatus()->GetFileName());
        return paths;
    }
    // GetSettings fills all three arguments; only the entries matter here, and their order is
    // kept.
    std::vector<CString> WatchedPaths()
    {
        int mode = 0;
        BOOL second = FALSE;
        std::vector<WatchedFolderEntry> entries;
        m_document.GetWatchedFolders()->GetSettings(mode, second, entries);
        std::vector<CString> paths;
        for (const WatchedFolderEntry& entry : entries)
            paths.push_back(entry.path);
        return paths;
    }
    // A trailing slash in the name survives the join, and an empty name gives the test's folder
    // with a slash at its end. The import and open-folder tests rely on both.
    CString Under(const std::string& name) const { return Native(m_root / name); }

    TestSupport::TestFolder m_root;
    RecordingFolderCT m_target;
};

TEST_F(FolderTreeCtrlCTTest, CapabilitiesFollowTheEntrysKindDriveAndPlace)
{
    // One photo per drive kind gives the view an entry for each of the three folders looked up in
    // the table.
    AddPhotos({"trip/a.jpeg", "disc/b.jpeg", "net/c.jpeg"});
    FolderModeHierarchy* tree = Shown()->GetHierarchy();
    fs::create_directories(m_root / "gone");
    BOOL made = FALSE;
    // No photo lies in this folder, so its entry is added by hand. The pointer is kept to ask
    // about the same entry again once the directory has been removed.
    AlbumItemFolderTreeItem* gone = Entry(m_root.Path())->FindOrAddChild(Under("gone") + u"/", u"gone", 0, made);
    struct Case {
        const char* what;
        AlbumItemFolderTreeItem* entry;
        FolderCapabilities expected;
    };
    // isMyComputer, canHoldFolders, onFixedDrive, exists, canRename, canDelete
    const Case cases[] = {
        {"no entry", nullptr, {}},
        {"Disk group", tree->GetDisk(), {}},
        {"My Projects group", tree->GetProjects(), {}},
        {"Computer", tree->GetMyComputer(), {TRUE, FALSE, TRUE, TRUE, FALSE, FALSE}},
        {"a folder on the fixed disk", Entry(m_root / "trip"), {FALSE, TRUE, TRUE, TRUE, TRUE, TRUE}},
        {"a folder on a disc", Entry(m_root / "disc"), {FALSE, FALSE, FALSE, TRUE, FALSE, FALSE}},
        {"a network folder", Entry(m_root / "net"), {FALSE, TRUE, FALSE, TRUE, TRUE, TRUE}},
    };
    // The fields are compared one at a time, so a failure names both the capability and the kind
    // of entry.
    for (const Case& c : cases) {
        const FolderCapabilities caps = FolderTreeCtrlCT::GetFolderCapabilities(c.entry);
        EXPECT_EQ(caps.isMyComputer, c.expected.isMyComputer) << c.what;
        EXPECT_EQ(caps.canHoldFolders, c.expected.canHoldFolders) << c.what;
        EXPECT_EQ(caps.onFixedDrive, c.expected.onFixedDrive) << c.what;
        EXPECT_EQ(caps.exists, c.expected.exists) << c.what;
        EXPECT_EQ(caps.canRename, c.expected.canRename) << c.what;
        EXPECT_EQ(caps.canDelete, c.expected.canDelete) << c.what;
    }
    // A top folder of Computer keeps its name.
    AlbumItemFolderTreeItem* top = tree->GetMyComputer()->GetChild(0, TRUE);
    // GetFolderCapabilities accepts a null entry, as the first case shows, so a missing top folder
    // could satisfy the next check without testing anything.
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(FolderTreeCtrlCT::GetFolderCapabilities(top).canRename);
    // A folder gone from the disk offers nothing.
    EXPECT_TRUE(FolderTreeCtrlCT::GetFolderCapabilities(gone).canRename);
    // Only the directory goes; the entry stays in the hierarchy. The answer must therefore follow
    // the state of the disk and not the mere presence of the entry.
    fs::remove(m_root / "gone");
    EXPECT_FALSE(FolderTreeCtrlCT::GetFolderCapabilities(gone).canHoldFolders);
    // Both start as TRUE, so the FALSE expected below can only have been written by the call.
    BOOL canWatch = TRUE, watched = TRUE;
    FolderTreeCtrlCT::GetWatchState(Entry(m_root / "net"), canWatch, watched);
    EXPECT_FALSE(canWatch) << "a network folder is not watched";
}

TEST_F(FolderTreeCtrlCTTest, WatchedFoldersCompareExactly)
{
    fs::create_directories(m_root / "Trip");
    AddPhotos({"trip/a.jpeg", "Trip/b.jpeg"});
    // The list is read before the first change and the expectations are built on top of it, so
    // folders already watched do not disturb the comparison.
    const std::vector<CString> before = WatchedPaths();
    m_target.AddWatch(Entry(m_root / "trip"));
    // The same folder a second time must leave the list as it is, with no duplicate entry.
    m_target.AddWatch(Entry(m_root / "trip"));
    std::vector<CString> expected = before;
    expected.push_back(Under("trip"));
    EXPECT_EQ(WatchedPaths(), expected) << "added once";
    // On Linux a name that differs only in case is another folder, watched on its own.
    m_target.AddWatch(Entry(m_root / "Trip"));
    expected.push_back(Under("Trip"));
    EXPECT_EQ(WatchedPaths(), expected);
    // Here the flags start as FALSE, the reverse of the network check, so that a TRUE must come
    // from the call.
    BOOL canWatch = FALSE, watched = FALSE;
    FolderTreeCtrlCT::GetWatchState(Entry(m_root / "trip"), canWatch, watched);
    EXPECT_TRUE(canWatch && watched);
    m_target.RemoveWatch(Entry(m_root / "Trip"));
    // "Trip" was pushed last, so this takes it off the expectation and leaves "trip" watched.
    expected.pop_back();
    EXPECT_EQ(WatchedPaths(), expected) << "only the exact folder leaves the list";
}

TEST_F(FolderTreeCtrlCTTest, NewFolderTakesTheFirstFreeName)
{
    AddPhotos({"trip/a.jpeg"});
    AlbumItemFolderTreeItem* trip = Entry(m_root / "trip");
    // The returned path has no trailing slash, unlike the paths of the hierarchy's entries.
    EXPECT_EQ(m_target.NewFolder(trip), Under("trip/New Folder"));
    // The plain name is taken by the call above, so the number comes in, and it starts at 0, not
    // at 1 or 2.
    EXPECT_EQ(m_target.NewFolder(trip), Under("trip/New Folder (0)"));
    EXPECT_TRUE(fs::is_directory(m_root / "trip" / "New Folder (0)"));
    EXPECT_EQ(m_target.NewFolder(Entry(m_root / "disc")), CString()) << "a disc holds no new folders";
    // A group entry is no folder on disk, so nothing is made and the returned path is empty.
    EXPECT_EQ(m_target.NewFolder(Shown()->GetHierarchy()->GetDisk()), CString());
}

TEST_F(FolderTreeCtrlCTTest, RenameRewritesEveryPhotoBelowTheFolderAndNothingBeside)
{
    fs::create_directories(m_root / "Trip");
    // Two photos are inside "trip". The other three are near misses: "trip2" only starts with the
    // same letters, "Trip" differs in case, and "x/trip" has the same name under another parent.
    AddPhotos({"trip/a.jpeg", "trip/day 2/b.jpeg", "trip2/c.jpeg", "Trip/d.jpeg", "x/trip/e.jpeg"});
    // With the warning on, the rename has to go through Ask, which is where the photo count can be
    // read.
    m_document.GetUser()->SetRenameFolderWarning(TRUE);
    m_target.RenameFolder(Entry(m_root / "trip"), u"tour");
    ASSERT_EQ(m_target.asked.size(), 1u);
    EXPECT_NE(m_target.asked[0].Find(u"There are 2 photos"), -1) << "the sub-folder's photo counts";
    // Only the first two paths change, each in its leading folder; "day 2" and the file names are
    // kept, and so is the item order.
    const std::vector<CString> renamed = {Under("tour/a.jpeg"), Under("tour/day 2/b.jpeg"), Under("trip2/c.jpeg"),
                                          Under("Trip/d.jpeg"), Under("x/trip/e.jpeg")};
    EXPECT_EQ(Paths(), renamed);
    EXPECT_TRUE(fs::exists(m_root / "tour" / "day 2" / "b.jpeg"));
    // Two photos were rewritten, yet the user undoes the rename as a whole.
    EXPECT_EQ(m_document.GetUndoStack()->GetCount(), 1);

    const std::vector<CString> original = {Under("trip/a.jpeg"), Under("trip/day 2/b.jpeg"), Under("trip2/c.jpeg"),
                                           Under("Trip/d.jpeg"), Under("x/trip/e.jpeg")};
    // The first argument is the stack the step is taken from and the second the one it moves to.
    // GetUndoStack(TRUE) is the redo stack.
    EXPECT_EQ(UndoCommand(*m_document.GetUndoStack(), *m_document.GetUndoStack(TRUE)), 0u);
    EXPECT_EQ(Paths(), original);
    // The stacks change places for redo, and the paths must match the first rename exactly.
    EXPECT_EQ(RedoCommand(*m_document.GetUndoStack(TRUE), *m_document.GetUndoStack()), 0u);
    EXPECT_EQ(Paths(), renamed);
}

TEST_F(FolderTreeCtrlCTTest, RenameRefusals)
{
    AddPhotos({"trip/a.jpeg", "trip2/b.jpeg"});
    // The warning is off for the first attempts, so the single question counted near the end
    // belongs to the last attempt alone.
    m_document.GetUser()->SetRenameFolderWarning(FALSE);
    const std::vector<CString> original = Paths();
    AlbumItemFolderTreeItem* trip = Entry(m_root / "trip");

    // The neighbour "trip2" exists on disk, so the name is taken and the refusal gives its full
    // path.
    m_target.RenameFolder(trip, u"trip2");
    ASSERT_EQ(m_target.refused.size(), 1u);
    EXPECT_EQ(m_target.refused[0], Under("trip2") + u" already exists");
    // Names that would leave the parent, and the folder's own name, change nothing and say nothing.
    for (const char16_t* name : {u"", u"..", u"a/b", u"trip"})
        m_target.RenameFolder(trip, name);
    // The count is still the one from "trip2"; the four names of the loop added no refusal.
    EXPECT_EQ(m_target.refused.size(), 1u);

    // A read lock on trip/a.jpeg makes it a photo in use. "tour" is a free and valid name, so the
    // lock is the only thing that can stop this rename.
    static_cast<AlbumItem*>(m_albumItems[0])->AddReadLock();
    m_target.RenameFolder(trip, u"tour");
    ASSERT_EQ(m_target.refused.size(), 2u);
    EXPECT_NE(m_target.refused[1].Find(u"1 photo(s) currently in use"), -1);
    // The lock is released so that the next attempt gets as far as the question and fails by the
    // answer alone.
    static_cast<AlbumItem*>(m_albumItems[0])->RemoveReadLock();

    m_document.GetUser()->SetRenameFolderWarning(TRUE);
    m_target.answer = FALSE;
    m_target.RenameFolder(trip, u"tour");
    EXPECT_EQ(m_target.asked.size(), 1u);

    // These checks cover all seven attempts together: the taken name, the four silent ones, the
    // locked photo and the declined question. None may leave a changed path, a moved folder or an
    // undo step.
    EXPECT_EQ(Paths(), original);
    EXPECT_TRUE(fs::is_directory(m_root / "trip"));
    EXPECT_FALSE(fs::exists(m_root / "tour"));
    EXPECT_EQ(m_document.GetUndoStack()->GetCount(), 0);
}

TEST_F(FolderTreeCtrlCTTest, DeleteTakesThePhotosOfTheFolderAndItsSubFolders)
{
    AddPhotos({"trip/a.jpeg", "trip/day 2/b.jpeg", "trip2/c.jpeg"});
    // The answer stays at its default of TRUE, so the question is asked and the delete then goes
    // ahead.
    m_document.GetUser()->SetDeleteFolderWarning(TRUE);
    m_target.DeleteFolder(Entry(m_root / "trip"));
    ASSERT_EQ(m_target.asked.size(), 1u);
    // The count takes in the sub-folder: trip/a.jpeg and trip/day 2/b.jpeg.
    EXPECT_NE(m_target.asked[0].Find(u"contains 2 photos"), -1);
    EXPECT_FALSE(fs::exists(m_root / "trip"));
    EXPECT_EQ(Paths(), std::vector<CString>{Under("trip2/c.jpeg")}) << "no item points into the Trash";
}

TEST_F(FolderTreeCtrlCTTest, DeleteAsksByWhatTheFolderHolds)
{
    // Four kinds of folder are set up: "photos" holds only an album photo, "mixed" a photo and a
    // foreign file, "other" only a foreign file, and "empty" nothing.
    AddPhotos({"photos/a.jpeg", "mixed/b.jpeg"});
    m_root.Write("mixed/notes.txt", "x");
    m_root.Write("other/notes.txt", "x");
    fs::create_directories(m_root / "empty");
    m_document.GetUser()->SetDeleteFolderWarning(TRUE);
    // Declining keeps every folder that was asked about on disk. A folder that disappears anyway
    // was deleted without a question.
    m_target.answer = FALSE;
    struct Case {
        const char* folder;
        const char16_t* question; // null: nothing asked
    };
    const Case cases[] = {
        {"empty", nullptr},
        {"other", u"Are you sure you want to move the folder and its contents to the Trash?"},
        {"photos", u"contains 1 photos that are in the album"},
        {"mixed", u"contains files not in the album and 1 photos"},
    };
    for (const Case& c : cases) {
        // Questions are counted per case, so those of the case before are dropped first.
        m_target.asked.clear();
        // Looked up anew in each round, as the delete of the round before may have changed the
        // hierarchy.
        AlbumItemFolderTreeItem* parent = Entry(m_root.Path());
        ASSERT_NE(parent, nullptr);
        BOOL created = FALSE;
        // Folders without album photos may have no entry yet. FindOrAddChild returns the one that
        // is there or adds it, so all four cases take the same path.
        AlbumItemFolderTreeItem* entry =
            parent->FindOrAddChild(Under(c.folder) + u"/", CString::FromUtf8(c.folder), 0, created);
        m_target.DeleteFolder(entry);
        if (c.question == nullptr) {
            EXPECT_TRUE(m_target.asked.empty()) << c.folder;
            EXPECT_FALSE(fs::exists(m_root / c.folder)) << "an empty folder goes without a question";
        } else {
            ASSERT_EQ(m_target.asked.size(), 1u) << c.folder;
            // The expected text is a part of the question, so the words around it may vary with
            // the folder.
            EXPECT_NE(m_target.asked[0].Find(c.question), -1) << c.folder;
            EXPECT_TRUE(fs::exists(m_root / c.folder)) << "refused: " << c.folder;
        }
    }
    // The photos in "photos" and "mixed" are both still in the album, since their deletes were
    // declined.
    EXPECT_EQ(Paths().size(), 2u);
}

// The main frame of these tests hands every command to the target, as the command groups do.
// The commands no target took are written down.
class TargetFrame : public CWnd {
public:
    // Stays null until ShowTree sets it; until then each command ends up in the unhandled list.
    CCmdTarget* target = nullptr;
    std::vector<UINT> unhandled;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // The command id is in the low word of wParam. OnCmdMsg returns FALSE when the target has
        // no handler for it, and then the id is noted below.
        if (target != nullptr && target->OnCmdMsg(LOWORD(wParam), CN_COMMAND, nullptr, nullptr))
            return TRUE;
        unhandled.push_back(LOWORD(wParam));
        return TRUE;
    }
};

// The album's hints reach the target as they reach every command target.
class TargetHintFrame : public TestSupport::RecordingHintFrame<TestSupport::RecordedHint> {
public:
    HintReceiver* target = nullptr;
    void GetHintObservers(std::vector<HintReceiver*>& observers) override
    {
        // The frame itself stays first in the list, so hints go on being recorded with or without
        // a target.
        observers.push_back(this);
        if (target != nullptr)
            observers.push_back(target);
    }
};

// Adds a real tree control in a window, with its target wired to a main frame for commands and to
// a hint frame for album changes. Tests drive it as a user would, by selecting rows and sending
// commands.
class FolderTreeCtrlCTTreeTest : public FolderTreeCtrlCTTest {
protected:
    void SetUp() override
    {
        FolderTreeCtrlCTTest::SetUp();
        m_app.AttachCurrentThread();
        // A failed assertion in SetUp keeps the test body from running, so the tests can take both
        // windows for granted.
        ASSERT_TRUE(m_main.CreateEx(0, AfxRegisterWndClass(0), u"Main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr,
                                    nullptr));
        // The pane is the tree's parent. It has to be visible itself, or its child would not be
        // shown.
        ASSERT_TRUE(m_pane.CreateEx(0, AfxRegisterWndClass(0), u"Pane", WS_POPUP | WS_VISIBLE, 700, 0, 400, 600,
                                    nullptr, nullptr));
        m_app.m_pMainWnd = &m_main;
        // Takes the place of the base fixture's hint frame, so that album changes also reach the
        // tree's target.
        m_document.SetHintFrame(&m_forward);
    }
    void TearDown() override
    {
        // The base fixture's frame is put back before the target is destroyed, because m_forward
        // still holds a bare pointer to it and would pass it on with the next hint.
        m_document.SetHintFrame(&m_hints);
        // The target holds a pointer to the tree and so goes before it.
        m_treeTarget.reset();
        // The window is destroyed only if Create succeeded; a test that never called ShowTree has
        // no tree at all.
        if (m_tree && m_tree->GetSafeHwnd() != nullptr)
            m_tree->DestroyWindow();
        m_tree.reset();
        // The application must not keep pointing at a main window that is about to go.
        m_app.m_pMainWnd = nullptr;
        m_main.DestroyWindow();
        m_pane.DestroyWindow();
        FolderTreeCtrlCTTest::TearDown();
    }
    RecordingFolderCT& ShowTree(const std::vector<std::string>& photos)
    {
        // The photos come first, because the tree is filled from the Folder view as it stands at
        // that moment.
        AddPhotos(photos);
        m_tree = std::make_unique<FolderTreeCtrl>();
        // This is an EXPECT because a fatal assertion cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(m_tree->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 600}, &m_pane,
                                   FolderTreeCtrl::ControlId));
        m_tree->PopulateFromFolderMode();
        m_treeTarget = std::make_unique<RecordingFolderCT>(m_tree.get());
        m_main.target = m_treeTarget.get();
        m_forward.target = m_treeTarget.get();
        // Messages queued while the window was created and filled are handled here, so the test
        // starts from a settled tree.
        ViewTests::Pump();
        return *m_treeTarget;
    }
    // Goes from path to hierarchy entry to row. The tests use null as the sign that there is no
    // row.
    FolderTreeCtrlItem* RowOf(const fs::path& folder) { return m_tree->FindItem(Entry(folder)); }
    // Every row from the top down to the folder's is expanded and the folder's row selected.
    FolderTreeCtrlItem* Select(const fs::path& folder)
    {
        // Parents are inserted at the front, so the chain runs from the top row down to the folder
        // and each row is opened before the one below it.
        std::vector<FolderTreeCtrlItem*> chain;
        for (FolderTreeCtrlItem* row = RowOf(folder); row != nullptr; row = row->GetParent())
            chain.insert(chain.begin(), row);
        // The bound stops one short of the end: with four rows in the chain, rows 0 to 2 are
        // expanded and the folder itself is left as it was. Written as i + 1, it also holds for an
        // empty chain, where size() - 1 would wrap round.
        for (size_t i = 0; i + 1 < chain.size(); ++i)
            m_tree->Expand(chain[i]);
        // The row is looked up again after the expanding, rather than reusing a pointer from
        // before it.
        m_tree->SetSelection(RowOf(folder));
        return RowOf(folder);
    }
    // Asks the target the way a menu does before it opens. The TRUE makes DoUpdate disable a
    // command for which the target has neither an update nor a command handler.
    BOOL Enabled(UINT id)
    {
        CCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(m_treeTarget.get(), TRUE);
        return ui.m_bEnabled;
    }
    // SendMessage returns only after the command has been handled, so the next line of a test can
    // check its effect.
    void Command(UINT id) { m_main.SendMessage(WM_COMMAND, id, 0); }

    CWinApp m_app{u"Lumivault"};
    TargetFrame m_main;
    CWnd m_pane;
    TargetHintFrame m_forward;
    std::unique_ptr<FolderTreeCtrl> m_tree;
    // Declared after m_tree, so that it is also destroyed before the tree it points to.
    std::unique_ptr<RecordingFolderCT> m_treeTarget;
};

TEST_F(FolderTreeCtrlCTTreeTest, CollapseCommandsFollowTheExpandedRows)
{
    ShowTree({"trip/day/a.jpeg"});
    // Populating may leave rows open, so all are closed first to get a state with nothing to
    // collapse.
    m_tree->CollapseAll();
    m_tree->SetSelection(m_tree->GetRootItems()[0]);
    EXPECT_FALSE(Enabled(ID_FOLDER_COLLAPSE_ALL)) << "nothing is expanded";
    // Select opens every row above "day", "trip" included, but not "day" itself.
    FolderTreeCtrlItem* day = Select(m_root / "trip" / "day");
    ASSERT_NE(day, nullptr);
    EXPECT_TRUE(Enabled(ID_FOLDER_COLLAPSE_ALL));
    EXPECT_TRUE(Enabled(ID_FOLDER_COLLAPSE)) << "a leaf whose parent is expanded";
    Command(ID_FOLDER_COLLAPSE);
    EXPECT_FALSE(RowOf(m_root / "trip")->IsExpanded()) << "collapsing a leaf collapses its parent";
    // Only "trip" was closed by the command before; the rows above it are still open, so there is
    // something left to collapse.
    Command(ID_FOLDER_COLLAPSE_ALL);
    EXPECT_EQ(m_tree->GetExpandedCount(), 0);
}

TEST_F(FolderTreeCtrlCTTreeTest, ExpandAndCollapseAreOfferedOnlyWhereTheyOpenOrCloseRows)
{
    // Neither folder holds a photo, so their rows can only come from the sub-folders read from
    // disk when "trip" is opened.
    fs::create_directories(m_root / "trip" / "empty");
    fs::create_directories(m_root / "trip" / "full" / "inside");
    ShowTree({"trip/a.jpeg"});
    FolderTreeCtrlItem* trip = Select(m_root / "trip");
    ASSERT_NE(trip, nullptr);
    // Select opens only the rows above "trip"; collapsing it makes the starting state certain
    // before Expand is checked.
    m_tree->Collapse(trip);
    EXPECT_TRUE(Enabled(ID_FOLDER_EXPAND)) << "a folder whose sub-folders are not read yet";
    Command(ID_FOLDER_EXPAND);
    EXPECT_TRUE(trip->IsExpanded());
    EXPECT_FALSE(Enabled(ID_FOLDER_EXPAND)) << "an open folder";
    EXPECT_TRUE(Enabled(ID_FOLDER_COLLAPSE)) << "an open folder with rows below it";
    struct Case {
        const char* what;
        fs::path folder;
        BOOL expand;
    };
    // Collapse is offered in both cases, since it falls back to the open parent. Only Expand
    // depends on what lies below the row.
    const Case cases[] = {{"a folder without sub-folders", m_root / "trip" / "empty", FALSE},
                          {"a folder with a sub-folder", m_root / "trip" / "full", TRUE}};
    for (const Case& c : cases) {
        ASSERT_NE(Select(c.folder), nullptr) << c.what;
        EXPECT_EQ(Enabled(ID_FOLDER_EXPAND), c.expand) << c.what;
        EXPECT_TRUE(Enabled(ID_FOLDER_COLLAPSE)) << c.what << ": its parent closes";
    }
    // The loop ends with "full" selected, so the command acts on that row.
    Command(ID_FOLDER_EXPAND);
    EXPECT_NE(RowOf(m_root / "trip" / "full" / "inside"), nullptr) << "Expand opened the row onto its sub-folder";
    // A group without rows neither opens nor closes.
    m_tree->SetSelection(m_tree->FindItem(Shown()->GetHierarchy()->GetDisk()));
    ASSERT_NE(m_tree->GetSelectedItem(), nullptr);
    EXPECT_FALSE(Enabled(ID_FOLDER_EXPAND));
    EXPECT_FALSE(Enabled(ID_FOLDER_COLLAPSE));
}

TEST_F(FolderTreeCtrlCTTreeTest, AFolderMadeInsideASpecialFolderTakesItsNameAndCanBeRenamedAndDeleted)
{
    ShowTree({"trip/a.jpeg"});
    fs::create_directories(m_root / "Pictures");
    BOOL made = FALSE;
    // The CSIDL given with the entry is what makes this directory a special folder. It is placed
    // directly under the hierarchy's root, not under Computer.
    AlbumItemFolderTreeItem* pictures = Shown()->GetHierarchy()->GetRoot()->FindOrAddChild(
        Under("Pictures") + u"/", u"Pictures", AlbumItemFolderTreeItem::DiskFolder, made, CSIDL_MYPICTURES);
    m_tree->AddFolderItems({pictures});
    m_tree->SetSelection(m_tree->FindItem(pictures));
    EXPECT_FALSE(Enabled(ID_FOLDER_RENAME)) << "the special folder keeps its name";
    EXPECT_FALSE(Enabled(ID_FOLDER_DELETE));
    // A special folder keeps its own name but can still hold new folders.
    ASSERT_TRUE(Enabled(ID_FOLDER_NEW));
    Command(ID_FOLDER_NEW);
    ASSERT_TRUE(fs::is_directory(m_root / "Pictures" / "New Folder"));
    ASSERT_NE(m_tree->GetRenameEdit(), nullptr) << "the new folder's name is open for editing";
    // Stands for the user typing over the suggested name. The commit passes the text on and the
    // editor is closed afterwards.
    m_tree->GetRenameEdit()->SetWindowText(u"Trips");
    m_tree->CommitRename(FALSE);
    m_tree->EndRename();
    EXPECT_TRUE(fs::is_directory(m_root / "Pictures" / "Trips")) << "the typed name is the folder's";
    EXPECT_FALSE(fs::exists(m_root / "Pictures" / "New Folder"));

    // The folder just made is a folder of the user's own, to rename and delete again.
    const FolderCapabilities caps = FolderTreeCtrlCT::GetFolderCapabilities(
        pictures->FindOrAddChild(Under("Pictures/Trips") + u"/", u"Trips", AlbumItemFolderTreeItem::DiskFolder, made));
    EXPECT_TRUE(caps.canRename && caps.canDelete);
}

TEST_F(FolderTreeCtrlCTTreeTest, ANewFolderIsSelectedWithItsNameOpenForEditingThenRenamed)
{
    ShowTree({"trip/a.jpeg"});
    Select(m_root / "trip");
    ASSERT_TRUE(Enabled(ID_FOLDER_NEW));
    Command(ID_FOLDER_NEW);
    ASSERT_TRUE(fs::is_directory(m_root / "trip" / "New Folder"));
    FolderTreeCtrlItem* made = RowOf(m_root / "trip" / "New Folder");
    ASSERT_NE(made, nullptr);
    // The selection moves from "trip" to the new row, which is also the row the name editor
    // belongs to.
    EXPECT_EQ(m_tree->GetSelectedItem(), made);
    ASSERT_NE(m_tree->GetRenameEdit(), nullptr) << "the new folder's name is open for editing";
    // The editor's text goes to the target as the tree's rename request.
    m_tree->GetRenameEdit()->SetWindowText(u"Beach");
    m_tree->CommitRename(FALSE);
    m_tree->EndRename();
    EXPECT_TRUE(fs::is_directory(m_root / "trip" / "Beach"));
    EXPECT_FALSE(fs::exists(m_root / "trip" / "New Folder"));
}

TEST_F(FolderTreeCtrlCTTreeTest, OpenFolderHandsTheFolderToTheDesktopAsALocalFileAddress)
{
    // The name holds characters that matter in an address: the space becomes %20 and the # becomes
    // %23, as a bare # would start a fragment. The semicolon stays as it is.
    fs::create_directories(m_root / "a #b; c");
    ShowTree({"a #b; c/a.jpeg"});
    std::vector<CString> opened;
    SetDesktopOpener([&](const CString& url) {
        opened.push_back(url);
        return TRUE;
    });
    Select(m_root / "a #b; c");
    ASSERT_TRUE(Enabled(ID_FOLDER_OPEN_IN_FILE_MANAGER));
    Command(ID_FOLDER_OPEN_IN_FILE_MANAGER);
    // The topmost row above the test's folder is Computer, which has no directory name of its own
    // to hand over.
    m_tree->SetSelection(RowOf(m_root.Path())->GetRoot());
    Command(ID_FOLDER_OPEN_IN_FILE_MANAGER);
    SetDesktopOpener(nullptr);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], u"file://" + Under("") + u"a%20%23b;%20c/");
    EXPECT_EQ(opened[1], CString(u"file:///")) << "Computer opens the root";
}

TEST_F(FolderTreeCtrlCTTreeTest, ImportCopyAndMoveGoWhereTheFolderCanTakePhotos)
{
    ShowTree({"trip/a.jpeg", "disc/b.jpeg", "net/c.jpeg"});
    struct Case {
        const char* folder;
        BOOL import;
        BOOL copyOrMove;
    };
    // Importing from a folder only needs to read it, so the disc is offered too. Copying and
    // moving into it are offered only on the fixed disk; the network folder is left out although
    // it is mounted read-write.
    const Case cases[] = {{"trip", TRUE, TRUE}, {"disc", TRUE, FALSE}, {"net", TRUE, FALSE}};
    for (const Case& c : cases) {
        Select(m_root / c.folder);
        EXPECT_EQ(Enabled(ID_FOLDER_IMPORT_PHOTOS), c.import) << c.folder;
        EXPECT_EQ(Enabled(ID_FOLDER_COPY_TO), c.copyOrMove) << c.folder;
        EXPECT_EQ(Enabled(ID_FOLDER_MOVE_TO), c.copyOrMove) << c.folder;
    }
    // The loop left "net" selected, and the commands below are meant for "trip".
    Select(m_root / "trip");
    Command(ID_FOLDER_IMPORT_PHOTOS);
    EXPECT_EQ(m_treeTarget->imported, std::vector<CString>{Under("trip/")});
    // The Folder view's target copies or moves its selection into the pane's folder.
    Command(ID_FOLDER_COPY_TO);
    Command(ID_FOLDER_MOVE_TO);
    // The tree's target enables these two commands but does not handle them, so both arrive in the
    // frame's list, in the order they were sent.
    EXPECT_EQ(m_main.unhandled, (std::vector<UINT>{1922, 1923}));
    m_tree->SetSelection(RowOf(m_root.Path())->GetRoot());
    EXPECT_FALSE(Enabled(ID_FOLDER_IMPORT_PHOTOS)) << "Computer";
}

TEST_F(FolderTreeCtrlCTTreeTest, TheTreesTargetKeepsItsExpandStateAcrossRenamesWhileItLives)
{
    ShowTree({"trip/a.jpeg"});
    // The keeper is reached through a static function of the command, so renames find the tree's
    // target without being given it.
    ASSERT_NE(CmdRenameSubFolder::GetRenameKeeper(), nullptr);
    // Both frames hold bare pointers to the target, so they are cleared before it is destroyed.
    m_main.target = nullptr;
    m_forward.target = nullptr;
    m_treeTarget.reset();
    EXPECT_EQ(CmdRenameSubFolder::GetRenameKeeper(), nullptr) << "no rename reaches a tree whose target is gone";
}

TEST(FolderTreeCtrlCTPaths, AnOldFolderIsReplacedOnlyAsAWholeLeadingFolder)
{
    struct Case {
        const char16_t* path;
        const char16_t* expected;
    };
    // The old folder is given with its closing slash, the new one without. "/a/trip/x.jpg" starts
    // with "/a/trip/" and becomes "/a/tour" plus "/x.jpg". The slash keeps "/a/trip2" from
    // matching, and "/a/trip" alone is too short to match. A match further inside the path, as in
    // "/b/a/trip", does not count.
    const Case cases[] = {
        {u"/a/trip/x.jpg", u"/a/tour/x.jpg"},
        {u"/a/trip/sub/y.jpg", u"/a/tour/sub/y.jpg"},
        {u"/a/trip2/x.jpg", u"/a/trip2/x.jpg"},
        {u"/a/Trip/x.jpg", u"/a/Trip/x.jpg"},
        {u"/b/a/trip/x.jpg", u"/b/a/trip/x.jpg"},
        {u"/a/trip", u"/a/trip"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FolderTreeCtrlCT::ReplaceFolderPrefix(c.path, u"/a/trip/", u"/a/tour"), CString(c.expected))
            << CString(c.path).ToUtf8();
}

} // namespace
} // namespace ViewTests
