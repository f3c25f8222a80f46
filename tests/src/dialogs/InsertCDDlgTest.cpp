// Insert CD(s) over fake discs A and B: mounts in a canned table that the real mount watcher
// reads, so inserting a disc is a table change that reaches the dialog as WM_DEVICECHANGE. With
// one drive a found file is copied to a temporary file; with two it is read where it lies; with
// every disc in, no window opens; copy items go to the hard disk with the item's stored times.
#include <gtest/gtest.h>

#include "outside/common/AppRegistry.h"
#include "platform/core/DriveList.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/DeviceChange.h"
#include "platform/uihost/controls/ListControls.h"
#include "platform/uihost/host/WindowPlacement.h"
#include "resources/ResourceIds.h"
#include "src/dialogs/InsertCDDlg.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/TempAlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/import/ItemAddFixture.h"
#include "tests/support/ScriptedModal.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Lets InsertCDDlg resolve album items against a temporary folder that holds the device, the drive
// folders, the mount table and the discs' files. ResolveItems takes a list of items to use and one
// to copy, and moves what it resolves by copying into the two result lists. While it runs modally,
// queued steps rewrite the table, wait for the dialog to catch up, read its list boxes and close
// it. The drive roots and the copy-options question are static settings of the dialog, so the
// fixture installs them in its constructor and puts defaults back in its destructor.
const bool g_qt = TestSupport::UseQtHost();

// The class passes itself to its base, so each step receives a ScriptedInsertCD and can call Lines
// and the dialog's own methods.
class ScriptedInsertCD : public TestSupport::ScriptedModal<InsertCDDlg, ScriptedInsertCD> {
public:
    using ScriptedModal::ScriptedModal;
    // Reads a list box through messages. If LB_GETCOUNT fails it gives -1, the loop does not run
    // and the result is empty. An entry must fit in 512 characters with its terminator.
    std::vector<CString> Lines(int id)
    {
        std::vector<CString> lines;
        CWnd* list = GetDlgItem(id);
        const int count = static_cast<int>(list->SendMessage(LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            TCHAR text[512] = {};
            list->SendMessage(LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            lines.emplace_back(text);
        }
        return lines;
    }
    BOOL OnInitDialog() override
    {
        // Counted before the base class runs, so a value of 0 after ResolveItems proves that no
        // window was opened.
        ++openings;
        return ScriptedModal::OnInitDialog();
    }
    int openings = 0;
};

// Kept at namespace scope because the question is a plain function pointer and cannot capture the
// fixture's folder.
std::string g_copyFolder;

// Answers the copy-options question without a window: it writes the choices into the current
// user's settings and accepts.
INT_PTR AcceptCopyOptions(CWnd*, const CString& label)
{
    CurrentUser* user = g_pAlbumDoc->GetUser();
    user->SetUSBTwainCDImportPath(FileSystem::FromNative(g_copyFolder));
    user->SetCDImportLabel(label);
    // Keeping the directories is what puts the copy of DCIM/a.jpg at copies/A/DCIM/a.jpg, where a
    // later test looks for it.
    user->SetCDImportMaintainDir(TRUE);
    user->SetCDImportRename(FALSE);
    return IDOK;
}

class InsertCDDlgTest : public ItemAddTest {
protected:
    InsertCDDlgTest()
    {
        root = folder.Path();
        fs::create_directories(root / "dev");
        std::ofstream(root / "dev" / "sr0") << "";
        // An empty list still writes the line of the hard disk, so the table exists before the
        // dialog or the watcher reads it.
        WriteTable({});
        Drives::DriveRoots roots;
        roots.mountInfoFile = (root / "mountinfo").string();
        roots.blockFolder = (root / "block").string();
        roots.labelLinkFolder = (root / "by-label").string();
        roots.askLabelService = false;
        InsertCDDlg::SetDriveRoots(roots);
        InsertCDDlg::SetCopyOptionsQuestion(&AcceptCopyOptions);
        g_copyFolder = (root / "copies").string();
        // The files of both discs exist from here on. Whether a disc counts as inserted depends on
        // the mount table alone.
        a = Disc("A", "DCIM/a.jpg", "picture a");
        b = Disc("B", "b.jpg", "picture b");
    }
    ~InsertCDDlgTest() override
    {
        // The watcher is stopped first, while the table it reads is still there and before the
        // roots change.
        StopDeviceChangeNotices();
        InsertCDDlg::SetDriveRoots(Drives::DriveRoots());
        InsertCDDlg::SetCopyOptionsQuestion(nullptr);
        // Gives back the reference that Disc took for each item.
        for (AlbumItem* item : made)
            item->Release();
    }
    // One folder named sr0, sr1 and so on makes one drive. The count matters, since it decides
    // between copying a found file and reading it in place.
    void Drives(int count)
    {
        for (int i = 0; i < count; ++i)
            fs::create_directories(root / "block" / ("sr" + std::to_string(i)));
    }
    // The disc's file, and an item added from it by reference.
    AlbumItem* Disc(const std::string& label, const std::string& name, const std::string& bytes)
    {
        const fs::path file = root / "mnt" / label / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        auto* item = new AlbumItem;
        // The vector below holds bare pointers, so this reference keeps the item alive until the
        // destructor releases it.
        item->AddRef();
        item->CreateStatus();
        item->SetFilePath(FileSystem::FromNative(file.string()));
        // The label ties the item to its disc; it is also what the dialog's disc list shows.
        item->GetStatus()->SetCDLabel(CString::FromUtf8(label));
        made.push_back(item);
        return item;
    }
    void WriteTable(const std::vector<std::string>& discs)
    {
        std::string table = "20 1 8:1 / / rw shared:1 - ext4 /dev/sda1 rw\n";
        // Every mounted disc needs an id of its own, so they count up from 30, clear of the hard
        // disk's 20.
        int id = 30;
        for (const std::string& disc : discs)
            table += std::to_string(id++) + " 20 11:0 / " + (root / "mnt" / disc).string() +
                     " ro shared:2 - iso9660 " + (root / "dev" / "sr0").string() + " ro\n";
        // The table is written beside its final place and then renamed over it, so the watcher
        // finds either the old table or the new one, never half of one.
        std::ofstream(root / "next") << table;
        fs::rename(root / "next", root / "mountinfo");
    }
    // Reads in binary, so the bytes compare exactly. A file that cannot be opened gives an empty
    // string.
    static std::string Read(const CString& path)
    {
        std::ifstream in(FileSystem::NativePath(path), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Steps that wait, a message at a time, until the condition holds (ten seconds at most).
    static void WaitSteps(ScriptedInsertCD& dialog, std::function<bool(ScriptedInsertCD&)> done)
    {
        // A thousand steps of 10 milliseconds make the ten seconds. Once the condition holds, the
        // remaining steps run without sleeping. If it never holds, the script goes on and the
        // expectations after it fail.
        for (int i = 0; i < 1000; ++i)
            dialog.steps.push_back([done](ScriptedInsertCD& d) {
                if (!done(d))
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            });
    }

    fs::path root;
    // Borrowed pointers; the references belong to the entries in made.
    AlbumItem* a = nullptr;
    AlbumItem* b = nullptr;
    std::vector<AlbumItem*> made;
};

TEST_F(InsertCDDlgTest, WithOneDriveInsertingACopiesItsFileToATemporaryFileAndListsOnlyB)
{
    Drives(1);
    // Watching starts before the dialog opens, so the table change made in the first step is
    // noticed.
    ASSERT_TRUE(StartDeviceChangeNotices((root / "mountinfo").string(), 20));
    CPtrArray use, copy, useResults, copyResults;
    use.Add(a);
    use.Add(b);
    use.Add(a); // listed once
    ScriptedInsertCD dialog;
    std::vector<CString> discsBefore, discsAfter, itemsAfter;
    dialog.steps.push_back([&](ScriptedInsertCD& d) {
        // The list is read before the table changes, while both discs are still missing.
        discsBefore = d.Lines(IDC_INSERT_CD_LIST);
        WriteTable({"A"});
    });
    // The result count reaches 1 when the file from disc A has been handled, so the next step sees
    // the updated lists.
    WaitSteps(dialog, [](ScriptedInsertCD& d) { return d.GetUseResultCount() == 1; });
    dialog.steps.push_back([&](ScriptedInsertCD& d) {
        discsAfter = d.Lines(IDC_INSERT_CD_LIST);
        itemsAfter = d.Lines(IDC_UNAVAILABLE_LIST);
        // Disc B never arrives, so the script has to close the window itself.
        d.EndDialog(IDOK);
    });
    ASSERT_EQ(dialog.ResolveItems(use, copy, useResults, copyResults), IDOK);
    EXPECT_EQ(dialog.openings, 1);
    EXPECT_EQ(discsBefore, (std::vector<CString>{u"A", u"B"}));
    EXPECT_EQ(discsAfter, (std::vector<CString>{u"B"}));
    EXPECT_EQ(itemsAfter, (std::vector<CString>{u"b.jpg"}));
    ASSERT_EQ(useResults.GetSize(), 1);
    auto* record = static_cast<TempAlbumItem*>(useResults[0]);
    EXPECT_EQ(record->GetItem(), a);
    EXPECT_EQ(record->GetValue(), 1u);
    EXPECT_NE(record->GetPath(), a->GetStatus()->GetFileName(FALSE));
    EXPECT_EQ(Read(record->GetPath()), "picture a") << "a temporary copy, for the disc goes out again";
    // Both entries for A are gone from the three that went in, which leaves B alone.
    EXPECT_EQ(use.GetSize(), 1) << "the resolved item left the caller's list";
    EXPECT_EQ(use[0], b);
    // The test releases the record it was handed in the result list.
    record->Release();
}

TEST_F(InsertCDDlgTest, WithTwoDrivesTheFileIsReadWhereItLies)
{
    Drives(2);
    ASSERT_TRUE(StartDeviceChangeNotices((root / "mountinfo").string(), 20));
    CPtrArray use, copy, useResults, copyResults;
    use.Add(a);
    use.Add(b);
    ScriptedInsertCD dialog;
    std::vector<CString> discsAfter;
    dialog.steps.push_back([&](ScriptedInsertCD&) { WriteTable({"A"}); });
    // No result is produced in this case, so the wait watches the disc list shrink to one entry.
    WaitSteps(dialog, [](ScriptedInsertCD& d) { return d.Lines(IDC_INSERT_CD_LIST).size() == 1; });
    std::vector<CString> discsRemoved;
    dialog.steps.push_back([&](ScriptedInsertCD& d) {
        discsAfter = d.Lines(IDC_INSERT_CD_LIST);
        WriteTable({});
    });
    // Taking A out again: its item, only available in place, is listed again.
    WaitSteps(dialog, [](ScriptedInsertCD& d) { return d.Lines(IDC_INSERT_CD_LIST).size() == 2; });
    dialog.steps.push_back([&](ScriptedInsertCD& d) {
        discsRemoved = d.Lines(IDC_INSERT_CD_LIST);
        d.EndDialog(IDOK);
    });
    ASSERT_EQ(dialog.ResolveItems(use, copy, useResults, copyResults), IDOK);
    EXPECT_EQ(discsAfter, (std::vector<CString>{u"B"}));
    EXPECT_EQ(discsRemoved, (std::vector<CString>{u"A", u"B"}));
    EXPECT_EQ(useResults.GetSize(), 0) << "nothing is copied";
    // An item that is readable in place stays in the caller's list, unlike one that was copied.
    EXPECT_EQ(use.GetSize(), 2);
}

TEST_F(InsertCDDlgTest, EverythingPresentGivesOKWithoutAWindowAndCopyItemsKeepTheirTimes)
{
    Drives(1);
    // A is in the table before the dialog looks, so no change notice is needed and none is
    // started.
    WriteTable({"A"});
    COleDateTime stored(2020, 5, 6, 7, 8, 9);
    a->GetStatus()->SetDate(AlbumItemDateFileModified, stored);
    CPtrArray use, copy, useResults, copyResults;
    copy.Add(a);
    ScriptedInsertCD dialog;
    ASSERT_EQ(dialog.ResolveItems(use, copy, useResults, copyResults), IDOK);
    EXPECT_EQ(dialog.openings, 0) << "no window";
    ASSERT_EQ(copyResults.GetSize(), 1);
    auto* record = static_cast<TempAlbumItem*>(copyResults[0]);
    const CString expected = FileSystem::FromNative((root / "copies" / "A" / "DCIM" / "a.jpg").string());
    EXPECT_EQ(record->GetPath(), expected);
    EXPECT_EQ(Read(expected), "picture a");
    std::tm utc{};
    // std::tm counts years from 1900 and months from 0, so 120 and 4 stand for May 2020.
    utc.tm_year = 120;
    utc.tm_mon = 4;
    utc.tm_mday = 6;
    utc.tm_hour = 7;
    utc.tm_min = 8;
    utc.tm_sec = 9;
    const auto written = fs::last_write_time(FileSystem::NativePath(expected));
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::file_clock::to_sys(written).time_since_epoch()).count();
    // The comparison is in whole seconds. timegm reads the fields as UTC, so the stored time must
    // reach the file without a shift to the local time zone.
    EXPECT_EQ(seconds, static_cast<long long>(timegm(&utc))) << "the copy has the item's stored time";
    EXPECT_EQ(copy.GetSize(), 0);
    record->Release();

    // No optical drive at all: nothing can be resolved, and nothing is asked.
    fs::remove_all(root / "block");
    InsertCDDlg none;
    CPtrArray more;
    more.Add(b);
    // The result is IDOK although the item was not resolved, so a caller must look at what is left
    // in its list. This dialog has no script, so a window would have nothing to close it.
    EXPECT_EQ(none.ResolveItems(more, copy, useResults, copyResults), IDOK);
    EXPECT_EQ(more.GetSize(), 1);
}

} // namespace

namespace {

TEST_F(InsertCDDlgTest, TheLayoutTheSmallestSizeAndThePlacementKeptUnderInsertCDLayout)
{
    Drives(1);
    // The registry must be set up before GetRegistry, and the placement stored before the dialog
    // opens.
    OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault", u"6.0",
                                           u"Misc");
    OCRegistry& registry = *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot);
    WINDOWPLACEMENT stored;
    stored.showCmd = SW_SHOWNORMAL;
    stored.rcNormalPosition = RECT{20, 30, 620, 530};
    registry.Set(nullptr, u"InsertCDLayout", reinterpret_cast<const BYTE*>(&stored), sizeof(stored));
    CPtrArray use, copy, useResults, copyResults;
    use.Add(a);
    ScriptedInsertCD dialog;
    CRect window, client, help, group, list;
    MINMAXINFO limits{};
    dialog.steps.push_back([&](ScriptedInsertCD& d) {
        d.GetWindowRect(&window);
        d.GetClientRect(&client);
        // GetWindowRect gives screen coordinates; converting them lets the controls be compared
        // with the client rectangle.
        auto placeOf = [&](int id) {
            CRect place;
            d.GetDlgItem(id)->GetWindowRect(&place);
            d.ScreenToClient(&place);
            return place;
        };
        help = placeOf(IDC_INSERT_CD_HELP);
        group = placeOf(IDC_INSERT_CD_GROUP);
        list = placeOf(IDC_INSERT_CD_LIST);
        d.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        WINDOWPLACEMENT placement;
        ::GetWindowPlacement(d.m_hWnd, &placement);
        // Minimised last, after the rectangles have been read, since minimising would change them.
        placement.showCmd = SW_SHOWMINIMIZED;
        ::SetWindowPlacement(d.m_hWnd, &placement);
        d.EndDialog(IDCANCEL);
    });
    // The dialog is cancelled here, yet its placement is still saved, as the value read below
    // shows.
    EXPECT_EQ(dialog.ResolveItems(use, copy, useResults, copyResults), IDCANCEL);
    EXPECT_EQ(window, CRect(stored.rcNormalPosition));
    EXPECT_EQ(limits.ptMinTrackSize.x, 435);
    EXPECT_EQ(limits.ptMinTrackSize.y, 385);
    // The group's left edge gives the margin for the checks below, where the list sits one margin
    // in and five pixels further down.
    const int m = group.left;
    EXPECT_EQ(help.right, client.right - m) << "Help m from the right";
    EXPECT_EQ(help.bottom, client.bottom - m) << "and from the bottom";
    EXPECT_EQ(group.right, client.right - m);
    EXPECT_EQ(list.left, group.left + m);
    EXPECT_EQ(list.top, group.top + m + 5);
    std::vector<BYTE> value;
    registry.Get(nullptr, u"InsertCDLayout", value);
    ASSERT_EQ(value.size(), 44u);
    std::memcpy(&stored, value.data(), sizeof(stored));
    EXPECT_EQ(stored.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED)) << "closed minimised, kept maximised";
    // Blanks the value at the end, so that this placement is not applied to a dialog opened later.
    registry.Set(nullptr, u"InsertCDLayout", static_cast<const BYTE*>(nullptr), 0);
}

} // namespace
