// The Email dialog as the e-mail command opens it over the chosen items: which of its choices
// can be changed for audio, videos and photos, and the folder its "..." button brings back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/ResourceIds.h"
#include "src/actions/EmailDlg.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/controls/ScriptedDialog.h"
#include "tests/src/items/PhotoItems.h"
#include "tests/src/settings/SettingsFixture.h"

namespace {

// Runs the dialog modally with a script: DoModal calls the step lambda while the controls are
// live, then ends with the chosen button. One test reduces item lists to two picture flags through
// ReadPictureFacts and compares the controls' state on opening with a table. The other clicks the
// browse button and follows the folder from the edit control through the picker to the user
// settings, which both tests reach through the fixture.
const bool g_qt = TestSupport::UseQtHost();

// The dialog with the folder picker answered by the test.
class PickedFolderEmailDlg : public EmailDlg {
public:
    using EmailDlg::EmailDlg;
    // Left empty, it stands for a picker closed with Cancel.
    CString picked;
    CString shownAt;

protected:
    BOOL BrowseFolder(CString& folder) override
    {
        // The parameter carries the start folder in and the choice out, so it has to be recorded
        // before it is overwritten below.
        shownAt = folder;
        if (picked.IsEmpty())
            return FALSE;
        folder = picked;
        return TRUE;
    }
};
using Dialog = ScriptedDialog<PickedFolderEmailDlg>;

Kernel::CPtr<AlbumItem> Audio() { return ItemFixtures::MadeItem(AlbumItemKind::Audio, -2, u"/music/song.mp3"); }
Kernel::CPtr<AlbumItem> Video(bool headerRead)
{
    Kernel::CPtr<AlbumItem> item = ItemFixtures::MadeItem(AlbumItemKind::Video, FileInfoCode::Mov, u"/films/day.mov");
    // Without this size the video gives the dialog nothing to shrink or convert, which the table's
    // second row expects.
    if (headerRead)
        item->GetStatus()->SetPixelSize(CSize(640, 480));
    return item;
}
Kernel::CPtr<AlbumItem> Photo(int code) { return ItemFixtures::MadeItem(AlbumItemKind::Photo, code); }
constexpr int kJpeg2000 = 163;

// What the user finds on opening: the two choices and whether each control can be used.
struct Opened {
    // For both choices 0 is the first radio of the pair and 1 the second.
    int sizeChoice;
    int typeChoice;
    bool limitRadio, limitEdit, limitSpin, pixels, convert;
    bool operator==(const Opened&) const = default;
};

class EmailDlgTest : public SettingsFixture {
protected:
    Opened Open(const std::vector<Kernel::CPtr<AlbumItem>>& items)
    {
        // The list holds bare pointers; the caller's vector keeps the items alive while it is
        // read.
        CPtrArray list;
        for (const auto& item : items)
            list.Add(item.GetPtr());
        BOOL hasPictures = FALSE, allJpeg = FALSE;
        EmailDlg::ReadPictureFacts(list, hasPictures, allJpeg);
        Dialog dialog(user, machine, hasPictures, allJpeg);
        // The table's cases share one user object, and OK stores what the dialog shows, so each
        // run ends with Cancel.
        dialog.press = IDCANCEL;
        Opened opened{};
        dialog.step = [&](Dialog& d) {
            auto enabled = [&d](UINT id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; };
            // The second radio of a pair checked means the second choice.
            opened = {d.IsDlgButtonChecked(IDC_EMAIL_LIMIT_SIZE) != 0 ? 1 : 0,
                      d.IsDlgButtonChecked(IDC_EMAIL_CONVERT) != 0 ? 1 : 0,
                      enabled(IDC_EMAIL_LIMIT_SIZE), enabled(IDC_EMAIL_SIZE), enabled(IDC_EMAIL_SIZE_SPIN),
                      enabled(IDC_EMAIL_PIXELS), enabled(IDC_EMAIL_CONVERT)};
        };
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        return opened;
    }

    CurrentUser user;
    const LocalMachine machine;
};

TEST_F(EmailDlgTest, TheItemsDecideWhichChoicesTheDialogOffers)
{
    // The user's settings as they start: limit the size, convert to JPEG.
    const Opened nothingToShrink{0, 0, false, false, false, false, false};
    const Opened everything{1, 1, true, true, true, true, true};
    // The convert choice falls back to 0 although the settings ask for it, because each photo
    // already counts as JPEG; JPEG 2000 does too, and the audio item does not matter.
    const Opened jpegsOnly{1, 0, true, true, true, true, false};
    const struct {
        const char* what;
        std::vector<Kernel::CPtr<AlbumItem>> items;
        Opened opened;
    } cases[] = {
        {"audio only", {Audio(), Audio()}, nothingToShrink},
        {"a video whose header could not be read", {Audio(), Video(false)}, nothingToShrink},
        {"a video with its size", {Audio(), Video(true)}, everything},
        {"a video beside JPEG photos", {Photo(FileInfoCode::Jpeg), Video(true)}, everything},
        {"JPEG and JPEG 2000 photos", {Photo(FileInfoCode::Jpeg), Photo(kJpeg2000), Audio()},
         jpegsOnly},
        {"a PNG among JPEGs", {Photo(FileInfoCode::Jpeg), Photo(FileInfoCode::Png)}, everything},
    };
    for (const auto& each : cases)
        EXPECT_EQ(Open(each.items), each.opened) << each.what;
}

TEST_F(EmailDlgTest, TheFolderButtonShowsTheTypedFolderAndTakesThePickedOneWithoutItsTrailingSlash)
{
    user.SetEmailOutputType(1);
    // Differs from the text typed below, so shownAt tells whether the picker starts from the
    // control or from the stored setting.
    user.SetEmailOutput(u"/home/user/Mail");
    Dialog dialog(user, machine, TRUE, FALSE);
    dialog.picked = u"/home/user/Outgoing/";
    CString shown;
    dialog.step = [&](Dialog& d) {
        d.SetDlgItemText(IDC_EMAIL_FOLDER, u"/home/user/Typed");
        // SendMessage returns only after the click is handled, so the control can be read on the
        // next line.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_EMAIL_BROWSE, BN_CLICKED), 0);
        shown = d.ControlText(IDC_EMAIL_FOLDER);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.shownAt, CString(u"/home/user/Typed"));
    EXPECT_EQ(shown, CString(u"/home/user/Outgoing"));
    EXPECT_EQ(user.GetEmailOutput(), CString(u"/home/user/Outgoing"));

    // A picker left with Cancel keeps what was typed.
    Dialog cancelled(user, machine, TRUE, FALSE);
    // Here picked stays empty, so BrowseFolder returns FALSE. The settings still hold
    // "/home/user/Outgoing" from the first dialog, so finding "/home/user/Kept" afterwards shows
    // that the typed text was stored.
    cancelled.step = [&](Dialog& d) {
        d.SetDlgItemText(IDC_EMAIL_FOLDER, u"/home/user/Kept");
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_EMAIL_BROWSE, BN_CLICKED), 0);
    };
    EXPECT_EQ(cancelled.DoModal(), IDOK);
    EXPECT_EQ(user.GetEmailOutput(), CString(u"/home/user/Kept"));
}

} // namespace
