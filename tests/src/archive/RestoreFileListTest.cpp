// What a restore reads from a set: the set's files found whatever their letter case and no folder
// link entered, the places it may write, the places under a new folder for either layout (bucket
// folders, or the older GUID folder of drives and "Network"), and files that are already back.
#include <gtest/gtest.h>

#include "src/archive/ArchiveSetFiles.h"
#include "src/archive/RestoreFileList.h"
#include "src/archive/RestoreSet.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/GuidFolderCatalogue.h"
#include "tests/support/TestFolder.h"

#include <filesystem>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;
using ItemFixtures::PathOf;

// Folders are read in no fixed order, so results are compared as sets.
std::set<CString> Sorted(const CStringArray& paths)
{
    return std::set<CString>(paths.begin(), paths.end());
}

TEST(RestoreFileListTest, OnlyPlainAbsolutePathsOfMediaFilesMayBeWritten)
{
    struct Case {
        const char16_t* path;
        BOOL restorable;
    };
    // A destination must start with "/", hold no empty, "." or ".." component and end in a media
    // extension, in either letter case. "~" is not expanded, so such a path counts as relative,
    // and so do drive paths. The accepted "_BAK_1" name shows that this text in a name is no
    // reason for refusal.
    const Case cases[] = {
        {u"/home/ann/Photos/a.jpg", TRUE},
        {u"/home/ann/Photos/IMG_3_BAK_1.JPG", TRUE},
        {u"/home/ann/Videos/clip.mov", TRUE},
        {u"home/ann/a.jpg", FALSE},
        {u"../../.bashrc", FALSE},
        {u"~/.config/autostart/x.desktop", FALSE},
        {u"/home/ann/.config/autostart/x.desktop", FALSE},
        {u"/home/ann/../root/a.jpg", FALSE},
        {u"/home/./ann/a.jpg", FALSE},
        {u"/home//ann/a.jpg", FALSE},
        {u"/home/ann/", FALSE},
        {u"/home/ann/noextension", FALSE},
        {u"C:/Photos/a.jpg", FALSE},
        {u"C:\\Photos\\a.jpg", FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.path).ToUtf8());
        EXPECT_EQ(RestoreFileList::IsRestorableDestination(c.path), c.restorable);
    }
    CString withNul(u"/home/ann/a.jpg");
    // Index 5 is the separator after "/home", so the string becomes "/home", a NUL and
    // "ann/a.jpg". System calls that take C strings would stop at the NUL and see a different path
    // from the one checked.
    withNul.SetAt(5, u'\0');
    EXPECT_FALSE(RestoreFileList::IsRestorableDestination(withNul));
}

TEST(RestoreFileListTest, AFileIsAlreadyBackWhenItsSizeOrItsTimeIsTheArchivedOnes)
{
    TestSupport::TestFolder folder;
    const fs::path archived = folder.Write("set/a.jpg", "12345");
    const fs::path sameSize = folder.Write("back/same.jpg", "abcde");
    const fs::path sameTime = folder.Write("back/time.jpg", "longer text");
    const fs::path other = folder.Write("back/other.jpg", "other text");
    // Either match is enough. same.jpg has the archived five bytes, while time.jpg has eleven
    // bytes but the archived time.
    fs::last_write_time(sameTime, fs::last_write_time(archived));
    // The files are written moments apart, so without this shift other.jpg could pass by its time;
    // now both its size and its time differ.
    fs::last_write_time(other, fs::last_write_time(archived) - std::chrono::hours(5));
    EXPECT_TRUE(RestoreFileList::IsAlreadyRestored(PathOf(archived), PathOf(sameSize)));
    EXPECT_TRUE(RestoreFileList::IsAlreadyRestored(PathOf(archived), PathOf(sameTime)));
    EXPECT_FALSE(RestoreFileList::IsAlreadyRestored(PathOf(archived), PathOf(other)));
    EXPECT_FALSE(RestoreFileList::IsAlreadyRestored(PathOf(archived), PathOf(folder.Path() / "back" / "gone.jpg")));
}

TEST(RestoreFileListTest, TheSetsFilesAreFoundWhateverTheirCaseAndNoLinkIsEntered)
{
    TestSupport::TestFolder folder;
    // The expected paths are built from the resolved location, so a symbolic link on the way to
    // the test folder can't make them differ from the found ones.
    const fs::path location = fs::canonical(folder.Path());
    ArchiveHistory history;
    ArchiveSession session;
    // The number 3 is the bucket: the file stored as "a.jpg" is looked for in "items/3" under the
    // set's folder, and "/p/a.jpg" is where it came from.
    session.AddStoredFile(u"/p/a.jpg", 3, u"a.jpg");
    fs::create_directories(location / "Set" / "items" / "3");
    ASSERT_TRUE(WriteArchiveCatalogue(PathOf(location / "Set" / "ARCHIVE.DAT"), history, session));
    // With FALSE the numbers are written to the two files. Load later reads them back as disc
    // number 2 and disc count 3, in spite of the mixed letter case of the file names.
    DWORD two = 2, three = 3;
    ASSERT_TRUE(ArchiveInfoFile(PathOf(location / "Set" / "DISC.Dat"), FALSE, two));
    ASSERT_TRUE(ArchiveInfoFile(PathOf(location / "Set" / "final.DAT"), FALSE, three));
    std::ofstream(location / "Set" / "Album.LMV") << "album";
    std::ofstream(location / "Set" / "items" / "3" / "a.jpg") << "photo";
    // A linked folder whose target holds a set is not looked into.
    fs::create_directories(location / "away" / "hidden");
    // The copied catalogue itself lies two folders below the location, while the link to its
    // folder lies one below, level with "Set". A search that entered links would therefore report
    // a second catalogue.
    fs::copy_file(location / "Set" / "ARCHIVE.DAT", location / "away" / "hidden" / "archive.dat");
    fs::create_directory_symlink(location / "away" / "hidden", location / "linked");

    CStringArray catalogues;
    RestoreSet::FindFiles(PathOf(location), 1, u"archive.dat", catalogues);
    EXPECT_EQ(Sorted(catalogues), (std::set<CString>{PathOf(location / "Set" / "ARCHIVE.DAT")}));
    std::unique_ptr<RestoreSet> set = RestoreSet::Load(catalogues[0], u".lmv");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->discNumber, 2u);
    EXPECT_EQ(set->discCount, 3u);
    EXPECT_TRUE(set->isFinal);
    EXPECT_EQ(set->albumFile, PathOf(location / "Set" / "Album.LMV"));

    RestoreFileList files;
    files.Collect(*set);
    ASSERT_EQ(files.Entries().size(), 1u);
    EXPECT_EQ(files.Entries()[0].source, PathOf(location / "Set" / "items" / "3" / "a.jpg"));
    EXPECT_EQ(files.Entries()[0].destination, u"/p/a.jpg");
    EXPECT_TRUE(files.RestoresInPlace(files.Entries()[0]));
    // Relocate writes the new target into the entry it is given, so a copy is used and the
    // collected list stays as it was.
    RestoreFileList::Entry moved = files.Entries()[0];
    // The base ends in a separator here and has none in the GUID folder test; both must give a
    // single separator at the joint.
    ASSERT_TRUE(files.Relocate(moved, u"/new/base/"));
    EXPECT_EQ(moved.target, u"/new/base/p/a.jpg") << "the leading separator is dropped";
    EXPECT_EQ(RestoreFileList::LayoutOf(*set), RestoreFileList::BucketLayout);
}

TEST(RestoreFileListTest, TheGuidFolderLayoutsDrivesAndSharesOnlyEverGoUnderTheNewFolder)
{
    TestSupport::TestFolder folder;
    const fs::path set = fs::canonical(folder.Path());
    const GUID id = CreateGuid();
    const std::string guid = GuidToString(id).ToUtf8();
    // The same GUID identifies the catalogue's archive and names the folder that holds its files,
    // which is how Collect can find them.
    ArchiveHistory history;
    ASSERT_TRUE(TestSupport::WriteGuidFolderCatalogue(
        set / "archive.dat", history,
        {id, ArchiveMethodFull, u"Old", COleDateTime(2008, 1, 1, 0, 0, 0), u"C:/Albums/Old.lmv",
         {u"C:\\Photos\\a.jpg", u"\\\\server\\share\\b.jpg"}}));
    // The drive letter becomes a folder without its colon, and a share's path goes under
    // "Network": "C:\Photos\a.jpg" is stored as "C/Photos/a.jpg" below the GUID folder.
    folder.Write(guid + "/C/Photos/a.jpg", "a");
    folder.Write(guid + "/Network/server/share/b.jpg", "b");
    // The map comparison at the end fails if this file is collected, since it holds exactly two
    // places.
    folder.Write("elsewhere/c.jpg", "not below the GUID folder");
    std::unique_ptr<RestoreSet> loaded = RestoreSet::Load(PathOf(set / "archive.dat"), u".lmv");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(RestoreFileList::LayoutOf(*loaded), RestoreFileList::GuidFolderLayout);
    RestoreFileList files;
    files.Collect(*loaded);
    // Keying the targets by destination makes the result independent of the order in which Collect
    // lists the files.
    std::map<CString, CString> byDestination;
    for (RestoreFileList::Entry& entry : files.Entries()) {
        // A drive or share path names no place on this system, so these entries must be given a
        // new folder before they can be written.
        EXPECT_FALSE(files.RestoresInPlace(entry)) << entry.destination.ToUtf8();
        ASSERT_TRUE(files.Relocate(entry, u"/new/base"));
        byDestination[entry.destination] = entry.target;
    }
    // The places as the older system named them, with backslashes.
    EXPECT_EQ(byDestination, (std::map<CString, CString>{{u"C:\\Photos\\a.jpg", u"/new/base/C/Photos/a.jpg"},
                                                         {u"\\\\server\\share\\b.jpg", u"/new/base/Network/server/share/b.jpg"}}));
}

TEST(RestoreFileListTest, ARelocatedPathStaysInsideTheNewFolder)
{
    RestoreFileList files;
    // Joined to the base, the first path would resolve to "/etc/a.jpg" and the second to
    // "/new/a.jpg", both outside "/new/base". The last two name no file at all.
    for (const char16_t* destination : {u"/../../etc/a.jpg", u"/x/../../a.jpg", u"/", u""}) {
        // The last value is the target, which starts out equal to the destination.
        RestoreFileList::Entry entry{u"/set/items/0/a.jpg", destination, CString(), destination};
        EXPECT_FALSE(files.Relocate(entry, u"/new/base")) << CString(destination).ToUtf8();
        // A refused Relocate leaves the target as it was, so the entry holds no half-built path.
        EXPECT_EQ(entry.target, CString(destination));
    }
}

} // namespace
