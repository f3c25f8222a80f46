// The holiday dialog: the defaults of this year in date order with the album's holidays checked,
// Reset My Holidays, and what OK does: nothing without a change, one step for the changes, and
// never a holiday whose default is not listed this year.
#include "tests/src/frame/EventsPaneFixture.h"

#include "src/base/ShortDatePartOrder.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/controls/ScriptedDialog.h"

namespace EventsTests {
namespace {

// Runs during static initialisation, ahead of the fixtures and the dialogs they open.
const bool g_qt = TestSupport::UseQtHost();
using Dialog = ScriptedDialog<EditHolidayEventDlg>;

// These are the repeat values passed to Default, which gives a yearly event no end and a single
// one a duration of 0.
constexpr DWORD Yearly = 1;
constexpr DWORD Once = 0;

// Sets up four defaults and three album events that cover the matching rules: a holiday whose name
// differs in case, a holiday without a date this year, and a user's event that shares a default's
// name.
class EditHolidayEventDlgTest : public EventsPaneTest {
protected:
    void SetUp() override
    {
        EventsPaneTest::SetUp();
        m_order = ShortDatePartOrder();
        // The date order is shared state outside the fixture. It is fixed to day, month, year so
        // that the listed dates match ThisYear on any machine, and TearDown restores the saved
        // order for later tests.
        SetShortDatePartOrder({DatePartDay, DatePartMonth, DatePartYear});
        Default(u"New Year", u"01012000", Yearly, 1);
        // Two dates of eight digits stand back to back, 20 September and 10 October 2000. The list
        // shows the holiday once, at 20/09, but checking it adds an event for each date. The final
        // 0 keeps it unchecked after a reset, unlike the defaults with 1.
        Default(u"Harvest", u"2009200010102000", Yearly, 0);
        Default(u"Midsummer", u"24062000", Yearly, 1);
        Default(u"Old Fair", u"05052001", Once, 1);
        AddEvent({u"new year", Day(2000, 1, 1), 0, TRUE, TRUE, 0, TRUE, FALSE});
        AddEvent({u"Old Fair", Day(2001, 5, 5), 0, FALSE, TRUE, 0, FALSE, FALSE});
        AddEvent({u"Midsummer", Day(2009, 6, 24)});
    }
    void TearDown() override
    {
        SetShortDatePartOrder(m_order);
        EventsPaneTest::TearDown();
    }
    void Default(const char16_t* name, const char16_t* dates, DWORD repeat, int locale)
    {
        // The vector owns the defaults and the host gets plain pointers. Because each object is
        // allocated separately, those pointers stay valid when the vector grows.
        m_defaults.push_back(std::make_unique<DefaultRegistryEvent>());
        ASSERT_TRUE(m_defaults.back()->Init(name, dates, repeat, repeat == Once ? 0 : DefaultRegistryEvent::NoEndDuration,
                                            1, locale));
        m_host.m_defaultEvents.Add(m_defaults.back().get());
    }
    // Turns each row into one string of name, date and check mark, in list order, so a single
    // comparison covers the sorting, the dates and the checks.
    static std::vector<std::u16string> Rows(Dialog& d)
    {
        std::vector<std::u16string> rows;
        CListCtrl& list = d.GetList();
        for (int row = 0; row < list.GetItemCount(); ++row)
            rows.push_back(std::u16string(list.GetItemText(row, 0).GetString()) + u" " +
                           list.GetItemText(row, 1).GetString() + (list.GetCheck(row) ? u" [x]" : u" [ ]"));
        return rows;
    }
    static std::u16string ThisYear(const char16_t* dayMonth)
    {
        CString year;
        year.Format(u"%d", COleDateTime::GetCurrentTime().GetYear());
        return std::u16string(dayMonth) + year.GetString();
    }
    // The album's holiday events as name and date.
    std::vector<std::u16string> Holidays() const
    {
        std::vector<std::u16string> out;
        for (AlbumEvent* event : Events())
            if (!event->IsUser())
                out.push_back(std::u16string(event->GetName().GetString()) + u" " +
                              event->GetDate().Format(u"%Y-%m-%d").GetString());
        // The sort goes by character code, so capitals come before small letters and "Old Fair"
        // precedes "new year". Events of the same name follow by date, thanks to the year-first
        // format.
        std::sort(out.begin(), out.end());
        return out;
    }

    TestRecordHost m_host;
    std::vector<std::unique_ptr<DefaultRegistryEvent>> m_defaults;
    DatePartOrder m_order{};
};

TEST_F(EditHolidayEventDlgTest, ThisYearsDefaultsAreListedInDateOrderWithTheAlbumsHolidaysChecked)
{
    Dialog dialog;
    dialog.press = IDCANCEL;
    std::vector<std::u16string> rows;
    // The rows are copied while the dialog is open, because its list control is gone once DoModal
    // returns.
    dialog.step = [&](Dialog& d) { rows = Rows(d); };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Harvest was registered before Midsummer but is listed after it, which shows that the order
    // comes from the dates and not from registration.
    EXPECT_EQ(rows, (std::vector<std::u16string>{u"New Year " + ThisYear(u"01/01/") + u" [x]",
                                                 u"Midsummer " + ThisYear(u"24/06/") + u" [ ]",
                                                 u"Harvest " + ThisYear(u"20/09/") + u" [ ]"}))
        << "a name differing in case counts; the user's own Midsummer does not; Old Fair has no date this year";
    EXPECT_TRUE(UndoSteps().empty());
}

TEST_F(EditHolidayEventDlgTest, OkWithoutAChangeLeavesNoStepAndKeepsTheUnlistedHoliday)
{
    const std::vector<std::u16string> before = Holidays();
    Dialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(UndoSteps().empty());
    EXPECT_EQ(Holidays(), before);
    // The literal list backs up the comparison with the earlier state, which would also pass if
    // the set-up had added no holidays.
    EXPECT_EQ(Holidays(), (std::vector<std::u16string>{u"Old Fair 2001-05-05", u"new year 2000-01-01"}));
}

TEST_F(EditHolidayEventDlgTest, OneUncheckAndOneCheckAreOneStepThatUndoesWhole)
{
    const std::vector<std::u16string> before = Holidays();
    Dialog dialog;
    dialog.step = [](Dialog& d) {
        // Row 0 is New Year and row 2 is Harvest, so one OK has to remove an event and add others.
        d.GetList().SetCheck(0, FALSE);
        d.GetList().SetCheck(2, TRUE);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(UndoSteps(), std::vector<std::u16string>{u"Edit holiday events"});
    EXPECT_EQ(Holidays(), (std::vector<std::u16string>{u"Harvest 2000-09-20", u"Harvest 2000-10-10",
                                                       u"Old Fair 2001-05-05"}))
        << "one event a stored date of the new default";
    // Three holidays remain, two for Harvest and one for Old Fair, and the user's Midsummer makes
    // four.
    EXPECT_EQ(EventNames().size(), 4u) << "the user's own events stay";
    Undo();
    EXPECT_EQ(Holidays(), before);
}

TEST_F(EditHolidayEventDlgTest, ResetChecksTheDefaultsOnByDefaultAndCancelChangesNothing)
{
    Dialog dialog;
    dialog.press = IDCANCEL;
    std::vector<std::u16string> rows;
    dialog.step = [&](Dialog& d) {
        // Both rows are first set against their defaults, so the reset has to check one and
        // uncheck the other. Midsummer starts unchecked and must be turned on as well.
        d.GetList().SetCheck(0, FALSE);
        d.GetList().SetCheck(2, TRUE);
        // Sends what a click on the button would send. The call returns after the handler has run,
        // so the rows read next already show the reset.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RESET_HOLIDAYS, BN_CLICKED), 0);
        rows = Rows(d);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(rows, (std::vector<std::u16string>{u"New Year " + ThisYear(u"01/01/") + u" [x]",
                                                 u"Midsummer " + ThisYear(u"24/06/") + u" [x]",
                                                 u"Harvest " + ThisYear(u"20/09/") + u" [ ]"}));
    EXPECT_TRUE(UndoSteps().empty());
    EXPECT_EQ(Holidays(), (std::vector<std::u16string>{u"Old Fair 2001-05-05", u"new year 2000-01-01"}));
}

} // namespace
} // namespace EventsTests
