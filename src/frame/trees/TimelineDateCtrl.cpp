/*
 * Shows the dates of the timeline's photos as a tree of years, months and days, with a bar in each
 * row for its share of the photos. Items are dated and split by year here, and the year entries
 * spread them further down. The control owns the years in m_roots, kept in date order, and its
 * other pointers to an entry must be dropped through ForgetEntry before the entry is deleted.
 * Changes to the tree end in Refresh, which lays the rows out again, and painting uses the
 * rectangles set there. Adding and updating items do nothing unless a timeline mode is active.
 */
#include "src/frame/trees/TimelineDateCtrl.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/controls/ThemeBtnBarBkGnd.h"
#include "src/document/AlbumSorts.h"
#include "src/document/Cmd.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/TransformBlit.h"
#include "src/items/AlbumItem.h"
#include "src/views/AlbumModeContentHelper.h"
#include "src/views/AlbumViews.h"
#include "src/views/LumivaultView.h"
#include "src/views/photowell/PhotowellModeContentHelper.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/timeline/TimelineMode.h"

IMPLEMENT_DYNCREATE(TimelineDateCtrl, CWnd)

BEGIN_MESSAGE_MAP(TimelineDateCtrl, CWnd)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_CREATE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_KEYDOWN()
ON_WM_CONTEXTMENU()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_MESSAGE(TimelineDateCtrl::PaneQueryMessage, OnPaneQuery)
END_MESSAGE_MAP()

namespace {

// Null until SetTargetFactory is called. The constructor reads it once, so controls made earlier
// get no target.
TimelineDateCtrl::TargetFactory g_targetFactory = nullptr;

} // namespace

void TimelineDateCtrl::SetTargetFactory(TargetFactory factory)
{
    g_targetFactory = factory;
}

TimelineDateCtrl::TimelineDateCtrl()
    : TreeRowCtrl({HitNavigatorEntry, HitNavigatorLabel, HitNavigatorRight, HitNavigatorExpand, HitNavigatorCollapse})
{
    m_expandImage = AlbumModeContentHelper::LoadPicture(ExpandImageId);
    m_collapseImage = AlbumModeContentHelper::LoadPicture(CollapseImageId);
    if (g_targetFactory != nullptr) {
        // Notes whether a main frame existed when the target was made, because the destructor
        // decides by this who deletes it.
        m_targetListed = MainFrame::GetMainFrame() != nullptr ? TRUE : FALSE;
        m_target = g_targetFactory(this);
    }
}

TimelineDateCtrl::~TimelineDateCtrl()
{
    if (m_target != nullptr) {
        // A frame that listed the target deletes it itself once it goes first.
        MainFrame* frame = MainFrame::GetMainFrame();
        // A target made without a frame is deleted here in every case. A listed one is deleted
        // only while the frame still has it, so it isn't deleted twice.
        if (m_targetListed ? frame != nullptr && frame->HasCommandTarget(m_target) : TRUE)
            delete m_target;
        m_target = nullptr;
    }
    DeleteAllItems();
    m_hitTracker.reset();
}

int TimelineDateCtrl::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    CreateInputParts();
    m_collapseCursor = m_expandCursor = LoadCursor(GetLocResourceHandle(), MAKEINTRESOURCE(IDCUR_HAND));
    return 0;
}

TimelineMode* TimelineDateCtrl::GetActiveMode() const
{
    LumivaultView* view = GetAlbumView();
    AlbumViewMode* mode = view != nullptr ? view->GetMode() : nullptr;
    if (mode == nullptr || (mode->GetModeId() != ViewModeId::Timeline && mode->GetModeId() != ViewModeId::TimelineDate))
        return nullptr;
    return dynamic_cast<TimelineMode*>(mode);
}

COleDateTime TimelineDateCtrl::DateOf(AlbumItem* item)
{
    return GetItemLocalDate(item, g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetItemDateKind() : 0);
}

// Building.

void TimelineDateCtrl::FillFromActiveMode()
{
    TimelineMode* mode = GetActiveMode();
    if (mode == nullptr)
        return;
    CPtrArray items;
    for (int i = 0; i < mode->GetItemCount(); ++i)
        items.Add(mode->GetItem(i)->GetAlbumItem());
    // Hidden items go into the tree as well, so the counts cover more than the view shows at the
    // moment.
    const PhotowellModeItemArray& hidden = mode->GetHiddenItems();
    for (INT_PTR i = 0; i < hidden.GetSize(); ++i)
        items.Add(hidden[i]->GetAlbumItem());
    AddItems(items);
    RecalcColours();
    Refresh();
}

void TimelineDateCtrl::Rebuild()
{
    // Unlike FillFromActiveMode this starts from an empty tree and takes the document's items.
    // AddItems does nothing outside a timeline mode, so the tree is then left empty.
    DeleteAllItems();
    CPtrArray items;
    if (g_pAlbumDoc != nullptr)
        for (int i = 0; i < g_pAlbumDoc->GetItemCount(); ++i)
            items.Add(g_pAlbumDoc->GetItemAt(i));
    AddItems(items);
    Refresh();
}

void TimelineDateCtrl::DeleteAllItems()
{
    m_selectedItem = m_lastShownItem = m_selectionAtPress = nullptr;
    while (!m_roots.empty()) {
        TimelineDateCtrlItem* year = m_roots.back();
        m_roots.pop_back();
        ForgetEntry(year);
        delete year;
    }
}

TimelineDateCtrlItem* TimelineDateCtrl::GetYear(int index) const
{
    return index >= 0 && index < GetYearCount() ? m_roots[static_cast<size_t>(index)] : nullptr;
}

TimelineDateCtrlItem* TimelineDateCtrl::FindYear(int year) const
{
    int index = -1;
    TimelineDateCtrlItemSearch search;
    if (!search.Find(TRUE, m_roots.data(), COleDateTime(year, 1, 1, 0, 0, 0), GetYearCount(), &index))
        return nullptr;
    return m_roots[static_cast<size_t>(index)];
}

TimelineDateCtrlItem* TimelineDateCtrl::FindOrMakeYear(int year)
{
    if (TimelineDateCtrlItem* found = FindYear(year))
        return found;
    const COleDateTime date(year, 1, 1, 0, 0, 0);
    int index = 0;
    TimelineDateCtrlItemInsersionSearch search;
    // Gives the place that keeps m_roots in date order, which FindYear depends on.
    search.Find(TRUE, m_roots.data(), date, GetYearCount(), &index);
    auto* entry = new TimelineDateCtrlItem(this, nullptr, date);
    m_roots.insert(m_roots.begin() + index, entry);
    return entry;
}

void TimelineDateCtrl::RemoveEmptyYear(TimelineDateCtrlItem* year)
{
    if (year == nullptr || year->GetCount() > 0)
        return;
    // ForgetEntry asks the kept entries about their ancestors, so it must run while they still
    // exist. The caller must not use year after this method, as it may be gone.
    ForgetEntry(year);
    m_roots.erase(std::remove(m_roots.begin(), m_roots.end(), year), m_roots.end());
    delete year;
}

void TimelineDateCtrl::ForgetEntry(TimelineDateCtrlItem* entry)
{
    const auto gone = [entry](const TimelineDateCtrlItem* kept) {
        // A pointer to a month or day below the entry would dangle as well, so descendants are
        // dropped with it.
        return kept != nullptr && (kept == entry || kept->IsDescendantOf(entry));
    };
    for (TimelineDateCtrlItem** kept : {&m_selectedItem, &m_lastShownItem, &m_selectionAtPress})
        if (gone(*kept))
            *kept = nullptr;
    if (m_hitTracker != nullptr && gone(m_hitTracker->GetItem()))
        m_hitTracker->Forget(m_hitTracker->GetItem());
}

void TimelineDateCtrl::AddItems(const CPtrArray& items)
{
    if (GetActiveMode() == nullptr || items.GetSize() == 0)
        return;
    CPtrArray sorted;
    sorted.Copy(items);
    if (g_pAlbumDoc != nullptr)
        g_pAlbumDoc->SortItems(TRUE, sorted);
    std::vector<AlbumItem*> dated;
    std::vector<COleDateTime> dates;
    dated.reserve(static_cast<size_t>(sorted.GetSize()));
    dates.reserve(static_cast<size_t>(sorted.GetSize()));
    for (INT_PTR i = 0; i < sorted.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(sorted[i]);
        const COleDateTime date = item != nullptr ? DateOf(item) : COleDateTime();
        // An item without a valid date falls on no day.
        if (date.GetStatus() != COleDateTime::valid)
            continue;
        dated.push_back(item);
        dates.push_back(date);
    }
    const int count = static_cast<int>(dated.size());
    for (int start = 0; start < count;) {
        // Neighbours of the same year go over in one call. Years 2018, 2018, 2019 give start 0 and
        // end 2 for the first batch, then start 2 and end 3 for the second. A year that turns up
        // again later is found by FindOrMakeYear and gets a further batch.
        int end = start + 1;
        while (end < count && dates[static_cast<size_t>(end)].GetYear() == dates[static_cast<size_t>(start)].GetYear())
            ++end;
        FindOrMakeYear(dates[static_cast<size_t>(start)].GetYear())
            ->AddItems(dated.data() + start, dates.data() + start, end - start);
        start = end;
    }
    Refresh();
}

void TimelineDateCtrl::RemoveItems(const CPtrArray& items)
{
    std::vector<AlbumItem*> left;
    left.reserve(static_cast<size_t>(items.GetSize()));
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        left.push_back(static_cast<AlbumItem*>(items[i]));
    // Goes backwards because RemoveEmptyYear may erase the current year: with three years,
    // dropping index 2 leaves 1 and 0 in place. The loop stops early once no item is left to find.
    for (int i = GetYearCount() - 1; i >= 0 && !left.empty(); --i) {
        TimelineDateCtrlItem* year = m_roots[static_cast<size_t>(i)];
        year->RemoveItems(left);
        RemoveEmptyYear(year);
    }
    Refresh();
}

void TimelineDateCtrl::UpdateItems(const CPtrArray& items)
{
    if (GetActiveMode() == nullptr)
        return;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        if (item == nullptr)
            continue;
        const COleDateTime date = DateOf(item);
        // The holder is searched by item and not by date, since the item may now have a date that
        // no longer leads to the year it sits in.
        const auto holder = std::find_if(m_roots.begin(), m_roots.end(),
                                         [item](TimelineDateCtrlItem* year) { return year->ContainsItem(item); });
        TimelineDateCtrlItem* year = holder != m_roots.end() ? *holder : nullptr;
        if (year != nullptr) {
            TimelineDateCtrlItem* day = year->FindDayOf(item);
            // Only year, month and day are compared, so a new time on the same day moves nothing.
            if (day != nullptr && date.GetStatus() == COleDateTime::valid && day->GetDate().GetYear() == date.GetYear() &&
                day->GetDate().GetMonth() == date.GetMonth() && day->GetDate().GetDay() == date.GetDay())
                continue;
        }
        // Our reference may be the one that keeps the item while it moves.
        item->AddRef();
        if (year != nullptr) {
            year->RemoveItem(item);
            // The year may be deleted here even if the new date falls in the same year;
            // FindOrMakeYear then makes a new entry.
            RemoveEmptyYear(year);
        }
        if (date.GetStatus() == COleDateTime::valid)
            FindOrMakeYear(date.GetYear())->AddItem(item, date);
        item->Release();
    }
    Refresh();
}

void TimelineDateCtrl::RecalcColours()
{
    TimelineMode* mode = GetActiveMode();
    if (mode == nullptr)
        return;
    m_fillColour = PhotowellModeContentHelper::SelectionColour | 0xFF000000;
    m_emptyColour = TreeRowParts::EmptyBarColour();
    TreeRowParts::RecolourGlyphs({m_expandImage.GetPtr(), m_collapseImage.GetPtr()}, m_imageShadow);
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

// Expanding and collapsing.

void TimelineDateCtrl::Refresh()
{
    // Callers change the entries first and call this afterwards, since rows are drawn from the
    // rectangles RecalcLayout sets. Before the window exists the layout is still made, but nothing
    // is repainted.
    UpdateLastShownItem();
    RecalcLayout();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void TimelineDateCtrl::SetSelectedItem(TimelineDateCtrlItem* entry)
{
    m_selectedItem = entry;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void TimelineDateCtrl::Expand(TimelineDateCtrlItem* entry)
{
    if (entry == nullptr)
        return;
    entry->SetExpanded(TRUE);
    Refresh();
}

void TimelineDateCtrl::Collapse(TimelineDateCtrlItem* entry)
{
    if (entry == nullptr || GetActiveMode() == nullptr)
        return;
    entry->SetExpanded(FALSE);
    // A selection hidden by the collapse moves up to the entry that hides it.
    if (m_selectedItem != nullptr && m_selectedItem->IsDescendantOf(entry)) {
        Kernel::CPtr<CmdTimelineDateCtrlSelection> select =
            new CmdTimelineDateCtrlSelection(IDS_DATE_CTRL_SELECTION, FALSE, this, entry);
        select->Do();
    }
    Refresh();
}

void TimelineDateCtrl::CollectCollapsed(std::vector<TimelineDateCtrlItem*>& out) const
{
    // A stack walks the tree without recursion. Years and children are pushed last to first, so
    // they come off in tree order. The children of a collapsed entry are visited too, so hidden
    // collapsed entries are listed.
    std::vector<TimelineDateCtrlItem*> pending(m_roots.rbegin(), m_roots.rend());
    while (!pending.empty()) {
        TimelineDateCtrlItem* entry = pending.back();
        pending.pop_back();
        if (!entry->IsExpanded())
            out.push_back(entry);
        for (int i = entry->GetChildCount() - 1; i >= 0; --i)
            pending.push_back(entry->GetChild(i));
    }
}

void TimelineDateCtrl::CollectExpanded(std::vector<TimelineDateCtrlItem*>& out) const
{
    std::vector<TimelineDateCtrlItem*> pending(m_roots.rbegin(), m_roots.rend());
    while (!pending.empty()) {
        TimelineDateCtrlItem* entry = pending.back();
        pending.pop_back();
        // Nothing below a collapsed entry is looked at. An expanded month in a collapsed year
        // isn't listed, so CollapseAll doesn't touch it.
        if (!entry->IsExpanded())
            continue;
        out.push_back(entry);
        for (int i = entry->GetChildCount() - 1; i >= 0; --i)
            pending.push_back(entry->GetChild(i));
    }
}

void TimelineDateCtrl::ExpandAll()
{
    // Days too take the flag, though they have nothing to open. One layout for all.
    std::vector<TimelineDateCtrlItem*> entries;
    CollectCollapsed(entries);
    for (TimelineDateCtrlItem* entry : entries)
        entry->SetExpanded(TRUE);
    if (!entries.empty())
        Refresh();
}

void TimelineDateCtrl::CollapseAll()
{
    if (GetActiveMode() == nullptr)
        return;
    std::vector<TimelineDateCtrlItem*> entries;
    CollectExpanded(entries);
    if (entries.empty())
        return;
    // In tree order the outermost entry above the selection collapses first and takes it.
    TimelineDateCtrlItem* takes = nullptr;
    for (TimelineDateCtrlItem* entry : entries)
        if (takes == nullptr && m_selectedItem != nullptr && m_selectedItem->IsDescendantOf(entry))
            takes = entry;
    for (TimelineDateCtrlItem* entry : entries)
        entry->SetExpanded(FALSE);
    if (takes != nullptr) {
        Kernel::CPtr<CmdTimelineDateCtrlSelection> select =
            new CmdTimelineDateCtrlSelection(IDS_DATE_CTRL_SELECTION, FALSE, this, takes);
        select->Do();
    }
    Refresh();
}

int TimelineDateCtrl::CountExpanded() const
{
    std::vector<TimelineDateCtrlItem*> entries;
    CollectExpanded(entries);
    return static_cast<int>(entries.size());
}

int TimelineDateCtrl::CountCollapsed() const
{
    // This also counts hidden entries, which CountExpanded does not, so the two need not add up to
    // all entries. A collapsed year with one expanded month that holds one collapsed day gives 2
    // collapsed and 0 expanded for 3 entries.
    std::vector<TimelineDateCtrlItem*> entries;
    CollectCollapsed(entries);
    return static_cast<int>(entries.size());
}

void TimelineDateCtrl::ShowSelectedItems()
{
    TimelineMode* mode = GetActiveMode();
    if (mode == nullptr || mode->GetSelection().GetCount() == 0)
        return;
    PhotowellModeItemArray selected;
    for (int i = 0; i < mode->GetSelection().GetCount(); ++i)
        selected.Add(mode->GetSelection().GetAt(i));
    // A local array is sorted, so the mode's selection keeps its order, and selected[0] becomes
    // the item whose day is revealed at the end.
    mode->SortItemsByDateType(TRUE, selected);
    BOOL opened = FALSE;
    for (INT_PTR i = 0; i < selected.GetSize(); ++i) {
        const COleDateTime date = DateOf(selected[i]->GetAlbumItem());
        TimelineDateCtrlItem* year = FindYear(date.GetYear());
        if (year == nullptr)
            continue;
        TimelineDateCtrlItem* month = year->FindChild(COleDateTime(date.GetYear(), date.GetMonth(), 1, 0, 0, 0));
        for (TimelineDateCtrlItem* entry : {year, month})
            if (entry != nullptr && !entry->IsExpanded()) {
                entry->SetExpanded(TRUE);
                opened = TRUE;
            }
    }
    // The rows must have their new rectangles before the day is revealed, because a row under a
    // collapsed entry has an empty one.
    if (opened)
        Refresh();
    const COleDateTime first = DateOf(selected[0]->GetAlbumItem());
    TimelineDateCtrlItem* year = FindYear(first.GetYear());
    TimelineDateCtrlItem* month =
        year != nullptr ? year->FindChild(COleDateTime(first.GetYear(), first.GetMonth(), 1, 0, 0, 0)) : nullptr;
    TimelineDateCtrlItem* day =
        month != nullptr ? month->FindChild(COleDateTime(first.GetYear(), first.GetMonth(), first.GetDay(), 0, 0, 0))
                         : nullptr;
    if (day == nullptr)
        return;
    Kernel::CPtr<CmdTimelineDateCtrlEnsureVisible> reveal =
        new CmdTimelineDateCtrlEnsureVisible(IDS_DATE_CTRL_ENSURE_VISIBLE, FALSE, this, day);
    reveal->Do();
}

// Layout.

int TimelineDateCtrl::ImageWidth() const
{
    return TreeRowParts::SizeOf(m_collapseImage.GetPtr()).cx;
}

void TimelineDateCtrl::RecalcLayout()
{
    // The widest reach of a shown label, with its depth.
    int widest = 0, reach = -1;
    m_referenceDepth = 0;
    std::vector<TimelineDateCtrlItem*> pending(m_roots.rbegin(), m_roots.rend());
    while (!pending.empty()) {
        TimelineDateCtrlItem* entry = pending.back();
        pending.pop_back();
        const int depth = entry->GetDepth();
        // A label reaches as far as its indent plus its width. With an indent of 10, a year label
        // of 60 reaches 60 and a day label of 45 at depth 2 reaches 65, so the day sets widest to
        // 45 and the reference depth to 2.
        const int here = entry->GetLabelExtent().cx + depth * m_indent;
        if (here > reach) {
            reach = here;
            widest = entry->GetLabelExtent().cx;
            m_referenceDepth = depth;
        }
        // Labels below a collapsed entry are not shown and must not widen the column.
        if (entry->IsExpanded())
            for (int i = entry->GetChildCount() - 1; i >= 0; --i)
                pending.push_back(entry->GetChild(i));
    }
    CRect client(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&client);
    const int image = ImageWidth();
    const int available =
        client.Width() - (m_leftMargin + m_labelGap + m_barGap + image + m_rightMargin) - m_referenceDepth * m_indent;
    m_labelWidth = widest;
    // The label gives way first, so that the bar keeps its minimum: with 200 available, a minimum
    // bar of 60 and a label of 170, the label gets 140 and the bar 60. In a very narrow window
    // both stay at their minimum and the rows grow wider than the client area; the scroll bars are
    // fitted to that extent.
    if (available - m_minBarWidth < m_labelWidth)
        m_labelWidth = available - m_minBarWidth;
    if (m_labelWidth < m_minLabelWidth)
        m_labelWidth = m_minLabelWidth;
    m_barWidth = std::max(available - m_labelWidth, m_minBarWidth);
    // The last square has no gap after it, so one gap is added to the width before dividing. A bar
    // of 60 with squares of 5 and gaps of 1 gives 61 / 6 = 10 squares, which take 59.
    m_cellCount = (m_barWidth + m_cellGap) / (m_cellSize.cx + m_cellGap);
    int y = 0;
    for (TimelineDateCtrlItem* year : m_roots)
        y = LayoutItem(year, y, TRUE);
    m_extent.SetRectEmpty();
    for (TimelineDateCtrlItem* year : m_roots) {
        const CRect bounds = SubtreeBounds(year);
        if (m_extent.IsRectEmpty())
            m_extent = bounds;
        else
            m_extent.UnionRect(&m_extent, &bounds);
    }
    if (GetSafeHwnd() != nullptr)
        TreeRowParts::FitScrollBars(*this, m_extent);
}

int TimelineDateCtrl::LayoutItem(TimelineDateCtrlItem* entry, int y, BOOL shown)
{
    if (shown) {
        const int rowWidth =
            m_leftMargin + m_labelWidth + m_labelGap + m_barWidth + m_barGap + ImageWidth() + m_rightMargin;
        // The right edge is the same at every depth, so bars and glyphs line up in columns; a
        // shallower row is wider, and its label gets the extra room.
        entry->SetRect(CRect(entry->GetDepth() * m_indent, y, m_referenceDepth * m_indent + rowWidth, y + m_rowHeight));
        y += m_rowHeight + m_rowGap;
    } else {
        entry->SetRect(CRect(0, 0, 0, 0));
    }
    // Hidden children are visited too, to empty their rectangles, and y comes back unchanged from
    // them. With a row height of 20 and a gap of 2, a collapsed year at 0 passes 22 to the next
    // year, while an expanded one puts its first month there.
    for (int i = 0; i < entry->GetChildCount(); ++i)
        y = LayoutItem(entry->GetChild(i), y, shown && entry->IsExpanded());
    return y;
}

void TimelineDateCtrl::GetLabelRect(TimelineDateCtrlItem* entry, CRect& rect) const
{
    const int width = entry != nullptr ? entry->GetRect().Width() : 0;
    const int height = entry != nullptr ? entry->GetLabelExtent().cy : 0;
    const int top = CenteredTop(height);
    // The rectangle is relative to the row's own corner, and its right edge is found by taking the
    // other parts off the row's width; DrawItem shifts it to the row's place.
    rect.SetRect(m_leftMargin, top, width - ImageWidth() - m_rightMargin - m_barGap - m_barWidth - m_labelGap,
                 top + height);
}

void TimelineDateCtrl::GetBarRect(TimelineDateCtrlItem* entry, CRect& rect) const
{
    const int width = entry != nullptr ? entry->GetRect().Width() : 0;
    const int right = width - ImageWidth() - m_rightMargin - m_barGap;
    const int top = CenteredTop(m_cellSize.cy);
    rect.SetRect(right - m_barWidth, top, right, top + m_cellSize.cy);
}

void TimelineDateCtrl::GetCollapseImageRect(TimelineDateCtrlItem* entry, CRect& rect) const
{
    const CSize size = TreeRowParts::SizeOf(m_collapseImage.GetPtr());
    const int right = (entry != nullptr ? entry->GetRect().Width() : 0) - m_rightMargin;
    const int top = CenteredTop(size.cy);
    rect.SetRect(right - size.cx, top, right, top + size.cy);
}

void TimelineDateCtrl::GetExpandImageRect(TimelineDateCtrlItem* entry, CRect& rect) const
{
    const CSize size = TreeRowParts::SizeOf(m_expandImage.GetPtr());
    const int right = (entry != nullptr ? entry->GetRect().Width() : 0) - m_rightMargin;
    const int top = CenteredTop(size.cy);
    rect.SetRect(right - size.cx, top, right, top + size.cy);
}

void TimelineDateCtrl::GetCounts(TimelineDateCtrlItem* entry, int& count, int& total) const
{
    count = entry != nullptr ? entry->GetCount() : 0;
    // A month or day is measured against its parent, a year against all the document's items.
    // Items without a valid date are in that total, so the years' counts need not add up to it.
    if (entry != nullptr && entry->GetParent() != nullptr)
        total = entry->GetParent()->GetCount();
    else
        total = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetItemCount() : 0;
}

int TimelineDateCtrl::FilledSquares(int squares, int count, int total)
{
    if (total < 1)
        return 0;
    // The default rounding mode takes a tie to the even neighbour.
    int filled = static_cast<int>(std::nearbyint(static_cast<double>(squares) * count / total));
    // A few items among many would round to nothing, so a count above zero fills at least one
    // square: 1 of 1000 over 10 squares is 0.01, rounds to 0 and becomes 1.
    if (filled == 0 && count >= 1 && squares >= 1)
        filled = 1;
    // A count above the total would overfill the bar. The upper bound is raised to 0 because
    // std::clamp needs it to be no lower than the lower one.
    return std::clamp(filled, 0, std::max(squares, 0));
}

// Painting.

void TimelineDateCtrl::PaintInto(const CRect& clip)
{
    if (!m_backBuffer)
        return;
    TimelineMode* mode = GetActiveMode();
    if (mode != nullptr) {
        auto* helper = dynamic_cast<PhotowellModeContentHelper*>(mode->GetContentHelper());
        FillRect24(m_backBuffer.GetPtr(), &clip, helper != nullptr ? helper->m_face : GetSysColor(COLOR_BTNFACE));
    }
    DrawShownRows(clip, [&](TimelineDateCtrlItem* entry, const CRect& row, CDC* dc) { DrawItem(entry, row, clip, dc); });
}

void TimelineDateCtrl::DrawItem(TimelineDateCtrlItem* entry, const CRect& row, const CRect& clip, CDC* dc)
{
    const auto shifted = [&row](CRect part) {
        part.OffsetRect(row.left, row.top);
        return part;
    };
    CRect part;
    // A row is drawn in two kinds of call: without a DC the highlight, bar and glyph, with one
    // only the label. The highlight goes first so that the bar and glyph lie over it.
    if (dc == nullptr) {
        if (entry == m_selectedItem)
            DrawPicture(Highlight(m_selectionHighlight, row.Size(), 0xFF0DA9FA, 0xFF00A8FF), row, clip);
        int count = 0, total = 0;
        GetCounts(entry, count, total);
        GetBarRect(entry, part);
        DrawBar(shifted(part), FilledSquares(m_cellCount, count, total), clip);
        // An entry without children gets no glyph, even if ExpandAll has set its flag.
        if (entry->GetChildCount() > 0) {
            if (entry->IsExpanded()) {
                GetCollapseImageRect(entry, part);
                DrawPicture(m_collapseImage.GetPtr(), shifted(part), clip);
            } else {
                GetExpandImageRect(entry, part);
                DrawPicture(m_expandImage.GetPtr(), shifted(part), clip);
            }
        }
    } else {
        GetLabelRect(entry, part);
        part = shifted(part);
        ::SetTextColor(dc->m_hDC, entry == m_selectedItem ? RGB(255, 75, 0) : GetSysColor(COLOR_WINDOWTEXT));
        // RecalcLayout may give the label less room than its text needs, so a long one ends in an
        // ellipsis.
        DrawText(dc->m_hDC, entry->GetLabel(), entry->GetLabel().GetLength(), &part,
                 DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
    }
}
