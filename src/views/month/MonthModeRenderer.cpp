/*
 * Paints the month and year calendars into the view's back buffer and then copies the clipped part
 * to the device context. Draw checks the mode and the content helper once, and the drawing methods
 * below it rely on that. Control passes from background and banner to the visible months and on to
 * their days and pictures, with later layers covering earlier ones. Rectangles come from the
 * layouts and are moved to window space on the way down; colours, texts and icons come from the
 * helper. A single item's picture that fails to draw is marked on its day, and marked pictures are
 * skipped.
 */
#include "src/views/month/MonthModeRenderer.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/gdi/DC.h"
#include "platform/ui/Wnd.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/MemBitmapCache.h"
#include "src/imaging/TransformBlit.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/Collection.h"
#include "src/views/BaseView.h"
#include "src/views/LumivaultView.h"
#include "src/views/ModeDrawing.h"
#include "src/views/month/MonthMode.h"
#include "src/views/month/MonthModeContentHelper.h"
#include "src/views/month/MonthModeDateBanner.h"
#include "src/views/month/MonthModeItem.h"
#include "src/views/month/MonthModeLayout.h"
#include "src/views/photowell/PhotowellModeItemLayout.h"
#include "src/views/photowell/PhotowellModeRenderer.h"
#include "src/views/tools/AlbumModeTool.h"

namespace {

int Round(double value)
{
    return static_cast<int>(std::lround(value));
}

// Drops the alpha in the top byte for drawing functions that take a plain COLORREF.
COLORREF Opaque(AlphaColorRef colour)
{
    return colour & 0x00FFFFFF;
}

CRect Moved(CRect rect, CPoint origin)
{
    rect.OffsetRect(origin);
    return rect;
}

// FALSE also for an empty rectangle. Callers that draw on the overlap alone stay inside the clip
// without further checks.
BOOL Meets(const CRect& rect, const CRect& clip, CRect& out)
{
    return out.IntersectRect(&rect, &clip);
}

// The top byte decides the method: 0xFF overwrites the pixels, a lower alpha blends, so a palette
// colour can become a wash without any change in the callers.
void Fill(LtUserMemBitmap* bitmap, const CRect& rect, const CRect& clip, AlphaColorRef colour)
{
    CRect part;
    if (!Meets(rect, clip, part))
        return;
    if ((colour >> 24) == 0xFF)
        FillRect24(bitmap, &part, Opaque(colour));
    else
        BlendFillRect24(bitmap, part, colour);
}

// A text placed by its extent, centred in the rectangle with integer halves.
// Where a text centred in the rectangle lies, at the extent its own font gives it.
CRect CentredTextRect(const CachedText& text, const CRect& rect)
{
    // An extent of 21 in a width of 50 starts 14 pixels in. A text larger than the rectangle
    // overhangs it on both sides, and the clip given to the drawing has to cut it.
    const CSize extent = text.GetExtent();
    return CRect(CPoint(rect.left + (rect.Width() - extent.cx) / 2, rect.top + (rect.Height() - extent.cy) / 2), extent);
}

void DrawCentredText(const CachedText* text, const CRect& rect, const CRect& clip, LtUserMemBitmap* bitmap)
{
    if (text == nullptr)
        return;
    CRect covered;
    DrawBitmapText(covered, text, CentredTextRect(*text, rect), FALSE, FALSE, FALSE, clip, bitmap);
}

// A picture drawn at its own size with its top-left corner at the point.
void DrawAtOwnSize(LtUserMemBitmap* picture, CPoint corner, const CRect& clip, LtUserMemBitmap* bitmap)
{
    if (picture == nullptr)
        return;
    CRect part;
    if (!Meets(CRect(corner, CSize(picture->GetWidth(), picture->GetHeight())), clip, part))
        return;
    // The blit functions map target pixels back to the source, hence the negative corner: the
    // pixel at the corner reads the picture's pixel 0, 0.
    const O2DLtGeneral toPicture = O2DLtTranslate(-corner.x, -corner.y);
    // A 32-bit picture is blended by its alpha and a 24-bit one copied; other depths draw nothing.
    if (picture->GetBitsPerPixel() == 32)
        TransformBlend32To24(bitmap, part, picture, toPicture, ShrinkFilterOptions());
    else if (picture->GetBitsPerPixel() == 24)
        TransformCopy24(bitmap, part, picture, toPicture, ShrinkFilterOptions());
}

// The box in the picture's own orientation: quarter turns swap its sides.
CSize UnturnedSize(CSize box, const O2DLtBase& display)
{
    // After a quarter turn the mixed coefficient outweighs the direct one. A picture shown turned
    // in a box of 80 x 60 is then 60 x 80 in its own orientation, the size DrawScaledThumbnail is
    // given.
    const BOOL turned = std::fabs(display.GetM12()) > std::fabs(display.GetM11());
    return turned ? CSize(box.cy, box.cx) : box;
}

// An item with a CD label does not count as missing here, so it gets no wash.
BOOL IsMissing(const AlbumItem* item)
{
    const AlbumItemStatus* status = item != nullptr ? item->GetStatus() : nullptr;
    return status != nullptr && status->IsMissing() && status->GetCDLabel().IsEmpty();
}

DWORD KindOf(const AlbumItem* item)
{
    return item != nullptr && item->GetStatus() != nullptr ? item->GetStatus()->GetKind() : 0;
}

// Calls visit (index, day, cell in window space) for each of the month's 42 cells that has its
// day, the day's layout and a rectangle.
template <class Visit>
void ForEachCell(MonthModeItem* month, CPoint origin, Visit visit)
{
    MonthModeItemLayout* layout = month->GetLayout();
    for (int i = 0; layout != nullptr && i < MonthModeItem::DayCellCount; ++i) {
        CRect cell;
        MonthModeItemDay* day = month->GetDay(i);
        if (day != nullptr && day->GetLayout() != nullptr && layout->GetDayRect(i, cell))
            visit(i, day, Moved(cell, origin));
    }
}

} // namespace

MonthModeRenderer::MonthModeRenderer(CWnd* view, MonthMode* mode) : AlbumModeRenderer(view, mode), m_monthMode(mode)
{
}

// Null when the view is of another class; the painting methods test for that and draw nothing.
LtUserMemBitmapPtr MonthModeRenderer::GetBackBuffer() const
{
    auto* view = dynamic_cast<LumivaultView*>(m_view);
    return view != nullptr ? view->GetBackBuffer() : LtUserMemBitmapPtr();
}

MonthModeContentHelper* MonthModeRenderer::GetHelper() const
{
    return m_monthMode != nullptr ? dynamic_cast<MonthModeContentHelper*>(m_monthMode->GetContentHelper()) : nullptr;
}

// FALSE while a tool is tracking or the view is being scrolled or sized, when repaints follow one
// another quickly. The answer is passed on to DrawScaledThumbnail.
BOOL MonthModeRenderer::WantsQuality() const
{
    if (Tool* tool = m_monthMode->GetActiveTool(); tool != nullptr && tool->IsTracking())
        return FALSE;
    if (auto* view = dynamic_cast<BaseView*>(m_view))
        if (view->IsHorzScrolling() || view->IsVertScrolling() || view->IsSizing())
            return FALSE;
    return TRUE;
}

// Requires a mode and a helper, which the methods called from here use without testing again. The
// active tool draws last in the buffer, over the calendar, and nothing reaches the device context
// before the single Paint at the end.
void MonthModeRenderer::Draw(CDC* dc)
{
    if (dc == nullptr || m_monthMode == nullptr || GetHelper() == nullptr)
        return;
    CRect clip;
    dc->GetClipBox(&clip);
    MonthModeLayout* layout = m_monthMode->GetLayout();
    // Set before DrawMonths, which adds the shadow's size to a month's rectangle when it decides
    // what to repaint.
    m_monthShadow.SetSize(layout != nullptr && layout->IsYearArrangement() ? 5 : 10);
    DrawBackground(clip);
    DrawDateBanner(clip);
    DrawMonths(clip);
    LtUserMemBitmapPtr bitmap = GetBackBuffer();
    if (!bitmap)
        return;
    if (auto* tool = dynamic_cast<AlbumModeTool*>(m_monthMode->GetActiveTool()))
        tool->Draw(bitmap);
    bitmap->Paint(dc->m_hDC, &clip, &clip, SRCCOPY);
}

void MonthModeRenderer::DrawBackground(const CRect& clip)
{
    if (LtUserMemBitmapPtr bitmap = GetBackBuffer())
        Fill(bitmap, clip, clip, GetHelper()->GetPalette().viewBackground);
}

void MonthModeRenderer::DrawMonths(const CRect& clip)
{
    LtUserMemBitmapPtr bitmap = GetBackBuffer();
    MonthModeLayout* layout = m_monthMode->GetLayout();
    if (!bitmap || layout == nullptr)
        return;
    int first = 0, last = -1;
    layout->GetVisibleRange(first, last);
    for (int i = first; i <= last; ++i) {
        CRect rect;
        MonthModeItem* month = m_monthMode->GetMonth(i);
        if (month == nullptr || !layout->GetMonthRect(i, rect))
            continue;
        m_monthMode->ModeToClientRect(rect);
        // The clip is tested against the month with its shadow, as otherwise a repaint touching
        // only the shadow would erase it with the background and not draw it again.
        CRect withShadow = rect, part;
        withShadow.right += m_monthShadow.GetSize();
        withShadow.bottom += m_monthShadow.GetSize();
        if (Meets(withShadow, clip, part))
            DrawMonth(month, rect, clip, bitmap);
    }
}

// The order builds the layers: the shadow lies under the month, the fill under heading and days,
// the pictures over the day cells. The border comes last so that no fill or picture covers the
// frame.
void MonthModeRenderer::DrawMonth(MonthModeItem* month, const CRect& rect, const CRect& clip, LtUserMemBitmap* bitmap)
{
    m_monthShadow.Draw(rect, clip, bitmap);
    const CPoint origin = rect.TopLeft();
    DrawMonthBackground(month, rect, clip, bitmap);
    DrawMonthHeading(month, origin, clip, bitmap);
    DrawWeekdayNames(month, origin, clip, bitmap);
    DrawDays(month, origin, clip, bitmap);
    DrawDayPictures(month, origin, clip, bitmap);
    DrawMonthBorder(month, rect, clip, bitmap);
}

void MonthModeRenderer::DrawMonthBackground(MonthModeItem*, const CRect& rect, const CRect& clip,
                                            LtUserMemBitmap* bitmap)
{
    Fill(bitmap, rect, clip, GetHelper()->GetPalette().monthFill);
}

void MonthModeRenderer::DrawMonthBorder(MonthModeItem*, const CRect& rect, const CRect& clip, LtUserMemBitmap* bitmap)
{
    // The same colour on both sides of the bevel gives a flat frame one pixel wide.
    const COLORREF frame = Opaque(GetHelper()->GetPalette().monthFrame);
    DrawBevelBorder(rect, CSize(1, 1), frame, frame, clip, bitmap);
}

void MonthModeRenderer::DrawMonthHeading(MonthModeItem* month, CPoint origin, const CRect& clip,
                                         LtUserMemBitmap* bitmap)
{
    MonthModeItemLayout* layout = month->GetLayout();
    if (layout == nullptr)
        return;
    const CRect heading = Moved(layout->GetHeadingRect(), origin);
    Fill(bitmap, heading, clip, GetHelper()->GetPalette().headingFill);
    DrawCentredText(month->GetHeadingCachedText(), heading, clip, bitmap);
}

void MonthModeRenderer::DrawWeekdayNames(MonthModeItem* month, CPoint origin, const CRect& clip,
                                         LtUserMemBitmap* bitmap)
{
    MonthModeItemLayout* layout = month->GetLayout();
    MonthModeContentHelper* helper = GetHelper();
    if (layout == nullptr)
        return;
    // Style 2 is set by the layout when the widest abbreviated name fits, so the seven heads
    // switch between names and initials together.
    const BOOL names = layout->GetWeekdayStyle() == 2;
    for (int i = 0; i < 7; ++i) {
        CRect head;
        if (layout->GetWeekdayRect(i, head))
            DrawCentredText(names ? helper->GetWeekdayName(i) : helper->GetWeekdayInitial(i), Moved(head, origin), clip,
                            bitmap);
    }
}

void MonthModeRenderer::DrawDays(MonthModeItem* month, CPoint origin, const CRect& clip, LtUserMemBitmap* bitmap)
{
    MonthModeLayout* layout = m_monthMode->GetLayout();
    if (layout != nullptr && layout->IsYearArrangement())
        DrawYearViewDays(month, origin, clip, bitmap);
    else
        DrawMonthViewDays(month, origin, clip, bitmap);
}

void MonthModeRenderer::DrawIcon(const LtUserMemBitmapPtr& icon, const CRect& place, const CRect& clip,
                                 LtUserMemBitmap* bitmap)
{
    CRect part;
    // The test for an empty place also protects the divisions below. It applies to a compact day,
    // whose icon size is zero.
    if (!icon || place.IsRectEmpty() || !Meets(place, clip, part))
        return;
    const CRect bounds(0, 0, icon->GetWidth(), icon->GetHeight());
    // Target pixels back to the icon's: the icon's bounds spread over the place.
    const O2DLtGeneral toIcon = O2DLtTranslate(-place.left, -place.top) +
                                O2DLtScale(static_cast<double>(bounds.Width()) / place.Width(),
                                           static_cast<double>(bounds.Height()) / place.Height());
    const ShrinkFilterOptions options(bounds, place);
    if (icon->GetBitsPerPixel() == 32)
        TransformBlend32To24(bitmap, part, icon, toIcon, options);
    else if (icon->GetBitsPerPixel() == 24)
        TransformCopy24(bitmap, part, icon, toIcon, options);
}

void MonthModeRenderer::DrawEventNames(MonthModeItemDay* day, const CRect& cell, const CRect& clip,
                                       LtUserMemBitmap* bitmap)
{
    CRect area = Moved(day->GetLayout()->GetTextArea(), cell.TopLeft());
    CRect visible;
    if (!Meets(area, clip, visible))
        return;
    visible.IntersectRect(&visible, &area);
    // Each name starts where the one before it ended, because area.top moves down to the bottom of
    // what was covered. A null text takes up no room.
    for (int i = 0; i < day->GetEventCount() && area.top < area.bottom; ++i) {
        CRect covered;
        const CachedText* name = day->GetEventAt(i)->GetText();
        if (name == nullptr)
            continue;
        DrawBitmapText(covered, name, area, TRUE, FALSE, TRUE, visible, bitmap);
        // An empty rectangle has no usable bottom for the next name, so the list ends here.
        if (covered.IsRectEmpty())
            break;
        area.top = covered.bottom;
    }
}

void MonthModeRenderer::DrawMonthViewDays(MonthModeItem* month, CPoint origin, const CRect& clip,
                                          LtUserMemBitmap* bitmap)
{
    MonthModeItemLayout* layout = month->GetLayout();
    MonthModeContentHelper* helper = GetHelper();
    if (layout == nullptr)
        return;
    const MonthModePalette& palette = helper->GetPalette();
    const CSize gap = layout->GetGap();
    // Bands and grid lines go first for the whole month, and a second pass adds icons, names and
    // numbers. In a single pass a neighbour's lines or band could be drawn after a cell's
    // contents.
    ForEachCell(month, origin, [&](int, MonthModeItemDay* day, const CRect& cell) {
        Fill(bitmap, Moved(day->GetLayout()->GetBandRect(), cell.TopLeft()), clip, palette.dayBandFill);
        CRect lines = cell;
        // Growing the cell by the gap puts the lines into the space the layout left around it, so
        // adjacent cells draw the same line twice in one place instead of two lines side by side.
        lines.InflateRect(gap.cx, gap.cy);
        DrawBevelBorder(lines, gap, Opaque(palette.grid), Opaque(palette.grid), clip, bitmap);
    });
    // Counts the blank cells so far to turn a cell index into a day number: if the month starts in
    // cell 3, leading is 3 and that cell shows 3 + 1 - 3 = 1. Blanks after the last day are
    // counted too, but no number follows them.
    int leading = 0;
    ForEachCell(month, origin, [&](int i, MonthModeItemDay* day, const CRect& cell) {
        if (!day->IsValid()) {
            ++leading;
            return;
        }
        MonthModeItemDayLayout* dayLayout = day->GetLayout();
        const CSize icon = dayLayout->GetIconSize();
        if (day->GetDiaryEntry() != nullptr)
            DrawIcon(helper->GetPicture(MonthModeContentHelper::DiaryIcon),
                     CRect(cell.TopLeft() + dayLayout->GetRightIconPlace(), icon), clip, bitmap);
        if (day->GetEventCount() > 0) {
            DrawIcon(helper->GetPicture(MonthModeContentHelper::EventIcon),
                     CRect(cell.TopLeft() + dayLayout->GetLeftIconPlace(), icon), clip, bitmap);
            // The text area is the same as the picture area, so event names appear just on days
            // without items.
            if (day->GetItemCount() == 0)
                DrawEventNames(day, cell, clip, bitmap);
        }
        DrawCentredText(helper->GetNumberText(i + 1 - leading), Moved(dayLayout->GetBandRect(), cell.TopLeft()), clip,
                        bitmap);
    });
}

void MonthModeRenderer::DrawYearViewDays(MonthModeItem* month, CPoint origin, const CRect& clip,
                                         LtUserMemBitmap* bitmap)
{
    MonthModeItemLayout* layout = month->GetLayout();
    MonthModeContentHelper* helper = GetHelper();
    if (layout == nullptr)
        return;
    const MonthModePalette& palette = helper->GetPalette();
    // Finds the unbroken run of valid cells from first up to, but not including, end. The day
    // number is then i - first + 1, so a month that starts in cell 3 shows 1 there.
    int first = 0;
    while (first < MonthModeItem::DayCellCount && (month->GetDay(first) == nullptr || !month->GetDay(first)->IsValid()))
        ++first;
    int end = first;
    while (end < MonthModeItem::DayCellCount && month->GetDay(end) != nullptr && month->GetDay(end)->IsValid())
        ++end;
    // A loop at its own size, centred on the cell and raised a fifth of its height.
    auto loop = [&](const LtUserMemBitmapPtr& marker, const CRect& cell, CSize shift) {
        if (!marker)
            return;
        const CPoint corner(cell.left + (cell.Width() - marker->GetWidth()) / 2 + shift.cx,
                            cell.top + (cell.Height() - marker->GetHeight()) / 2 - Round(0.2 * cell.Height()) + shift.cy);
        DrawAtOwnSize(marker, corner, clip, bitmap);
    };
    for (int i = first; i < end; ++i) {
        CRect cell;
        MonthModeItemDay* day = month->GetDay(i);
        if (!layout->GetDayRect(i, cell))
            continue;
        cell = Moved(cell, origin);
        // With both a diary entry and events, the event loop is moved by a tenth of the cell, 3
        // pixels in a cell of 30, so that it does not hide the diary loop.
        const BOOL diary = day->GetDiaryEntry() != nullptr;
        if (diary)
            loop(helper->GetDiaryMarker(), cell, CSize(0, 0));
        if (day->GetEventCount() > 0)
            loop(helper->GetEventMarker(), cell,
                 diary ? CSize(Round(0.1 * cell.Width()), Round(0.1 * cell.Height())) : CSize(0, 0));
        // The tints go over the loops, and the selection goes over the busy tint. A colour with a
        // lower alpha lets what is beneath it show through.
        if (day->GetItemCount() > 0)
            Fill(bitmap, cell, clip, palette.busyDay);
        if (day == m_monthMode->GetSelectedDay())
            Fill(bitmap, cell, clip, palette.selection);
    }
    // The numbers get a pass of their own after the markers and tints, so they stay readable and a
    // neighbour's loop that reaches into the cell cannot cover them.
    for (int i = first; i < end; ++i) {
        CRect cell;
        if (layout->GetDayRect(i, cell))
            DrawCentredText(helper->GetNumberText(i - first + 1), Moved(cell, origin), clip, bitmap);
    }
}

void MonthModeRenderer::DrawDayPictures(MonthModeItem* month, CPoint origin, const CRect& clip,
                                        LtUserMemBitmap* bitmap)
{
    MonthModeItemLayout* layout = month->GetLayout();
    // Compact cells show no pictures, so their thumbnails are not asked for either.
    if (layout == nullptr || layout->IsCompact())
        return;
    // Asked once for the month, so its pictures are drawn alike.
    const BOOL quality = WantsQuality();
    ForEachCell(month, origin, [&](int, MonthModeItemDay* day, const CRect& cell) {
        CRect part;
        if (!day->IsValid() || !Meets(cell, clip, part))
            return;
        // Runs for cells inside the clip alone, which limits the work to what is repainted, and
        // before DrawDayPicture reads the day's key, composite and thumbnail.
        day->PreparePictures();
        DrawDayPicture(day, cell, clip, quality, bitmap);
    });
}

void MonthModeRenderer::DrawDayPicture(MonthModeItemDay* day, const CRect& cell, const CRect& clip, BOOL quality,
                                       LtUserMemBitmap* bitmap)
{
    const MonthModePalette& palette = GetHelper()->GetPalette();
    MonthModeItemDayLayout* dayLayout = day->GetLayout();
    AlbumItem* item = day->GetLastItem();
    // A project as the day's only item is drawn completely by DrawProjectDay, including the
    // selection, so nothing more is drawn here.
    if (item != nullptr && day->GetItemCount() == 1 && DrawProjectDay(day, item, cell, clip, quality, bitmap))
        return;
    const BOOL selected = day == m_monthMode->GetSelectedDay();
    CRect belowBand = cell;
    // The band rectangle is relative to the cell, so its bottom is the band's height. The
    // selection starts below it and leaves the day number as it is.
    belowBand.top += dayLayout->GetBandRect().bottom;
    // The cache is tried first under the day's picture key, and the day is asked for a thumbnail
    // if that finds nothing.
    LtUserMemBitmapPtr picture;
    if (MemBitmapCache* cache = m_monthMode->GetThumbnailCache(); cache != nullptr && item != nullptr)
        if (MemBitmapCacheItemPtr cached = cache->FindItem(day->GetPictureKey()))
            picture = cached.GetPtr();
    if (!picture && item != nullptr) {
        // A pending thumbnail comes with hint 308, 309 or 310, which repaints the month.
        BOOL pending = FALSE;
        picture = day->GetThumbnail(pending);
    }
    // Without a picture the day shows its selection at most. This holds for several items too,
    // where the composite is drawn below but a picture must have been found first.
    if (!picture) {
        if (selected)
            Fill(bitmap, belowBand, clip, palette.selection);
        return;
    }
    const CRect pictureRect = Moved(dayLayout->GetPictureRect(), cell.TopLeft());
    // Filled before the picture so that it shows around and not over it.
    if (selected)
        Fill(bitmap, belowBand, clip, palette.selection);
    if (day->GetItemCount() == 1) {
        CRect box = pictureRect, part;
        // The 8 pixels hold the frame of 3 and leave room for the shadow, so a picture rectangle
        // of 80 x 60 has a picture of 64 x 44. The offset and size given to FitDayPicture repeat
        // this inset and have to change with it.
        box.DeflateRect(8, 8);
        // A day marked as failed is not tried again, which keeps a bad picture from failing at
        // each repaint.
        if (Meets(box, clip, part) && !IsDrawFailed(day)) {
            const O2DLtGeneral& display = item->GetDisplayTransform();
            O2DLtGeneral transform;
            const CRect picturePlace = dayLayout->GetPictureRect();
            BOOL drawn = FitDayPicture(day, picturePlace.TopLeft() + CSize(8, 8), cell.TopLeft(),
                                       picturePlace.Size() - CSize(16, 16), display, picture, transform);
            // The steps are chained: a failed transform or an unsuitable depth leaves no empty
            // frame behind, and a failure at any step marks the day.
            drawn = drawn && DrawFramedPicture(picture, box, clip, bitmap);
            drawn = drawn && DrawScaledThumbnail(bitmap, picture, part, UnturnedSize(box.Size(), display), transform,
                                                 quality);
            if (!drawn)
                MarkDrawFailed(day);
        }
    } else if (const LtUserMemBitmapPtr& composite = day->GetComposite()) {
        CRect part;
        if (Meets(pictureRect, clip, part) && !pictureRect.IsRectEmpty()) {
            // The composite is stretched over the picture rectangle without a frame or a turn. A
            // composite 200 wide in a rectangle of 50 has a factor of 4, so the target pixel 10
            // from the left reads at 40.
            const O2DLtGeneral toComposite =
                O2DLtTranslate(-pictureRect.left, -pictureRect.top) +
                O2DLtScale(static_cast<double>(composite->GetWidth()) / pictureRect.Width(),
                           static_cast<double>(composite->GetHeight()) / pictureRect.Height());
            TransformBlend32To24(bitmap, part, composite, toComposite,
                                 ShrinkFilterOptions(CRect(0, 0, composite->GetWidth(), composite->GetHeight()),
                                                     pictureRect));
        }
    }
    // The wash goes over the whole cell, band included, and judges by the day's last item even
    // when there are several.
    if (IsMissing(item))
        Fill(bitmap, cell, clip, palette.missingWash);
}

BOOL MonthModeRenderer::FitDayPicture(MonthModeItemDay* day, CPoint offset, CPoint origin, CSize size,
                                      const O2DLtGeneral& display, const LtUserMemBitmap* picture, O2DLtGeneral& out)
{
    // A standard exception from the transform becomes FALSE, so it marks this one day as failed
    // instead of ending the paint of the whole calendar.
    try {
        return day->GetLayout()->GetPictureTransform(offset, origin, size, display, picture, out);
    } catch (const std::exception&) {
        return FALSE;
    }
}

BOOL MonthModeRenderer::DrawFramedPicture(LtUserMemBitmap* picture, const CRect& box, const CRect& clip,
                                          LtUserMemBitmap* bitmap)
{
    const int depth = picture != nullptr ? picture->GetBitsPerPixel() : 0;
    // Depths that the drawing cannot handle are refused before the frame is drawn, and the caller
    // then marks the day.
    if (depth != 24 && depth != 32)
        return FALSE;
    DrawPictureFrame(box, depth == 32, clip, bitmap);
    return TRUE;
}

// The frame lies 3 pixels outside the box and takes none of the picture's room. Both branches
// leave a white edge; they differ in what is under the picture.
void MonthModeRenderer::DrawPictureFrame(const CRect& box, BOOL alpha, const CRect& clip, LtUserMemBitmap* bitmap)
{
    CRect frame = box;
    frame.InflateRect(3, 3);
    const COLORREF white = RGB(255, 255, 255);
    if (alpha) {
        // The picture blends over the view's background inside a white frame.
        Fill(bitmap, frame, clip, 0xFFFFFFFF);
        Fill(bitmap, box, clip, GetHelper()->GetPalette().viewBackground);
    } else {
        // An opaque picture covers the box itself, so the ring of 3 pixels is enough.
        DrawBevelBorder(frame, CSize(3, 3), white, white, clip, bitmap);
    }
    m_pictureShadow.Draw(frame, clip, bitmap);
}

// TRUE means the item is a project and the day is done, even when it has no usable collection and
// nothing was drawn. FALSE sends DrawDayPicture on to the ordinary picture.
BOOL MonthModeRenderer::DrawProjectDay(MonthModeItemDay* day, AlbumItem* item, const CRect& cell, const CRect& clip,
                                       BOOL quality, LtUserMemBitmap* bitmap)
{
    const DWORD kind = KindOf(item);
    // The kind is tested as a set of bits in this order and the first match decides, so an item
    // with several of these bits is treated as the earliest in the list.
    constexpr DWORD mosaics[] = {AlbumItemKind::SlideShow, AlbumItemKind::FlashSlideShow, AlbumItemKind::BurnSlideShow,
                                 AlbumItemKind::Design, AlbumItemKind::PrintJob};
    for (DWORD project : mosaics) {
        if ((kind & project) == 0)
            continue;
        // The cast gives null for an item that is not a collection, and the mosaic is then left
        // out.
        auto* collection = dynamic_cast<Collection*>(item);
        // A burn slideshow shows its first member's contents.
        if (project == AlbumItemKind::BurnSlideShow)
            collection = collection != nullptr && collection->GetMemberCount(FALSE) > 0
                             ? dynamic_cast<Collection*>(collection->GetMemberItem(0))
                             : nullptr;
        if (collection != nullptr)
            DrawProjectMosaic(collection, day, cell, clip, quality, bitmap);
        return TRUE;
    }
    return FALSE;
}

void MonthModeRenderer::DrawProjectMosaic(Collection* collection, MonthModeItemDay* day, const CRect& cell,
                                          const CRect& clip, BOOL quality, LtUserMemBitmap* bitmap)
{
    const MonthModePalette& palette = GetHelper()->GetPalette();
    CRect box;
    day->GetLayout()->GetPictureArea(box);
    box = Moved(box, cell.TopLeft());
    // The same inset of 8 as for a single picture; growing the box by 8 again for the selection
    // gives back the full picture area.
    box.DeflateRect(8, 8);
    if (day == m_monthMode->GetSelectedDay()) {
        CRect around = box;
        around.InflateRect(8, 8);
        Fill(bitmap, around, clip, palette.selection);
    }
    // Asks for the alpha form because the members seldom fill their quarters, and the view's
    // background has to show around them.
    DrawPictureFrame(box, TRUE, clip, bitmap);
    // The quarters share the centre point as an edge, so an odd side loses no pixel: a box from 0
    // to 101 is split into 50 and 51.
    const CPoint centre = box.CenterPoint();
    const CRect quarters[4] = {CRect(box.left, box.top, centre.x, centre.y), CRect(centre.x, box.top, box.right, centre.y),
                               CRect(box.left, centre.y, centre.x, box.bottom),
                               CRect(centre.x, centre.y, box.right, box.bottom)};
    // At most the first four members are shown; with fewer, the remaining quarters keep the
    // background.
    const int count = std::min(collection->GetMemberCount(FALSE), 4);
    for (int i = 0; i < count; ++i) {
        AlbumItem* member = collection->GetMemberItem(i);
        BOOL pending = FALSE;
        int kind = 0;
        // A member still loading comes with hint 308 or 309, which repaints the month.
        const LtUserMemBitmapPtr picture = MonthModeItemDay::GetItemThumbnail(m_monthMode, member, pending, kind);
        // A member without a picture leaves its quarter empty, and the others keep their places.
        if (member == nullptr || !picture)
            continue;
        CRect place = quarters[i];
        // Two pixels on each side leave a space of 4 between neighbouring pictures.
        place.DeflateRect(2, 2);
        const O2DLtGeneral& display = member->GetDisplayTransform();
        // The picture is fitted as it will be seen: a quarter turn makes 160 x 120 into 120 x 160.
        // The turn can also put the corner at negative coordinates, so the rectangle is moved back
        // to the origin first.
        CRect turned = display.ApplyTo(CRect(0, 0, picture->GetWidth(), picture->GetHeight()));
        turned.OffsetRect(-turned.left, -turned.top);
        const CRect fitted = FitRectInRect(turned, place, FALSE);
        O2DLtGeneral transform;
        CRect part;
        if (fitted.IsRectEmpty() || !Meets(fitted, clip, part) ||
            !ComputePictureTransform(CPoint(0, 0), fitted, display, picture, transform))
            continue;
        // The fitted size is that of the turned picture, so it is turned back for the scaling,
        // while the transform brings in the rotation.
        DrawScaledThumbnail(bitmap, picture, part, UnturnedSize(fitted.Size(), display), transform, quality);
        // Unlike the wash for an ordinary day, this one covers just the missing member's picture.
        if (IsMissing(member))
            Fill(bitmap, fitted, clip, palette.missingWash);
    }
}

// Draws the two arrows, then the label strip, then the texts and bars of the periods. Each item's
// rectangle is split in height, with its bar in the upper part and its label in the lower.
void MonthModeRenderer::DrawDateBanner(const CRect& clip)
{
    LtUserMemBitmapPtr bitmap = GetBackBuffer();
    MonthModeDateBanner* banner = m_monthMode->GetDateBanner();
    MonthModeLayout* layout = m_monthMode->GetLayout();
    MonthModeDateBannerLayout* bannerLayout = banner != nullptr ? banner->GetLayout() : nullptr;
    if (!bitmap || bannerLayout == nullptr || layout == nullptr)
        return;
    MonthModeContentHelper* helper = GetHelper();
    const MonthModePalette& palette = helper->GetPalette();
    // The banner's rectangles are relative to its strip, which lies in mode space.
    auto toWindow = [&](CRect rect) {
        rect.OffsetRect(layout->GetBannerRect().TopLeft());
        m_monthMode->ModeToClientRect(rect);
        return rect;
    };
    auto lowerHalf = [](CRect rect) {
        // The upper part gets the odd pixel: a height of 21 moves the top down by 11 and leaves 10
        // for the label.
        rect.top += rect.Height() - rect.Height() / 2;
        return rect;
    };
    auto arrows = [&](const CRect& place, MonthModeContentHelper::MonthPicture outlined,
                      MonthModeContentHelper::MonthPicture filled) {
        CRect part;
        if (!Meets(place, clip, part))
            return;
        // The filled arrow is drawn over the outlined one at the same corner. Both keep their own
        // size, so the place gives the position but does not scale them.
        DrawAtOwnSize(helper->GetPicture(outlined), place.TopLeft(), clip, bitmap);
        DrawAtOwnSize(helper->GetPicture(filled), place.TopLeft(), clip, bitmap);
    };
    arrows(toWindow(bannerLayout->GetPreviousArrow()), MonthModeContentHelper::LeftArrowOutlined,
           MonthModeContentHelper::LeftArrowFilled);
    arrows(toWindow(bannerLayout->GetNextArrow()), MonthModeContentHelper::RightArrowOutlined,
           MonthModeContentHelper::RightArrowFilled);
    const CRect area = toWindow(bannerLayout->GetItemArea());
    CRect inArea;
    // Tested after the arrows, which are clipped on their own and may need repainting when the
    // item area does not.
    if (!inArea.IntersectRect(&area, &clip))
        return;
    for (int i = 0; i < banner->GetItemCount(); ++i)
        Fill(bitmap, lowerHalf(toWindow(banner->GetItem(i)->GetRect())), inArea, palette.bannerLabelFill);
    // Comes after the label fills and before the texts, so it marks the current period over the
    // strip without covering a label.
    Fill(bitmap, lowerHalf(toWindow(bannerLayout->GetBox())), inArea, palette.bannerCurrentPeriod);
    for (int i = 0; i < banner->GetItemCount(); ++i) {
        MonthModeDateBannerItem* item = banner->GetItem(i);
        // Only whole labels show: a label that the strip's end would cut is left out.
        const CRect label = lowerHalf(toWindow(item->GetRect()));
        CRect whole, labelClip;
        if (const CachedText* text = item->GetLabel(); text != nullptr) {
            // Comparing the overlap with the text's own place shows whether the text lies wholly
            // in the item area. The repaint clip is kept out of this test, as a small repaint
            // would otherwise drop labels that do fit.
            const CRect place = CentredTextRect(*text, label);
            if (whole.IntersectRect(&place, &area) && whole == place && labelClip.IntersectRect(&label, &inArea))
                DrawCentredText(text, label, labelClip, bitmap);
        }
        const CRect cell = toWindow(item->GetRect());
        // One pixel row stays free between bar and label: of a height of 21, the upper part has 11
        // rows and the bars use 10.
        const CRect bars(cell.left, cell.top, cell.right, cell.top + cell.Height() - cell.Height() / 2 - 1);
        const float shown = item->GetShownValue();
        // The bar is the item's share of its maximum: 30 of 40 over 10 rows gives Round(7.5) = 8.
        // A maximum of zero gives 0 instead of a division by zero.
        int height = item->GetMaximum() > 0 ? Round(bars.Height() * shown / item->GetMaximum()) : 0;
        // A small value still shows as one row: 1 of 40 over 10 rows is 0.25 and would round away.
        if (shown > 0.0f && height == 0)
            height = 1;
        if (height <= 0)
            continue;
        const CRect bar(bars.left, bars.bottom - height, bars.right, bars.bottom);
        // The blending form takes the outline with its alpha, unlike the frames elsewhere, which
        // strip it with Opaque.
        DrawBevelBorderBlend(bar, CSize(1, 1), palette.bannerBarOutline, palette.bannerBarOutline, inArea, bitmap);
        CRect inside = bar;
        // A bar one or two rows high has nothing left inside the outline, and Fill then draws
        // nothing.
        inside.DeflateRect(1, 1);
        Fill(bitmap, inside, inArea, palette.bannerBarFill);
    }
}
