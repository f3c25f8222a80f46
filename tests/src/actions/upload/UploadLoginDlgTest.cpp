// The upload login dialogs over scripted services, run offscreen: what Continue stores and starts,
// the login error, the web dialogs' login page, layout, smallest size, place, Help and the
// question their Cancel asks.
#include <gtest/gtest.h>

#include "platform/registry/Registry.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/Shell.h"
#include "resources/ResourceIds.h"
#include "src/actions/upload/FacebookLoginDlg.h"
#include "src/actions/upload/FlickrLoginDlg.h"
#include "src/actions/upload/YouTubeLoginDlg.h"
#include "src/base/AppHelpers.h"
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
// Being at namespace scope, this makes the host call during start-up and not in any one test, so
// each test can open dialogs without asking for it again.
const bool g_qt = TestSupport::UseQtHost();
using YouTubeDialog = ScriptedDialog<YouTubeLoginDlg>;
using FacebookDialog = ScriptedDialog<FacebookLoginDlg>;
using FlickrDialog = ScriptedDialog<FlickrLoginDlg>;

// The token in this reply, tok-9, turns up again in the login address expected below. Tests that
// also run the Flickr dialog append a frob, so that one scripted reply suits either service.
const std::string kFacebookToken = "<auth_createToken_response>tok-9</auth_createToken_response>";

// Shared ground for the dialog tests: hooks that stand in for the browser and the message box, and
// the user settings, secret store and queue the dialogs work on. The hooks only record and answer,
// so a test runs its dialog to the end and then compares the lists.
class UploadLoginDlgTest : public UploadFixture {
protected:
    void SetUp() override
    {
        UploadFixture::SetUp();
        // Made after the base set-up and released before the base tear-down, so the user settings
        // live entirely inside the time the base fixture is ready.
        user = std::make_unique<CurrentUser>();
        // Records the address and reports success, so no browser is started and a dialog carries
        // on as if its page had opened.
        SetDesktopOpener([this](const CString& url) {
            opened.push_back(url);
            return TRUE;
        });
        // Answers a message box at once with OK, keeping caption and text as one string, "caption:
        // text".
        SetMessageBoxAnswer([this](const CString& text, const CString& caption, UINT) {
            messages.push_back(caption + u": " + text);
            // A dialog that stays open after its error would keep DoModal from returning, so the
            // hook cancels it. The command is posted, not sent: it is handled only after this
            // answer has gone back to the code that showed the message.
            if (whileOpen)
                whileOpen->PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return IDOK;
        });
    }
    void TearDown() override
    {
        // Both hooks capture this fixture, so they must be taken out before it is destroyed; a
        // later call would otherwise reach a dead object.
        SetMessageBoxAnswer(nullptr);
        SetDesktopOpener(nullptr);
        user.reset();
        UploadFixture::TearDown();
    }
    // The user's settings file as text. Save and Flush come first so that the newest values are on
    // disk when it is read. A file that cannot be opened gives an empty string, so a check that
    // something is absent means little without a second check that something else is present.
    std::string UserHive()
    {
        user->Save();
        Registry::Flush();
        std::ifstream in(m_folder / "Orvel/user.reg", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Replaces the whole text of a control. The id must belong to the dialog, as the control is
    // used without a null check.
    static void Type(CWnd& dialog, int id, const CString& text) { dialog.GetDlgItem(id)->SetWindowText(text); }

    // The tests look into this store directly, by setting name, to see what a dialog kept as a
    // secret.
    MemorySecretStore secrets;
    std::unique_ptr<CurrentUser> user;
    ASyncExecute queue;
    std::vector<CString> opened;
    std::vector<CString> messages;
    // The dialog the message hook is to cancel, or null for none. It is not owned: a test sets it
    // from its step, while the dialog exists, and must clear it before showing messages from
    // another dialog.
    CWnd* whileOpen = nullptr;
};

// Continue keeps the user name always and the password only when it is to be remembered, in the
// secret store and never in the settings file or the program's output; the upload is queued.
TEST_F(UploadLoginDlgTest, ContinueStoresTheNameAlwaysAndThePasswordOnlyWhenRemembered)
{
    // The order matters, since both rounds share one user and one secret store. The first leaves
    // s3cret-pass in the store; the second, with the box cleared, must remove it again and not
    // merely refrain from writing.
    const struct {
        BOOL remember;
        const char16_t* stored;
    } cases[] = {{TRUE, u"s3cret-pass"}, {FALSE, nullptr}};
    // Counts over both rounds because the queue is shared: one upload is expected after the first,
    // two after the second.
    int queued = 0;
    for (const auto& each : cases) {
        ScriptedHttpServer server({{200, "SID=a\nAuth=tok-1\n"}});
        const auto machine = MachineFor(server);
        YouTubeDialog dialog(*user, *machine, CTypedPtrArray<CPtrArray, AlbumItem*>(), u"Holiday", u"Travel", u"",
                             std::vector<CString>{u"sea"}, nullptr, &queue, nullptr);
        dialog.press = IDC_UPLOAD_CONTINUE;
        CString caption;
        CString label;
        // Caption and label are copied out here because the window can be asked for them only
        // while the dialog is open; the checks come after DoModal.
        dialog.step = [&](YouTubeDialog& d) {
            d.GetWindowText(caption);
            label = d.ControlText(IDC_UPLOAD_USER_NAME_LABEL);
            Type(d, IDC_UPLOAD_USER_NAME, u"tom@example.org");
            Type(d, IDC_UPLOAD_PASSWORD, u"s3cret-pass");
            d.CheckDlgButton(IDC_UPLOAD_REMEMBER_PASSWORD, each.remember);
        };
        // Both streams are captured for the length of DoModal only, so the text searched for the
        // password is what the dialog's run printed. The captures must be collected before the
        // next round, as Google Test allows one capture per stream at a time.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const INT_PTR result = dialog.DoModal();
        const std::string output = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(caption, CString(u"YouTube Login"));
        EXPECT_EQ(label, CString(u"Username"));
        // The value of the reply's Auth line; the SID line before it is passed over.
        EXPECT_EQ(dialog.GetAuthToken(), CString(u"tok-1"));
        EXPECT_EQ(queue.GetCount(), ++queued);
        EXPECT_EQ(user->GetYouTubeUserName(), CString(u"tom@example.org"));
        EXPECT_EQ(user->GetUploadRememberPassword(), each.remember);
        // The absent case asks for a count, because indexing the store would itself create an
        // empty entry under that name.
        if (each.stored)
            EXPECT_EQ(secrets.secrets[u"YouTubePassword"], CString(each.stored));
        else
            EXPECT_EQ(secrets.secrets.count(u"YouTubePassword"), 0u);
        EXPECT_EQ(UserHive().find("s3cret"), std::string::npos);
        // Finding the user name shows that the file was written and read, which gives the search
        // for the password above its meaning.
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
    // Hands the dialog to the message hook before Continue can fail. Without it the dialog would
    // wait for input after the error, and the test with it.
    dialog.step = [&](YouTubeDialog& d) {
        whileOpen = &d;
        Type(d, IDC_UPLOAD_USER_NAME, u"tom");
        Type(d, IDC_UPLOAD_PASSWORD, u"wrong-pass");
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL); // closed by the test after the message
    ASSERT_EQ(messages.size(), 1u);
    // "Login" is the message box's caption; the hook put the colon between it and the text.
    EXPECT_EQ(messages[0], CString(u"Login: The email address and/or password that you have entered are not correct. "
                                   u"Please check for accuracy and try again. If you are not a registered user, "
                                   u"please create an account."));
    EXPECT_EQ(queue.GetCount(), 0);
    EXPECT_TRUE(secrets.secrets.empty());
}

// The login page opens in the browser only as an https address on the configured login host.
TEST_F(UploadLoginDlgTest, TheFacebookLoginPageOpensOnlyOnItsOwnSecureHost)
{
    // The second address has an @ in it: in a URL what stands before that sign is user
    // information, and the browser would go to the host after it. Such a setting must open nothing
    // at all.
    const struct {
        std::string loginServer; // "SERVER": the scripted server's own address
        bool opens;
    } cases[] = {{"SERVER", true}, {"someone@elsewhere.example", false}, {"", false}};
    for (const auto& each : cases) {
        ScriptedHttpServer server({{200, kFacebookToken}});
        // The scripted server's address is known only once it runs, so the table holds a
        // placeholder that is replaced here.
        const std::string loginServer = each.loginServer == "SERVER" ? server.Server() : each.loginServer;
        const auto machine = MachineFor(server, "\"Facebook Login Server\"=sz:\"" + loginServer + "\"\n");
        // The list belongs to the fixture and outlives a round, so the address opened in the first
        // case must not count for the next.
        opened.clear();
        FacebookDialog dialog(*user, *machine, CTypedPtrArray<CPtrArray, AlbumItem*>(), nullptr, &queue, nullptr);
        // Turns off the question Cancel would ask, so that the press below closes the dialog
        // straight away.
        user->SetCheckURLLoginCancelWarning(FALSE);
        dialog.press = IDCANCEL;
        dialog.DoModal();
        if (each.opens) {
            // The address is built from the configured host, the test's API key and the tok-9 of
            // the scripted reply. It is https although the scripted server is not visited there:
            // the opener only records it.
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
        // The first reply supplies the token for the page, the second answers Continue. The second
        // holds an error and no session, which is how a login not yet finished in the browser
        // looks to the dialog.
        ScriptedHttpServer server({{200, kFacebookToken}, {200, "<error_response/>"}});
        const auto machine = MachineFor(server);
        FacebookDialog dialog(*user, *machine, CTypedPtrArray<CPtrArray, AlbumItem*>(), nullptr, &queue, nullptr);
        user->SetCheckURLLoginCancelWarning(FALSE);
        dialog.press = IDC_UPLOAD_CONTINUE;
        dialog.step = [&](FacebookDialog& d) { whileOpen = &d; };
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        ASSERT_EQ(messages.size(), 1u);
        // "Login: " is seven characters long, so this compares the caption and leaves the wording
        // of the message open.
        EXPECT_EQ(messages[0].Left(7), CString(u"Login: "));
        EXPECT_EQ(queue.GetCount(), 0);
    }
    messages.clear();
    // The dialog of the block above is gone, so the pointer must be cleared before the next
    // message, or the hook would post to a destroyed window.
    whileOpen = nullptr;
    ScriptedHttpServer server({{200, "<rsp stat=\"fail\"/>"}});
    const auto machine = MachineFor(server);
    FlickrDialog dialog(*user, *machine, CTypedPtrArray<CPtrArray, AlbumItem*>(), FALSE, 800, nullptr, &queue, nullptr);
    // Help does not end a dialog, so the IDCANCEL below comes from the dialog closing itself and
    // not from the scripted press.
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
    // All measuring is done in the step, while the windows exist; the numbers are kept and
    // compared after the dialog has closed.
    dialog.step = [&](FacebookDialog& d) {
        // Asks the dialog for its limits as the system does before a resize, so the minimum can be
        // read without dragging the window.
        d.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        // One roomy size and the exact minimum, so the layout rules are also tried where space is
        // tightest.
        for (const CSize size : {CSize(700, 500), CSize(400, 300)}) {
            d.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
            CRect client;
            d.GetClientRect(&client);
            // GetWindowRect answers in screen coordinates, so the rectangle is converted to the
            // dialog's own before it is compared with the client size and the buttons.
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
    // Stops here if the step did not record both sizes; the loop below would pass without checking
    // anything on an empty list.
    ASSERT_EQ(layouts.size(), 2u);
    // The rectangles come in the order they were stored: Continue, Cancel, Help, browser. The
    // checks work from the right edge inwards: in a client area 400 wide, Help ends at 390, Cancel
    // 10 before Help begins, and Continue 10 before Cancel begins.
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

// The question a web dialog's Cancel asks is answered as the user would: found as the window the
// dialog owns, its don't-ask box set as told, then Yes or No; No presses Cancel again. A question
// beyond the told answers is answered Yes.
template <class Dialog>
class CancelledDialog : public ScriptedDialog<Dialog> {
public:
    using ScriptedDialog<Dialog>::ScriptedDialog;
    // One reply to the question: IDOK stands for Yes and IDCANCEL for No.
    struct Answer {
        BOOL dontAskAgain;
        UINT button;
    };
    std::vector<Answer> answers;
    // The questions met so far as "caption: text". Its length also decides which of the answers is
    // used next.
    std::vector<CString> asked;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Posted before the base class handles Cancel, because that call may open the question and
        // not return until it is closed. The question's own message loop then delivers WM_APP
        // here, and the answer is given from within. If no question was asked, the search finds no
        // window and does nothing.
        if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL)
            this->PostMessage(WM_APP);
        if (message == WM_APP) {
            AnswerQuestion();
            return 0;
        }
        return ScriptedDialog<Dialog>::WindowProc(message, wParam, lParam);
    }

private:
    void AnswerQuestion()
    {
        // The question is recognised as a visible top-level window owned by this dialog; other
        // windows, such as hidden ones, are passed over.
        for (HWND window : GetTopLevelWindows()) {
            if (::GetWindow(window, GW_OWNER) != this->m_hWnd || !::IsWindowVisible(window))
                continue;
            CWnd* box = CWnd::FromHandle(window);
            CString caption, text;
            box->GetWindowText(caption);
            if (CWnd* message = box->GetDlgItem(IDC_ASK_AGAIN_MESSAGE))
                message->GetWindowText(text);
            asked.push_back(caption + u": " + text);
            // The question has just been added to the list, so the first one has size 1 and takes
            // answers[0]. With two answers told, a third question gets the default: box clear,
            // Yes.
            const Answer answer = asked.size() <= answers.size() ? answers[asked.size() - 1] : Answer{FALSE, IDOK};
            ::CheckDlgButton(window, IDC_DONT_ASK_AGAIN, answer.dontAskAgain ? BST_CHECKED : BST_UNCHECKED);
            // Posted so that the box closes from its own loop, after this method has returned. On
            // No the second Cancel is queued behind it, which brings up the next question.
            box->PostMessage(WM_COMMAND, MAKEWPARAM(answer.button, BN_CLICKED), 0);
            if (answer.button != IDOK)
                this->PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return;
        }
    }
};

// Cancel asks whether the upload is to be given up: No keeps the dialog, Yes with the box ticked
// closes it and silences the question, after which Cancel closes at once; the classic form of the
// video service never asks.
TEST_F(UploadLoginDlgTest, CancellingAWebLoginAsksUntilTheUserSilencesTheQuestion)
{
    ScriptedHttpServer server({{200, kFacebookToken + "<frob>f-1</frob>"}});
    const auto machine = MachineFor(server);
    const CString question = u"Are you sure you want to cancel this upload?";
    {
        CancelledDialog<FlickrLoginDlg> dialog(*user, *machine, CTypedPtrArray<CPtrArray, AlbumItem*>(), FALSE, 800,
                                               nullptr, &queue, nullptr);
        dialog.press = IDCANCEL;
        // Two rounds in one run: the first Cancel is answered No and the dialog stays, the
        // repeated Cancel is answered Yes with the box ticked. Hence the same question is expected
        // twice.
        dialog.answers = {{FALSE, IDCANCEL}, {TRUE, IDOK}};
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.asked, std::vector<CString>({u"Flickr Login: " + question, u"Flickr Login: " + question}));
        EXPECT_EQ(dialog.openings, 1);
        EXPECT_FALSE(user->GetCheckURLLoginCancelWarning());
        EXPECT_NE(UserHive().find("\"CheckURLLoginCancelWarning\"=dword:0"), std::string::npos);
    }
    {
        // Works on the same user as the Flickr dialog before it: ticking the box in one service's
        // dialog silences the question for the other too.
        CancelledDialog<FacebookLoginDlg> dialog(*user, *machine, CTypedPtrArray<CPtrArray, AlbumItem*>(), nullptr,
                                                 &queue, nullptr);
        dialog.press = IDCANCEL;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(dialog.asked.empty()) << "silenced";
    }
    user->SetCheckURLLoginCancelWarning(TRUE);
    {
        CancelledDialog<FacebookLoginDlg> dialog(*user, *machine, CTypedPtrArray<CPtrArray, AlbumItem*>(), nullptr,
                                                 &queue, nullptr);
        dialog.press = IDCANCEL;
        dialog.answers = {{FALSE, IDOK}};
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.asked, std::vector<CString>({u"Facebook Login: " + question}));
        EXPECT_TRUE(user->GetCheckURLLoginCancelWarning()) << "Yes alone keeps asking";
    }
    {
        // The warning is switched on at this point, so the empty list shows that this dialog does
        // not consult it.
        CancelledDialog<YouTubeLoginDlg> dialog(*user, *machine, CTypedPtrArray<CPtrArray, AlbumItem*>(), u"Holiday",
                                                u"Travel", u"", std::vector<CString>{}, nullptr, &queue, nullptr);
        dialog.press = IDCANCEL;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(dialog.asked.empty());
    }
    EXPECT_EQ(queue.GetCount(), 0);
}

// Each login's Help asks for its own topic of the installed help file.
TEST_F(UploadLoginDlgTest, HelpAsksForEachServicesTopicOfTheHelpFile)
{
    ScriptedHttpServer server({{200, kFacebookToken + "<frob>f-1</frob>"}});
    // MachineKey starts another section, so the line after it belongs to "Directories" and not to
    // "Upload".
    const auto machine = MachineFor(server, MachineKey("Directories") + "\"Help File\"=sz:\"/opt/help\"\n");
    // Static so that the lambda below can reach it without a capture. It keeps its contents
    // between runs in one process and is therefore cleared first.
    static std::vector<CString> shown;
    shown.clear();
    SetHelpTopicShower([](const CString& text) { shown.push_back(text); });
    user->SetCheckURLLoginCancelWarning(FALSE);
    // Generic, as the three dialogs have different types. Help is posted from the step while the
    // dialog is open, and Cancel then ends it.
    const auto run = [](auto& dialog) {
        dialog.step = [](auto& d) { d.PostMessage(WM_COMMAND, MAKEWPARAM(IDC_UPLOAD_HELP, BN_CLICKED), 0); };
        dialog.press = IDCANCEL;
        return dialog.DoModal();
    };
    YouTubeDialog youTube(*user, *machine, CTypedPtrArray<CPtrArray, AlbumItem*>(), u"Holiday", u"Travel", u"",
                          std::vector<CString>{}, nullptr, &queue, nullptr);
    EXPECT_EQ(run(youTube), IDCANCEL);
    FacebookDialog facebook(*user, *machine, CTypedPtrArray<CPtrArray, AlbumItem*>(), nullptr, &queue, nullptr);
    EXPECT_EQ(run(facebook), IDCANCEL);
    FlickrDialog flickr(*user, *machine, CTypedPtrArray<CPtrArray, AlbumItem*>(), FALSE, 800, nullptr, &queue, nullptr);
    EXPECT_EQ(run(flickr), IDCANCEL);
    SetHelpTopicShower(nullptr);
    // Each entry is the configured help file, "::", the service's page and, after ">", the name of
    // the window to show it in. The order is that of the three runs above.
    EXPECT_EQ(shown, std::vector<CString>({u"/opt/help::/Lumivault/youtube.htm>ContextWindow",
                                           u"/opt/help::/Lumivault/Facebook.htm>ContextWindow",
                                           u"/opt/help::/Lumivault/flickr.htm>ContextWindow"}));
}

// A web dialog opens where the user last left it, each service under its own setting.
TEST_F(UploadLoginDlgTest, TheWebDialogsOpenWhereTheyWereLastLeft)
{
    ScriptedHttpServer server({{200, kFacebookToken + "<frob>f-1</frob>"}});
    const auto machine = MachineFor(server);
    user->SetCheckURLLoginCancelWarning(FALSE);
    // Runs a dialog and returns where it opened. The place is read before any move, so the result
    // is the restored position and not the new one. An empty rectangle means the dialog is left
    // where it is.
    const auto place = [](auto& dialog, const CRect& moveTo) {
        CRect at;
        dialog.step = [&](auto& d) {
            d.GetWindowRect(&at);
            if (!moveTo.IsRectEmpty())
                d.MoveWindow(&moveTo);
        };
        dialog.press = IDCANCEL;
        dialog.DoModal();
        return at;
    };
    // CRect takes edges, not sizes, hence the sums: 40 + 640 is a right edge of 680. Both places
    // exceed the 400 x 300 minimum, and they differ so that a mix-up between the services would
    // show.
    const CRect facebookPlace(40, 50, 40 + 640, 50 + 420), flickrPlace(90, 30, 90 + 500, 30 + 480);
    {
        // These dialogs are destroyed at the end of the block, so the later ones can learn the
        // places only through the user settings.
        FacebookDialog first(*user, *machine, CTypedPtrArray<CPtrArray, AlbumItem*>(), nullptr, &queue, nullptr);
        place(first, facebookPlace);
        FlickrDialog other(*user, *machine, CTypedPtrArray<CPtrArray, AlbumItem*>(), FALSE, 800, nullptr, &queue,
                           nullptr);
        place(other, flickrPlace);
    }
    FacebookDialog again(*user, *machine, CTypedPtrArray<CPtrArray, AlbumItem*>(), nullptr, &queue, nullptr);
    EXPECT_EQ(place(again, CRect()), facebookPlace);
    FlickrDialog otherAgain(*user, *machine, CTypedPtrArray<CPtrArray, AlbumItem*>(), FALSE, 800, nullptr, &queue,
                            nullptr);
    EXPECT_EQ(place(otherAgain, CRect()), flickrPlace);
    const std::string hive = UserHive();
    // The two setting names follow different patterns, so each is checked as it is stored.
    EXPECT_NE(hive.find("\"Facebook Login\""), std::string::npos);
    EXPECT_NE(hive.find("\"Flickr Login Pos\""), std::string::npos);
}

} // namespace
