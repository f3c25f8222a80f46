/*
 * Works out which grid cell and which part of it lie under the pointer, and hands changes to the
 * select tool. HitTest moves the current result into the previous fields, finds the cell through
 * the shown mode's layout and lets the virtual TestItemParts refine the kind; OnHitChanged then
 * passes old and new values on together. Items are held as plain pointers, so the Forget methods
 * must run before items are destroyed, while tags are held by counted pointers. The swatch tracker
 * replaces the part tests with a shorter set chosen by bit flags.
 */
#include "src/views/tools/PhotowellModeHitTestTracker.h"

#include "platform/gdi/GdiObjects.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemParts.h"
#include "src/tags/AlbumItemTag.h"
#include "src/views/LumivaultView.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeItemLayout.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/swatch/CheckBoxCells.h"
#include "src/views/tools/PhotowellModeSelectTool.h"

#include <vector>

IMPLEMENT_DYNAMIC(PhotowellModeHitTestTracker, HitTestTracker)
IMPLEMENT_DYNAMIC(SwatchModeHitTestTracker, PhotowellModeHitTestTracker)

namespace {

constexpr int MaxRating = 5;

// Item layouts keep their rectangles relative to the cell's corner: (10, 20, 30, 40) in a cell at
// (200, 100) becomes (210, 120, 230, 140).
CRect Shifted(const CRect& rect, const CRect& cell)
{
    CRect shifted = rect;
    shifted.OffsetRect(cell.left, cell.top);
    return shifted;
}

// The lower-right triangle of the corner rectangle: (left, bottom), (right, top), (right, bottom).
BOOL InCornerTriangle(const CRect& corner, const CPoint& point)
{
    // The plain rectangle test spares creating a region for points outside the corner. In a corner
    // of (0, 0, 10, 10), point (8, 8) hits, while (2, 2) passes this test and then misses the
    // triangle.
    if (!corner.PtInRect(point))
        return FALSE;
    const POINT triangle[] = {{corner.left, corner.bottom}, {corner.right, corner.top}, {corner.right, corner.bottom}};
    CRgn region;
    if (!region.CreatePolygonRgn(triangle, 3, WINDING))
        return FALSE;
    return region.PtInRegion(point);
}

// Over the picture the cell shows, when it shows one.
BOOL InPicture(PhotowellModeItem* item, PhotowellModeItemLayout* layout, const CRect& cell, const CPoint& point)
{
    BOOL pending = FALSE;
    int placeholder = 0;
    // This call comes first because the picture's rectangle depends on the placeholder value
    // passed through it.
    if (!item->GetThumbnail(pending, placeholder))
        return FALSE;
    CRect picture;
    layout->GetPictureRect(picture, placeholder);
    return Shifted(picture, cell).PtInRect(point);
}

} // namespace

PhotowellModeHitTestTracker::~PhotowellModeHitTestTracker() = default;

void PhotowellModeHitTestTracker::Attach(UINT intervalMs, CWnd* window, PhotowellModeSelectTool* tool)
{
    // A null window detaches the tracker from its handle. Window and tool are kept as plain
    // pointers and must outlive their use here.
    SetWindow(window != nullptr ? window->GetSafeHwnd() : nullptr, intervalMs);
    m_window = window;
    m_tool = tool;
}

PhotowellMode* PhotowellModeHitTestTracker::GetShownMode() const
{
    if (m_tool == nullptr)
        return nullptr;
    PhotowellMode* mode = m_tool->GetPhotowellMode();
    // Over an album view the tool's mode must still be the view's current one.
    if (auto* view = dynamic_cast<LumivaultView*>(m_window))
        if (view->GetMode() == nullptr || view->GetMode() != mode)
            return nullptr;
    // A window that is not a LumivaultView has no current mode to compare with, so the tool's mode
    // stands, null included.
    return mode;
}

int PhotowellModeHitTestTracker::HitTest(const CPoint& point, int& kind)
{
    // The return value tells whether the hit changed, not whether something was hit; the hit
    // itself comes back in kind.
    const BOOL over = HitTestTracker::HitTest(point, kind) != 0 ? TRUE : FALSE;
    m_previousItem = m_item;
    m_previousStarIndex = m_starIndex;
    m_previousTag = m_tag;
    m_previousOverflow = m_overflow;
    m_item = nullptr;
    m_starIndex = -1;
    m_tag = nullptr;
    m_overflow = FALSE;
    kind = HitNone;
    PhotowellMode* mode = m_owner != nullptr ? GetShownMode() : nullptr;
    if (mode == nullptr) {
        // Nothing is reported, so nothing of a mode that may be gone may stay behind either.
        m_previousItem = nullptr;
        m_previousTag = nullptr;
        m_previousStarIndex = -1;
        m_previousOverflow = FALSE;
        return 0;
    }
    CRect client;
    ::GetClientRect(m_owner, &client);
    PhotowellModeLayout* layout = mode->GetLayout();
    if (over && client.PtInRect(point) && layout != nullptr) {
        const int index = layout->HitTest(point);
        CRect cell;
        PhotowellModeItem* item = mode->GetItem(index);
        if (item != nullptr && layout->GetItemRect(index, cell)) {
            // The pointer is in client coordinates, so the cell has to be converted before its
            // parts are compared with it.
            mode->ModeToClientRect(cell);
            m_item = item;
            // Set before the part tests, because they refine the kind only while it is still
            // HitItem.
            kind = HitItem;
            TestItemParts(item, cell, point, kind);
        }
    }
    // The kind alone is not enough: moving from one star to the next keeps HitItemRating and
    // changes only the index. m_hitKind must still hold the last kind at this point.
    const BOOL changed = kind != m_hitKind || m_item != m_previousItem || m_starIndex != m_previousStarIndex ||
                         m_tag != m_previousTag || m_overflow != m_previousOverflow;
    return changed ? 1 : 0;
}

void PhotowellModeHitTestTracker::TestItemParts(PhotowellModeItem* item, const CRect& cell, const CPoint& point,
                                                int& kind)
{
    // The order of the tests is their priority. The first part that matches changes the kind, and
    // the later tests are then skipped, so the resize corner wins over a picture it overlaps.
    PhotowellModeItemLayout* layout = item->GetLayout();
    if (layout == nullptr)
        return;
    if (InCornerTriangle(Shifted(layout->m_cornerRect, cell), point))
        kind = HitItemResizeCorner;
    if (kind == HitItem && InPicture(item, layout, cell, point))
        kind = HitItemPicture;
    // The union also covers the gaps between stars, where the kind becomes HitItemRating but the
    // star index stays -1.
    if (kind == HitItem && Shifted(UnionOfRects(layout->m_starRects), cell).PtInRect(point)) {
        kind = HitItemRating;
        const int stars = static_cast<int>(std::min<INT_PTR>(layout->m_starRects.GetSize(), MaxRating));
        for (int i = 0; i < stars && m_starIndex < 0; ++i)
            if (Shifted(layout->m_starRects[i], cell).PtInRect(point))
                m_starIndex = i;
    }
    if (kind == HitItem && Shifted(layout->m_dateCaptionRect, cell).PtInRect(point))
        kind = HitItemDate;
    if (kind == HitItem && Shifted(layout->m_timeCaptionRect, cell).PtInRect(point))
        kind = HitItemTime;
    if (kind == HitItem && Shifted(layout->m_pictureArea, cell).PtInRect(point))
        kind = HitItemPictureArea;
    // Without an album item, or with empty notes, the notes area counts as plain cell.
    if (kind == HitItem) {
        AlbumItemNotes* notes = item->GetAlbumItem() != nullptr ? item->GetAlbumItem()->GetNotes() : nullptr;
        if (notes != nullptr && !notes->GetText().IsEmpty() && Shifted(layout->m_notesRect, cell).PtInRect(point))
            kind = HitItemNotes;
    }
    // The union is a cheap check that avoids gathering tags and bitmaps when the pointer is
    // nowhere near the badges.
    if (kind == HitItem && Shifted(UnionOfRects(layout->m_tagIconRects), cell).PtInRect(point)) {
        // The places as the renderer draws them, so that a badge is hit where it shows.
        std::vector<AlbumItemTag*> tags;
        std::vector<LtUserMemBitmapPtr> bitmaps;
        CArray<CRect, const CRect&> places;
        BOOL more = FALSE;
        layout->GetTagIcons(tags, bitmaps, places, more);
        for (INT_PTR i = 0; i < places.GetSize(); ++i) {
            if (!Shifted(places[i], cell).PtInRect(point))
                continue;
            kind = HitItemTag;
            // Tags and places run in parallel, and a null tag marks the overflow badge, so index i
            // must name the same badge in both.
            m_tag = tags[static_cast<size_t>(i)];
            m_overflow = m_tag == nullptr ? TRUE : FALSE;
            break;
        }
    }
}

void PhotowellModeHitTestTracker::OnHitChanged()
{
    if (m_tool != nullptr)
        m_tool->OnHitChanged(m_previousItem, m_item, m_previousHitKind, m_hitKind, m_previousStarIndex, m_starIndex,
                             m_previousTag.GetPtr(), m_tag.GetPtr(), m_previousOverflow, m_overflow);
}

void PhotowellModeHitTestTracker::ForgetItems(const CPtrArray& items)
{
    // The pointers are only compared, not followed. Resetting the kind along with the item lets
    // the next hit on any cell count as a change.
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        if (items[i] == m_item) {
            m_item = nullptr;
            m_starIndex = -1;
            m_tag = nullptr;
            m_overflow = FALSE;
            m_hitKind = HitNone;
        }
        if (items[i] == m_previousItem)
            m_previousItem = nullptr;
    }
}

void PhotowellModeHitTestTracker::ForgetAllItems()
{
    m_item = nullptr;
    m_previousItem = nullptr;
    m_starIndex = -1;
    m_previousStarIndex = -1;
    m_tag = nullptr;
    m_previousTag = nullptr;
    m_overflow = FALSE;
    m_previousOverflow = FALSE;
    m_hitKind = HitNone;
}

void SwatchModeHitTestTracker::TestItemParts(PhotowellModeItem* item, const CRect& cell, const CPoint& point,
                                             int& kind)
{
    PhotowellModeItemLayout* layout = item->GetLayout();
    if (layout == nullptr)
        return;
    // The picture comes before the corner here, the reverse of the base tracker. A tracker built
    // with 1 + 4 + 8 = 13 tests picture, picture area and check box, and skips the corner because
    // 13 & 2 is 0.
    if ((m_tests & TestPicture) != 0 && InPicture(item, layout, cell, point))
        kind = HitItemPicture;
    if ((m_tests & TestResizeCorner) != 0 && kind == HitItem && InCornerTriangle(Shifted(layout->m_cornerRect, cell), point))
        kind = HitItemResizeCorner;
    if ((m_tests & TestPictureArea) != 0 && kind == HitItem && Shifted(layout->m_pictureArea, cell).PtInRect(point))
        kind = HitItemPictureArea;
    // Only CheckBoxItemLayout has the box's rectangle, so cells with another layout cannot give
    // HitItemCheck.
    if ((m_tests & TestCheckBox) != 0 && kind == HitItem)
        if (const auto* checks = dynamic_cast<const CheckBoxItemLayout*>(layout);
            checks != nullptr && Shifted(checks->m_checkBoxRect, cell).PtInRect(point))
            kind = HitItemCheck;
}
