// PhotowellModeSelectTool: dragging the selected items out as files and album items, the gap the
// cells open where a drag over the same photowell would put them, and what a drop does: a move to
// the gap's album position, or an add of dropped files.
#include "src/views/tools/PhotowellModeSelectTool.h"

#include "platform/ole/ClipboardFormats.h"
#include "platform/ole/GlobalMemory.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/commands/CmdItemCopy.h"
#include "src/commands/CmdItemDocIndex.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/BitmapRect.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/ItemDragBlock.h"
#include "src/views/LumivaultView.h"
#include "src/views/photowell/AlbumItemDropSource.h"
#include "src/views/photowell/NativePhotowellOLEDragItem.h"
#include "src/views/photowell/PhotowellModeContentHelper.h"
#include "src/views/photowell/PhotowellModeDragSourceHelper.h"
#include "src/views/photowell/PhotowellModeDropTarget.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeItemLayoutSort.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/photowell/PhotowellModeRenderer.h"

#include <cmath>

namespace {

constexpr UINT DragAnimationPeriod = 10;
constexpr int DragImageLimit = 400;

// Both edges must match, so a cell of another height counts as another row even when the tops line
// up, and a gap never runs on into it.
BOOL SameRow(const CRect& a, const CRect& b)
{
    return a.top == b.top && a.bottom == b.bottom ? TRUE : FALSE;
}

// The rectangle reduced about its centre to at most limit in each dimension.
CRect LimitAboutCentre(const CRect& rect, int limit)
{
    // Each dimension is handled by itself, and one within the limit keeps its edges. For a width
    // of 1000 and a limit of 400, left moves in by 300 and right is set 400 beyond it.
    CRect limited = rect;
    if (rect.Width() > limit) {
        limited.left = rect.left + (rect.Width() - limit) / 2;
        limited.right = limited.left + limit;
    }
    if (rect.Height() > limit) {
        limited.top = rect.top + (rect.Height() - limit) / 2;
        limited.bottom = limited.top + limit;
    }
    return limited;
}

} // namespace

// DoDragDrop blocks until the drag is over, and while it runs OnDragOver, OnDrop and
// OnDragAnimationTimer can be called on this same object. All state they read must therefore be
// set before that call and cleared only after it.
void PhotowellModeSelectTool::DragItems()
{
    PhotowellMode* mode = m_photowellMode;
    if (mode == nullptr)
        return;
    PhotowellModeItemArray items;
    mode->GetSelection().GetItems(items);
    SortByLayout(mode, items);
    CPtrArray albumItems;
    CStringArray names;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        AlbumItem* albumItem = items[i]->GetAlbumItem();
        if (albumItem == nullptr)
            continue;
        // The two lists need not match index by index: every album item is carried, but
        // collections and items without a status add no file name.
        albumItems.Add(albumItem);
        const AlbumItemStatus* status = albumItem->GetStatus();
        if (status != nullptr && (status->GetKind() & AlbumItemKind::Collection) == 0)
            names.Add(status->GetFileName(TRUE));
    }
    if (albumItems.IsEmpty() || GetHitItem() == nullptr)
        return;

    AlbumItemDataObject data;
    FORMATETC format;
    HGLOBAL files = nullptr;
    // When no file block can be built, the drag still goes ahead with the album item format alone.
    if (BuildFileDropBlock(names, format, files))
        data.CacheGlobalData(CF_HDROP, files, &format);
    FORMATETC itemFormat{PhotowellModeDropTarget::GetItemFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    if (HGLOBAL block = WriteAlbumItemDragData(albumItems))
        data.CacheGlobalData(itemFormat.cfFormat, block, &itemFormat);

    CPoint point;
    ::GetCursorPos(&point);
    if (CWnd* view = GetView())
        view->ScreenToClient(&point);
    BOOL sizeLimit = m_vistaFlag ? FALSE : TRUE;
    LtUserMemBitmapPtr bitmap;
    CPoint offset(0, 0);
    // The result is not checked. Without a picture the bitmap stays null and the drag starts all
    // the same.
    MakeDragImage(items, sizeLimit, bitmap, offset);
    m_dragImage = std::make_unique<PhotowellModeDragSourceHelper>(mode);
    m_dragImage->Init(&data, bitmap, point, offset);

    // An index of -1 means no cell on that side. Clearing both keeps a gap from an earlier drag
    // from deciding where this one drops.
    m_dropLeftIndex = m_dropRightIndex = -1;
    if (mode->CanReorderByDrag()) {
        m_timerWindow = std::make_unique<AlbumModeToolNotifyWnd>(this);
        m_timerWindow->StartTimer(DragAnimationPeriod, DragAnimationTimer);
        m_timerWindow->StartTimer(GestureTimerPeriod, DragScrollTimer);
    }
    // OnDragOver opens gaps, the animation timer steps cells and DrawDragFeedback paints only
    // while this kind is set, so it has to precede DoDragDrop.
    m_trackKind = TrackDrag;
    AlbumItemDropSource source(mode);
    if (data.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, nullptr, &source) == DROPEFFECT_NONE)
        Reset();
    m_dragImage.reset();
    // The drag took the button's release: this press is over.
    m_buttonDown = FALSE;
    m_dragItems.clear();
    m_dropLeftIndex = m_dropRightIndex = -1;
    Invalidate(nullptr);
}

// The cells are painted into the view's own back buffer and the part they cover is copied out. The
// bitmap is assigned only after the copy, so every failure leaves it null.
BOOL PhotowellModeSelectTool::MakeDragImage(const PhotowellModeItemArray& items, BOOL& sizeLimit,
                                            LtUserMemBitmapPtr& bitmap, CPoint& offset)
{
    bitmap = nullptr;
    PhotowellMode* mode = m_photowellMode;
    auto* view = dynamic_cast<LumivaultView*>(GetView());
    auto* renderer = mode != nullptr ? dynamic_cast<PhotowellModeRenderer*>(mode->GetRenderer()) : nullptr;
    if (view == nullptr || renderer == nullptr || view->GetSafeHwnd() == nullptr)
        return FALSE;
    CRect client;
    view->GetClientRect(&client);
    view->EnsureBackBuffer();
    LtUserMemBitmapPtr buffer = view->GetBackBuffer();
    if (!buffer)
        return FALSE;
    renderer->EraseBackground(client);
    CRect image(0, 0, 0, 0);
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        CRect cell;
        if (!GetItemWindowRect(items[i], cell))
            continue;
        // UnionRect ignores an empty rectangle, so the zero rectangle at the start does not
        // stretch the picture to the window's origin. Items that are not shown were skipped above
        // and add nothing to it.
        image.UnionRect(&image, &cell);
        renderer->DrawItem(items[i], cell, client, buffer);
    }
    // The flag goes both ways. A 900 by 300 picture is cut to its middle 400 by 300 and the flag
    // stays set; a 350 by 300 one is left whole and the flag is cleared.
    if (sizeLimit) {
        if (image.Width() <= DragImageLimit && image.Height() <= DragImageLimit)
            sizeLimit = FALSE;
        else
            image = LimitAboutCentre(image, DragImageLimit);
    }
    image.IntersectRect(&image, &client);
    // Measured after the crop and the clip, as both can move the top left corner. If the picture
    // began at x 100 and the crop moved that to 350, a press at x 500 gives an offset of 150, not
    // 400.
    offset = GetPressPoint() - image.TopLeft();
    if (image.IsRectEmpty())
        return FALSE;
    // The view repaints what the pictures were drawn over.
    Invalidate(nullptr);
    LtUserMemBitmapPtr copy = new LtUserMemBitmap;
    if (!copy->Create(image.Size(), 24, buffer->GetColourOrder(), buffer->GetViewPerspective()))
        return FALSE;
    CopyBitmapRect(copy.GetPtr(), CRect(CPoint(0, 0), image.Size()), buffer.GetPtr(), image);
    bitmap = copy;
    return TRUE;
}

// This only chooses the gap and gives cells their target places; the animation timer does the
// moving and repainting. A drag that began elsewhere gets as far as the two drop indexes, which
// OnDrop needs.
void PhotowellModeSelectTool::OnDragOver(CWnd*, COleDataObject* data)
{
    PhotowellMode* mode = m_photowellMode;
    PhotowellModeLayout* layout = mode != nullptr ? mode->GetLayout() : nullptr;
    CWnd* view = GetView();
    if (layout == nullptr || view == nullptr || data == nullptr ||
        !data->IsDataAvailable(PhotowellModeDropTarget::GetItemFormat()))
        return;
    CPoint point;
    ::GetCursorPos(&point);
    view->ScreenToClient(&point);
    // Layout rectangles are in mode coordinates, so the pointer has to be converted before it is
    // compared with them.
    mode->ClientToModePoint(point);
    // The neighbours are asked for as nearest - 1 and nearest + 1 without a range check, so the
    // ends of the grid are caught here.
    auto cellOf = [&](int index, CRect& cell) {
        return mode->GetItem(index) != nullptr && layout->GetItemRect(index, cell) ? TRUE : FALSE;
    };

    int first = 0, last = -1;
    layout->GetVisibleRange(first, last);
    int nearest = -1;
    double nearestDistance = 0;
    CRect nearestCell;
    for (int i = first; i <= last; ++i) {
        CRect cell;
        // Only cells level with the pointer compete, with the bottom edge excluded, so a closer
        // centre in another row cannot win.
        if (!cellOf(i, cell) || point.y < cell.top || point.y >= cell.bottom)
            continue;
        const CPoint centre = cell.CenterPoint();
        const double distance = std::hypot(double(centre.x - point.x), double(centre.y - point.y));
        if (nearest < 0 || distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
            nearestCell = cell;
        }
    }
    // With the pointer level with no cell, the previous indexes stay, and a drop there still goes
    // to the last gap.
    if (nearest < 0)
        return;
    int left = -1, right = -1;
    CRect neighbour;
    // The side of the centre decides. If cell 4 has its centre at x 150, a pointer at 170 gives
    // left 4 and right 5, while one at 150 or 130 gives left 3 and right 4. At a row's end the
    // outer index stays -1, but one of the two is always set.
    if (nearestCell.CenterPoint().x < point.x) {
        left = nearest;
        if (cellOf(nearest + 1, neighbour) && SameRow(neighbour, nearestCell))
            right = nearest + 1;
    } else {
        right = nearest;
        if (cellOf(nearest - 1, neighbour) && SameRow(neighbour, nearestCell))
            left = nearest - 1;
    }
    m_dropLeftIndex = left;
    m_dropRightIndex = right;
    // Only this tool's own drag opens a gap: nothing else would step the cells or close it again.
    if (m_trackKind != TrackDrag)
        return;

    // Keeps one entry per item: a known cell is retargeted and a new one starts from its home. The
    // end is set only when it differs, so repeated calls with the pointer at rest leave a running
    // slide alone.
    auto aim = [&](int index, const CRect& home, int shift) {
        PhotowellModeItem* item = mode->GetItem(index);
        CRect target = home;
        target.OffsetRect(shift, 0);
        for (const auto& moving : m_dragItems)
            if (moving->GetItem() == item) {
                if (moving->GetEndRect() != target)
                    moving->SetEndRect(target);
                return;
            }
        m_dragItems.push_back(
            std::make_unique<NativePhotowellOLEDragItem>(item, index, home, target, m_gapAnimationFactor));
    };
    // Two passes: step -1 walks left from the left cell, then step 1 walks right from the right
    // cell, each to the end of its row. With a gap width of 25 the cells go 25 to either side,
    // which opens 50 between them.
    for (int step = -1, start = left; step <= 1; step += 2, start = right) {
        CRect row;
        if (start < 0 || !cellOf(start, row))
            continue;
        CRect cell;
        for (int i = start; cellOf(i, cell) && SameRow(cell, row); i += step)
            aim(i, cell, step * m_gapWidth);
    }
    // The rows the pointer left close their gap.
    for (const auto& moving : m_dragItems) {
        const CRect& current = moving->GetCurrentRect();
        if (point.y < current.top || point.y >= current.bottom)
            moving->SetEndRect(moving->GetStartRect());
    }
}

void PhotowellModeSelectTool::OnDragLeave(CWnd*)
{
    m_dropLeftIndex = m_dropRightIndex = -1;
    // The entries are kept so that the timer can slide the cells home; it drops them once they are
    // there.
    for (const auto& moving : m_dragItems)
        moving->SetEndRect(moving->GetStartRect());
}

void PhotowellModeSelectTool::OnDragAnimationTimer()
{
    PhotowellMode* mode = m_photowellMode;
    if (m_trackKind != TrackDrag || mode == nullptr)
        return;
    // Runs from the back so that erasing an entry does not shift those still to be visited.
    for (auto index = m_dragItems.size(); index-- > 0;) {
        NativePhotowellOLEDragItem& moving = *m_dragItems[index];
        CRect before = moving.GetCurrentRect();
        // With the flag set the cell slides a step at a time, otherwise it jumps to its end at
        // once.
        const BOOL moved = m_vistaFlag ? moving.Step() : moving.SnapToEnd();
        if (moved) {
            CRect after = moving.GetCurrentRect();
            mode->ModeToClientRect(before);
            mode->ModeToClientRect(after);
            before.InflateRect(m_itemMargin, m_itemMargin);
            after.InflateRect(m_itemMargin, m_itemMargin);
            // The drag picture is taken off while the cell repaints beneath it. UpdateWindow
            // forces that paint now, before the picture is put back.
            if (m_dragImage)
                m_dragImage->Show(0);
            Invalidate(&before);
            Invalidate(&after);
            UpdateWindow();
            if (m_dragImage)
                m_dragImage->Show(1);
        } else if (moving.GetCurrentRect() == moving.GetStartRect()) {
            // Only a cell resting at home is dropped. One resting beside an open gap must stay,
            // because DrawDragFeedback paints it in its shifted place from this entry.
            m_dragItems.erase(m_dragItems.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
}

void PhotowellModeSelectTool::DrawDragFeedback(LtUserMemBitmapPtr target)
{
    PhotowellMode* mode = m_photowellMode;
    auto* renderer = mode != nullptr ? dynamic_cast<PhotowellModeRenderer*>(mode->GetRenderer()) : nullptr;
    auto* helper = mode != nullptr ? dynamic_cast<PhotowellModeContentHelper*>(mode->GetContentHelper()) : nullptr;
    if (!target || m_trackKind != TrackDrag || renderer == nullptr || helper == nullptr)
        return;
    // All homes are blanked before any cell is drawn. A shifted cell overlaps its neighbour's
    // home, so filling and drawing in one loop would wipe part of a cell already drawn.
    for (const auto& moving : m_dragItems) {
        CRect home = moving->GetStartRect();
        mode->ModeToClientRect(home);
        home.InflateRect(m_itemMargin, m_itemMargin);
        FillRect24(target.GetPtr(), &home, helper->m_face);
    }
    for (const auto& moving : m_dragItems) {
        CRect current = moving->GetCurrentRect();
        mode->ModeToClientRect(current);
        CRect update = current;
        update.InflateRect(m_itemMargin + PhotowellModeRenderer::ShadowSize, m_itemMargin + PhotowellModeRenderer::ShadowSize);
        renderer->DrawItem(moving->GetItem(), current, update, target);
    }
}

void PhotowellModeSelectTool::OnDrop(COleDataObject* data)
{
    PhotowellMode* mode = m_photowellMode;
    if (mode == nullptr || data == nullptr)
        return;
    // Tested before the file format because DragItems can offer both. Each path in this block
    // returns, so album items that cannot be moved here are not added as files instead.
    if (data->IsDataAvailable(PhotowellModeDropTarget::GetItemFormat())) {
        if (!mode->CanReorderByDrag())
            return;
        CPtrArray albumItems;
        if (!PhotowellModeDropTarget::ReadItems(data, albumItems))
            return;
        const PhotowellModeItem* leftItem = mode->GetItem(m_dropLeftIndex);
        const PhotowellModeItem* rightItem = mode->GetItem(m_dropRightIndex);
        int position = -1;
        // Either neighbour gives the same position. Ascending, with 7 on the left and 8 on the
        // right, both give 8; descending, with 7 on the left and 6 on the right, both give 7.
        if (leftItem != nullptr)
            position = leftItem->GetAlbumItem()->GetAlbumPosition() + (mode->GetSortAscending() ? 1 : 0);
        else if (rightItem != nullptr)
            position = rightItem->GetAlbumItem()->GetAlbumPosition() + (mode->GetSortAscending() ? 0 : 1);
        // A position equal to the count is allowed, since it stands for the place after the last
        // item.
        const int count = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetItemCount() : 0;
        // The move may still read the gap (a swatch places the items by it): cleared after.
        if (position >= 0 && position <= count)
            MoveItemsTo(albumItems, position);
        m_dropLeftIndex = m_dropRightIndex = -1;
        return;
    }
    if (!data->IsDataAvailable(CF_HDROP) || !mode->AcceptsFileDrops())
        return;
    // Every name whole, however long.
    HGLOBAL block = data->GetGlobalData(CF_HDROP);
    // The names are read out before the block is freed, and freeing it is up to this method.
    const CStringArray names = ReadDropFilesBlock(block);
    if (block != nullptr)
        GlobalFree(block);
    AddFiles(names);
}

void PhotowellModeSelectTool::MoveItemsTo(const CPtrArray& albumItems, int position)
{
    RunDocumentCommand(new CmdItemDocIndex(IDS_SET_ITEM_INDEX, TRUE, albumItems, position));
}

void PhotowellModeSelectTool::AddFiles(const CStringArray& names)
{
    if (m_photowellMode != nullptr)
        m_photowellMode->AddDroppedFiles(names);
}
