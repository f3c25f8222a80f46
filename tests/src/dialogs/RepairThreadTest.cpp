/*
 * Runs the missing-file search over small real folder trees and checks which folders are entered,
 * in which order, and which files are matched. Search gives old paths to Prepare, starts the
 * thread, polls until it ends and collects the matches with TakeFoundFiles. A subclass records
 * each entered folder together with the count still pending, and Folders turns that record into
 * paths relative to the root. The matches belong to the test, which deletes them with Free. The
 * last test checks the splitting and ranking of folder names without starting a thread.
 */
#include "src/dialogs/RepairThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

struct Visit {
    CString folder;
    int pending;
};

// Records each folder as its listing begins, with the number of files still missing then.
class RecordingRepairThread : public RepairThread {
public:
    std::vector<Visit> visits;

protected:
    // There is no lock around visits, so the tests read it only after Search has called Stop.
    void OnFolderEntered(const CString& folder) override { visits.push_back({folder, GetPendingCount()}); }
};

CString Native(const fs::path& path)
{
    return CString::FromUtf8(path.string());
}

void Touch(const TestSupport::TestFolder& root, const std::string& name)
{
    root.Write(name, "x");
}

// Runs a search over the root for files once kept at the old paths; the matches it handed over.
std::vector<RepairFile*> Search(RecordingRepairThread& thread, const fs::path& root,
                                const std::vector<CString>& oldPaths)
{
    std::vector<RepairFile*> files;
    for (const CString& path : oldPaths)
        files.push_back(new RepairFile(path));
    // The root goes in with a trailing slash, yet Folders expects it back without one. The
    // RepairFile objects are deleted before Start, so the search has to work from what Prepare
    // took out of them.
    thread.Prepare(Native(root) + u"/", files);
    for (RepairFile* file : files)
        delete file;
    thread.Start();
    // Waits at most 2000 times 5 ms, about ten seconds, so a walk that never ends fails the
    // expectation below instead of hanging the run.
    for (int i = 0; i < 2000 && thread.IsRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(thread.IsRunning());
    thread.Stop();
    std::vector<RepairFile*> found;
    thread.TakeFoundFiles(found);
    return found;
}

std::vector<CString> Folders(const RecordingRepairThread& thread, const fs::path& root)
{
    std::vector<CString> folders;
    // With the root "/tmp/r", the visit "/tmp/r/sub/deep" becomes "sub/deep": the extra 1 in Mid
    // drops the separator. The root itself becomes ".".
    const CString prefix = Native(root);
    for (const Visit& visit : thread.visits)
        folders.push_back(visit.folder == prefix ? CString(u".") : visit.folder.Mid(prefix.GetLength() + 1));
    return folders;
}

void Free(std::vector<RepairFile*>& files)
{
    for (RepairFile* file : files)
        delete file;
    files.clear();
}

TEST(RepairThreadTest, FilesDirectlyUnderTheRootAreFoundBeforeAnySubFolderIsEntered)
{
    TestSupport::TestFolder root;
    Touch(root, "a.jpg");
    Touch(root, "sub/b.jpg");
    RecordingRepairThread thread;
    std::vector<RepairFile*> found = Search(thread, root.Path(), {u"/old/x/a.jpg", u"/old/y/b.jpg"});
    // An assertion rather than an expectation, because visits[1] is indexed below.
    ASSERT_EQ(thread.visits.size(), 2u);
    EXPECT_EQ(Folders(thread, root.Path())[0], CString(u"."));
    EXPECT_EQ(thread.visits[1].pending, 1) << "a.jpg was found before sub was entered";
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->GetOldPath(), CString(u"/old/x/a.jpg"));
    EXPECT_EQ(found[0]->GetNewPath(), Native(root / "a.jpg"));
    EXPECT_EQ(found[1]->GetNewPath(), Native(root / "sub/b.jpg"));
    Free(found);
}

TEST(RepairThreadTest, SubFoldersNamedLikeTheOldFoldersAreSearchedFirstWithTheirWholeSubtree)
{
    // The two cases swap the order of the same two siblings, so neither name order nor creation
    // order can satisfy both. "inner" comes before the other sibling, which shows the walk going
    // down before it goes across.
    const struct {
        const char16_t* oldFolder;
        std::vector<CString> order;
    } cases[] = {
        {u"/photos/Holiday/", {u".", u"Holiday", u"Holiday/inner", u"Misc", u"Misc/inner"}},
        {u"/photos/Misc/", {u".", u"Misc", u"Misc/inner", u"Holiday", u"Holiday/inner"}},
    };
    for (const auto& c : cases) {
        TestSupport::TestFolder root;
        Touch(root, "Holiday/inner/h.jpg");
        Touch(root, "Misc/inner/m.jpg");
        RecordingRepairThread thread;
        // No gone.jpg exists, so a file stays pending and the whole tree is walked.
        std::vector<RepairFile*> found = Search(thread, root.Path(), {CString(c.oldFolder) + u"gone.jpg"});
        EXPECT_EQ(Folders(thread, root.Path()), c.order) << CString(c.oldFolder).ToUtf8();
        EXPECT_TRUE(found.empty());
    }
}

TEST(RepairThreadTest, LetterCaseOfTheNameCounts)
{
    TestSupport::TestFolder root;
    Touch(root, "img_0001.jpg");
    Touch(root, "deeper/IMG_0002.jpg");
    RecordingRepairThread thread;
    std::vector<RepairFile*> found = Search(thread, root.Path(), {u"/old/IMG_0001.JPG", u"/old/IMG_0002.jpg"});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->GetOldPath(), CString(u"/old/IMG_0002.jpg"));
    Free(found);
    // Searches again with the same thread object, so matches from the first run must not show up
    // here.
    found = Search(thread, root.Path(), {u"/old/IMG_0001.JPG"});
    EXPECT_TRUE(found.empty()) << "an empty hand-over from a search that found nothing";
}

TEST(RepairThreadTest, NoFolderIsEnteredOnceTheLastMissingFileIsFound)
{
    TestSupport::TestFolder root;
    Touch(root, "a/target.jpg");
    Touch(root, "b/other.jpg");
    Touch(root, "c/target.jpg");
    RecordingRepairThread thread;
    std::vector<RepairFile*> found = Search(thread, root.Path(), {u"/x/target.jpg"});
    // Neither b nor c is entered, although c holds a file of the same name: the count of missing
    // files reached zero in a.
    EXPECT_EQ(Folders(thread, root.Path()), (std::vector<CString>{u".", u"a"}));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->GetNewPath(), Native(root / "a/target.jpg"));
    Free(found);
}

TEST(RepairThreadTest, EachFileOfASharedNameSatisfiesOneMissingFile)
{
    TestSupport::TestFolder root;
    Touch(root, "one/same.jpg");
    RecordingRepairThread thread;
    std::vector<RepairFile*> found = Search(thread, root.Path(), {u"/p/same.jpg", u"/q/same.jpg"});
    ASSERT_EQ(found.size(), 1u);
    Free(found);
    Touch(root, "two/same.jpg");
    found = Search(thread, root.Path(), {u"/p/same.jpg", u"/q/same.jpg"});
    ASSERT_EQ(found.size(), 2u);
    // Two files and two missing entries must pair one to one, with no file or entry used twice.
    EXPECT_NE(found[0]->GetNewPath(), found[1]->GetNewPath());
    EXPECT_NE(found[0]->GetOldPath(), found[1]->GetOldPath());
    Free(found);
}

TEST(RepairThreadTest, ALinkBackUpTheTreeIsNotFollowedAndTheWalkEnds)
{
    TestSupport::TestFolder root;
    Touch(root, "sub/deep/file.jpg");
    // Following "up" would lead back to the root without end, and following "side" would list sub
    // a second time.
    fs::create_directory_symlink(root.Path(), root / "sub/deep/up");
    fs::create_directory_symlink(root / "sub", root / "side");
    RecordingRepairThread thread;
    std::vector<RepairFile*> found = Search(thread, root.Path(), {u"/old/missing.jpg"});
    EXPECT_EQ(Folders(thread, root.Path()), (std::vector<CString>{u".", u"sub", u"sub/deep"}));
    EXPECT_TRUE(found.empty());
}

TEST(RepairThreadTest, StoppingEndsTheWalkAndKeepsWhatWasFound)
{
    TestSupport::TestFolder root;
    Touch(root, "first.jpg");
    for (int i = 0; i < 200; ++i)
        Touch(root, "many/f" + std::to_string(i) + ".jpg");
    std::vector<RepairFile*> files = {new RepairFile(u"/o/first.jpg"), new RepairFile(u"/o/never.jpg")};
    RecordingRepairThread thread;
    thread.Prepare(Native(root.Path()), files);
    thread.Start();
    // Stop comes right after Start, so first.jpg may or may not have been found by then. No
    // never.jpg exists, which limits the result to one.
    thread.Stop();
    EXPECT_FALSE(thread.IsRunning());
    std::vector<RepairFile*> found;
    thread.TakeFoundFiles(found);
    EXPECT_LE(found.size(), 1u);
    Free(found);
    // Prepared again after a stop, the same object searches the whole tree.
    thread.Prepare(Native(root.Path()), files);
    thread.Start();
    for (int i = 0; i < 2000 && thread.IsRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    thread.TakeFoundFiles(found);
    ASSERT_EQ(found.size(), 1u);
    CString current;
    thread.GetCurrentFolder(current);
    // never.jpg keeps the search going to its end, so the last folder entered is still the current
    // one.
    EXPECT_EQ(current, Native(root / "many"));
    Free(found);
    Free(files);
}

TEST(RepairThreadTest, FolderNamesComeFromTheOldFoldersAndRankSubFolders)
{
    std::vector<CString> names;
    RepairThread::SplitFolders(u"/Photos/2007/Holiday/", names);
    EXPECT_EQ(names, (std::vector<CString>{u"Photos", u"2007", u"Holiday"}));
    names.clear();
    // A leading or trailing slash adds no name, but a doubled slash inside the path adds an empty
    // one.
    RepairThread::SplitFolders(u"/a//b", names);
    EXPECT_EQ(names, (std::vector<CString>{u"a", u"", u"b"}));

    std::vector<RepairFile*> files = {new RepairFile(u"/Photos/2007/Holiday/a.jpg"),
                                      new RepairFile(u"/Photos/2008/b.jpg")};
    RepairThread thread;
    thread.Prepare(u"/root", files);
    // Freed before the names are read, so the thread must hold copies of them.
    Free(files);
    std::vector<CString> kept;
    for (const CString* name : thread.GetFolderNames())
        kept.push_back(*name);
    // "Photos" occurs in both old paths but is kept once, and the names come out sorted.
    EXPECT_EQ(kept, (std::vector<CString>{u"2007", u"2008", u"Holiday", u"Photos"}));
    EXPECT_EQ(thread.GetFolderPriority(u"/disk/Photos/2007/Holiday"), 3);
    // Only "Photos" counts here, since "holiday" differs in case from the kept "Holiday".
    EXPECT_EQ(thread.GetFolderPriority(u"/disk/Photos/holiday/"), 1);
    // A name that occurs twice in the path counts twice.
    EXPECT_EQ(thread.GetFolderPriority(u"/Holiday/Holiday"), 2);
}

} // namespace
