// Watch Folders over a document of its own: a folder listed already is not added twice (letter
// case counts on Linux), a folder on a removable mount is refused with the message naming the
// mount, the arrival choice becomes the stored mode on OK, and the dialog cannot shrink below
// its first size.
#include <gtest/gtest.h>

#include "platform/core/Drives.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "src/dialogs/WatchFoldersDlg.h"
#include "src/document/LumivaultDoc.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TestFolder.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Namespace-scope initialisation runs before any test body, so this call is made before the first
// document or dialog exists.
const bool g_qt = TestSupport::UseQtHost();

// Passes itself as the template's second argument, so each step receives this type and can call
// the dialog's own methods on it without a cast.
class ScriptedWatchFolders : public TestSupport::ScriptedModal<WatchFoldersDlg, ScriptedWatchFolders> {
public:
    using ScriptedModal::ScriptedModal;
};

CString Native(const fs::path& path)
{
    return CString::FromUtf8(path.string());
}

class WatchFoldersDlgTest : public ::testing::Test {
protected:
    // Builds a small mount table and device tree under the test folder and points Drives at them,
    // so what counts as removable does not depend on the machine that runs the test.
    void SetUp() override
    {
        // The mount points written below are text made from this root. Resolving symbolic links
        // once keeps them equal to the resolved form of any folder beneath it.
        root = fs::canonical(folder.Path());
        for (const char* name : {"Pictures", "pictures", "usb/DCIM", "sys/devices/usb1/sdb/sdb1", "block"})
            fs::create_directories(root / name);
        // The flag belongs to the whole disk, sdb, and not to its partition sdb1. A lookup that
        // starts at the partition has to go up one level to find it.
        std::ofstream(root / "sys/devices/usb1/sdb/removable") << "1\n";
        // Links the device number to the partition: a mount on 8:17 leads to block/8:17, then to
        // sdb/sdb1, whose parent holds the flag "1".
        fs::create_directory_symlink(root / "sys/devices/usb1/sdb/sdb1", root / "block/8:17");
        // Two mounts: the root on 8:1, which has no entry under block, and usb on 8:17. The
        // temporary stream closes at the end of the statement, so the table is on disk before
        // Drives is told of it.
        std::ofstream(root / "mountinfo") << "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                          << "3 1 8:17 / " << (root / "usb").string() << " rw - vfat /dev/sdb1 rw\n";
        Drives::SetSources((root / "mountinfo").string(), (root / "block").string());
        document.OnNewDocument();
        CStringArray paths;
        paths.Add(Native(root / "Pictures"));
        document.GetWatchedFolders()->SetFolders(WatchedFoldersNotify, FALSE, paths);
        // Records each message and answers it at once. The callback captures the fixture, so it
        // must not stay set after the test.
        SetMessageBoxAnswer([this](const CString& text, const CString& caption, UINT) {
            told.push_back({text, caption});
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetMessageBoxAnswer(nullptr);
        Drives::SetSources("", "");
    }
    std::vector<CString> Listed()
    {
        int mode = 0;
        BOOL include = FALSE;
        std::vector<WatchedFolderEntry> entries;
        document.GetWatchedFolders()->GetSettings(mode, include, entries);
        std::vector<CString> paths;
        for (const WatchedFolderEntry& entry : entries)
            paths.push_back(entry.path);
        return paths;
    }

    TestSupport::TestFolder folder;
    fs::path root;
    LumivaultDoc document;
    std::vector<std::pair<CString, CString>> told;
};

// Of three additions one is accepted. "Pictures/" matches the listed folder despite its trailing
// slash, "pictures" is another folder by case, and usb/DCIM is refused.
TEST_F(WatchFoldersDlgTest, AddingKeepsOneEntryAFolderAndRefusesARemovableMount)
{
    ScriptedWatchFolders dialog;
    dialog.steps = {
        [&](ScriptedWatchFolders& d) { d.AddFolder(Native(root / "Pictures") + u"/"); },
        [&](ScriptedWatchFolders& d) { d.AddFolder(Native(root / "pictures")); },
        [&](ScriptedWatchFolders& d) { d.AddFolder(Native(root / "usb" / "DCIM")); },
        [&](ScriptedWatchFolders& d) { d.EndDialog(IDOK); },
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Listed(), (std::vector<CString>{Native(root / "Pictures"), Native(root / "pictures")}));
    // One message for three additions: the duplicate is dropped silently and only the removable
    // folder is reported.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].second, CString(u"Watch Folders"));
    // The message names the mount point, usb, and not the folder that was added, usb/DCIM.
    EXPECT_EQ(told[0].first, u"Watched folders must be on fixed drives, " + Native(root / "usb")
                                 + u" is not a fixed drive.");
}

TEST_F(WatchFoldersDlgTest, TheArrivalChoiceIsStoredAsTheModeOnOk)
{
    struct Case {
        int radio;
        int mode;
    };
    // The document starts in the notify mode, so the automatic case comes first and both rounds
    // have to change the stored value.
    for (const Case c : {Case{IDC_ADD_AUTOMATICALLY, WatchedFoldersAddAutomatically}, Case{IDC_NOTIFY_ME, WatchedFoldersNotify}}) {
        ScriptedWatchFolders dialog;
        dialog.steps = {
            [&](ScriptedWatchFolders& d) { d.CheckRadioButton(IDC_NOTIFY_ME, IDC_ADD_AUTOMATICALLY, c.radio); },
            [&](ScriptedWatchFolders& d) { d.CheckDlgButton(IDC_WATCH_SUB_FOLDERS, BST_CHECKED); },
            [&](ScriptedWatchFolders& d) { d.SendMessage(WM_COMMAND, IDOK, 0); },
        };
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(document.GetWatchedFolders()->GetMode(), c.mode);
        // The folder "sub" is never created. It counts as watched only because it lies below
        // Pictures and sub-folders are now included, which SetUp had left off.
        EXPECT_TRUE(document.GetWatchedFolders()->IsWatched(Native(root / "Pictures" / "sub")))
            << "the sub-folder choice applies";
    }
}

TEST_F(WatchFoldersDlgTest, CancelChangesNothingAndTheDialogKeepsItsFirstSize)
{
    ScriptedWatchFolders dialog;
    CRect first, shrunk;
    dialog.steps = {
        [&](ScriptedWatchFolders& d) {
            d.GetWindowRect(&first);
            d.AddFolder(Native(root / "pictures"));
            // Starts at zero, so a dialog that left the message unanswered would report a minimum
            // of 0 by 0 and fail the comparison with its first size.
            MINMAXINFO info{};
            d.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
            shrunk = CRect(0, 0, info.ptMinTrackSize.x, info.ptMinTrackSize.y);
        },
        [&](ScriptedWatchFolders& d) { d.EndDialog(IDCANCEL); },
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(shrunk.Width(), first.Width());
    EXPECT_EQ(shrunk.Height(), first.Height());
    // The added folder would have been acceptable, as the first test shows, so its absence here is
    // due to the cancel alone.
    EXPECT_EQ(Listed(), std::vector<CString>{Native(root / "Pictures")});
}

} // namespace
