/*
 * Checks OCFileName's splitting of paths and its work on real files: existence tests and deleting
 * a folder tree. The first two tests handle text only, with '/' as separator; the others build
 * files, folders and symbolic links in a temporary test folder and look at the result on disk.
 */
#include "outside/common/FileName.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(FileNameTest, SplitsPathsIntoFolderAndName)
{
    struct Case {
        LPCTSTR path, folder, name;
    };
    // Only the last dot after the last slash starts an extension, so "archive.tar.gz" gives
    // "archive.tar", and the dot in "/a.b/name" is ignored. A leading dot belongs to the name. The
    // root keeps its slash, while other folders lose theirs.
    for (const Case& each : {Case{u"/home/u/Photos/Trip.lmv", u"/home/u/Photos", u"Trip"},
                             Case{u"/Trip.lmv", u"/", u"Trip"},
                             Case{u"Trip.lmv", u"", u"Trip"},
                             Case{u"/a/archive.tar.gz", u"/a", u"archive.tar"},
                             Case{u"/a/.hidden", u"/a", u".hidden"},
                             Case{u"/a/folder/", u"/a/folder", u""},
                             Case{u"/a.b/name", u"/a.b", u"name"},
                             Case{u"", u"", u""}}) {
        SCOPED_TRACE(CString(each.path).ToUtf8());
        const OCFileName file(each.path);
        EXPECT_EQ(file.GetPath(), CString(each.folder));
        EXPECT_EQ(file.GetName(), CString(each.name));
    }
}

TEST(FileNameTest, AddsOneSlash)
{
    EXPECT_EQ(OCFileName::AddBackslash(u"/home/u"), CString(u"/home/u/"));
    EXPECT_EQ(OCFileName::AddBackslash(u"/home/u/"), CString(u"/home/u/"));
    // An empty path stays empty; adding a slash would turn it into the root folder.
    EXPECT_EQ(OCFileName::AddBackslash(u""), CString(u""));
    OCFileName folder(u"/tmp");
    // The form without arguments changes the object itself, while the static one returns a new
    // string.
    folder.AddBackslash();
    EXPECT_EQ(folder.GetFullPath(), CString(u"/tmp/"));
}

TEST(FileNameTest, TellsFilesFromFolders)
{
    TestSupport::TestFolder folder;
    const auto file = folder.Write("photo.jpg", "jpeg");
    const CString filePath = CString::FromUtf8(file.string());
    const CString folderPath = CString::FromUtf8(folder.Path().string());
    const CString missing = CString::FromUtf8((folder / "missing").string());
    EXPECT_TRUE(OCFileName::Exists(filePath));
    EXPECT_FALSE(OCFileName::ExistsAsDir(filePath));
    EXPECT_TRUE(OCFileName::Exists(folderPath));
    EXPECT_TRUE(OCFileName(folderPath).ExistsAsDir());
    EXPECT_FALSE(OCFileName::Exists(missing));
    EXPECT_FALSE(OCFileName::ExistsAsDir(missing));
    // Empty and null paths are accepted and count as missing.
    EXPECT_FALSE(OCFileName::Exists(u""));
    EXPECT_FALSE(OCFileName::Exists(nullptr));
}

TEST(FileNameTest, DeletesAFolderTreeWithoutFollowingLinks)
{
    TestSupport::TestFolder folder;
    const auto outside = folder.Write("outside/keep.txt", "keep");
    folder.Write("temp/a/b/c/file", "x");
    folder.Write("temp/top", "y");
    // Both links lie inside the tree to delete but point out of it. The links must go with the
    // tree while keep.txt, their target, stays.
    std::filesystem::create_directory_symlink(folder / "outside", folder / "temp/a/link-to-folder");
    std::filesystem::create_symlink(outside, folder / "temp/link-to-file");

    EXPECT_TRUE(OCFileName::DeleteDirectory(CString::FromUtf8((folder / "temp").string())));
    EXPECT_FALSE(std::filesystem::exists(folder / "temp"));
    EXPECT_TRUE(std::filesystem::exists(outside));

    std::filesystem::create_directory_symlink(folder / "outside", folder / "link");
    // When the path itself is a link to a folder, only the link is removed.
    EXPECT_TRUE(OCFileName::DeleteDirectory(CString::FromUtf8((folder / "link").string())));
    // is_symlink looks at the link itself, where exists would follow it to its target.
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "link"));
    EXPECT_TRUE(std::filesystem::exists(outside));

    // A missing path and a plain file are both refused with FALSE, and the file is left in place.
    EXPECT_FALSE(OCFileName::DeleteDirectory(CString::FromUtf8((folder / "missing").string())));
    EXPECT_FALSE(OCFileName::DeleteDirectory(CString::FromUtf8(outside.string())));
    EXPECT_TRUE(std::filesystem::exists(outside));
}

} // namespace
