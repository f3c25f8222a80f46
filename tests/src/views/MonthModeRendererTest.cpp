// The calendar's paint and its day pictures: bands, grid, numbers, icons and event names in the
// Month view, numbers, loops and tints in the Year view, what a failing picture does to the next
// paints, and the pass that decodes each visible day's photo at the size it is drawn.
// Before the fixture, whose Qt headers define a word the event's code uses.
#include "src/tags/AlbumEvent.h"
#include "tests/src/views/SectionedModeFixture.h"
#include "tests/support/TestFolder.h"

#include <cstdlib>
#include <filesystem>

#include "src/document/CacheHints.h"
#include "src/imaging/AsyncImageLoader.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/MemBitmapCache.h"
#include "src/items/AlbumItemParts.h"
#include "src/views/AlbumModeNotifyWnd.h"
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
    m_document.BroadcastCacheHint(HintMemCacheLoaded, CArray<GUID>());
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

// The exact-size pictures: which days' photos the pass of timer 178 decodes, at what size, and
// how the cache's hints bring them in.
class DayPictureTest : public MonthPaintTest {
protected:
    struct Day {
        int day;
        DWORD kind;
        bool missing;
    };
    // Items over real files, readable and with their poster frames, one a day.
    CPtrArray AddReadable(const std::vector<Day>& days, const CString& path = Photo("Bush-dog.jpg"))
    {
        std::vector<ItemFacts> facts;
        for (const Day& d : days)
            facts.push_back(ItemFacts{March(d.day), CString(path)});
        CPtrArray items = AddAlbum(facts);
        for (std::size_t i = 0; i < days.size(); ++i) {
            auto* item = static_cast<AlbumItem*>(items[static_cast<INT_PTR>(i)]);
            AlbumItemStatus* status = item->GetStatus();
            status->Refresh(TRUE, nullptr);
            status->SetKind(days[i].kind);
            status->SetMissing(days[i].missing ? TRUE : FALSE);
            status->SetLocalDate(0, March(days[i].day));
            item->CreatePosterFrame();
        }
        return items;
    }
    // What the pass asked the cache to decode for the day; 0 x 0 for nothing.
    static CSize Requested(MonthMode* mode, MonthModeItemDay* day)
    {
        int state = 0;
        AsyncImageLoaderItemPtr request = mode->GetThumbnailCache()->FindLoad(day->GetPendingPictureKey(), nullptr, state);
        return request ? request->GetLoader().GetTargetSize() : CSize(0, 0);
    }
    static CString Photo(const char* name) { return CString::FromUtf8((TestSupport::FixturePhotos() / name).string()); }
};

TEST_F(DayPictureTest, PhotosAreDecodedAtTheSizeTheyAreDrawnAndAudioMissingAndProjectDaysAreNot)
{
    ASSERT_TRUE(std::filesystem::exists(Photo("Bush-dog.jpg").ToUtf8()));
    const std::vector<Day> days = {{2, AlbumItemKind::Photo, false},
                                   {4, AlbumItemKind::Audio, false},
                                   {5, AlbumItemKind::Photo, true},
                                   {6, AlbumItemKind::Collection | AlbumItemKind::Project | AlbumItemKind::SlideShow, false}};
    const CPtrArray items = AddReadable(days);
    MonthMode* mode = ShowMarch();
    ASSERT_NE(mode, nullptr);
    mode->LoadDayPictures();
    const CSize pixels = static_cast<AlbumItem*>(items[0])->GetStatus()->GetPixelSize();
    ASSERT_GT(pixels.cx, 0);
    for (const Day& d : days) {
        SCOPED_TRACE(d.day);
        MonthModeItemDay* day = DayOf(mode, d.day);
        const bool wanted = d.kind == AlbumItemKind::Photo && !d.missing;
        EXPECT_EQ(day->GetPendingPictureKey() != GUID_NULL, wanted);
        if (!wanted)
            continue;
        // The photo fitted into the day's picture without being enlarged, asked for at that size
        // even when it is larger than a thumbnail.
        const CRect fitted =
            FitRectInRect(CRect(CPoint(0, 0), pixels), CRect(CPoint(0, 0), day->GetLayout()->GetPictureRect().Size()), FALSE);
        const CSize asked = Requested(mode, day);
        EXPECT_NEAR(asked.cx, fitted.Width(), 1);
        EXPECT_NEAR(asked.cy, fitted.Height(), 1);
        EXPECT_GT(std::max(asked.cx, asked.cy), 0);
    }
}

TEST_F(DayPictureTest, ADayWhosePictureHasTheWantedSizeQueuesNothingAndALoadedPictureReplacesTheOldOne)
{
    const CPtrArray items = AddReadable({{2, AlbumItemKind::Photo, false}, {3, AlbumItemKind::Photo, false}});
    MonthMode* mode = ShowMarch();
    ASSERT_NE(mode, nullptr);
    mode->LoadDayPictures();
    MonthModeItemDay* second = DayOf(mode, 2);
    MonthModeItemDay* third = DayOf(mode, 3);
    const CSize asked = Requested(mode, second);
    ASSERT_GT(asked.cx, 0);
    // The picture the load brings, as hint 310 announces it.
    const GUID loadedKey = second->GetPendingPictureKey();
    LtUserMemBitmapPtr loaded = new LtUserMemBitmap;
    ASSERT_TRUE(loaded->Create(asked, 24, 1, 1));
    GUID oldKey{};
    oldKey.Data1 = 0x01D;
    LtUserMemBitmapPtr old = new LtUserMemBitmap;
    ASSERT_TRUE(old->Create(CSize(10, 10), 24, 1, 1));
    MemBitmapCache* cache = mode->GetThumbnailCache();
    cache->CancelAllLoads();
    ASSERT_TRUE(cache->AddBitmap(oldKey, old.GetPtr()));
    ASSERT_TRUE(cache->AddBitmap(loadedKey, loaded.GetPtr()));
    second->SetPictureKey(oldKey);
    CArray<GUID> keys;
    keys.Add(loadedKey);
    m_view->ValidateRect(nullptr);
    m_document.BroadcastCacheHint(HintMemCacheLoaded, keys);
    EXPECT_EQ(second->GetPictureKey(), loadedKey);
    EXPECT_EQ(second->GetPendingPictureKey(), GUID_NULL);
    EXPECT_FALSE(cache->FindItem(oldKey)) << "the old picture leaves the cache";
    EXPECT_EQ(PaintsNow(), 1) << "the month repaints";

    // Another pass leaves the day alone; the day without its picture asks again.
    mode->LoadDayPictures();
    EXPECT_EQ(second->GetPendingPictureKey(), GUID_NULL);
    EXPECT_NE(third->GetPendingPictureKey(), GUID_NULL);
}

TEST_F(DayPictureTest, APhotoThatFitsItsDayIsAskedForAtItsOwnSizeEvenAboveTheThumbnailLimit)
{
    // 400 x 266 pixels, smaller than the day's picture in so large a view, larger than 150.
    const CPtrArray items = AddReadable({{2, AlbumItemKind::Photo, false}}, Photo("dsc_09827.jpg"));
    m_view->desktop = CSize(3200, 2600);
    Resize(3200, 2600);
    MonthMode* mode = Shown();
    ASSERT_NE(mode, nullptr);
    MonthModeItemDay* day = DayOf(mode, 2);
    const CSize pixels = static_cast<AlbumItem*>(items[0])->GetStatus()->GetPixelSize();
    ASSERT_EQ(pixels, CSize(400, 266));
    const CSize area = day->GetLayout()->GetPictureRect().Size();
    ASSERT_TRUE(area.cx >= 400 && area.cy >= 266) << area.cx << " x " << area.cy;
    mode->LoadDayPictures();
    EXPECT_EQ(Requested(mode, day), pixels) << "not left to come back at 150 pixels and be asked for again";
}

// A Month view that counts its exact-size passes.
class CountingMonthMode : public MonthMode {
public:
    void LoadDayPictures() override
    {
        ++passes;
        MonthMode::LoadDayPictures();
    }
    int passes = 0;
};

using ThumbnailHintTest = CalendarPaintTest<CountingMonthMode, ViewModeId::Month>;

TEST_F(ThumbnailHintTest, AThumbnailHintRepaintsTheMonthOfThoseDaysOnceAndRestartsThePass)
{
    const CPtrArray items = AddAlbum({ItemFacts{March(2)}, ItemFacts{March(2, 14)}, ItemFacts{March(3)}});
    CountingMonthMode* mode = ShowMarch();
    ASSERT_NE(mode, nullptr);
    CArray<GUID> keys;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        GUID key{};
        key.Data1 = 0xA00 + static_cast<DWORD>(i);
        static_cast<AlbumItem*>(items[i])->CreatePosterFrame()->SetThumbnailKey(key);
        keys.Add(key);
    }
    Advance(1100);
    const int before = mode->passes;
    m_view->ValidateRect(nullptr);
    CArray<GUID> other;
    other.Add(GUID{0xBEEF, 0, 0, {}});
    m_document.BroadcastCacheHint(HintCompressedCacheLoaded, other);
    EXPECT_EQ(PaintsNow(), 0) << "no day shows that thumbnail";
    Advance(1100);
    EXPECT_EQ(mode->passes, before);

    // Thumbnails of three items on two days of the month: one repaint, one pass a second later.
    m_document.BroadcastCacheHint(HintCompressedCacheLoaded, keys);
    EXPECT_EQ(PaintsNow(), 1);
    Advance(500);
    EXPECT_EQ(mode->passes, before);
    Advance(600);
    EXPECT_EQ(mode->passes, before + 1);
}

} // namespace
