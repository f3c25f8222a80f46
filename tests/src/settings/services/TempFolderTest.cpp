/*
 * Checks the life of a temporary run folder and the names given out in it, looking at the disk
 * itself after each call. A TempFolder makes one folder of a fixed name in the directory it is
 * given, puts numbered subfolders and files there, and removes the whole of it when destroyed.
 * Because the name is fixed, two objects over one directory share the folder, and the second must
 * neither empty nor remove what the first still uses. The process-wide instance is tried in a
 * child process, since it goes only at exit.
 */
#include "src/settings/TempFolder.h"

#include "src/settings/TempFileInfo.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

CString Native(const fs::path& path)
{
    return CString::FromUtf8(path.string());
}

fs::path Path(const CString& text)
{
    return fs::path(text.ToUtf8());
}

void Touch(const fs::path& path)
{
    // The temporary stream closes at once, so the file is there with its one byte on return; its
    // folder must exist.
    std::ofstream(path) << "x";
}

class TempFolderTest : public ::testing::Test {
protected:
    TestSupport::TestFolder scratch;
    CString Directory() const { return Native(scratch.Path()); }
    fs::path RunFolder() const { return scratch.Path() / "{DE66415F-69DB-4AB1-8066-DD1E8EE774AE}"; }
};

} // namespace

TEST_F(TempFolderTest, TheRunFolderIsPrivateAndGoesWithEverythingInIt)
{
    {
        TempFolder folder(Directory());
        // The empty last part gives the path a trailing separator, which path comparison counts,
        // so this also checks that the folder's text ends in one.
        EXPECT_EQ(Path(folder.GetFolder()), RunFolder() / "");
        struct stat st {};
        // lstat does not follow links, so a link to a directory would not pass for the folder.
        ASSERT_EQ(::lstat(RunFolder().c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        // The mask drops the file type bits; 0700 leaves access to the owner alone.
        EXPECT_EQ(st.st_mode & 0777, 0700u);

        const CString first = folder.CreateSubFolder(TRUE);
        EXPECT_EQ(Path(first), RunFolder() / "0" / "");
        EXPECT_EQ(Path(folder.CreateSubFolder(FALSE)), RunFolder() / "1" / "");
        Touch(Path(first) / "photo.jpg");
    }
    EXPECT_FALSE(fs::exists(RunFolder()));
}

TEST_F(TempFolderTest, LeftOversAreRemovedButARunningCopyKeepsItsFolder)
{
    fs::create_directories(RunFolder() / "0");
    Touch(RunFolder() / "0" / "old.jpg");
    // Held by pointer so that its end can be chosen: it must outlive the second object, whose
    // block closes first.
    auto first = std::make_unique<TempFolder>(Directory());
    EXPECT_FALSE(fs::exists(RunFolder() / "0")) << "left-overs of a crashed run";
    Touch(Path(first->GetFolder()) / "mine.jpg");
    {
        TempFolder second(Directory());
        EXPECT_TRUE(fs::exists(RunFolder() / "mine.jpg")) << "a second copy leaves the first one's files";
    }
    EXPECT_TRUE(fs::exists(RunFolder() / "mine.jpg")) << "the first copy still runs";
    first.reset();
    EXPECT_FALSE(fs::exists(RunFolder()));
}

TEST_F(TempFolderTest, AForeignOrLinkedRunFolderIsRefused)
{
    fs::create_directory(scratch.Path() / "elsewhere");
    // The link stands at the very name the run folder needs before the object is made, and its
    // target must outlive the object.
    fs::create_directory_symlink(scratch.Path() / "elsewhere", RunFolder());
    {
        TempFolder folder(Directory());
        EXPECT_TRUE(folder.GetFolder().IsEmpty());
        EXPECT_TRUE(folder.CreateSubFolder(TRUE).IsEmpty());
    }
    EXPECT_TRUE(fs::exists(scratch.Path() / "elsewhere"));
}

TEST_F(TempFolderTest, TempFileNamesFollowTheRequest)
{
    TempFolder folder(Directory());
    CString plain;
    EXPECT_TRUE(folder.GetTempFileName(plain, TempFileInfo()));
    EXPECT_TRUE(fs::is_regular_file(Path(plain))) << "the empty file itself";
    EXPECT_EQ(Path(plain).extension(), ".tmp");
    EXPECT_EQ(Path(plain).parent_path(), RunFolder());

    CString png;
    EXPECT_TRUE(folder.GetTempFileName(png, TempFileInfo(u".png")));
    EXPECT_EQ(Path(png).extension(), ".png");
    EXPECT_FALSE(fs::exists(Path(png)));
    // The one entry left is the empty file made for the plain request above.
    EXPECT_EQ(std::distance(fs::directory_iterator(RunFolder()), fs::directory_iterator()), 1)
        << "the generated .tmp file is gone again";

    Touch(RunFolder() / "a.jpg");
    CString named;
    folder.GetTempFileName(named, TempFileInfo(u".jpg", u"a"));
    EXPECT_EQ(Path(named), RunFolder() / "a (0).jpg");
    // Making the file is what takes the name: a.jpg and "a (0).jpg" now exist, so the next request
    // gives number 1.
    Touch(Path(named));
    folder.GetTempFileName(named, TempFileInfo(u".jpg", u"a"));
    EXPECT_EQ(Path(named), RunFolder() / "a (1).jpg");

    const fs::path own = scratch.Path() / "own";
    fs::create_directory(own);
    CString inOwn;
    folder.GetTempFileName(inOwn, TempFileInfo(u"", u"b", Native(own)));
    EXPECT_EQ(Path(inOwn).parent_path(), own);
    EXPECT_EQ(Path(inOwn).stem(), "b");
}

TEST_F(TempFolderTest, AGeneratedNameIsNeverGivenTwiceWhileItsFileIsNotMadeYet)
{
    // Workers ask side by side and make their files later: once a number's .tmp file is gone,
    // the same number must not give the same name again.
    TempFolder folder(Directory());
    std::set<CString> names;
    for (int i = 0; i < 3000; ++i) {
        CString name;
        folder.GetTempFileName(name, TempFileInfo(u".jpg"));
        // No file is made in this loop, so the disk cannot tell which names are in use; insert
        // reports false on the first repeat.
        EXPECT_TRUE(names.insert(name).second) << name;
    }
    CString named, again;
    folder.GetTempFileName(named, TempFileInfo(u".jpg", u"photo"));
    folder.GetTempFileName(again, TempFileInfo(u".jpg", u"photo"));
    EXPECT_EQ(again, named) << "a name asked for is the free one, as long as the caller has not made it";
}

TEST_F(TempFolderTest, FreeFileNamesNumberFromZeroAndCountFolders)
{
    TempFolder folder(Directory());
    const fs::path free = scratch.Path() / "photo.jpg";
    EXPECT_EQ(Path(folder.GetFreeFileName(Native(free), TRUE)), free);
    fs::create_directory(free);
    // A directory takes a name just as a file does, and the number goes before the extension.
    EXPECT_EQ(Path(folder.GetFreeFileName(Native(free), TRUE)), scratch.Path() / "photo (0).jpg");
}

TEST_F(TempFolderTest, DeleteFolderNeverFollowsALinkOut)
{
    const fs::path outside = scratch.Path() / "outside";
    fs::create_directory(outside);
    Touch(outside / "keep.jpg");
    const fs::path tree = scratch.Path() / "tree";
    fs::create_directories(tree / "sub");
    Touch(tree / "sub" / "x.jpg");
    // One link to a directory and one to a file both lead out of the tree, so deleting must remove
    // the links themselves and leave their targets.
    fs::create_directory_symlink(outside, tree / "sub" / "link");
    fs::create_symlink(outside / "keep.jpg", tree / "file-link");

    TempFolder::DeleteFolder(Native(outside / "keep.jpg")); // a file: nothing happens
    EXPECT_TRUE(fs::exists(outside / "keep.jpg"));
    TempFolder::DeleteFolder(Native(tree) + u"/");
    EXPECT_FALSE(fs::exists(tree));
    EXPECT_TRUE(fs::exists(outside / "keep.jpg"));

    fs::create_directory_symlink(outside, scratch.Path() / "top-link");
    TempFolder::DeleteFolder(Native(scratch.Path() / "top-link"));
    EXPECT_TRUE(fs::exists(outside / "keep.jpg")) << "a link given as the folder is not followed";
}

TEST(TempFolderInstance, IsMadeOnFirstUseAndRemovedAtExit)
{
    TestSupport::TestFolder scratch;
    const fs::path record = scratch.Path() / "run-folder.txt";
    // The statement runs in a child process, where exit destroys the instance. The child's
    // variables are lost to the test, so the folder's path comes back through a file.
    EXPECT_EXIT(
        {
            const CString folder = TempFolder::Instance().GetFolder();
            std::ofstream(record) << folder.ToUtf8();
            std::exit(fs::is_directory(Path(folder)) && &TempFolder::Instance() == &TempFolder::Instance() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    std::string folder;
    std::getline(std::ifstream(record), folder);
    ASSERT_FALSE(folder.empty());
    EXPECT_FALSE(fs::exists(folder));
}
