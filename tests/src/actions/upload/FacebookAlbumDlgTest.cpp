// The destination album dialog over a scripted photo service: the albums it lists and selects,
// the control states of its choices, the album made on OK only, and the choice it gives.
#include <gtest/gtest.h>

#include "platform/uihost/controls/ListBox.h"
#include "resources/ResourceIds.h"
#include "src/actions/upload/FacebookAlbumDlg.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/actions/upload/UploadFixture.h"
#include "tests/src/controls/ScriptedDialog.h"

#include <map>

namespace {

using TestSupport::ScriptedHttpServer;
// Static initialisation makes this call before main, so whatever it sets up is in place before a
// test builds a dialog. The variable exists for the sake of the call and is not read here.
const bool g_qt = TestSupport::UseQtHost();
using Dialog = ScriptedDialog<FacebookAlbumDlg>;

// Both records carry an id, a name and a link. The tests lean on the pair A2 and Snow when they
// follow a selected name back to its album id.
const std::string kTwoAlbums = "<album><aid>A1</aid><name>Beach</name><link>https://f/1</link></album>"
                               "<album><aid>A2</aid><name>Snow</name><link>https://f/2</link></album>";

class FacebookAlbumDlgTest : public UploadFixture {
protected:
    static bool Enabled(Dialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Changes the button's state first and only then sends the click command, because setting a
    // check by code does not tell the dialog about it. A handler that reads the buttons therefore
    // finds the new state, as after a real click. A check box is toggled, so one click on a ticked
    // box clears it.
    static void Click(Dialog& d, int id)
    {
        // The radios' ids run downwards (2077, 2076): the group is chosen by its ends as they are.
        if (id == IDC_FACEBOOK_NEW_ALBUM || id == IDC_FACEBOOK_EXISTING_ALBUM)
            d.CheckRadioButton(IDC_FACEBOOK_NEW_ALBUM, IDC_FACEBOOK_EXISTING_ALBUM, id);
        else
            d.CheckDlgButton(id, d.IsDlgButtonChecked(id) ? 0 : 1);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }

    // A fresh fixture gives each test its own user, but the passes of a loop share this one. The
    // dialog writes to it, even on Cancel, so a pass that depends on a setting has to set it
    // again.
    CurrentUser user;
};

TEST_F(FacebookAlbumDlgTest, TheControlsFollowTheAlbumsTheOptionAndTheDefaultAlbum)
{
    // Enabled name edit, check box and list after the clicks, from a start with the default ticked.
    struct State {
        bool name, check, list;
        bool operator==(const State&) const = default;
    };
    // The default album starts ticked, so one click on it unticks it: with two albums the list
    // comes alive and useAlbumId turns TRUE. Without albums the same click leaves the list
    // disabled, as there is nothing to pick. Choosing a new album leaves only the name edit
    // enabled. useAlbumId tells which way was chosen, not that an id is at hand.
    const struct {
        std::string reply;
        std::vector<int> clicks;
        State state;
        BOOL useAlbumId;
    } cases[] = {
        {kTwoAlbums, {}, {false, true, false}, FALSE},
        {kTwoAlbums, {IDC_FACEBOOK_DEFAULT_ALBUM}, {false, true, true}, TRUE},
        {kTwoAlbums, {IDC_FACEBOOK_NEW_ALBUM}, {true, false, false}, TRUE},
        {"<albums_getAlbums_response/>", {}, {false, true, false}, FALSE},
        {"<albums_getAlbums_response/>", {IDC_FACEBOOK_DEFAULT_ALBUM}, {false, true, false}, TRUE},
        {"<albums_getAlbums_response/>", {IDC_FACEBOOK_NEW_ALBUM}, {true, false, false}, TRUE},
    };
    for (const auto& each : cases) {
        ScriptedHttpServer server({{200, each.reply}});
        const auto machine = MachineFor(server);
        user.SetFacebookDefaultAlbum(1);
        Dialog dialog(nullptr, user, *machine, u"77", u"key", u"secret");
        dialog.press = IDCANCEL;
        // Filled inside the step, while the dialog and its controls exist, and compared once
        // DoModal has returned.
        State state{};
        dialog.step = [&](Dialog& d) {
            for (int id : each.clicks)
                Click(d, id);
            state = {Enabled(d, IDC_FACEBOOK_NAME), Enabled(d, IDC_FACEBOOK_DEFAULT_ALBUM),
                     Enabled(d, IDC_FACEBOOK_ALBUMS)};
        };
        dialog.DoModal();
        EXPECT_EQ(state, each.state) << each.reply << " after " << each.clicks.size() << " clicks";
        EXPECT_EQ(dialog.GetAlbumChoice().useAlbumId, each.useAlbumId);
        EXPECT_EQ(server.Requests().size(), 1u) << "a cancelled dialog makes no album";
    }
}

TEST_F(FacebookAlbumDlgTest, WithoutAlbumsTheDefaultAlbumIsTickedAtStart)
{
    ScriptedHttpServer server({{500, ""}});
    const auto machine = MachineFor(server);
    // The stored option says not ticked, so the tick found below can only come from the missing
    // albums.
    user.SetFacebookDefaultAlbum(0);
    Dialog dialog(nullptr, user, *machine, u"77", u"key", u"secret");
    dialog.press = IDCANCEL;
    // Both start values are the opposite of what is expected, so a step that never ran would fail
    // the test.
    UINT ticked = 0;
    bool list = true;
    dialog.step = [&](Dialog& d) {
        ticked = d.IsDlgButtonChecked(IDC_FACEBOOK_DEFAULT_ALBUM);
        list = Enabled(d, IDC_FACEBOOK_ALBUMS);
    };
    dialog.DoModal();
    EXPECT_TRUE(dialog.GetAlbums().empty());
    EXPECT_EQ(ticked, 1u);
    EXPECT_FALSE(list);
    EXPECT_EQ(user.GetFacebookDefaultAlbum(), 1) << "Cancel stores the default album too";
}

TEST_F(FacebookAlbumDlgTest, TheRememberedAlbumIsSelectedAndAnExistingChoiceGivesItsId)
{
    ScriptedHttpServer server({{200, kTwoAlbums}});
    const auto machine = MachineFor(server);
    user.SetFacebookDefaultAlbum(0);
    // The stored name differs from the service's in case only. It must still select Snow, and OK
    // then stores the name in the service's spelling.
    user.SetFacebookAlbum(u"snow");
    Dialog dialog(nullptr, user, *machine, u"77", u"key", u"secret");
    dialog.press = IDOK;
    CString selected;
    int count = 0;
    dialog.step = [&](Dialog& d) {
        // The cast is unchecked: it relies on this id belonging to a list box.
        auto* list = static_cast<CListBox*>(d.GetDlgItem(IDC_FACEBOOK_ALBUMS));
        count = list->GetCount();
        list->GetText(list->GetCurSel(), selected);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(selected, CString(u"Snow"));
    EXPECT_TRUE(dialog.GetAlbumChoice().useAlbumId);
    EXPECT_EQ(dialog.GetAlbumChoice().albumId, CString(u"A2"));
    EXPECT_EQ(user.GetFacebookAlbum(), CString(u"Snow"));
    EXPECT_EQ(Value(ParseForm(server.Requests().at(0).body), "uid"), "77");
}

TEST_F(FacebookAlbumDlgTest, ANewAlbumIsMadeOnOkOnlyAndAFailedMakingLeavesTheIdEmpty)
{
    // The first request fetches the albums and a second one makes the new album, so Cancel stops
    // at one. The error reply arrives with status 200: it is not asked for again, and the id stays
    // empty.
    const struct {
        int press;
        const char* createReply;
        size_t requests;
        const char16_t* albumId;
    } cases[] = {
        {IDOK, "<aid>N9</aid><link>https://f/9</link>", 2, u"N9"},
        {IDOK, "<error_response/>", 2, u""},
        {IDCANCEL, "<aid>N9</aid><link>https://f/9</link>", 1, u""},
    };
    for (const auto& each : cases) {
        ScriptedHttpServer server({{200, kTwoAlbums}, {200, each.createReply}});
        const auto machine = MachineFor(server);
        Dialog dialog(nullptr, user, *machine, u"77", u"key", u"secret");
        dialog.press = each.press;
        dialog.step = [&](Dialog& d) {
            Click(d, IDC_FACEBOOK_NEW_ALBUM);
            // An ampersand left unescaped would end the form field early, and the name would
            // arrive as "Trip ".
            d.SetDlgItemText(IDC_FACEBOOK_NAME, u"Trip & more");
        };
        dialog.DoModal();
        const auto requests = server.Requests();
        // Has to be fatal, since the second request is indexed below.
        ASSERT_EQ(requests.size(), each.requests) << each.press;
        EXPECT_EQ(dialog.GetChosenAlbumId(), CString(each.albumId));
        if (each.requests == 2) {
            EXPECT_EQ(Value(ParseForm(requests[1].body), "name"), "Trip & more");
        }
    }
}

} // namespace
