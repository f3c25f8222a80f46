/*
 * Turns a cell size, a level of detail and the item's tags into the rectangles the cell is drawn
 * and hit by. PreRecalculate gathers picture and caption sizes, and Recalculate then lays out the
 * three areas into a fresh set and copies it over the layout's own in one go. Picture, video
 * marker, tag badge and member rectangles are worked out on demand from those stored rectangles,
 * so they hold only as long as the last Recalculate does. The free functions supply the grid,
 * rounding and transform arithmetic.
 */
#include "src/views/photowell/PhotowellModeItemLayout.h"

#include "src/imaging/BitmapRect.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/Collection.h"
#include "src/items/ItemTransforms.h"
#include "src/tags/AlbumItemTag.h"
#include "src/views/ViewModes.h"
#include "src/views/photowell/PhotowellModeContentHelper.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeLayout.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int StarCount = 5;
const CSize TagIconSize(16, 16);
// Pixels kept free at the left, top, right and bottom: a 100 x 100 area leaves 89 x 89 for the
// picture.
const CRect PictureFrameRoom(3, 3, 8, 8);

PhotowellModeContentHelper* HelperOf(const PhotowellModeItem* item)
{
    PhotowellMode* mode = item != nullptr ? item->GetMode() : nullptr;
    return mode != nullptr ? dynamic_cast<PhotowellModeContentHelper*>(mode->GetContentHelper()) : nullptr;
}

// A missing bitmap keeps the size passed in, so a default or an earlier measurement survives.
CSize SizeOf(const LtUserMemBitmapPtr& bitmap, CSize fallback)
{
    return bitmap ? CSize(bitmap->GetWidth(), bitmap->GetHeight()) : fallback;
}

CRect Deflated(CRect rect, const CRect& margins)
{
    rect.DeflateRect(&margins);
    return rect;
}

} // namespace

int RoundToPixel(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

// Halves are cut to whole pixels: a width of 5 in 0..10 gives centre 5 and left 3, so 3..8. A size
// larger than the rectangle sticks out on both sides.
CRect CentredRect(CSize size, const CRect& in)
{
    const CPoint centre = in.CenterPoint();
    const int left = centre.x - size.cx / 2;
    const int top = centre.y - size.cy / 2;
    return CRect(left, top, left + size.cx, top + size.cy);
}

void GridFit(const CRect& rect, CSize cell, CSize gap, int& columns, int& rows)
{
    // n cells need n - 1 gaps, so the first cell is taken off before dividing. Length 50 with cell
    // 16 and gap 1 gives 34 / 17 + 1 = 3. The guard also keeps the divisor above zero.
    auto fit = [](int length, int cellLength, int gapLength) {
        if (length < cellLength || cellLength + gapLength <= 0)
            return 0;
        return (length - cellLength) / (cellLength + gapLength) + 1;
    };
    columns = fit(rect.Width(), cell.cx, gap.cx);
    rows = fit(rect.Height(), cell.cy, gap.cy);
}

CRect UnionOfRects(const CArray<CRect, const CRect&>& rects)
{
    if (rects.IsEmpty())
        return CRect(0, 0, 0, 0);
    CRect result = rects[0];
    for (INT_PTR i = 1; i < rects.GetSize(); ++i)
        result.UnionRect(&result, &rects[i]);
    return result;
}

// Builds the picture-to-destination transform first, because that is the natural order of turning,
// scaling and placing, and then inverts it. When it returns FALSE, out is left as it was.
BOOL ComputePictureTransform(CPoint origin, const CRect& pictureRect, const O2DLtGeneral& display,
                             const LtUserMemBitmap* picture, O2DLtGeneral& out)
{
    if (picture == nullptr || pictureRect.Width() == 0 || pictureRect.Height() == 0)
        return FALSE;
    const double width = picture->GetWidth();
    const double height = picture->GetHeight();
    // The picture's centre moves to the origin first, so that the display transform turns it about
    // its centre.
    O2DLtGeneral forward = O2DLtTranslate(-width / 2.0, -height / 2.0) + display;
    CRect target = pictureRect;
    target.OffsetRect(origin);
    // Scaling is measured on the turned bounds, not on the picture's own size: a 200 x 100 picture
    // turned a quarter has bounds of 100 x 200, so a 50 x 100 target scales both axes by 0.5.
    const CRect turned = forward.ApplyTo(CRect(0, 0, picture->GetWidth(), picture->GetHeight()));
    if (!target.IsRectEmpty() && !turned.IsRectEmpty())
        forward += O2DLtScale(static_cast<double>(target.Width()) / turned.Width(),
                              static_cast<double>(target.Height()) / turned.Height());
    const CPoint centre = target.CenterPoint();
    forward += O2DLtTranslate(centre.x, centre.y);
    // The inverse of the 2 x 2 part, and the moved translation.
    const double det = forward.GetM11() * forward.GetM22() - forward.GetM12() * forward.GetM21();
    if (det == 0.0)
        return FALSE;
    const double a = forward.GetM22() / det, b = -forward.GetM12() / det;
    const double c = -forward.GetM21() / det, d = forward.GetM11() / det;
    // The inverse translation is the negated forward one passed through the inverse 2 x 2 part.
    // With scale 0.5 and shift 25, a is 2 and the new shift is -50, so destination 25 maps back to
    // 0.
    out = O2DLtGeneral(a, b, -(a * forward.GetM13() + b * forward.GetM23()), c, d,
                       -(c * forward.GetM13() + d * forward.GetM23()));
    return TRUE;
}

// The item is stored before Update, since the helper, the level of detail and the tags are all
// reached through m_item.
void PhotowellModeItemLayout::SetItem(PhotowellModeItem* item)
{
    m_item = item;
    Update();
}

int PhotowellModeItemLayout::GetLevelOfDetail() const
{
    PhotowellMode* mode = m_item != nullptr ? m_item->GetMode() : nullptr;
    PhotowellModeLayout* grid = mode != nullptr ? mode->GetLayout() : nullptr;
    return grid != nullptr ? grid->GetLevelOfDetail() : 0;
}

// Each size is replaced only when the helper can supply it; otherwise the present value stays, so
// a layout without a helper still works with the defaults.
void PhotowellModeItemLayout::PreRecalculate()
{
    PhotowellModeContentHelper* helper = HelperOf(m_item);
    if (helper == nullptr)
        return;
    m_notesPictureSize = SizeOf(helper->GetNotesBadge(), m_notesPictureSize);
    m_cornerPictureSize = SizeOf(helper->GetPicture(PhotowellModeContentHelper::Hatch), m_cornerPictureSize);
    m_videoMarkerSize = SizeOf(helper->GetPlayMarker(), m_videoMarkerSize);
    if (helper->GetDateMeasure() != nullptr)
        m_dateTemplateSize = helper->GetDateMeasure()->GetExtent();
    if (helper->GetTimeMeasure() != nullptr)
        m_timeTemplateSize = helper->GetTimeMeasure()->GetExtent();
    if (helper->GetPictureSize().cx > 0 && helper->GetPictureSize().cy > 0)
        m_standardPictureSize = helper->GetPictureSize();
}

PhotowellModeItemLayoutDynamicDimOffsets* PhotowellModeItemLayout::CreateDimOffsets()
{
    return new PhotowellModeItemLayoutDynamicDimOffsets;
}

// Copies the shared rectangles only. A class that returns a larger set from CreateDimOffsets has
// to override this too if it wants its additions kept.
void PhotowellModeItemLayout::ApplyDimOffsets(const PhotowellModeItemLayoutDynamicDimOffsets& offsets)
{
    static_cast<PhotowellModeItemContentRects&>(*this) = offsets;
}

// Starting from a new set means that an area skipped at this level of detail leaves no rectangles
// from an earlier layout. The set returned by CreateDimOffsets is owned and deleted here.
void PhotowellModeItemLayout::Recalculate()
{
    std::unique_ptr<PhotowellModeItemLayoutDynamicDimOffsets> offsets(CreateDimOffsets());
    const int levelOfDetail = GetLevelOfDetail();
    for (int area = TopStrip; area <= BottomStrip; ++area)
        LayoutContentArea(area, GetSize(), levelOfDetail, *offsets);
    ApplyDimOffsets(*offsets);
}

// At level 1 the middle is the whole cell and the bottom strip lies over it; at level 2 the three
// areas stack. A 120 x 140 cell with the default heights then has rows 0..24, 24..120 and
// 120..140. Other combinations give an empty rectangle.
CRect PhotowellModeItemLayout::GetAreaRect(int area, CSize cellSize, int levelOfDetail) const
{
    const int w = cellSize.cx, h = cellSize.cy;
    if (levelOfDetail == 1) {
        if (area == Middle)
            return CRect(0, 0, w, h);
        if (area == BottomStrip)
            return CRect(0, h - m_bottomStripHeight, w, h);
    } else if (levelOfDetail == 2) {
        if (area == TopStrip)
            return CRect(0, 0, w, m_topStripHeight);
        if (area == Middle)
            return CRect(0, m_topStripHeight, w, h - m_bottomStripHeight);
        if (area == BottomStrip)
            return CRect(0, h - m_bottomStripHeight, w, h);
    }
    return CRect(0, 0, 0, 0);
}

void PhotowellModeItemLayout::LayoutContentArea(int area, CSize cellSize, int levelOfDetail,
                                                PhotowellModeItemLayoutDynamicDimOffsets& offsets)
{
    if (levelOfDetail != 1 && levelOfDetail != 2)
        return;
    const CRect r = GetAreaRect(area, cellSize, levelOfDetail);
    const CRect corner(r.right - m_cornerPictureSize.cx, r.bottom - m_cornerPictureSize.cy, r.right, r.bottom);
    // Level 1 shows just the picture and the corner hot spot; stars, tags and captions keep their
    // empty rectangles.
    if (levelOfDetail == 1) {
        if (area == Middle)
            offsets.m_pictureArea = Deflated(r, m_pictureMargins);
        else if (area == BottomStrip)
            offsets.m_cornerRect = corner;
        return;
    }
    if (area == TopStrip) {
        offsets.m_kindIconRect = CentredRect(m_notesPictureSize, CRect(r.left, r.top, r.left + m_kindIconBoxWidth, r.bottom));
        offsets.m_notesRect = CentredRect(m_notesPictureSize, CRect(r.right - m_notesBoxWidth, r.top, r.right, r.bottom));
        // The stars get what the two boxes leave: in a cell 120 wide that is 26..98, or 70 x 20
        // after the margins.
        const CRect band(r.left + m_kindIconBoxWidth, r.top, r.right - m_notesBoxWidth, r.bottom);
        LayoutStars(Deflated(band, m_starBandMargins), offsets.m_starRects);
    } else if (area == Middle) {
        std::vector<AlbumItemTag*> tags;
        GetShownTags(tags);
        if (tags.empty()) {
            offsets.m_pictureArea = Deflated(r, m_pictureMargins);
            return;
        }
        // The column starts at its widest and is cut down to the places used. In a cell 120 wide
        // it is 40, or 4..39 inside the margins; three badges in one file shrink it to 4..20, and
        // putting the margins back gives 0..21. The picture therefore begins at 21 plus its own
        // margin.
        CRect column(r.left, r.top, r.left + RoundToPixel(cellSize.cx * static_cast<double>(m_tagColumnFraction)), r.bottom);
        column.DeflateRect(&m_tagColumnMargins);
        LayoutTagPlaces(static_cast<int>(tags.size()), column, offsets.m_tagIconRects);
        column.InflateRect(&m_tagColumnMargins);
        CRect picture = r;
        picture.left = column.right;
        offsets.m_pictureArea = Deflated(picture, m_pictureMargins);
    } else if (area == BottomStrip) {
        const CRect c = Deflated(r, m_captionMargins);
        const CSize d = m_dateTemplateSize, t = m_timeTemplateSize;
        // When both captions and the gap do not fit side by side, the date alone is centred and
        // the time gets an empty rectangle. Otherwise they go to opposite ends, each centred
        // vertically by its own height.
        if (c.Width() < d.cx + t.cx + m_captionGap) {
            offsets.m_dateCaptionRect = CentredRect(d, c);
            offsets.m_timeCaptionRect.SetRectEmpty();
        } else {
            const int dateTop = CentredRect(d, c).top, timeTop = CentredRect(t, c).top;
            offsets.m_dateCaptionRect = CRect(c.left, dateTop, c.left + d.cx, dateTop + d.cy);
            offsets.m_timeCaptionRect = CRect(c.right - t.cx, timeTop, c.right, timeTop + t.cy);
        }
        offsets.m_cornerRect = corner;
    }
}

// Stars are squares limited by the band's height as well as its width. A 150 x 20 band would allow
// 30 each, is held to 20, and the row of 100 is centred with 25 on either side.
void PhotowellModeItemLayout::LayoutStars(const CRect& band, CArray<CRect, const CRect&>& out)
{
    out.RemoveAll();
    int s = RoundToPixel(band.Width() / static_cast<double>(StarCount));
    s = std::min(s, static_cast<int>(band.Height()));
    const int x0 = (band.Width() - StarCount * s) / 2;
    const int y0 = RoundToPixel((band.Height() - s) / 2.0);
    for (int i = 0; i < StarCount; ++i) {
        const int left = band.left + x0 + i * s, top = band.top + y0;
        out.Add(CRect(left, top, left + s, top + s));
    }
}

void PhotowellModeItemLayout::GetShownTags(std::vector<AlbumItemTag*>& out) const
{
    out.clear();
    AlbumItem* albumItem = m_item != nullptr ? m_item->GetAlbumItem() : nullptr;
    if (albumItem == nullptr)
        return;
    for (int i = 0; i < albumItem->GetTagCount(); ++i) {
        AlbumItemTag* tag = albumItem->GetTagAt(i);
        if (tag != nullptr && !tag->IsSmart() && !tag->IsUnassigned())
            out.push_back(tag);
    }
}

// Places are first made for up to count tags, then trimmed to those that will show a badge, plus
// one for the "more" mark. GetTagIcons counts by the same rules against the stored places, so a
// change to one has to be made in the other.
void PhotowellModeItemLayout::LayoutTagPlaces(int count, CRect& column, CArray<CRect, const CRect&>& out)
{
    out.RemoveAll();
    int columns = 0, rows = 0;
    GridFit(column, TagIconSize, m_tagIconGap, columns, rows);
    // At least one place is made even in a column too small for an icon, so a tagged item still
    // shows something.
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    const int stepX = TagIconSize.cx + m_tagIconGap.cx, stepY = TagIconSize.cy + m_tagIconGap.cy;
    // Places fill downwards first, so a second column is opened only when the first is full.
    for (int c = 0; c < columns && out.GetSize() < count; ++c)
        for (int r = 0; r < rows && out.GetSize() < count; ++r) {
            const int left = column.left + c * stepX, top = column.top + r * stepY;
            out.Add(CRect(left, top, left + TagIconSize.cx, top + TagIconSize.cy));
        }
    const int places = static_cast<int>(out.GetSize());
    std::vector<AlbumItemTag*> tags;
    GetShownTags(tags);
    int needed = 0;
    BOOL more = FALSE;
    for (AlbumItemTag* tag : tags) {
        const auto icon = tag->GetIcon();
        // A tag without a picture takes no place of its own but is represented by the mark.
        if (!icon || !icon->GetBitmap()) {
            more = TRUE;
            continue;
        }
        if (needed == places) {
            more = TRUE;
            break;
        }
        ++needed;
    }
    if (more)
        ++needed;
    // With five tags, two of them without pictures, 3 + 1 = 4 places remain. With room for four
    // and six pictured tags, 4 + 1 is cut back to 4 and the mark takes the last one.
    needed = std::min(needed, places);
    out.SetSize(needed);
    if (needed > 0)
        column = UnionOfRects(out);
}

void PhotowellModeItemLayout::GetTagIcons(std::vector<AlbumItemTag*>& tags, std::vector<LtUserMemBitmapPtr>& bitmaps,
                                          CArray<CRect, const CRect&>& places, BOOL& more) const
{
    tags.clear();
    bitmaps.clear();
    places.RemoveAll();
    more = FALSE;
    std::vector<AlbumItemTag*> shown;
    GetShownTags(shown);
    std::vector<std::pair<AlbumItemTag*, LtUserMemBitmapPtr>> listed;
    for (AlbumItemTag* tag : shown) {
        const auto icon = tag->GetIcon();
        LtUserMemBitmapPtr bitmap = icon ? icon->GetBitmap() : LtUserMemBitmapPtr();
        if (!bitmap) {
            more = TRUE;
            continue;
        }
        listed.emplace_back(tag, bitmap);
        // One tag beyond the places is enough to prove that more exist. Without any places, as at
        // level 1, the lists come back empty though more may be TRUE.
        if (static_cast<INT_PTR>(listed.size()) > m_tagIconRects.GetSize()) {
            more = TRUE;
            break;
        }
    }
    const int count = std::min<int>(static_cast<int>(listed.size()) + (more ? 1 : 0),
                                    static_cast<int>(m_tagIconRects.GetSize()));
    for (int k = 0; k < count; ++k) {
        // The last place of a full column tells that more tags exist.
        const bool moreMark = more && k == count - 1;
        tags.push_back(moreMark ? nullptr : listed[k].first);
        bitmaps.push_back(moreMark ? LtUserMemBitmapPtr() : listed[k].second);
        places.Add(m_tagIconRects[k]);
    }
}

void PhotowellModeItemLayout::FitPicture(CRect& out, const CRect& area, int placeholderKind)
{
    AlbumItem* albumItem = m_item != nullptr ? m_item->GetAlbumItem() : nullptr;
    if (albumItem == nullptr || albumItem->GetStatus() == nullptr) {
        out.SetRectEmpty();
        return;
    }
    const DWORD kind = albumItem->GetStatus()->GetKind();
    const CRect room = Deflated(area, PictureFrameRoom);
    // A collection has no single picture to fit, so it takes the whole room, which GetMemberRects
    // then tiles.
    if (kind & AlbumItemKind::Collection) {
        out = room;
        return;
    }
    CSize picture = albumItem->GetStatus()->GetPixelSize();
    // The picture shows turned as the item's orientation and rotation say, so its frame is too.
    TransformSize(picture, albumItem->GetDisplayTransform());
    // Set after the turning, so the standard size is used unturned.
    if (placeholderKind != 0 || (kind & AlbumItemKind::Unknown))
        picture = m_standardPictureSize;
    FitRectInRect(out, CRect(0, 0, picture.cx, picture.cy), room, FALSE);
}

// The marker is fitted into a strip at the bottom of the picture, a third of the inset height but
// no taller than the marker itself. A picture 50 high leaves 44, giving a strip of 15; one 100
// high gives 31, held to 30 by the default size.
void PhotowellModeItemLayout::GetVideoMarkerRect(CRect& out, const CRect& picture) const
{
    CRect q = picture;
    q.DeflateRect(3, 3);
    const int h = std::min(RoundToPixel(q.Height() * 0.33), static_cast<int>(m_videoMarkerSize.cy));
    q.top = q.bottom - h;
    FitRectInRect(out, CRect(0, 0, m_videoMarkerSize.cx, m_videoMarkerSize.cy), q, FALSE);
}

// Finds the largest square whose grid holds all members and the poster, by binary search: a larger
// square never fits more cells. For six cells in 100 x 60, side 30 gives 3 x 2 and side 31 only 3
// x 1, so the result is 30. It is 0 for an item that is no collection or when not even one-pixel
// cells suffice.
int PhotowellModeItemLayout::GetMemberCellSize()
{
    const auto* collection = m_item != nullptr ? dynamic_cast<const Collection*>(m_item->GetAlbumItem()) : nullptr;
    if (collection == nullptr)
        return 0;
    CRect r;
    GetPictureRect(r, 0);
    const int cells = collection->GetMemberCount(FALSE) + 1;
    int lo = 1, hi = std::min(r.Width(), r.Height()), best = 0;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        int columns = 0, rows = 0;
        GridFit(r, CSize(mid, mid), CSize(0, 0), columns, rows);
        if (static_cast<long long>(columns) * rows >= cells) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

void PhotowellModeItemLayout::GetMemberRects(CArray<CRect, const CRect&>& out)
{
    out.RemoveAll();
    const auto* collection = m_item != nullptr ? dynamic_cast<const Collection*>(m_item->GetAlbumItem()) : nullptr;
    // A positive size guarantees at least one column, which the division below relies on.
    const int s = GetMemberCellSize();
    if (collection == nullptr || s <= 0)
        return;
    CRect r;
    GetPictureRect(r, 0);
    int columns = 0, rows = 0;
    GridFit(r, CSize(s, s), CSize(0, 0), columns, rows);
    const int count = collection->GetMemberCount(FALSE) + 1;
    // Rounds up to the rows really used, so that spare height goes into the gaps.
    rows = (count + columns - 1) / columns;
    // A single short row drops its unused columns to stay centred. Two cells of 60 in a width of
    // 200 use 2 columns, not 3, giving gaps of 26.67 and lefts of 26 and 113.
    if (rows == 1 && count < columns)
        columns = count;
    const double hgap = (r.Width() - columns * s) / static_cast<double>(columns + 1);
    const double vgap = (r.Height() - rows * s) / static_cast<double>(rows + 1);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns && out.GetSize() < count; ++column) {
            // The exact position is rounded down per cell, so fractions of a gap do not add up
            // along the row.
            const int x = static_cast<int>(std::floor(hgap + column * (s + hgap)));
            const int y = static_cast<int>(std::floor(vgap + row * (s + vgap)));
            out.Add(CRect(r.left + x, r.top + y, r.left + x + s, r.top + y + s));
        }
}
