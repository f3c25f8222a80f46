// The Events pane's dialog: it hosts the events dialog over its whole client area, answers the
// calendars' target for the pane, and stays open on Enter and Escape.
#include "src/frame/dock/LVDockEventsDlg.h"
#include "tests/src/frame/EventsPaneFixture.h"

#include "tests/platform/uihost/QtApplication.h"

namespace EventsTests {
namespace {

// A constant at namespace scope, so the call runs during static initialisation, before a test body
// can create a window.
const bool g_qt = TestSupport::UseQtHost();

class LVDockEventsDlgTest : public EventsPaneTest {
protected:
    // The pane's window hangs under m_frame, so it goes before the base fixture tears down its own
    // objects. The handle check covers a test that stopped before CreateInPane succeeded.
    void TearDown() override
    {
        if (m_pane.GetSafeHwnd() != nullptr)
            m_pane.DestroyWindow();
        EventsPaneTest::TearDown();
    }
    LVDockEventsDlg m_pane;
};

TEST_F(LVDockEventsDlgTest, ThePaneShowsTheCalendarsEventsAndAnswersForItsList)
{
    AddEvent({u"Birthday", Day(2009, 2, 17)});
    CurrentUser* user = m_document.GetUser();
    // The range runs to the last second of 28 February, so the event on the 17th lies inside it,
    // while the current day, the 3rd, has no event.
    user->SetMonthModeDateRangeFrom(Day(2009, 2, 1));
    user->SetMonthModeDateRangeTo(COleDateTime(2009, 2, 28, 23, 59, 59));
    user->SetMonthModeDate(Day(2009, 2, 3));
    ASSERT_TRUE(m_pane.CreateInPane(&m_frame));
    m_pane.MoveWindow(0, 0, 240, 180);
    m_pane.ShowWindow(SW_SHOW);
    m_pane.LoadPaneContents(ViewModeId::Month);
    ViewTests::Pump();

    AlbumItemEventsDlg* events = m_pane.GetEventsDlg();
    CRect client, hosted;
    m_pane.GetClientRect(&client);
    events->GetWindowRect(&hosted);
    // GetWindowRect answers in screen coordinates, which must be converted before they can be
    // compared with the client rectangle.
    m_pane.ScreenToClient(&hosted);
    EXPECT_EQ(hosted, client) << "the events dialog fills the pane";
    ASSERT_EQ(events->GetList().GetCount(), 1);

    MonthEventsPane& pane = m_pane;
    MonthEventsEntry entry;
    EXPECT_FALSE(pane.GetSelectedEntry(entry)) << "the current day has no event";
    pane.SelectDate(Day(2009, 2, 17));
    ASSERT_TRUE(pane.GetSelectedEntry(entry));
    EXPECT_EQ(entry.event, Events()[0]);
    EXPECT_EQ(entry.date, Day(2009, 2, 17));
    // The 3rd is sent twice: under hold the 17th stays selected, and after the release the same
    // call clears the selection.
    pane.SetHold(TRUE);
    pane.SelectDate(Day(2009, 2, 3));
    EXPECT_TRUE(pane.GetSelectedEntry(entry)) << "held while the view follows the list";
    pane.SetHold(FALSE);
    pane.SelectDate(Day(2009, 2, 3));
    EXPECT_FALSE(pane.GetSelectedEntry(entry));
    pane.FocusList();
    EXPECT_EQ(::GetFocus(), events->GetList().GetSafeHwnd());

    for (UINT key : {VK_RETURN, VK_ESCAPE}) {
        // Both windows get the command, because each is a dialog that could end itself on IDOK or
        // IDCANCEL.
        m_pane.SendMessage(WM_COMMAND, key == VK_RETURN ? IDOK : IDCANCEL, 0);
        events->SendMessage(WM_COMMAND, key == VK_RETURN ? IDOK : IDCANCEL, 0);
        ViewTests::Pump();
        EXPECT_TRUE(m_pane.IsWindowVisible() && events->IsWindowVisible()) << key;
    }
}

} // namespace
} // namespace EventsTests
