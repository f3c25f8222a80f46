// The snapshot of the album's files.
#include "src/document/DocState.h"

#include "src/document/LumivaultDoc.h"
#include "platform/ui/WinApp.h"
#include "src/items/AlbumItem.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

CString PathOf(const std::filesystem::path& path)
{
    return CString::FromUtf8(path.string());
}

class DocStateTest : public ::testing::Test {
protected:
    // Attaching makes the test's thread the user interface thread. Without it a snapshot taken
    // here would come out empty, as the worker's does below.
    DocStateTest() { app.AttachCurrentThread(); }
    void AddFile(const CString& path)
    {
        auto* item = new AlbumItem;
        item->CreateStatus();
        item->SetFilePath(path);
        CPtrArray list;
        list.Add(item);
        doc.AppendItems(list);
    }
    CWinApp app;
    TestSupport::TestFolder folder;
    LumivaultDoc doc;
};

// The album names one file that exists and one that was never written, and the snapshot counts
// both. Lookup ignores case, so A.JPG is found as a.Jpg, and a missing file is found by its path
// alone.
TEST_F(DocStateTest, FindsFilesOfTheAlbumWhateverTheirCase)
{
    const CString a = PathOf(folder.Write("A.JPG", "x"));
    AddFile(a);
    AddFile(PathOf(folder / "gone.jpg"));
    DocState state;
    EXPECT_EQ(state.GetCount(), 2);
    EXPECT_TRUE(state.ContainsPath(a));
    EXPECT_TRUE(state.ContainsPath(PathOf(folder / "a.Jpg")));
    EXPECT_TRUE(state.ContainsPath(PathOf(folder / "gone.jpg")));
    // A file that is not in the album is not found, whether it exists or not.
    EXPECT_FALSE(state.ContainsPath(PathOf(folder.Write("b.jpg", "y"))));
    EXPECT_FALSE(state.ContainsPath(PathOf(folder / "other-missing.jpg")));
    EXPECT_FALSE(state.ContainsPath(CString()));

    // The copy has contents of its own: clearing the original must not empty it.
    DocState copy(state);
    EXPECT_TRUE(copy.ContainsPath(a));
    state.Clear();
    EXPECT_FALSE(state.ContainsPath(a));
    EXPECT_TRUE(copy.ContainsPath(a));
}

TEST_F(DocStateTest, SnapshotOffTheUserInterfaceThreadIsEmpty)
{
    const CString a = PathOf(folder.Write("a.jpg", "x"));
    AddFile(a);
    // Both start at values the test rejects, so a worker that did nothing would be noticed.
    int count = -1;
    BOOL found = TRUE;
    std::thread worker([&] {
        DocState state;
        count = state.GetCount();
        found = state.ContainsPath(a);
    });
    // The results are plain variables, so they are read only after the thread has ended.
    worker.join();
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(found);
}

} // namespace
