// The Archive dialog's backup to disc, written onto the recorder of disc images: a set that needs
// three discs gives three images, each with the catalogue and its disc number, the last one the
// final mark, every archived file once and byte for byte, and the album file; an empty label
// stops before anything is saved or written; a write that fails on the second disc leaves the
// history as it was, shows no message and leaves no work files.
#include <gtest/gtest.h>

#include "outside/burn/DiscSpanner.h"
#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/archive/ArchiveHistory.h"
#include "src/archive/ArchiveSetFiles.h"
#include "src/controls/ArchiveDrivePickerListBox.h"
#include "src/dialogs/ArchiveBurnDlg.h"
#include "src/dialogs/ArchiveDlg.h"
#include "src/dialogs/RestoreDlg.h"
#include "src/document/DocManager.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/BackupDrive.h"
#include "tests/src/import/ItemAddFixture.h"
#include "tests/support/DiscImages.h"
#include "tests/support/HeadlessDiscWrite.h"
#include "tests/support/ScriptedModal.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;

const bool g_qt = TestSupport::UseQtHost();

constexpr unsigned long long PhotoBytes = 100 * 1024;

// The dialog on the recorder /dev/sr0 (no disc mounted), its wizard's write run without a window.
class DiscArchive : public TestSupport::ScriptedModal<ArchiveDlg, DiscArchive> {
public:
    using ScriptedModal::ScriptedModal;
    // Setting the selection from code sends no notification, so CBN_SELCHANGE is sent by hand to
    // let the dialog react as it would to a user's choice. If several entries were recorders, the
    // last would win.
    void ChooseRecorder()
    {
        ArchiveDrivePickerCombo& combo = GetLocation();
        for (int i = 0; i < combo.GetDriveList()->GetEntryCount(); ++i)
            if (static_cast<ArchiveDrivePickerListBox*>(combo.GetDriveList())->GetEntryKind(i) == DRIVE_CDROM)
                combo.SetCurSel(i);
        SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ARCHIVE_LOCATION, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
    }
    void SetLabel(const CString& label) { GetDlgItem(IDC_ARCHIVE_LABEL)->SetWindowText(label); }
    // Posted rather than sent, so that the step returns before the dialog starts on the archive
    // and its nested wizard.
    void PressOK() { PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }

    int wizardRuns = 0;
    CString preferredDevice;
    CString setFolder;
    CString workFolder;

protected:
    // Takes the place of showing the wizard. The device and set folder are copied out first
    // because the wizard is within reach only during this call.
    void RunBurnWizard(ArchiveBurnDlg& wizard) override
    {
        ++wizardRuns;
        preferredDevice = wizard.GetCustomSettingsPage().GetPreferredDevice();
        setFolder = wizard.GetSetFolder();
        TestSupport::WriteWithoutWindow(wizard);
    }
};

class ArchiveDlgDiscTest : public ItemAddTest {
protected:
    ArchiveDlgDiscTest()
    {
        // The tests count sessions in the history, so a document without one is started afresh.
        if (doc.GetArchiveHistory() == nullptr)
            doc.OnNewDocument();
        // The recorder comes from this folder entry alone. The mountinfo file names just the fixed
        // drive, so sr0 is a recorder without a mounted disc.
        fs::create_directories(folder / "block" / "sr0");
        std::ofstream(folder / "mountinfo") << "30 1 8:17 / " << (folder / "fixed").string() << " rw - ext4 /dev/sdb1 rw\n";
        fs::create_directories(folder / "fixed");
        Drives::DriveRoots roots;
        roots.mountInfoFile = (folder / "mountinfo").string();
        roots.blockFolder = (folder / "block").string();
        roots.labelLinkFolder = (folder / "by-label").string();
        // Keeps drive labels from depending on a service of the machine the tests run on.
        roots.askLabelService = false;
        ArchiveDrivePickerListBox::SetDriveRoots(roots);
        doc.SetPathName(Write("album/My Album.lmv", "album contents"));
        // The wizard's own prompts for the next disc are answered; the program's messages are kept.
        SetMessageBoxAnswer([this](const CString& text, const CString& caption, UINT) {
            // Only boxes with the Archive caption are recorded, but OK is the answer to all of
            // them, so the wizard's prompts cannot hold up the run.
            if (caption == LoadResString(IDS_ARCHIVE))
                messages.push_back(text);
            return IDOK;
        });
        images = folder / "images";
        // Two photos a disc, the album file with the last one.
        mediumBytes = OrvelBurnAS::DiscSpanner::ImageBase + 2 * OrvelBurnAS::DiscSpanner::FileCost(PhotoBytes) +
                      OrvelBurnAS::DiscSpanner::FileCost(64) + 16 * 1024;
        // With room for two photos and a small file, the five photos fall as 2, 2 and 1. The 64
        // bytes allowed for the album cover its 14, and the last 16 KiB leave space for the
        // catalogue and info files.
        TestSupport::UseDiscImages(images, mediumBytes);
        for (int i = 0; i < 5; ++i) {
            auto* item = new AlbumItem;
            // Each photo has its own length and its own fill: number 3 is 102400 - 30 = 102370
            // bytes of the character 3. A mixed-up or shortened file therefore cannot pass for
            // another.
            item->CreateStatus()->SetPath(Write("photos/IMG_" + std::to_string(i) + ".JPG",
                                                std::string(PhotoBytes - 10 * i, char('0' + i))));
            item->GetStatus()->SetLocalDate(AlbumItemDateFileModified, COleDateTime(2020, 1, 1, 0, 0, 0));
            all.Add(item);
        }
        doc.AppendItems(all);
        // Appending the items counts as setup, so the flag is cleared and a test that needs a
        // modified document sets it itself.
        doc.SetModifiedFlag(FALSE);
    }
    // The hooks set by the constructor are global. The message answer captures this fixture, so
    // leaving it in place would let a later message box reach a destroyed object.
    ~ArchiveDlgDiscTest() override
    {
        TestSupport::StopDiscImages();
        SetMessageBoxAnswer(nullptr);
        ArchiveDrivePickerListBox::SetDriveRoots(Drives::DriveRoots());
    }

    CPtrArray all;
    std::vector<CString> messages;
    fs::path images;
    unsigned long long mediumBytes = 0;
};

// A file that cannot be read gives 0. Disc numbers start at 1, so that never matches an expected
// value.
DWORD InfoValue(const fs::path& path)
{
    DWORD value = 0;
    return ArchiveInfoFile(FileSystem::FromNative(path.string()), TRUE, value) ? value : 0;
}

TEST_F(ArchiveDlgDiscTest, ASetNeedingThreeDiscsGivesThreeImagesTheRestoreCanAskForInTurn)
{
    ASSERT_TRUE(g_qt);
    // The images are made and unpacked with the external xorriso program, so the test is skipped
    // rather than failed where it is absent.
    if (!TestSupport::HasXorriso())
        GTEST_SKIP() << "xorriso is not installed";
    DiscArchive dialog(all);
    // Choosing and pressing are separate steps, so the dialog handles the new location before OK
    // arrives.
    dialog.steps = {[](DiscArchive& d) { d.ChooseRecorder(); }, [](DiscArchive& d) { d.PressOK(); }};
    const CString datedBefore = ArchiveDlg::GetDatedFolderName();
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(messages.empty()) << "no message of the program's";
    EXPECT_EQ(dialog.preferredDevice, CString(u"/dev/sr0"));
    // The set is named after the day it was written, which may have ended while it was.
    EXPECT_TRUE(dialog.setFolder == datedBefore || dialog.setFolder == ArchiveDlg::GetDatedFolderName())
        << dialog.setFolder.ToUtf8();
    // One session with all five photos, although they are spread over three discs: the history
    // counts sets, not discs.
    ASSERT_EQ(doc.GetArchiveHistory()->GetCount(), 1);
    EXPECT_EQ(doc.GetArchiveHistory()->GetSession(0)->GetItemCount(), 5);

    const std::vector<fs::path> written = TestSupport::DiscImagesIn(images);
    ASSERT_EQ(written.size(), 3u);
    const std::string set = dialog.setFolder.ToUtf8();
    // A multiset, so that a photo written to two discs appears twice and breaks the comparison at
    // the end.
    std::multiset<std::string> archived;
    for (size_t disc = 0; disc < written.size(); ++disc) {
        SCOPED_TRACE("disc " + std::to_string(disc + 1));
        const fs::path out = folder / ("disc-" + std::to_string(disc + 1));
        ASSERT_TRUE(TestSupport::ExtractDiscImage(written[disc], out));
        EXPECT_EQ(InfoValue(out / set / "Disc.dat"), disc + 1);
        // The index runs from 0, so 2 is the third disc, the only one that may carry the final
        // mark.
        EXPECT_EQ(fs::exists(out / set / "Final.dat"), disc == 2);
        if (disc == 2) {
            EXPECT_EQ(InfoValue(out / set / "Final.dat"), 3u);
        }
        std::unique_ptr<ArchiveHistory> before;
        std::unique_ptr<ArchiveSession> session;
        ReadArchiveCatalogue(FileSystem::FromNative((out / set / "Archive.dat").string()), before, session);
        ASSERT_TRUE(session != nullptr);
        // Every disc carries the catalogue of the whole set, not just of the photos on it.
        EXPECT_EQ(session->GetItemCount(), 5);
        EXPECT_EQ(fs::exists(out / set / "My Album.lmv"), disc == 2);
        // Adds up the photos alone; the catalogue is covered by the reserve, and the album file on
        // the last disc is not counted.
        unsigned long long data = 0;
        for (const std::string& file : TestSupport::FilesBelow(out / set / "items")) {
            archived.insert(file);
            // The digit stands five places from the end: in "0/IMG_3.JPG" the last four characters
            // are ".JPG", and the one before gives 3. A name that does not end in G gets -1, whose
            // expected text is made of '/' characters, so the comparison fails instead of passing
            // unnoticed.
            const int index = file.back() == 'G' ? file[file.size() - 5] - '0' : -1;
            EXPECT_EQ(TestSupport::FileText(out / set / "items" / file),
                      std::string(PhotoBytes - 10 * static_cast<unsigned long long>(index), char('0' + index)));
            data += fs::file_size(out / set / "items" / file);
        }
        // What the disc carries of the set's files leaves its reserve free.
        const auto reserve = fs::file_size(out / set / "Archive.dat") + 2 * 1024;
        EXPECT_LE(data, mediumBytes - reserve);
        if (disc == 2) {
            EXPECT_EQ(TestSupport::FileText(out / set / "My Album.lmv"), "album contents");
        }
    }
    // Together the three discs hold each of the five photos exactly once.
    EXPECT_EQ(archived, (std::multiset<std::string>{"0/IMG_0.JPG", "0/IMG_1.JPG", "0/IMG_2.JPG", "0/IMG_3.JPG",
                                                    "0/IMG_4.JPG"}));
}

// The Restore dialog over the drive; a report of missing photos is kept, not shown.
class DiscRestore : public TestSupport::ScriptedModal<RestoreDlg, DiscRestore> {
public:
    using ScriptedModal::ScriptedModal;
    std::vector<CString> reported;

protected:
    // Records the paths instead of opening a window. As the list is filled nowhere else, an empty
    // one after the run means no photo was reported missing.
    INT_PTR ReportMissing(const CStringArray& paths) override
    {
        reported.assign(paths.begin(), paths.end());
        return IDCANCEL;
    }
};

TEST_F(ArchiveDlgDiscTest, TheThreeImagesBringTheAlbumBackAskingForDiscTwoAndThenDiscOne)
{
    ASSERT_TRUE(g_qt);
    if (!TestSupport::HasXorriso())
        GTEST_SKIP() << "xorriso is not installed";
    {
        // The dialog holds its items locked until it goes, before the album is closed.
        DiscArchive dialog(all);
        dialog.steps = {[](DiscArchive& d) { d.ChooseRecorder(); }, [](DiscArchive& d) { d.PressOK(); }};
        ASSERT_EQ(dialog.DoModal(), IDOK);
    }
    const std::vector<fs::path> written = TestSupport::DiscImagesIn(images);
    ASSERT_EQ(written.size(), 3u);
    // Each disc as the drive shows it: the image's files, taken out without mounting it.
    std::vector<fs::path> discs;
    // Unpacked to folders named from 1, while the vector counts from 0; disc 1 is at index 0.
    for (size_t disc = 0; disc < written.size(); ++disc) {
        discs.push_back(folder / ("disc-" + std::to_string(disc + 1)));
        ASSERT_TRUE(TestSupport::ExtractDiscImage(written[disc], discs.back()));
    }
    // The album and its photos are lost.
    const CString albumPath = doc.GetPathName();
    // Label, photo paths and contents are copied now, because they come from the document and its
    // items, which OnNewDocument replaces below.
    const CString label = doc.GetArchiveHistory()->GetSession(0)->GetLabel();
    std::map<CString, std::string> photos;
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
        const CString path = static_cast<AlbumItem*>(all[i])->GetStatus()->GetFileName(FALSE);
        photos[path] = TestSupport::FileText(path.ToUtf8());
        // With the originals gone, the comparison at the end can only succeed on files that the
        // restore wrote.
        fs::remove(path.ToUtf8());
    }
    fs::remove(albumPath.ToUtf8());
    doc.OnNewDocument();

    const fs::path drive = folder / "drive";
    fs::create_directories(drive);
    fs::create_directories(folder / "restore-mounts");
    TestSupport::InstallBackupDrive(folder / "restore-mounts", drive);
    // Changes the disc in the simulated drive: the old contents are removed and the files of the
    // given disc, counted from 1, are copied in. Without the removal, files of two discs would lie
    // side by side.
    const auto insert = [&](size_t number) {
        for (const auto& entry : fs::directory_iterator(drive))
            fs::remove_all(entry.path());
        fs::copy(discs[number - 1], drive, fs::copy_options::recursive);
    };
    // The restore begins with the last disc, the one that carries Final.dat and so tells how many
    // discs there are.
    insert(3);
    std::vector<CString> asked;
    // Replaces the fixture's answer. The wanted disc is put in before OK is returned, so it is
    // there when the restore looks again: a text containing "disc 2 of 3" brings in disc 2. Other
    // texts are recorded as well and would spoil the comparison of prompts.
    SetMessageBoxAnswer([&](const CString& text, const CString& caption, UINT) {
        asked.push_back(text);
        for (size_t number : {1u, 2u})
            if (caption == LoadResString(IDS_RESTORE) &&
                text.Find(CString::FromUtf8("disc " + std::to_string(number) + " of 3")) >= 0)
                insert(number);
        return IDOK;
    });
    CurrentUser user;
    LumivaultDocManager manager(doc, user, nullptr, nullptr);
    DiscRestore restore(&manager);
    restore.steps = {[](DiscRestore& d) {
        // A failed assertion leaves only this step, so OK is then not posted and no restore is
        // started.
        ASSERT_EQ(d.GetList().GetItemCount(), 1) << "the final disc's set is listed";
        d.PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }};
    // The result is IDCANCEL even though the restore completes, so success is judged by the
    // prompts and the files below.
    EXPECT_EQ(restore.DoModal(), IDCANCEL);

    CString two, one;
    two.Format(LoadResString(IDS_ENTER_ARCHIVE_DISC), 2l, 3l, static_cast<LPCTSTR>(label));
    one.Format(LoadResString(IDS_ENTER_ARCHIVE_DISC), 1l, 3l, static_cast<LPCTSTR>(label));
    // Exactly two prompts in this order. Disc 3 is in the drive from the start and must not be
    // asked for.
    EXPECT_EQ(asked, (std::vector<CString>{two, one}));
    EXPECT_TRUE(restore.reported.empty());
    for (const auto& [path, bytes] : photos) {
        SCOPED_TRACE(path.ToUtf8());
        EXPECT_EQ(TestSupport::FileText(path.ToUtf8()), bytes) << "back byte for byte";
    }
    EXPECT_EQ(TestSupport::FileText(albumPath.ToUtf8()), "album contents");
}

TEST_F(ArchiveDlgDiscTest, AnEmptyLabelStopsBeforeAnythingIsSavedOrWritten)
{
    ASSERT_TRUE(g_qt);
    // Set so that a save would be noticed: the flag has to be still up after the dialog has
    // refused.
    doc.SetModifiedFlag(TRUE);
    DiscArchive dialog(all);
    // The label is emptied after the recorder is chosen, so that the dialog's reaction to the new
    // location cannot fill it in again before OK.
    dialog.steps = {[](DiscArchive& d) {
                        d.ChooseRecorder();
                        d.SetLabel(CString());
                    },
                    [](DiscArchive& d) { d.PressOK(); }};
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(messages, std::vector<CString>{LoadResString(IDS_ENTER_VALID_LABEL_NAME)});
    // The refusal has to come before the wizard, which is why neither a run nor an image nor a
    // session may be found.
    EXPECT_EQ(dialog.wizardRuns, 0);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetArchiveHistory()->GetCount(), 0);
    EXPECT_TRUE(TestSupport::DiscImagesIn(images).empty());
}

TEST_F(ArchiveDlgDiscTest, AWriteFailingOnTheSecondDiscLeavesTheHistoryAndNoWorkFiles)
{
    ASSERT_TRUE(g_qt);
    // Where the second image would go stands a folder, which the recorder cannot write.
    fs::create_directories(images / "disc-2.iso");
    DiscArchive dialog(all);
    // Asked for before the dialog runs, so that the same folder can be searched once it has
    // closed.
    const CString work = dialog.GetWorkFolder();
    dialog.steps = {[](DiscArchive& d) { d.ChooseRecorder(); }, [](DiscArchive& d) { d.PressOK(); }};
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The wizard did start, unlike with an empty label, so the cancelled result comes from the
    // write itself.
    EXPECT_EQ(dialog.wizardRuns, 1);
    EXPECT_TRUE(messages.empty()) << "no message of the program's";
    // A set counts only when it is complete: the first disc was written, as the next check shows,
    // yet no session may be entered.
    EXPECT_EQ(doc.GetArchiveHistory()->GetCount(), 0);
    EXPECT_TRUE(fs::is_regular_file(images / "disc-1.iso"));
    EXPECT_TRUE(TestSupport::FilesBelow(work.ToUtf8()).empty());
}

} // namespace
