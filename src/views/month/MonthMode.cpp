/*
 * Drives the calendar view of one month: it builds the month, places the album's items in their
 * days, and keeps the banner, layout, scroll bars and day thumbnails in step. Activate sets
 * everything up from the user's stored date, SetMonth moves the existing month objects to another
 * date, and both fill the days through AddAllItems. Banner animation, status checks and thumbnail
 * loading are put off with timers on the notify window and come back through OnNotify. The
 * selection, focus and context fields point into the objects held by m_months, so they must be
 * cleared whenever those are deleted.
 */
#include "src/views/month/MonthMode.h"

#include "outside/ui/MenuMgr.h"
#include "platform/uihost/menus/Menu.h"
#include "src/base/DayKeyCache.h"
#include "src/document/AlbumSorts.h"
#include "src/document/Cmd.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/MemBitmapCache.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/AlbumItemWatcher.h"
#include "src/settings/CurrentUser.h"
#include "src/views/AlbumModeContentHelper.h"
#include "src/views/AlbumModeNotifyWnd.h"
#include "src/views/AlbumModeRenderer.h"
#include "src/views/BaseView.h"
#include "src/views/commands/CmdMonthModeState.h"
#include "src/views/month/MonthModeDateBanner.h"
#include "src/views/month/MonthModeContentHelper.h"
#include "src/views/month/MonthModeLayout.h"
#include "src/views/month/MonthModeRenderer.h"
#include "src/views/tools/AlbumModeTool.h"
#include "src/views/tools/MonthModeSelectTool.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

constexpr TCHAR MenuName[] = u"MonthMode";
constexpr double AnimationStep = 0.1;

// Null when there is no document, so callers test the result before use.
CurrentUser* User()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
}

// Gives null both for a null window and for one that is not a BaseView.
BaseView* AsBaseView(CWnd* view)
{
    return dynamic_cast<BaseView*>(view);
}

// A missing view or window counts as a hidden bar, which lets callers skip their own checks. Any
// value but SB_HORZ is read as the vertical bar.
BOOL IsBarVisible(CWnd* view, int bar)
{
    BaseView* base = AsBaseView(view);
    if (base == nullptr || base->GetSafeHwnd() == nullptr)
        return FALSE;
    return bar == SB_HORZ ? base->IsHorzScrollBarVisible() : base->IsVertScrollBarVisible();
}

// The position a scroll code leads to, one pixel a line, never past max - page.
int ScrolledPosition(UINT code, const SCROLLINFO& info)
{
    const int pos = info.nPos;
    // The cast keeps the sums below signed; nPage is unsigned and would turn a negative difference
    // into a huge number.
    const int page = static_cast<int>(info.nPage);
    // With nMax 500 and a page of 200 the limit is 300: from 250, a page down gives min(450, 300)
    // = 300 and a page up gives 50.
    const int limit = info.nMax - page;
    switch (code) {
    case SB_LINEUP: return pos > 0 ? pos - 1 : 0;
    case SB_TOP: return 0;
    case SB_LINEDOWN: return pos < limit ? pos + 1 : limit;
    case SB_PAGEUP: return pos < page ? 0 : pos - page;
    case SB_PAGEDOWN: return std::min(pos + page, limit);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return std::min(info.nTrackPos, limit);
    case SB_BOTTOM: return limit;
    // Other codes, such as SB_ENDSCROLL, keep the position, and ScrollBar then returns without a
    // repaint.
    default: return pos;
    }
}

} // namespace

MonthMode::MonthMode()
{
    m_modeId = ViewModeId::Month;
    // The date stays invalid until Activate picks a real one.
    m_currentDate = GetInvalidMonthModeDate();
    m_notifyWindow = std::make_unique<AlbumModeNotifyWnd>(this);
    m_thumbnailCache = std::make_unique<MemBitmapCache>();
    // Finished decodes reach every view as hints 310 and 311, as the document's thumbnails do.
    m_thumbnailCache->SetHintSink([](int hintId, const CArray<GUID>& keys) {
        // The document is looked up at each call instead of being captured, so a decode that
        // finishes when there is none is simply dropped.
        if (g_pAlbumDoc != nullptr)
            g_pAlbumDoc->BroadcastCacheHint(hintId, keys);
    });
}

// The banner and layout are raw pointers owned here. The notify window goes before them because
// its timer calls, through OnNotify, use both.
MonthMode::~MonthMode()
{
    DeleteMonths();
    m_notifyWindow.reset();
    delete m_banner;
    m_banner = nullptr;
    delete m_layout;
    m_layout = nullptr;
    m_thumbnailCache.reset();
}

// The five pointers refer to months and days without owning them. They are cleared before the
// deletes so that none is left pointing at a freed object.
void MonthMode::DeleteMonths()
{
    m_selectedDay = nullptr;
    m_selectionFocusDay = nullptr;
    m_keyboardFocusDay = nullptr;
    m_contextMonth = nullptr;
    m_contextDay = nullptr;
    for (INT_PTR i = 0; i < m_months.GetSize(); ++i)
        delete m_months[i];
    m_months.RemoveAll();
}

// The base class attaches first, since the renderer and the select tool made afterwards are given
// m_view.
int MonthMode::Attach(CWnd* view)
{
    const int result = AlbumViewMode::Attach(view);
    m_renderer = CreateRenderer();
    m_contentHelper = CreateContentHelper();
    AlbumViewMode::SetActiveTool(CreateSelectTool());
    return result;
}

AlbumModeRenderer* MonthMode::CreateRenderer()
{
    return new MonthModeRenderer(m_view, this);
}

AlbumModeContentHelper* MonthMode::CreateContentHelper()
{
    auto* helper = new MonthModeContentHelper;
    helper->Bind(this);
    return helper;
}

MonthModeDateBanner* MonthMode::CreateDateBanner()
{
    return new MonthModeDateBanner;
}

AlbumModeTool* MonthMode::CreateSelectTool()
{
    return new MonthModeSelectTool(m_view, this);
}

MonthModeLayout* MonthMode::CreateLayout()
{
    return new MonthModeLayout;
}

namespace {

// One maker shared by every MonthMode; null means no extra command target.
MonthMode::CommandTargetMaker g_monthTargetMaker = nullptr;

} // namespace

// Takes effect only for modes whose CreateCommandTargets runs later; a second call replaces the
// first maker.
void MonthMode::SetCommandTargetMaker(CommandTargetMaker maker)
{
    g_monthTargetMaker = maker;
}

// The result is the base class's alone: a maker that is not set, or that returns null, does not
// make the call fail.
BOOL MonthMode::CreateCommandTargets()
{
    const BOOL result = AlbumViewMode::CreateCommandTargets();
    if (g_monthTargetMaker != nullptr)
        if (OUICmdTarget* target = g_monthTargetMaker(this))
            m_commandTargets.Add(target);
    return result;
}

// Can run again on the same mode, as it deletes the previous layout, months and banner before
// replacing them. The order matters: the date must be settled before BuildMonths reads it, and the
// months must exist before their range is stored, items are placed or a day is selected.
void MonthMode::Activate()
{
    AlbumViewMode::Activate();
    if (const CurrentUser* user = User())
        m_currentDate = GetDayOfDate(user->GetMonthModeDate());
    // Today stands in when there is no user or the stored date is not valid.
    if (m_currentDate.GetStatus() != COleDateTime::valid)
        m_currentDate = GetDayOfDate(COleDateTime::GetCurrentTime());
    delete m_layout;
    m_layout = CreateLayout();
    m_layout->SetMode(this);
    DeleteMonths();
    BuildMonths();
    StoreShownDateRange();
    AddAllItems();
    SelectCurrentDay();
    delete m_banner;
    m_banner = CreateDateBanner();
    if (m_banner != nullptr) {
        m_banner->Attach(this);
        m_banner->SetDate(m_currentDate);
    }
    // The full count waits for a BannerTimer tick in OnNotify. Until then RefreshBanner only
    // restarts that timer, so the layout passes below do not each count the items.
    m_bannerCountDue = m_banner != nullptr ? TRUE : FALSE;
    ApplyArrangement();
    m_layout->SetSize(GetClientRect().Size());
    m_layout->UpdateIfDirty();
    // The layout refreshes the banner itself unless a resize is under way.
    RecalcLayout();
    if (m_sizing)
        RefreshBanner();
    Rehover();
}

// Appends one month starting on day 1 of the current date's month. It does not empty the list, so
// the caller runs DeleteMonths first.
void MonthMode::BuildMonths()
{
    auto* month = new MonthModeItem;
    m_months.Add(month);
    month->Build(this, COleDateTime(m_currentDate.GetYear(), m_currentDate.GetMonth(), 1, 0, 0, 0));
}

// Reads the range from m_months, so it belongs after BuildMonths.
void MonthMode::StoreShownDateRange() const
{
    CurrentUser* user = User();
    if (user == nullptr)
        return;
    COleDateTime from, to;
    GetShownDateRange(from, to);
    user->SetMonthModeDateRangeFrom(from);
    user->SetMonthModeDateRangeTo(to);
}

// Reuses the month objects instead of rebuilding them. A date in the month already shown is
// ignored even if the day differs: going from 3 May to 20 May leaves m_currentDate at 3 May.
void MonthMode::SetMonth(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid ||
        (date.GetYear() == m_currentDate.GetYear() && date.GetMonth() == m_currentDate.GetMonth()))
        return;
    m_currentDate = GetDayOfDate(date);
    const int year = m_currentDate.GetYear();
    for (int i = 0; i < GetMonthCount(); ++i) {
        const int month = m_currentDate.GetMonth() + i;
        // Months count on from the current one, so a third month after November would be number
        // 13, which makes no date; such a slot is passed over.
        if (month <= 12)
            m_months[i]->SetMonth(COleDateTime(year, month, 1, 0, 0, 0));
    }
    AddAllItems();
    SelectCurrentDay();
    if (m_banner != nullptr)
        m_banner->SetDate(m_currentDate);
    // Both timers start together, but OnNotify passes over the bar ticks until the slide has
    // stopped its own timer.
    StartTimer(BannerStepTimer, static_cast<UINT>(m_bannerStepPeriod));
    StartTimer(BannerTimer, static_cast<UINT>(m_bannerPeriod));
    Rehover();
}

// Puts the selection, the selection focus and the keyboard focus on the current date's day in one
// command session, so that all three agree. Nothing changes when that date has no day among the
// shown months.
void MonthMode::SelectCurrentDay()
{
    MonthModeItem* month = GetMonth(GetMonthIndexOfDate(m_currentDate));
    MonthModeItemDay* day = month != nullptr ? month->GetDay(month->GetDayIndexOfDate(m_currentDate)) : nullptr;
    if (day == nullptr)
        return;
    Kernel::CPtr<CmdSession> session = new CmdSession(105);
    session->Add(new CmdMonthModeSelectionSet(this, 105, FALSE, day), TRUE);
    session->Add(new CmdMonthModeItemDaySelectionFocus(this, 106, FALSE, day), TRUE);
    session->Add(new CmdMonthModeItemDayKeyboardFocus(this, 180, FALSE, day), TRUE);
    session->Do();
}

// The range runs from the start of the first month to the end of the last, which relies on
// m_months being in date order. With no months both ends come back invalid.
void MonthMode::GetShownDateRange(COleDateTime& from, COleDateTime& to) const
{
    if (m_months.GetSize() == 0) {
        from = GetInvalidMonthModeDate();
        to = GetInvalidMonthModeDate();
        return;
    }
    // Takes the end of each month's range that is not wanted.
    COleDateTime unused;
    m_months[0]->GetDateRange(from, unused);
    m_months[m_months.GetSize() - 1]->GetDateRange(unused, to);
}

// Any index out of range, including the -1 that the lookups below return for "not found", gives
// null, so the calls can be chained.
MonthModeItem* MonthMode::GetMonth(int index) const
{
    return index >= 0 && index < m_months.GetSize() ? m_months[index] : nullptr;
}

int MonthMode::GetMonthIndex(const MonthModeItem* month) const
{
    return month != nullptr ? GetMonthIndexOfDate(month->GetFirstDay()) : -1;
}

// Works out the index by subtraction, so it relies on the months following each other within the
// current year. With March to May shown, April gives 4 - 3 = 1 and June gives -1.
int MonthMode::GetMonthIndexOfDate(const COleDateTime& date) const
{
    if (m_months.GetSize() == 0 || date.GetStatus() != COleDateTime::valid || date.GetYear() != m_currentDate.GetYear())
        return -1;
    const int first = m_months[0]->GetFirstDay().GetMonth();
    const int last = m_months[m_months.GetSize() - 1]->GetFirstDay().GetMonth();
    return date.GetMonth() >= first && date.GetMonth() <= last ? date.GetMonth() - first : -1;
}

// Compares year and month with each shown month in turn; an item without a valid date, or from
// another year, gives -1.
int MonthMode::GetMonthIndexOfItem(const AlbumItem* item) const
{
    const COleDateTime date = GetMonthModeItemDate(item);
    if (date.GetStatus() != COleDateTime::valid || date.GetYear() != m_currentDate.GetYear())
        return -1;
    for (int i = 0; i < GetMonthCount(); ++i) {
        const COleDateTime& first = m_months[i]->GetFirstDay();
        if (first.GetYear() == date.GetYear() && first.GetMonth() == date.GetMonth())
            return i;
    }
    return -1;
}

MonthModeItemDay* MonthMode::FindDayOfDate(const COleDateTime& date) const
{
    const MonthModeItem* month = GetMonth(GetMonthIndexOfDate(date));
    return month != nullptr ? month->GetDay(month->GetDayIndexOfDate(date)) : nullptr;
}

// Works in three steps: the walk cuts the album into runs of items that share a day, the runs are
// grouped by day, and each day is handed its items, sorted first where needed. Every placed item
// carries one reference taken here, which AdoptDayItems must pass on or release.
void MonthMode::AddAllItems()
{
    if (g_pAlbumDoc == nullptr || m_months.GetSize() == 0)
        return;
    // Only the shown months' items are placed, not every year of a large album; each item's date
    // is read once and the item goes straight to its day, so no sort by date and no second walk
    // of the day's items is needed. Where the album's display order sorts by that same date, the
    // walk also sees whether each day's items come in display order, and a day takes them as
    // they are. The walk takes each item's reference while it has the item at hand.
    COleDateTime from, to;
    GetShownDateRange(from, to);
    // From 1899-12-30 on a date's plain value orders as CompareAlbumDates does; a large album's
    // walk compares those values and leaves the full comparison to earlier dates.
    const double fromValue = static_cast<double>(from);
    const double toValue = static_cast<double>(to);
    // Before 1899-12-30 the time fraction counts away from zero: -1.25 is 6:00 and -1.75 is 18:00
    // of the same day, so the later time has the smaller value and plain comparison would fail.
    const bool plainRange =
        from.GetStatus() == COleDateTime::valid && to.GetStatus() == COleDateTime::valid && fromValue >= 0.0;
    const auto outside = [&](const COleDateTime& date) {
        const double value = static_cast<double>(date);
        if (plainRange && date.GetStatus() == COleDateTime::valid && value >= 0.0)
            return value < fromValue || value > toValue;
        return CompareAlbumDates(date, from) < 0 || CompareAlbumDates(date, to) > 0;
    };
    const int dateType = GetMonthModeDateType();
    const int sortDateType = GetDisplaySortDateType(g_pAlbumDoc->GetItemDateKind());
    // True when this walk can settle the display order: either no date takes part in it and album
    // position alone decides, or it uses the very date that places the items. Otherwise the days
    // get their items with no promise of order.
    const bool keyed = sortDateType < 0 || sortDateType == dateType;
    // A run of items of one day that follow each other in the album.
    struct Run {
        // Null when no shown day has this date; the run is kept so that the items after it on the
        // same date are skipped without another lookup.
        MonthModeItemDay* day;
        // begin and end are indexes into placed, with end one past the last item.
        std::size_t begin;
        std::size_t end;
        bool inOrder;
    };
    std::vector<AlbumItem*> placed;
    std::vector<Run> runs;
    const int count = g_pAlbumDoc->GetItemCount();
    placed.reserve(static_cast<std::size_t>(count));
    // Negative keys are skipped below, so -1 matches no real key and the first item kept opens a
    // run.
    int lastKey = -1;
    double lastSortKey = 0.0;
    int lastPosition = 0;
    DayKeyCache days;
    AlbumItem** data = g_pAlbumDoc->GetItemData();
    for (int i = 0; i < count; ++i) {
        AlbumItem* item = data[i];
        const COleDateTime date = GetItemLocalDate(item, dateType);
        if (outside(date))
            continue;
        const int key = days.KeyOf(date);
        if (key < 0)
            continue;
        if (key != lastKey) {
            lastKey = key;
            // The day is looked up once for each run, not once for each item.
            runs.push_back({FindDayOfDate(date), placed.size(), placed.size(), true});
        }
        Run& run = runs.back();
        if (run.day == nullptr)
            continue;
        const double sortKey = sortDateType < 0 ? 0.0 : AlbumDateKey(date);
        const int position = item->GetAlbumPosition();
        // The first item of a run has nothing to be compared with. After that, a smaller date key,
        // or an equal key with a lower album position, marks the run as unsorted: keys 5.2, 5.4,
        // 5.3 fail at the third.
        if (run.end > run.begin && (sortKey < lastSortKey || (sortKey == lastSortKey && position < lastPosition)))
            run.inOrder = false;
        lastSortKey = sortKey;
        lastPosition = position;
        item->AddRef();
        placed.push_back(item);
        run.end = placed.size();
    }
    // Holds pointers into runs, so nothing may be added to runs from here on.
    std::map<MonthModeItemDay*, std::vector<const Run*>> runsOfDay;
    for (const Run& run : runs)
        if (run.day != nullptr && run.end > run.begin)
            runsOfDay[run.day].push_back(&run);
    for (auto& [day, dayRuns] : runsOfDay) {
        // A day with a single run is passed straight out of placed, without a copy, if it is in
        // order or if order does not matter.
        if (dayRuns.size() == 1 && (dayRuns[0]->inOrder || !keyed)) {
            const Run& run = *dayRuns[0];
            AdoptDayItems(day, placed.data() + run.begin, static_cast<INT_PTR>(run.end - run.begin), keyed);
            continue;
        }
        // Album order 3 May, 4 May, 3 May gives two runs for 3 May. They are joined here, and even
        // if each is in order the joined list may not be.
        std::vector<AlbumItem*> items;
        for (const Run* run : dayRuns)
            items.insert(items.end(), placed.begin() + static_cast<std::ptrdiff_t>(run->begin),
                         placed.begin() + static_cast<std::ptrdiff_t>(run->end));
        if (keyed)
            SortDayItems(items, sortDateType);
        AdoptDayItems(day, items.data(), static_cast<INT_PTR>(items.size()), keyed);
    }
    // Only starts the status timer; the watch list is rebuilt when it fires.
    OnDeviceChange(FALSE);
    ScheduleThumbnailLoad();
}

// Reads each item's date once into a key, then orders by key and, for equal keys, by album
// position. AddAllItems tests its runs by the same rule, so a change to one must be made to the
// other.
void MonthMode::SortDayItems(std::vector<AlbumItem*>& items, int sortDateType)
{
    struct Dated {
        double key;
        int position;
        AlbumItem* item;
    };
    std::vector<Dated> dated;
    dated.reserve(items.size());
    for (AlbumItem* item : items)
        dated.push_back({sortDateType < 0 ? 0.0 : AlbumDateKey(GetItemLocalDate(item, sortDateType)),
                         item->GetAlbumPosition(), item});
    const auto before = [](const Dated& a, const Dated& b) {
        return a.key < b.key || (a.key == b.key && a.position < b.position);
    };
    // A day's items mostly come in display order already.
    if (std::is_sorted(dated.begin(), dated.end(), before))
        return;
    std::stable_sort(dated.begin(), dated.end(), before);
    for (std::size_t i = 0; i < dated.size(); ++i)
        items[i] = dated[i].item;
}

// Each item arrives with the reference AddAllItems took. On the display-order path nothing is
// released here, so that reference goes along with the item; on the other path it is given back
// below.
void MonthMode::AdoptDayItems(MonthModeItemDay* day, AlbumItem* const* items, INT_PTR count, bool inDisplayOrder)
{
    if (inDisplayOrder) {
        day->AdoptDatedItemsInDisplayOrder(items, count);
        return;
    }
    CPtrArray list;
    list.SetSize(count);
    for (INT_PTR i = 0; i < count; ++i)
        list[i] = items[i];
    day->AddDatedItems(list);
    // Released only after the day has been given the list, so every item stays alive during that
    // call.
    for (INT_PTR i = 0; i < count; ++i)
        items[i]->Release();
}

void MonthMode::AddItems(CPtrArray& items, BOOL sort)
{
    if (m_months.GetSize() == 0)
        return;
    // Sorts the caller's own array once for all months, which is why each month is then told not
    // to sort.
    if (sort)
        SortByMonthModeDate(items);
    for (INT_PTR i = 0; i < m_months.GetSize(); ++i)
        m_months[i]->AddItems(items, FALSE);
    OnDeviceChange(FALSE);
    ScheduleThumbnailLoad();
}

void MonthMode::RemoveItems(CPtrArray& items, BOOL sort)
{
    if (m_months.GetSize() == 0)
        return;
    if (sort)
        SortByMonthModeDate(items);
    for (INT_PTR i = 0; i < m_months.GetSize(); ++i)
        m_months[i]->RemoveItems(items, FALSE);
    OnDeviceChange(FALSE);
    ScheduleThumbnailLoad();
}

// Each flag asks for its own step. The items are used only by RefreshPlace; the other steps go
// through every shown month whatever the list holds.
void MonthMode::RefreshItems(CPtrArray& items, int flags)
{
    for (INT_PTR m = 0; m < m_months.GetSize(); ++m) {
        MonthModeItem* month = m_months[m];
        // Stale items go first, so the layouts are redone, and new items placed, without them.
        if (flags & RefreshStale)
            month->RemoveStaleItems();
        for (int d = 0; d < MonthModeItem::DayCellCount; ++d) {
            MonthModeItemDay* day = month->GetDay(d);
            if (day == nullptr)
                continue;
            if ((flags & RefreshLayouts) && day->GetLayout() != nullptr) {
                // UpdateIfDirty alone would leave a layout that is not marked dirty as it is.
                day->GetLayout()->SetDirty();
                day->GetLayout()->UpdateIfDirty();
            }
            if ((flags & RefreshPictures) && day->GetPictureKey() != GUID_NULL) {
                // The cache entry has to go before the key is cleared, as the day's key is what
                // finds it.
                m_thumbnailCache->RemoveItem(day->GetPictureKey());
                day->SetPictureKey(GUID_NULL);
            }
        }
        if (flags & RefreshComposites)
            month->ClearComposites();
    }
    if (flags & RefreshPlace)
        AddItems(items, TRUE);
    if (flags & RefreshStatus)
        OnDeviceChange(TRUE);
    InvalidateView();
    Rehover();
}

// With a list the new items are added to the existing counts; with null everything is counted
// afresh. While the first count is still due neither happens, because that count will cover all
// items. The timer restarts in each case so the bars move to their new values.
void MonthMode::RefreshBanner(const CPtrArray* added)
{
    if (m_banner != nullptr && !m_bannerCountDue) {
        if (added != nullptr)
            m_banner->AddToCounts(*added);
        else
            m_banner->UpdateCounts();
    }
    StartTimer(BannerTimer, static_cast<UINT>(m_bannerPeriod));
}

// Each call starts the delay over, so a burst of changes leads to one load after the last of them.
void MonthMode::ScheduleThumbnailLoad()
{
    StartTimer(ThumbnailTimer, static_cast<UINT>(m_thumbnailDelay));
}

// Stops a running timer of the same key first, so the period begins again. The arguments are key
// then period here but period then key on the notify window; both are UINT, so the compiler would
// not catch a swap.
void MonthMode::StartTimer(UINT key, UINT period)
{
    if (m_notifyWindow == nullptr)
        return;
    m_notifyWindow->StopTimer(key);
    m_notifyWindow->StartTimer(period, key);
}

void MonthMode::StopTimer(UINT key)
{
    if (m_notifyWindow != nullptr)
        m_notifyWindow->StopTimer(key);
}

void MonthMode::OnNotify(UINT key)
{
    auto repaintBanner = [this] {
        Rehover();
        if (m_view == nullptr || m_view->GetSafeHwnd() == nullptr || m_layout == nullptr)
            return;
        CRect banner = m_layout->GetBannerRect();
        ModeToClientRect(banner);
        // The layout's rectangle is in mode coordinates and had to be converted for the window.
        // UpdateWindow then paints at once, so that each animation step is seen.
        m_view->InvalidateRect(&banner, TRUE);
        m_view->UpdateWindow();
    };
    switch (key) {
    case BannerStepTimer:
        // A true result from Slide means the strip has arrived; without a banner there is nothing
        // to move, and the timer stops as well.
        if (m_banner == nullptr || m_banner->Slide(AnimationStep))
            StopTimer(BannerStepTimer);
        repaintBanner();
        break;
    case BannerTimer:
        // The bars wait while the strip still slides.
        if (m_notifyWindow->HasTimer(BannerStepTimer))
            break;
        // The first tick with the strip at rest makes the count that Activate put off, just before
        // the bars take their first step.
        if (m_banner != nullptr && m_bannerCountDue)
            m_banner->UpdateCounts();
        m_bannerCountDue = FALSE;
        if (m_banner == nullptr || m_banner->AnimateBars(AnimationStep))
            StopTimer(BannerTimer);
        repaintBanner();
        break;
    case StatusRecheckTimer:
        // This timer and the thumbnail timer are meant to fire once. Stopping before the work, not
        // after it, keeps a timer alive if the work starts it again.
        StopTimer(StatusRecheckTimer);
        OnDeviceChange(TRUE);
        break;
    case ThumbnailTimer:
        StopTimer(ThumbnailTimer);
        LoadDayPictures();
        break;
    default:
        break;
    }
}

// FALSE only restarts the delay, which gathers several changes into one check. TRUE collects the
// items of all days and hands the watcher the complete list.
void MonthMode::OnDeviceChange(BOOL now)
{
    if (!now) {
        StartTimer(StatusRecheckTimer, static_cast<UINT>(m_statusRecheckDelay));
        return;
    }
    if (m_itemWatcher == nullptr)
        return;
    CPtrArray shown;
    ForEachDay([&shown](MonthModeItemDay* day) {
        CPtrArray items;
        day->GetItems(items);
        shown.Append(items);
    });
    m_itemWatcher->SetWatchedItems(shown);
}

// An empty rectangle stands for a missing view or window, so callers can use the result without a
// test.
CRect MonthMode::GetClientRect() const
{
    CRect client(0, 0, 0, 0);
    if (m_view != nullptr && m_view->GetSafeHwnd() != nullptr)
        m_view->GetClientRect(&client);
    return client;
}

// Replays the tool's last pointer position, because the content under a still pointer may have
// changed.
void MonthMode::Rehover()
{
    if (m_activeTool != nullptr)
        m_activeTool->OnHover(m_activeTool->GetMessagePoint());
}

void MonthMode::InvalidateView()
{
    if (m_view != nullptr && m_view->GetSafeHwnd() != nullptr)
        m_view->Invalidate(TRUE);
}

void MonthMode::UpdateBannerRect()
{
    if (m_layout != nullptr && m_banner != nullptr)
        m_banner->SetSize(m_layout->GetBannerRect());
}

// Only the month arrangement is carried out here; a request for the year arrangement is refused
// with FALSE. RecalcLayout depends on that answer to decide whether to lay out again.
BOOL MonthMode::SetYearArrangement(BOOL year)
{
    if (year)
        return FALSE;
    if (m_layout != nullptr) {
        m_layout->SetYearArrangement(FALSE);
        m_layout->UpdateIfDirty();
    }
    for (INT_PTR i = 0; i < m_months.GetSize(); ++i) {
        m_months[i]->SetCompact(FALSE);
        if (m_months[i]->GetLayout() != nullptr)
            m_months[i]->GetLayout()->UpdateIfDirty();
    }
    ScheduleThumbnailLoad();
    return TRUE;
}

void MonthMode::ApplyArrangement()
{
    SetYearArrangement(FALSE);
}

// Sizes flow downwards: the mode's layout gives each month its rectangle, the months take their
// sizes, the text sizes follow, and only then are the month layouts redone. Moving a step up would
// make it work with the sizes of the previous pass.
void MonthMode::RecalcLayout()
{
    ForgetFailedDayPictures();
    if (m_layout == nullptr) {
        AlbumViewMode::RecalcLayout();
        return;
    }
    m_layout->SetSize(GetClientRect().Size());
    m_layout->UpdateIfDirty();
    UpdateBannerRect();
    for (int i = 0; i < GetMonthCount(); ++i) {
        CRect rect;
        if (m_layout->GetMonthRect(i, rect))
            m_months[i]->SetSize(rect.Size());
    }
    UpdateTextSizes();
    for (INT_PTR i = 0; i < m_months.GetSize(); ++i) {
        if (MonthModeItemLayout* layout = m_months[i]->GetLayout()) {
            layout->SetDirty();
            layout->UpdateIfDirty();
        }
    }
    const CSize cell = m_layout->GetCellSize(FALSE);
    const CSize threshold = m_layout->GetArrangementThreshold();
    // Both sides must exceed the threshold: against 80 by 60, a cell of 100 by 50 is not larger.
    const BOOL larger = cell.cx > threshold.cx && cell.cy > threshold.cy;
    // Equality means the arrangement does not suit the cells: large cells in the year arrangement,
    // or small ones in the month arrangement. In the second case SetYearArrangement(TRUE) returns
    // FALSE and the pass goes on; only a switch that was made starts a new pass.
    if (larger == m_layout->IsYearArrangement() && SetYearArrangement(larger ? FALSE : TRUE)) {
        RecalcLayout();
        return;
    }
    // During a resize the counting is left out; OnSizingChanged catches up when the resize ends.
    if (!m_sizing)
        RefreshBanner();
    AlbumViewMode::RecalcLayout();
    ScheduleThumbnailLoad();
}

void MonthMode::OnSizingChanged(BOOL sizing)
{
    AlbumViewMode::OnSizingChanged(sizing);
    m_sizing = sizing;
    RefreshBanner();
}

void MonthMode::UpdateScrollBars()
{
    BaseView* view = AsBaseView(m_view);
    if (view == nullptr || view->GetSafeHwnd() == nullptr || m_layout == nullptr)
        return;
    const CRect client = GetClientRect();
    const CRect& extent = m_layout->GetExtent();
    // A bar is touched only when its state has to change.
    auto update = [view](int bar, BOOL smaller) {
        const BOOL visible = IsBarVisible(view, bar);
        if (smaller && !visible) {
            ShowScrollBar(view->GetSafeHwnd(), bar, TRUE);
        } else if (!smaller && visible) {
            // The position returns to 0 before the bar is hidden; otherwise the content would stay
            // shifted with no bar to bring it back.
            SetScrollPos(view->GetSafeHwnd(), bar, 0, TRUE);
            ShowScrollBar(view->GetSafeHwnd(), bar, FALSE);
        }
    };
    update(SB_HORZ, client.Width() < extent.right ? TRUE : FALSE);
    // The height is read again, since showing or hiding the horizontal bar has just changed the
    // client area.
    update(SB_VERT, GetClientRect().Height() < extent.bottom ? TRUE : FALSE);
}

void MonthMode::AdjustToScrollBars()
{
    if (m_layout == nullptr || m_view == nullptr)
        return;
    const CRect client = GetClientRect();
    for (int bar : {SB_HORZ, SB_VERT}) {
        if (!IsBarVisible(m_view, bar))
            continue;
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        // SIF_POS is left out, so the call does not set a new position from the zeroed nPos. The
        // page is the client size, which makes nMax - nPage the furthest position in
        // ScrolledPosition.
        info.fMask = SIF_PAGE | SIF_RANGE;
        info.nMin = 0;
        info.nMax = bar == SB_HORZ ? m_layout->GetExtent().right : m_layout->GetExtent().bottom;
        info.nPage = static_cast<UINT>(bar == SB_HORZ ? client.Width() : client.Height());
        SetScrollInfo(m_view->GetSafeHwnd(), bar, &info, TRUE);
    }
}

void MonthMode::ScrollVert(UINT code, SCROLLINFO* info)
{
    AlbumViewMode::ScrollVert(code, info);
    ScrollBar(SB_VERT, code, info);
}

void MonthMode::ScrollHorz(UINT code, SCROLLINFO* info)
{
    AlbumViewMode::ScrollHorz(code, info);
    ScrollBar(SB_HORZ, code, info);
}

// The caller fills in nPos, nMax and nPage, plus nTrackPos for the thumb codes. An unchanged
// position returns early without a repaint.
void MonthMode::ScrollBar(int bar, UINT code, SCROLLINFO* info)
{
    if (info == nullptr || !IsBarVisible(m_view, bar))
        return;
    const int position = ScrolledPosition(code, *info);
    if (position == info->nPos)
        return;
    SetScrollPos(m_view->GetSafeHwnd(), bar, position, TRUE);
    UpdateBannerRect();
    InvalidateView();
}

// Looks for the day whose last item is this one and scrolls to that day; for any other item the
// position stays as it is.
void MonthMode::EnsureItemVisible(AlbumItem* item)
{
    MonthModeItem* month = GetMonth(GetMonthIndexOfItem(item));
    if (month == nullptr)
        return;
    for (int d = 0; d < MonthModeItem::DayCellCount; ++d) {
        MonthModeItemDay* day = month->GetDay(d);
        if (day != nullptr && day->GetItemCount() > 0 && day->GetLastItem() == item) {
            EnsureDayVisible(day);
            return;
        }
    }
}

void MonthMode::EnsureDayVisible(MonthModeItemDay* day)
{
    if (day == nullptr || !day->IsValid() || m_layout == nullptr || m_view == nullptr)
        return;
    MonthModeItem* month = day->GetMonth();
    CRect monthRect, dayRect;
    if (month == nullptr || month->GetLayout() == nullptr || !m_layout->GetMonthRect(GetMonthIndex(month), monthRect) ||
        !month->GetLayout()->GetDayRect(month->GetDayIndex(day), dayRect))
        return;
    // The layout gives the day's rectangle relative to its month. This shift, and the conversion
    // of the client area below, bring both into mode coordinates so they can be compared.
    dayRect.OffsetRect(monthRect.TopLeft());
    CRect visible = GetClientRect();
    ClientToModeRect(visible);
    CRect common;
    common.IntersectRect(&visible, &dayRect);
    // An overlap as large as the day itself means the day is fully in view.
    if (common.Width() == dayRect.Width() && common.Height() == dayRect.Height())
        return;
    // Moves one bar just far enough. With 100 to 400 visible, a day at 380 to 450 and position
    // 100, the target is 100 + 450 - 400 = 150. The target goes into nTrackPos because that is the
    // field ScrolledPosition reads for SB_THUMBPOSITION. A day that sticks out on both sides is
    // aligned by its low edge.
    auto scroll = [this](int bar, int low, int high, int visibleLow, int visibleHigh) {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        GetScrollInfo(m_view->GetSafeHwnd(), bar, &info);
        if (low < visibleLow)
            info.nTrackPos = info.nPos + low - visibleLow;
        else if (high > visibleHigh)
            info.nTrackPos = info.nPos + high - visibleHigh;
        else
            return;
        if (bar == SB_VERT)
            ScrollVert(SB_THUMBPOSITION, &info);
        else
            ScrollHorz(SB_THUMBPOSITION, &info);
    };
    scroll(SB_VERT, dayRect.top, dayRect.bottom, visible.top, visible.bottom);
    scroll(SB_HORZ, dayRect.left, dayRect.right, visible.left, visible.right);
}

// Accepts only photos and videos whose file is present and readable and that hold no write lock.
// An item without a status is turned down, as its kind cannot be told.
BOOL MonthMode::IsThumbnailCandidate(AlbumItem* item)
{
    if (item == nullptr || item->GetStatus() == nullptr)
        return FALSE;
    const AlbumItemStatus* status = item->GetStatus();
    if ((status->GetKind() & (AlbumItemKind::Photo | AlbumItemKind::Video)) == 0)
        return FALSE;
    if (status->IsMissing() || !status->IsReadable())
        return FALSE;
    return (item->GetLockFlags() & AlbumItem::WriteLock) == 0 ? TRUE : FALSE;
}

BOOL MonthMode::PrepareContextMenuAt(const CPoint* screenPoint)
{
    const BOOL result = AlbumViewMode::PrepareContextMenuAt(screenPoint);
    // Cleared before the hit test, so a click that meets nothing does not keep the month and day
    // of an earlier menu.
    m_contextMonth = nullptr;
    m_contextDay = nullptr;
    if (screenPoint == nullptr || m_view == nullptr || m_layout == nullptr)
        return result;
    CPoint client = *screenPoint;
    m_view->ScreenToClient(&client);
    m_contextMonth = GetMonth(m_layout->HitTestMonth(client));
    if (m_contextMonth != nullptr && m_contextMonth->GetLayout() != nullptr)
        m_contextDay = m_contextMonth->GetDay(m_contextMonth->GetLayout()->HitTestDay(client));
    return result;
}

void MonthMode::OnContextMenu(CMenu** menu, CWnd* window, CPoint* screenPoint, BOOL* show, BOOL* sendCommand)
{
    AlbumViewMode::OnContextMenu(menu, window, screenPoint, show, sendCommand);
    // Stays -1 when no point is given as well as when the point meets no month; both lead to the
    // background menu.
    int index = -1;
    if (screenPoint != nullptr && m_view != nullptr && m_layout != nullptr) {
        CPoint client = *screenPoint;
        m_view->ScreenToClient(&client);
        index = m_layout->HitTestMonth(client);
    }
    if (index < 0)
        GetBackgroundContextMenu(menu, window, screenPoint, show, sendCommand);
    else if (PrepareContextMenuAt(screenPoint))
        GetDayContextMenu(menu, window, screenPoint, show, sendCommand);
    else if (show != nullptr)
        *show = FALSE;
}

void MonthMode::OnContextMenuClosed()
{
    m_contextMonth = nullptr;
    m_contextDay = nullptr;
}

void MonthMode::GetBackgroundContextMenu(CMenu** menu, CWnd*, CPoint* screenPoint, BOOL* show, BOOL*)
{
    if (screenPoint != nullptr && m_view != nullptr && m_layout != nullptr) {
        CPoint client = *screenPoint;
        m_view->ScreenToClient(&client);
        CRect banner = m_layout->GetBannerRect();
        // The banner's rectangle must be in client coordinates to be tested against the converted
        // point.
        ModeToClientRect(banner);
        if (banner.PtInRect(client)) {
            // The banner has no context menu: the menu is cleared and showing it is switched off,
            // each only if the caller passed a place for it.
            if (menu != nullptr)
                *menu = nullptr;
            if (show != nullptr)
                *show = FALSE;
            return;
        }
    }
    if (menu != nullptr)
        *menu = OUIMenuMgr::Instance()->GetDefaultMenu(MenuName);
}

// Uses the same menu as the background; what sets a day apart is m_contextDay, set beforehand by
// PrepareContextMenuAt.
void MonthMode::GetDayContextMenu(CMenu** menu, CWnd*, CPoint*, BOOL*, BOOL*)
{
    if (menu != nullptr)
        *menu = OUIMenuMgr::Instance()->GetDefaultMenu(MenuName);
}
