// The diary editor: a burst of typing reports one start and one settle, loading a day reports
// nothing, and the day's text comes back as it was written, whatever its characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/ui/CmdGrpMgr.h"
#include "outside/ui/MenuMgr.h"
#include "resources/ResourceIds.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Input.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/AlbumItemDiaryDlg.h"
#include "src/tags/AlbumDiary.h"
#include "tests/platform/uihost/QtApplication.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>

namespace {

// The constant exists for its initialiser: the call runs during static initialisation, so the Qt
// host is in place before a fixture creates its first window.
const bool g_qt = TestSupport::UseQtHost();

// Stands in for the month view's target: records the editor's two notifications.
class NotificationLog : public OUICmdTarget {
public:
    // The tests compare the whole vector, so an extra, missing or swapped notification fails them
    // as surely as a wrong one.
    std::vector<std::string> log;

protected:
    void OnStart() { log.push_back("began"); }
    void OnSettle() { log.push_back("settled"); }
    DECLARE_MESSAGE_MAP()
};

// Both entries pair a notification code with the text control's ID, so a notification from another
// control, or with another code, leaves no trace in the log.
BEGIN_MESSAGE_MAP(NotificationLog, OUICmdTarget)
ON_CONTROL(RichEditCtrlDlg::EN_DIARYEDITSTART, RichEditCtrlDlg::TextControlId, OnStart)
ON_CONTROL(RichEditCtrlDlg::EN_DIARYEDITSETTLE, RichEditCtrlDlg::TextControlId, OnSettle)
END_MESSAGE_MAP()

using Lines = std::vector<std::string>;

class DiaryDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_pAlbumDoc = &doc;
        doc.OnNewDocument();
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Diary", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                    200, nullptr, nullptr));
        ASSERT_TRUE(dialog.Create(AlbumItemDiaryDlg::TemplateId, &parent));
        // The observer joins before the dialog is shown and the queue is pumped, so a notification
        // sent while the editor opens would also land in the log and upset the exact comparisons.
        dialog.AddObserver(&target);
        dialog.MoveWindow(0, 0, 280, 160);
        dialog.ShowWindow(SW_SHOW);
        TestSupport::PumpMessages();
        // A fatal failure in SetUp makes gtest skip the test body, which is why Edit() can
        // dereference the control without checking it.
        ASSERT_NE(dialog.GetEditCtrl(), nullptr);
        ASSERT_NE(dialog.GetEditCtrl()->GetSafeHwnd(), nullptr);
    }
    void TearDown() override
    {
        // The child window goes before its parent, and the global document pointer is cleared
        // last, so it is still set while the windows are being destroyed.
        dialog.DestroyWindow();
        parent.DestroyWindow();
        g_pAlbumDoc = nullptr;
    }
    RichEditCtrl& Edit() { return *dialog.GetEditCtrl(); }
    void Type(const char* text)
    {
        // Each character is sent, not posted, so it has been handled by the time Type returns and
        // the log can be read at once. The plain cast suits ASCII text, which is all the tests
        // type.
        for (; *text != 0; ++text)
            Edit().SendMessage(WM_CHAR, static_cast<WPARAM>(*text), 0);
    }
    void AddEntry(const COleDateTime& date, const CString& text)
    {
        auto* entry = new AlbumDiaryEntry;
        entry->Set(doc.GetDiary(), date, text);
        // AddEntries takes an array, so a single entry travels in an array of one. The array ends
        // with this call; the entry is on the heap and does not.
        CPtrArray one;
        one.Add(entry);
        doc.GetDiary()->AddEntries(one);
    }
    CString Shown()
    {
        CString text;
        Edit().GetText(text);
        return text;
    }
    // The settle timer's own message, as the queue delivers it once the second is up.
    void SecondPasses() { dialog.SendMessage(WM_TIMER, RichEditCtrlDlg::SettleTimerId, 0); }

    // Members are destroyed in reverse order, so the document outlives the dialog and the parent
    // window.
    LumivaultDoc doc;
    CWnd parent;
    AlbumItemDiaryDlg dialog;
    NotificationLog target;
};

TEST_F(DiaryDialog, ABurstOfTypingBeginsOnceAndSettlesOnce)
{
    Edit().SetFocus();
    TestSupport::PumpMessages();
    Type("abc");
    // Three characters give one line in the log: the first opens the burst, and the next two find
    // it already open.
    EXPECT_EQ(target.log, Lines{"began"});
    EXPECT_TRUE(dialog.IsSettleTimerRunning());
    SecondPasses();
    EXPECT_EQ(target.log, (Lines{"began", "settled"}));
    EXPECT_FALSE(dialog.IsSettleTimerRunning());
    Type("d");
    EXPECT_EQ(target.log, (Lines{"began", "settled", "began"})) << "the next burst begins again";
}

TEST_F(DiaryDialog, TheRealTimerSettlesABurst)
{
    dialog.SetSettleInterval(20);
    Edit().SetFocus();
    Type("xyz");
    QElapsedTimer waited;
    waited.start();
    // The loop ends when the timer stops or after five seconds, so a timer that never fires leads
    // to a failed expectation below and not to a hanging test.
    while (dialog.IsSettleTimerRunning() && waited.elapsed() < 5000)
        TestSupport::PumpMessages();
    EXPECT_EQ(target.log, (Lines{"began", "settled"}));
}

TEST_F(DiaryDialog, LosingTheFocusSettlesAtOnceAndTheTimerStops)
{
    Edit().SetFocus();
    Type("ab");
    parent.SetFocus();
    EXPECT_EQ(target.log, (Lines{"began", "settled"}));
    EXPECT_FALSE(dialog.IsSettleTimerRunning());
    // Nothing is typed in this second round, so losing the focus again has no open burst to
    // settle.
    Edit().SetFocus();
    parent.SetFocus();
    EXPECT_EQ(target.log, (Lines{"began", "settled"})) << "gaining the focus clears what was pending";
}

TEST_F(DiaryDialog, ShowingAnotherDateSendsNeither)
{
    AddEntry(COleDateTime(2012, 7, 1, 0, 0, 0), u"first");
    AddEntry(COleDateTime(2012, 7, 2, 0, 0, 0), u"second");
    // The entry is stored at midnight and asked for at ten o'clock, so the lookup has to go by the
    // day and not by the exact time.
    dialog.ShowEntry(COleDateTime(2012, 7, 1, 10, 0, 0));
    EXPECT_EQ(Shown(), CString(u"first"));
    dialog.ShowEntry(COleDateTime(2012, 7, 2, 0, 0, 0));
    EXPECT_EQ(Shown(), CString(u"second"));
    dialog.ShowEntry(COleDateTime(2012, 7, 3, 0, 0, 0));
    EXPECT_EQ(Shown(), CString()) << "a day without an entry shows an empty editor";
    // Replacing the text from code must not count as typing, or merely browsing the days would
    // start a burst.
    EXPECT_TRUE(target.log.empty());
    EXPECT_FALSE(dialog.IsSettleTimerRunning());
}

TEST_F(DiaryDialog, ABurstStillWaitingSettlesBeforeAnotherDayShows)
{
    Edit().SetFocus();
    Type("ab");
    dialog.ShowEntry(COleDateTime(2012, 8, 1, 0, 0, 0));
    EXPECT_EQ(target.log, (Lines{"began", "settled"})) << "settled while the typed text still shows";
    EXPECT_FALSE(dialog.IsSettleTimerRunning());
    dialog.ShowEntry(COleDateTime(2012, 8, 2, 0, 0, 0));
    EXPECT_EQ(target.log, (Lines{"began", "settled"}));
}

TEST_F(DiaryDialog, TheDaysTextComesBackAsWritten)
{
    // The emoji lies outside the basic plane and takes two UTF-16 units, and the line break is a
    // CR LF pair. Both must come back whole, neither split nor reduced to one character.
    const CString written(u"Zo\u00EB \u6771\u4EAC \U0001F600\r\nline two \u201Cquoted\u201D");
    AddEntry(COleDateTime(2013, 1, 5, 0, 0, 0), written);
    dialog.ShowEntry(COleDateTime(2013, 1, 5, 0, 0, 0));
    EXPECT_EQ(Shown(), written);
    Edit().SetText(CString());
    EXPECT_EQ(Shown(), CString());
    EXPECT_EQ(Edit().GetTextLength(), 0);
}

TEST_F(DiaryDialog, TheControlFillsTheDialog)
{
    // This size differs from the one given in SetUp, so the rectangles match only if the control
    // is resized along with the dialog.
    dialog.MoveWindow(0, 0, 240, 120);
    CRect client, control;
    dialog.GetClientRect(&client);
    Edit().GetWindowRect(&control);
    // GetWindowRect answers in screen coordinates, so the rectangle has to be brought into the
    // dialog's client coordinates before the two can be compared.
    dialog.ScreenToClient(&control);
    EXPECT_EQ(control, client);
}

// The main window as the text's menu reaches it.
class CommandFrame : public CWnd {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // The low word of WM_COMMAND's wParam is the command ID; the high word carries the
        // notification code and is dropped.
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    std::vector<UINT> commands;
};

TEST_F(DiaryDialog, TheTextsMenuOffersEditingAndDeletingTheEntryAndEscapeSendsNothing)
{
    CWinApp app(u"Lumivault");
    CommandFrame frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"Main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    app.m_pMainWnd = &frame;
    OUIMenuMgr::Instance()->RegisterDefaultMenu(u"RichDiaryEditCtrl", IDR_CONTEXT_MENUS, 10);
    std::vector<std::string> seen;
    int choice = -1;
    // This runs while the menu is open. It captures by reference, so changing the choice between
    // two menus is enough to reuse it.
    auto answer = [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (popup == nullptr)
            return;
        seen.clear();
        QList<QAction*> rows;
        // Separators are left out, so a choice counts commands only: 3 is the fourth command, the
        // one that deletes the entry.
        for (QAction* action : popup->actions())
            if (!action->isSeparator()) {
                seen.push_back(action->text().toStdString());
                rows.push_back(action);
            }
        if (choice >= 0)
            rows[choice]->trigger();
        popup->hide();
    };
    CRect area;
    Edit().GetWindowRect(&area);
    const CPoint at = area.CenterPoint();
    choice = 3;
    // The answer is queued before the menu is asked for, because the call that opens the menu
    // returns only once the menu has closed. Queued afterwards, it would come too late to close
    // it.
    QTimer::singleShot(0, answer);
    Edit().SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Edit().GetSafeHwnd()), MAKELPARAM(at.x, at.y));
    TestSupport::PumpMessages();
    EXPECT_EQ(seen, (std::vector<std::string>{"Cu&t", "&Copy", "&Paste", "De&lete Diary Entry"}));
    EXPECT_EQ(frame.commands, std::vector<UINT>{ID_DIARY_DELETE_ENTRY});
    choice = -1;
    frame.commands.clear();
    QTimer::singleShot(0, answer);
    EXPECT_EQ(Edit().ShowContextMenu(&Edit(), at.x, at.y), 0) << "closed without a choice";
    EXPECT_TRUE(frame.commands.empty());
    // The application must let go of the frame before its window is destroyed, since the frame is
    // a local of this test.
    app.m_pMainWnd = nullptr;
    frame.DestroyWindow();
}

TEST_F(DiaryDialog, TheTextAnswersTheWheelRouter)
{
    // A message that nobody handles normally returns 0, so the 1 shows that the control answers
    // the query itself.
    EXPECT_EQ(Edit().SendMessage(WM_OUI_MOUSEWHEELQUERY, 0, 0), 1);
}

} // namespace
