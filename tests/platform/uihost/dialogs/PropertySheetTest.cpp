// Property sheets and wizards: which notifications the pages get and in what order, the data
// exchange as pages are left and on OK, a failed validation keeping the sheet on its page, Apply,
// Cancel, the wizard's buttons, pages added and removed, modeless sheets and the layout.
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/dialogs/PropertySheet.h"
#include "platform/uihost/host/Input.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/ScriptedModal.h"

namespace {

// Runs property sheets and wizards through scripted steps and checks what reaches their pages. The
// pages of a test share one log, so its entries show the order of notifications across pages and
// not just within one. A script's steps run in turn while DoModal is busy; a step that posts a
// click or key leaves its effect for the next step to check. DoModal returns the closing button's
// id, -1 when no sheet could be made, and -2 where the script ends with the sheet still open. The
// modeless test calls Create instead and needs no script.
const bool g_qt = TestSupport::UseQtHost();

// These ids repeat the numbers written inside the template texts below, so both places have to
// change together. DoDataExchange also uses them to tell which template a page was built from.
constexpr int kCopies = 1000, kBorders = 1001, kCaptions = 1002;

// Widest of the three templates at 180 units but only 80 high, while the layout page is 160 by
// 100. The modeless test relies on this: the common page area must take its width from one page
// and its height from the other.
const char kGeneral[] = "DIALOG 0 0 180 80 \"&General\"\n"
                        "STYLE WS_CHILD\n"
                        "CONTROL -1 Static \"&Copies:\" 7 9 40 8\n"
                        "CONTROL 1000 Edit \"\" 50 7 40 14 WS_BORDER WS_TABSTOP\n"
                        "CONTROL 1001 Button \"&Borders\" 7 30 80 10 BS_AUTOCHECKBOX WS_TABSTOP\n"
                        "END\n";
const char kLayout[] = "DIALOG 0 0 160 100 \"Layout\"\n"
                       "STYLE WS_CHILD\n"
                       "CONTROL 1002 Button \"C&aptions\" 7 7 80 10 BS_AUTOCHECKBOX WS_TABSTOP\n"
                       "END\n";
// Has no control that DoDataExchange looks for, so such a page passes every validation.
const char kItems[] = "DIALOG 0 0 120 60 \"Items\"\n"
                      "STYLE WS_CHILD\n"
                      "CONTROL -1 Static \"Nothing to set\" 7 7 80 8\n"
                      "END\n";

using Log = std::vector<std::string>;

// A page that writes each notification it gets into the log and answers as told.
class TestPage : public CPropertyPage {
public:
    // The log is held by reference and must outlive the page; the name is copied.
    TestPage(const char* text, const char* name, Log& log) : m_name(name), m_log(log)
    {
        SetTemplate(DialogText::Parse(text));
    }

    // Starts inside the range 1 to 10 that DoDataExchange enforces, so an untouched page can be
    // left or applied.
    int copies = 2;
    int borders = 0;
    int captions = 1;
    // Returned by OnQueryCancel; FALSE makes the page refuse Cancel and the sheet stays open.
    BOOL allowCancel = TRUE;
    // Returned by OnWizardNext: 0 moves to the following page, -1 stays on this one, and a
    // template id jumps to the page that has it.
    LRESULT nextAnswer = 0;
    DWORD wizardButtons = 0; // set on activation when not 0
    std::vector<LPARAM> applyClosing; // PSN_APPLY's closing flag, each time

protected:
    // OnApply takes no argument, so the closing flag has to be picked out of the raw notification
    // here. The base class still gets every notification, since it is what calls OnApply,
    // OnSetActive and the other handlers.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        const auto* notify = reinterpret_cast<const PSHNOTIFY*>(lParam);
        if (notify->hdr.code == PSN_APPLY)
            applyClosing.push_back(notify->lParam);
        return CPropertyPage::OnNotify(wParam, lParam, pResult);
    }
    // One exchange serves all the templates: a control that the page lacks is skipped instead of
    // failing the exchange. It runs in both directions, filling the controls from the members and
    // reading them back when the page is left.
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (GetDlgItem(kCopies) != nullptr) {
            DDX_Text(pDX, kCopies, copies);
            // Must directly follow the exchange of the same control, because a failed check
            // returns the focus to the control exchanged last.
            DDV_MinMaxInt(pDX, copies, 1, 10);
            DDX_Check(pDX, kBorders, borders);
        }
        if (GetDlgItem(kCaptions) != nullptr)
            DDX_Check(pDX, kCaptions, captions);
    }
    // The buttons are set at each activation, not once, because going back and forth in a wizard
    // has to restore the set that belongs to the page.
    BOOL OnSetActive() override
    {
        Note("set");
        if (wizardButtons != 0)
            GetParentSheet()->SetWizardButtons(wizardButtons);
        return CPropertyPage::OnSetActive();
    }
    // Logged before the base class reads and validates the controls, so an attempt to leave that
    // fails validation is logged too.
    BOOL OnKillActive() override
    {
        Note("kill");
        return CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override
    {
        Note("apply");
        return CPropertyPage::OnApply();
    }
    void OnReset() override { Note("reset"); }
    // Answers without the base class, so allowCancel alone decides.
    BOOL OnQueryCancel() override
    {
        Note("querycancel");
        return allowCancel;
    }
    LRESULT OnWizardNext() override
    {
        Note("next");
        return nextAnswer;
    }
    // The 0 lets the wizard go back by one page.
    LRESULT OnWizardBack() override
    {
        Note("back");
        return 0;
    }
    // TRUE lets the wizard close; DoModal then returns ID_WIZFINISH.
    BOOL OnWizardFinish() override
    {
        Note("finish");
        return TRUE;
    }

private:
    // An entry is the notification and the page's name, for example "set general".
    void Note(const char* what) { m_log.push_back(std::string(what) + " " + m_name); }
    std::string m_name;
    Log& m_log;
};

// A sheet run by a script, with what its steps look at.
class ScriptedSheet : public TestSupport::ScriptedModal<CPropertySheet, ScriptedSheet> {
public:
    explicit ScriptedSheet(LPCTSTR caption = u"Print Photos") : ScriptedModal(caption) {}

    // Posted, not sent: the step returns before the click is handled, so its outcome can only be
    // checked in the next step.
    void Click(int id) { ::PostMessage(::GetDlgItem(m_hWnd, id), BM_CLICK, 0, 0); }
    bool Enabled(int id) { return ::IsWindowEnabled(::GetDlgItem(m_hWnd, id)) != FALSE; }
    // Reads the control's own style bit. IsWindowVisible would also depend on the sheet's windows
    // above it being visible.
    bool Shown(int id) { return (::GetWindowLong(::GetDlgItem(m_hWnd, id), GWL_STYLE) & WS_VISIBLE) != 0; }
    // Page controls are children of the page's window, not of the sheet, so they are looked up
    // through the active page and cannot be reached on any other.
    HWND PageItem(int id) { return ::GetDlgItem(GetActivePage()->m_hWnd, id); }
};

// Answers every message box with OK while it lives and keeps the texts, so a failed validation
// does not wait for a user.
class MessageBoxes {
public:
    MessageBoxes()
    {
        SetMessageBoxAnswer([this](const CString& text, const CString&, UINT) {
            texts.push_back(text.ToUtf8());
            return IDOK;
        });
    }
    // The handler holds a pointer to this object, so it has to be removed before the object goes.
    ~MessageBoxes() { SetMessageBoxAnswer(nullptr); }
    std::vector<std::string> texts;
};

// The order of the members matters: the log comes first because the pages refer to it, and the
// sheet comes last so that it is destroyed before the pages added to it.
class PropertySheetTest : public ::testing::Test {
protected:
    Log log;
    TestPage general{kGeneral, "general", log};
    TestPage layout{kLayout, "layout", log};
    TestPage items{kItems, "items", log};
    ScriptedSheet sheet;
};

TEST_F(PropertySheetTest, OkExchangesTheDataOfEveryVisitedPageAndAppliesThem)
{
    sheet.AddPage(&general);
    sheet.AddPage(&layout);
    sheet.AddPage(&items);
    sheet.steps = {
        [](ScriptedSheet& s) {
            EXPECT_EQ(s.GetActiveIndex(), 0);
            EXPECT_EQ(CString(u"2"), GetControlText(s.PageItem(kCopies)));
            ::SetWindowText(s.PageItem(kCopies), u"7");
            ::SendMessage(s.PageItem(kBorders), BM_SETCHECK, BST_CHECKED, 0);
            // Leaving the page reads its controls, so copies becomes 7 and borders 1 at this
            // point, before the layout page is made.
            s.SetActivePage(1);
        },
        [](ScriptedSheet& s) {
            EXPECT_EQ(s.GetActiveIndex(), 1);
            ::SendMessage(s.PageItem(kCaptions), BM_SETCHECK, BST_UNCHECKED, 0);
            // Enter presses OK, the default button. The active layout page is killed first, which
            // reads its data, and then both made pages are applied in page order; the general page
            // gets no second kill.
            s.Key(VK_RETURN);
        },
    };
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(general.copies, 7);
    EXPECT_EQ(general.borders, 1);
    EXPECT_EQ(layout.captions, 0);
    // The items page was never shown, so it was never made and gets nothing.
    EXPECT_EQ(log, (Log{"set general", "kill general", "set layout", "kill layout", "apply general", "apply layout"}));
    // Only the window is gone. The page object keeps the values, which is why they can be read
    // after DoModal.
    EXPECT_EQ(general.m_hWnd, nullptr);
    // TRUE because OK closes the sheet; Apply gives FALSE.
    EXPECT_EQ(general.applyClosing, (std::vector<LPARAM>{TRUE}));
}

TEST_F(PropertySheetTest, AModalSheetAndItsPagesStayEnabledWhileItsOwnerIsDisabled)
{
    HWND owner = ::CreateWindowEx(0, AfxRegisterWndClass(0), u"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 600,
                                  400, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    sheet.m_pParentWnd = CWnd::FromHandle(owner);
    sheet.AddPage(&general);
    // Each flag starts as the opposite of what is expected, so the test also fails if the step
    // never runs. The values are taken inside the step because the owner is disabled only while
    // the modal loop runs.
    bool ownerEnabled = true, sheetEnabled = false, pageItemEnabled = false;
    sheet.steps = {[&](ScriptedSheet& s) {
        ownerEnabled = GetHostWidget(owner)->isEnabled();
        // Qt disables the children of a disabled widget but not separate windows, so the sheet has
        // to be a window of its own to stay usable under its owner.
        sheetEnabled = GetHostWidget(s.m_hWnd)->isEnabled() && GetHostWidget(s.m_hWnd)->isWindow();
        pageItemEnabled = GetHostWidget(s.PageItem(kCopies))->isEnabled();
    }};
    EXPECT_EQ(sheet.DoModal(), -2);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(sheetEnabled);
    EXPECT_TRUE(pageItemEnabled);
    ::DestroyWindow(owner);
}

TEST_F(PropertySheetTest, AFailedValidationKeepsTheSheetOnItsPage)
{
    MessageBoxes boxes;
    sheet.AddPage(&general);
    sheet.AddPage(&layout);
    sheet.steps = {
        [](ScriptedSheet& s) {
            ::SetWindowText(s.PageItem(kCopies), u"42");
            // 42 is outside 1 to 10, so the exchange fails while the page is being left and the
            // switch is refused.
            EXPECT_FALSE(s.SetActivePage(1));
        },
        [](ScriptedSheet& s) {
            EXPECT_EQ(s.GetActiveIndex(), 0);
            EXPECT_EQ(::GetFocus(), s.PageItem(kCopies));
            s.Click(IDOK);
        },
        [](ScriptedSheet& s) {
            EXPECT_EQ(s.GetActiveIndex(), 0); // OK failed too: the sheet stays open
            ::SetWindowText(s.PageItem(kCopies), u"9");
            s.Click(IDOK);
        },
    };
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(general.copies, 9);
    // One box for the refused page change and one for the first OK. The second OK finds 9 and
    // shows none.
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[0], "Enter an integer between 1 and 10.");
}

TEST_F(PropertySheetTest, ApplyIsEnabledByChangesAndKeepsTheSheetOpen)
{
    sheet.AddPage(&general);
    sheet.AddPage(&layout);
    sheet.steps = {
        [](ScriptedSheet& s) {
            EXPECT_FALSE(s.Enabled(ID_APPLY_NOW));
            s.GetActivePage()->SetModified(TRUE);
            EXPECT_TRUE(s.Enabled(ID_APPLY_NOW));
            // Clicked while the button is enabled; the page's change is what enabled it.
            s.Click(ID_APPLY_NOW);
        },
        [this](ScriptedSheet& s) {
            EXPECT_FALSE(s.Enabled(ID_APPLY_NOW));
            // Apply kills the active page to fetch its data, yet the page stays active and gets no
            // new set. The layout page was never shown and is not applied.
            EXPECT_EQ(log, (Log{"set general", "kill general", "apply general"}));
            s.GetActivePage()->SetModified(TRUE);
            s.GetActivePage()->SetModified(FALSE);
            EXPECT_FALSE(s.Enabled(ID_APPLY_NOW));
        },
    };
    EXPECT_EQ(sheet.DoModal(), -2);
    EXPECT_EQ(general.applyClosing, (std::vector<LPARAM>{FALSE}));
}

TEST_F(PropertySheetTest, CancelAsksTheActivePageAndResetsEveryMadePage)
{
    // Has no effect in the first half, where the layout page is active at Cancel: only the active
    // page is asked, while the reset goes to both made pages.
    general.allowCancel = FALSE;
    sheet.AddPage(&general);
    sheet.AddPage(&layout);
    sheet.steps = {
        [](ScriptedSheet& s) { s.SetActivePage(1); },
        [](ScriptedSheet& s) { s.Key(VK_ESCAPE); },
        [](ScriptedSheet& s) { EXPECT_EQ(s.GetActiveIndex(), 1); },
    };
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(log, (Log{"set general", "kill general", "set layout", "querycancel layout", "reset general",
                        "reset layout"}));

    // The page that refuses keeps the sheet open.
    log.clear();
    ScriptedSheet second;
    second.AddPage(&general);
    second.steps = {[](ScriptedSheet& s) { s.Key(VK_ESCAPE); }};
    EXPECT_EQ(second.DoModal(), -2);
    // No reset follows the refusal, as nothing was cancelled.
    EXPECT_EQ(log, (Log{"set general", "querycancel general"}));
}

TEST_F(PropertySheetTest, CtrlTabMovesThroughThePagesAndTabThroughPageAndButtons)
{
    sheet.AddPage(&general);
    sheet.AddPage(&layout);
    // Starts on the last of the two pages, so one step forward has to wrap to page 0.
    sheet.m_psh.nStartPage = 1;
    std::vector<int> focus;
    sheet.steps = {
        [](ScriptedSheet& s) {
            EXPECT_EQ(s.GetActiveIndex(), 1);
            // A key message does not carry the state of Ctrl, so it is set separately. It has to
            // stay down until the posted Tab is handled and is released in the next step, before
            // the plain Tab.
            SetKeyDown(VK_CONTROL, true);
            s.Key(VK_TAB);
        },
        [](ScriptedSheet& s) {
            SetKeyDown(VK_CONTROL, false);
            EXPECT_EQ(s.GetActiveIndex(), 0); // wraps round
            EXPECT_EQ(::GetFocus(), s.PageItem(kCopies));
            s.Key(VK_TAB);
        },
        [&focus](ScriptedSheet&) {
            focus.push_back(::GetDlgCtrlID(::GetFocus()));
            ::PostMessage(::GetFocus(), WM_KEYDOWN, VK_TAB, 0);
        },
        [&focus](ScriptedSheet&) {
            focus.push_back(::GetDlgCtrlID(::GetFocus()));
            ::PostMessage(::GetFocus(), WM_KEYDOWN, VK_TAB, 0);
        },
        [&focus](ScriptedSheet&) {
            focus.push_back(::GetDlgCtrlID(::GetFocus()));
            ::PostMessage(::GetFocus(), WM_KEYDOWN, VK_TAB, 0); // Apply is disabled, so past it to the tabs
        },
        [&focus](ScriptedSheet&) { focus.push_back(::GetDlgCtrlID(::GetFocus())); },
    };
    EXPECT_EQ(sheet.DoModal(), -2);
    // From the edit the focus goes to the page's check box, then to the sheet's OK and Cancel, and
    // last to the tab control. A Tab that failed to move would show as a repeated id.
    EXPECT_EQ(focus, (std::vector<int>{kBorders, IDOK, IDCANCEL, 0x3020}));
}

TEST_F(PropertySheetTest, WizardButtonsFollowThePagesAndFinishEndsIt)
{
    general.wizardButtons = PSWIZB_NEXT;
    layout.wizardButtons = PSWIZB_BACK | PSWIZB_NEXT;
    items.wizardButtons = PSWIZB_BACK | PSWIZB_FINISH;
    sheet.AddPage(&general);
    sheet.AddPage(&layout);
    sheet.AddPage(&items);
    sheet.SetWizardMode();
    sheet.steps = {
        [](ScriptedSheet& s) {
            EXPECT_FALSE(s.Enabled(ID_WIZBACK));
            EXPECT_TRUE(s.Shown(ID_WIZNEXT));
            EXPECT_FALSE(s.Shown(ID_WIZFINISH));
            // In wizard mode the OK button is not made at all, rather than hidden.
            EXPECT_EQ(::GetDlgItem(s.m_hWnd, IDOK), nullptr);
            EXPECT_FALSE(s.PressButton(PSBTN_BACK)); // disabled: nothing happens
            ::SetWindowText(s.PageItem(kCopies), u"4");
            s.Key(VK_RETURN); // Next is the default button
        },
        [](ScriptedSheet& s) {
            EXPECT_EQ(s.GetActiveIndex(), 1);
            EXPECT_TRUE(s.Enabled(ID_WIZBACK));
            s.Click(ID_WIZBACK);
        },
        [](ScriptedSheet& s) {
            // Back has returned to page 0. The posted message must act as a click on Next would,
            // with the same notifications.
            EXPECT_EQ(s.GetActiveIndex(), 0);
            ::PostMessage(s.m_hWnd, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
        },
        [](ScriptedSheet& s) { s.Click(ID_WIZNEXT); },
        [](ScriptedSheet& s) {
            EXPECT_EQ(s.GetActiveIndex(), 2);
            EXPECT_FALSE(s.Shown(ID_WIZNEXT));
            EXPECT_TRUE(s.Shown(ID_WIZFINISH));
            EXPECT_TRUE(s.Enabled(ID_WIZFINISH));
            // Next is hidden on this page, so Enter falls to Finish.
            s.Key(VK_RETURN);
        },
    };
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    EXPECT_EQ(general.copies, 4);
    // Next and Back are asked first and the page is killed after it agrees, but for Finish the
    // kill comes first, so the data is read before OnWizardFinish runs. A wizard sends no apply.
    EXPECT_EQ(log, (Log{"set general", "next general", "kill general", "set layout", "back layout", "kill layout",
                        "set general", "next general", "kill general", "set layout", "next layout", "kill layout",
                        "set items", "kill items", "finish items"}));
}

TEST_F(PropertySheetTest, AFinishTextTakesThePlaceOfBackAndNext)
{
    sheet.AddPage(&general);
    sheet.AddPage(&layout);
    sheet.SetWizardMode();
    sheet.steps = {
        [](ScriptedSheet& s) {
            // Finish becomes available on the first page, so the wizard can end without the layout
            // page ever being made.
            s.SetFinishText(u"&Done");
            EXPECT_FALSE(s.Shown(ID_WIZBACK));
            EXPECT_FALSE(s.Shown(ID_WIZNEXT));
            EXPECT_TRUE(s.Shown(ID_WIZFINISH));
            EXPECT_EQ(GetControlText(::GetDlgItem(s.m_hWnd, ID_WIZFINISH)), CString(u"&Done"));
            s.Key(VK_RETURN);
        },
    };
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    EXPECT_EQ(log, (Log{"set general", "kill general", "finish general"}));
}

TEST_F(PropertySheetTest, NextCanStayOrJumpToAPageByItsTemplateId)
{
    // The ids are what a jump refers to: an answer of 503 is matched against them to find the
    // items page.
    general.m_psp.pszTemplate = MAKEINTRESOURCE(501);
    layout.m_psp.pszTemplate = MAKEINTRESOURCE(502);
    items.m_psp.pszTemplate = MAKEINTRESOURCE(503);
    general.nextAnswer = -1;
    sheet.AddPage(&general);
    sheet.AddPage(&layout);
    sheet.AddPage(&items);
    sheet.SetWizardMode();
    sheet.steps = {
        [](ScriptedSheet& s) { s.PressButton(PSBTN_NEXT); },
        [this](ScriptedSheet& s) {
            EXPECT_EQ(s.GetActiveIndex(), 0);
            general.nextAnswer = 503;
            s.PressButton(PSBTN_NEXT);
        },
        [](ScriptedSheet& s) { EXPECT_EQ(s.GetActiveIndex(), 2); },
    };
    EXPECT_EQ(sheet.DoModal(), -2);
    EXPECT_EQ(layout.m_hWnd, nullptr);
    // The first next has no kill after it, since -1 stopped the move before the page was left. The
    // jump goes straight from general to items and makes nothing in between.
    EXPECT_EQ(log, (Log{"set general", "next general", "next general", "kill general", "set items"}));
}

TEST_F(PropertySheetTest, PagesAreAddedAndRemovedWhileTheSheetIsOpen)
{
    sheet.AddPage(&general);
    sheet.AddPage(&layout);
    sheet.steps = {
        [this](ScriptedSheet& s) {
            // The new page becomes the third tab but is not shown until the next call activates
            // it.
            s.AddPage(&items);
            EXPECT_EQ(s.GetPageCount(), 3);
            EXPECT_TRUE(s.SetActivePage(&items));
            EXPECT_EQ(s.GetActivePage(), &items);
            // Removes the active last page, index 2, so its window is destroyed and the page at
            // index 1 becomes active.
            s.RemovePage(&items);
            EXPECT_EQ(items.m_hWnd, nullptr);
            EXPECT_EQ(s.GetPageCount(), 2);
            EXPECT_EQ(s.GetActivePage(), &layout); // the neighbour takes its place
            // Removes a page in front of the active one: layout stays active but its index drops
            // from 1 to 0, and the active index has to follow.
            s.RemovePage(0);
            EXPECT_EQ(s.GetPageIndex(&layout), 0);
            EXPECT_EQ(s.GetActiveIndex(), 0);
            EXPECT_EQ(s.SendMessage(PSM_GETCURRENTPAGEHWND), reinterpret_cast<LRESULT>(layout.m_hWnd));
        },
    };
    EXPECT_EQ(sheet.DoModal(), -2);
}

TEST_F(PropertySheetTest, ASheetWithoutPagesOrWithAMissingTemplateIsNotMade)
{
    // -1 tells a sheet that could not be made from one left open, which gives -2. The failure
    // leaves the sheet reusable for the second attempt below.
    EXPECT_EQ(sheet.DoModal(), -1);
    CPropertyPage missing(61000);
    sheet.AddPage(&missing);
    EXPECT_EQ(sheet.DoModal(), -1);
    EXPECT_EQ(sheet.m_hWnd, nullptr);
}

// A page that counts its Help button's presses.
class HelpPage : public TestPage {
public:
    using TestPage::TestPage;
    int helped = 0;

protected:
    // Counts the help command and returns TRUE to mark it as handled; all other commands go on to
    // the base class.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == IDHELP) {
            ++helped;
            return TRUE;
        }
        return TestPage::OnCommand(wParam, lParam);
    }
};

TEST_F(PropertySheetTest, F1PressesTheHelpButtonOfAPageThatHasOne)
{
    HelpPage helped(kGeneral, "helped", log), plain(kLayout, "plain", log);
    // Two flags work together: the sheet's gives it a Help button and the page's enables that
    // button while the page is active. The plain page lacks the second, so F1 does nothing there.
    helped.m_psp.dwFlags |= PSP_HASHELP;
    sheet.m_psh.dwFlags |= PSH_HASHELP;
    sheet.AddPage(&helped);
    sheet.AddPage(&plain);
    sheet.steps = {
        [](ScriptedSheet& s) { s.Key(VK_F1); },
        [](ScriptedSheet& s) { s.SetActivePage(1); },
        [](ScriptedSheet& s) { s.Key(VK_F1); },
        [](ScriptedSheet& s) { s.Key(VK_ESCAPE); },
    };
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(helped.helped, 1);
    EXPECT_EQ(plain.helped, 0) << "a page without help has its Help button disabled";
}

TEST_F(PropertySheetTest, AModelessSheetHasNoStandardButtonsAndLaysOutItsPagesInDialogUnits)
{
    sheet.AddPage(&general);
    sheet.AddPage(&layout);
    sheet.m_psh.dwFlags |= PSH_HASHELP;
    layout.m_psp.dwFlags |= PSP_HASHELP;
    // Create returns at once instead of running a loop, so the checks below act on the open sheet
    // directly.
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(::GetDlgItem(sheet.m_hWnd, IDOK), nullptr);
    EXPECT_EQ(::GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW), nullptr);
    EXPECT_FALSE(sheet.Enabled(IDHELP)); // the general page has no help
    sheet.SetActivePage(1);
    EXPECT_TRUE(sheet.Enabled(IDHELP));

    // Every page gets the area of the largest template: 180 x 100 dialog units.
    RECT unitRect{0, 0, 180, 100};
    ::MapDialogRect(layout.m_hWnd, &unitRect);
    RECT page{};
    ::GetClientRect(layout.m_hWnd, &page);
    EXPECT_EQ(page.right, unitRect.right);
    EXPECT_EQ(page.bottom, unitRect.bottom);
    RECT client{};
    sheet.GetClientRect(&client);
    // The sheet has to be larger than the page area in both directions, to leave room for the tabs
    // and the Help button.
    EXPECT_GT(client.right, page.right);
    EXPECT_GT(client.bottom, page.bottom);

    sheet.SetTitle(u"Photo");
    CString caption;
    sheet.GetWindowText(caption);
    EXPECT_EQ(caption, CString(u"Photo"));
    // Destroying the sheet also destroys the windows of its pages.
    sheet.DestroyWindow();
    EXPECT_EQ(layout.m_hWnd, nullptr);
}

} // namespace
