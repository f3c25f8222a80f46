// The Month view's pictures decoded at the size they are drawn: the pass of timer 178 that queues
// them for the visible days, the cache hints that bring them in, and the locks that cancel them.
#include "src/views/month/MonthMode.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "src/document/CacheHints.h"
#include "src/document/Hint.h"
#include "src/imaging/AsyncImageLoader.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/ImageLoader.h"
#include "src/imaging/MemBitmapCache.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/month/MonthModeLayout.h"
#include "src/views/month/MonthModeRenderer.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/tools/Tool.h"

namespace {

// An empty list gives FALSE. The scan is linear, and callers run it once per day examined, so its
// cost is days times keys.
BOOL Listed(const CArray<GUID>& keys, const GUID& key)
{
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        if (keys[i] == key)
            return TRUE;
    return FALSE;
}

// The kind is a set of bits, so the test masks out one of them. A null item or one without status
// counts as no collection, which lets callers pass a day's last item unchecked.
BOOL IsCollection(const AlbumItem* item)
{
    return item != nullptr && item->GetStatus() != nullptr &&
           (item->GetStatus()->GetKind() & AlbumItemKind::Collection) != 0;
}

} // namespace

// The size to decode at, in the picture's stored orientation, before the display transform. The
// transformed box is fitted into the day's picture area, and each stored side is scaled by the
// fitted-to-box ratio. With 4000 by 3000 pixels and a quarter turn the box is 3000 by 4000; fitted
// to 150 by 200 it gives 4000 * 150 / 3000 = 200 by 3000 * 200 / 4000 = 150. A size of 0 by 0
// means there is nothing to load.
CSize MonthMode::GetWantedPictureSize(MonthModeItemDay* day, AlbumItem* item) const
{
    MonthModeItemDayLayout* layout = day->GetLayout();
    const AlbumItemStatus* status = item->GetStatus();
    if (layout == nullptr || status == nullptr)
        return CSize(0, 0);
    const CSize area = layout->GetPictureRect().Size();
    const CSize pixels = status->GetPixelSize();
    CRect box = item->GetDisplayTransform().ApplyTo(CRect(0, 0, pixels.cx, pixels.cy));
    // A turn or mirroring can leave the corners swapped or off the origin; afterwards the sides
    // are positive and the box starts at 0, 0.
    box.NormalizeRect();
    box.OffsetRect(-box.left, -box.top);
    // Also keeps the divisions below from dividing by zero.
    if (box.IsRectEmpty() || area.cx <= 0 || area.cy <= 0)
        return CSize(0, 0);
    const CRect fitted = FitRectInRect(box, CRect(CPoint(0, 0), area), FALSE);
    return CSize(static_cast<int>(std::lround(static_cast<double>(pixels.cx) * fitted.Width() / box.Width())),
                 static_cast<int>(std::lround(static_cast<double>(pixels.cy) * fitted.Height() / box.Height())));
}

void MonthMode::LoadDayPictures()
{
    MemBitmapCache* cache = GetThumbnailCache();
    if (cache == nullptr || m_layout == nullptr)
        return;
    // This range is empty, so the loop does nothing unless GetVisibleRange fills it in.
    int first = 0, last = -1;
    m_layout->GetVisibleRange(first, last);
    // Requests from an earlier pass may be for days scrolled away or for another size, so the
    // queue starts afresh and the visible days ask again.
    cache->CancelAllLoads();
    for (int m = first; m <= last; ++m) {
        MonthModeItem* month = GetMonth(m);
        if (month == nullptr || month->GetLayout() == nullptr || month->GetLayout()->IsCompact())
            continue;
        for (int d = 0; d < MonthModeItem::DayCellCount; ++d)
            if (MonthModeItemDay* day = month->GetDay(d))
                QueueDayPicture(day);
    }
}

// Relies on the caller having checked that the cache exists. The day's present picture key is left
// alone; the new key waits as the pending one until the cache reports it loaded.
void MonthMode::QueueDayPicture(MonthModeItemDay* day)
{
    MemBitmapCache* cache = GetThumbnailCache();
    AlbumItem* item = day->GetLastItem();
    if (item == nullptr || !IsThumbnailCandidate(item) || item->GetPosterFrame() == nullptr ||
        day->GetLayout() == nullptr || day->GetLayout()->IsPlaceholder())
        return;
    const CSize wanted = GetWantedPictureSize(day, item);
    if (wanted.cx <= 0 || wanted.cy <= 0)
        return;
    const AlbumItemStatus* status = item->GetStatus();
    // What the decode gives may miss the wanted size by a rounding; a picture of that size is
    // the one a new load would bring.
    if (MemBitmapCacheItemPtr cached = cache->FindItem(day->GetPictureKey()))
        if (CSize(cached->GetWidth(), cached->GetHeight()) == ItemPictureDecodedSize(status, wanted))
            return;
    // The size is always asked for: left to the thumbnail limit, a photo larger than it would
    // come back smaller than wanted and be queued again by every pass.
    AsyncImageLoaderItemPtr request = cache->CreateLoaderItem();
    if (!request || !request->Configure(ItemPictureLoader(status, wanted), O2DLtGeneral()))
        return;
    // The key is noted before the load is requested, because AdoptLoadedDayPictures recognises a
    // finished load only by the day's pending key.
    day->SetPendingPictureKey(request->GetKey());
    cache->RequestLoad(request, 1);
}

// The layout check matters for AdoptLoadedDayPictures, which uses the layout without testing it.
// Hints other than the loaded one only lead to repaints by thumbnail key.
void MonthMode::OnDayPicturesHint(Hint* hint)
{
    const auto* keys = dynamic_cast<GuidPayload*>(hint);
    if (keys == nullptr || m_layout == nullptr)
        return;
    if (hint->GetHintId() == HintMemCacheLoaded)
        AdoptLoadedDayPictures(keys->GetGuids());
    else
        RepaintThumbnailDays(keys->GetGuids());
}

// A FALSE from visit ends the current month only; the walk goes on with the next one. Days holding
// a collection never reach visit, and an index without a month is skipped.
void MonthMode::ForEachDayWithItem(int first, int last, const std::function<BOOL(int, MonthModeItemDay*, AlbumItem*)>& visit)
{
    for (int m = first; m <= last; ++m) {
        MonthModeItem* month = GetMonth(m);
        for (int d = 0; month != nullptr && d < MonthModeItem::DayCellCount; ++d) {
            MonthModeItemDay* day = month->GetDay(d);
            AlbumItem* item = day != nullptr ? day->GetLastItem() : nullptr;
            // A project shows its members' thumbnails, which may be among those that changed.
            if (IsCollection(item))
                InvalidateMonth(m);
            else if (item != nullptr && !visit(m, day, item))
                break;
        }
    }
}

// Goes through all months, visible or not, comparing the poster frame's thumbnail key with the
// changed ones. A new picture pass is scheduled only after such a match; a project's repaint alone
// does not count as one.
void MonthMode::RepaintThumbnailDays(const CArray<GUID>& keys)
{
    BOOL matched = FALSE;
    ForEachDayWithItem(0, GetMonthCount() - 1, [&](int m, MonthModeItemDay*, AlbumItem* item) {
        const AlbumItemPosterFrame* poster = item->GetPosterFrame();
        if (poster == nullptr || !Listed(keys, poster->GetThumbnailKey()))
            return TRUE;
        // The whole month repaints, so its other days need not be looked at.
        InvalidateMonth(m);
        matched = TRUE;
        return FALSE;
    });
    Rehover();
    if (matched)
        ScheduleThumbnailLoad();
}

// Makes the pending key of each visible day the current one when its load is listed.
void MonthMode::AdoptLoadedDayPictures(const CArray<GUID>& keys)
{
    MemBitmapCache* cache = GetThumbnailCache();
    int first = 0, last = -1;
    m_layout->GetVisibleRange(first, last);
    ForEachDayWithItem(first, last, [&](int m, MonthModeItemDay* day, AlbumItem*) {
        if (day->GetPendingPictureKey() == GUID_NULL || !Listed(keys, day->GetPendingPictureKey()))
            return TRUE;
        // The old picture leaves the cache while its key is still known; the next line overwrites
        // that key.
        if (cache != nullptr && day->GetPictureKey() != GUID_NULL)
            cache->RemoveItem(day->GetPictureKey());
        day->SetPictureKey(day->GetPendingPictureKey());
        day->SetPendingPictureKey(GUID_NULL);
        InvalidateMonth(m);
        // One hint can bring pictures for several days of a month, so the walk continues after a
        // match.
        return TRUE;
    });
}

// Cancels the pending loads of shown items that are now locked for writing. If at least one shown
// item is not, a new pass is scheduled: with three shown and two locked it runs, with all three
// locked it does not. Items without a day cell are not counted.
void MonthMode::OnItemsLocked(CPtrArray& items)
{
    MemBitmapCache* cache = GetThumbnailCache();
    if (cache == nullptr)
        return;
    int shown = 0, locked = 0;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        MonthModeItem* month = GetMonth(GetMonthIndexOfItem(item));
        MonthModeItemDay* day = month != nullptr ? month->GetDay(month->FindDayOfItem(item)) : nullptr;
        if (day == nullptr)
            continue;
        ++shown;
        if ((item->GetLockFlags() & AlbumItem::WriteLock) == 0)
            continue;
        ++locked;
        cache->CancelLoad(day->GetPendingPictureKey());
    }
    if (locked < shown)
        ScheduleThumbnailLoad();
}

// The layout's rectangle is in the mode's coordinates and must be converted before the window can
// use it. Nothing happens when the layout has no rectangle for the index or the view has no window
// yet.
void MonthMode::InvalidateMonth(int index)
{
    CRect rect;
    if (m_layout == nullptr || !m_layout->GetMonthRect(index, rect) || m_view == nullptr ||
        m_view->GetSafeHwnd() == nullptr)
        return;
    ModeToClientRect(rect);
    m_view->InvalidateRect(&rect, TRUE);
}

// With no renderer, or one of another class, the cast gives null and there is nothing to forget.
void MonthMode::ForgetFailedDayPictures()
{
    if (auto* renderer = dynamic_cast<MonthModeRenderer*>(m_renderer))
        renderer->ForgetFailedDraws();
}
