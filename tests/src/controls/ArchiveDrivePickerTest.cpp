// The backup locations: the drives a backup can go to, by name, then "Browse..."; the first
// fixed drive chosen at first, and the parent told of every change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Drives.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"
#include "src/controls/ArchiveDrivePickerCombo.h"
#include "src/controls/ArchiveDrivePickerListBox.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/TestFolder.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

// Given to the control when it is created and repeated in the WM_COMMAND messages the tests send;
// the two must agree.
constexpr UINT kComboId = 20;

// Counts the picker's notices and still passes them, like all other messages, to CWnd, so the
// WM_COMMAND sent by the tests takes its normal way.
class RecordingParent : public CWnd {
public:
    int selectionChanges = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DRIVEPICKER_SELCHANGE)
            ++selectionChanges;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ArchiveDrivePicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These are the mount points the tests may name. "gone" is left out on purpose, which
        // makes its mount line point to a folder that does not exist.
        for (const char* name : {"disc", "share", "data", "second"})
            std::filesystem::create_directories(folder / name);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE)), u"Parent",
                                    WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr));
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        // The roots are set on the class, not on one list, and would outlast the test. A default
        // DriveRoots replaces the ones that point into the test folder.
        ArchiveDrivePickerListBox::SetDriveRoots(Drives::DriveRoots());
    }

    // Mount lines of the form "<folder name> <file system> <device>", under the test folder.
    void Mounts(const std::vector<std::string>& lines)
    {
        // Opening the stream empties the file, so a second call replaces the table instead of
        // adding to it.
        std::ofstream table(folder / "mountinfo");
        // The root file system stands in every table, yet no test expects it in the list, and it
        // does not count as a fixed drive to choose.
        table << "1 0 8:2 / / rw - ext4 /dev/sda2 rw\n";
        int id = 10;
        for (const std::string& line : lines) {
            // Each line needs a space after the folder name, since substr(space) below throws
            // without one. As the second line, "data ext4 /dev/sdb1" becomes "11 1 8:11 /
            // <folder>/data rw - ext4 /dev/sdb1 rw"; the space in front of ext4 comes from the
            // line itself.
            const auto space = line.find(' ');
            // Disks and discs have a device of their own; a share has none.
            const bool share = line.find(" nfs ") != std::string::npos;
            table << id << " 1 " << (share ? "0:" : "8:") << id << " / " << (folder / line.substr(0, space)).string() << " rw -"
                  << line.substr(space) << " rw\n";
            ++id;
        }
        // Closing writes out the buffer, so the whole table is on disk before a list reads it.
        table.close();
        Drives::DriveRoots roots;
        roots.mountInfoFile = (folder / "mountinfo").string();
        // Exists only in the test that creates disks in it; elsewhere there are no recorders to
        // find.
        roots.blockFolder = (folder / "block").string();
        roots.labelLinkFolder = (folder / "by-label").string();
        // With this off and no by-label folder created, the drives are named after their mount
        // folders, which is what the expected lists contain.
        roots.askLabelService = false;
        ArchiveDrivePickerListBox::SetDriveRoots(roots);
    }

    // Call Mounts first: the entries are expected to be there as soon as this returns.
    void Make(ArchiveDrivePickerCombo& combo)
    {
        CComboBox control;
        ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE,
                                   CRect(10, 10, 310, 34), &parent, kComboId));
        // Detach takes the window away from the local CComboBox, whose destructor would otherwise
        // destroy it at the end of this function. The picker then takes over the bare handle.
        HWND hwnd = control.Detach();
        ASSERT_TRUE(combo.SubclassWindow(hwnd));
    }

    std::vector<std::string> Entries(ArchiveDrivePickerCombo& combo) const
    {
        std::vector<std::string> entries;
        for (int i = 0; i < combo.GetDriveList()->GetEntryCount(); ++i) {
            const DrivePickerListBoxItem* entry = combo.GetDriveList()->GetEntry(i);
            // The suffix tells the real browse entry from a drive that happens to have the same
            // name.
            entries.push_back(entry->displayName.ToUtf8() + (entry->isBrowse ? " (browse)" : ""));
        }
        return entries;
    }

    // The trailing slash matches the form in which the picker gives its paths.
    CString In(const char* name) const { return CString::FromUtf8((folder / name).string() + "/"); }

    TestSupport::TestFolder folder;
    RecordingParent parent;
};

TEST_F(ArchiveDrivePicker, ListsTheDrivesABackupCanGoToThenBrowse)
{
    ASSERT_TRUE(g_qt);
    // A disc and a share before the first fixed drive; a fixed drive whose folder is gone is left out.
    Mounts({"disc iso9660 /dev/sr0", "share nfs server:/photos", "data ext4 /dev/sdb1", "gone ext4 /dev/sdc1",
            "second ext4 /dev/sdd1"});
    ArchiveDrivePickerCombo combo;
    Make(combo);
    // "gone" is skipped without leaving a gap, so the entries are disc 0, share 1, data 2, second
    // 3 and browse 4. The kinds and the selection below use these positions.
    EXPECT_EQ(Entries(combo), (std::vector<std::string>{"disc", "share", "data", "second",
                                                         LoadResString(IDS_BROWSE).ToUtf8() + " (browse)"}));
    auto* list = static_cast<ArchiveDrivePickerListBox*>(combo.GetDriveList());
    EXPECT_EQ(list->GetEntryKind(0), DRIVE_CDROM);
    EXPECT_EQ(list->GetEntryKind(1), DRIVE_REMOTE);
    EXPECT_EQ(list->GetEntryKind(2), DRIVE_FIXED);
    // The browse entry is not a drive and has no drive kind.
    EXPECT_EQ(list->GetEntryKind(4), 0u);
    // data is chosen over the disc and the share listed before it, because only a fixed drive is
    // chosen unasked.
    EXPECT_EQ(combo.GetSelectedIndex(), 2);
    CString path;
    combo.GetSelectedPath(path);
    EXPECT_EQ(path, In("data"));
    EXPECT_EQ(combo.GetBrowseTitleId(), static_cast<UINT>(IDS_CHOOSE_ARCHIVE_LOCATION));

    // Drops what was counted while the list was being filled, so the 1 below stands for this
    // change alone.
    parent.selectionChanges = 0;
    // CB_SETCURSEL does not send CBN_SELCHANGE, so the test sends the notification itself, as a
    // user's choice would.
    combo.SetCurSel(1);
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(kComboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
    combo.GetSelectedPath(path);
    EXPECT_EQ(path, In("share"));
    EXPECT_EQ(parent.selectionChanges, 1);
}

TEST_F(ArchiveDrivePicker, ARecorderWithoutAMountedDiscIsOfferedByItsDevice)
{
    ASSERT_TRUE(g_qt);
    // sr0 holds a mounted disc and is offered by its mount; sr1 holds none (a blank disc).
    for (const char* disk : {"sr0", "sr1", "sda"})
        std::filesystem::create_directories(folder / "block" / disk);
    Mounts({"disc iso9660 /dev/sr0", "data ext4 /dev/sdb1"});
    ArchiveDrivePickerCombo combo;
    Make(combo);
    CString recorder;
    recorder.Format(LoadResString(IDS_OPTICAL_RECORDER), u"/dev/sr1");
    // sr0 appears only once, by its mount, and sda is not taken for a recorder although it lies in
    // the same block folder.
    EXPECT_EQ(Entries(combo), (std::vector<std::string>{"disc", "data", recorder.ToUtf8(),
                                                         LoadResString(IDS_BROWSE).ToUtf8() + " (browse)"}));
    auto* list = static_cast<ArchiveDrivePickerListBox*>(combo.GetDriveList());
    EXPECT_EQ(list->GetEntryKind(2), DRIVE_CDROM);
    // The fixed drive is the choice here too, with an optical entry on either side of it.
    EXPECT_EQ(combo.GetSelectedKind(), static_cast<UINT>(DRIVE_FIXED));
    combo.SetCurSel(2);
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(kComboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
    CString path;
    combo.GetSelectedPath(path);
    // A recorder's device path ends in a slash just as the folder paths do.
    EXPECT_EQ(path, CString(u"/dev/sr1/"));
    EXPECT_EQ(combo.GetSelectedKind(), static_cast<UINT>(DRIVE_CDROM));
}

TEST_F(ArchiveDrivePicker, WithoutAFixedDriveNothingIsChosenAndADriveThatComesIsListed)
{
    ASSERT_TRUE(g_qt);
    Mounts({"share nfs server:/photos"});
    ArchiveDrivePickerCombo combo;
    Make(combo);
    // A share alone is not chosen unasked, so the path stays empty until the user picks one.
    EXPECT_EQ(combo.GetSelectedIndex(), -1);
    CString path;
    combo.GetSelectedPath(path);
    EXPECT_TRUE(path.IsEmpty());

    combo.SetCurSel(0);
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(kComboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
    // The share moves from index 0 to index 1 because data now comes before it.
    Mounts({"data ext4 /dev/sdb1", "share nfs server:/photos"});
    combo.RefreshDrives();
    EXPECT_EQ(Entries(combo).front(), "data");
    combo.GetSelectedPath(path);
    // The choice follows the drive and not its position: had index 0 been kept, this would be
    // data.
    EXPECT_EQ(path, In("share"));
}

} // namespace
