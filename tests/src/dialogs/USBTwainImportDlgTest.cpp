// The device import dialog over fake drives, cameras and scanners: what it lists and selects,
// its control states, what it stores, and its roads' failures; and the camera's check list.
#include "src/dialogs/USBTwainImportDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/uihost/controls/ListBox.h"
#include "resources/ResourceIds.h"
#include "src/dialogs/CameraPicturesDlg.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/controls/ScriptedDialog.h"
#include "tests/src/import/ItemAddFixture.h"

namespace fs = std::filesystem;

namespace {

const bool g_qt = TestSupport::UseQtHost();
using Dialog = ScriptedDialog<USBTwainImportDlg>;

// The dialog obtains its drives, cameras and scanners through plain functions, so a test reaches
// the fakes by filling these globals. They outlive each test, and the fixture's constructor resets
// them.
std::vector<RemovableDrive> g_drives;
std::vector<CameraEntry> g_cameras;
std::vector<ScannerEntry> g_scanners;
CameraOpenResult g_openResult = CameraOpenResult::Opened;
std::vector<CameraPicture> g_pictures;
int g_transfers = 0;
std::vector<ScannedPage> g_pages;

// Holds no state of its own: whichever instance the dialog creates, it answers from the globals,
// and an open result set between two dialogs reaches the next one.
class FakeCameras : public CameraDeviceManager {
public:
    std::vector<CameraEntry> ListCameras(const CString&) override { return g_cameras; }
    CameraOpenResult Open(const CameraEntry&) override { return g_openResult; }
    BOOL ListPictures(std::vector<CameraPicture>& out) override
    {
        out = g_pictures;
        return TRUE;
    }
    // Plays a whole transfer into the sink: a header message, one band with all the bytes, then
    // termination, whose result is returned. The bytes contain the picture's name, so two pictures
    // differ in content.
    HRESULT Transfer(const CameraPicture& picture, IWiaDataCallback& sink, LONG) override
    {
        ++g_transfers;
        std::string bytes = "picture " + picture.name.ToUtf8();
        BYTE header[WiaDataCallbackHeaderSize] = {};
        // The size field is a little-endian 32-bit number, so setting its first byte is enough as
        // long as the size fits in one byte. The rest of the header stays zero.
        header[0] = WiaDataCallbackHeaderSize;
        sink.BandedDataCallback(IT_MSG_DATA_HEADER, 0, 0, 0, WiaDataCallbackHeaderSize, 0, 0, header);
        sink.BandedDataCallback(IT_MSG_DATA, 0, 100, 0, static_cast<LONG>(bytes.size()), 0, 0,
                                reinterpret_cast<BYTE*>(bytes.data()));
        return sink.BandedDataCallback(IT_MSG_TERMINATION, 0, 100, 0, 0, 0, 0, nullptr);
    }
    void Close() override {}
};

class FakeScanners : public ScannerService {
public:
    BOOL Init() override { return TRUE; }
    void Exit() override {}
    std::vector<ScannerEntry> ListScanners() override { return g_scanners; }
    // An empty g_pages stands for a scan that fails. The constructor empties it, so failure is the
    // default.
    BOOL Acquire(const CString&, std::vector<ScannedPage>& pages) override
    {
        pages = g_pages;
        return pages.empty() ? FALSE : TRUE;
    }
};

std::vector<RemovableDrive> Drives()
{
    return g_drives;
}
std::unique_ptr<CameraDeviceManager> Cameras()
{
    return std::make_unique<FakeCameras>();
}
std::unique_ptr<ScannerService> Scanners()
{
    return std::make_unique<FakeScanners>();
}

BOOL g_chooserAnswer = TRUE;
int g_chooserCalls = 0;
// Fills in every index even when the answer is FALSE, so the dialog has to go by the returned
// value and not by whether the list is empty.
BOOL ChooseAll(const std::vector<CameraPicture>& pictures, std::vector<int>& chosen)
{
    ++g_chooserCalls;
    for (int i = 0; i < static_cast<int>(pictures.size()); ++i)
        chosen.push_back(i);
    return g_chooserAnswer;
}

// A set, because directory iteration has no fixed order.
std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Puts the fake sources, the picture chooser and a recording message box in place of the real
// ones, and points the user's settings at an empty folder "dest" with the base name "Photo". The
// tests then run the dialog through its script and look at the folder, the settings, the recorded
// messages and the undo count.
class USBTwainImportDlgTest : public ItemAddTest {
protected:
    USBTwainImportDlgTest()
    {
        g_drives.clear();
        g_cameras.clear();
        g_scanners.clear();
        g_pictures.clear();
        g_pages.clear();
        g_openResult = CameraOpenResult::Opened;
        g_transfers = 0;
        g_chooserAnswer = TRUE;
        g_chooserCalls = 0;
        SetDeviceImportSources(Drives, Cameras, Scanners);
        SetCameraPictureChooser(ChooseAll);
        // Answers every message box with OK at once, so no test waits for a user, and keeps text
        // and caption for the checks. The lambda holds this fixture's address, which is why the
        // destructor must take it out again.
        SetMessageBoxAnswer([this](const CString& text, const CString& caption, UINT) {
            messages.push_back(text);
            captions.push_back(caption);
            return IDOK;
        });
        fs::create_directories(folder / "dest");
        dest = ItemFixtures::PathOf(folder / "dest");
        User().SetUSBTwainCDImportPath(dest);
        User().SetUSBTwainCDImportName(u"Photo");
    }
    ~USBTwainImportDlgTest() override
    {
        SetDeviceImportSources(nullptr, nullptr, nullptr);
        SetCameraPictureChooser(nullptr);
        SetMessageBoxAnswer(nullptr);
    }
    CurrentUser& User() { return *doc.GetUser(); }
    static CListBox* List(Dialog& d) { return static_cast<CListBox*>(d.GetDlgItem(IDC_DEVICE_SOURCE)); }
    static bool Enabled(Dialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // SetCurSel sends no LBN_SELCHANGE to the parent, so the notification is sent by hand; without
    // it the dialog would not update its controls.
    static void Select(Dialog& d, int row)
    {
        List(d)->SetCurSel(row);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DEVICE_SOURCE, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(List(d)->GetSafeHwnd()));
    }
    // Drives are given in reverse order to make sorting visible. Two scanner entries are the
    // camera again, one by its gphoto2 backend and one by its model name, and must go. The rows
    // left are 0 ALPHA, 1 ZETA, 2 Kestrel Camera, 3 Acme Flatbed and 4 Noname frontend-tester.
    void Everything()
    {
        g_drives = {{u"/media/user/ZETA", u"ZETA"}, {u"/media/user/ALPHA", u"ALPHA"}};
        g_cameras = {{u"Kestrel Camera", u"usb:001,004"}};
        g_scanners = {{u"gphoto2:libusb:001:004", u"Kestrel", u"Kestrel Camera", u"still camera"},
                      {u"kestrel:0", u"Kestrel", u"Kestrel Camera TWAIN", u"flatbed scanner"},
                      {u"test:1", u"Noname", u"frontend-tester", u"virtual device"},
                      {u"acme:0", u"Acme", u"Flatbed", u"flatbed scanner"}};
    }

    CString dest;
    std::vector<CString> messages, captions;
};

// With nothing to list, the message takes the place of the dialog: it is never opened, and DoModal
// answers as if cancelled.
TEST_F(USBTwainImportDlgTest, NoSourceShowsTheMessageAndNoDialog)
{
    Dialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.openings, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], CString(u"There are no USB/Twain devices available."));
    EXPECT_EQ(captions[0], CString(u"Acquire Photos"));
}

TEST_F(USBTwainImportDlgTest, ListsDrivesCamerasAndScannersEachSortedWithoutDuplicates)
{
    Everything();
    Dialog dialog;
    std::vector<CString> shown;
    dialog.press = IDCANCEL;
    // Runs while the dialog is open; the rows have to be copied out here, as the list goes with
    // the window.
    dialog.step = [&](Dialog& d) {
        for (int i = 0; i < List(d)->GetCount(); ++i) {
            CString text;
            List(d)->GetText(i, text);
            shown.push_back(text);
        }
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Sorting stays within each kind: Acme Flatbed comes after Kestrel Camera because scanners
    // follow cameras.
    EXPECT_EQ(shown, (std::vector<CString>{u"ALPHA", u"ZETA", u"Kestrel Camera", u"Acme Flatbed", u"Noname frontend-tester"}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(USBTwainImportDlgTest, RenameIsEnabledOnlyWhileADriveIsSelected)
{
    Everything();
    // The source is remembered by the drive's path, not by its label.
    User().SetUSBTwainImportSource(u"/media/user/ZETA");
    Dialog dialog;
    dialog.press = IDCANCEL;
    struct State {
        int selected;
        bool rename, name;
    };
    std::vector<State> states;
    // Looks at four states in turn: the remembered drive, the camera in row 2, the scanner in row
    // 4, and the drive in row 0 with renaming switched off.
    dialog.step = [&](Dialog& d) {
        const auto look = [&] {
            states.push_back({List(d)->GetCurSel(), Enabled(d, IDC_DEVICE_RENAME), Enabled(d, IDC_DEVICE_BASE_NAME)});
        };
        look();
        Select(d, 2);
        look();
        Select(d, 4);
        look();
        Select(d, 0);
        // CheckDlgButton changes the tick without notifying the dialog, so the click message
        // follows to make it update the name field.
        d.CheckDlgButton(IDC_DEVICE_RENAME, BST_UNCHECKED);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DEVICE_RENAME, BN_CLICKED), 0);
        look();
    };
    dialog.DoModal();
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(states[0].selected, 1) << "the remembered drive";
    EXPECT_TRUE(states[0].rename && states[0].name);
    EXPECT_TRUE(!states[1].rename && states[1].name) << "a camera's files always take the name";
    EXPECT_TRUE(!states[2].rename && states[2].name);
    EXPECT_TRUE(states[3].rename && !states[3].name);
    // By now row 0 is selected and renaming is unticked, so both settings would have changed if
    // Cancel stored them.
    EXPECT_EQ(User().GetUSBTwainImportSource(), CString(u"/media/user/ZETA")) << "Cancel stores nothing";
    EXPECT_EQ(User().GetUSBTwainCDImportRename(), 1);
}

TEST_F(USBTwainImportDlgTest, DriveFormPreselectsItsDriveAndOffersOnlyItsFiles)
{
    fs::create_directories(folder / "card/DCIM");
    const CString card = ItemFixtures::PathOf(folder / "card");
    const CString a = Write("card/DCIM/IMG_1.JPG", "one");
    Write("card/DCIM/IMG_2.JPG", "two");
    const CString c = Write("card/DCIM/IMG_3.JPG", "three");
    Write("dest/old.txt", "old");
    g_drives = {{u"/media/user/OTHER", u"OTHER"}, {card, u"CARD"}};
    g_cameras = {{u"Kestrel Camera", u"usb:001,004"}};
    // Remembers the camera, so that a selected CARD row can only come from the path given to the
    // constructor.
    User().SetUSBTwainImportSource(u"Kestrel Camera");
    CStringArray given;
    given.Add(a);
    given.Add(c);
    // The path ends in a slash while the drive's own does not; the two must still be taken as the
    // same drive.
    Dialog dialog(card + u"/", u"ignored", given);
    // Starting values are the opposite of what is expected, so the checks fail if the step never
    // runs.
    bool listEnabled = true;
    int selected = -1;
    dialog.step = [&](Dialog& d) {
        listEnabled = Enabled(d, IDC_DEVICE_SOURCE);
        selected = List(d)->GetCurSel();
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(listEnabled);
    EXPECT_EQ(selected, 0) << "CARD sorts first";
    // IMG_2 was not among the given files and is not copied. Numbering starts at 1 here, with one
    // file already in the folder; the camera test starts with an empty folder and gets 0.
    EXPECT_EQ(Names(folder / "dest"), (std::set<std::string>{"old.txt", "Photo[1].JPG", "Photo[2].JPG"}));
    EXPECT_EQ(User().GetUSBTwainImportSource(), card);
    EXPECT_EQ(Undo().GetCount(), 1);
}

TEST_F(USBTwainImportDlgTest, CameraRoadWritesTheChosenPicturesAndItsFailuresWriteNothing)
{
    g_cameras = {{u"Kestrel Camera", u"usb:001,004"}};
    g_pictures = {{u"/DCIM", u"IMG_1.JPG", 10}, {u"/DCIM", u"IMG_2.CR2", 10}};
    User().SetUSBTwainImportSource(u"Kestrel Camera");
    {
        Dialog dialog;
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // Each file keeps the extension of its picture, and the number goes up across different
        // extensions.
        EXPECT_EQ(Names(folder / "dest"), (std::set<std::string>{"Photo[0].JPG", "Photo[1].CR2"}));
        EXPECT_EQ(User().GetUSBTwainImportSource(), CString(u"Kestrel Camera"));
    }
    // Removes the folder, so the cases below also show that a failed import does not even create
    // it.
    fs::remove_all(folder / "dest");
    struct Case {
        const char* name;
        CameraOpenResult open;
        BOOL chooser;
        std::size_t messages;
    };
    // Only a busy camera is worth a message; one that does not open, or a chooser that is
    // cancelled, ends the import silently.
    const Case cases[] = {
        {"held by another program", CameraOpenResult::Busy, TRUE, 1},
        {"does not open", CameraOpenResult::Failed, TRUE, 0},
        {"nothing chosen", CameraOpenResult::Opened, FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record belongs to the fixture and lasts through the loop, so each case has to start
        // it afresh.
        messages.clear();
        g_openResult = c.open;
        g_chooserAnswer = c.chooser;
        Dialog dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(messages.size(), c.messages);
        if (c.messages > 0) {
            EXPECT_NE(messages[0].Find(u"in use by another program"), -1);
        }
        EXPECT_FALSE(fs::exists(folder / "dest"));
    }
    // The one step is from the successful import at the start; the three failures added none.
    EXPECT_EQ(Undo().GetCount(), 1);
}

// No pages are set, so Acquire returns FALSE. The dialog must then show its message, end as
// cancelled and leave nothing to undo. Only the start of the text is compared.
TEST_F(USBTwainImportDlgTest, ScannerWithoutPagesShowsItsMessage)
{
    g_scanners = {{u"test:0", u"Noname", u"frontend-tester", u"virtual device"}};
    // The remembered source's start finds the scanner.
    User().SetUSBTwainImportSource(u"noname");
    Dialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Find(u"Failed to import photos from TWAIN device"), 0);
    EXPECT_EQ(Undo().GetCount(), 0);
}

// A scanner goes when its backend is gphoto2 or its model matches a camera's name, in both cases
// whatever the letter case: "kestrel camera twain" goes because of "Kestrel Camera".
TEST(RemoveDuplicateScannersTest, CameraBackendsAndCamerasModelsGo)
{
    std::vector<ScannerEntry> scanners = {{u"gphoto2:usb", u"", u"Anything", u""},
                                          {u"GPHOTO2:x", u"", u"Other", u""},
                                          {u"a:0", u"", u"kestrel camera twain", u""},
                                          {u"b:0", u"", u"Flatbed", u""}};
    // The second camera has no name. It must match nothing; if an empty name counted as found in
    // every model, the flatbed would go too.
    RemoveDuplicateScanners(scanners, {{u"Kestrel Camera", u"usb:"}, {u"", u"usb:"}});
    ASSERT_EQ(scanners.size(), 1u);
    EXPECT_EQ(scanners[0].name, CString(u"b:0"));
}

using PicturesDialog = ScriptedDialog<CameraPicturesDlg>;

TEST(CameraPicturesDlgTest, AllAreTickedAndOKGivesTheTickedInOrder)
{
    const std::vector<CameraPicture> pictures = {
        {u"/DCIM/100", u"IMG_1.JPG", 2048}, {u"/DCIM/100", u"IMG_2.JPG", 10}, {u"/DCIM/101", u"IMG_3.JPG", 0}};
    PicturesDialog dialog(pictures);
    int checked = 0;
    // Both start as the opposite of the expected answer, so a step that never ran cannot pass.
    bool okAfterDeselect = true, okAfterOne = false;
    dialog.step = [&](PicturesDialog& d) {
        for (int i = 0; i < d.GetList().GetItemCount(); ++i)
            checked += d.GetList().GetCheck(i) ? 1 : 0;
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DESELECT_ALL, BN_CLICKED), 0);
        okAfterDeselect = d.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
        // Ticked in the order 2, 0, while the expected result is 0, 2: the chosen indices follow
        // the list, not the clicks. Picture 2 has size 0 and can be chosen all the same.
        d.GetList().SetCheck(2, TRUE);
        d.GetList().SetCheck(0, TRUE);
        okAfterOne = d.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(checked, 3);
    EXPECT_FALSE(okAfterDeselect);
    EXPECT_TRUE(okAfterOne);
    EXPECT_EQ(dialog.GetChosen(), (std::vector<int>{0, 2}));
}

} // namespace
