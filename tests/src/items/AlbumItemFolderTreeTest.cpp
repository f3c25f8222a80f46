#include "platform/core/ShellFolders.h"
#include "platform/ui/MessageQueue.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemFolderTree.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

using ItemFixtures::PathOf;

namespace {

// Counts the children each background listing delivered.
class RecordingTree : public AlbumItemFolderTree {
public:
    std::vector<std::pair<AlbumItemFolderTreeItem*, std::size_t>> m_loaded;
    void OnChildrenLoaded(AlbumItemFolderTreeItem* folder, const std::vector<AlbumItemFolderTreeItem*>& children) override
    {
        m_loaded.emplace_back(folder, children.size());
    }
};

// Documents and Pictures exist in the test's folder, Videos does not.
class AlbumItemFolderTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_folder / "Docs" / "letters");
        std::filesystem::create_directories(m_folder / "Pics" / "2020" / "summer");
        m_dirs = std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "user-dirs.dirs";
        std::ofstream(m_dirs) << "XDG_DOCUMENTS_DIR=\"" << (m_folder / "Docs").string() << "\"\n"
                              << "XDG_PICTURES_DIR=\"" << (m_folder / "Pics").string() << "\"\n"
                              << "XDG_VIDEOS_DIR=\"" << (m_folder / "Vids").string() << "\"\n";
        SetMessageClock([this] { return m_now; });
    }
    void TearDown() override
    {
        SetMessageClock({});
        std::filesystem::remove(m_dirs);
    }
    CString Folder(const std::string& relative) { return PathOf(m_folder / relative) + u"/"; }

    TestSupport::TestFolder m_folder;
    std::filesystem::path m_dirs;
    ULONGLONG m_now = 3000000;
};

TEST_F(AlbumItemFolderTreeTest, RootsAndItemsFolders)
{
    RecordingTree tree;
    tree.BuildRoots();
    ASSERT_EQ(tree.GetRoot()->GetChildCount(FALSE), 5) << "Videos is absent";
    // The top has no folder of its own on the disk: reading it, as a refresh of a root's
    // siblings does, adds no roots.
    EXPECT_EQ(tree.GetRoot()->GetChildCount(TRUE), 5);
    EXPECT_NE(tree.GetSpecialRoot(CSIDL_PERSONAL), nullptr);
    EXPECT_NE(tree.GetSpecialRoot(CSIDL_MYPICTURES), nullptr);
    EXPECT_EQ(tree.GetSpecialRoot(CSIDL_MYVIDEO), nullptr);
    EXPECT_EQ(tree.GetDisk()->GetKind(), AlbumItemFolderTreeItem::Label);
    EXPECT_EQ(tree.GetProjects()->GetKind(), AlbumItemFolderTreeItem::Projects);
    // The roots are named as this desktop names its places.
    EXPECT_EQ(tree.GetMyComputer()->GetDisplayName(), CString(u"Computer"));
    EXPECT_EQ(tree.GetDisk()->GetDisplayName(), CString(u"Disk"));
    EXPECT_EQ(tree.GetProjects()->GetDisplayName(), CString(u"My Projects"));

    AlbumItem photo, onDisc, project;
    ASSERT_EQ(photo.SetFile(PathOf(m_folder.Write("Pics/2020/summer/a.jpg", ItemFixtures::Jpeg(8, 8, 0, "")))), 0);
    ASSERT_EQ(onDisc.SetFile(PathOf(m_folder.Write("b.jpg", ItemFixtures::Jpeg(8, 8, 0, "")))), 0);
    onDisc.GetStatus()->SetCDLabel(u"HOLIDAY");
    project.CreateStatus()->SetKind(AlbumItemKind::Collection);
    CPtrArray items;
    items.Add(&photo);
    items.Add(&onDisc);
    items.Add(&project);
    std::vector<AlbumItemFolderTreeItem*> created;
    tree.AddItems(items, created);
    ASSERT_FALSE(created.empty());
    AlbumItemFolderTreeItem* summer = tree.FindFolder(tree.GetMyComputer(), Folder("Pics/2020/summer"));
    ASSERT_NE(summer, nullptr);
    EXPECT_EQ(summer->GetDisplayName(), CString(u"summer"));
    EXPECT_EQ(summer->GetRoot(), tree.GetMyComputer());
    AlbumItemFolderTreeItem* underPictures = tree.FindFolder(tree.GetSpecialRoot(CSIDL_MYPICTURES), Folder("Pics/2020/summer"));
    ASSERT_NE(underPictures, nullptr);
    EXPECT_NE(underPictures, summer);
    EXPECT_EQ(underPictures->GetRoot(), tree.GetSpecialRoot(CSIDL_MYPICTURES));
    ASSERT_EQ(tree.GetDisk()->GetChildCount(FALSE), 1);
    EXPECT_EQ(tree.GetDisk()->GetChild(0, FALSE)->GetPath(), CString(u"HOLIDAY"));
    EXPECT_EQ(tree.GetProjects()->GetChildCount(FALSE), 0);

    std::vector<AlbumItemFolderTreeItem*> again;
    tree.AddItems(items, again);
    EXPECT_TRUE(again.empty());
    // Paths compare exactly: another letter case is another folder.
    EXPECT_EQ(tree.FindFolder(tree.GetMyComputer(), Folder("pics/2020/summer")), nullptr);
}

TEST_F(AlbumItemFolderTreeTest, RootsUnderPathsAndProtection)
{
    AlbumItemFolderTree tree;
    tree.BuildRoots();
    AlbumItemFolderTreeItem* pictures = tree.GetSpecialRoot(CSIDL_MYPICTURES);
    EXPECT_FALSE(tree.IsPathUnderRoot(nullptr, Folder("Pics")));
    EXPECT_TRUE(tree.IsPathUnderRoot(tree.GetMyComputer(), Folder("Docs")));
    EXPECT_TRUE(tree.IsPathUnderRoot(pictures, Folder("Pics/2020")));
    EXPECT_TRUE(tree.IsPathUnderRoot(pictures, PathOf(m_folder / "Pics")));
    EXPECT_FALSE(tree.IsPathUnderRoot(pictures, Folder("Picsother")));
    EXPECT_FALSE(tree.IsPathUnderRoot(pictures, Folder("Docs")));

    EXPECT_TRUE(tree.IsProtected(nullptr));
    for (AlbumItemFolderTreeItem* root : {tree.GetMyComputer(), tree.GetDisk(), tree.GetProjects(), pictures})
        EXPECT_TRUE(tree.IsProtected(root));
    ASSERT_GT(pictures->GetChildCount(TRUE), 0);
    AlbumItemFolderTreeItem* year = pictures->GetChild(0, FALSE);
    EXPECT_EQ(year->GetPath(), Folder("Pics/2020"));
    EXPECT_FALSE(tree.IsProtected(year));
    EXPECT_EQ(pictures->GetChild(9, TRUE), nullptr);
}

TEST_F(AlbumItemFolderTreeTest, BackgroundListingArrivesOnTheUiThread)
{
    RecordingTree tree;
    tree.BuildRoots();
    AlbumItemFolderTreeItem* pictures = tree.GetSpecialRoot(CSIDL_MYPICTURES);
    BOOL created = FALSE;
    AlbumItemFolderTreeItem* year = pictures->FindOrAddChild(Folder("Pics/2020"), u"2020", 0, created);
    ASSERT_TRUE(year->StartListingIfNeeded());
    EXPECT_FALSE(year->StartListingIfNeeded());
    // GetChildCount with populate waits for the running listing.
    EXPECT_EQ(year->GetChildCount(TRUE), 1);
    ASSERT_EQ(tree.m_loaded.size(), 1u);
    EXPECT_EQ(tree.m_loaded[0].first, year);

    year->ForgetChildren();
    m_folder.Write("Pics/2020/winter/x.txt", "x");
    ASSERT_TRUE(year->StartListingIfNeeded());
    for (int round = 0; round < 2000 && year->IsListing(); ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        m_now += 100;
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    ASSERT_EQ(tree.m_loaded.size(), 2u);
    EXPECT_EQ(tree.m_loaded[1].second, 1u) << "only the new folder is new";
    EXPECT_EQ(year->GetChildCount(FALSE), 2);
}

TEST_F(AlbumItemFolderTreeTest, ExistenceAndModification)
{
    AlbumItemFolderTree tree;
    tree.BuildRoots();
    BOOL created = FALSE;
    AlbumItemFolderTreeItem* gone = tree.GetMyComputer()->FindOrAddChild(Folder("gone"), u"gone", 0, created);
    gone->RefreshExists();
    EXPECT_FALSE(gone->Exists());
    AlbumItemFolderTreeItem* docs = tree.GetMyComputer()->FindOrAddChild(Folder("Docs"), u"Docs", 0, created);
    docs->RefreshExists();
    EXPECT_TRUE(docs->Exists());
    BOOL read = FALSE, changed = FALSE;
    docs->CheckModified(read, changed);
    EXPECT_TRUE(read);
    docs->CheckModified(read, changed);
    EXPECT_FALSE(changed);
    const auto native = m_folder / "Docs";
    std::filesystem::last_write_time(native, std::filesystem::last_write_time(native) + std::chrono::seconds(20));
    docs->CheckModified(read, changed);
    EXPECT_TRUE(changed);
    gone->CheckModified(read, changed);
    EXPECT_FALSE(read);
    // One look at the disk answers both questions the same way.
    ASSERT_TRUE(docs->RefreshExistsAndCheckModified(read, changed));
    EXPECT_TRUE(docs->Exists());
    EXPECT_TRUE(read);
    EXPECT_FALSE(changed);
    std::filesystem::last_write_time(native, std::filesystem::last_write_time(native) + std::chrono::seconds(20));
    docs->RefreshExistsAndCheckModified(read, changed);
    EXPECT_TRUE(changed);
    docs->CheckModified(read, changed);
    EXPECT_FALSE(changed) << "the write time seen was kept";
    ASSERT_TRUE(gone->RefreshExistsAndCheckModified(read, changed));
    EXPECT_FALSE(gone->Exists());
    EXPECT_FALSE(read);
    EXPECT_FALSE(tree.GetMyComputer()->RefreshExistsAndCheckModified(read, changed)) << "not a plain disk folder";

    std::vector<AlbumItemFolderTreeItem*> all;
    tree.CollectAll(all);
    const std::size_t before = all.size();
    tree.RemoveFolders({gone});
    tree.CollectAll(all);
    EXPECT_EQ(all.size(), before - 1);
}

// The list of folders to remove comes sorted by address, so a folder's parent may come before it
// or after it; either way both go and nothing of them is touched once freed.
TEST_F(AlbumItemFolderTreeTest, RemovesAFolderListedWithItsParentInEitherOrder)
{
    for (const bool parentFirst : {true, false}) {
        AlbumItemFolderTree tree;
        tree.BuildRoots();
        BOOL created = FALSE;
        AlbumItemFolderTreeItem* parent =
            tree.GetMyComputer()->FindOrAddChild(Folder("gone"), u"gone", 0, created);
        AlbumItemFolderTreeItem* child = parent->FindOrAddChild(Folder("gone/deeper"), u"deeper", 0, created);
        std::vector<AlbumItemFolderTreeItem*> all;
        tree.CollectAll(all);
        const std::size_t before = all.size();
        tree.RemoveFolders(parentFirst ? std::vector<AlbumItemFolderTreeItem*>{parent, child}
                                       : std::vector<AlbumItemFolderTreeItem*>{child, parent});
        tree.CollectAll(all);
        EXPECT_EQ(all.size(), before - 2) << (parentFirst ? "parent first" : "child first");
    }
}

} // namespace
