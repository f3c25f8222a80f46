// Get Photo(s) over a test card of 20 JPEGs made here: buttons disabled while loading, then every
// photo ticked with the first focused, the tick buttons, the ticked paths it gives, its layout,
// its status queue and its placement.
#include <gtest/gtest.h>

#include "outside/common/AppRegistry.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/controls/ListControls.h"
#include "platform/uihost/host/WindowPlacement.h"
#include "resources/ResourceIds.h"
#include "src/base/StatusInfo.h"
#include "src/dialogs/USBThumbnailDlg.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/CmdUSBItemThumbnailAdd.h"
#include "src/import/CmdUSBItemThumbnailStatusRefresh.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/swatch/USBThumbnailMode.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/import/RevertHistoryRefreshRun.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestFolder.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs at static initialisation, so the Qt host is chosen before any fixture or dialog in this
// file is built. The variable exists for the call, not for its value.
const bool g_qt = TestSupport::UseQtHost();

// The fixture calls this only after InitInstance has named the registry roots.
OCRegistry& UserRegistry()
{
    return *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot);
}

// Each test gets its own app, folder, document and card. The one thing shared with the rest of the
// program is the global g_pAlbumDoc, which points at doc from the constructor until the
// destructor.
class USBThumbnailDlgTest : public ::testing::Test {
protected:
    USBThumbnailDlgTest()
    {
        app.AttachCurrentThread();
        g_pAlbumDoc = &doc;
        OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault", u"6.0",
                                               u"Misc");
        // Clears the placement an earlier test or run may have stored; otherwise the dialog could
        // open with it. The destructor clears it again, so the one kept by the last dialog does
        // not outlive the test.
        UserRegistry().Set(nullptr, u"USBThumbnail Dlg", static_cast<const BYTE*>(nullptr), 0);
        // A card as a camera writes it: most photos carry an EXIF thumbnail, some do not.
        for (int i = 0; i < 20; ++i) {
            const std::string name = "card/DCIM/100ABC/IMG_" + std::to_string(1000 + i) + ".JPG";
            // Every fourth file has no embedded thumbnail: i = 3, 7, 11, 15 and 19, so 5 without
            // and 15 with. The size argument 64 + i differs for each file.
            const std::string bytes = i % 4 == 3 ? ItemFixtures::Jpeg(64 + i, 48, 0, "")
                                                 : ItemFixtures::JpegWithThumbnail(64 + i, 48, 16, 12);
            card.Add(ItemFixtures::PathOf(folder.Write(name, bytes)));
        }
    }
    ~USBThumbnailDlgTest() override
    {
        UserRegistry().Set(nullptr, u"USBThumbnail Dlg", static_cast<const BYTE*>(nullptr), 0);
        // The contents go while the global still points at doc, and the global is cleared before
        // doc itself is destroyed with the other members.
        doc.ResetContents();
        g_pAlbumDoc = nullptr;
    }

    // Ends loading without a message loop: it waits for the loader thread, with no time limit,
    // then calls by hand the timer handler that takes over the results. With no loader the wait is
    // skipped and the handler still runs. It returns void because ASSERT_NE needs that; a failure
    // there leaves only this helper, not the test.
    static void FinishLoading(USBThumbnailDlg& dialog)
    {
        auto* add = dynamic_cast<CmdItemAdd*>(dialog.GetAddCommand());
        ASSERT_NE(add, nullptr);
        if (CmdItemAddLoader* loader = add->GetLoader())
            WaitForSingleObject(loader->m_hThread, INFINITE);
        add->OnTimer(ItemAddTimerKey);
    }
    // The order of the answers is Get Photos, tick all, tick none; the expected vectors in the
    // tests rely on it.
    static std::vector<bool> Buttons(USBThumbnailDlg& dialog)
    {
        std::vector<bool> enabled;
        for (int id : {IDC_GET_PHOTOS, IDC_CHECK_ALL, IDC_CHECK_NONE})
            enabled.push_back(dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE);
        return enabled;
    }
    // SendMessage returns after the handler has run, so the effect of a click can be checked on
    // the next line. The message carries the button's handle, as a real click does.
    static void Click(USBThumbnailDlg& dialog, int id)
    {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->GetSafeHwnd()));
    }
    // Lets two path lists be compared without regard to order, while a missing or doubled path
    // still makes them differ.
    static std::vector<CString> Sorted(const CStringArray& paths)
    {
        std::vector<CString> sorted(paths.GetData(), paths.GetData() + paths.GetSize());
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }

    CWinApp app;
    TestSupport::TestFolder folder;
    LumivaultDoc doc;
    CStringArray card;
};

TEST_F(USBThumbnailDlgTest, TwentyPhotosArriveTickedWithTheFirstFocusedAndGetPhotosGivesTheirPaths)
{
    USBThumbnailDlg dialog;
    // The files go in before Create; the buttons are already in their loading state when it
    // returns.
    EXPECT_EQ(dialog.SetFiles(card), 20);
    ASSERT_TRUE(dialog.Create(USBThumbnailDlg::IDD));
    CString title;
    dialog.GetWindowText(title);
    EXPECT_EQ(title, CString(u"Get Photo(s)"));
    // The test has run no timer handler yet. The one that completes loading is called in
    // FinishLoading, so this check comes before it.
    EXPECT_EQ(Buttons(dialog), (std::vector<bool>{false, false, false})) << "disabled while loading";
    ASSERT_NE(dialog.GetSwatch(), nullptr);

    FinishLoading(dialog);
    USBThumbnailMode* mode = dialog.GetMode();
    ASSERT_NE(mode, nullptr);
    ASSERT_EQ(mode->GetItemCount(), 20);
    EXPECT_EQ(mode->GetCheckSelection()->GetCount(), 20) << "every photo ticked";
    EXPECT_EQ(mode->GetSelectionFocus(), mode->GetItem(0)) << "the first focused";
    EXPECT_EQ(Buttons(dialog), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(doc.GetItemCount(), 0) << "nothing joins the album";

    // The refresh brings every thumbnail, embedded or decoded.
    auto* refresh = dynamic_cast<CmdRevertHistoryThumbnailStatusRefresh*>(dialog.GetRefreshCommand());
    ASSERT_NE(refresh, nullptr);
    // Has to finish before the loop below, which needs a held thumbnail on every item, including
    // the five whose files carry none.
    RunRefreshToEnd(*refresh);
    for (int i = 0; i < mode->GetItemCount(); ++i) {
        const AlbumItemPosterFrame* frame = mode->GetItem(i)->GetAlbumItem()->GetPosterFrame();
        EXPECT_TRUE(frame && frame->GetHeldThumbnail()) << i;
    }

    // Clearing the ticks clears the selection as well, and only Get Photos is disabled; the two
    // tick buttons stay usable.
    Click(dialog, IDC_CHECK_NONE);
    EXPECT_EQ(mode->GetCheckSelection()->GetCount(), 0);
    EXPECT_EQ(mode->GetSelection().GetCount(), 0);
    EXPECT_EQ(Buttons(dialog), (std::vector<bool>{false, true, true})) << "nothing ticked, nothing to get";
    Click(dialog, IDC_CHECK_ALL);
    EXPECT_EQ(mode->GetCheckSelection()->GetCount(), 20);
    EXPECT_EQ(mode->GetSelection().GetCount(), 20);
    EXPECT_EQ(Buttons(dialog), (std::vector<bool>{true, true, true}));

    // The ticked paths are asked for after the window has gone: the dialog object must still give
    // them although both commands have been released.
    dialog.DestroyWindow();
    CStringArray ticked;
    EXPECT_EQ(dialog.GetChecked(ticked), 20);
    EXPECT_EQ(Sorted(ticked), Sorted(card));
    EXPECT_EQ(dialog.GetAddCommand(), nullptr);
    EXPECT_EQ(dialog.GetRefreshCommand(), nullptr);
}

TEST_F(USBThumbnailDlgTest, TheLayoutTheStatusQueueAndThePlacement)
{
    WINDOWPLACEMENT stored;
    stored.showCmd = SW_SHOWNORMAL;
    stored.rcNormalPosition = RECT{30, 40, 730, 540};
    // Stored before Create, because the dialog takes its placement from here as it opens. The
    // rectangle is 700 wide and 500 high.
    UserRegistry().Set(nullptr, u"USBThumbnail Dlg", reinterpret_cast<const BYTE*>(&stored), sizeof(stored));
    USBThumbnailDlg dialog;
    dialog.SetFiles(card);
    ASSERT_TRUE(dialog.Create(USBThumbnailDlg::IDD));
    CRect window;
    dialog.GetWindowRect(&window);
    EXPECT_EQ(window, CRect(stored.rcNormalPosition)) << "opens where it was closed";

    CRect client;
    dialog.GetClientRect(&client);
    // Turns a control's screen rectangle into client coordinates, so it can be compared with the
    // client rectangle.
    auto placeOf = [&](CWnd* control) {
        CRect place;
        control->GetWindowRect(&place);
        dialog.ScreenToClient(&place);
        return place;
    };
    // With a client area of 600 by 400, the bar is (0, 385, 600, 400) and the swatch (0, 0, 480,
    // 385), which leaves a strip 120 wide for the buttons.
    EXPECT_EQ(placeOf(dialog.GetProgressBar()), CRect(0, client.bottom - 15, client.right, client.bottom));
    EXPECT_EQ(placeOf(dialog.GetSwatch()), CRect(0, 0, client.right - 120, client.bottom - 15));
    const CRect first = placeOf(dialog.GetDlgItem(IDC_GET_PHOTOS));
    EXPECT_EQ(first.right, client.right - 20);
    EXPECT_EQ(first.top, 10);
    int top = first.top;
    // The buttons share left, right and height, with gaps of 5. At a height of 23 their tops would
    // be 10, 38, 66 and 94.
    for (int id : {int(IDC_GET_PHOTOS), int(IDC_CHECK_ALL), int(IDC_CHECK_NONE), int(IDCANCEL)}) {
        const CRect place = placeOf(dialog.GetDlgItem(id));
        EXPECT_EQ(place, CRect(first.left, top, first.right, top + first.Height())) << id;
        top += first.Height() + 5;
    }

    // Reports posted together show once, with the last range and position.
    FinishLoading(dialog);
    dialog.PostStatus(StatusInfo(nullptr, 1, 0, 9, 2));
    dialog.PostStatus(StatusInfo(nullptr, 1, 0, 7, 5));
    // At least two and not exactly two, since loading may have queued reports of its own.
    EXPECT_GE(dialog.GetQueuedStatusCount(), 2);
    // Sending the timer message directly empties the queue at once instead of waiting for a real
    // tick.
    dialog.SendMessage(WM_TIMER, 187, 0);
    EXPECT_EQ(dialog.GetQueuedStatusCount(), 0);
    EXPECT_EQ(dialog.GetProgressBar()->SendMessage(PBM_GETPOS, 0, 0), 5);

    // Closed minimised, it is kept as maximised.
    WINDOWPLACEMENT placement;
    ::GetWindowPlacement(dialog.m_hWnd, &placement);
    placement.showCmd = SW_SHOWMINIMIZED;
    ::SetWindowPlacement(dialog.m_hWnd, &placement);
    // Destroying the window is what writes the placement, so the value is read back only
    // afterwards.
    dialog.DestroyWindow();
    std::vector<BYTE> value;
    UserRegistry().Get(nullptr, u"USBThumbnail Dlg", value);
    // A WINDOWPLACEMENT takes 44 bytes: three 4-byte fields, two points of 8 and a rectangle of
    // 16. The check also guards the copy below, which reads that many bytes.
    ASSERT_EQ(value.size(), 44u);
    std::memcpy(&placement, value.data(), sizeof(placement));
    EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
}

// FinishLoading is left out on purpose, so the window goes while the add command is still pending.
// GetChecked then gives 0, where the first test gets 20 after the same call.
TEST_F(USBThumbnailDlgTest, CancelWhileLoadingStopsTheLoaderAndGivesNothing)
{
    USBThumbnailDlg dialog;
    dialog.SetFiles(card);
    ASSERT_TRUE(dialog.Create(USBThumbnailDlg::IDD));
    dialog.DestroyWindow();
    EXPECT_EQ(dialog.GetAddCommand(), nullptr);
    CStringArray ticked;
    EXPECT_EQ(dialog.GetChecked(ticked), 0);
}

} // namespace
