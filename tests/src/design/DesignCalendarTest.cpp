// Calendar pages: the grid, column and two-column calendar draw objects of the shipped layouts,
// their months, weekend colours, holidays and events, the body's fills and lines, the setters'
// marks and the fitting of texts into day cells.
#include "src/design/render/XmlDesignCalendarDrawObject.h"
#include "src/design/render/XmlDesignRenderer.h"
#include "src/design/wizard/DesignKind.h"
#include "src/imaging/BitmapRect.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/design/DesignLibraryFixture.h"
#include "tests/support/DesignLayoutPage.h"

#include <cmath>

namespace {

// Builds calendar pages from the shipped layouts for fixed months and checks where numbers, names,
// events and holidays land, how the body is painted and how long texts are broken or cut. In the
// fixture, Open prepares the wizard, Month needs that wizard to build and lay out a page, and Body
// paints the background into a bitmap whose pixels can be sampled. Cell rectangles are in design
// units relative to the calendar, so they are scaled down before a pixel is read. Text widths are
// measured with a label first, so the fitting tests hold no fixed widths. The call here runs
// during static initialisation, before the tests start.
const bool g_qt = TestSupport::UseQtHost();

// At 96 pixels an inch this makes 72000 units an inch, or 1000 units a point.
constexpr int Unit = 750; // design units a 96-dpi pixel
using Calendar = XmlDesignCalendarDrawObject;

// The qualified call takes the base class's GetText even if the label has one of its own. A null
// label yields a marker text, so an empty cell can be compared like a filled one.
CString Text(const Kernel::CPtr<Calendar::Label>& label)
{
    return label ? label->XmlDesignText::GetText() : CString(u"(none)");
}

// The result has exactly the number of entries asked for: a cell beyond the end of the labels
// reads the same as a cell with a null label, so tests need not know how long the list is.
std::vector<CString> Texts(const Calendar::Labels& labels, int cells)
{
    std::vector<CString> texts;
    for (int cell = 0; cell < cells; ++cell)
        texts.push_back(cell < int(labels.size()) ? Text(labels[cell]) : CString(u"(none)"));
    return texts;
}

CString Number(int value)
{
    CString text;
    text.Format(u"%d", value);
    return text;
}

// The division drops fractions, so an edge at 279750 units becomes pixel 373 and one at 280000
// does too.
CRect Pixels(const CRect& units)
{
    return CRect(units.left / Unit, units.top / Unit, units.right / Unit, units.bottom / Unit);
}

} // namespace

// Open has to come before Month, and Month before Body. Month replaces the page, so a calendar
// reference from an earlier call must not be used after the next one.
class DesignCalendarTest : public DesignLibraryFixture {
protected:
    void Open(bool sundayStart = false)
    {
        UseShippedBuild();
        wizard = std::make_unique<XmlDesignWizard>(u"Calendar", DesignKindPostcard, CPtrArray(), CPtrArray(), CPtrArray());
        // A failed assertion leaves Open but not the test that called it.
        ASSERT_TRUE(wizard->Prepare()) << wizard->GetFailedDirectory().ToUtf8();
        // The start of the week has to be set before Month lays out the calendar, as it decides
        // the cell of day one.
        wizard->SetSundayStart(sundayStart);
    }
    // The calendar of a shipped calendar layout for the month, built and laid out.
    Calendar& Month(const CString& layout, int year, int month, const std::vector<CString>& events = {},
                    const std::vector<CString>& holidays = {})
    {
        page = TestSupport::DesignLayoutPage();
        // This is an expectation and not an assertion because Month returns a reference, and a
        // fatal assertion needs a void function. The vectors hold one entry a day, so index 0 is
        // the 1st.
        EXPECT_TRUE(page.Build(*wizard, layout, {}, COleDateTime(year, month, 1, 0, 0, 0), u"Linen", events, holidays));
        // Lays the calendar out now, so the tests can read labels and cells without rendering
        // first.
        page.calendar->UpdateShape();
        return *page.calendar;
    }
    // The calendar's body alone at 96 dpi.
    Kernel::CPtr<LtUserMemBitmap> Body(Calendar& calendar)
    {
        // Part 0 is the body: fills and lines without the labels, so the centre of a cell shows
        // its background and not a digit.
        calendar.RenderPart(page.Info(96), 0);
        return calendar.GetCachedBitmap();
    }
    Kernel::CPtr<Calendar::Label> Label()
    {
        Kernel::CPtr<Calendar::Label> label(new Calendar::Label(96));
        label->SetFont(u"DejaVu Sans");
        label->SetPointSize(7000);
        return label;
    }
    // Measures by putting the text into the label, which stays changed afterwards. Callers must
    // set their own text again before they fit it, and must copy a result before they measure
    // another.
    int Width(Calendar::Label& label, const CString& text)
    {
        label.SetText(text);
        CRect shape;
        label.GetBounds(nullptr, &shape, nullptr, nullptr);
        return shape.Width();
    }
    // The height is 40000 units, about 53 pixels, in each case, so the width is what the fitting
    // tests vary.
    static DblQuad Cell(int width) { return DblQuad(O2DDblQuad(O2DDblRect(0, 0, width, 40000))); }

    std::unique_ptr<XmlDesignWizard> wizard;
    TestSupport::DesignLayoutPage page;
};

TEST_F(DesignCalendarTest, AGridPutsFebruary2010InCells0To27UnderMondayToSunday)
{
    // 1 February 2010 is a Monday and the month has 28 days, so it fills four whole rows and
    // leaves the last two of the six empty.
    Open();
    auto& grid = dynamic_cast<XmlDesignGridCalendarDrawObject&>(Month(u"Calendar Grid", 2010, 2));
    const std::vector<CString> numbers = Texts(grid.GetLabels(Calendar::Numbers), 42);
    for (int cell = 0; cell < 42; ++cell)
        EXPECT_EQ(numbers[cell], cell < 28 ? Number(cell + 1) : CString(u"(none)")) << cell;
    const std::vector<CString> names = Texts(grid.GetLabels(Calendar::DayNames), 42);
    const char16_t* week[] = {u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat", u"Sun"};
    for (int cell = 0; cell < 42; ++cell)
        EXPECT_EQ(names[cell], cell < 7 ? CString(week[cell]) : CString(u"(none)")) << cell;
    // The weekend follows from the column alone, so the empty cells after the 28th have one as
    // well.
    for (int cell = 0; cell < 42; ++cell)
        EXPECT_EQ(grid.IsWeekend(cell), cell % 7 >= 5) << cell;
    EXPECT_EQ(Text(grid.GetTitleLabel()), CString(u"February 2010"));
}

TEST_F(DesignCalendarTest, WithTheWeekStartingOnSundayDayOneMovesToCellOneAndTheEdgesAreTheWeekend)
{
    Open(true);
    auto& grid = dynamic_cast<XmlDesignGridCalendarDrawObject&>(Month(u"Calendar Grid", 2010, 2));
    const std::vector<CString> numbers = Texts(grid.GetLabels(Calendar::Numbers), 42);
    EXPECT_EQ(numbers[0], CString(u"(none)"));
    // The first column is now Sunday, so Monday the 1st moves one cell on and the 28th falls into
    // cell 28, the start of the fifth row.
    EXPECT_EQ(numbers[1], CString(u"1"));
    EXPECT_EQ(numbers[28], CString(u"28"));
    EXPECT_EQ(Text(grid.GetLabels(Calendar::DayNames)[0]), CString(u"Sun"));
    for (int cell = 0; cell < 42; ++cell)
        EXPECT_EQ(grid.IsWeekend(cell), cell % 7 == 0 || cell % 7 == 6) << cell;
    // Weekend cells take the weekend background in the body.
    Kernel::CPtr<LtUserMemBitmap> body = Body(grid);
    // Cells 7, 8 and 13 are the Sunday, Monday and Saturday of the second row, all of them days of
    // the month.
    CRect sunday, monday;
    ASSERT_TRUE(grid.GetCellRect(7, sunday) && grid.GetCellRect(8, monday));
    const DWORD weekend = ReadPixel32(body.GetPtr(), Pixels(sunday).CenterPoint());
    EXPECT_NE(weekend, ReadPixel32(body.GetPtr(), Pixels(monday).CenterPoint()));
    CRect saturday;
    grid.GetCellRect(13, saturday);
    EXPECT_EQ(ReadPixel32(body.GetPtr(), Pixels(saturday).CenterPoint()), weekend);
}

TEST_F(DesignCalendarTest, AugustTheThirtyFirstOf2010NeedsTheSixthRow)
{
    Open();
    auto& grid = dynamic_cast<XmlDesignGridCalendarDrawObject&>(Month(u"Calendar Grid", 2010, 8));
    // 1 August 2010 is a Sunday, which is cell 6 in a week from Monday, so the 31st is cell 6 + 30
    // = 36, the second cell of the sixth row.
    EXPECT_EQ(Text(grid.GetLabels(Calendar::Numbers)[36]), CString(u"31"));
    CRect cell;
    ASSERT_TRUE(grid.GetCellRect(36, cell));
    EXPECT_EQ(cell, CRect(89 * Unit, 373 * Unit, 177 * Unit, 425 * Unit));
    // Cell 42 is the first past the six rows of seven, and asking for it reports failure.
    EXPECT_FALSE(grid.GetCellRect(42, cell));
}

TEST_F(DesignCalendarTest, AColumnMarksItsWeekendRowsAndFillsTheRowsPastTheMonthWithoutText)
{
    Open();
    auto& column = dynamic_cast<XmlDesignColumnCalendarDrawObject&>(Month(u"Calendar Column", 2010, 2));
    // A column has a row for each of 31 days whatever the month. The 1st is a Monday, so the
    // remainders 5 and 6 are Saturday and Sunday.
    for (int cell = 0; cell < 31; ++cell) {
        const bool weekend = cell % 7 == 5 || cell % 7 == 6;
        EXPECT_EQ(column.IsWeekend(cell), weekend) << cell;
    }
    const std::vector<CString> numbers = Texts(column.GetLabels(Calendar::Numbers), 31);
    const std::vector<CString> names = Texts(column.GetLabels(Calendar::DayNames), 31);
    EXPECT_EQ(numbers[27], CString(u"28"));
    EXPECT_EQ(names[27], CString(u"Sun"));
    for (int cell = 28; cell < 31; ++cell) {
        EXPECT_EQ(numbers[cell], CString(u"(none)"));
        EXPECT_EQ(names[cell], CString(u"(none)"));
    }
    Kernel::CPtr<LtUserMemBitmap> body = Body(column);
    // Samples the middle of a row. The body holds no text, so this is the row's background.
    auto at = [&](int cell) {
        CRect row;
        EXPECT_TRUE(column.GetCellRect(cell, row));
        return ReadPixel32(body.GetPtr(), Pixels(row).CenterPoint());
    };
    EXPECT_EQ(at(29), at(0)) << "past the month: the weekday background";
    EXPECT_NE(at(5), at(0));
    // Cell 5 is Saturday the 6th and cell 27 is Sunday the 28th; both weekend days share one
    // colour.
    EXPECT_EQ(at(5), at(27));
}

TEST_F(DesignCalendarTest, TwoColumnsStartTheSeventeenthAtTheTopOfTheRightColumnWithAWeekdayGutter)
{
    Open();
    auto& two = dynamic_cast<XmlDesignTwoColumnCalendarDrawObject&>(Month(u"Calendar Two Columns", 2010, 2));
    CRect cell;
    // Each column has 16 rows, so cell 16, the 17th, opens the right one. That makes 32 cells, and
    // the last has a rectangle although no month has a 32nd day.
    ASSERT_TRUE(two.GetCellRect(16, cell));
    EXPECT_EQ(Pixels(cell), CRect(322, 75, 627, 104));
    EXPECT_EQ(Text(two.GetLabels(Calendar::Numbers)[16]), CString(u"17"));
    EXPECT_TRUE(two.GetCellRect(31, cell));
    EXPECT_FALSE(two.GetCellRect(32, cell));
    Kernel::CPtr<LtUserMemBitmap> body = Body(two);
    CRect first;
    two.GetCellRect(0, first);
    // Eight pixels right of the first cell's edge is between the columns, at the height of a
    // weekday row.
    const CPoint gutter(Pixels(first).right + 8, Pixels(first).CenterPoint().y);
    EXPECT_EQ(ReadPixel32(body.GetPtr(), gutter), ReadPixel32(body.GetPtr(), Pixels(first).CenterPoint()));
    // Without this, a gutter and a cell that were both left transparent would pass the comparison
    // above.
    EXPECT_NE(ReadPixel32(body.GetPtr(), gutter) >> 24, 0u);
}

TEST_F(DesignCalendarTest, AnEventIsCutWithDotsWhereTheHolidayOfItsDayBegins)
{
    Open();
    // Index 13 is the 14th, the day with both texts. The event on the 3rd has no holiday beside it
    // and must come through whole.
    std::vector<CString> events(28), holidays(28);
    events[13] = u"Lunch with Maria, her brothers and the whole family at the lake";
    holidays[13] = u"Valentine's Day";
    events[2] = u"Dentist";
    Calendar& column = Month(u"Calendar Column", 2010, 2, events, holidays);
    const CString cut = Text(column.GetLabels(Calendar::Comments)[13]);
    EXPECT_EQ(cut.Right(3), CString(u"..."));
    EXPECT_LT(cut.GetLength(), events[13].GetLength());
    CRect comment, holiday;
    column.GetLabels(Calendar::Comments)[13]->GetBounds(nullptr, &comment, nullptr, nullptr);
    column.GetLabels(Calendar::Holidays)[13]->GetBounds(nullptr, &holiday, nullptr, nullptr);
    // Being shorter is not enough: the cut event must also end at or before the point where the
    // holiday starts.
    EXPECT_LE(comment.right, holiday.left);
    EXPECT_EQ(Text(column.GetLabels(Calendar::Comments)[2]), CString(u"Dentist"));
}

TEST_F(DesignCalendarTest, TheMonthTitleIsTheMonthsFullNameAndTheYear)
{
    Open();
    Calendar& grid = Month(u"Calendar Grid", 2010, 3);
    CString title;
    ASSERT_TRUE(grid.GetMonthTitle(title));
    EXPECT_EQ(title, CString(u"March 2010"));
    // A date without a valid status has no month to name, so the title is reported as missing.
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    grid.SetMonthData(invalid, {}, {});
    EXPECT_FALSE(grid.GetMonthTitle(title));
}

TEST_F(DesignCalendarTest, ThinLinesAreOnePixelWithLessAlphaAndUnknownNamesAreLightGrey)
{
    Open();
    const struct {
        double pixels;
        int alpha; // of "Strong", 204
    } lines[] = {{0.3, 102}, {0.8, 164}, {2.0, 204}};
    // Below one pixel the width stays at one and the alpha drops instead: 0.8 gives 164, about 0.8
    // of 204, while 0.3 gives 102, which is half of 204 and not the 61 that its width alone would
    // give.
    for (const auto& line : lines) {
        double tx = 0, ty = 0;
        DWORD value = 0;
        Calendar::GetLineStyle(O2DLtScale(line.pixels / Unit), 1, u"Mist", u"Strong", tx, ty, value);
        EXPECT_NEAR(tx, std::max(1.0, line.pixels), 1e-9);
        EXPECT_NEAR(ty, std::max(1.0, line.pixels), 1e-9);
        EXPECT_EQ(int(value >> 24), line.alpha) << line.pixels;
        EXPECT_EQ(value & 0xFFFFFF, 0xEAE3DDu) << "Mist, red lowest";
    }
    Kernel::CPtr<LtUserMemBitmap> bitmap(new LtUserMemBitmap);
    ASSERT_TRUE(bitmap->Create(CSize(4, 4), 32, 1, 1));
    // Both names are unknown, so the fallback covers the opacity too: the alpha byte is 0xC0 like
    // the three colour bytes.
    Calendar::FillNamed(bitmap.GetPtr(), CRect(0, 0, 4, 4), u"No Such Colour", u"No Such Opacity");
    EXPECT_EQ(ReadPixel32(bitmap.GetPtr(), CPoint(2, 2)), 0xC0C0C0C0u);
}

TEST_F(DesignCalendarTest, ABackgroundColourRedrawsOnlyTheBodyAndTheDaysFontEveryGroupButTheTitle)
{
    Open();
    std::vector<CString> holidays(28);
    holidays[13] = u"Valentine's Day";
    auto& grid = dynamic_cast<XmlDesignGridCalendarDrawObject&>(Month(u"Calendar Grid", 2010, 2, {}, holidays));
    Body(grid);
    // Painting the body clears the mark, so the one seen below can come only from the setters.
    EXPECT_FALSE(grid.IsRenderNeeded());
    // Counted, so a new label can never take an old one's address.
    auto firsts = [&] {
        return std::vector<Kernel::CPtr<Calendar::Label>>{grid.GetTitleLabel(), grid.GetLabels(Calendar::Numbers)[0],
                                                          grid.GetLabels(Calendar::DayNames)[0],
                                                          grid.GetLabels(Calendar::Holidays)[13]};
    };
    const auto before = firsts();
    grid.SetNumbersWDBGColour(u"Sky Blue");
    grid.SetDaysBGOpacity(u"Half");
    EXPECT_TRUE(grid.IsRenderNeeded());
    // UpdateShape would replace the labels of a group marked as changed. Backgrounds belong to the
    // body, so the same four labels must still be there.
    grid.UpdateShape();
    const auto same = firsts();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(same[i].GetPtr(), before[i].GetPtr()) << i;
    grid.SetDaysFont(u"DejaVu Serif");
    grid.UpdateShape();
    const auto after = firsts();
    EXPECT_EQ(after[0].GetPtr(), before[0].GetPtr()) << "the title keeps its label";
    // Numbers, day names and holidays share the days' font, so their labels are made anew, while
    // the title at index 0 is left out.
    for (int i = 1; i < 4; ++i)
        EXPECT_NE(after[i].GetPtr(), before[i].GetPtr()) << i;
    EXPECT_EQ(grid.GetLabels(Calendar::Numbers)[0]->GetFont(), CString(u"DejaVu Serif"));
}

TEST_F(DesignCalendarTest, AGridPageDrawsItsMonthWithTheHolidayAtTheBottomOfItsCell)
{
    Open();
    std::vector<CString> holidays(28);
    holidays[14] = u"Presidents' Day";
    Calendar& grid = Month(u"Calendar Grid", 2010, 2, {}, holidays);
    XmlDesignRenderer renderer;
    ASSERT_TRUE(renderer.Render(page.Info(96), page.Objects()));
    CRect holiday, number, cell, calendar;
    grid.GetLabels(Calendar::Holidays)[14]->GetBounds(nullptr, &holiday, nullptr, nullptr);
    grid.GetLabels(Calendar::Numbers)[14]->GetBounds(nullptr, &number, nullptr, nullptr);
    grid.GetBounds(&calendar, nullptr, nullptr, nullptr);
    dynamic_cast<XmlDesignGridCalendarDrawObject&>(grid).GetCellRect(14, cell);
    // The label bounds are in page coordinates but the cell is relative to the calendar, so the
    // cell is moved by the calendar's corner before they are compared.
    cell.OffsetRect(calendar.left, calendar.top);
    EXPECT_TRUE(CRect().IntersectRect(holiday, cell) && holiday.bottom <= cell.bottom - 2 * Unit + Unit)
        << "the holiday stands on its cell's bottom";
    // The holiday ends two pixels above the cell's bottom and the number starts nine below its
    // top, with one pixel allowed for rounding.
    EXPECT_NEAR(holiday.bottom, cell.bottom - 2 * Unit, Unit);
    EXPECT_LE(number.right, cell.right - 9 * Unit + Unit) << "numbers hang from the top right";
    EXPECT_NEAR(number.top, cell.top + 9 * Unit, Unit);
    // Some of the holiday's ink is on the page, darker than the cell around it.
    const LtUserMemBitmap* drawn = renderer.GetResult().GetPtr();
    int ink = 0;
    // Adds one for each pixel whose lowest byte is dark. Asking for more than ten keeps a stray
    // dark pixel from passing as text.
    for (int y = holiday.top / Unit; y < holiday.bottom / Unit; ++y)
        for (int x = holiday.left / Unit; x < holiday.right / Unit; ++x)
            ink += (ReadPixel32(drawn, CPoint(x, y)) & 0xFF) < 160;
    EXPECT_GT(ink, 10);
}

// --- Text fitting -----------------------------------------------------------------------------

TEST_F(DesignCalendarTest, ATooWideHolidayBreaksAfterItsFirstWordThenOneWordALineStoppingWhenItFits)
{
    Open();
    Kernel::CPtr<Calendar::Label> label = Label();
    // Widths as the label lays the lines out; each cell just holds one form and not the one before.
    const int once = Width(*label, u"Armistice\r\nRemembrance Day");
    const int twice = Width(*label, u"Armistice\r\nRemembrance\r\nDay");
    // These two checks make the cases meaningful: the first cell is too narrow for the unbroken
    // text, and the second too narrow for the text with one break. Ten units are a small fraction
    // of a pixel, just enough slack for the form that should fit.
    ASSERT_LT(once + 10, Width(*label, u"Armistice Remembrance Day"));
    ASSERT_LT(twice + 10, once);
    Calendar& grid = Month(u"Calendar Grid", 2010, 2);
    const struct {
        int cell;
        const char16_t* expected;
    } cases[] = {
        {once + 10, u"Armistice\r\nRemembrance Day"},
        {twice + 10, u"Armistice\r\nRemembrance\r\nDay"},
    };
    for (const auto& c : cases) {
        // The measuring above left other words in the label, so the text is set again for each
        // case.
        label->SetText(u"Armistice Remembrance Day");
        EXPECT_EQ(grid.FitLabelText(*label, Cell(c.cell), true), c.cell);
        EXPECT_EQ(Text(label).ToUtf8(), CString(c.expected).ToUtf8()) << c.cell;
    }
}

TEST_F(DesignCalendarTest, AWordThatCannotBreakKeepsItsLongestPrefixBesideFiveDotsThenThreeDots)
{
    Open();
    Calendar& grid = Month(u"Calendar Grid", 2010, 2);
    Kernel::CPtr<Calendar::Label> label = Label();
    const CString word = u"Supercalifragilistic";
    // Half the word's width forces a cut, and with no space in the word, wrapping cannot help.
    // Both values of wrap must therefore give the same kind of result.
    const int cell = Width(*label, word) / 2;
    const int dots = Width(*label, u".....");
    for (bool wrap : {true, false}) {
        label->SetText(word);
        grid.FitLabelText(*label, Cell(cell), wrap);
        const CString cut = Text(label);
        ASSERT_EQ(cut.Right(3), CString(u"..."));
        const CString head = cut.Left(cut.GetLength() - 3);
        EXPECT_EQ(word.Left(head.GetLength()), head);
        // The prefix is chosen to leave room for five dots although three are shown, and one more
        // letter would no longer fit beside them.
        EXPECT_LE(Width(*label, head) + dots, cell + 1);
        EXPECT_GT(Width(*label, word.Left(head.GetLength() + 1)), cell - dots);
    }
    // Two lines that may not wrap: only the first survives, cut.
    label->SetText(u"Grandmother's birthday\r\nBring cake");
    grid.FitLabelText(*label, Cell(cell), false);
    const CString cut = Text(label);
    EXPECT_EQ(cut.Find(u'\n'), -1);
    EXPECT_EQ(cut.Left(4), CString(u"Gran"));
    EXPECT_EQ(cut.Right(3), CString(u"..."));
    // A cell narrower than the dots shows what of them fits.
    label->SetText(word);
    // The cell has room for two dots but not three, so even the dots are cut and no letter is
    // left.
    grid.FitLabelText(*label, Cell(Width(*label, u"..") + 1), false);
    EXPECT_EQ(Text(label), CString(u".."));
}

// Calls static functions, so it needs neither the wizard nor a page. A carriage return with a line
// feed counts as one break, and either alone is a break too. A break at the very end opens no
// further line, and empty text has no lines.
TEST(CalendarTextFitting, LinesAndFirstWordsSplitAsTheirBreaksAndSpacesSay)
{
    const struct {
        const char16_t* text;
        std::vector<CString> lines;
    } cases[] = {
        {u"a\r\n\r\nb", {u"a", u"", u"b"}},
        {u"a\n", {u"a"}},
        {u"", {}},
        {u"a\rb\n\nc", {u"a", u"b", u"", u"c"}},
    };
    for (const auto& c : cases) {
        CStringArray lines;
        XmlDesignCalendarDrawObject::SplitLines(c.text, lines);
        std::vector<CString> got;
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            got.push_back(lines[i]);
        EXPECT_EQ(got, c.lines) << CString(c.text).ToUtf8();
    }
    CString first, rest;
    XmlDesignCalendarDrawObject::SplitFirstWord(u"Boxing Day", first, rest);
    EXPECT_EQ(first, CString(u"Boxing"));
    // The space stays with the rest, so the two parts joined give the original text. Text that
    // starts with a space has an empty first word and is returned whole as the rest.
    EXPECT_EQ(rest, CString(u" Day"));
    XmlDesignCalendarDrawObject::SplitFirstWord(u" leading\tspace", first, rest);
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_EQ(rest, CString(u" leading\tspace"));
}
