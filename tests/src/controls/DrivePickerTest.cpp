// The drive picker lists the user's folders, the computer and its mounted drives, then "Browse...";
// it selects the saved folder or the pictures folder, keeps one chosen folder before a fresh
// "Browse...", follows drives and folders that come and go, and tells its parent of every change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Drives.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/controls/ComboDropDown.h"
#include "platform/uihost/host/ScrollBars.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/controls/DrivePicker.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/DialogAnswers.h"
#include "tests/support/TestFolder.h"

namespace {

// Runs the picker in a parent window against a made-up computer: a temporary home, environment
// variables that point to it, and a written mount table. These must be in place before a combo is
// made, because its list is filled by the time Make returns. Choices travel as the combo's notice
// through the parent, and DialogAnswers stands in for the folder browser. With the standard
// set-up, entries 0 to 4 are the user folders, 5 the computer, 6 and 7 the drives and 8
// "Browse...".
const bool g_qt = TestSupport::UseQtHost();

constexpr UINT kComboId = 20;

CString Path(const std::filesystem::path& path)
{
    return CString::FromUtf8(path.string());
}

// Dispatches what is queued, and what that queues in turn, then returns without waiting.
void Pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// Counts the picker's notices and still passes them on with the other messages. The base procedure
// has to see WM_COMMAND, since through it the combo's own notice gets back to the combo.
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

// An empty value removes the variable, so one that was not set before the test is unset again
// afterwards and not left as an empty string.
void SetEnvironment(const char* name, const std::string& value)
{
    if (value.empty())
        unsetenv(name);
    else
        setenv(name, value.c_str(), 1);
}

// A home with the user's folders, and a mount table naming two drives below the test folder.
class DrivePicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        // getenv returns null for an unset variable, which a std::string can't be built from. The
        // values are copied, because setenv may invalidate the pointers.
        savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
        savedConfig = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
        home = folder / "home";
        for (const char* name : {"Documents", "Pictures", "Music", "Videos", "Desktop", ".config"})
            std::filesystem::create_directories(home / name);
        // The drives are plain directories; the mount table alone makes them count as drives.
        std::filesystem::create_directories(folder / "card/DCIM");
        std::filesystem::create_directories(folder / "backup");
        SetEnvironment("HOME", home.string());
        // The configuration folder moves too, so a user-dirs file belonging to whoever runs the
        // tests can't send the folders elsewhere.
        SetEnvironment("XDG_CONFIG_HOME", (home / ".config").string());
        WriteMounts({"card", "backup"});
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE)), u"Parent",
                                    WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr));
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        Drives::SetSources("", "");
        SetEnvironment("HOME", savedHome);
        SetEnvironment("XDG_CONFIG_HOME", savedConfig);
    }

    // Replaces the whole table, so a second call makes drives come and go. The fixed rows are the
    // root, listed as the computer, and a proc mount that must not be listed. A first name "card"
    // adds the row "10 1 8:10 / <folder>/card rw - ext4 /dev/sdb rw".
    void WriteMounts(const std::vector<std::string>& names)
    {
        std::ofstream table(folder / "mountinfo");
        table << "1 0 8:2 / / rw - ext4 /dev/sda2 rw\n"
                 "2 1 0:5 / /proc rw - proc proc rw\n";
        // Starts above the ids of the fixed rows and rises by one per drive, so mount ids and
        // device numbers stay distinct. The increment after the comma is part of the loop's single
        // statement.
        int id = 10;
        for (const std::string& name : names)
            table << id << " 1 8:" << id << " / " << (folder / name).string() << " rw - ext4 /dev/sdb rw\n", ++id;
        // Closing flushes the text, so the table is complete on disk before Drives is pointed to
        // it.
        table.close();
        // The second path is not created, which keeps the block devices of the real machine out of
        // the list.
        Drives::SetSources((folder / "mountinfo").string(), (folder / "no-block-devices").string());
    }

    // Made as a dialog makes it: the control first, then taken over by the picker.
    void Make(DrivePickerCombo& combo)
    {
        CComboBox control;
        ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE,
                                   CRect(10, 10, 310, 34), &parent, kComboId));
        // Detach gives up the handle, so the local control's destructor leaves the window alive
        // for the picker to subclass.
        HWND hwnd = control.Detach();
        ASSERT_NE(hwnd, nullptr);
        ASSERT_TRUE(combo.SubclassWindow(hwnd));
    }

    CString Home(const char* name) const { return Path(home / name); }

    // The parent's part in a change the user makes: the combo's notice comes back to the combo.
    void Choose(DrivePickerCombo& combo, int index)
    {
        // Setting the selection from code sends no CBN_SELCHANGE, unlike a choice by the user, so
        // the notice follows by hand.
        combo.SetCurSel(index);
        parent.SendMessage(WM_COMMAND, MAKEWPARAM(kComboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
    }

    // Reads the list's own entries and not the combo's items, which is why tests compare the two
    // counts separately.
    std::vector<CString> EntryPaths(DrivePickerCombo& combo) const
    {
        std::vector<CString> paths;
        for (int i = 0; i < combo.GetDriveList()->GetEntryCount(); ++i)
            paths.push_back(combo.GetDriveList()->GetEntry(i)->path);
        return paths;
    }

    // Declared first and so destroyed last, after the members that may still refer to files below
    // it.
    TestSupport::TestFolder folder;
    std::filesystem::path home;
    std::string savedHome;
    std::string savedConfig;
    RecordingParent parent;
};

TEST_F(DrivePicker, ListsTheUserFoldersTheComputerItsDrivesAndBrowse)
{
    // The order of the rows matters: the removed folder is not put back, so a row that needs the
    // full set has to come before it.
    struct Case {
        const char* what;
        const char* missing; // a user folder taken away first
    } cases[] = {{"every folder there", nullptr}, {"no music folder", "Music"}};
    for (const Case& each : cases) {
        if (each.missing != nullptr)
            std::filesystem::remove(home / each.missing);
        DrivePickerCombo combo(CString(), Home("Pictures"));
        Make(combo);
        struct Entry {
            CString path;
            CString displayName;
            int indent;
            bool hasIcon;
        };
        // Built by the rule the list follows: a missing folder leaves no gap, so without Music the
        // computer moves from index 5 to 4.
        std::vector<Entry> expected;
        for (const char* name : {"Documents", "Pictures", "Music", "Videos", "Desktop"})
            if (each.missing == nullptr || std::string(name) != each.missing)
                expected.push_back({Home(name), CString::FromUtf8(name), 0, true});
        expected.push_back({CString(u"/"), CString(u"Computer"), 5, true});
        // Drives keep the order of the mount table, card before backup, and are not sorted by
        // name.
        expected.push_back({Path(folder / "card"), CString(u"card"), 10, true});
        expected.push_back({Path(folder / "backup"), CString(u"backup"), 10, true});
        expected.push_back({CString(u"Browse..."), CString(u"Browse..."), 0, false});
        // An index is used for the list and the combo alike, so their counts must agree; the check
        // is fatal because entries are dereferenced below.
        ASSERT_EQ(combo.GetDriveList()->GetEntryCount(), static_cast<int>(expected.size())) << each.what;
        ASSERT_EQ(combo.GetCount(), static_cast<int>(expected.size())) << each.what;
        for (size_t i = 0; i < expected.size(); ++i) {
            const DrivePickerListBoxItem* entry = combo.GetDriveList()->GetEntry(static_cast<int>(i));
            EXPECT_EQ(entry->path, expected[i].path) << each.what << " " << i;
            EXPECT_EQ(entry->displayName, expected[i].displayName) << each.what << " " << i;
            EXPECT_EQ(entry->indent, expected[i].indent) << each.what << " " << i;
            EXPECT_EQ(entry->icon != nullptr, expected[i].hasIcon) << each.what << " " << i;
            EXPECT_EQ(entry->isBrowse, i + 1 == expected.size() ? TRUE : FALSE) << each.what << " " << i;
        }
        // Both ends out of range give null. -1 is also CB_ERR, what a combo reports when nothing
        // is selected.
        EXPECT_EQ(combo.GetDriveList()->GetEntry(-1), nullptr);
        EXPECT_EQ(combo.GetDriveList()->GetEntry(combo.GetDriveList()->GetEntryCount()), nullptr);
        combo.DestroyWindow();
    }
}

TEST_F(DrivePicker, SelectsTheSavedFolderElseThePicturesFolderElseTheFirst)
{
    // Where the saved folder should lose, the pictures folder differs from it, so the result shows
    // which rule decided. A trailing separator doesn't prevent a match, but letter case does:
    // "pictures" is not "Pictures". With neither folder listed, entry 0 is taken.
    struct Case {
        const char* what;
        CString saved;
        CString pictures;
        CString selected;
    } cases[] = {
        {"a saved drive", Path(folder / "card"), Home("Pictures"), Path(folder / "card")},
        {"a saved drive with its separator", Path(folder / "card") + u"/", Home("Pictures"), Path(folder / "card")},
        {"a saved folder not listed", Path(folder / "elsewhere"), Home("Pictures"), Home("Pictures")},
        {"the saved folder in other letter case", Home("pictures"), Home("Documents"), Home("Documents")},
        {"neither listed", Path(folder / "elsewhere"), Path(folder / "gone"), Home("Documents")},
    };
    for (const Case& each : cases) {
        // Reset before Make, because the first selection is itself reported to the parent and
        // counted below.
        parent.selectionChanges = 0;
        DrivePickerCombo combo(each.saved, each.pictures);
        Make(combo);
        // Fatal, as GetEntry gives null for -1 and its result is dereferenced below.
        ASSERT_GE(combo.GetSelectedIndex(), 0) << each.what;
        EXPECT_EQ(combo.GetCurSel(), combo.GetSelectedIndex()) << each.what;
        EXPECT_EQ(combo.GetDriveList()->GetEntry(combo.GetSelectedIndex())->path, each.selected) << each.what;
        CString selected;
        combo.GetSelectedPath(selected);
        // Entries are stored without a trailing separator and the selected path is handed out with
        // one: ".../card" becomes ".../card/".
        EXPECT_EQ(selected, each.selected + u"/") << each.what;
        EXPECT_EQ(parent.selectionChanges, 1) << each.what;
        combo.DestroyWindow();
    }
}

TEST_F(DrivePicker, ChoosingAnEntryTellsTheParent)
{
    DrivePickerCombo combo(CString(), Home("Pictures"));
    Make(combo);
    // Make has already caused one notice, so the count starts again here.
    parent.selectionChanges = 0;
    Choose(combo, 5);
    EXPECT_EQ(combo.GetSelectedIndex(), 5);
    CString selected;
    combo.GetSelectedPath(selected);
    // The root already ends in its separator and gets no second one.
    EXPECT_EQ(selected, CString(u"/"));
    EXPECT_EQ(parent.selectionChanges, 1);
}

TEST_F(DrivePicker, AChosenFolderIsKeptWithoutItsSeparatorAndTheRootKeepsIts)
{
    // The separator is cut for storing and added again for the selected path, so the first two
    // rows end up the same. Cutting it from "/" would leave nothing, so the root is stored whole.
    struct Case {
        CString chosen;
        CString stored;
        CString selected;
    } cases[] = {
        {Path(folder / "card/DCIM") + u"/", Path(folder / "card/DCIM"), Path(folder / "card/DCIM") + u"/"},
        {Path(folder / "card/DCIM"), Path(folder / "card/DCIM"), Path(folder / "card/DCIM") + u"/"},
        {CString(u"/"), CString(u"/"), CString(u"/")},
    };
    for (const Case& each : cases) {
        DrivePickerCombo combo(CString(), Home("Pictures"));
        Make(combo);
        // "Browse..." is the last entry. A chosen folder takes over this index and the fresh
        // "Browse..." moves one down, so the index is selected after the choice.
        const int browse = combo.GetCount() - 1;
        // Has to exist before Choose, since the browser opens while the notice is still being
        // handled.
        TestSupport::DialogAnswers dialogs({TestSupport::Chosen({each.chosen})});
        parent.selectionChanges = 0;
        Choose(combo, browse);
        ASSERT_EQ(dialogs.requests.size(), 1u);
        EXPECT_EQ(dialogs.requests[0].title, CString(u"Choose the location of your photos."));
        ASSERT_EQ(combo.GetSelectedIndex(), browse) << each.stored;
        const DrivePickerListBoxItem* entry = combo.GetDriveList()->GetEntry(browse);
        EXPECT_EQ(entry->path, each.stored);
        EXPECT_EQ(entry->browsedPath, each.stored);
        // A chosen folder shows its full path, where a drive shows just its last part.
        EXPECT_EQ(entry->displayName, each.stored);
        CString selected;
        combo.GetSelectedPath(selected);
        EXPECT_EQ(selected, each.selected);
        // Storing the folder and selecting it count as one change for the parent.
        EXPECT_EQ(parent.selectionChanges, 1);
        combo.DestroyWindow();
    }
}

TEST_F(DrivePicker, BrowsingTwiceLeavesOneChosenFolderAndOneBrowseEntry)
{
    DrivePickerCombo combo(CString(), Home("Pictures"));
    Make(combo);
    const int browse = combo.GetCount() - 1;
    // The answers are used up in order, one for each opening of the browser.
    TestSupport::DialogAnswers dialogs(
        {TestSupport::Chosen({Path(folder / "card/DCIM")}), TestSupport::Chosen({Path(folder / "backup")})});
    Choose(combo, browse);
    // The first choice has pushed "Browse..." to the next index.
    Choose(combo, browse + 1);
    ASSERT_EQ(dialogs.requests.size(), 2u);
    // The second folder replaces the first: 8 entries, one chosen folder and "Browse..." make 10,
    // not 11.
    ASSERT_EQ(combo.GetDriveList()->GetEntryCount(), browse + 2);
    EXPECT_EQ(combo.GetCount(), browse + 2);
    EXPECT_EQ(combo.GetDriveList()->GetEntry(browse)->browsedPath, Path(folder / "backup"));
    EXPECT_EQ(combo.GetDriveList()->GetEntry(browse + 1)->path, CString(u"Browse..."));
    EXPECT_TRUE(combo.GetDriveList()->GetEntry(browse + 1)->browsedPath.IsEmpty());
    EXPECT_EQ(combo.GetSelectedIndex(), browse);

    // Choosing the folder chosen before is an ordinary selection, without the browser.
    Choose(combo, 0);
    Choose(combo, browse);
    // Still the two requests from before, so choosing the kept folder opened no browser.
    EXPECT_EQ(dialogs.requests.size(), 2u);
    CString selected;
    combo.GetSelectedPath(selected);
    EXPECT_EQ(selected, Path(folder / "backup") + u"/");
}

TEST_F(DrivePicker, ACancelledBrowseKeepsTheSelection)
{
    DrivePickerCombo combo(Path(folder / "card"), Home("Pictures"));
    Make(combo);
    const int before = combo.GetSelectedIndex();
    // With no answer prepared, the browser is cancelled.
    TestSupport::DialogAnswers dialogs({});
    parent.selectionChanges = 0;
    // Choose has already moved the combo to "Browse...", so the picker must set the combo back as
    // well as keep its own index.
    Choose(combo, combo.GetCount() - 1);
    EXPECT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(combo.GetSelectedIndex(), before);
    EXPECT_EQ(combo.GetCurSel(), before);
    EXPECT_EQ(combo.GetDriveList()->GetEntryCount(), combo.GetCount());
    CString selected;
    combo.GetSelectedPath(selected);
    EXPECT_EQ(selected, Path(folder / "card") + u"/");
    // A cancel is reported once too, although the selected folder is the one from before.
    EXPECT_EQ(parent.selectionChanges, 1);
}

TEST_F(DrivePicker, RefreshingFollowsDrivesAndFoldersThatComeAndGo)
{
    DrivePickerCombo combo(CString(), Home("Pictures"));
    Make(combo);
    const int browse = combo.GetCount() - 1;
    TestSupport::DialogAnswers dialogs({TestSupport::Chosen({Path(folder / "card/DCIM")})});
    Choose(combo, browse);
    // The chosen folder was put in after the drives, so the card is still at 8 - 2 = 6.
    Choose(combo, browse - 2); // the card drive

    // A removed drive that held the selection: the pictures folder takes over, and the parent hears it.
    WriteMounts({"backup", "stick"});
    std::filesystem::create_directories(folder / "stick");
    parent.selectionChanges = 0;
    combo.RefreshDrives();
    // The chosen folder below the card stays although the card is no longer mounted, because its
    // directory still exists.
    std::vector<CString> expected = {Home("Documents"), Home("Pictures"), Home("Music"), Home("Videos"),
                                     Home("Desktop"), CString(u"/"), Path(folder / "backup"), Path(folder / "stick"),
                                     Path(folder / "card/DCIM"), CString(u"Browse...")};
    EXPECT_EQ(EntryPaths(combo), expected);
    EXPECT_EQ(combo.GetCount(), static_cast<int>(expected.size()));
    // The selection goes to the pictures folder and doesn't stay at index 6, where the backup
    // drive now stands.
    EXPECT_EQ(combo.GetSelectedIndex(), 1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(parent.selectionChanges, 1);

    // A deleted chosen folder goes at the next refresh; the selection stays where it was.
    std::filesystem::remove_all(folder / "card/DCIM");
    combo.RefreshDrives();
    // The chosen folder is next to last, just before "Browse...".
    expected.erase(expected.end() - 2);
    EXPECT_EQ(EntryPaths(combo), expected);
    EXPECT_EQ(combo.GetSelectedIndex(), 1);
}

TEST_F(DrivePicker, TheDropDownListIsTakenOverAndDrawsIndentedRows)
{
    DrivePickerCombo combo(CString(), Home("Pictures"));
    Make(combo);
    EXPECT_EQ(combo.GetItemHeight(0), 18);
    combo.ShowDropDown(TRUE);
    // The open list is a window of its own, apart from the combo.
    HWND dropDown = GetComboDropDown(combo.GetSafeHwnd());
    ASSERT_NE(dropDown, nullptr);
    ::UpdateWindow(dropDown);
    Pump();
    // Compared after the list has been painted and the queue emptied, so the takeover need not be
    // complete when ShowDropDown returns.
    EXPECT_EQ(combo.GetDriveList()->GetSafeHwnd(), dropDown);
    combo.ShowDropDown(FALSE);
    Pump();
    // The handle must be let go when the list closes, as a window object that still holds one
    // can't take over the next list.
    EXPECT_EQ(combo.GetDriveList()->GetSafeHwnd(), nullptr);
    // A second opening is a new window, taken over again.
    combo.ShowDropDown(TRUE);
    dropDown = GetComboDropDown(combo.GetSafeHwnd());
    ::UpdateWindow(dropDown);
    Pump();
    EXPECT_EQ(combo.GetDriveList()->GetSafeHwnd(), dropDown);
    // "Browse..." chosen in the open list closes it before the folder browser shows.
    bool openWhileBrowsing = true;
    // The callback runs at the moment the browser is asked for; looking after Choose would be too
    // late to tell the order. The flag starts as true, so a callback that doesn't run fails the
    // test.
    TestSupport::DialogAnswers dialogs({}, [&](const CommonDialogRequest&) {
        openWhileBrowsing = GetComboDropDown(combo.GetSafeHwnd()) != nullptr;
    });
    Choose(combo, combo.GetCount() - 1);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_FALSE(openWhileBrowsing);
    combo.DestroyWindow();
    EXPECT_EQ(combo.GetDriveList()->GetSafeHwnd(), nullptr);
}

// Draws one entry into an off-screen bitmap the size of a row, 200 by 18, and returns the colour
// of one pixel.
COLORREF PixelAfterDrawing(const DrivePickerListBoxItem& entry, BOOL face, UINT state, POINT at)
{
    CClientDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    // Made to match the screen and not the memory DC, which starts with a monochrome bitmap and
    // would give a monochrome copy.
    bitmap.CreateCompatibleBitmap(&screen, 200, 18);
    CBitmap* old = dc.SelectObject(&bitmap);
    // Draw gets the action, the state, the DC and the rectangle; if it comes to read another
    // field, that has to be set here too.
    DRAWITEMSTRUCT draw;
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = state;
    draw.hDC = dc.GetSafeHdc();
    draw.rcItem = RECT{0, 0, 200, 18};
    entry.Draw(&draw, face, TRUE);
    const COLORREF pixel = dc.GetPixel(at.x, at.y);
    // The old bitmap goes back first, since one still selected into a DC can't be deleted.
    dc.SelectObject(old);
    return pixel;
}

TEST_F(DrivePicker, RowsAreIndentedAndTheSelectedRowHighlighted)
{
    DrivePickerCombo combo(CString(), Home("Pictures"));
    Make(combo);
    // A copy of the card's entry; it must own its icon, or the copy and the list would both
    // release the same one.
    const DrivePickerListBoxItem drive = *combo.GetDriveList()->GetEntry(6);
    ASSERT_EQ(drive.indent, 10);
    ASSERT_NE(drive.icon, nullptr);
    // The copy has an icon of its own.
    EXPECT_NE(drive.icon, combo.GetDriveList()->GetEntry(6)->icon);
    // The mask drops the high byte, so just red, green and blue are compared.
    const COLORREF window = GetSysColor(COLOR_WINDOW) & 0xFFFFFF;
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT) & 0xFFFFFF;
    // The indent is 10, so x = 5 lies inside it, left of icon and text. The points at x = 199 are
    // in the last column and show that the background reaches the row's full width.
    const struct {
        const char* what;
        BOOL face;
        UINT state;
        POINT at;
        COLORREF colour;
    } cases[] = {
        {"the row's indent stays background", FALSE, 0, {5, 9}, window},
        {"the selected row's indent is highlighted", FALSE, ODS_SELECTED, {5, 9}, highlight},
        {"the row's far end", FALSE, ODS_SELECTED, {199, 0}, highlight},
        {"the face has no indent", TRUE, ODS_COMBOBOXEDIT, {199, 17}, window},
    };
    for (const auto& each : cases)
        EXPECT_EQ(PixelAfterDrawing(drive, each.face, each.state, each.at) & 0xFFFFFF, each.colour) << each.what;
}

TEST(DrivePickerListBoxScroll, StopsAtTheEnds)
{
    // The target is clamped to 0..12. Page up from 10 gives 10 - 8 = 2 and from 5 gives -3, held
    // at 0; page down from 7 gives 15, held at 12. The track position counts for the two thumb
    // codes alone, and SB_ENDSCROLL leaves the position as it is.
    const struct {
        UINT code;
        int position;
        int track;
        int expected;
    } cases[] = {
        {SB_LINEUP, 0, 0, 0},       {SB_LINEUP, 3, 0, 2},        {SB_TOP, 5, 0, 0},
        {SB_LINEDOWN, 4, 0, 5},     {SB_LINEDOWN, 12, 0, 12},    {SB_PAGEUP, 5, 0, 0},
        {SB_PAGEUP, 10, 0, 2},      {SB_PAGEDOWN, 2, 0, 10},     {SB_PAGEDOWN, 7, 0, 12},
        {SB_THUMBTRACK, 0, 9, 9},   {SB_THUMBTRACK, 0, 30, 12},  {SB_THUMBPOSITION, 0, 13, 12},
        {SB_BOTTOM, 0, 0, 12},      {SB_ENDSCROLL, 6, 0, 6},
    };
    // 20 rows, 8 to a page: the last full page starts at row 12.
    for (const auto& each : cases)
        EXPECT_EQ(DrivePickerListBox::ScrollTarget(each.code, each.position, 8, 12, each.track), each.expected)
            << each.code << " from " << each.position;
}

} // namespace
