// The ask-again box: questions and notices, the check box read back whichever button closes
// it, its growth for long messages, and the callers' way of silencing a question for good.
#include <gtest/gtest.h>

#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"
#include "src/controls/AskAgainDlg.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/controls/ScriptedDialog.h"
#include "tests/src/settings/SettingsFixture.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

using Dialog = ScriptedDialog<AskAgainDlg>;

// A copy of what the open dialog shows, so that tests can compare after the windows are gone. If
// the step never ran, the rectangles stay zero and the flags false. Note that message is the
// control's rectangle and message_ its text.
struct Seen {
    RECT window{}, ok{}, cancel{}, message{}, askBox{}, tellBox{};
    bool okShown = false, cancelShown = false, askShown = false, tellShown = false;
    CString title, okText, message_;
};

// Must run while the dialog is open, since it reads the live controls. Hidden controls are
// measured as well, and some tests compare against their places.
Seen Look(Dialog& dialog)
{
    Seen seen;
    dialog.GetWindowRect(&seen.window);
    seen.ok = dialog.ControlRect(IDOK);
    seen.cancel = dialog.ControlRect(IDCANCEL);
    seen.message = dialog.ControlRect(IDC_ASK_AGAIN_MESSAGE);
    seen.askBox = dialog.ControlRect(IDC_DONT_ASK_AGAIN);
    seen.tellBox = dialog.ControlRect(IDC_DONT_TELL_AGAIN);
    seen.okShown = dialog.ControlShown(IDOK);
    seen.cancelShown = dialog.ControlShown(IDCANCEL);
    seen.askShown = dialog.ControlShown(IDC_DONT_ASK_AGAIN);
    seen.tellShown = dialog.ControlShown(IDC_DONT_TELL_AGAIN);
    dialog.GetWindowText(seen.title);
    seen.okText = dialog.ControlText(IDOK);
    seen.message_ = dialog.ControlText(IDC_ASK_AGAIN_MESSAGE);
    return seen;
}

Seen Open(Dialog& dialog, INT_PTR* result = nullptr)
{
    Seen seen;
    // The step refers to a local of this function and stays in the dialog afterwards. Give the
    // dialog a new step before running it again.
    dialog.step = [&seen](Dialog& d) { seen = Look(d); };
    const INT_PTR answer = dialog.DoModal();
    // Callers that do not care which button closed the dialog leave result out.
    if (result != nullptr)
        *result = answer;
    return seen;
}

int Width(const RECT& r)
{
    return r.right - r.left;
}
int Height(const RECT& r)
{
    return r.bottom - r.top;
}

TEST(AskAgainDlg, AQuestionShowsYesNoAndItsOwnBox)
{
    Dialog dialog(nullptr, u"Delete", u"Delete the folder?", TRUE);
    const Seen seen = Open(dialog);
    EXPECT_EQ(seen.title, CString(u"Delete"));
    EXPECT_EQ(seen.message_, CString(u"Delete the folder?"));
    EXPECT_TRUE(seen.okShown);
    EXPECT_TRUE(seen.cancelShown);
    // The ampersand marks the access key and is part of the control's text.
    EXPECT_EQ(seen.okText, CString(u"&Yes"));
    EXPECT_TRUE(seen.askShown);
    EXPECT_FALSE(seen.tellShown);
}

TEST(AskAgainDlg, ANoticeShowsOneOkButtonWhereNoWas)
{
    // Opened only to learn where the second button of a question lies, for comparison with the
    // notice's single button.
    Dialog question(nullptr, u"c", u"m", TRUE);
    const Seen asked = Open(question);
    // This constructor takes string ids instead of texts. The checks below show that 636 gives the
    // title and that -1 gives an empty message.
    Dialog notice(nullptr, 636, static_cast<UINT>(-1), FALSE);
    const Seen told = Open(notice);
    EXPECT_EQ(told.title, CString(u"Corrected Photos"));
    EXPECT_EQ(told.message_, CString());
    EXPECT_TRUE(told.okShown);
    EXPECT_FALSE(told.cancelShown);
    EXPECT_EQ(told.okText, CString(u"OK"));
    // The OK button has moved to where Cancel is in a question, and Cancel itself is hidden.
    EXPECT_EQ(told.ok.left, asked.cancel.left);
    EXPECT_EQ(told.ok.top, asked.cancel.top);
    EXPECT_TRUE(told.tellShown);
    EXPECT_FALSE(told.askShown);
}

TEST(AskAgainDlg, TheBoxIsReadBackWhicheverButtonCloses)
{
    // press is the id of the button that closes the dialog, and result is what DoModal must then
    // return.
    struct Case {
        BOOL question;
        UINT press;
        bool tick;
        INT_PTR result;
    };
    // The IDCANCEL rows matter most: a tick must be read back although the dialog was cancelled. A
    // notice can be closed with IDCANCEL too, even though it shows no such button.
    const Case cases[] = {
        {TRUE, IDCANCEL, true, IDCANCEL}, {TRUE, IDOK, true, IDOK},   {TRUE, IDOK, false, IDOK},
        {FALSE, IDOK, true, IDOK},        {FALSE, IDCANCEL, true, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.question << " " << c.press << " " << c.tick);
        Dialog dialog(nullptr, u"c", u"m", c.question);
        const int box = c.question ? IDC_DONT_ASK_AGAIN : IDC_DONT_TELL_AGAIN;
        // Sets the box while the dialog is open. The locals it refers to live until DoModal has
        // returned.
        dialog.step = [&](Dialog& d) { d.CheckDlgButton(box, c.tick ? BST_CHECKED : BST_UNCHECKED); };
        dialog.press = c.press;
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(c.question ? dialog.dontAskAgain : dialog.dontTellAgain, c.tick ? TRUE : FALSE);
        // The flag of the box that is not shown must stay FALSE.
        EXPECT_EQ(c.question ? dialog.dontTellAgain : dialog.dontAskAgain, FALSE);
    }
}

TEST(AskAgainDlg, ALongMessageMakesTheDialogTallerByTheMissingHeight)
{
    Dialog plain(nullptr, u"c", u"Short.", TRUE);
    const Seen template_ = Open(plain);

    // The last two arguments ask for 50 more in width and 30 more in height. The message takes up
    // the 30, and what lies below it moves down by as much.
    Dialog wider(nullptr, u"c", u"Short.", FALSE, 50, 30);
    const Seen given = Open(wider);
    EXPECT_EQ(Width(given.window), Width(template_.window) + 50);
    EXPECT_EQ(Height(given.window), Height(template_.window) + 30);
    EXPECT_EQ(Height(given.message), Height(template_.message) + 30);
    // The question hides its tell box, but the box still has a place to compare with.
    EXPECT_EQ(given.tellBox.top, template_.tellBox.top + 30);
    // This is a notice, so its OK button is compared with the question's Cancel: the same place,
    // moved right by the extra 50.
    EXPECT_EQ(given.ok.left, template_.cancel.left + 50);

    // Forty sentences make about 2500 characters, far more than the message control holds.
    CString text;
    for (int i = 0; i < 40; ++i)
        text += u"This sentence makes the message much longer than its control. ";
    Dialog tall(nullptr, u"c", text, TRUE);
    const Seen grown = Open(tall);
    // The growth depends on how the text wraps, so it is measured and not fixed. The window, the
    // box and the buttons must then all follow by this same amount, while the width stays.
    const int growth = Height(grown.message) - Height(template_.message);
    EXPECT_GT(growth, 0);
    EXPECT_EQ(Height(grown.window), Height(template_.window) + growth);
    EXPECT_EQ(Width(grown.window), Width(template_.window));
    EXPECT_EQ(grown.askBox.top, template_.askBox.top + growth);
    EXPECT_EQ(grown.ok.top, template_.ok.top + growth);
}

// One round of a caller that keeps the answer in the user's settings.
INT_PTR AskCorrectedNotice(CurrentUser& user, bool tick, int& openings)
{
    Dialog dialog(nullptr, 636, static_cast<UINT>(-1), FALSE, 50, 30);
    dialog.step = [tick](Dialog& d) {
        d.CheckDlgButton(IDC_DONT_TELL_AGAIN, tick ? BST_CHECKED : BST_UNCHECKED);
    };
    // DoModalWhileShown takes show as both input and output: a ticked box turns it to FALSE, and
    // if it is FALSE already, the dialog does not open and the answer is IDOK. The value is
    // therefore stored again after the call.
    BOOL show = user.GetCorrectedPhotoWarning();
    const INT_PTR result = dialog.DoModalWhileShown(show);
    user.SetCorrectedPhotoWarning(show);
    // Adds the dialogs really opened, so a silenced round adds nothing.
    openings += dialog.openings;
    return result;
}

class AskAgainSettings : public SettingsFixture {};

TEST_F(AskAgainSettings, ASilencedQuestionIsRememberedAndNotAskedAgain)
{
    CWinApp app(u"Lumivault");
    int openings = 0;
    {
        CurrentUser user;
        ASSERT_TRUE(user.GetCorrectedPhotoWarning());
        // Closing with OK but without the tick leaves the question alive, so the next round opens
        // again.
        EXPECT_EQ(AskCorrectedNotice(user, false, openings), IDOK);
        EXPECT_EQ(openings, 1);
        EXPECT_TRUE(user.GetCorrectedPhotoWarning());
        EXPECT_EQ(AskCorrectedNotice(user, true, openings), IDOK);
        EXPECT_EQ(openings, 2);
        EXPECT_FALSE(user.GetCorrectedPhotoWarning());
        // The answer has to be written out here, because the CurrentUser made after the restart
        // shares nothing with this one but the stored settings.
        user.Save();
    }
    Restart();
    CurrentUser later;
    EXPECT_FALSE(later.GetCorrectedPhotoWarning());
    EXPECT_EQ(AskCorrectedNotice(later, false, openings), IDOK);
    // Still 2: the silenced notice returned IDOK without opening, and the third round left the
    // stored answer as it was.
    EXPECT_EQ(openings, 2);
    EXPECT_FALSE(later.GetCorrectedPhotoWarning());
}

} // namespace
