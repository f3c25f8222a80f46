// The movie details dialog: the tags split at single spaces, the title a first upload proposes,
// the title and description that never become empty, and what OK and Cancel store.
#include <gtest/gtest.h>

#include "platform/uihost/controls/ListControls.h"
#include "resources/ResourceIds.h"
#include "src/actions/upload/YouTubeUploadDetailsDlg.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/actions/upload/UploadFixture.h"
#include "tests/src/controls/ScriptedDialog.h"

#include <vector>

namespace {

// This initialiser runs during static initialisation, ahead of the tests, so the Qt host is chosen
// before the first dialog is made.
const bool g_qt = TestSupport::UseQtHost();
using Dialog = ScriptedDialog<YouTubeUploadDetailsDlg>;

class YouTubeUploadDetailsDlgTest : public UploadFixture {
protected:
    // The title and tag tests need no machine settings of their own, so they share this one. The
    // category test builds a second machine with its category lists.
    YouTubeUploadDetailsDlgTest() : machine(Machine("")) {}

    std::unique_ptr<LocalMachine> machine;
    CurrentUser user;
};

TEST_F(YouTubeUploadDetailsDlgTest, TagsAreCutAtSpacesTrimmedAndTheEmptyPiecesDropped)
{
    // Only the space character separates tags. Runs of spaces give no empty tags, and a tab stays
    // inside its tag: "a\tb c" gives "a\tb" and "c".
    const struct {
        const char16_t* text;
        std::vector<CString> tags;
    } cases[] = {
        {u"  sea  sun   beach ", {u"sea", u"sun", u"beach"}},
        {u"one", {u"one"}},
        {u"", {}},
        {u"   ", {}},
        {u"a\tb c", {u"a\tb", u"c"}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(YouTubeUploadDetailsDlg::SplitTags(CString(each.text)), each.tags) << CString(each.text);
}

TEST_F(YouTubeUploadDetailsDlgTest, AFirstUploadProposesTheAlbumFilesNameAndALaterOneTheStoredTitle)
{
    // With nothing stored, the proposal is the album's file name without folder and extension, so
    // ".../Holiday 2008.lva" gives "Holiday 2008". An empty album path gives an empty title, and a
    // stored title wins over the album's name.
    const struct {
        const char16_t* stored;
        const char16_t* album;
        const char16_t* title;
    } cases[] = {
        {u"", u"/home/user/Albums/Holiday 2008.lva", u"Holiday 2008"},
        {u"", u"", u""},
        {u"Kept", u"/home/user/Albums/Holiday 2008.lva", u"Kept"},
    };
    for (const auto& each : cases) {
        user.SetYouTubeUploadTitle(each.stored);
        Dialog dialog(user, *machine, each.album);
        dialog.press = IDCANCEL;
        CString shown;
        // The text is copied out while the dialog is open, because its controls are there to be
        // asked only during DoModal.
        dialog.step = [&](Dialog& d) { shown = d.ControlText(IDC_YOUTUBE_TITLE); };
        dialog.DoModal();
        EXPECT_EQ(shown, CString(each.title)) << CString(each.album);
    }
}

TEST_F(YouTubeUploadDetailsDlgTest, ATitleOrDescriptionClearedAndLeftComesBack)
{
    user.SetYouTubeUploadTitle(u"Beach");
    user.SetYouTubeDescription(u"Our trip");
    for (int id : {IDC_YOUTUBE_TITLE, IDC_YOUTUBE_DESCRIPTION}) {
        Dialog dialog(user, *machine, u"");
        dialog.press = IDCANCEL;
        CString afterClear, afterEdit;
        dialog.step = [&](Dialog& d) {
            d.SetDlgItemText(id, u"");
            // Setting the text from code moves no focus, so the notification that makes the dialog
            // check the field is sent by hand. SendMessage returns after it is handled, so the
            // text can be read on the next line.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(d.GetDlgItem(id)->GetSafeHwnd()));
            afterClear = d.ControlText(id);
            d.SetDlgItemText(id, u"Changed");
            d.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(d.GetDlgItem(id)->GetSafeHwnd()));
            afterEdit = d.ControlText(id);
        };
        dialog.DoModal();
        // Only an empty field is put back, here to the value stored before the dialog opened. The
        // second edit, "Changed", is left as typed.
        EXPECT_EQ(afterClear, CString(id == IDC_YOUTUBE_TITLE ? u"Beach" : u"Our trip")) << id;
        EXPECT_EQ(afterEdit, CString(u"Changed")) << id;
    }
}

TEST_F(YouTubeUploadDetailsDlgTest, OkStoresTheAnswersWithTheCategoryLabelAndCancelStoresNothing)
{
    // Both lists are separated by asterisks and matched by position: index 1 is "Autos" with the
    // label "Cars", and index 2 is "Music" in both.
    const auto categories = Machine("\"YouTube Categories\"=sz:\"Film*Autos*Music\"\n"
                                    "\"YouTube Category Labels\"=sz:\"Film and Animation*Cars*Music\"\n");
    user.SetYouTubeUploadTitle(u"First");
    user.SetYouTubeUploadCategory(1);
    // Cancel has to come first. Both passes expect the dialog to open on "Cars", and OK changes
    // the stored category from 1 to 2.
    for (const int press : {IDCANCEL, IDOK}) {
        Dialog dialog(user, *categories, u"");
        dialog.press = press;
        CString shownCategory;
        dialog.step = [&](Dialog& d) {
            shownCategory = d.ControlText(IDC_YOUTUBE_CATEGORY);
            d.SetDlgItemText(IDC_YOUTUBE_TITLE, u"Second");
            d.SetDlgItemText(IDC_YOUTUBE_TAGS, u"x  y");
            d.GetDlgItem(IDC_YOUTUBE_CATEGORY)->SendMessage(CB_SETCURSEL, 2, 0);
        };
        EXPECT_EQ(dialog.DoModal(), press);
        EXPECT_EQ(shownCategory, CString(u"Cars"));
        if (press == IDCANCEL) {
            EXPECT_EQ(user.GetYouTubeUploadTitle(), CString(u"First"));
            EXPECT_EQ(user.GetYouTubeUploadCategory(), 1);
            continue;
        }
        EXPECT_EQ(user.GetYouTubeUploadTitle(), CString(u"Second"));
        EXPECT_EQ(user.GetYouTubeUploadCategory(), 2);
        // The tags are stored as typed, with both spaces. They are cut into "x" and "y" only when
        // SplitTags is asked.
        EXPECT_EQ(user.GetYouTubeUploadTags(), CString(u"x  y"));
        EXPECT_EQ(dialog.GetCategory(), CString(u"Music"));
        EXPECT_EQ(dialog.SplitTags(), (std::vector<CString>{u"x", u"y"}));
    }
}

} // namespace
