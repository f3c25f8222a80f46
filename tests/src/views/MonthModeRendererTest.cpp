// The calendar's paint and its day pictures: bands, grid, numbers, icons and event names in the
// Month view, numbers, loops and tints in the Year view, what a failing picture does to the next
// paints, and the pass that decodes each visible day's photo at the size it is drawn.
// Before the fixture, whose Qt headers define a word the event's code uses.
#include "src/tags/AlbumEvent.h"
#include "tests/src/views/SectionedModeFixture.h"

#include <cstdlib>
#include <filesystem>

#include "src/document/CacheHints.h"
#include "src/imaging/AsyncImageLoader.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/MemBitmapCache.h"
#include "src/items/AlbumItemParts.h"
#include "src/settings/CurrentUser.h"
#include "src/tags/TagHints.h"
#include "src/views/month/MonthMode.h"
#include "src/views/month/MonthModeContentHelper.h"
#include "src/views/month/MonthModeItem.h"
#include "src/views/month/MonthModeLayout.h"
#include "src/views/month/MonthModeRenderer.h"
#include "src/views/month/YearMode.h"

namespace {

using namespace ViewTests;

COleDateTime March(int day, int hour = 12)
{
    return COleDateTime(2009, 3, day, hour, 0, 0);
}

// A view of March 2009 at 800 x 600 in the calendar mode of the test.
template <class ModeClass, int Id>
class CalendarPaintTest : public SectionedModeTest<ModeClass, Id> {
protected:
    using Base = SectionedModeTest<ModeClass, Id>;
    void SetUp() override
    {
        Base::SetUp();
        this->m_document.GetUser()->SetMonthModeDate(March(17, 0));
    }
    ModeClass* ShowMarch()
    {
        this->Resize(800, 600);
        ModeClass* mode = this->Shown();
        Repaint();
        return mode;
    }
    void Repaint()
    {
        this->m_view->Invalidate(FALSE);
        this->m_view->UpdateWindow();
    }
    MonthModeItem* MarchOf(MonthMode* mode) const { return mode->GetMonth(mode->GetMonthIndexOfDate(March(1))); }
    MonthModeItemDay* DayOf(MonthMode* mode, int day) const { return mode->FindDayOfDate(March(day, 0)); }
    // A cell of March in the view's client space, by its index in the grid.
    CRect CellAt(MonthMode* mode, int index) const
    {
        MonthModeItem* month = MarchOf(mode);
        CRect monthRect, cell;
        mode->GetLayout()->GetMonthRect(mode->GetMonthIndex(month), monthRect);
        mode->ModeToClientRect(monthRect);
        month->GetLayout()->GetDayRect(index, cell);
        cell.OffsetRect(monthRect.TopLeft());
        return cell;
    }
    CRect CellOf(MonthMode* mode, int day) const { return CellAt(mode, MarchOf(mode)->GetDayIndexOfDate(March(day, 0))); }
    COLORREF PixelAt(CPoint point) const
    {
        COLORREF colour = 0;
        GetPixel24(this->m_view->GetBackBuffer(), point, colour);
        return colour;
    }
    // How many pixels of the rectangle pass the test.
    template <class Test>
    int Count(const CRect& rect, Test test) const
    {
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                count += test(PixelAt(CPoint(x, y))) ? 1 : 0;
        return count;
    }
    static const MonthModePalette& Palette(MonthMode* mode)
    {
        return static_cast<MonthModeContentHelper*>(mode->GetContentHelper())->GetPalette();
    }
    // A solid picture in the mode's cache, drawn for the day.
    static void GiveSolidPicture(MonthMode* mode, MonthModeItemDay* day, COLORREF colour, int bits = 24)
    {
        LtUserMemBitmapPtr picture = new LtUserMemBitmap;
        ASSERT_TRUE(picture->Create(CSize(400, 300), bits, 1, 1));
        if (bits == 24)
            FillRect24(picture, nullptr, colour);
        GUID key{};
        key.Data1 = 0x5000 + static_cast<DWORD>(day->GetDate().GetDay());
        ASSERT_TRUE(mode->GetThumbnailCache()->AddBitmap(key, picture.GetPtr()));
        day->SetPictureKey(key);
    }
    // A new event, told to the shown calendar as the event commands tell it.
    void AddEvent(const CString& name, const COleDateTime& date)
    {
        Kernel::CPtr<AlbumEvent> event = new AlbumEvent;
        event->Init(nullptr, name, date, Yearly, FALSE, TRUE, 1, FALSE, 1);
        AlbumEventHint hint(HintAlbumEventAdd, HintStepDo, HintReceiverAll, 0);
        hint.Set(event.GetPtr());
        this->m_document.BroadcastHint(HintBroadcastCode, &hint);
        m_events.push_back(event);
    }
    std::vector<Kernel::CPtr<AlbumEvent>> m_events;
    // The back buffer as a PNG when LUMIVAULT_GDI_PNG_FOLDER names a folder, for a person to look at.
    void SaveForViewing(const char* name) const
    {
        if (const char* folder = std::getenv("LUMIVAULT_GDI_PNG_FOLDER"))
            this->m_view->GetBackBuffer()->SaveFile((std::filesystem::path(folder) / name).string().c_str(), FILE_PNG,
                                                    0, 0, 0);
    }
};

using MonthPaintTest = CalendarPaintTest<MonthMode, ViewModeId::Month>;
using YearPaintTest = CalendarPaintTest<YearMode, ViewModeId::Year>;

bool IsRedDominant(COLORREF colour)
{
    return GetRValue(colour) > GetGValue(colour) + 60 && GetRValue(colour) > GetBValue(colour) + 60;
}

TEST_F(MonthPaintTest, EveryCellHasItsBandAndGridButOnlyTheMonthsDaysHaveNumbers)
{
    MonthMode* mode = ShowMarch();
    ASSERT_NE(mode, nullptr);
    const MonthModePalette& palette = Palette(mode);
    const COLORREF band = palette.dayBandFill & 0xFFFFFF;
    // March 2009 starts on a Sunday: six blank cells, the 1st in cell 6, the 31st in cell 36.
    struct Case {
        int index;
        bool number;
    };
    for (const Case& c : {Case{0, false}, Case{5, false}, Case{6, true}, Case{36, true}, Case{37, false}, Case{41, false}}) {
        SCOPED_TRACE(c.index);
        const CRect cell = CellAt(mode, c.index);
        EXPECT_EQ(PixelAt(CPoint(cell.left + 1, cell.top + 1)), band);
        EXPECT_EQ(PixelAt(CPoint(cell.left - 1, cell.CenterPoint().y)), palette.grid & 0xFFFFFF) << "the gap is a grid line";
        const CRect bandRect(cell.left, cell.top, cell.right, cell.top + cell.Height() / 4);
        const int ink = Count(bandRect, [band](COLORREF c) { return c != band; });
        EXPECT_EQ(ink > 0, c.number) << ink;
    }
    // The stored date's day is selected: below its band it takes the selection's tint, empty as it is.
    const CRect selected = CellOf(mode, 17);
    ASSERT_EQ(mode->GetSelectedDay(), DayOf(mode, 17));
    const COLORREF tinted = PixelAt(CPoint(selected.left + 2, selected.bottom - 2));
    const COLORREF fill = palette.monthFill & 0xFFFFFF;
    EXPECT_NEAR(GetBValue(tinted), (197 * 0x66 + GetBValue(fill) * (255 - 0x66)) / 255, 2);
    EXPECT_NEAR(GetRValue(tinted), (49 * 0x66 + GetRValue(fill) * (255 - 0x66)) / 255, 2);
    EXPECT_EQ(PixelAt(CPoint(selected.left + 2, selected.top + 1)), band) << "the band is not tinted";
    SaveForViewing("month-view.png");
}

TEST_F(MonthPaintTest, ADayWithEventsListsTheirNamesOnlyWhileItHoldsNoPhoto)
{
    const CPtrArray items = AddAlbum({ItemFacts{March(11)}});
    MonthMode* mode = ShowMarch();
    ASSERT_NE(mode, nullptr);
    AddEvent(u"Harbour festival", March(10, 0));
    AddEvent(u"Lighthouse tour", March(11, 0));
    GiveSolidPicture(mode, DayOf(mode, 11), RGB(255, 0, 0));
    Repaint();
    const MonthModePalette& palette = Palette(mode);
    const COLORREF eventText = palette.eventText & 0xFFFFFF;
    for (int day : {10, 11}) {
        SCOPED_TRACE(day);
        MonthModeItemDay* cell = DayOf(mode, day);
        ASSERT_EQ(cell->GetEventCount(), 1);
        const CRect rect = CellOf(mode, day);
        const MonthModeItemDayLayout* layout = cell->GetLayout();
        const CRect icon(rect.TopLeft() + layout->GetLeftIconPlace(), layout->GetIconSize());
        EXPECT_GT(Count(icon, [&](COLORREF c) { return c != (palette.dayBandFill & 0xFFFFFF); }), 10) << "the event icon";
        CRect text = layout->GetTextArea();
        text.OffsetRect(rect.TopLeft());
        const int named = Count(text, [eventText](COLORREF c) { return c == eventText; });
        if (day == 10)
            EXPECT_GT(named, 10) << "the name is written out";
        else
            EXPECT_EQ(named, 0) << "the photo shows instead";
    }
    EXPECT_GT(Count(CellOf(mode, 11), [](COLORREF c) { return c == RGB(255, 0, 0); }), 100) << "the photo is drawn";
    SaveForViewing("month-events.png");
}

TEST_F(MonthPaintTest, APictureThatFailsToDrawIsLeftOutUntilTheNextHintAndThePaintInvalidatesNothing)
{
    const CPtrArray items = AddAlbum({ItemFacts{March(5)}, ItemFacts{March(6)}});
    MonthMode* mode = ShowMarch();
    ASSERT_NE(mode, nullptr);
    auto* renderer = dynamic_cast<MonthModeRenderer*>(mode->GetRenderer());
    ASSERT_NE(renderer, nullptr);
    // An 8-bit picture has no frame to draw it in; a 24-bit one draws.
    GiveSolidPicture(mode, DayOf(mode, 5), 0, 8);
    GiveSolidPicture(mode, DayOf(mode, 6), RGB(0, 200, 0));
    Repaint();
    EXPECT_TRUE(renderer->IsDrawFailed(DayOf(mode, 5)));
    EXPECT_FALSE(renderer->IsDrawFailed(DayOf(mode, 6)));
    EXPECT_EQ(PaintsNow(), 0) << "nothing was invalidated from inside the paint";
    Repaint();
    EXPECT_TRUE(renderer->IsDrawFailed(DayOf(mode, 5))) << "a repaint does not try again";

    // Any hint gives it another chance, and so does a relayout.
    MemBitmapCacheHint loaded(HintMemCacheLoaded, HintStepDo, HintReceiverAll, 0);
    m_document.BroadcastHint(HintBroadcastCode, &loaded);
    EXPECT_FALSE(renderer->IsDrawFailed(DayOf(mode, 5)));
    Repaint();
    ASSERT_TRUE(renderer->IsDrawFailed(DayOf(mode, 5)));
    mode->RecalcLayout();
    EXPECT_FALSE(renderer->IsDrawFailed(DayOf(mode, 5)));
}

TEST_F(YearPaintTest, TheYearViewDrawsNumbersLoopsAndTintsButNoPhotos)
{
    const CPtrArray items = AddAlbum({ItemFacts{March(5)}});
    YearMode* mode = ShowMarch();
    ASSERT_NE(mode, nullptr);
    AddEvent(u"Harbour festival", March(10, 0));
    ASSERT_TRUE(mode->GetLayout()->IsYearArrangement());
    ASSERT_EQ(mode->GetMonthCount(), 12);
    GiveSolidPicture(mode, DayOf(mode, 5), RGB(255, 0, 0));
    Repaint();
    const MonthModePalette& palette = Palette(mode);
    const COLORREF fill = palette.monthFill & 0xFFFFFF;
    const CRect busy = CellOf(mode, 5), marked = CellOf(mode, 10), plain = CellOf(mode, 12);
    EXPECT_EQ(Count(busy, [](COLORREF c) { return c == RGB(255, 0, 0); }), 0) << "no photo in the Year view";
    // The busy day's tint: half of the orange over the month fill.
    const COLORREF corner = PixelAt(CPoint(busy.left + 1, busy.bottom - 2));
    EXPECT_NEAR(GetRValue(corner), (252 * 0x7F + GetRValue(fill) * 0x80) / 255, 2);
    EXPECT_NEAR(GetGValue(corner), (113 * 0x7F + GetGValue(fill) * 0x80) / 255, 2);
    EXPECT_EQ(PixelAt(CPoint(plain.left + 1, plain.bottom - 2)), fill) << "an empty day keeps the month fill";
    EXPECT_GT(Count(marked, IsRedDominant), 5) << "the event's red loop";
    EXPECT_EQ(Count(plain, IsRedDominant), 0);
    for (const CRect& cell : {busy, marked, plain})
        EXPECT_GT(Count(cell, [](COLORREF c) { return GetRValue(c) < 160 && GetGValue(c) < 160; }), 3)
            << "the day number";
    SaveForViewing("year-view.png");
}

} // namespace
