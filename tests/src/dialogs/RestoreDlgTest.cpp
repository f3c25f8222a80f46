// Restore: the scan of a location (sets at its top and one folder down, newest first, the
// selection kept across rescans, the descriptions and OK's state, a stopped backup told from an
// earlier disc), a set backed up and restored
// to its places byte for byte with its times and history, relocation under a chosen folder with
// the album's paths following, the questions for earlier sets and discs, the report of what is
// missing, and sets whose paths try to write elsewhere.
#include <gtest/gtest.h>

#include "outside/common/CompressionFile.h"
#include "platform/archive/File.h"
#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "platform/core/ShellFileOperation.h"
#include "platform/core/Trash.h"
#include "platform/ui/DeviceChange.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/archive/ArchiveHistory.h"
#include "src/archive/ArchiveSetFiles.h"
#include "src/base/ShortDatePartOrder.h"
#include "src/controls/ArchiveDrivePickerListBox.h"
#include "src/dialogs/ArchiveDlg.h"
#include "src/dialogs/RestoreDlg.h"
#include "src/dialogs/RestoreErrorReportDlg.h"
#include "src/document/DocManager.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/RevertHistory.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/import/ItemAddFixture.h"
#include "tests/support/BackupDrive.h"
#include "tests/support/DialogAnswers.h"
#include "tests/support/GuidFolderCatalogue.h"
#include "tests/support/RecordArchive.h"
#include "tests/support/ScriptedModal.h"

#include <sys/stat.h>

#include <climits>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using ItemFixtures::PathOf;

// Initialised before the first test runs, so the Qt host is in place by the time a dialog is made.
// Tests that depend on it assert this value first.
const bool g_qt = TestSupport::UseQtHost();

// Reads in binary, so the bytes come back unchanged. A file that cannot be opened gives an empty
// string, not an error, so comparing with non-empty content also shows that the file exists.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

CString Text(UINT id)
{
    return LoadResString(id);
}

class ScriptedArchive : public TestSupport::ScriptedModal<ArchiveDlg, ScriptedArchive> {
public:
    using ScriptedModal::ScriptedModal;
};

class ScriptedRestore : public TestSupport::ScriptedModal<RestoreDlg, ScriptedRestore> {
public:
    using ScriptedModal::ScriptedModal;
    bool Enabled(int id) { return GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Sets the state of every row, not just the wanted one, so that exactly one stays selected. A
    // row outside the list clears the selection.
    void Select(int row)
    {
        for (int other = 0; other < GetList().GetItemCount(); ++other)
            GetList().SetItemState(other, other == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
    CString RowText(int row, int column) { return GetList().GetItemText(row, column); }
    // Posts the notification, so the handler runs from the message loop after the calling step has
    // returned. A restore started by OK therefore does not run inside the step.
    void Click(int id)
    {
        PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(id)->GetSafeHwnd()));
    }

    std::vector<CString> reported;
    INT_PTR reportAnswer = IDOK;
    std::function<void(ScriptedRestore&)> whileReporting;

protected:
    // Stands in for the report dialog: keeps the missing paths, lets the test act while the
    // restore is still waiting for an answer, then returns the prepared answer. With IDOK the
    // restore keeps what came back, with IDCANCEL it gives the album up.
    INT_PTR ReportMissing(const CStringArray& paths) override
    {
        reported.assign(paths.begin(), paths.end());
        if (whileReporting)
            whileReporting(*this);
        return reportAnswer;
    }
};

// The save dialog of the document manager, answered with a name.
class SaveAnswer : public FileDialogSeam {
public:
    // An empty answer acts as a cancelled dialog. The request is recorded in both cases, so a test
    // can tell a cancelled question from one that was never asked.
    BOOL Run(const FileDialogRequest& request, CString& chosen) override
    {
        requests.push_back(request);
        chosen = answer;
        return answer.IsEmpty() ? FALSE : TRUE;
    }
    std::vector<FileDialogRequest> requests;
    CString answer;
};

class RestoreDlgTest : public ItemAddTest {
protected:
    // The root is made canonical because the tests compare paths as text, and a link in the
    // temporary folder's path would make equal places look different.
    RestoreDlgTest() : root(fs::canonical(folder.Path())), manager(doc, user, &saveDialogs, nullptr)
    {
        doc.SetSettings(nullptr, &user);
        doc.OnNewDocument();
        backup = root / "backup";
        fs::create_directories(backup);
        TestSupport::InstallBackupDrive(root, backup);
        // The text and caption are recorded first, then onMessage can change the drive while the
        // question is open, and only then is the answer given. Once messageAnswers is empty, each
        // box is answered with OK.
        SetMessageBoxAnswer([this](const CString& text, const CString& caption, UINT) {
            messages.push_back(text);
            captions.push_back(caption);
            if (onMessage)
                onMessage(text);
            return messageAnswers.empty() ? IDOK : Next(messageAnswers);
        });
        previousProgress = SetShellFileProgressMaker(nullptr);
    }
    // Puts back the process-wide hooks, because the message box answer captures this object and
    // must not outlive it. Write permission is returned here, before the base class and its
    // temporary folder are destroyed, so that the folder's contents can be deleted.
    ~RestoreDlgTest() override
    {
        SetShellFileProgressMaker(previousProgress);
        SetMessageBoxAnswer(nullptr);
        ArchiveDrivePickerListBox::SetDriveRoots(Drives::DriveRoots());
        Drives::SetSources(std::string(), std::string());
        for (AlbumItem* item : items)
            item->Release();
        for (const fs::path& path : readOnly)
            fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
    }
    // Takes the oldest answer off the queue. The queue must not be empty, which the message box
    // hook checks before it calls.
    static int Next(std::deque<int>& answers)
    {
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // An item of a photo whose file's time is the one the album stores for it.
    AlbumItem* AddItem(const fs::path& path, const std::vector<fs::path>& kept = {})
    {
        auto* item = new AlbumItem;
        // This reference belongs to the fixture, and is released either by LoseTheAlbum or by the
        // destructor.
        item->AddRef();
        fs::create_directories(path.parent_path());
        // The content includes the path, so each photo has bytes of its own and a file restored to
        // the wrong place is noticed.
        std::ofstream(path, std::ios::binary) << "photo " << path.string();
        item->CreateStatus()->SetPath(PathOf(path));
        item->GetStatus()->SetLocalDate(AlbumItemDateFileModified, COleDateTime(2019, 5, 6, 7, 8, 9));
        // Must follow the writing of the photo, which would otherwise set the modification time
        // anew.
        item->GetStatus()->ApplyFileTimes(PathOf(path), 3);
        item->CreateRevertHistory();
        for (const fs::path& keptPath : kept) {
            std::ofstream(keptPath, std::ios::binary) << "kept " << keptPath.string();
            item->GetRevertHistory()->AddPath(PathOf(keptPath), TRUE);
        }
        CPtrArray one;
        one.Add(item);
        doc.AppendItems(one);
        items.push_back(item);
        return item;
    }
    // Saves the album and backs up every item (or the new and changed ones) into the backup drive.
    fs::path Backup(int method, const CString& label)
    {
        fs::create_directories(albumPath.parent_path());
        // Only the first backup gives the document its path. Later ones in a chain save to the
        // same album, so its archive history carries on.
        if (doc.GetPathName().IsEmpty())
            doc.SetPathName(PathOf(albumPath));
        EXPECT_TRUE(doc.OnSaveDocument(doc.GetPathName()));
        // Remembers what the drive held before, because the new set is recognised further down as
        // the one entry that was not there.
        std::set<fs::path> before;
        for (const auto& entry : fs::directory_iterator(backup))
            before.insert(entry.path());
        CPtrArray all;
        for (AlbumItem* item : items)
            all.Add(item);
        {
            ScriptedArchive dialog(all);
            dialog.steps.push_back([&](ScriptedArchive& d) {
                // Checks exactly one of the two buttons. For a full backup IDC_ARCHIVE_ALL gives
                // true == true and is checked, while IDC_ARCHIVE_CHANGED gives false == true and
                // is not. For an incremental one the two results change places.
                for (int radio : {int(IDC_ARCHIVE_CHANGED), int(IDC_ARCHIVE_ALL)})
                    d.GetDlgItem(radio)->SendMessage(BM_SETCHECK, (radio == IDC_ARCHIVE_ALL) == (method == ArchiveMethodFull) ? BST_CHECKED : BST_UNCHECKED, 0);
                d.GetDlgItem(IDC_ARCHIVE_LABEL)->SetWindowText(label);
                d.PostMessage(WM_COMMAND, IDOK, 0);
            });
            EXPECT_EQ(dialog.DoModal(), IDOK);
        }
        // Drops the messages of the backup itself, so that a test compares only those shown by the
        // restore.
        messages.clear();
        captions.clear();
        for (const auto& entry : fs::directory_iterator(backup))
            if (!before.count(entry.path()))
                return entry.path();
        // Reached only when the drive has no new entry. The test is marked as failed and gets an
        // empty path.
        ADD_FAILURE() << "no set was written";
        return {};
    }
    // The album and its photos gone, and a new album open in their place.
    void LoseTheAlbum()
    {
        std::map<fs::path, std::string> bytes;
        for (AlbumItem* item : items) {
            // The paths come from the items, so the files have to go before the items are
            // released. Removing a path that does not exist is no error, which lets items that
            // name another system's drive pass through here.
            fs::remove(item->GetStatus()->GetFileName(FALSE).ToUtf8());
            for (int k = 0; item->GetRevertHistory() && k < item->GetRevertHistory()->GetCount(); ++k)
                fs::remove(item->GetRevertHistory()->GetRevertItem(k)->GetPath().ToUtf8());
        }
        fs::remove(albumPath);
        for (AlbumItem* item : items)
            item->Release();
        // Without this the destructor would release the same items a second time.
        items.clear();
        doc.OnNewDocument();
    }
    // Runs the dialog: the checks, then OK on the selected set.
    INT_PTR Restore(std::function<void(ScriptedRestore&)> check = nullptr)
    {
        // The dialog lives only for this call, so the prepared answers are copied in before it
        // runs and the reported paths are copied out after it. The check step runs before the
        // click on OK, while the list still shows the scan's result.
        ScriptedRestore dialog(&manager);
        dialog.reportAnswer = reportAnswer;
        dialog.whileReporting = whileReporting;
        if (check)
            dialog.steps.push_back(check);
        dialog.steps.push_back([](ScriptedRestore& d) { d.Click(IDOK); });
        const INT_PTR result = dialog.DoModal();
        reported = dialog.reported;
        return result;
    }
    // Keeps the album's order, which the test of the older chain compares item by item.
    std::vector<CString> AlbumFiles() const
    {
        std::vector<CString> paths;
        for (int i = 0; i < doc.GetItemCount(); ++i)
            paths.push_back(doc.GetItemAt(i)->GetStatus()->GetFileName(FALSE));
        return paths;
    }
    // Writes an archive set of a session into the folder.
    static void WriteSet(const fs::path& setFolder, ArchiveHistory& history, ArchiveSession& session, DWORD disc,
                         DWORD final, bool album = true)
    {
        // Builds the set from its parts without running a backup, so a test can leave some out.
        // The assertions leave only this helper when they fail, and the test that called it goes
        // on.
        fs::create_directories(setFolder);
        ASSERT_TRUE(WriteArchiveCatalogue(PathOf(setFolder / "Archive.dat"), history, session));
        ASSERT_TRUE(ArchiveInfoFile(PathOf(setFolder / "Disc.dat"), FALSE, disc));
        // A final count of 0 writes no Final.dat, which makes the set an earlier disc or an
        // unfinished backup. Any other value is stored as the number of discs.
        if (final != 0) {
            ASSERT_TRUE(ArchiveInfoFile(PathOf(setFolder / "Final.dat"), FALSE, final));
        }
        if (album)
            std::ofstream(setFolder / "Album.LMV") << "album";
    }

    // Members are initialised in the order they are declared: albumPath is built from root, and
    // manager receives user and saveDialogs, so these have to stay above the members that use
    // them.
    fs::path root, backup;
    fs::path albumPath = root / "album" / "My Album.lmv";
    CurrentUser user;
    SaveAnswer saveDialogs;
    LumivaultDocManager manager;
    std::vector<AlbumItem*> items;
    std::vector<CString> messages, captions, reported;
    std::deque<int> messageAnswers;
    std::function<void(const CString&)> onMessage;
    INT_PTR reportAnswer = IDOK;
    std::function<void(ScriptedRestore&)> whileReporting;
    // Folders a test has made read-only. Each has to be added here, or the destructor will not
    // give it back its write permission.
    std::vector<fs::path> readOnly;
    ShellFileProgressMaker previousProgress = nullptr;
};

// The caller owns the returned session and either keeps it in a unique_ptr or hands it to a
// history.
ArchiveSession* NewSession(const CString& label, const COleDateTime& date, int method, const CString& albumPath)
{
    auto* session = new ArchiveSession;
    session->SetLabel(label);
    session->SetDate(date);
    session->SetMethod(method);
    session->SetAlbumPath(albumPath);
    return session;
}

TEST_F(RestoreDlgTest, TheScanListsTheSetsAtTheTopAndOneFolderDownNewestFirst)
{
    ASSERT_TRUE(g_qt);
    ArchiveHistory none;
    std::unique_ptr<ArchiveSession> top(NewSession(u"Top", COleDateTime(2021, 3, 4, 0, 0, 0), ArchiveMethodFull, u"/a/x.lmv"));
    std::unique_ptr<ArchiveSession> sub(NewSession(u"Sub", COleDateTime(2022, 11, 5, 0, 0, 0), ArchiveMethodFull, u"/a/x.lmv"));
    std::unique_ptr<ArchiveSession> deep(NewSession(u"Deep", COleDateTime(2023, 1, 1, 0, 0, 0), ArchiveMethodFull, u"/a/x.lmv"));
    std::unique_ptr<ArchiveSession> partial(NewSession(u"Part", COleDateTime(2020, 1, 1, 0, 0, 0), ArchiveMethodFull, u"/a/x.lmv"));
    // One id without a matching photo is enough for the item count "1" expected in Top's row.
    top->GetAlbumItemIds().Add(CreateGuid());
    WriteSet(backup, none, *top, 1, 1);
    WriteSet(backup / "sub", none, *sub, 1, 1);
    // Two folders down is beyond the scan. Deep has the latest date of the first sets, so it would
    // head the list if it were found.
    WriteSet(backup / "one" / "two", none, *deep, 1, 1);
    WriteSet(backup / "part", none, *partial, 2, 0);
    fs::create_directories(backup / "damaged");
    // A catalogue that cannot be read adds no row and does not stop the scan: three rows remain
    // out of the five folders.
    std::ofstream(backup / "damaged" / "ARCHIVE.DAT") << "not a catalogue";
    const DatePartOrder previousOrder = ShortDatePartOrder();
    // The order of the date parts is a process-wide setting. Fixing it makes 5 November 2022 read
    // "11/05/2022" on any system, and the old order is put back at the end.
    SetShortDatePartOrder({DatePartMonth, DatePartDay, DatePartYear});

    Restore([&](ScriptedRestore& d) {
        ASSERT_EQ(d.GetList().GetItemCount(), 3);
        EXPECT_EQ(d.RowText(0, 0), u"Sub");
        EXPECT_EQ(d.RowText(0, 1), u"11/05/2022");
        EXPECT_EQ(d.RowText(1, 0), u"Top");
        EXPECT_EQ(d.RowText(1, 2), u"1");
        EXPECT_EQ(d.RowText(1, 3), Text(IDS_YES));
        EXPECT_EQ(d.RowText(2, 0), u"Part");
        EXPECT_EQ(d.RowText(2, 3), Text(IDS_NO));
        EXPECT_EQ(d.GetSelectedRow(), 0) << "the first row is selected";
        EXPECT_EQ(d.GetDescription(), Text(IDS_RESTORE_TO_THIS_DATE));
        EXPECT_TRUE(d.Enabled(IDOK));

        d.Select(2);
        EXPECT_FALSE(d.Enabled(IDOK)) << "a set without its final part cannot be restored";
        EXPECT_EQ(d.GetDescription(), Text(IDS_NOT_FINAL_DISC));
        d.Select(1);
        EXPECT_TRUE(d.Enabled(IDOK));

        // A new set comes with a drive; the chosen one stays chosen.
        std::unique_ptr<ArchiveSession> newest(NewSession(u"New", COleDateTime(2024, 1, 1, 0, 0, 0), ArchiveMethodFull, u"/a/x.lmv"));
        WriteSet(backup / "new", none, *newest, 1, 1);
        d.SendMessage(WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0);
        ASSERT_EQ(d.GetList().GetItemCount(), 4);
        // The new set goes to the top, so Top moves from row 1 to row 2. The selection has to
        // follow the set itself and not its row number.
        EXPECT_EQ(d.RowText(d.GetSelectedRow(), 0), u"Top");
        d.EndDialog(IDCANCEL);
    });
    SetShortDatePartOrder(previousOrder);
}

// A part without its final info file cannot be restored from, and the description says why: a
// backup into a folder that was stopped (its disc info says 1, or it never got that far), or an
// earlier disc of a disc set, in a disc drive or copied from one.
TEST_F(RestoreDlgTest, APartWithoutItsFinalInfoIsABackupThatStoppedUnlessItIsAnEarlierDisc)
{
    ASSERT_TRUE(g_qt);
    struct Case {
        const char* label;
        DWORD disc;
        bool discInfo;
        bool inDiscDrive;
        UINT description;
    };
    // The first and last cases both have disc number 1 and no final info. Only the kind of drive
    // they lie on separates a stopped backup from an earlier disc.
    const Case cases[] = {
        {"stopped", 1, true, false, IDS_UNFINISHED_BACKUP},
        {"stopped before its disc info", 0, false, false, IDS_UNFINISHED_BACKUP},
        {"second disc copied", 2, true, false, IDS_NOT_FINAL_DISC},
        {"first disc in the drive", 1, true, true, IDS_NOT_FINAL_DISC},
    };
    std::ofstream mounts(root / "mounts");
    // Uses the layout of the Linux mountinfo table. The backup folder is an ordinary ext4 mount,
    // and a disc case adds its own iso9660 mount below it.
    mounts << "30 1 8:17 / " << backup.string() << " rw - ext4 /dev/sdb1 rw\n";
    ArchiveHistory none;
    for (const Case& c : cases) {
        std::unique_ptr<ArchiveSession> session(
            NewSession(CString::FromUtf8(c.label), COleDateTime(2021, 3, 4, 0, 0, 0), ArchiveMethodFull, u"/a/x.lmv"));
        const fs::path set = backup / c.label;
        WriteSet(set, none, *session, c.disc, 0);
        // WriteSet writes the disc info every time, so the case that never got that far has its
        // file removed again.
        if (!c.discInfo)
            fs::remove(set / "Disc.dat");
        // The table writes a space in a mount point as its octal escape.
        if (c.inDiscDrive)
            mounts << "31 30 11:0 / " << std::regex_replace(set.string(), std::regex(" "), "\\040")
                   << " ro - iso9660 /dev/sr0 ro\n";
    }
    // Closing flushes the table to disk, which must happen before Drives reads it.
    mounts.close();
    Drives::SetSources((root / "mounts").string(), (root / "block").string());

    Restore([&](ScriptedRestore& d) {
        ASSERT_EQ(d.GetList().GetItemCount(), static_cast<int>(std::size(cases)));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.label);
            // All the sets have the same date, so their order says nothing and each row is found
            // by its label.
            int row = 0;
            while (row < d.GetList().GetItemCount() && d.RowText(row, 0) != CString::FromUtf8(c.label))
                ++row;
            d.Select(row);
            EXPECT_EQ(d.RowText(row, 3), Text(IDS_NO));
            EXPECT_EQ(d.GetDescription(), Text(c.description));
            EXPECT_FALSE(d.Enabled(IDOK));
        }
        d.EndDialog(IDCANCEL);
    });
}

TEST_F(RestoreDlgTest, OKWithNoSetListedEndsTheDialogWithoutARestore)
{
    // With no answers prepared, a folder question would show up in requests, which is checked to
    // be empty.
    TestSupport::DialogAnswers answers({});
    const INT_PTR result = Restore([](ScriptedRestore& d) {
        EXPECT_EQ(d.GetList().GetItemCount(), 0);
        EXPECT_EQ(d.GetDescription(), Text(IDS_LOCATE_ARCHIVE_TO_RESTORE));
        EXPECT_FALSE(d.Enabled(IDOK));
        // The command is sent straight to the dialog, because the OK button is disabled and a user
        // could get here only by another way, such as the Enter key.
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, IDOK) << "the base OK ends it";
    EXPECT_TRUE(answers.requests.empty());
    EXPECT_TRUE(saveDialogs.requests.empty());
    EXPECT_FALSE(fs::exists(albumPath));
}

// The set's album path is that of the open document, so restoring in place would replace the album
// in use. OK stays enabled, but it leads to the save dialog first. That dialog's answer is empty
// here, which counts as cancelled.
TEST_F(RestoreDlgTest, TheOpenAlbumsOwnSetAsksForANewNameAndIsNeverWrittenOver)
{
    ArchiveHistory none;
    doc.SetPathName(PathOf(albumPath));
    std::unique_ptr<ArchiveSession> own(NewSession(u"Own", COleDateTime(2021, 3, 4, 0, 0, 0), ArchiveMethodFull, PathOf(albumPath)));
    WriteSet(backup / "own", none, *own, 1, 1);
    const INT_PTR result = Restore([&](ScriptedRestore& d) {
        EXPECT_EQ(d.GetDescription(), Text(IDS_CANNOT_WRITE_OVER_DOCUMENT));
        EXPECT_TRUE(d.Enabled(IDOK));
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(saveDialogs.requests.size(), 1u) << "the user is asked for a name";
    EXPECT_EQ(saveDialogs.requests[0].titleId, UINT(AFX_IDS_SAVEFILE));
    EXPECT_FALSE(fs::exists(albumPath)) << "a cancelled name writes nothing";
}

TEST_F(RestoreDlgTest, AnAlbumBackedUpAndLostComesBackWhereItWasWithItsTimesAndHistory)
{
    for (int i = 0; i < 20; ++i) {
        // Numbers 0 to 9 go to folder a and 10 to 19 to folder b. Two folders show that each file
        // returns to its own place.
        const fs::path photo = root / "photos" / (i < 10 ? "a" : "b") / ("IMG_" + std::to_string(i) + ".JPG");
        if (i == 3)
            AddItem(photo, {root / "photos" / "a" / "IMG_3_BAK_1.JPG"});
        else
            AddItem(photo);
    }
    Backup(ArchiveMethodFull, u"Everything");
    std::map<fs::path, std::pair<std::string, fs::file_time_type>> original;
    // Taken after the backup and before the files are removed, so content and times are compared
    // with exactly what was backed up.
    for (const auto& entry : fs::recursive_directory_iterator(root / "photos"))
        if (entry.is_regular_file())
            original[entry.path()] = {Read(entry.path()), fs::last_write_time(entry.path())};
    // Twenty photos and the one kept original of IMG_3.
    ASSERT_EQ(original.size(), 21u);
    LoseTheAlbum();

    TestSupport::DialogAnswers answers({});
    const INT_PTR result = Restore([&](ScriptedRestore& d) {
        ASSERT_EQ(d.GetList().GetItemCount(), 1);
        EXPECT_EQ(d.GetDescription(), Text(IDS_RESTORE_TO_THIS_DATE));
    });
    EXPECT_EQ(result, IDCANCEL) << "the dialog always ends with Cancel";
    EXPECT_TRUE(answers.requests.empty()) << "nothing was asked";
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(saveDialogs.requests.empty());
    EXPECT_TRUE(reported.empty());
    // The time is compared for equality without a tolerance, so a restore that only copies the
    // bytes would fail here.
    for (const auto& [path, was] : original) {
        SCOPED_TRACE(path.string());
        ASSERT_TRUE(fs::exists(path));
        EXPECT_EQ(Read(path), was.first);
        EXPECT_EQ(fs::last_write_time(path), was.second);
    }
    EXPECT_EQ(doc.GetPathName(), PathOf(albumPath)) << "the restored album is open";
    EXPECT_EQ(doc.GetItemCount(), 20);
    ASSERT_EQ(doc.GetArchiveHistory()->GetCount(), 1) << "the backup it came from is in its history";
    EXPECT_EQ(doc.GetArchiveHistory()->GetSession(0)->GetLabel(), u"Everything");
    EXPECT_TRUE(doc.IsModified());
    // The album is put together under a name containing ".restoring", and none of these may be
    // left once the restore has ended.
    for (const auto& entry : fs::directory_iterator(albumPath.parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".restoring"), std::string::npos) << entry.path();
}

TEST_F(RestoreDlgTest, FilesWhoseFoldersCannotBeMadeGoUnderTheChosenFolderAndTheAlbumFollows)
{
    AddItem(root / "locked" / "photos" / "IMG_1.JPG", {root / "locked" / "photos" / "IMG_1_BAK_.JPG"});
    Backup(ArchiveMethodFull, u"Moved");
    const std::string kept = Read(root / "locked" / "photos" / "IMG_1_BAK_.JPG");
    const std::string photo = Read(root / "locked" / "photos" / "IMG_1.JPG");
    LoseTheAlbum();
    // The folder cannot come back: a file stands where it was, and its parent is read-only.
    fs::remove_all(root / "locked" / "photos");
    std::ofstream(root / "locked" / "photos") << "a file now";
    // Without write permission on the parent, the file standing in the way cannot be replaced by a
    // folder, so the restore has to ask for another place.
    fs::permissions(root / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    readOnly.push_back(root / "locked");
    const fs::path newBase = root / "elsewhere";
    fs::create_directories(newBase);

    TestSupport::DialogAnswers answers({TestSupport::Chosen({PathOf(newBase)})});
    Restore();
    // A single question covers both the photo and its kept original.
    ASSERT_EQ(answers.requests.size(), 1u);
    EXPECT_EQ(answers.requests[0].kind, CommonDialogRequest::BrowseFolder);
    EXPECT_EQ(answers.requests[0].title, Text(IDS_CHOOSE_RESTORE_LOCATION));
    // The whole old path is rebuilt below the new base. A photo from "/tmp/r/locked/photos" ends
    // up in "elsewhere/tmp/r/locked/photos", so files of equal name from different folders do not
    // meet.
    const fs::path movedPhoto = newBase / fs::relative(root / "locked" / "photos" / "IMG_1.JPG", "/");
    const fs::path movedKept = newBase / fs::relative(root / "locked" / "photos" / "IMG_1_BAK_.JPG", "/");
    EXPECT_EQ(Read(movedPhoto), photo);
    EXPECT_EQ(Read(movedKept), kept);
    EXPECT_TRUE(reported.empty());
    ASSERT_EQ(doc.GetItemCount(), 1);
    const std::vector<CString> files = AlbumFiles();
    EXPECT_NE(std::find(files.begin(), files.end(), PathOf(movedPhoto)), files.end());
    // The kept original is looked up across all histories, since its position in them is not what
    // matters here.
    bool keptFollows = false;
    for (int i = 0; i < doc.GetItemCount(); ++i) {
        const RevertHistory* history = doc.GetItemAt(i)->GetRevertHistory();
        for (int k = 0; history && k < history->GetCount(); ++k)
            keptFollows = keptFollows || history->GetRevertItem(k)->GetPath() == PathOf(movedKept);
    }
    EXPECT_TRUE(keptFollows) << "the kept original points at its new place";
}

TEST_F(RestoreDlgTest, AChainOfSetsAsksForThePreviousIncrementalAndThenTheFullSet)
{
    AddItem(root / "photos" / "one.jpg");
    const fs::path full = Backup(ArchiveMethodFull, u"Full");
    AddItem(root / "photos" / "two.jpg");
    const fs::path first = Backup(ArchiveMethodIncremental, u"First");
    AddItem(root / "photos" / "three.jpg");
    Backup(ArchiveMethodIncremental, u"Second");
    // Each earlier set is in a folder of its own, away from the location.
    fs::rename(full, root / "full-set");
    fs::rename(first, root / "first-set");
    LoseTheAlbum();

    // The answers are used in order and must match the order of the questions, from the newest
    // earlier set back to the full one.
    TestSupport::DialogAnswers answers({TestSupport::Chosen({PathOf(root / "first-set")}),
                                        TestSupport::Chosen({PathOf(root / "full-set")})});
    Restore();
    ASSERT_EQ(answers.requests.size(), 2u);
    CString second, third;
    // Each title carries the label of the set it wants, which tells the user which folder to
    // choose.
    second.Format(Text(IDS_LOCATE_INCREMENTAL_ARCHIVE), u"First");
    third.Format(Text(IDS_LOCATE_FULL_ARCHIVE), u"Full");
    EXPECT_EQ(answers.requests[0].title, second);
    EXPECT_EQ(answers.requests[1].title, third);
    EXPECT_TRUE(reported.empty());
    for (const char* name : {"one.jpg", "two.jpg", "three.jpg"})
        EXPECT_TRUE(fs::exists(root / "photos" / name)) << name;
}

TEST_F(RestoreDlgTest, AThreeDiscSetAsksForDiscTwoAndThenDiscOne)
{
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        AddItem(root / "photos" / name);
    const fs::path set = Backup(ArchiveMethodFull, u"Discs");
    LoseTheAlbum();
    // Each disc holds the catalogue and one file; the last one is in the drive.
    std::map<int, fs::path> discs;
    ArchiveHistory history;
    std::unique_ptr<ArchiveHistory> readHistory;
    std::unique_ptr<ArchiveSession> session;
    // Reads back the catalogue that the real backup wrote, so the discs made from it describe the
    // same session and the same stored files.
    ReadArchiveCatalogue(PathOf(set / "Archive.dat"), readHistory, session);
    ArchiveFileMap files;
    session->GetFileMap(files, FALSE, FALSE);
    ASSERT_EQ(files.size(), 3u);
    int disc = 1;
    // Every disc gets the full catalogue but only one of the stored files. Only disc 3 has the
    // final info and the album, which makes it the one a restore can start from.
    for (const auto& [original, stored] : files) {
        const fs::path folder = root / ("disc" + std::to_string(disc));
        WriteSet(folder, *readHistory, *session, disc, disc == 3 ? 3 : 0, disc == 3);
        // A stored file is named by a bucket number and a name, so {0, "a.jpg"} lies in
        // items/0/a.jpg.
        const fs::path bucket = folder / "items" / std::to_string(stored.first);
        fs::create_directories(bucket);
        fs::copy_file(set / "items" / std::to_string(stored.first) / stored.second.ToUtf8(), bucket / stored.second.ToUtf8());
        discs[disc++] = folder;
    }
    // The complete set must go, or the scan would find it and no disc would be asked for.
    fs::remove_all(set);
    // Swaps the disc in the drive. The folder is moved and not copied, so each disc can be
    // inserted only once.
    const auto insert = [&](int number) {
        fs::remove_all(backup / "disc");
        fs::rename(discs[number], backup / "disc");
    };
    insert(3);
    // Reads the wanted disc from the question's own text and inserts it while the box is open. A
    // question that names no such disc leaves the drive as it is, and the restore does not get its
    // files.
    onMessage = [&](const CString& text) {
        for (int number : {1, 2})
            if (text.Find(CString::FromUtf8("disc " + std::to_string(number) + " of 3")) >= 0)
                insert(number);
    };
    Restore();
    CString two, one;
    two.Format(Text(IDS_ENTER_ARCHIVE_DISC), 2l, 3l, u"Discs");
    one.Format(Text(IDS_ENTER_ARCHIVE_DISC), 1l, 3l, u"Discs");
    // The restore starts with the last disc and works backwards, so disc 2 is asked for before
    // disc 1.
    EXPECT_EQ(messages, (std::vector<CString>{two, one}));
    EXPECT_EQ(captions, (std::vector<CString>{Text(IDS_RESTORE), Text(IDS_RESTORE)}));
    EXPECT_TRUE(reported.empty());
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        EXPECT_TRUE(fs::exists(root / "photos" / name)) << name;
}

TEST_F(RestoreDlgTest, AFullSetStillMissingFilesShowsThemAtOnceAndCancelGivesTheAlbumUp)
{
    AddItem(root / "photos" / "kept.jpg");
    AddItem(root / "photos" / "lost.jpg");
    const fs::path set = Backup(ArchiveMethodFull, u"Gaps");
    LoseTheAlbum();
    // Takes the photo out of the set while the catalogue goes on listing it.
    for (const auto& entry : fs::recursive_directory_iterator(set))
        if (entry.path().filename() == "lost.jpg")
            fs::remove(entry.path());
    reportAnswer = IDCANCEL;
    // A drive that comes while the restore runs does not change the list.
    std::unique_ptr<ArchiveSession> other(NewSession(u"Other", COleDateTime(2020, 1, 1, 0, 0, 0), ArchiveMethodFull, u"/a/x.lmv"));
    int rowsWhileBusy = -1;
    // Runs while the report is open and the restore has not ended. The new set lies where a scan
    // would find it, so the row count shows whether the device message started one.
    whileReporting = [&](ScriptedRestore& d) {
        ArchiveHistory none;
        WriteSet(backup / "other", none, *other, 1, 1);
        d.SendMessage(WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0);
        rowsWhileBusy = d.GetList().GetItemCount();
    };
    TestSupport::DialogAnswers answers({});
    Restore();
    EXPECT_TRUE(answers.requests.empty()) << "a full set has nothing earlier to ask for";
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(reported, std::vector<CString>{PathOf(root / "photos" / "lost.jpg")});
    // Still only the row of Gaps, so no rescan ran during the restore.
    EXPECT_EQ(rowsWhileBusy, 1);
    EXPECT_FALSE(fs::exists(albumPath)) << "a given-up restore leaves no album";
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
    // The album folder has to be empty, with no partly restored album or temporary file in it.
    for (const auto& entry : fs::directory_iterator(albumPath.parent_path()))
        ADD_FAILURE() << "left behind: " << entry.path();
}

TEST_F(RestoreDlgTest, PathsThatLeadOutsideTheMediaFilesAreRefusedAndReported)
{
    const fs::path outside = root / "outside";
    fs::create_directories(outside);
    fs::create_directories(root / "photos");
    // A path through this link looks as if it lies in photos, but a write would land in outside.
    fs::create_directory_symlink(outside, root / "photos" / "linked");
    const fs::path existing = root / "photos" / "mine.jpg";
    std::ofstream(existing) << "the user's newer and longer photo";
    ArchiveHistory none;
    std::unique_ptr<ArchiveSession> session(NewSession(u"Hostile", COleDateTime(2021, 1, 1, 0, 0, 0), ArchiveMethodFull, PathOf(albumPath)));
    // The first five must be refused: a relative path going up, a home shortcut, a path through a
    // link, one with ".." in the middle and one without a media extension. The last two are plain
    // photos, one of them already present.
    const std::vector<CString> paths = {
        u"../../.bashrc",
        u"~/.config/autostart/x.desktop",
        PathOf(root / "photos" / "linked" / "evil.jpg"),
        PathOf(root) + u"/photos/../outside/up.jpg",
        PathOf(root / "photos" / "script.sh"),
        PathOf(existing),
        PathOf(root / "photos" / "fine.jpg"),
    };
    // Every path gets a real stored file, f0.jpg to f6.jpg, in bucket 0. A refusal therefore comes
    // from the path and not from a file that is absent.
    for (size_t i = 0; i < paths.size(); ++i) {
        const CString name = CString::FromUtf8("f" + std::to_string(i) + ".jpg");
        session->GetAlbumItemPaths().Add(paths[i]);
        session->AddStoredFile(paths[i], 0, name);
        fs::create_directories(backup / "set" / "items" / "0");
        std::ofstream(backup / "set" / "items" / "0" / name.ToUtf8()) << "from the set";
    }
    WriteSet(backup / "set", none, *session, 1, 1);
    Restore();
    // The report is expected in sorted order, so the first five paths are sorted before they are
    // compared.
    std::vector<CString> refused(paths.begin(), paths.begin() + 5);
    std::sort(refused.begin(), refused.end());
    EXPECT_EQ(reported, refused);
    EXPECT_TRUE(fs::is_empty(outside)) << "nothing went through the link or up the tree";
    EXPECT_FALSE(fs::exists(root / "photos" / "script.sh"));
    EXPECT_EQ(Read(root / "photos" / "fine.jpg"), "from the set");
    // The photo already there differs from the set's and is replaced. The check below makes sure
    // that its old content can still be recovered.
    EXPECT_EQ(Read(existing), "from the set");
    bool trashed = false;
    for (const Trash::Entry& entry : Trash::List())
        trashed = trashed || (entry.name == u"mine.jpg" && entry.originalFolder == PathOf(root / "photos"));
    EXPECT_TRUE(trashed) << "the photo it replaced is in the trash";
}

// Sets of the older layout, each on a "disc" of its own: a folder named by the session's GUID
// holding the catalogue, the info files, the album and the photos below a drive letter or
// "Network".
class GuidFolderDiscs {
public:
    GuidFolderDiscs(const fs::path& staging, const fs::path& drive) : m_staging(staging), m_drive(drive) {}

    // Writes one disc of the session; the photo files below its GUID folder hold their own names.
    void Add(const std::string& disc, ArchiveHistory& history, const TestSupport::GuidFolderSession& session,
             DWORD discNumber, DWORD finalCount, const std::vector<std::string>& files, const fs::path& album)
    {
        // The disc's top folder is named by the session's id alone, so two discs of one session
        // have the same folder name and differ only in their content.
        const fs::path set = m_staging / disc / GuidToString(session.sessionId).ToUtf8();
        fs::create_directories(set);
        ASSERT_TRUE(TestSupport::WriteGuidFolderCatalogue(set / "ARCHIVE.DAT", history, session));
        ASSERT_TRUE(ArchiveInfoFile(PathOf(set / "DISC.DAT"), FALSE, discNumber));
        // A count of 0 leaves the final info out, which marks a disc that is not the last of its
        // session.
        if (finalCount != 0) {
            ASSERT_TRUE(ArchiveInfoFile(PathOf(set / "FINAL.DAT"), FALSE, finalCount));
        }
        fs::copy_file(album, set / "Old.lmv");
        // The path below the GUID folder mirrors the original one: C:\Photos\old.jpg is stored as
        // C/Photos/old.jpg, and \\server\share\b.jpg as Network/server/share/b.jpg.
        for (const std::string& file : files) {
            fs::create_directories((set / file).parent_path());
            std::ofstream(set / file, std::ios::binary) << "archived " << file;
        }
    }
    // The disc in the drive, in place of the one that was there.
    void Insert(const std::string& disc)
    {
        // Empties the drive but keeps its folder. The disc is copied from the staging folder and
        // not moved, so the same disc can be inserted more than once.
        for (const auto& entry : fs::directory_iterator(m_drive))
            fs::remove_all(entry.path());
        fs::copy(m_staging / disc, m_drive, fs::copy_options::recursive);
    }

private:
    fs::path m_staging, m_drive;
};

TEST_F(RestoreDlgTest, AnOlderChainAsksForEachDiscInTheDriveAndPutsItsDrivesAndSharesUnderTheChosenFolder)
{
    // The album of the older sets: its items name another system's drive and a share.
    const std::vector<CString> places = {u"C:\\Photos\\old.jpg", u"\\\\server\\share\\b.jpg", u"C:\\Photos\\new.jpg",
                                         u"C:\\Photos\\late.jpg", u"C:\\Photos\\last.jpg"};
    // These items have no photos on disk. The album needs only their paths, which the restore must
    // later change to the new places.
    for (const CString& place : places) {
        auto* item = new AlbumItem;
        item->AddRef();
        item->CreateStatus()->SetPath(place);
        CPtrArray one;
        one.Add(item);
        doc.AppendItems(one);
        items.push_back(item);
    }
    fs::create_directories(albumPath.parent_path());
    ASSERT_TRUE(doc.OnSaveDocument(PathOf(albumPath)));
    const fs::path album = root / "old-album.lmv";
    // The copy has to be made before LoseTheAlbum, which deletes albumPath. It becomes the album
    // on every disc.
    fs::copy_file(albumPath, album);
    LoseTheAlbum();

    using TestSupport::GuidFolderSession;
    const CString oldAlbum = u"C:\\Albums\\Old.lmv";
    std::unique_ptr<ArchiveSession> fullSession(NewSession(u"Full", COleDateTime(2008, 1, 1, 0, 0, 0), ArchiveMethodFull, oldAlbum));
    std::unique_ptr<ArchiveSession> firstSession(
        NewSession(u"First", COleDateTime(2008, 2, 1, 0, 0, 0), ArchiveMethodIncremental, oldAlbum));
    // Takes over the id of the full session, which also names the disc's folder. The item lists
    // grow along the chain: two places here, three in First and all five in Second.
    const GuidFolderSession full{fullSession->GetSessionId(), ArchiveMethodFull, u"Full", fullSession->GetDate(),
                                 oldAlbum, {places.begin(), places.begin() + 2}};
    const GuidFolderSession first{firstSession->GetSessionId(), ArchiveMethodIncremental, u"First",
                                  firstSession->GetDate(), oldAlbum, {places.begin(), places.begin() + 3}};
    const GuidFolderSession second{CreateGuid(), ArchiveMethodIncremental, u"Second",
                                   COleDateTime(2008, 3, 1, 0, 0, 0), oldAlbum, places};
    // Copies the sessions, because the same one goes into several histories and each history is
    // given an object of its own.
    const auto historyOf = [](const std::vector<const ArchiveSession*>& earlier) {
        auto history = std::make_unique<ArchiveHistory>();
        for (const ArchiveSession* session : earlier) {
            auto* kept = new ArchiveSession;
            kept->CopyFrom(*session);
            history->AddSession(kept);
        }
        return history;
    };
    GuidFolderDiscs discs(root / "discs", backup);
    discs.Add("full", *historyOf({}), full, 1, 1, {"C/Photos/old.jpg", "Network/server/share/b.jpg"}, album);
    // First lists three places but its disc holds only new.jpg. The other two have to come from
    // the full set.
    discs.Add("first", *historyOf({fullSession.get()}), first, 1, 1, {"C/Photos/new.jpg"}, album);
    // Second spans two discs with one photo each, and only its disc 2 has the final info.
    discs.Add("second-1", *historyOf({fullSession.get(), firstSession.get()}), second, 1, 0, {"C/Photos/late.jpg"}, album);
    discs.Add("second-2", *historyOf({fullSession.get(), firstSession.get()}), second, 2, 2, {"C/Photos/last.jpg"}, album);
    discs.Insert("second-2");
    // Each question is answered with the disc it asks for; a wrong disc in the drive asks again.
    std::deque<std::string> inserted = {"second-1", "full", "first", "full"};
    onMessage = [&](const CString&) {
        discs.Insert(inserted.front());
        inserted.pop_front();
    };
    const fs::path newBase = root / "moved";
    fs::create_directories(newBase);
    // The old album's place begins with a drive letter, so the restore asks where to save the
    // album and receives this name.
    saveDialogs.answer = PathOf(root / "restored" / "Old.lmv");
    fs::create_directories(root / "restored");
    TestSupport::DialogAnswers answers({TestSupport::Chosen({PathOf(newBase)})});

    Restore([&](ScriptedRestore& d) {
        ASSERT_EQ(d.GetList().GetItemCount(), 1);
        EXPECT_EQ(d.RowText(0, 0), u"Second");
        EXPECT_TRUE(d.Enabled(IDOK));
    });
    CString discOne, incremental, fullSet;
    discOne.Format(Text(IDS_ENTER_ARCHIVE_DISC), 1l, 2l, u"Second");
    incremental.Format(Text(IDS_INSERT_LAST_INCREMENTAL_DISC), u"First");
    fullSet.Format(Text(IDS_INSERT_LAST_FULL_DISC), u"Full");
    // The incremental question appears twice because of the wrong disc. Four questions use up the
    // four entries in the queue.
    EXPECT_EQ(messages, (std::vector<CString>{discOne, incremental, incremental, fullSet}));
    EXPECT_EQ(captions, std::vector<CString>(4, Text(IDS_RESTORE)));
    ASSERT_EQ(saveDialogs.requests.size(), 1u) << "the older album's place is no path here";
    ASSERT_EQ(answers.requests.size(), 1u) << "the new folder is asked for once";
    EXPECT_EQ(answers.requests[0].title, Text(IDS_CHOOSE_RESTORE_LOCATION));
    EXPECT_TRUE(reported.empty());
    const std::vector<std::string> below = {"C/Photos/old.jpg", "Network/server/share/b.jpg", "C/Photos/new.jpg",
                                            "C/Photos/late.jpg", "C/Photos/last.jpg"};
    std::vector<CString> movedPaths;
    for (const std::string& file : below) {
        EXPECT_EQ(Read(newBase / file), "archived " + file);
        movedPaths.push_back(PathOf(newBase / file));
    }
    EXPECT_EQ(doc.GetPathName(), PathOf(root / "restored" / "Old.lmv"));
    // The album keeps its item order, so the moved paths can be compared as a whole list in the
    // order of places.
    EXPECT_EQ(AlbumFiles(), movedPaths) << "the reopened album's items point at their new places";
    // The disc's catalogue also knows Full and First, but only the restored session is expected in
    // the album's history.
    ASSERT_EQ(doc.GetArchiveHistory()->GetCount(), 1);
    EXPECT_EQ(doc.GetArchiveHistory()->GetSession(0)->GetLabel(), u"Second");
}

TEST_F(RestoreDlgTest, AnOlderSetsQuestionCancelledReportsWhatIsStillMissing)
{
    // The item only gives the album some content to save. The set's catalogue does not list it.
    AddItem(root / "photos" / "unused.jpg");
    fs::create_directories(albumPath.parent_path());
    ASSERT_TRUE(doc.OnSaveDocument(PathOf(albumPath)));
    const fs::path album = root / "old-album.lmv";
    fs::copy_file(albumPath, album);
    LoseTheAlbum();
    const TestSupport::GuidFolderSession late{CreateGuid(), ArchiveMethodIncremental, u"Late",
                                              COleDateTime(2008, 2, 1, 0, 0, 0), u"C:\\Albums\\Old.lmv",
                                              {u"C:\\Photos\\a.jpg", u"C:\\Photos\\b.jpg"}};
    // The full set it follows was never inserted.
    ArchiveHistory earlier;
    // The history names a full set that is on no disc, so the restore knows what to ask for but
    // cannot get it.
    earlier.AddSession(NewSession(u"Full", COleDateTime(2008, 1, 1, 0, 0, 0), ArchiveMethodFull, u"C:\\Albums\\Old.lmv"));
    GuidFolderDiscs discs(root / "discs", backup);
    // The session lists a.jpg and b.jpg but the disc holds only b.jpg, which leaves a.jpg to the
    // earlier set.
    discs.Add("late", earlier, late, 1, 1, {"C/Photos/b.jpg"}, album);
    discs.Insert("late");
    // Cancels the first question. The queue is empty after that, so a second question would be
    // answered with OK and would show up in messages.
    messageAnswers = {IDCANCEL};
    saveDialogs.answer = PathOf(root / "restored.lmv");
    TestSupport::DialogAnswers answers({TestSupport::Chosen({PathOf(root)})});
    Restore();
    CString fullSet;
    fullSet.Format(Text(IDS_INSERT_LAST_FULL_DISC), u"Full");
    EXPECT_EQ(messages, std::vector<CString>{fullSet});
    // The missing file is reported under its original path and not under the folder chosen for the
    // restore.
    EXPECT_EQ(reported, std::vector<CString>{u"C:\\Photos\\a.jpg"});
    EXPECT_EQ(Read(root / "C" / "Photos" / "b.jpg"), "archived C/Photos/b.jpg");
    EXPECT_EQ(doc.GetPathName(), PathOf(root / "restored.lmv")) << "the report's OK keeps what came back";
}

// A catalogue whose records were written by hand, each count as the case gives it, and the
// archive's bytes then cut short where the case says.
struct HostileCatalogue {
    const char* name;
    // The defaults describe a sound catalogue with one photo, and each case changes a single
    // value. A count is written as it stands, whether or not that many entries follow.
    int historyCount = 0;
    int sessionItems = 0;
    int itemIds = 0;
    int itemPaths = 1;
    int revertPaths = 0;
    int fileMap = 1;
    // keepBytes and dropBytes shorten the records before compression, from the front and from the
    // back. The compressed stream itself stays whole, so only the reader of the records can notice
    // the gap.
    size_t keepBytes = SIZE_MAX;
    size_t dropBytes = 0;
    // Cuts the finished file after compression, so here it is the decompression that runs out of
    // data.
    size_t keepCompressedBytes = SIZE_MAX;
    bool readable = false;
};

void WriteHostileCatalogue(const fs::path& path, const HostileCatalogue& c, const CString& photo)
{
    RecordArchive::Bytes bytes = RecordArchive::Store([&](CArchive& ar) {
        RecordArchive::IndexKeys keys;
        RecordArchive::WriteNewObject(ar, keys, "ArchiveHistory", 1);
        // No session is written into the history, so a count other than 0 promises records that
        // are not there.
        ar << DWORD(1) << c.historyCount;
        RecordArchive::WriteNewObject(ar, keys, "ArchiveSession", 2);
        const GUID id = CreateGuid();
        ar << DWORD(2) << CString(u"/nowhere/Hostile.lmv");
        ar.Write(&id, sizeof id);
        ar << int(ArchiveMethodFull) << CString(u"Hostile") << COleDateTime(2021, 1, 1, 0, 0, 0);
        ar << c.sessionItems << c.itemIds << c.itemPaths;
        // The path follows only when the count is 1. A count such as 0x7FFFFFFF is left without
        // entries, and a reader that believed it would run past the end or reserve far too much
        // memory.
        if (c.itemPaths == 1)
            ar << photo;
        ar << c.revertPaths << c.fileMap;
        if (c.fileMap == 1)
            ar << photo << 0 << CString(u"a.jpg");
    });
    // With keepBytes 60 the first 60 bytes remain, and with dropBytes 1 all but the last. No case
    // sets both, which keeps the subtraction from going below zero.
    bytes.resize(std::min(bytes.size(), c.keepBytes) - std::min(bytes.size(), c.dropBytes));
    {
        // The inner block ends the use of both file objects before the file is resized below.
        CFile file;
        ASSERT_TRUE(file.Open(PathOf(path), CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary));
        OCCompressionFile compressed(&file, FALSE, 0x80000);
        ASSERT_TRUE(compressed.Open(CFile::modeWrite));
        compressed.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        compressed.Close();
        file.Close();
    }
    // The minimum keeps a short file from being extended with zero bytes, so this step can only
    // cut.
    if (c.keepCompressedBytes != SIZE_MAX)
        fs::resize_file(path, std::min<uintmax_t>(fs::file_size(path), c.keepCompressedBytes));
}

// Every file below the folder with its bytes.
std::map<fs::path, std::string> Contents(const fs::path& folder)
{
    // Holds regular files only, so a comparison finds a file that was added, changed, moved or
    // removed, but not a new empty folder.
    std::map<fs::path, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            contents[entry.path()] = Read(entry.path());
    return contents;
}

TEST_F(RestoreDlgTest, ACatalogueWithImpossibleCountsOrCutShortIsNotListedAndNothingIsWrittenOrLost)
{
    ASSERT_TRUE(g_qt);
    const fs::path photo = root / "photos" / "a.jpg";
    const HostileCatalogue cases[] = {
        {.name = "as written", .readable = true},
        {.name = "negative history count", .historyCount = -1},
        {.name = "huge history count", .historyCount = 0x7FFFFFFF},
        {.name = "negative session item count", .sessionItems = -5},
        {.name = "huge item id count", .itemIds = 0x10000000},
        {.name = "huge item path count", .itemPaths = 0x7FFFFFFF},
        {.name = "negative kept original count", .revertPaths = INT_MIN},
        {.name = "negative file map count", .fileMap = -1},
        {.name = "huge file map count", .fileMap = 0x40000000},
        {.name = "record cut inside the session", .keepBytes = 60},
        {.name = "record cut inside the file map", .dropBytes = 1},
        {.name = "record cut before the file map", .dropBytes = 40},
        {.name = "compressed stream cut short", .keepCompressedBytes = 40},
        {.name = "empty file", .keepCompressedBytes = 0},
    };
    for (const HostileCatalogue& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a fresh set, so nothing from the case before can be listed.
        fs::remove_all(backup);
        fs::create_directories(backup / "set" / "items" / "0");
        fs::create_directories(photo.parent_path());
        std::ofstream(photo, std::ios::binary) << "the user's own photo, which is longer";
        WriteHostileCatalogue(backup / "set" / "Archive.dat", c, PathOf(photo));
        // The set is otherwise complete, with final info, album and stored photo. Only the
        // catalogue can be the reason it is not offered.
        DWORD one = 1;
        ASSERT_TRUE(ArchiveInfoFile(PathOf(backup / "set" / "Final.dat"), FALSE, one));
        std::ofstream(backup / "set" / "Hostile.lmv") << "album";
        std::ofstream(backup / "set" / "items" / "0" / "a.jpg") << "from the set";
        // Taken before the catalogue is first read, so the comparison at the end also covers what
        // loading does to the disk.
        const std::map<fs::path, std::string> before = Contents(root);
        // The first case is the control: it shows that the hand-written layout can be read, so the
        // others fail because of their damage and not because of the writer. It needs no dialog
        // and is skipped below.
        ASSERT_EQ(RestoreSet::LoadCatalog(PathOf(backup / "set" / "Archive.dat")) != nullptr, c.readable);
        if (c.readable)
            continue;
        TestSupport::DialogAnswers answers({});
        const INT_PTR result = Restore([&](ScriptedRestore& d) {
            EXPECT_EQ(d.GetList().GetItemCount(), 0) << "the set is not offered";
            EXPECT_EQ(d.GetDescription(), Text(IDS_LOCATE_ARCHIVE_TO_RESTORE));
            EXPECT_FALSE(d.Enabled(IDOK));
            d.SendMessage(WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(answers.requests.empty());
        EXPECT_TRUE(saveDialogs.requests.empty());
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(Contents(root), before) << "nothing was written, moved or removed";
    }
}

// No step is scripted to close the dialog, so DoModal has to return IDOK without showing it.
TEST(RestoreErrorReportDlgTest, OnlyEmptyPathsAreNotShownAndCountAsOK)
{
    CStringArray empty;
    empty.Add(CString());
    empty.Add(CString());
    RestoreErrorReportDlg report(nullptr, empty);
    EXPECT_EQ(report.DoModal(), IDOK);
}

class ScriptedReport : public TestSupport::ScriptedModal<RestoreErrorReportDlg, ScriptedReport> {
public:
    using ScriptedModal::ScriptedModal;
};

TEST(RestoreErrorReportDlgTest, ThePathsAreListedSortedWideEnoughToScrollAcross)
{
    ASSERT_TRUE(g_qt);
    CStringArray paths;
    paths.Add(u"/photos/b.jpg");
    paths.Add(CString());
    paths.Add(u"/photos/a/very/long/path/that/does/not/fit/in/the/list/at/all/and/goes/on/and/on/past/its/edge/photo.jpg");
    ScriptedReport report(nullptr, paths);
    report.steps.push_back([](ScriptedReport& d) {
        auto* list = static_cast<CListBox*>(d.GetDlgItem(IDC_RESTORE_REPORT_LIST));
        // Three paths went in, and the empty one gets no row. The longer path was added last but
        // comes first, as "/photos/a" sorts before "/photos/b".
        ASSERT_EQ(list->GetCount(), 2);
        CString first;
        list->GetText(0, first);
        EXPECT_EQ(first, u"/photos/a/very/long/path/that/does/not/fit/in/the/list/at/all/and/goes/on/and/on/past/its/edge/photo.jpg");
        CString hint;
        d.GetDlgItem(IDC_RESTORE_REPORT_HINT)->GetWindowText(hint);
        EXPECT_EQ(hint, Text(IDS_RESTORE_SKIPPED_PHOTOS));
        CRect client;
        list->GetClientRect(&client);
        // A list box scrolls sideways only as far as its horizontal extent, so the extent has to
        // exceed the visible width for the end of the path to be reached.
        EXPECT_GT(d.GetHorizontalExtent(), client.Width()) << "the long path scrolls";
        // Posted, so that the step finishes before the dialog closes.
        d.PostMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(report.DoModal(), IDOK);
}

} // namespace
