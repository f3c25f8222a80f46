// The upload login dialogs over scripted services, run offscreen: what Continue stores and starts,
// the login error, the web dialogs' login page, layout and smallest size.
#include <gtest/gtest.h>

#include "platform/registry/Registry.h"
#include "platform/uihost/host/Shell.h"
#include "resources/ResourceIds.h"
#include "src/actions/upload/FacebookLoginDlg.h"
#include "src/actions/upload/FlickrLoginDlg.h"
#include "src/actions/upload/YouTubeLoginDlg.h"
#include "src/items/ASyncExecute.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/actions/upload/UploadFixture.h"
#include "tests/src/controls/ScriptedDialog.h"
#include "tests/support/MemorySecretStore.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace {

using TestSupport::ScriptedHttpServer;
const bool g_qt = TestSupport::UseQtHost();
using YouTubeDialog = ScriptedDialog<YouTubeLoginDlg>;
using FacebookDialog = ScriptedDialog<FacebookLoginDlg>;
using FlickrDialog = ScriptedDialog<FlickrLoginDlg>;

const std::string kFacebookToken = "<auth_createToken_response>tok-9</auth_createToken_response>";

class UploadLoginDlgTest : public UploadFixture {
protected:
    void SetUp() override
    {
        UploadFixture::SetUp();
        user = std::make_unique<CurrentUser>();
        SetDesktopOpener([this](const CString& url) {
            opened.push_back(url);
            return TRUE;
        });
        SetMessageBoxAnswer([this](const CString& text, const CString& caption, UINT) {
            messages.push_back(caption + u": " + text);
            if (whileOpen)
                whileOpen->PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetMessageBoxAnswer(nullptr);
        SetDesktopOpener(nullptr);
        user.reset();
        UploadFixture::TearDown();
    }
    std::string UserHive()
    {
        user->Save();
        Registry::Flush();
        std::ifstream in(m_folder / "Orvel/user.reg", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static void Type(CWnd& dialog, int id, const CString& text) { dialog.GetDlgItem(id)->SetWindowText(text); }

    MemorySecretStore secrets;
    std::unique_ptr<CurrentUser> user;
    ASyncExecute queue;
    std::vector<CString> opened;
    std::vector<CString> messages;
    CWnd* whileOpen = nullptr;
};

// Continue keeps the user name always and the password only when it is to be remembered, in the
// secret store and never in the settings file or the program's output; the upload is queued.
TEST_F(UploadLoginDlgTest, ContinueStoresTheNameAlwaysAndThePasswordOnlyWhenRemembered)
{
    const struct {
        BOOL remember;
        const char16_t* stored;
    } cases[] = {{TRUE, u"s3cret-pass"}, {FALSE, nullptr}};
    int queued = 0;
    for (const auto& each : cases) {
        ScriptedHttpServer server({{200, "SID=a\nAuth=tok-1\n"}});
        const auto machine = MachineFor(server);
        YouTubeDialog dialog(*user, *machine, CTypedPtrArray<CPtrArray, AlbumItem*>(), u"Holiday", u"Travel", u"",
                             std::vector<CString>{u"sea"}, nullptr, &queue, nullptr);
        dialog.press = IDC_UPLOAD_CONTINUE;
        CString caption;
        CString label;
        dialog.step = [&](YouTubeDialog& d) {
            d.GetWindowText(caption);
            label = d.ControlText(IDC_UPLOAD_USER_NAME_LABEL);
            Type(d, IDC_UPLOAD_USER_NAME, u"tom@example.org");
            Type(d, IDC_UPLOAD_PASSWORD, u"s3cret-pass");
            d.CheckDlgButton(IDC_UPLOAD_REMEMBER_PASSWORD, each.remember);
        };
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const INT_PTR result = dialog.DoModal();
        const std::string output = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(caption, CString(u"YouTube Login"));
        EXPECT_EQ(label, CString(u"Username"));
        EXPECT_EQ(dialog.GetAuthToken(), CString(u"tok-1"));
        EXPECT_EQ(queue.GetCount(), ++queued);
        EXPECT_EQ(user->GetYouTubeUserName(), CString(u"tom@example.org"));
        EXPECT_EQ(user->GetUploadRememberPassword(), each.remember);
        if (each.stored)
            EXPECT_EQ(secrets.secrets[u"YouTubePassword"], CString(each.stored));
        else
            EXPECT_EQ(secrets.secrets.count(u"YouTubePassword"), 0u);
        EXPECT_EQ(UserHive().find("s3cret"), std::string::npos);
        EXPECT_NE(UserHive().find("tom@example.org"), std::string::npos);
        EXPECT_EQ(output.find("s3cret"), std::string::npos);
        EXPECT_TRUE(messages.empty());
    }
}

// Wrong credentials show the login error and keep the dialog open; nothing is stored or queued.
TEST_F(UploadLoginDlgTest, WrongCredentialsShowTheLoginErrorAndKeepTheDialogOpen)
{
    ScriptedHttpServer server({{403, "Error=BadAuthentication\n"}});
    const auto machine = MachineFor(server);
    YouTubeDialog dialog(*user, *machine, CTypedPtrArray<CPtrArray, AlbumItem*>(), u"T", u"C", u"",
                         std::vector<CString>{u"a"}, nullptr, &queue, nullptr);
    dialog.press = IDC_UPLOAD_CONTINUE;
    dialog.step = [&](YouTubeDialog& d) {
        whileOpen = &d;
        Type(d, IDC_UPLOAD_USER_NAME, u"tom");
        Type(d, IDC_UPLOAD_PASSWORD, u"wrong-pass");
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL); // closed by the test after the message
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], CString(u"Login: The email address and/or password that you have entered are not correct. "
                                   u"Please check for accuracy and try again. If you are not a registered user, "
                                   u"please create an account."));
    EXPECT_EQ(queue.GetCount(), 0);
    EXPECT_TRUE(secrets.secrets.empty());
}

// The login page opens in the browser only as an https address on the configured login host.
TEST_F(UploadLoginDlgTest, TheFacebookLoginPageOpensOnlyOnItsOwnSecureHost)
{
    const struct {
        std::string loginServer; // "SERVER": the scripted server's own address
        bool opens;
    } cases[] = {{"SERVER", true}, {"someone@elsewhere.example", false}, {"", false}};
    for (const auto& each : cases) {
        ScriptedHttpServer server({{200, kFacebookToken}});
        const std::string loginServer = each.loginServer == "SERVER" ? server.Server() : each.loginServer;
        const auto machine = MachineFor(server, "\"Facebook Login Server\"=sz:\"" + loginServer + "\"\n");
        opened.clear();
        FacebookDialog dialog(*user, *machine, CTypedPtrArray<CPtrArray, AlbumItem*>(), nullptr, &queue, nullptr);
        user->SetCheckURLLoginCancelWarning(FALSE);
        dialog.press = IDCANCEL;
        dialog.DoModal();
        if (each.opens) {
            EXPECT_EQ(opened, std::vector<CString>({CString::FromUtf8("https://" + server.Server() +
                                                                      "/login.php?api_key=" + FacebookKey +
                                                                      "&v=1.0&auth_token=tok-9")}));
        } else {
            EXPECT_TRUE(opened.empty()) << loginServer;
        }
    }
}

// Continue before the login on the page was finished shows the login error and keeps the page; a
// service that cannot be reached closes the dialog with its message.
TEST_F(UploadLoginDlgTest, AnUnfinishedWebLoginKeepsThePageAndAnUnreachableServiceClosesIt)
{
    {
        ScriptedHttpServer server({{200, kFacebookToken}, {200, "<error_response/>"}});
        const auto machine = MachineFor(server);
        FacebookDialog dialog(*user, *machine, CTypedPtrArray<CPtrArray, AlbumItem*>(), nullptr, &queue, nullptr);
        user->SetCheckURLLoginCancelWarning(FALSE);
        dialog.press = IDC_UPLOAD_CONTINUE;
        dialog.step = [&](FacebookDialog& d) { whileOpen = &d; };
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].Left(7), CString(u"Login: "));
        EXPECT_EQ(queue.GetCount(), 0);
    }
    messages.clear();
    whileOpen = nullptr;
    ScriptedHttpServer server({{200, "<rsp stat=\"fail\"/>"}});
    const auto machine = MachineFor(server);
    FlickrDialog dialog(*user, *machine, CTypedPtrArray<CPtrArray, AlbumItem*>(), FALSE, 800, nullptr, &queue, nullptr);
    dialog.press = IDC_UPLOAD_HELP;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(messages, std::vector<CString>({u"Lumivault: Could not communicate with Flickr"}));
}

// The web dialogs cannot be made smaller than 400 x 300; their buttons stand at the bottom right
// with 10 pixels between them and the edges, and the page's place fills the rest above them.
TEST_F(UploadLoginDlgTest, TheWebDialogsKeepTheirButtonsAtTheBottomRightAndAMinimumSize)
{
    ScriptedHttpServer server({{200, kFacebookToken}});
    const auto machine = MachineFor(server);
    FacebookDialog dialog(*user, *machine, CTypedPtrArray<CPtrArray, AlbumItem*>(), nullptr, &queue, nullptr);
    user->SetCheckURLLoginCancelWarning(FALSE);
    dialog.press = IDCANCEL;
    MINMAXINFO limits{};
    std::vector<std::pair<CSize, std::vector<RECT>>> layouts;
    dialog.step = [&](FacebookDialog& d) {
        d.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        for (const CSize size : {CSize(700, 500), CSize(400, 300)}) {
            d.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
            CRect client;
            d.GetClientRect(&client);
            RECT browser{};
            d.GetBrowser()->GetWindowRect(&browser);
            d.ScreenToClient(&browser);
            layouts.push_back({CSize(client.Width(), client.Height()),
                               {d.ControlRect(IDC_UPLOAD_CONTINUE), d.ControlRect(IDCANCEL),
                                d.ControlRect(IDC_UPLOAD_HELP), browser}});
        }
    };
    dialog.DoModal();
    EXPECT_EQ(limits.ptMinTrackSize.x, 400);
    EXPECT_EQ(limits.ptMinTrackSize.y, 300);
    ASSERT_EQ(layouts.size(), 2u);
    for (const auto& [client, rects] : layouts) {
        const RECT& next = rects[0];
        const RECT& cancel = rects[1];
        const RECT& help = rects[2];
        const RECT& browser = rects[3];
        EXPECT_EQ(help.right, client.cx - 10);
        EXPECT_EQ(help.bottom, client.cy - 10);
        EXPECT_EQ(cancel.right, help.left - 10);
        EXPECT_EQ(next.right, cancel.left - 10);
        EXPECT_EQ(cancel.bottom, help.bottom);
        EXPECT_EQ(next.bottom, help.bottom);
        EXPECT_EQ(browser.left, 0);
        EXPECT_EQ(browser.top, 0);
        EXPECT_EQ(browser.right, client.cx);
        EXPECT_EQ(browser.bottom, next.top - 10);
    }
}

} // namespace
