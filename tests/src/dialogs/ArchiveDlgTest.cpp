// Archive: the counts and the choice it opens on, local copies of files on network drives, the
// archive set a backup to a folder writes (catalogue, info files, buckets, the album file) and
// its name, incremental backups, failed or cancelled copies that leave nothing behind and the
// dialog open for another location, and sets a stopped backup left, offered to the trash.
#include <gtest/gtest.h>

#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/ui/Resources.h"
#include "platform/core/ShellFileOperation.h"
#include "platform/core/Trash.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/archive/ArchiveFile.h"
#include "src/archive/ArchiveHistory.h"
#include "src/archive/ArchiveSetFiles.h"
#include "src/controls/ArchiveDrivePickerListBox.h"
#include "src/dialogs/ArchiveDlg.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/RevertHistory.h"
#include "src/items/TempAlbumItem.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/import/ItemAddFixture.h"
#include "tests/support/ScriptedModal.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using ItemFixtures::PathOf;

// The host is asked for while the namespace's objects are set up, so it is there before a test
// opens a dialog. Each test here asserts the result first and stops at once without a host.
const bool g_qt = TestSupport::UseQtHost();

// The tests compare this path with the keys of an ArchiveFileMap and pass it to GetLocalCopyPath,
// so both must use the same form of the name.
CString FilePathOf(const AlbumItem* item)
{
    return item->GetStatus()->GetFileName(FALSE);
}

// What a scripted dialog that its steps left open ends with.
constexpr INT_PTR StillOpen = -2;

// The dialog under test with its controls open to scripted steps. The helpers use the result of
// GetDlgItem unchecked, so an id must belong to a control the dialog has.
class ScriptedArchive : public TestSupport::ScriptedModal<ArchiveDlg, ScriptedArchive> {
public:
    using ScriptedModal::ScriptedModal;
    bool Enabled(int id) { return GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    bool Checked(int id) { return GetDlgItem(id)->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED; }
    CString Text(int id)
    {
        CString text;
        GetDlgItem(id)->GetWindowText(text);
        return text;
    }
    // Imitates a user's click: a radio button first takes its new state, then the dialog gets the
    // command a button sends.
    void Click(int id)
    {
        // BM_SETCHECK changes only the button it is sent to, so both radio buttons are set.
        // Click(IDC_ARCHIVE_CHANGED) checks that one and clears IDC_ARCHIVE_ALL, and the handler
        // finds a consistent pair.
        if (id == IDC_ARCHIVE_CHANGED || id == IDC_ARCHIVE_ALL) {
            for (int radio : {int(IDC_ARCHIVE_CHANGED), int(IDC_ARCHIVE_ALL)})
                GetDlgItem(radio)->SendMessage(BM_SETCHECK, radio == id ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        // Posted, not sent: the command waits in the queue and is handled after Click has
        // returned. A step must therefore not expect the effect of its own click; a later step or
        // the end of DoModal shows it.
        PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(id)->GetSafeHwnd()));
    }
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so existence is checked separately where the two must be told apart.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Stops or breaks the copy of the set at the file given.
struct CopyTrouble : ShellFileProgress {
    // Counts from 0 over the whole set. All the fields are static because the progress object is
    // made through a plain function pointer and the test never holds it; they keep their values
    // between runs, so each case sets them again.
    static inline size_t at = 0;
    static inline bool cancel = false;
    static inline int made = 0;
    static inline std::vector<CString> removed;
    static ShellFileProgress* Make(HWND, UINT, size_t)
    {
        // Counts the copy operations begun, which lets a test see that one operation carries the
        // whole set.
        ++made;
        return new CopyTrouble;
    }
    // Lets the files before and after the chosen one through. At the chosen one it either returns
    // FALSE, which cancels the operation, or deletes the source and returns TRUE, so that the copy
    // itself has to fail.
    BOOL Step(size_t index, size_t, LPCTSTR from) override
    {
        if (index != at)
            return TRUE;
        if (cancel)
            return FALSE;
        // The source goes away between the listing and its copy, as a file on a drive pulled out does.
        removed.emplace_back(from);
        DeleteFile(from);
        return TRUE;
    }
};

// Gives each test a document with a saved album and one pretend drive mounted at the backup
// folder. The hooks for drives, message boxes and copy progress outlive a test object, so the
// constructor sets them and the destructor puts them back.
class ArchiveDlgTest : public ItemAddTest {
protected:
    ArchiveDlgTest()
    {
        // The tests use GetArchiveHistory() without a null check, so a document that has none yet
        // is started anew here.
        if (doc.GetArchiveHistory() == nullptr)
            doc.OnNewDocument();
        backup = folder / "backup";
        fs::create_directories(backup);
        // One line in the mountinfo format mounts the backup folder read-write as /dev/sdb1. The
        // picker thus has a single drive to offer, and the dialog opens with the backup folder
        // chosen.
        std::ofstream(folder / "mountinfo") << "30 1 8:17 / " << backup.string() << " rw - ext4 /dev/sdb1 rw\n";
        Drives::DriveRoots roots;
        roots.mountInfoFile = (folder / "mountinfo").string();
        // The block and label folders lie below the test folder as well, so the disks of the
        // machine running the test do not change the list.
        roots.blockFolder = (folder / "block").string();
        roots.labelLinkFolder = (folder / "by-label").string();
        roots.askLabelService = false;
        ArchiveDrivePickerListBox::SetDriveRoots(roots);
        // The album needs a real file, as the set takes a copy of it; its name without the
        // extension is also the label the dialog proposes, "My Album".
        albumPath = Write("album/My Album.lmv", "album contents");
        doc.SetPathName(albumPath);
        SetMessageBoxAnswer([this](const CString& text, const CString& caption, UINT type) {
            messages.push_back(text);
            captions.push_back(caption);
            types.push_back(type);
            // MB_TYPEMASK strips the icon bits, so a Yes/No question is recognised whatever icon
            // it has and gets questionAnswer; other boxes are closed with OK.
            return (type & MB_TYPEMASK) == MB_YESNO ? questionAnswer : IDOK;
        });
        // Tests start with no progress maker set. The maker that was there is kept for the
        // destructor.
        previousProgress = SetShellFileProgressMaker(nullptr);
    }
    // The message box answer captures this, so it must be removed before the fixture is gone.
    // Releasing the items gives back the references AddItem took.
    ~ArchiveDlgTest() override
    {
        SetShellFileProgressMaker(previousProgress);
        SetMessageBoxAnswer(nullptr);
        ArchiveDrivePickerListBox::SetDriveRoots(Drives::DriveRoots());
        Drives::SetSources(std::string(), std::string());
        for (AlbumItem* item : items)
            item->Release();
    }

    // Writes a photo whose text is made from its name, such as "photo p/a.jpg", so a copy found in
    // a set can be traced to its source. Kept originals get "kept " and their name, and go into
    // the item's revert history.
    AlbumItem* AddItem(const std::string& name, const std::vector<std::string>& kept = {},
                       const COleDateTime& modified = COleDateTime(2020, 1, 1, 0, 0, 0))
    {
        auto* item = new AlbumItem;
        // This reference belongs to the fixture, so the pointers in items stay valid until the
        // destructor whatever the document does with its own.
        item->AddRef();
        item->CreateStatus()->SetPath(Write(name, "photo " + name));
        // Only the item's record gets this date; the file on disk keeps the time it was written.
        // Tests can so make an item old or new without touching its file.
        item->GetStatus()->SetLocalDate(AlbumItemDateFileModified, modified);
        item->CreateRevertHistory();
        for (const std::string& keptName : kept)
            item->GetRevertHistory()->AddPath(Write(keptName, "kept " + keptName), TRUE);
        CPtrArray one;
        one.Add(item);
        doc.AppendItems(one);
        items.push_back(item);
        return item;
    }
    // Lists the items in the order they were added. The array holds bare pointers and takes no
    // references.
    CPtrArray AllItems() const
    {
        CPtrArray all;
        for (AlbumItem* item : items)
            all.Add(item);
        return all;
    }
    // Runs the dialog over the items with the steps, then OK.
    INT_PTR Run(const CPtrArray& over, std::function<void(ScriptedArchive&)> check = nullptr)
    {
        // A new dialog for each run, so it opens on the history the previous run left.
        ScriptedArchive dialog(over);
        if (check)
            dialog.steps.push_back(check);
        // OK comes after the check. If the dialog refuses it and no step is left, DoModal returns
        // StillOpen.
        dialog.steps.push_back([](ScriptedArchive& d) { d.Click(IDOK); });
        const INT_PTR result = dialog.DoModal();
        // The flag is read and then cleared, so that modifiedByRun tells of this run alone and not
        // of an earlier backup.
        modifiedByRun = doc.IsModified() != FALSE;
        doc.SetModifiedFlag(FALSE);
        return result;
    }
    // Returns everything directly inside the backup folder, whether it is a set or not. Directory
    // order is unspecified, so the list is sorted; a name then comes before the same name with "
    // (0)" behind it.
    std::vector<fs::path> Sets() const
    {
        std::vector<fs::path> sets;
        for (const auto& entry : fs::directory_iterator(backup))
            sets.push_back(entry.path());
        std::sort(sets.begin(), sets.end());
        return sets;
    }
    // Looks one level deep and takes folders as well as files, so comparing the result with a full
    // set also catches entries that should not be there.
    static std::set<std::string> Names(const fs::path& folder)
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    fs::path backup;
    CString albumPath;
    std::vector<AlbumItem*> items;
    // The message box answer fills these and types together, one entry for each box in the order
    // shown.
    std::vector<CString> messages, captions;
    std::vector<UINT> types;
    ShellFileProgressMaker previousProgress = nullptr;
    bool modifiedByRun = false;
    // The default, No, leaves an unfinished set where it is unless a test chooses otherwise.
    int questionAnswer = IDNO;
};

// Expected texts come from the same resources as the dialog's, so a change of wording does not
// break the tests.
CString Message(UINT id)
{
    return LoadResString(id);
}

TEST_F(ArchiveDlgTest, AFullBackupWritesTheWholeSetAndTheAlbumRemembersIt)
{
    ASSERT_TRUE(g_qt);
    for (int i = 0; i < 20; ++i) {
        // The names repeat after ten: number 3 is photos/a/IMG_3.JPG and number 13 is
        // photos/b/IMG_3.JPG. One folder cannot hold both, which forces a second bucket.
        const std::string name = "photos/" + std::string(i < 10 ? "a/" : "b/") + "IMG_" + std::to_string(i % 10) + ".JPG";
        if (i == 3)
            AddItem(name, {"photos/a/IMG_3_BAK_1.JPG", "photos/IMG_3_BAK_1.JPG"});
        else
            AddItem(name);
    }
    // A kept original deleted since, and an item on a disc.
    items[5]->GetRevertHistory()->AddPath(PathOf(folder / "photos" / "gone_BAK_.JPG"), FALSE);
    // The item with a disc label stays in the session and in its file map, but its file is not
    // copied.
    items[7]->GetStatus()->SetCDLabel(u"Trip");

    const CString location = PathOf(backup) + u"/";
    const INT_PTR result = Run(AllItems(), [&](ScriptedArchive& d) {
        // With no earlier backup there is nothing to compare against, so only the full backup can
        // be chosen.
        EXPECT_TRUE(d.Checked(IDC_ARCHIVE_ALL));
        EXPECT_FALSE(d.Enabled(IDC_ARCHIVE_CHANGED));
        EXPECT_FALSE(d.Enabled(IDC_ARCHIVE_CHANGED_COUNT));
        EXPECT_EQ(d.Text(IDC_ARCHIVE_ALL_COUNT), u"20 photo(s)");
        EXPECT_EQ(d.Text(IDC_ARCHIVE_LABEL), u"My Album");
        CString chosen;
        d.GetLocation().GetSelectedPath(chosen);
        EXPECT_EQ(chosen, location);
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(messages, std::vector<CString>{Message(IDS_WRITE_SUCCEEDED)});
    EXPECT_EQ(captions[0], Message(IDS_ARCHIVE));
    EXPECT_EQ(types[0] & MB_ICONMASK, 0u);

    const std::vector<fs::path> sets = Sets();
    // Asserted, since sets[0] is used from here on.
    ASSERT_EQ(sets.size(), 1u);
    // The first set of a day carries just the date; a number is added only when that name is
    // taken.
    const std::string expectedName =
        "Lumivault " + COleDateTime::GetCurrentTime().Format(u"%#x").ToUtf8();
    EXPECT_EQ(sets[0].filename().string(), expectedName);
    EXPECT_EQ(Names(sets[0]), (std::set<std::string>{"Archive.dat", "Disc.dat", "Final.dat", "items", "My Album.lmv"}));
    // The length is given because a string built from the literal alone would end at its first
    // zero byte.
    EXPECT_EQ(Read(sets[0] / "Disc.dat"), std::string("\x01\x01\x00\x00\x00", 5));
    EXPECT_EQ(Read(sets[0] / "Final.dat"), std::string("\x01\x01\x00\x00\x00", 5));
    EXPECT_EQ(Read(sets[0] / "My Album.lmv"), "album contents");

    ASSERT_EQ(doc.GetArchiveHistory()->GetCount(), 1);
    ArchiveSession* session = doc.GetArchiveHistory()->GetSession(0);
    EXPECT_EQ(session->GetMethod(), ArchiveMethodFull);
    // All 20 items count, the one on the disc included, though only 19 photos are copied.
    EXPECT_EQ(session->GetItemCount(), 20);
    EXPECT_EQ(session->GetAlbumItemIds().GetSize(), 20);
    EXPECT_EQ(session->GetLabel(), u"My Album");
    EXPECT_TRUE(modifiedByRun);
    ArchiveFileMap files;
    // The map leads from an original path to a pair: the bucket number and the name the file is
    // stored under. The copy of an entry is therefore at items/<first>/<second>.
    session->GetFileMap(files, FALSE, FALSE);
    // Every file of the map but the disc item's is in its bucket, byte for byte.
    int copied = 0;
    for (const auto& [original, stored] : files) {
        const fs::path copy = sets[0] / "items" / std::to_string(stored.first) / stored.second.ToUtf8();
        if (original == FilePathOf(items[7])) {
            EXPECT_FALSE(fs::exists(copy));
            continue;
        }
        ASSERT_TRUE(fs::exists(copy)) << copy;
        EXPECT_EQ(Read(copy), Read(original.ToUtf8()));
        ++copied;
    }
    // Twenty photos less the one on the disc, plus the two kept originals of item 3.
    EXPECT_EQ(copied, 19 + 2);
    // A kept original that no longer exists is left out of the map, so nothing tries to copy it.
    EXPECT_EQ(files.count(PathOf(folder / "photos" / "gone_BAK_.JPG")), 0u);
    // Ten names, each in two folders: buckets 0 and 1.
    EXPECT_EQ(Names(sets[0] / "items"), (std::set<std::string>{"0", "1"}));

    // The catalogue holds the history before the backup (none) and the new session.
    std::unique_ptr<ArchiveHistory> before;
    std::unique_ptr<ArchiveSession> written;
    ReadArchiveCatalogue(PathOf(sets[0] / "Archive.dat"), before, written);
    EXPECT_EQ(before->GetCount(), 0);
    // The same id in the catalogue and in the album ties the set on disk to the session the album
    // remembers.
    EXPECT_EQ(written->GetSessionId(), session->GetSessionId());
}

// Follows one album through four backups: full, two incremental and full again, with the history
// growing to three sessions and then falling back to one.
TEST_F(ArchiveDlgTest, ASecondBackupOnTheSameDayIsNumberedAndAnIncrementalOneTakesOnlyWhatChanged)
{
    ASSERT_TRUE(g_qt);
    AlbumItem* old = AddItem("p/old.jpg", {}, COleDateTime(2001, 1, 1, 0, 0, 0));
    AlbumItem* edited = AddItem("p/edited.jpg", {}, COleDateTime(2001, 1, 1, 0, 0, 0));
    EXPECT_EQ(Run(AllItems()), IDOK);

    // Edited after the full backup, and added after it with an old file.
    edited->GetStatus()->SetLocalDate(AlbumItemDateFileModified, COleDateTime::GetCurrentTime() + COleDateTimeSpan(1, 0, 0, 0));
    // The file is dated before the first backup, so its date cannot make it count; it is taken
    // because no session holds the item.
    AlbumItem* added = AddItem("p/added.jpg", {}, COleDateTime(2000, 1, 1, 0, 0, 0));
    EXPECT_EQ(Run(AllItems(), [](ScriptedArchive& d) {
                  EXPECT_TRUE(d.Enabled(IDC_ARCHIVE_CHANGED));
                  // The edited and the added photo make 2 of the 3; the old one is unchanged since
                  // the full backup.
                  EXPECT_EQ(d.Text(IDC_ARCHIVE_CHANGED_COUNT), u"2 photo(s)");
                  EXPECT_EQ(d.Text(IDC_ARCHIVE_ALL_COUNT), u"3 photo(s)");
                  d.Click(IDC_ARCHIVE_CHANGED);
              }),
              IDOK);
    const std::vector<fs::path> sets = Sets();
    ASSERT_EQ(sets.size(), 2u);
    // Numbering starts at 0, so the second set of the day is the first to have a number.
    EXPECT_EQ(sets[1].filename().string(), sets[0].filename().string() + " (0)");
    EXPECT_EQ(Names(sets[1] / "items" / "0"), (std::set<std::string>{"added.jpg", "edited.jpg"}));
    ASSERT_EQ(doc.GetArchiveHistory()->GetCount(), 2);
    EXPECT_EQ(doc.GetArchiveHistory()->GetSession(1)->GetMethod(), ArchiveMethodIncremental);
    int index = -1;
    // The incremental session lists only what it took, so the untouched photo is not found in it.
    EXPECT_FALSE(doc.GetArchiveHistory()->GetSession(1)->FindItem(old, index));
    EXPECT_TRUE(doc.GetArchiveHistory()->GetSession(1)->FindItem(added, index));

    // A second incremental, then a full one: one session stays.
    EXPECT_EQ(Run(AllItems(), [](ScriptedArchive& d) { d.Click(IDC_ARCHIVE_CHANGED); }), IDOK);
    EXPECT_EQ(doc.GetArchiveHistory()->GetCount(), 3);
    // A full backup needs no earlier one, so it replaces the three sessions instead of becoming a
    // fourth.
    EXPECT_EQ(Run(AllItems()), IDOK);
    ASSERT_EQ(doc.GetArchiveHistory()->GetCount(), 1);
    EXPECT_EQ(doc.GetArchiveHistory()->GetSession(0)->GetMethod(), ArchiveMethodFull);
}

TEST_F(ArchiveDlgTest, AnOldestIncrementalSessionOffersOnlyTheFullBackup)
{
    ASSERT_TRUE(g_qt);
    AddItem("p/a.jpg");
    // A history that begins with an incremental session has no full backup for a further increment
    // to build on.
    auto* incremental = new ArchiveSession;
    incremental->SetMethod(ArchiveMethodIncremental);
    doc.GetArchiveHistory()->AddSession(incremental);
    // Run would add a click on OK; this test has to end with Cancel, so it drives the dialog
    // itself.
    ScriptedArchive dialog(AllItems());
    dialog.steps.push_back([](ScriptedArchive& d) {
        EXPECT_TRUE(d.Checked(IDC_ARCHIVE_ALL));
        EXPECT_FALSE(d.Enabled(IDC_ARCHIVE_CHANGED));
        EXPECT_FALSE(d.Enabled(IDC_ARCHIVE_CHANGED_COUNT));
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(Sets().empty());
    // The one session is the one added above: Cancel neither writes a set nor touches the history.
    EXPECT_EQ(doc.GetArchiveHistory()->GetCount(), 1);
}

TEST_F(ArchiveDlgTest, AFailedOrCancelledCopyLeavesNoSetAndTheHistoryAsItWas)
{
    ASSERT_TRUE(g_qt);
    // Three photo files in all, so the set's indexes are 0 and 1 for the catalogue and disc info,
    // 2 to 4 for the photos, 5 for the album and 6 for the final info. The cases below hit 3, 4
    // and 5.
    AddItem("p/a.jpg", {"p/a_BAK_1.jpg"});
    AddItem("p/b.jpg");
    SetShellFileProgressMaker(&CopyTrouble::Make);
    struct Case {
        const char* name;
        bool cancel;
        size_t at;
    };
    // The catalogue and disc info go first, then the photos, the album and the final info.
    for (const Case& c : {Case{"a photo vanishes", false, 3}, Case{"cancelled", true, 4}, Case{"album", false, 5}}) {
        SCOPED_TRACE(c.name);
        messages.clear();
        CopyTrouble::cancel = c.cancel;
        CopyTrouble::at = c.at;
        CopyTrouble::removed.clear();
        CopyTrouble::made = 0;
        EXPECT_EQ(Run(AllItems()), StillOpen) << "the dialog stays for another location";
        // One operation for the set is what allows a failure at a late file to undo the files
        // before it.
        EXPECT_EQ(CopyTrouble::made, 1);
        EXPECT_EQ(messages, std::vector<CString>{Message(IDS_COULD_NOT_CREATE_DIRECTORY)});
        EXPECT_EQ(types.back() & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
        EXPECT_TRUE(Sets().empty());
        EXPECT_EQ(doc.GetArchiveHistory()->GetCount(), 0);
        // Puts the deleted source back so that the next case starts with every file present. Write
        // takes a name below the test folder, hence the relative path.
        for (const CString& path : CopyTrouble::removed)
            Write(fs::relative(fs::path(path.ToUtf8()), folder.Path()).string(), "again");
    }
}

// A backup into a folder that was stopped leaves a set without its final info file: the next
// backup there asks whether it goes to the trash, and passes finished sets, an earlier disc of a
// disc set and the user's other folders by.
TEST_F(ArchiveDlgTest, ASetABackupLeftUnfinishedIsOfferedToTheTrashBeforeTheNextBackup)
{
    ASSERT_TRUE(g_qt);
    AddItem("p/a.jpg");
    // A real backup supplies valid files from which the partial sets below are built.
    EXPECT_EQ(Run(AllItems()), IDOK);
    const fs::path finished = Sets()[0];
    // Builds a set without Final.dat and without the album file. The ASSERT inside leaves only
    // this lambda, which must therefore return nothing.
    const auto part = [&](const fs::path& set, DWORD disc) {
        fs::create_directories(set / "items" / "0");
        fs::copy_file(finished / "Archive.dat", set / "Archive.dat");
        ASSERT_TRUE(ArchiveInfoFile(PathOf(set / "Disc.dat"), FALSE, disc));
        fs::copy_file(finished / "items" / "0" / "a.jpg", set / "items" / "0" / "a.jpg");
    };
    const fs::path stopped = backup / "Lumivault stopped", secondDisc = backup / "disc two", notes = backup / "notes";
    // This one lacks Final.dat just as the stopped set does, but it is disc 2, and no question
    // about it is expected.
    part(secondDisc, 2);
    fs::create_directories(notes);
    std::ofstream(notes / "archive.txt") << "not a set";
    struct Case {
        const char* name;
        int answer;
        bool kept;
    };
    for (const Case& c : {Case{"No leaves it", IDNO, true}, Case{"Yes moves it to the trash", IDYES, false}}) {
        SCOPED_TRACE(c.name);
        // After the first case answered No the set is still there and is used again.
        if (!fs::exists(stopped))
            part(stopped, 1);
        messages.clear();
        types.clear();
        questionAnswer = c.answer;
        // Sets() counts every folder: finished, stopped, disc two and notes make 4. The first case
        // ends with 5; the second starts with 5, gains a set and loses the stopped one, and ends
        // with 5 again.
        const size_t setsBefore = Sets().size();
        EXPECT_EQ(Run(AllItems()), IDOK) << "the backup goes on either way";
        CString question;
        question.Format(Message(IDS_REMOVE_UNFINISHED_BACKUP), static_cast<LPCTSTR>(PathOf(stopped)));
        // Comparing the whole list shows that exactly one question was asked, so the finished set,
        // disc two and the notes were passed by.
        EXPECT_EQ(messages, (std::vector<CString>{question, Message(IDS_WRITE_SUCCEEDED)}));
        ASSERT_FALSE(types.empty());
        EXPECT_EQ(types[0], static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(fs::exists(stopped / "Archive.dat"), c.kept);
        EXPECT_EQ(Sets().size(), setsBefore + 1 - (c.kept ? 0 : 1)) << "a new set beside the others";
        EXPECT_TRUE(fs::exists(secondDisc / "Disc.dat"));
        EXPECT_TRUE(fs::exists(notes / "archive.txt"));
    }
    bool trashed = false;
    for (const Trash::Entry& entry : Trash::List())
        trashed = trashed || (entry.name == u"Lumivault stopped" && entry.originalFolder == PathOf(backup));
    EXPECT_TRUE(trashed) << "the stopped set is in the trash";
}

TEST_F(ArchiveDlgTest, APhotoWhoseFileIsGoneIsLeftOutAndTheOthersAreArchived)
{
    ASSERT_TRUE(g_qt);
    AddItem("p/a.jpg");
    AlbumItem* gone = AddItem("gone/b.jpg");
    // Removed only after the item was added, so the album still refers to it.
    fs::remove_all(folder / "gone");
    ArchiveDlg dialog(AllItems());
    // A missing file does not make an item a network one: it stays in the ordinary list and no
    // local copy is tried.
    EXPECT_EQ(dialog.GetItems().size(), 2u);
    EXPECT_TRUE(dialog.GetTempItems().empty());
    CString copyPath;
    EXPECT_FALSE(dialog.GetLocalCopyPath(FilePathOf(gone), copyPath));
    EXPECT_EQ(Run(AllItems()), IDOK);
    const std::vector<fs::path> sets = Sets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(Names(sets[0] / "items" / "0"), std::set<std::string>{"a.jpg"});
    // Both items are in the session although only one file could be stored.
    EXPECT_EQ(doc.GetArchiveHistory()->GetSession(0)->GetItemCount(), 2);
}

TEST_F(ArchiveDlgTest, ALocationThatCannotBeUsedIsRefused)
{
    ASSERT_TRUE(g_qt);
    AddItem("p/a.jpg");
    // The only drive is gone by the time of OK: nothing is chosen.
    ArchiveDrivePickerListBox::SetDriveRoots([&] {
        Drives::DriveRoots roots;
        // No file of this name is written, so the picker finds no drives. The roots set by the
        // constructor are replaced for this test.
        roots.mountInfoFile = (folder / "none").string();
        roots.askLabelService = false;
        return roots;
    }());
    EXPECT_EQ(Run(AllItems()), StillOpen) << "the dialog stays for another location";
    EXPECT_EQ(messages, std::vector<CString>{Message(IDS_ENTER_VALID_FOLDER)});
    EXPECT_EQ(doc.GetArchiveHistory()->GetCount(), 0);
}

TEST_F(ArchiveDlgTest, APhotoOnANetworkDriveIsArchivedFromItsLocalCopyWithTheItemsFileTimes)
{
    ASSERT_TRUE(g_qt);
    const fs::path share = folder / "share";
    fs::create_directories(share);
    // Two mounts: the root on a local ext4 disk and, inside it, the share on nfs. A path below
    // share belongs to the inner mount and so counts as a network file.
    std::ofstream(folder / "system-mounts") << "20 1 0:30 / / rw - ext4 /dev/sda1 rw\n"
                                            << "40 20 0:50 / " << share.string() << " rw - nfs server:/photos rw\n";
    // This table tells which files lie on a network drive; the drives offered as backup locations
    // still come from the picker's own roots.
    Drives::SetSources((folder / "system-mounts").string(), (folder / "no-block").string());
    AlbumItem* local = AddItem("p/local.jpg");
    AlbumItem* remote = AddItem("share/Remote.JPG", {"share/Remote_BAK_1.JPG"});
    // The file on disk was written just now, so finding this date on the copy shows that it came
    // from the item and not from the file.
    const COleDateTime stamped(2015, 6, 7, 8, 9, 10);
    remote->GetStatus()->SetLocalDate(AlbumItemDateFileModified, stamped);
    remote->GetStatus()->SetDate(AlbumItemDateFileModified, stamped);

    // The local copies are made by the constructor, so they can be examined before the dialog is
    // shown.
    ScriptedArchive dialog(AllItems());
    ASSERT_EQ(dialog.GetItems().size(), 1u);
    EXPECT_EQ(dialog.GetItems()[0].GetPtr(), local);
    ASSERT_EQ(dialog.GetTempItems().size(), 1u);
    const TempAlbumItem* copy = dialog.GetTempItems()[0];
    EXPECT_EQ(copy->GetItem(), remote);
    // The copy keeps the name the set stores the photo under.
    EXPECT_EQ(PathFileName(copy->GetPath()), u"Remote.JPG");
    EXPECT_EQ(Read(copy->GetPath().ToUtf8()), "photo share/Remote.JPG");
    // The kept original is copied as well; second is the path of its local copy.
    ASSERT_EQ(copy->GetPairCount(), 1);
    EXPECT_EQ(Read(copy->GetPair(0).second.ToUtf8()), "kept share/Remote_BAK_1.JPG");
    struct stat st {};
    ASSERT_EQ(::stat(copy->GetPath().ToUtf8().c_str(), &st), 0);
    FILETIME written {};
    written = FileSystem::ToFileTime(st.st_mtim);
    // FileTimeToSystemTime does no time zone conversion, so the stamp is compared in UTC.
    SYSTEMTIME system {};
    FileTimeToSystemTime(&written, &system);
    EXPECT_EQ(COleDateTime(system), stamped);
    // The item's folder is asked about, so a local file is never copied.
    CString ignored;
    EXPECT_FALSE(dialog.GetLocalCopyPath(FilePathOf(local), ignored));

    ArchiveDlg::Files files;
    std::unique_ptr<ArchiveSession> session = dialog.BuildSession(dialog.GetItems(), dialog.GetTempItems());
    ArchiveFileMap fileMap;
    session->GetFileMap(fileMap, FALSE, FALSE);
    dialog.GetArchiveFiles(u"Set", remote, fileMap, files);
    ASSERT_EQ(files.size(), 2u);
    // The session knows the photo by its path on the share, but the file to be read is the local
    // copy.
    EXPECT_EQ(files[0]->GetSourcePath(), copy->GetPath());
    EXPECT_EQ(files[0]->GetStoredPath(), u"Set/items/0/Remote.JPG");

    dialog.steps.push_back([](ScriptedArchive& d) { d.Click(IDOK); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const std::vector<fs::path> sets = Sets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(Read(sets[0] / "items" / "0" / "Remote.JPG"), "photo share/Remote.JPG");
    EXPECT_EQ(Read(sets[0] / "items" / "0" / "Remote_BAK_1.JPG"), "kept share/Remote_BAK_1.JPG");
}

TEST_F(ArchiveDlgTest, TheDialogHoldsItsItemsReadLockedAndRemovesItsWorkFiles)
{
    ASSERT_TRUE(g_qt);
    AlbumItem* item = AddItem("p/a.jpg");
    CString work;
    {
        // The inner block ends the dialog's life, so the state after its destructor can be checked
        // below.
        ArchiveDlg dialog(AllItems());
        // Bit 0 is set while the dialog exists, from its construction on and without its being
        // shown.
        EXPECT_EQ(item->GetLockFlags() & 1, 1u);
        work = dialog.GetWorkFolder();
        EXPECT_TRUE(fs::is_directory(work.ToUtf8()));
    }
    EXPECT_EQ(item->GetLockFlags(), 0u);
    EXPECT_FALSE(fs::exists(work.ToUtf8()));
}

} // namespace
