/*
 * Runs the file helpers on real files in a scratch folder and checks both the returned value and
 * what the disk then holds, read through std::filesystem or stat. Native and List turn standard
 * paths into the string types the helpers take. The grouping and search tests read their results
 * from out-arrays, which are cleared between calls. The mount grouping also depends on a
 * process-wide mount table, which its test replaces and has to give up again.
 */
#include "src/base/FileHelpers.h"

#include "platform/core/Drives.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Goes through UTF-8, the encoding of path names on the platform, so non-ASCII names survive the
// change to CString.
CString Native(const fs::path& path)
{
    return CString::FromUtf8(path.string());
}

// Keeps the order given, which matters because ShellCopyFiles pairs source and target by index.
CStringArray List(std::initializer_list<fs::path> paths)
{
    CStringArray list;
    for (const auto& path : paths)
        list.Add(Native(path));
    return list;
}

} // namespace

TEST(NormaliseLongPath, TrimsAndDropsOneTrailingSeparator)
{
    // Spaces go first and then one separator: "/photos/ " becomes "/photos/" and then "/photos".
    // "/a//" loses one slash and keeps the other, and the root "/" is never reduced to nothing.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"/photos/ ", u"/photos"}, {u" /photos/a.jpg", u"/photos/a.jpg"}, {u"/", u"/"},
        {u"/a//", u"/a/"},          {u"", u""},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(NormaliseLongPath(path), CString(expected)) << CString(path).ToUtf8();
    EXPECT_TRUE(GetLongPathNameNormalised(u"/no/such/path").IsEmpty());
}

TEST(FileHelpers, ReadOnlyTimesLengthAndFolders)
{
    TestSupport::TestFolder scratch;
    const auto file = scratch.Write("a.jpg", "12345");
    EXPECT_TRUE(ClearReadOnly(Native(file)));
    // The first call met a file that was already writable and still succeeded. Taking the owner's
    // write bit away gives the second call something to restore.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_TRUE(ClearReadOnly(Native(file)));
    EXPECT_TRUE((fs::status(file).permissions() & fs::perms::owner_write) != fs::perms::none);
    EXPECT_FALSE(ClearReadOnly(Native(scratch / "missing.jpg")));

    const COleDateTime stamp(2001, 2, 3, 4, 5, 6);
    // The last argument chooses the time: 2 sets the modification time that stat reads back, while
    // 1 asks for the creation time and fails.
    EXPECT_TRUE(SetFileTimes(Native(file), stamp, stamp, 2));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // 981173106 is 11356 days of 86400 seconds plus 14706 seconds, which is 04:05:06 on 3 February
    // 2001 in UTC. A conversion through local time would fail on a machine in another zone.
    EXPECT_EQ(st.st_mtime, 981173106) << "the date is taken as UTC";
    EXPECT_FALSE(SetFileTimes(Native(file), stamp, stamp, 1)) << "no settable creation time";
    EXPECT_FALSE(SetFileTimes(Native(scratch / "missing.jpg"), stamp, stamp, 2));

    const auto other = scratch.Write("b.jpg", "x");
    EXPECT_TRUE(CopyFileTimes(Native(file), Native(other), 2));
    ASSERT_EQ(::stat(other.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, 981173106);
    EXPECT_FALSE(CopyFileTimes(Native(scratch / "missing.jpg"), Native(other), 2));

    EXPECT_TRUE(SetFileLength(Native(file), 2));
    EXPECT_EQ(fs::file_size(file), 2u);
    EXPECT_FALSE(SetFileLength(Native(scratch / "missing.jpg"), 2));

    EXPECT_TRUE(EnsureFolderOfFile(Native(scratch / "x" / "y" / "z.jpg")));
    EXPECT_TRUE(fs::is_directory(scratch / "x" / "y"));
    // The folders exist by now, and that counts as success, so callers need not check first.
    EXPECT_TRUE(EnsureFolderOfFile(Native(scratch / "x" / "y" / "z.jpg")));
    // Two ways to fail: a relative path whose first folder does not exist, and a path that would
    // need a folder where a regular file stands.
    EXPECT_FALSE(EnsureFolderOfFile(u"no-such-relative-root/y/z.jpg"));
    EXPECT_FALSE(EnsureFolderOfFile(Native(file / "below-a-file.jpg")));

    EXPECT_EQ(GetPathDriveType(u""), 0u);
    EXPECT_NE(GetPathDriveType(Native(scratch.Path())), 0u);
}

TEST(ShellCopyFiles, CopiesPairsOnlyAndCleansUpOnFailure)
{
    TestSupport::TestFolder scratch;
    const auto a = scratch.Write("a.jpg", "A");
    const auto b = scratch.Write("b.jpg", "B");
    EXPECT_FALSE(ShellCopyFiles(nullptr, List({a}), CStringArray(), 0x0A11, FALSE, FALSE));

    // The source is made read-only to show that its copy comes out writable. The target's folders
    // "out/deep" do not exist yet, so the copy has to create them.
    fs::permissions(a, fs::perms::owner_write, fs::perm_options::remove);
    const fs::path target = scratch / "out" / "deep" / "a.jpg";
    EXPECT_TRUE(ShellCopyFiles(nullptr, List({a, b}), List({target}), 0x0A11, FALSE, TRUE))
        << "the source without a target is left alone";
    EXPECT_TRUE(fs::exists(target));
    EXPECT_TRUE((fs::status(target).permissions() & fs::perms::owner_write) != fs::perms::none);

    const fs::path partial = scratch / "out" / "b.jpg";
    // The first pair can be copied and the second cannot, since its source is missing. The call
    // therefore fails as a whole and takes back the copy of b.jpg it had made.
    EXPECT_FALSE(ShellCopyFiles(nullptr, List({b, scratch / "missing.jpg"}), List({partial, scratch / "out" / "m.jpg"}),
                                0x0E15, TRUE, FALSE));
    EXPECT_FALSE(fs::exists(partial)) << "partial copies are deleted";

    // A failed copy onto a file that was there before leaves that file as it was.
    const auto kept = scratch.Write("out/kept.jpg", "the user's");
    EXPECT_FALSE(ShellCopyFiles(nullptr, List({b, scratch / "missing.jpg"}), List({partial, kept}), 0x0A11, TRUE, FALSE));
    EXPECT_FALSE(fs::exists(partial));
    std::ifstream keptFile(kept);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(keptFile), {}), "the user's");

    // Nothing to delete counts as success.
    EXPECT_TRUE(ShellDeleteFiles(nullptr, CStringArray(), 0x0454));
}

TEST(GroupPathsByFolder, GivesTheCommonFolderAndTheReversedGroup)
{
    CStringArray folders;
    std::vector<StringArray> groups;
    // The common part is found character by character, so "A1" and "A2" give "/Photos/A", which
    // need not be a real folder. The paths land in one group, last input first.
    GroupPathsByFolder(List({"/Photos/A1/x.jpg", "/Photos/A2/z.jpg", "/Photos/A1/y"}), folders, groups);
    ASSERT_EQ(folders.GetSize(), 1);
    EXPECT_EQ(folders[0], CString(u"/Photos/A"));
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].GetSize(), 3);
    EXPECT_EQ(groups[0][0], CString(u"/Photos/A1/y"));
    EXPECT_EQ(groups[0][2], CString(u"/Photos/A1/x.jpg"));

    folders.RemoveAll();
    groups.clear();
    GroupPathsByFolder(CStringArray(), folders, groups);
    EXPECT_TRUE(folders.IsEmpty());
}

TEST(GroupPathsByMountFolder, GroupsByFileSystemAndWholeFoldersComparedExactly)
{
    TestSupport::TestFolder scratch;
    const fs::path root = fs::canonical(scratch.Path());
    // Three parts of 100 characters, two slashes and ".jpg" make 306 characters, more than a
    // 260-character path buffer could hold.
    const std::string deep = std::string(100, 'd') + "/" + std::string(100, 'e') + "/" + std::string(100, 'f') + ".jpg";
    const fs::path photos = scratch.Write("Photos/A1/x.jpg", "");
    const fs::path lower = scratch.Write("photos/A1/y.jpg", "");
    const fs::path card = scratch.Write("card/DCIM/100/a.jpg", "");
    const fs::path cardDeep = scratch.Write("card/DCIM/" + deep, "");
    const fs::path photosSibling = scratch.Write("Photos/A2/z.jpg", "");
    // A made-up mount table: everything is on "/" except "card", which is a file system of its
    // own. The stream is a temporary, so it is closed and its text written out by the end of the
    // statement, before Drives is pointed at the file.
    std::ofstream(root / "mountinfo") << "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                      << "2 1 179:1 / " << (root / "card").string() << " rw - vfat /dev/mmcblk0p1 rw\n";
    Drives::SetSources((root / "mountinfo").string(), (root / "block").string());

    CStringArray folders;
    std::vector<StringArray> groups;
    GroupPathsByMountFolder(List({photos, card, lower, cardDeep, photosSibling}), folders, groups);
    // Reset before the checks, because a failing ASSERT leaves the test at once and later tests
    // would go on with the made-up table.
    Drives::SetSources("", "");

    ASSERT_EQ(folders.GetSize(), 2);
    ASSERT_EQ(groups.size(), 2u);
    // "Photos" and "photos" are two folders, and "A1" and "A2" share no "A".
    EXPECT_EQ(folders[0], Native(root) + u"/");
    EXPECT_EQ(folders[1], Native(root / "card/DCIM") + u"/");
    // Unlike GroupPathsByFolder, this one keeps the input order within a group, although the
    // card's paths were mixed in between.
    ASSERT_EQ(groups[0].GetSize(), 3);
    EXPECT_EQ(groups[0][0], Native(photos));
    EXPECT_EQ(groups[0][1], Native(lower));
    EXPECT_EQ(groups[0][2], Native(photosSibling));
    ASSERT_EQ(groups[1].GetSize(), 2);
    EXPECT_EQ(groups[1][1], Native(cardDeep)) << "a name over 260 characters stays whole";
    EXPECT_GT(groups[1][1].GetLength(), 300);

    folders.RemoveAll();
    groups.clear();
    GroupPathsByMountFolder(List({photos, photosSibling}), folders, groups);
    ASSERT_EQ(folders.GetSize(), 1);
    // The common folder ends at a whole component: "Photos/A1" and "Photos/A2" give "Photos/" and
    // not "Photos/A".
    EXPECT_EQ(folders[0], Native(root / "Photos") + u"/");
}

TEST(FindMediaFiles, MatchesExtensionsInThePatternAndSurvivesLinkLoops)
{
    TestSupport::TestFolder scratch;
    scratch.Write("x.TIF", "");
    scratch.Write("y.PNG", "");
    scratch.Write("z.jpg", "");
    scratch.Write("noextension", "");
    fs::create_directory(scratch / "sub");
    scratch.Write("sub/w.png", "");
    // This link points from "sub" back to the scratch folder, so a search that followed it would
    // go round without end.
    fs::create_directory_symlink(scratch.Path(), scratch / "sub" / "back-up");

    CStringArray found;
    // A file's extension is looked up inside the pattern text, ignoring case. ".TIF" matches
    // because ".tif" begins ".tiff", and a name with no extension matches whatever the pattern
    // says; z.jpg is left out. FALSE lets the search go down into sub-folders.
    FindMediaFiles(Native(scratch.Path()) + u"/", u"*.tiff;*.png", FALSE, found);
    std::set<std::string> names;
    // The names go into a set because the order in which a folder lists its entries is not fixed.
    for (INT_PTR i = 0; i < found.GetSize(); ++i)
        names.insert(fs::path(found[i].ToUtf8()).lexically_relative(scratch.Path()).string());
    EXPECT_EQ(names, (std::set<std::string>{"x.TIF", "y.PNG", "noextension", "sub/w.png"}));

    found.RemoveAll();
    // TRUE stays in the top folder. There "sub" is itself reported, as a name without an
    // extension.
    FindMediaFiles(Native(scratch.Path()), u"*.png", TRUE, found);
    EXPECT_EQ(found.GetSize(), 3) << "y.PNG, noextension and the sub-folder itself";
}
