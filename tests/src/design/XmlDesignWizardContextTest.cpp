// The open design's context: the calendar's months and the texts the album's events put in their
// days, the photos it knows, effects by name and the unit conversions.
#include "platform/uihost/controls/Controls.h"
#include "src/design/wizard/DesignUnits.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/items/AlbumItem.h"
#include "src/items/Collection.h"
#include "src/tags/AlbumEvent.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/design/DesignLibraryFixture.h"

namespace {

// Checks what a wizard knows about its design without a sheet or canvas, by building wizards on
// the stack and asking them directly. The calendar tests go through PrepareCalendar, which gets
// the month range from an overridden question or from an edited calendar item, and then read the
// day texts month by month. The fixture's event list is handed to a wizard before that
// preparation. Month indices count from 0 at the start month, and a month's texts may begin with
// entries for the weekdays before the 1st.
const bool g_qt = TestSupport::UseQtHost();

// A calendar whose Calendar Properties answers with the months given.
class ScriptedCalendarWizard : public XmlDesignWizard {
public:
    ScriptedCalendarWizard(COleDateTime start, COleDateTime end, INT_PTR answer = IDOK)
        : XmlDesignWizard(u"Calendar", DesignKindCalendar, CPtrArray(), CPtrArray(), CPtrArray()), m_start(start),
          m_end(end), m_answer(answer)
    {
    }
    int asked = 0;

protected:
    INT_PTR AskCalendarMonths(COleDateTime& start, COleDateTime& end) override
    {
        ++asked;
        // The months are written whatever the answer is, so with IDCANCEL it is the answer that
        // has to stop the preparation, not a missing range.
        start = m_start;
        end = m_end;
        return m_answer;
    }

private:
    COleDateTime m_start, m_end;
    INT_PTR m_answer;
};

COleDateTime Month(int year, int month)
{
    return COleDateTime(year, month, 1, 0, 0, 0);
}

class XmlDesignWizardContextTest : public DesignLibraryFixture {
protected:
    void AddEvent(const char16_t* name, COleDateTime date, bool user)
    {
        // The user flag goes in twice, as the last argument of Init and through SetUser. It
        // decides whether the tests below expect the event among the day texts or among the
        // holidays.
        Kernel::CPtr<AlbumEvent> event(new AlbumEvent);
        event->Init(&events, name, date, Yearly, FALSE, FALSE, 1, FALSE, user ? 1 : 0);
        event->SetUser(user);
        CPtrArray one;
        one.Add(event.GetPtr());
        events.AddEvents(one);
    }

    AlbumEvents events;
};

TEST_F(XmlDesignWizardContextTest, MonthsAreCountedAcrossTheYearAndAtLeastOneIsPrepared)
{
    // Both end months count. December 2009 to January 2011 is (2011 - 2009) * 12 + (1 - 12) + 1 =
    // 14, and a range within one month is 1.
    const struct {
        COleDateTime start, end;
        int count;
    } cases[] = {{Month(2009, 11), Month(2010, 2), 4}, {Month(2010, 1), Month(2010, 12), 12},
                 {Month(2010, 6), Month(2010, 6), 1}, {Month(2009, 12), Month(2011, 1), 14}};
    for (const auto& c : cases) {
        ScriptedCalendarWizard wizard(c.start, c.end);
        wizard.SetAlbumEvents(&events);
        ASSERT_TRUE(wizard.PrepareCalendar());
        EXPECT_EQ(wizard.asked, 1);
        EXPECT_EQ(wizard.CountCalendarMonths(), c.count);
        XmlDesignWizard::MonthDayTexts texts;
        // The last valid index is count - 1. No event was added, yet the list is not empty,
        // because each day has an entry even when its text is blank.
        wizard.GetMonthEventTexts(c.count - 1, texts);
        EXPECT_FALSE(texts.empty());
        // The vector is still filled from the call before, so an index past the end has to clear
        // it and not just leave it alone.
        wizard.GetMonthEventTexts(c.count, texts);
        EXPECT_TRUE(texts.empty());
        wizard.GetMonthHolidayTexts(-1, texts);
        EXPECT_TRUE(texts.empty());
    }
}

TEST_F(XmlDesignWizardContextTest, AMonthStartingOnSundayLeadsWithSixEmptyDaysOrNoneWhenWeeksStartOnSunday)
{
    // August 2010 begins on a Sunday.
    for (const bool sundayStart : {false, true}) {
        ScriptedCalendarWizard wizard(Month(2010, 8), Month(2010, 8));
        wizard.SetAlbumEvents(&events);
        wizard.SetSundayStart(sundayStart);
        ASSERT_TRUE(wizard.PrepareCalendar());
        XmlDesignWizard::MonthDayTexts texts;
        wizard.GetMonthEventTexts(0, texts);
        // In weeks that start on Monday a Sunday is the seventh column, so six entries come before
        // the 1st: 6 + 31 = 37. With Sunday first it is 0 + 31 = 31.
        const std::size_t leading = sundayStart ? 0 : 6;
        EXPECT_EQ(texts.size(), leading + 31) << sundayStart;
        EXPECT_EQ(wizard.GetFirstDayOffset(6), sundayStart ? 0 : 6);
    }
}

TEST_F(XmlDesignWizardContextTest, TheFirstUserEventOfADayIsItsTextAndHolidaysComeOnlyFromTheHolidayList)
{
    // Two user events and a holiday share 9 March. The order of adding matters: the birthday is
    // expected because it comes before the dentist.
    AddEvent(u"Anna's birthday", COleDateTime(2010, 3, 9, 0, 0, 0), true);
    AddEvent(u"Dentist", COleDateTime(2010, 3, 9, 0, 0, 0), true);
    AddEvent(u"Spring Holiday", COleDateTime(2010, 3, 9, 0, 0, 0), false);
    AddEvent(u"Party", COleDateTime(2010, 3, 20, 0, 0, 0), true);
    ScriptedCalendarWizard wizard(Month(2010, 3), Month(2010, 4));
    wizard.SetAlbumEvents(&events);
    ASSERT_TRUE(wizard.PrepareCalendar());
    // March 2010 begins on a Monday: no leading days.
    XmlDesignWizard::MonthDayTexts user, holidays;
    wizard.GetMonthEventTexts(0, user);
    wizard.GetMonthHolidayTexts(0, holidays);
    ASSERT_EQ(user.size(), 31u);
    ASSERT_EQ(holidays.size(), 31u);
    // Day n sits at index n - 1 here: the 9th is 8 and the 20th is 19.
    EXPECT_EQ(user[8], CString(u"Anna's birthday"));
    EXPECT_EQ(holidays[8], CString(u"Spring Holiday"));
    EXPECT_EQ(user[19], CString(u"Party"));
    EXPECT_TRUE(holidays[19].IsEmpty());
    EXPECT_TRUE(user[0].IsEmpty());
}

TEST_F(XmlDesignWizardContextTest, ACancelledCalendarPropertiesOrAnEditedItemThatIsNoCalendarStopsThePreparation)
{
    ScriptedCalendarWizard cancelled(Month(2010, 1), Month(2010, 12), IDCANCEL);
    EXPECT_FALSE(cancelled.Prepare());

    Kernel::CPtr<CalendarItem> calendar(new CalendarItem);
    calendar->SetMonths(Month(2011, 2), Month(2011, 5));
    // This constructor is given no kind, so the wizard takes it from the item, and the months too:
    // February to May 2011 is 5 - 2 + 1 = 4.
    XmlDesignWizard editing(u"Calendar", calendar.GetPtr(), CPtrArray(), CPtrArray());
    editing.SetAlbumEvents(&events);
    EXPECT_EQ(editing.GetDesignKind(), DesignKindCalendar);
    ASSERT_TRUE(editing.PrepareCalendar());
    EXPECT_EQ(editing.CountCalendarMonths(), 4);

    Kernel::CPtr<PostCardItem> postcard(new PostCardItem);
    XmlDesignWizard other(u"Postcard", postcard.GetPtr(), CPtrArray(), CPtrArray());
    EXPECT_EQ(other.GetDesignKind(), DesignKindPostcard);
    // Without a calendar there is nothing to prepare, and that counts as success.
    EXPECT_TRUE(other.PrepareCalendar());
}

TEST_F(XmlDesignWizardContextTest, AnItemAmongTheChosenAndTheAlbumPhotosIsIndexedOnce)
{
    Kernel::CPtr<AlbumItem> a(new AlbumItem), b(new AlbumItem), c(new AlbumItem);
    CPtrArray chosen, displayed, album;
    chosen.Add(a.GetPtr());
    displayed.Add(b.GetPtr());
    album.Add(a.GetPtr());
    album.Add(b.GetPtr());
    album.Add(c.GetPtr());
    {
        // The three lists hold five entries, but a is both chosen and in the album and b both
        // displayed and in the album, so three items remain.
        XmlDesignWizard wizard(u"Album", DesignKindPhotoAlbum, chosen, displayed, album);
        EXPECT_EQ(XmlDesignWizard::GetInstance(), &wizard);
        EXPECT_EQ(wizard.GetItemIndexCount(), 3);
        for (AlbumItem* item : {a.GetPtr(), b.GetPtr(), c.GetPtr()})
            EXPECT_EQ(wizard.FindAlbumItem(item->GetID()), item);
        EXPECT_EQ(wizard.FindAlbumItem(GUID_NULL), nullptr);
        EXPECT_EQ(XmlDesignPageContext::GetOpen(), &wizard);
    }
    // The wizard's scope has ended, and its end must also clear the instance pointer, or later
    // callers would reach a destroyed object.
    EXPECT_EQ(XmlDesignWizard::GetInstance(), nullptr);
}

TEST_F(XmlDesignWizardContextTest, EffectsAreFoundByNameSkippingTheUnknown)
{
    UseShippedBuild();
    XmlDesignWizard wizard(u"Card", DesignKindGreetingCard, CPtrArray(), CPtrArray(), CPtrArray());
    CStringArray names;
    names.Add(u"Warm Glow");
    names.Add(u"No Such Effect");
    names.Add(u"Soft Shadow");
    std::vector<XmlEffect*> effects;
    // Names cannot be resolved before Prepare has run: the same call fails here and succeeds after
    // it.
    EXPECT_FALSE(wizard.ApplyEffectNames(effects, names));
    ASSERT_TRUE(wizard.Prepare());
    ASSERT_TRUE(wizard.ApplyEffectNames(effects, names));
    // The unknown name in the middle leaves no null behind. The effects found close up and keep
    // the order of the names.
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0]->GetKind(), XmlEffect::OuterGlow);
    EXPECT_EQ(effects[1]->GetKind(), XmlEffect::DropShadow);
}

TEST(DesignUnitsTest, PointsBecomeThousandsAndUnitScalesFixOneSide)
{
    EXPECT_EQ(PointsToTextUnits(12), 12000);
    EXPECT_EQ(PointsToTextUnits(10.5), 10500);
    // 0.0005 * 1000 is 0.5, which is rounded up to 1 and not cut to 0.
    EXPECT_EQ(PointsToTextUnits(0.0005), 1);
    // 72000 / 150 = 480 on both axes.
    const O2DLtGeneral toDesign = MakeUnitScale(150, 72000);
    EXPECT_DOUBLE_EQ(toDesign.GetM11(), 480.0);
    EXPECT_DOUBLE_EQ(toDesign.GetM22(), 480.0);
    EXPECT_DOUBLE_EQ(toDesign.GetM12(), 0.0);
    // A source size of 0 cannot be divided by, so the scale falls back to the identity.
    const O2DLtGeneral identity = MakeUnitScale(0, 72000);
    EXPECT_DOUBLE_EQ(identity.GetM11(), 1.0);
    EXPECT_DOUBLE_EQ(identity.GetM22(), 1.0);
}

} // namespace
