// The start-up wizard through the real document manager: the album its defaults make, the
// search the second page asks for, Escape, the name it refuses, the road to an existing album,
// the end of the session, and its size, place and picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "outside/ui/Monitors.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/uihost/host/Input.h"
#include "resources/ResourceIds.h"
#include "src/dialogs/StartupDlg.h"
#include "src/document/DocManager.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/controls/ScriptedDialog.h"
#include "tests/support/ImageTarget.h"
#include "tests/support/TestFolder.h"

namespace {

// Runs the start-up wizard from the document manager's OnFileNew, so the tests see what becomes of
// the user's choices as well as the dialog. The manager calls the start-up seam, which opens a
// scripted wizard, copies its results out and returns its choice; the manager then creates the
// album and may ask the seam for an import. Album files land in a temporary folder, where the
// tests look for them, and the seam records a search instead of running it. A test sets the step
// and the press before each OnFileNew. The last test builds the location page alone, with a
// changed environment.
const bool g_qt = TestSupport::UseQtHost();

CString PathOf(const std::filesystem::path& path)
{
    return CString::FromUtf8(path.string());
}

// Replaces the three places where the wizard would open another dialog or an album. The calls are
// recorded, so a test can run to its end without a second window.
class TestStartupDlg : public StartupDlg {
public:
    using StartupDlg::StartupDlg;

    // What the file prompt answers. Left empty, it acts as a prompt the user cancelled.
    CString promptAnswer;
    int prompts = 0;
    int refusals = 0;
    CString opened;

protected:
    BOOL PromptForAlbum(CString& path) override
    {
        ++prompts;
        path = promptAnswer;
        return promptAnswer.IsEmpty() ? FALSE : TRUE;
    }
    void OpenAlbum(const CString& path) override { opened = path; }
    void ReportRefusedName() override { ++refusals; }
};

using Wizard = ScriptedDialog<TestStartupDlg>;

// The host's part: the wizard runs with the test's step, its end becomes the choice.
class WizardStartup : public StartupSeam {
public:
    explicit WizardStartup(CurrentUser& user) : m_user(user) {}
    StartupChoice RunWizard(BOOL documentExists) override
    {
        // The wizard lives for this call alone, so whatever a test wants to see later is copied
        // into the members below before it goes.
        Wizard wizard(m_user, nullptr, documentExists, nullptr, u"My Album", u".lmv");
        wizard.step = step;
        wizard.press = press;
        result = wizard.DoModal();
        prompts = wizard.prompts;
        refusals = wizard.refusals;
        opened = wizard.opened;
        // The choice is made after the window has closed, from the result and what the wizard has
        // kept.
        return wizard.MakeChoice(result);
    }
    BOOL AskReplace(const CString&) override { return TRUE; }
    void ReportMessage(UINT, const CString&) override {}
    void ImportFromFolder(const CString& folder, int kind, BOOL) override
    {
        // Records the request in place of an import. An empty folder and a kind of -1 afterwards
        // mean that no search was asked for.
        searched = folder;
        searchedKind = kind;
    }

    std::function<void(Wizard&)> step;
    // The button pressed after the step. With 0 the script presses nothing, and the step itself
    // has to bring the wizard to its end.
    UINT press = IDOK;
    INT_PTR result = 0;
    int prompts = 0, refusals = 0;
    CString opened, searched;
    int searchedKind = -1;

private:
    CurrentUser& m_user;
};

// Answers every file dialog as cancelled, so none can open and block a test.
class NoDialogs : public FileDialogSeam {
public:
    BOOL Run(const FileDialogRequest&, CString&) override { return FALSE; }
};

class StartupDlgTest : public ::testing::Test {
protected:
    // The manager is given the document, the user and both seams, so it is declared after them:
    // members are built in the order of their declaration and destroyed in reverse.
    StartupDlgTest() : startup(user), manager(doc, user, &dialogs, &startup)
    {
        std::filesystem::create_directories(folder / "albums");
        std::filesystem::create_directories(folder / "photos");
        user.SetSaveDir(PathOf(folder / "albums"));
        user.SetImportSearchDir(PathOf(folder / "photos"));
        // A first start: no album, not even the new album's tags, is open yet.
        doc.SetSettings(nullptr, &user);
    }

    static void Click(Wizard& wizard, CWnd& page, int id)
    {
        CButton* button = static_cast<CButton*>(page.GetDlgItem(id));
        // Sets the radio buttons as a real click would leave them, because the message sent
        // afterwards does not change the marks. A button that belongs to the other page is not
        // found on this one and is skipped.
        for (int other : {IDC_STARTUP_OPEN_EXISTING, IDC_STARTUP_CREATE_NEW, IDC_STARTUP_SEARCH_NOW, IDC_STARTUP_SEARCH_LATER})
            if (CButton* radio = static_cast<CButton*>(page.GetDlgItem(other)))
                radio->SetCheck(other == id ? BST_CHECKED : BST_UNCHECKED);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
        (void)wizard;
    }

    TestSupport::TestFolder folder;
    CurrentUser user;
    LumivaultDoc doc;
    NoDialogs dialogs;
    WizardStartup startup;
    LumivaultDocManager manager;
};

TEST_F(StartupDlgTest, AFirstStartWithTheDefaultsMakesMyAlbumInTheSaveFolderAndSearchesNothing)
{
    BOOL cancelEnabled = TRUE;
    CString name, nextText;
    // The step captures locals by reference and stays stored in the seam, so it must be replaced
    // before a later wizard runs if those locals have gone.
    startup.step = [&](Wizard& w) {
        cancelEnabled = w.GetDlgItem(IDCANCEL)->IsWindowEnabled();
        name = w.GetLocationPage().GetName();
        nextText = w.ControlText(IDC_STARTUP_NEXT);
    };
    // Returns once the wizard has closed and its choice has been carried out, so the checks below
    // can look at the disk.
    manager.OnFileNew();
    EXPECT_FALSE(cancelEnabled);
    EXPECT_EQ(name, CString(u"My Album.lmv"));
    EXPECT_EQ(nextText, CString(u"&Next >>"));
    EXPECT_TRUE(std::filesystem::exists(folder / "albums" / "My Album.lmv"));
    EXPECT_TRUE(startup.searched.IsEmpty());

    // The album is there now: the next default is the variant numbered 0.
    startup.step = [&](Wizard& w) { name = w.GetLocationPage().GetName(); };
    // My Album.lmv exists from the first run, so the proposed name gets the suffix (0) and the
    // first file is not taken again.
    manager.OnFileNew();
    EXPECT_EQ(name, CString(u"My Album (0).lmv"));
    EXPECT_TRUE(std::filesystem::exists(folder / "albums" / "My Album (0).lmv"));
}

TEST_F(StartupDlgTest, VisitingTheSearchPageOncePreselectsSearchingAndFinishingThenSearches)
{
    // The stored filter counts from 1 and the list from 0, so 3 shows as row 2 and reaches the
    // import as kind 2.
    user.SetImportFilter(3);
    int choiceOnVisit = -1, choiceBack = -1, types = 0, typeShown = -1;
    CString backText, picked;
    BOOL forEnabled = FALSE;
    startup.step = [&](Wizard& w) {
        w.OnNext();
        picked = w.GetSearchPage().GetSearchPath();
        StartupSearchDlg& search = w.GetSearchPage();
        // Moves the state of the controls into the page's members; GetChoice reads the members.
        search.UpdateData(TRUE);
        choiceOnVisit = search.GetChoice();
        // One button serves both directions: on the second page its text says Back, and OnNext
        // leads to the first page again.
        backText = w.ControlText(IDC_STARTUP_NEXT);
        CComboBox* combo = static_cast<CComboBox*>(search.GetDlgItem(IDC_STARTUP_FILE_TYPE));
        types = combo->GetCount();
        typeShown = combo->GetCurSel();
        forEnabled = search.GetDlgItem(IDC_STARTUP_FILE_TYPE)->IsWindowEnabled();
        // Three more presses go to the location page, the search page and the location page again.
        // The wizard is thus finished from its first page, after two visits to the second.
        w.OnNext();
        w.OnNext();
        w.OnNext();
        choiceBack = search.GetChoice();
    };
    manager.OnFileNew();
    EXPECT_EQ(choiceOnVisit, StartupSearchDlg::SearchNow);
    EXPECT_EQ(choiceBack, StartupSearchDlg::SearchNow) << "only the first visit changes the choice";
    EXPECT_EQ(backText, CString(u"&Back <<"));
    EXPECT_EQ(types, 5);
    EXPECT_EQ(typeShown, 2);
    EXPECT_TRUE(forEnabled);
    // The picker's folder without its separator; the root keeps its own.
    const CString expected = picked == u"/" ? picked : PathWithoutTrailingSeparator(picked);
    EXPECT_FALSE(picked.IsEmpty());
    EXPECT_EQ(startup.searched, expected);
    EXPECT_EQ(startup.searchedKind, 2);
    // The kind used for the search has to be stored again in the form that counts from 1.
    EXPECT_EQ(user.GetImportFilter(), 3);
    EXPECT_EQ(user.GetImportSearchDir(), expected);
}

TEST_F(StartupDlgTest, TheForListHasFiveKindsAndAStoredFilterOutsideThemSearchesCommonMedia)
{
    CComboBox combo;
    // The two ends of the valid range and a value on either side of it: 1 gives row 0, 5 gives row
    // 4, and both 0 and 9 fall back to row 0.
    for (int filter : {1, 5, 0, 9}) {
        user.SetImportFilter(filter);
        // The page is built without a window, since the mapping is done from the settings alone.
        StartupSearchDlg page(user);
        EXPECT_EQ(page.GetFileType(), filter >= 1 && filter <= 5 ? filter - 1 : 0) << filter;
    }
    int count = 0;
    std::vector<CString> texts;
    startup.press = IDCANCEL;
    startup.step = [&](Wizard& w) {
        CComboBox* list = static_cast<CComboBox*>(w.GetSearchPage().GetDlgItem(IDC_STARTUP_FILE_TYPE));
        count = list->GetCount();
        // Collects the texts while the combo box exists; they are compared after the wizard has
        // gone.
        for (int i = 0; i < count; ++i) {
            CString text;
            list->GetLBText(i, text);
            texts.push_back(text);
        }
    };
    manager.OnFileNew();
    EXPECT_EQ(texts, (std::vector<CString>{u"Common Media Files", u"All Image Files", u"All RAW Files",
                                           u"All Audio Files", u"All Video Files"}));
}

TEST_F(StartupDlgTest, EscapeOnEitherPageEndsTheWizardCancelledEvenWithCancelDisabled)
{
    // On either page, and on the wizard's own Next button.
    for (int page : {0, 1, 2}) {
        // No scripted button, so Escape has to end the modal loop by itself.
        startup.press = 0;
        startup.step = [&](Wizard& w) {
            if (page == 1)
                w.OnNext();
            // Case 0 uses a control on the first page, case 1 goes on and uses one on the second
            // page, and case 2 uses the wizard's own button, whose parent is not a page.
            CWnd& shown = page == 0 ? static_cast<CWnd&>(w.GetLocationPage())
                          : page == 1 ? static_cast<CWnd&>(w.GetSearchPage())
                                      : static_cast<CWnd&>(w);
            CWnd* control = shown.GetDlgItem(page == 0   ? IDC_STARTUP_ALBUM_NAME
                                             : page == 1 ? IDC_STARTUP_SEARCH_NOW
                                                         : IDC_STARTUP_NEXT);
            control->SetFocus();
            // Posted and not sent, so the key passes through the modal loop, where dialog keys are
            // recognised before a control gets them. The step has returned by then.
            control->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
            control->PostMessage(WM_KEYUP, VK_ESCAPE, 0);
        };
        manager.OnFileNew();
        EXPECT_EQ(startup.result, IDCANCEL) << page;
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder / "albums")) << "the caller made an untitled album";
}

TEST_F(StartupDlgTest, ANameWithASeparatorIsRefusedAndTheWizardStaysOpen)
{
    BOOL openAfter = FALSE;
    startup.step = [&](Wizard& w) {
        w.GetLocationPage().SetDlgItemText(IDC_STARTUP_ALBUM_NAME, u"Trips/2024");
        // Called directly, so that the state after the refusal can be looked at while the step is
        // still running. The window handle shows whether the wizard survived.
        w.Finish();
        openAfter = w.GetSafeHwnd() != nullptr;
        // A valid name for the scripted OK that follows, which then ends the wizard and makes the
        // album.
        w.GetLocationPage().SetDlgItemText(IDC_STARTUP_ALBUM_NAME, u"Trips 2024");
    };
    manager.OnFileNew();
    EXPECT_EQ(startup.refusals, 1);
    EXPECT_TRUE(openAfter);
    EXPECT_EQ(startup.result, IDOK);
    EXPECT_TRUE(std::filesystem::exists(folder / "albums" / "Trips 2024.lmv"));
}

TEST_F(StartupDlgTest, OpeningAnExistingAlbumAsksForItsFileAndACancelledPromptKeepsTheWizard)
{
    BOOL nextEnabled = TRUE, nameEnabled = TRUE, shownAgain = FALSE;
    startup.step = [&](Wizard& w) {
        // Opening an existing album leaves nothing to name or to search for, so the name field and
        // the Next button must both be disabled.
        Click(w, w.GetLocationPage(), IDC_STARTUP_OPEN_EXISTING);
        nextEnabled = w.GetDlgItem(IDC_STARTUP_NEXT)->IsWindowEnabled();
        nameEnabled = w.GetLocationPage().GetDlgItem(IDC_STARTUP_ALBUM_NAME)->IsWindowEnabled();
        // promptAnswer is still empty, so this first prompt counts as cancelled and the wizard
        // must show itself again. The scripted OK then prompts a second time with the path set
        // below, which makes two prompts.
        w.Finish();
        shownAgain = w.IsWindowVisible();
        w.promptAnswer = u"/albums/Old.lmv";
    };
    manager.OnFileNew();
    EXPECT_FALSE(nextEnabled);
    EXPECT_FALSE(nameEnabled);
    EXPECT_TRUE(shownAgain);
    EXPECT_EQ(startup.prompts, 2);
    EXPECT_EQ(startup.opened, CString(u"/albums/Old.lmv"));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "albums")) << "an opened album makes no new one";
}

TEST_F(StartupDlgTest, TheEndOfTheSessionEndsTheWizardCancelled)
{
    LRESULT answer = 0;
    startup.press = 0;
    startup.step = [&](Wizard& w) {
        // Windows asks whether the session may end; a nonzero answer agrees. Nothing closes until
        // the second message.
        answer = w.SendMessage(WM_QUERYENDSESSION, 0, 0);
        // TRUE says that the session really is ending. It is posted, so the wizard closes from its
        // own loop after this step has returned.
        w.PostMessage(WM_ENDSESSION, TRUE, 0);
    };
    manager.OnFileNew();
    EXPECT_NE(answer, 0);
    EXPECT_EQ(startup.result, IDCANCEL);
}

TEST_F(StartupDlgTest, TheWizardIsTheLargerPagePlusMarginsAndBannerCentredOnThePrimaryMonitor)
{
    CRect window, client, pages[2], banner, page;
    BYTE veil[3] = {}, margin[3] = {};
    StartupDlg* registered = nullptr;
    startup.press = IDCANCEL;
    startup.step = [&](Wizard& w) {
        // The running wizard can be reached through a static pointer, which must be null again
        // once OnFileNew has returned.
        registered = StartupDlg::GetInstance();
        w.GetWindowRect(&window);
        w.GetClientRect(&client);
        w.GetLocationPage().GetWindowRect(&pages[0]);
        w.GetSearchPage().GetWindowRect(&pages[1]);
        banner = w.GetBannerRect();
        page = w.GetPageRect();
        const LtUserMemBitmapPtr& composed = w.GetComposedBackground();
        ASSERT_TRUE(composed);
        const int bytes = composed->GetBitsPerPixel() / 8;
        // Takes the three colour bytes of one pixel 5 inside the page area. The next line takes a
        // pixel of the same row at column 5, in the left margin of 55, where the picture has no
        // veil.
        std::copy_n(composed->GetScanLine(page.top + 5) + (page.left + 5) * bytes, 3, veil);
        std::copy_n(composed->GetScanLine(page.top + 5) + 5 * bytes, 3, margin);
    };
    manager.OnFileNew();
    EXPECT_NE(registered, nullptr);
    EXPECT_EQ(StartupDlg::GetInstance(), nullptr);
    EXPECT_GT(banner.Height(), 0);
    // The margins are 55 on the left, the right and the bottom. Between the banner and the page
    // there are 25.
    EXPECT_EQ(client.Width(), page.Width() + 55 + 55);
    EXPECT_EQ(client.Height(), page.Height() + 25 + 55 + banner.Height());
    // Width and height are taken separately, so the page area can be as wide as one page and as
    // high as the other.
    EXPECT_EQ(page.Width(), std::max(pages[0].Width(), pages[1].Width()));
    EXPECT_EQ(page.Height(), std::max(pages[0].Height(), pages[1].Height()));
    EXPECT_EQ(page.left, 55);
    EXPECT_EQ(page.top, banner.bottom + 25);
    const CRect monitor = OUIGetMonitorRect(OUIGetPrimaryMonitor(), TRUE);
    // One pixel is allowed because halving an odd difference in size cannot put the window exactly
    // in the middle.
    EXPECT_LE(std::abs(window.CenterPoint().x - monitor.CenterPoint().x), 1);
    EXPECT_LE(std::abs(window.CenterPoint().y - monitor.CenterPoint().y), 1);
    // White laid on with strength 0xE9 out of 0xFF gives at least 0xE9 in each channel, even over
    // black.
    for (BYTE channel : veil)
        EXPECT_GE(channel, 0xE9) << "white at 0xE9 over the page area";
    // The two samples must differ, which shows that the veil stops at the page area and does not
    // cover the whole picture.
    EXPECT_NE(std::vector<BYTE>(veil, veil + 3), std::vector<BYTE>(margin, margin + 3));
}


TEST_F(StartupDlgTest, EachPageErasesToThePartOfTheComposedPictureUnderIt)
{
    std::string differences[2];
    // Set at the end of the step. Without it, a step that returned early would leave both
    // difference texts empty, and that would read as a match.
    bool checked = false;
    startup.press = IDCANCEL;
    startup.step = [&](Wizard& w) {
        const LtUserMemBitmapPtr& composed = w.GetComposedBackground();
        ASSERT_TRUE(composed);
        const CRect page = w.GetPageRect();
        const int bytes = composed->GetBitsPerPixel() / 8;
        // Cuts the page's part out of the composed picture. Both pages share the same rectangle,
        // so one expected image serves for both.
        QImage expected(page.Width(), page.Height(), QImage::Format_RGB32);
        for (int y = 0; y < page.Height(); ++y) {
            const BYTE* row = composed->GetScanLine(page.top + y);
            for (int x = 0; x < page.Width(); ++x) {
                const BYTE* pixel = row + (page.left + x) * bytes;
                // The bitmap stores blue, green and red in that order, so the bytes are taken from
                // back to front.
                expected.setPixel(x, y, qRgb(pixel[2], pixel[1], pixel[0]));
            }
        }
        CWnd* pages[2] = {&w.GetLocationPage(), &w.GetSearchPage()};
        for (int i = 0; i < 2; ++i) {
            QImage erased(expected.size(), QImage::Format_RGB32);
            // Starts out black, so any part that a page leaves unpainted shows up as a difference.
            erased.fill(Qt::black);
            HDC dc = CreateTargetDC(std::make_unique<TestSupport::ImageTarget>(&erased));
            // A nonzero answer tells Windows that the background has been erased and needs no
            // default brush.
            EXPECT_TRUE(pages[i]->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
            // The DC, which was given the image target, goes before the picture is compared.
            DeleteDC(dc);
            differences[i] = TestSupport::FirstDifference(erased, expected);
        }
        checked = true;
    };
    manager.OnFileNew();
    ASSERT_TRUE(checked);
    EXPECT_EQ(differences[0], "") << "the location page";
    EXPECT_EQ(differences[1], "") << "the search page";
}
} // namespace

namespace {

// A first start in a home whose settings name no usable folder: the album goes to the documents
// folder, never to the root or the working folder.
TEST(StartupLocationTest, WithoutAFullSaveFolderTheAlbumGoesToTheDocumentsFolder)
{
    TestSupport::TestFolder home;
    // Copied into strings, because a pointer from getenv may no longer be good after setenv. A
    // variable that is not set gives a null pointer and is kept as an empty text.
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const std::string oldDocuments = std::getenv("XDG_DOCUMENTS_DIR") ? std::getenv("XDG_DOCUMENTS_DIR") : "";
    // The environment belongs to the whole process, so both variables are put back at the end. The
    // checks in between are all EXPECTs, which do not leave the test when they fail.
    setenv("HOME", home.Path().c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    // An empty folder and a relative one. Neither is a full path, so neither may be used as it
    // stands.
    for (const char16_t* saved : {u"", u"Documents"}) {
        CurrentUser user;
        user.SetSaveDir(saved);
        StartupLocDlg page(user, u"My Album", u".lmv");
        const CString folder = page.GetFolder();
        EXPECT_FALSE(folder.IsEmpty());
        // The path has to start at the root; a relative one would depend on the working folder.
        EXPECT_EQ(folder.Left(1), CString(u"/")) << folder.ToUtf8();
        EXPECT_TRUE(PathFileExists(folder)) << "the documents folder is made when missing";
        EXPECT_EQ(page.GetAlbumPath(), folder + u"/My Album.lmv");
    }
    setenv("HOME", oldHome.c_str(), 1);
    // The variable was removed above, so when it had no value before there is nothing to restore.
    if (!oldDocuments.empty())
        setenv("XDG_DOCUMENTS_DIR", oldDocuments.c_str(), 1);
}

} // namespace
