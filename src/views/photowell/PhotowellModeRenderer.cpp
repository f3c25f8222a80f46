/*
 * Composes the visible cells in the view's back buffer and then copies the updated part to the
 * device context. Draw fixes the update rectangle that the later steps clip against, erases, draws
 * the cells and lets the active tool draw over them. Rectangles from an item's layout are relative
 * to its cell and are moved by Shifted, whereas cells are already in client coordinates.
 * Transforms run from target pixels to picture pixels. Pictures that fail are recorded in the mode
 * by MarkDrawFailed, and later paints ask IsDrawFailed before trying them again.
 */
#include "src/views/photowell/PhotowellModeRenderer.h"

#include "platform/gdi/DC.h"
#include "platform/ui/Wnd.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/MemBitmapCache.h"
#include "src/imaging/TransformBlit.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/Collection.h"
#include "src/imaging/BitmapRect.h"
#include "src/views/AnimationEffect.h"
#include "src/views/BaseView.h"
#include "src/views/LumivaultView.h"
#include "src/views/ModeDrawing.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeContentHelper.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeItemLayout.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/tools/AlbumModeTool.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace {

// Works on a copy, so the rectangle kept in the item's layout stays relative to the cell and can
// serve any scroll position.
CRect Shifted(CRect rect, const CRect& cell)
{
    rect.OffsetRect(cell.left, cell.top);
    return rect;
}

// The transform that maps a target rectangle's pixels onto the whole picture.
O2DLtGeneral FitTransform(const CRect& target, const LtUserMemBitmap* picture)
{
    // The scale is picture pixels per target pixel. For a picture 100 wide in a target 25 wide at
    // left 40, x = 50 maps to (50 - 40) * 4 = 40. An empty target counts as one pixel, which
    // avoids a division by zero.
    const double sx = static_cast<double>(picture->GetWidth()) / std::max<LONG>(target.Width(), 1);
    const double sy = static_cast<double>(picture->GetHeight()) / std::max<LONG>(target.Height(), 1);
    return O2DLtTranslate(-target.left, -target.top) + O2DLtScale(sx, sy);
}

// A missing item that carries a CD label is not dimmed, and neither is an item without a status.
BOOL IsDimmed(AlbumItem* albumItem)
{
    const AlbumItemStatus* status = albumItem->GetStatus();
    return status != nullptr && status->IsMissing() && status->GetCDLabel().IsEmpty();
}

// The size of the picture rectangle in the picture's own orientation: quarter turns swap it.
CSize UnturnedSize(const CRect& picture, const O2DLtBase& display)
{
    // In a quarter turn the off-diagonal terms carry the scale and the diagonal ones are near
    // zero. Comparing magnitudes covers both directions and mirrored pictures, and tolerates
    // rounding. A turned rectangle of 90 by 120 yields 120 by 90.
    const BOOL turned = std::fabs(display.GetM12()) > std::fabs(display.GetM11());
    return turned ? CSize(picture.Height(), picture.Width()) : CSize(picture.Width(), picture.Height());
}

} // namespace

// Draws a small picture stretched over its place. An empty place means the layout gave it no room,
// and a null picture is skipped too, so callers pass on whatever the helper returned.
void DrawBadge(LtUserMemBitmap* target, LtUserMemBitmap* picture, const CRect& place, const CRect& update)
{
    if (target == nullptr || picture == nullptr || place.IsRectEmpty())
        return;
    CRect clipped;
    if (!clipped.IntersectRect(&place, &update))
        return;
    if (picture->GetBitsPerPixel() == 32) {
        // The transform is built from the whole place, not from the clipped part, so a partial
        // repaint samples the same picture pixels as a full one.
        TransformBlend32To24(target, clipped, picture, FitTransform(place, picture), ShrinkFilterOptions());
    } else if (picture->GetBitsPerPixel() == target->GetBitsPerPixel()) {
        CopyBitmapRect(target, place, picture, CRect(0, 0, picture->GetWidth(), picture->GetHeight()));
    }
}

PhotowellModeRenderer::PhotowellModeRenderer(CWnd* view, PhotowellMode* mode)
    : AlbumModeRenderer(view, mode), m_photowellMode(mode), m_shadow(ShadowSize)
{
}

// Empty when the view is not a LumivaultView; the drawing steps that fetch the buffer test for
// that and leave.
LtUserMemBitmapPtr PhotowellModeRenderer::GetBackBuffer() const
{
    auto* view = dynamic_cast<LumivaultView*>(m_view);
    return view != nullptr ? view->GetBackBuffer() : LtUserMemBitmapPtr();
}

void PhotowellModeRenderer::Draw(CDC* dc)
{
    if (dc == nullptr || m_photowellMode == nullptr)
        return;
    auto* helper = static_cast<PhotowellModeContentHelper*>(m_photowellMode->GetContentHelper());
    CRect update;
    dc->GetClipBox(&update);
    const int band = helper != nullptr ? helper->m_bandWidth : 3;
    // The selection frame lies outside the cell, but DrawItems skips a cell that does not meet the
    // update rectangle. Growing it by the band brings in a cell of which only the frame needs
    // repainting: with a band of 3, a cell ending at 145 and a clip starting at 147, the rectangle
    // starts at 144 and meets the cell.
    update.InflateRect(band, band);
    EraseBackground(update);
    DrawItems(update);
    LtUserMemBitmapPtr target = GetBackBuffer();
    if (!target)
        return;
    // The tool draws after the cells, so its marks lie over them, and before the copy, so both
    // reach the window together.
    if (auto* tool = dynamic_cast<AlbumModeTool*>(m_photowellMode->GetActiveTool()))
        tool->Draw(target);
    // Source and destination are the same rectangle because the back buffer is kept in client
    // coordinates.
    target->Paint(dc->m_hDC, &update, &update, SRCCOPY);
}

void PhotowellModeRenderer::EraseBackground(const CRect& update)
{
    LtUserMemBitmapPtr target = GetBackBuffer();
    auto* helper = static_cast<PhotowellModeContentHelper*>(m_photowellMode->GetContentHelper());
    // Without the helper there is no background colour, and the buffer keeps its earlier contents.
    if (!target || helper == nullptr)
        return;
    FillRect24(target.GetPtr(), &update, helper->m_face);
}

void PhotowellModeRenderer::DrawItems(const CRect& update)
{
    LtUserMemBitmapPtr target = GetBackBuffer();
    PhotowellModeLayout* layout = m_photowellMode->GetLayout();
    if (!target || layout == nullptr)
        return;
    // The defaults describe an empty range, so the loop does not run when nothing is visible.
    int first = 0, last = -1;
    layout->GetVisibleRange(first, last);
    // Backwards, so that an earlier cell paints over the shadow and frame of a later one.
    for (int i = last; i >= first; --i) {
        CRect cell;
        if (!layout->GetItemRect(i, cell))
            continue;
        // The layout's rectangles ignore scrolling; from here on the cell is in client
        // coordinates, like the update rectangle and the back buffer.
        m_photowellMode->ModeToClientRect(cell);
        CRect both;
        if (!both.IntersectRect(&cell, &update))
            continue;
        if (PhotowellModeItem* item = m_photowellMode->GetItem(i))
            DrawItem(item, cell, update, target);
    }
}

void PhotowellModeRenderer::DrawItem(PhotowellModeItem* item, const CRect& cell, const CRect& update,
                                     LtUserMemBitmapPtr target)
{
    // The frame goes under the content, so the shadow and effects of the same item paint over it.
    DrawSelectionFrame(item, cell, update, target);
    DrawItemContent(item, cell, update, target);
}

void PhotowellModeRenderer::DrawItemContent(PhotowellModeItem* item, const CRect& cell, const CRect& update,
                                            LtUserMemBitmapPtr target)
{
    // The order decides what covers what: the thumbnail with its border and shadow comes after
    // captions, badges and stars, and effects come last, over the finished cell.
    DrawCaptions(item, cell, update, target);
    DrawBadges(item, cell, update, target);
    DrawRating(item, cell, update, target);
    DrawThumbnail(item, cell, update, target);
    DrawEffects(item, cell, update, target);
}

void PhotowellModeRenderer::DrawSelectionFrame(PhotowellModeItem* item, const CRect& r, const CRect& update,
                                               LtUserMemBitmapPtr target)
{
    auto* helper = static_cast<PhotowellModeContentHelper*>(m_photowellMode->GetContentHelper());
    if (helper == nullptr || !m_photowellMode->GetSelection().Contains(item))
        return;
    const int w = helper->m_bandWidth;
    // The side bands own the corners, and the top and bottom bands stop at the cell's edges. The
    // bands are blended, so any overlap would be tinted twice. For a cell from 100 to 235 both
    // ways and a width of 3, the side bands run from 97 to 238 down while the top band runs from
    // 100 to 235 across.
    const CRect bands[] = {
        CRect(r.left, r.top - w, r.right, r.top),
        CRect(r.left - w, r.top - w, r.left, r.bottom + w),
        CRect(r.right, r.top - w, r.right + w, r.bottom + w),
        CRect(r.left, r.bottom, r.right, r.bottom + w),
    };
    for (const CRect& band : bands) {
        CRect clipped;
        if (clipped.IntersectRect(&band, &update))
            BlendFillRect24(target.GetPtr(), clipped, helper->m_selectionBand);
    }
}

void PhotowellModeRenderer::DrawCaptions(PhotowellModeItem* item, const CRect& cell, const CRect& update,
                                         LtUserMemBitmapPtr target)
{
    PhotowellModeItemLayout* layout = item->GetLayout();
    if (layout == nullptr)
        return;
    // A caption without width has no room in this cell size and is left out.
    auto draw = [&](const CRect& place, const CachedText* text) {
        if (place.Width() <= 0 || text == nullptr)
            return;
        CRect covered;
        DrawBitmapText(covered, text, Shifted(place, cell), FALSE, FALSE, FALSE, update, target.GetPtr());
    };
    draw(layout->m_timeCaptionRect, item->GetTimeText());
    draw(layout->m_dateCaptionRect, item->GetDateText());
}

void PhotowellModeRenderer::DrawBadges(PhotowellModeItem* item, const CRect& cell, const CRect& update,
                                       LtUserMemBitmapPtr target)
{
    auto* helper = static_cast<PhotowellModeContentHelper*>(m_photowellMode->GetContentHelper());
    PhotowellModeItemLayout* layout = item->GetLayout();
    AlbumItem* albumItem = item->GetAlbumItem();
    if (helper == nullptr || layout == nullptr || albumItem == nullptr)
        return;
    // The padlock takes the place of the kind icon, so a write-locked item does not show its kind
    // here.
    LtUserMemBitmapPtr kind = (albumItem->GetLockFlags() & AlbumItem::WriteLock) != 0 ? helper->GetPadlockBadge()
                                                                                      : helper->GetKindIcon(albumItem);
    DrawBadge(target.GetPtr(), kind.GetPtr(), Shifted(layout->m_kindIconRect, cell), update);
    // Notes that exist but hold no text get no badge.
    if (AlbumItemNotes* notes = albumItem->GetNotes(); notes != nullptr && !notes->GetText().IsEmpty())
        DrawBadge(target.GetPtr(), helper->GetNotesBadge().GetPtr(), Shifted(layout->m_notesRect, cell), update);
    std::vector<AlbumItemTag*> tags;
    std::vector<LtUserMemBitmapPtr> pictures;
    CArray<CRect, const CRect&> places;
    BOOL more = FALSE;
    layout->GetTagIcons(tags, pictures, places, more);
    for (INT_PTR k = 0; k < places.GetSize(); ++k) {
        // When not all tags fit, the last place is for the marker and pictures is not read for it.
        // With three places and more set, pictures 0 and 1 are drawn and the third place gets the
        // marker; without more, there must be a picture for each place.
        const bool moreMark = more && k == places.GetSize() - 1;
        LtUserMemBitmapPtr picture = moreMark ? helper->GetMoreTagsMarker() : pictures[static_cast<std::size_t>(k)];
        DrawBadge(target.GetPtr(), picture.GetPtr(), Shifted(places[k], cell), update);
    }
}

void PhotowellModeRenderer::DrawRating(PhotowellModeItem* item, const CRect& cell, const CRect& update,
                                       LtUserMemBitmapPtr target)
{
    auto* helper = static_cast<PhotowellModeContentHelper*>(m_photowellMode->GetContentHelper());
    PhotowellModeItemLayout* layout = item->GetLayout();
    AlbumItemRating* rating = item->GetAlbumItem() != nullptr ? item->GetAlbumItem()->GetRating() : nullptr;
    if (helper == nullptr || layout == nullptr || rating == nullptr || !rating->HasRating())
        return;
    LtUserMemBitmapPtr star = helper->GetRatingStar();
    if (!star)
        return;
    const CArray<CRect, const CRect&>& places = layout->m_starRects;
    // Limited to the stars the layout has room for: a rating of 5 with three places draws three
    // stars.
    const INT_PTR count = std::min<INT_PTR>(rating->GetValue(), places.GetSize());
    for (INT_PTR i = 0; i < count; ++i) {
        const CRect place = Shifted(places[i], cell);
        CRect clipped;
        if (clipped.IntersectRect(&place, &update))
            TransformBlend32To24(target.GetPtr(), clipped, star.GetPtr(), FitTransform(place, star.GetPtr()),
                                 ShrinkFilterOptions());
    }
}

// Decides between careful and quick scaling: quick while a tool is tracking or the view is
// scrolling or being sized, since those repaint repeatedly. With countEffects set, an item with
// effects is also drawn quickly. A view that is not a BaseView skips the scrolling and sizing
// test.
BOOL PhotowellModeRenderer::WantsQuality(PhotowellModeItem* item, BOOL countEffects) const
{
    if (countEffects && item->GetEffectCount() > 0)
        return FALSE;
    if (Tool* tool = m_photowellMode->GetActiveTool(); tool != nullptr && tool->IsTracking())
        return FALSE;
    if (auto* view = dynamic_cast<BaseView*>(m_view))
        if (view->IsHorzScrolling() || view->IsVertScrolling() || view->IsSizing())
            return FALSE;
    return TRUE;
}

// Finds the picture in the cache or asks the item for it, frames it, and draws it through a
// transform made from the item's own display transform and its effects. Shadow, dimming and video
// marker follow only if that worked.
void PhotowellModeRenderer::DrawThumbnail(PhotowellModeItem* item, const CRect& cell, const CRect& update,
                                          LtUserMemBitmapPtr target)
{
    AlbumItem* albumItem = item->GetAlbumItem();
    auto* helper = static_cast<PhotowellModeContentHelper*>(m_photowellMode->GetContentHelper());
    PhotowellModeItemLayout* layout = item->GetLayout();
    if (albumItem == nullptr || helper == nullptr || layout == nullptr)
        return;
    // Collections branch off before the failure test because DrawCollection makes its own, and
    // still shows the frame and poster after a failure.
    if (albumItem->GetStatus()->GetKind() & AlbumItemKind::Collection) {
        DrawCollection(item, cell, update, target);
        return;
    }
    // A picture that would not place or draw stays away until the next hint or relayout; trying
    // again here would invalidate the cell from its own paint and repaint without end.
    if (m_photowellMode->IsDrawFailed(item))
        return;
    LtUserMemBitmapPtr picture;
    int placeholder = 0;
    // A cache hit leaves placeholder at 0, so the layout below places the real picture.
    if (MemBitmapCache* cache = m_photowellMode->GetBitmapCache())
        if (MemBitmapCacheItemPtr cached = cache->FindItem(item->m_bitmapKey))
            picture = cached.GetPtr();
    // Leaving here happens before the frame is drawn, so a cell that waits for its picture shows
    // its captions and badges but no empty border.
    if (!picture) {
        BOOL pending = FALSE;
        picture = item->GetThumbnail(pending, placeholder);
        // A pending picture arrives with hint 308, 309 or 310, which repaints the cell.
        if (pending || !picture)
            return;
    }
    const BOOL quality = WantsQuality(item, TRUE);
    CRect pictureRect;
    layout->GetPictureRect(pictureRect, placeholder);
    const CRect shifted = Shifted(pictureRect, cell);
    CRect frame = shifted;
    // The border is 3 pixels thick and the rectangle grows by 3, so the border surrounds the
    // picture without covering it.
    frame.InflateRect(3, 3);
    // The mask clears the top byte and keeps the three colour bytes. The same colour is passed for
    // both sides of the bevel, which makes the border flat.
    const COLORREF white = helper->GetFrameColour() & 0x00FFFFFF;
    DrawBevelBorder(frame, CSize(3, 3), white, white, update, target.GetPtr());
    O2DLtGeneral display = albumItem->GetDisplayTransform();
    // Effects add to a copy of the item's transform, each building on the result of the one
    // before, so the item's own orientation does not change. The combined result also feeds
    // UnturnedSize below.
    for (int i = 0; i < item->GetEffectCount(); ++i)
        item->GetEffectAt(i)->ComposeTransform(item, display);
    O2DLtGeneral transform;
    BOOL failed = FALSE;
    BOOL drawn = ComputeThumbnailTransform(cell.TopLeft(), pictureRect, display, picture.GetPtr(), transform, failed);
    if (drawn) {
        CRect clipped;
        // If the update touches the cell but not its picture, drawn stays TRUE; repainting only a
        // caption must not count as a failure.
        if (clipped.IntersectRect(&shifted, &update))
            drawn = DrawScaledThumbnail(target.GetPtr(), picture.GetPtr(), clipped, UnturnedSize(shifted, display),
                                        transform, quality);
        m_shadow.Draw(frame, update, target.GetPtr());
        if (IsDimmed(albumItem)) {
            CRect dim;
            // Dims the whole cell, captions and badges included. The video marker is drawn
            // afterwards and keeps its full strength.
            if (dim.IntersectRect(&cell, &update))
                BlendFillRect24(target.GetPtr(), dim, helper->m_dimming);
        }
        DrawVideoMarker(item, cell, pictureRect, update, target);
    }
    // Both a thrown error and a picture that could not be placed end here, since failed is not
    // looked at separately. DrawCollection is more lenient.
    if (!drawn)
        m_photowellMode->MarkDrawFailed(item);
}

// The picture rectangle comes in relative to the cell, as the layout works, and the marker's place
// is shifted only afterwards. The caller must have checked that the item has a layout.
void PhotowellModeRenderer::DrawVideoMarker(PhotowellModeItem* item, const CRect& cell, const CRect& picture,
                                            const CRect& update, LtUserMemBitmapPtr target)
{
    AlbumItem* albumItem = item->GetAlbumItem();
    auto* helper = static_cast<PhotowellModeContentHelper*>(m_photowellMode->GetContentHelper());
    if (albumItem == nullptr || helper == nullptr || (albumItem->GetStatus()->GetKind() & AlbumItemKind::Video) == 0)
        return;
    LtUserMemBitmapPtr marker = helper->GetPlayMarker();
    if (!marker)
        return;
    CRect place;
    item->GetLayout()->GetVideoMarkerRect(place, picture);
    place = Shifted(place, cell);
    CRect clipped;
    if (!clipped.IntersectRect(&place, &update))
        return;
    const CRect source(0, 0, marker->GetWidth(), marker->GetHeight());
    // As in DrawBadge, the transform and filter options use the whole place, and only the clipped
    // part is written.
    TransformBlendOpacity32To24(target.GetPtr(), clipped, marker.GetPtr(), 222, FitTransform(place, marker.GetPtr()),
                                ShrinkFilterOptions(source, place));
}

// Shows a project as a framed group of its members with a poster in the last place. Members have
// no effects of their own here and take their pictures from the cache or from the mode, whether or
// not they have a cell.
void PhotowellModeRenderer::DrawCollection(PhotowellModeItem* item, const CRect& cell, const CRect& update,
                                           LtUserMemBitmapPtr target)
{
    auto* helper = static_cast<PhotowellModeContentHelper*>(m_photowellMode->GetContentHelper());
    PhotowellModeItemLayout* layout = item->GetLayout();
    AlbumItem* albumItem = item->GetAlbumItem();
    if (helper == nullptr || layout == nullptr || albumItem == nullptr)
        return;
    auto* collection = dynamic_cast<Collection*>(albumItem);
    // A disc of slideshows shows the slideshow it burns.
    if (collection != nullptr && (albumItem->GetStatus()->GetKind() & AlbumItemKind::BurnSlideShow) != 0)
        collection = dynamic_cast<Collection*>(collection->GetMemberItem(0));
    // Reached also when the first member of a BurnSlideShow item is not a collection; then not
    // even the frame is drawn.
    if (collection == nullptr)
        return;
    CArray<CRect, const CRect&> places;
    layout->GetMemberRects(places);
    CRect pictureRect;
    layout->GetPictureRect(pictureRect, 0);
    CRect frame = Shifted(pictureRect, cell);
    frame.InflateRect(2, 2);
    // Effects on the project's cell do not lower the scaling quality of its members.
    const BOOL quality = WantsQuality(item, FALSE);
    const COLORREF white = helper->GetFrameColour() & 0x00FFFFFF;
    DrawBevelBorder(frame, CSize(3, 3), white, white, update, target.GetPtr());
    m_shadow.Draw(frame, update, target.GetPtr());
    BOOL failed = FALSE;
    for (INT_PTR j = 0; j < places.GetSize(); ++j) {
        // With four places, members 0 to 2 fill the first three and the poster takes the fourth. A
        // single place holds the poster alone.
        if (j == places.GetSize() - 1) {
            DrawPoster(item, Shifted(places[j], cell), update, target);
            continue;
        }
        // Members that would not draw stay away until the next hint, as single pictures do.
        AlbumItem* member = collection->GetMemberItem(static_cast<int>(j));
        // The failure mark belongs to the project's item, not to one member, so a single failing
        // member keeps all of them away in later paints. The poster is handled above this test and
        // stays.
        if (member == nullptr || member->GetStatus() == nullptr || m_photowellMode->IsDrawFailed(item))
            continue;
        LtUserMemBitmapPtr picture;
        int placeholder = 0;
        // A member that also has a cell in this mode may have its bitmap cached under that cell's
        // key. Without such a cell the lookup is skipped.
        PhotowellModeItem* shown = m_photowellMode->GetItem(m_photowellMode->FindAlbumItemIndex(member));
        if (MemBitmapCache* cache = m_photowellMode->GetBitmapCache(); cache != nullptr && shown != nullptr)
            if (MemBitmapCacheItemPtr cached = cache->FindItem(shown->m_bitmapKey))
                picture = cached.GetPtr();
        if (!picture) {
            BOOL pending = FALSE;
            picture = PhotowellModeItem::GetThumbnailFor(m_photowellMode, member, pending, placeholder);
            // A pending member arrives with hint 308 or 309, which repaints every project cell.
            if (pending || !picture)
                continue;
        }
        // Keeps 2 pixels free on each side, so neighbouring members do not touch: a place of 60 by
        // 60 leaves 56 by 56.
        CRect inner = places[j];
        inner.DeflateRect(2, 2);
        // A real thumbnail is fitted by the member's full pixel size. A placeholder has its own
        // shape, so its bitmap size is used instead.
        const CSize source = placeholder != 0 ? CSize(picture->GetWidth(), picture->GetHeight())
                                              : member->GetStatus()->GetPixelSize();
        const CRect fitted = FitRectInRect(CRect(CPoint(0, 0), source), inner, FALSE);
        const O2DLtGeneral display = member->GetDisplayTransform();
        O2DLtGeneral transform;
        BOOL placeFailed = FALSE;
        if (!ComputeThumbnailTransform(cell.TopLeft(), fitted, display, picture.GetPtr(), transform, placeFailed)) {
            // Only a thrown error counts as a failure here; a member that merely could not be
            // placed is passed over and tried again on the next paint.
            failed = failed || placeFailed;
            continue;
        }
        const CRect shifted = Shifted(fitted, cell);
        CRect clipped;
        if (clipped.IntersectRect(&shifted, &update)) {
            if (!DrawScaledThumbnail(target.GetPtr(), picture.GetPtr(), clipped, UnturnedSize(shifted, display),
                                     transform, quality))
                failed = TRUE;
            // Dims just this member's picture, so the other members and the poster keep their
            // look.
            if (IsDimmed(member))
                BlendFillRect24(target.GetPtr(), clipped, helper->m_dimming);
        }
    }
    // Marked after the loop, so in this paint the remaining members still get their turn after one
    // has failed.
    if (failed)
        m_photowellMode->MarkDrawFailed(item);
}

// Fits the poster for the item's kind into the given place, which is already in client
// coordinates.
void PhotowellModeRenderer::DrawPoster(PhotowellModeItem* item, const CRect& place, const CRect& update,
                                       LtUserMemBitmapPtr target)
{
    auto* helper = static_cast<PhotowellModeContentHelper*>(m_photowellMode->GetContentHelper());
    AlbumItem* albumItem = item->GetAlbumItem();
    if (helper == nullptr || albumItem == nullptr || albumItem->GetStatus() == nullptr)
        return;
    // The first kind bit of the list names the poster.
    struct KindPoster {
        DWORD kind;
        PhotowellModeContentHelper::PhotowellPicture poster;
    };
    static constexpr KindPoster posters[] = {
        {AlbumItemKind::BurnSlideShow, PhotowellModeContentHelper::BurnSlideShowPoster},
        {AlbumItemKind::SlideShow, PhotowellModeContentHelper::SlideShowPoster},
        {AlbumItemKind::FlashSlideShow, PhotowellModeContentHelper::FlashSlideShowPoster},
        {AlbumItemKind::PhotoAlbum, PhotowellModeContentHelper::PhotoAlbumPoster},
        {AlbumItemKind::Calendar, PhotowellModeContentHelper::CalendarPoster},
        {AlbumItemKind::PhotoCard, PhotowellModeContentHelper::PhotoCardPoster},
        {AlbumItemKind::PostCard, PhotowellModeContentHelper::PostCardPoster},
        {AlbumItemKind::PrintJob, PhotowellModeContentHelper::PrintJobPoster},
    };
    const DWORD kind = albumItem->GetStatus()->GetKind();
    LtUserMemBitmapPtr poster;
    // The list order is the precedence when a kind carries several bits: one with both
    // BurnSlideShow and Calendar gets the BurnSlideShow poster. A kind that matches no entry
    // leaves the poster empty and nothing is drawn.
    for (const KindPoster& entry : posters)
        if ((kind & entry.kind) != 0) {
            poster = helper->GetPicture(entry.poster);
            break;
        }
    if (!poster || poster->GetWidth() <= 0 || poster->GetHeight() <= 0)
        return;
    const CRect source(0, 0, poster->GetWidth(), poster->GetHeight());
    const CRect fitted = FitRectInRect(source, place, FALSE);
    CRect clipped;
    if (fitted.IsRectEmpty() || !clipped.IntersectRect(&fitted, &update))
        return;
    // A 32-bit poster is drawn here rather than through DrawBadge because its filter options
    // depend on how far it is shrunk; DrawBadge uses the default ones.
    if (poster->GetBitsPerPixel() == 32)
        TransformBlend32To24(target.GetPtr(), clipped, poster.GetPtr(), FitTransform(fitted, poster.GetPtr()),
                             ShrinkFilterOptions(source, fitted));
    else
        DrawBadge(target.GetPtr(), poster.GetPtr(), fitted, update);
}

void PhotowellModeRenderer::DrawEffects(PhotowellModeItem* item, const CRect& cell, const CRect& update,
                                        LtUserMemBitmapPtr target)
{
    // Effects centre on the whole cell, however little of it this paint renews.
    CRect renewed;
    if (!renewed.IntersectRect(&cell, &update))
        return;
    // An effect is handed the buffer and the cell but not the update rectangle, so the test above
    // is the one limit applied here. They run in index order, a later one drawing over an earlier.
    for (int i = 0; i < item->GetEffectCount(); ++i)
        item->GetEffectAt(i)->Render(item, target, cell);
}

// Turns an exception from the transform arithmetic into failed = TRUE, so one bad picture does not
// abort the whole paint. FALSE with failed still FALSE means the picture simply could not be
// placed.
BOOL ComputeThumbnailTransform(const CPoint& cellOrigin, const CRect& picture, const O2DLtGeneral& itemTransform,
                               LtUserMemBitmap* bitmap, O2DLtGeneral& transform, BOOL& failed)
{
    failed = FALSE;
    try {
        return ComputePictureTransform(cellOrigin, picture, itemTransform, bitmap, transform);
    } catch (const std::exception&) {
        failed = TRUE;
        return FALSE;
    }
}

// The target is the clipped area to write, while targetSize is the full size of the shown picture
// in its own orientation; the shrink steps depend on the latter, so a partial repaint filters as a
// full one does.
BOOL DrawScaledThumbnail(LtUserMemBitmap* destination, LtUserMemBitmap* picture, const CRect& target, CSize targetSize,
                         const O2DLtBase& transform, BOOL quality)
{
    // An empty size leaves nothing to draw and is reported as success, so the caller does not mark
    // the item as failed.
    if (targetSize.cx <= 0 || targetSize.cy <= 0)
        return TRUE;
    if (destination == nullptr || picture == nullptr)
        return FALSE;
    // Picture pixels per target pixel, rounded up: 300 onto 128 gives 427 / 128 = 3, and 0 means
    // no shrinking on that axis. The unturned size matters here: 400 by 300 shown turned in 90 by
    // 120 gives steps of 4 and 4, where the turned size would give 5 and 3.
    const int stepX = targetSize.cx < picture->GetWidth() ? (picture->GetWidth() + targetSize.cx - 1) / targetSize.cx : 0;
    const int stepY =
        targetSize.cy < picture->GetHeight() ? (picture->GetHeight() + targetSize.cy - 1) / targetSize.cy : 0;
    const ShrinkFilterOptions options = quality ? ShrinkFilterOptions(CSize(stepX, stepY)) : ShrinkFilterOptions();
    try {
        if (picture->GetBitsPerPixel() == 24)
            TransformCopy24(destination, target, picture, transform, options);
        else if (picture->GetBitsPerPixel() == 32)
            TransformBlend32To24(destination, target, picture, transform, options);
    } catch (const std::exception&) {
        // The callers turn this into MarkDrawFailed, which stops the item from failing again on
        // each paint.
        return FALSE;
    }
    return TRUE;
}
