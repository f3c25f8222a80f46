// The photo size dialog: the size edit and spin live only for the typed limit, the spin's
// range, the upload parameters of each answer, and what OK and Cancel store.
#include <gtest/gtest.h>

#include "platform/uihost/controls/SpinButtonCtrl.h"
#include "resources/ResourceIds.h"
#include "src/actions/upload/FlickrSizeDlg.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/actions/upload/UploadFixture.h"
#include "tests/src/controls/ScriptedDialog.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();
using Dialog = ScriptedDialog<FlickrSizeDlg>;

class FlickrSizeDlgTest : public UploadFixture {
protected:
    // The settings come from the base fixture's Machine, which is ready by then because a base
    // class is built before the members. The dialog is given settings without a server.
    FlickrSizeDlgTest() : machine(Machine("")) {}

    std::unique_ptr<LocalMachine> machine;
    CurrentUser user;
};

// The order matters: the first test records one state for each entry, and its expected list is
// enabled only in the last place.
constexpr int kChoices[] = {IDC_FLICKR_KEEP_ORIGINAL, IDC_FLICKR_SMALL, IDC_FLICKR_LARGE, IDC_FLICKR_LIMIT};

TEST_F(FlickrSizeDlgTest, OnlyTheTypedLimitEnablesTheSizeAndItsSpinRunsFromOneTo32767)
{
    Dialog dialog(user, *machine);
    dialog.press = IDCANCEL;
    std::vector<std::pair<bool, bool>> states;
    int low = 0, high = 0;
    dialog.step = [&](Dialog& d) {
        for (int choice : kChoices) {
            // The radio is checked before the command is sent, so that a handler reading the group
            // finds the new choice.
            d.CheckRadioButton(IDC_FLICKR_KEEP_ORIGINAL, IDC_FLICKR_LIMIT, choice);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(choice, BN_CLICKED), 0);
            // The edit comes first in the pair, the spin second; they must change together.
            states.emplace_back(d.GetDlgItem(IDC_FLICKR_SIZE)->IsWindowEnabled() != FALSE,
                                d.GetDlgItem(IDC_FLICKR_SIZE_SPIN)->IsWindowEnabled() != FALSE);
        }
        static_cast<CSpinButtonCtrl*>(d.GetDlgItem(IDC_FLICKR_SIZE_SPIN))->GetRange32(low, high);
    };
    dialog.DoModal();
    const std::vector<std::pair<bool, bool>> expected{{false, false}, {false, false}, {false, false}, {true, true}};
    EXPECT_EQ(states, expected);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 32767);
}

TEST_F(FlickrSizeDlgTest, EachAnswerGivesItsUploadParametersAndOnlyOkStoresIt)
{
    // 640 is typed in every pass, yet the small and large choices answer with their own 800 and
    // 1200. Only the typed limit and the kept original give back the 640, and the latter also
    // reports that the dimensions stay.
    const struct {
        int choice;
        int press;
        BOOL keep;
        int size;
    } cases[] = {
        {IDC_FLICKR_KEEP_ORIGINAL, IDOK, TRUE, 640},
        {IDC_FLICKR_SMALL, IDOK, FALSE, 800},
        {IDC_FLICKR_LARGE, IDOK, FALSE, 1200},
        {IDC_FLICKR_LIMIT, IDOK, FALSE, 640},
        {IDC_FLICKR_LARGE, IDCANCEL, FALSE, 1200},
    };
    for (const auto& each : cases) {
        // Set again in each pass, since OK writes to the user that the passes share. 500 differs
        // from the typed 640, so a stored size can be told from an untouched one.
        user.SetFlickrSizeType(3);
        user.SetFlickrSize(500);
        Dialog dialog(user, *machine);
        dialog.press = each.press;
        dialog.step = [&](Dialog& d) {
            d.CheckRadioButton(IDC_FLICKR_KEEP_ORIGINAL, IDC_FLICKR_LIMIT, each.choice);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(each.choice, BN_CLICKED), 0);
            d.SetDlgItemText(IDC_FLICKR_SIZE, u"640");
        };
        EXPECT_EQ(dialog.DoModal(), each.press);
        if (each.press != IDOK) {
            EXPECT_EQ(user.GetFlickrSizeType(), 3);
            EXPECT_EQ(user.GetFlickrSize(), 500);
            continue;
        }
        EXPECT_EQ(dialog.KeepsOriginalDimensions(), each.keep) << each.choice;
        EXPECT_EQ(dialog.GetUploadSize(), each.size) << each.choice;
        // The stored type is the distance from the first radio's id, so the ids must stay
        // consecutive and in this order for stored settings to keep their meaning.
        EXPECT_EQ(user.GetFlickrSizeType(), each.choice - IDC_FLICKR_KEEP_ORIGINAL);
        // The typed size is stored whichever choice was made, not just for the limit.
        EXPECT_EQ(user.GetFlickrSize(), 640);
    }
}

} // namespace
