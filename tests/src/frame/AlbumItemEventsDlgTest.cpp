// The Events pane's dialog and list: lines by day and name, the kept lines and selection of a
// refill, fitted names and their dates, the tooltip of a shortened line, the buttons' states and
// commands, and the list's activation.
#include "tests/src/frame/EventsPaneFixture.h"

#include "outside/ui/CmdGrpMgr.h"
#include "platform/ui/Activation.h"
#include "src/base/ShortDatePartOrder.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "tests/platform/uihost/QtApplication.h"

namespace EventsTests {
namespace {

const bool g_qt = TestSupport::UseQtHost();

// Writes down every command and notification that reaches the month view's group.
class GroupObserver : public OUICmdTarget {
public:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        (void)pExtra;
        // A call with handler info only asks whether a handler exists, and CN_UPDATE_COMMAND_UI
        // only asks for a command's state. Neither is a command being carried out, so both are
        // left out of the record.
        if (pHandlerInfo == nullptr && nCode != CN_UPDATE_COMMAND_UI)
            seen.emplace_back(nID, nCode);
        // FALSE reports the message as not handled, so the observer records it without claiming
        // it.
        return FALSE;
    }
    std::vector<std::pair<UINT, int>> seen;
};

class AlbumItemEventsDlgTest : public EventsPaneTest {
protected:
    void SetUp() override
    {
        EventsPaneTest::SetUp();
        // The observer is registered before Open passes the group manager to a dialog, so it also
        // sees what the dialog sends while it is being created.
        m_groups.RegisterObserver(u"AppWide Month Mode Command Group", &m_observer, 1);
        // The date order is shared beyond this fixture and some tests change it, so it is kept
        // here and put back in TearDown.
        m_order = ShortDatePartOrder();
    }
    void TearDown() override
    {
        SetShortDatePartOrder(m_order);
        // A test may fail before it opens the dialog, hence the check for null. The window is
        // destroyed before its object, and the base fixture, which provides the parent frame, is
        // torn down last.
        if (m_dialog && m_dialog->GetSafeHwnd() != nullptr)
            m_dialog->DestroyWindow();
        m_dialog.reset();
        EventsPaneTest::TearDown();
    }
    AlbumItemEventsDlg& Open(int width = 300, int height = 200)
    {
        m_dialog = std::make_unique<AlbumItemEventsDlg>(&m_groups);
        // An EXPECT is used because gtest's ASSERT macros return without a value and so cannot
        // stand in a method that returns a reference. The helpers below dereference the dialog, so
        // a test has to call Open first.
        EXPECT_TRUE(m_dialog->Create(AlbumItemEventsDlg::IDD, &m_frame));
        m_dialog->MoveWindow(0, 0, width, height);
        m_dialog->ShowWindow(SW_SHOW);
        ViewTests::Pump();
        return *m_dialog;
    }
    AlbumItemEventsListCtrl& List() { return m_dialog->GetList(); }
    // Each string is the line as the list gives it: the name, possibly shortened, then a tab and
    // the date.
    std::vector<std::u16string> Lines()
    {
        std::vector<std::u16string> lines;
        for (int i = 0; i < List().GetCount(); ++i) {
            CString text;
            List().GetText(i, text);
            lines.emplace_back(text.GetString());
        }
        return lines;
    }
    // Which of New, Edit Holidays, Edit and Delete are enabled.
    std::vector<bool> Buttons()
    {
        std::vector<bool> enabled;
        for (UINT id : {ID_EVENTS_NEW, ID_EVENTS_EDIT_HOLIDAYS, ID_EVENTS_EDIT, ID_EVENTS_DELETE}) {
            // The qualified name calls ThemeBtnBar's own GetButton, whatever ThemeBtnBarWnd
            // declares under that name.
            ThemeBtn* button = m_dialog->GetButtonBar()->ThemeBtnBar::GetButton(id);
            // A button that cannot be found counts as disabled, so a missing one shows up as false
            // where a test expects true.
            enabled.push_back(button != nullptr && (button->GetState() & ThemeBtn::StateDisabled) == 0);
        }
        return enabled;
    }
    CPoint LineCentre(int line)
    {
        CRect rect;
        List().GetItemRect(line, &rect);
        return rect.CenterPoint();
    }
    void Press(int line, UINT message)
    {
        const CPoint point = LineCentre(line);
        // A release carries no MK_LBUTTON, because the button is no longer held by then. A click
        // takes two calls, one for the press and one for the release.
        List().SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(point.x, point.y));
    }

    OUICmdGrpMgr m_groups;
    GroupObserver m_observer;
    std::unique_ptr<AlbumItemEventsDlg> m_dialog;
    DatePartOrder m_order{};
};

TEST_F(AlbumItemEventsDlgTest, LinesGoByDayThenByNameWithCapitalsFirstAndTheDateInTheUsersOrder)
{
    SetShortDatePartOrder({DatePartMonth, DatePartDay, DatePartYear});
    AddEvent({u"beta", Day(2009, 2, 10)});
    AddEvent({u"Zeta", Day(2009, 2, 3)});
    AddEvent({u"Alpha", Day(2009, 2, 10)});
    // The 7 counts the repeats after the first day, so this daily event runs from 28 January to 4
    // February. Only its last four days fall within the range shown.
    AddEvent({u"Weekly", Day(2009, 1, 28), Daily, TRUE, TRUE, 7});
    AddEvent({u"March", Day(2009, 3, 1)});
    Open();
    m_dialog->SetDateRange(Day(2009, 2, 1), Day(2009, 2, 28));
    // The day decides first and the name second: on 3 February Weekly comes before Zeta, and on 10
    // February Alpha comes before beta although it was added later. The event of 1 March lies
    // outside the range.
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{
                           u"Weekly\t02/01/2009", u"Weekly\t02/02/2009", u"Weekly\t02/03/2009", u"Zeta\t02/03/2009",
                           u"Weekly\t02/04/2009", u"Alpha\t02/10/2009", u"beta\t02/10/2009"}));
    EXPECT_EQ(List().GetItemCount(), List().GetCount()) << "one item a line";
    // With seven lines the last index is 6, so 7 is the first one past the end. Both ends answer
    // null.
    EXPECT_EQ(List().GetItem(7), nullptr);
    EXPECT_EQ(List().GetItem(-1), nullptr);
}

TEST_F(AlbumItemEventsDlgTest, ARefillKeepsUnchangedLinesAndTheSelectedOccurrence)
{
    // Weekly 2 Feb, Party 3 Feb, Weekly 3 Feb, Weekly 4 Feb.
    AlbumEvent* weekly = AddEvent({u"Weekly", Day(2009, 2, 2), Daily, TRUE, TRUE, 2});
    AlbumEvent* party = AddEvent({u"Party", Day(2009, 2, 3)});
    Open();
    m_dialog->SetDateRange(Day(2009, 2, 1), Day(2009, 2, 10));
    ASSERT_EQ(List().GetCount(), 4);
    std::vector<AlbumItemEventsListCtrlItem*> before;
    for (int i = 0; i < List().GetCount(); ++i)
        before.push_back(List().GetItem(i));
    List().SetCurSel(2);
    EXPECT_EQ(List().GetItem(2)->GetEvent(), weekly);

    // The same range is filled again. The loop below compares pointers, so the items must be the
    // very same objects and not equal copies.
    m_dialog->SetDateRange(Day(2009, 2, 1), Day(2009, 2, 10));
    for (int i = 0; i < List().GetCount(); ++i)
        EXPECT_EQ(List().GetItem(i), before[static_cast<size_t>(i)]) << "line " << i;
    EXPECT_EQ(List().GetCurSel(), 2);

    CmdAlbumEventModify rename(IDS_MODIFY_EVENT, TRUE, party, u"Picnic", Day(2009, 2, 3), Yearly, FALSE, TRUE, 1, FALSE);
    rename.Do();
    m_dialog->SetDateRange(Day(2009, 2, 1), Day(2009, 2, 10));
    EXPECT_NE(List().GetItem(1), before[1]) << "the renamed event's line is new";
    EXPECT_EQ(List().GetItem(1)->GetName(), CString(u"Picnic"));
    EXPECT_EQ(List().GetItem(2), before[2]);
    EXPECT_EQ(List().GetItem(3), before[3]);
    EXPECT_EQ(List().GetCurSel(), 2) << "the second occurrence stays selected";

    // The new range drops 3 February and with it the selected occurrence. Only Weekly on 4
    // February remains, and the selection passes to it because it belongs to the same event.
    m_dialog->SetDateRange(Day(2009, 2, 4), Day(2009, 2, 10));
    ASSERT_EQ(List().GetCount(), 1);
    EXPECT_EQ(List().GetCurSel(), 0) << "the one occurrence left of the selected event";
}

TEST_F(AlbumItemEventsDlgTest, ALongNameEndsInDotsWithADayMonthYearDateAndWideningRestoresIt)
{
    // With the month first, 10 February reads 02/10/2009 on a whole line and 10/02/2009 on a
    // shortened one, so the two forms can be told apart.
    SetShortDatePartOrder({DatePartMonth, DatePartDay, DatePartYear});
    AddEvent({u"The annual general meeting of the photo club", Day(2009, 2, 10)});
    AddEvent({u"Tea", Day(2009, 2, 11)});
    // Half the default width is too narrow for the long name but still leaves room for Tea.
    Open(150);
    m_dialog->SetDateRange(Day(2009, 2, 1), Day(2009, 2, 28));
    const std::vector<std::u16string> narrow = Lines();
    ASSERT_EQ(narrow.size(), 2u);
    const size_t tab = narrow[0].find(u'\t');
    ASSERT_NE(tab, std::u16string::npos);
    // Starting three characters before the tab takes in the dots as well as the whole date that
    // follows.
    EXPECT_EQ(narrow[0].substr(tab - 3), u"...\t10/02/2009");
    EXPECT_LT(tab, std::u16string(u"The annual general meeting of the photo club").size());
    EXPECT_EQ(narrow[1], u"Tea\t02/11/2009") << "a name that fits keeps the user's order";

    AlbumItemEventsListCtrlItem* item = List().GetItem(0);
    // With no width at all the name and its dots both go, but the tab and the date stay.
    EXPECT_EQ(item->GetFittedText(0), CString(u"\t10/02/2009")) << "not even the dots fit";
    CRect tip = List().GetToolTipRect(0);
    EXPECT_GT(tip.Width(), 0);
    List().ShowToolTip(0);
    EXPECT_TRUE(List().GetToolTip().IsWindowVisible()) << "a shortened line shows its tooltip";
    List().ShowToolTip(1);
    EXPECT_FALSE(List().GetToolTip().IsWindowVisible()) << "a whole line shows none";
    List().ShowToolTip(AlbumItemEventsListCtrl::NoLine);
    EXPECT_FALSE(List().GetToolTip().IsWindowVisible());

    // Only the window is resized here, with no new date range, so the list has to fit its lines
    // again by itself. The date returns to the user's order along with the full name.
    m_dialog->MoveWindow(0, 0, 800, 200);
    ViewTests::Pump();
    EXPECT_EQ(Lines()[0], u"The annual general meeting of the photo club\t02/10/2009");
}

TEST_F(AlbumItemEventsDlgTest, ThePointerOverAShortenedLineShowsItsTooltipUntilItLeavesTheList)
{
    AddEvent({u"The annual general meeting of the photo club", Day(2009, 2, 10)});
    AddEvent({u"Tea", Day(2009, 2, 11)});
    Open(150);
    m_dialog->SetDateRange(Day(2009, 2, 1), Day(2009, 2, 28));
    ::SetActiveWindow(m_frame.GetSafeHwnd());
    auto move = [this](CPoint point) {
        List().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
        return List().GetToolTip().IsWindowVisible() != FALSE;
    };
    EXPECT_TRUE(move(LineCentre(0)));
    // Without the capture, moves outside the list would go to other windows and the list could not
    // tell that the pointer had left.
    EXPECT_EQ(CWnd::GetCapture(), &List()) << "the list follows the pointer while the tooltip shows";
    EXPECT_FALSE(move(LineCentre(1))) << "a whole line needs none";
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_TRUE(move(LineCentre(0) + CSize(1, 0)));
    CRect client;
    List().GetClientRect(&client);
    // The point lies 20 pixels beyond the list's lower right corner, as a captured window would
    // receive it. Leaving must end the capture as well as hide the tooltip.
    EXPECT_FALSE(move(CPoint(client.right + 20, client.bottom + 20))) << "leaving the list hides it";
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(AlbumItemEventsDlgTest, SelectingADaySelectsItsFirstLineOrScrollsToWhereItWouldStand)
{
    for (int d = 1; d <= 28; ++d)
        AddEvent({d % 2 == 0 ? u"Even" : u"Odd", Day(2009, 2, d)});
    AddEvent({u"Alpha", Day(2009, 2, 20)});
    Open(300, 80);
    m_dialog->SetDateRange(Day(2009, 2, 1), Day(2009, 2, 28));
    m_dialog->SelectDate(Day(2009, 2, 20));
    EXPECT_EQ(List().GetCurSel(), 19);
    EXPECT_EQ(List().GetItem(19)->GetName(), CString(u"Alpha"));

    m_events.Clear();
    AddEvent({u"Early", Day(2009, 2, 2)});
    for (int d = 10; d <= 28; ++d)
        AddEvent({u"Late", Day(2009, 2, d)});
    m_dialog->SetDateRange(Day(2009, 2, 1), Day(2009, 2, 28));
    List().SetCurSel(0);
    m_dialog->SelectDate(Day(2009, 2, 5));
    EXPECT_EQ(List().GetCurSel(), LB_ERR) << "a day without events clears the selection";
    EXPECT_EQ(List().GetTopIndex(), 1) << "and the line after it comes to the top";

    List().SetCurSel(3);
    List().SetHold();
    m_dialog->SelectDate(Day(2009, 2, 2));
    EXPECT_EQ(List().GetCurSel(), 3) << "a held list keeps its selection";
    List().ClearHold();
    m_dialog->SelectDate(Day(2009, 2, 2));
    EXPECT_EQ(List().GetCurSel(), 0);
}

TEST_F(AlbumItemEventsDlgTest, OnlyNewAndHolidaysWithoutASelectionAndNoEditForAHoliday)
{
    AddEvent({u"Birthday", Day(2009, 2, 3)});
    AddEvent({u"New Year", Day(2009, 2, 4), Yearly, TRUE, TRUE, 1, TRUE, FALSE});
    Open();
    m_dialog->SetDateRange(Day(2009, 2, 1), Day(2009, 2, 28));
    // No event falls on 20 February, so this leaves the list without a selection, and only the two
    // commands that need none stay enabled.
    m_dialog->SelectDate(Day(2009, 2, 20));
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, false, false}));
    m_dialog->SelectDate(Day(2009, 2, 4));
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, false, true})) << "a holiday";
    List().SetTopIndex(0);
    Press(0, WM_LBUTTONDOWN);
    Press(0, WM_LBUTTONUP);
    ViewTests::Pump();
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, true, true})) << "the user's own event, clicked";
}

TEST_F(AlbumItemEventsDlgTest, ButtonsAndASecondClickOrADoubleClickReachTheMonthViewsGroup)
{
    AddEvent({u"Birthday", Day(2009, 2, 3)});
    AddEvent({u"Dentist", Day(2009, 2, 6)});
    Open();
    m_dialog->SetDateRange(Day(2009, 2, 1), Day(2009, 2, 28));
    // Opening the dialog and filling the list may already have sent notifications, so the record
    // is emptied before the part under test.
    m_observer.seen.clear();
    for (UINT id : {ID_EVENTS_NEW, ID_EVENTS_EDIT_HOLIDAYS})
        m_dialog->GetButtonBar()->ThemeBtnBar::GetButton(id)->Execute();
    m_dialog->GetButtonBar()->ThemeBtnBar::GetButton(ID_EVENTS_DELETE)->Execute();
    using Seen = std::vector<std::pair<UINT, int>>;
    // A button's command arrives with code 0, whereas the list's notifications below carry their
    // own LBN codes.
    EXPECT_EQ(m_observer.seen, (Seen{{ID_EVENTS_NEW, 0}, {ID_EVENTS_EDIT_HOLIDAYS, 0}}))
        << "a disabled button sends nothing";

    m_observer.seen.clear();
    Press(0, WM_LBUTTONDOWN);
    Press(0, WM_LBUTTONUP);
    EXPECT_EQ(m_observer.seen, (Seen{{IDC_EVENTS_LIST, LBN_SELCHANGE}})) << "the first click selects";
    m_observer.seen.clear();
    // The line is already selected, so this click changes no selection and asks for the edit
    // instead.
    Press(0, WM_LBUTTONDOWN);
    Press(0, WM_LBUTTONUP);
    EXPECT_EQ(m_observer.seen, (Seen{{IDC_EVENTS_LIST, LBN_ACTIVATEEVENT}})) << "the second asks for an edit";
    m_observer.seen.clear();
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        Press(1, message);
    EXPECT_EQ(m_observer.seen, (Seen{{IDC_EVENTS_LIST, LBN_SELCHANGE}, {IDC_EVENTS_LIST, LBN_DBLCLK},
                                     {IDC_EVENTS_LIST, LBN_ACTIVATEEVENT}}))
        << "a double click on another line selects it and asks for its edit once";
}

} // namespace
} // namespace EventsTests
