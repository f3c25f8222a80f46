/*
 * Draws the rows of the sync list off screen and turns presses on a row's box into marks.
 * ComposeRow builds a row from its text, its record's mark and its record's four flags. A press
 * goes through HitTestCheck to find the box, and ToggleFrom then writes the mark into the records
 * of the selected rows. Records are reached through the item data, so whoever fills the list must
 * store SyncItem pointers there and keep them alive.
 */
#include "src/dialogs/SyncPhotoListCtrl.h"

#include "outside/2d/O2DLt.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/archive/SyncItem.h"
#include "src/controls/PictureWnd.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/imaging/TransformBlit.h"

#include <vector>

namespace {

// The picture fitted without enlarging and centred in the place, blended by its alpha.
void DrawCentred(LtUserMemBitmap* target, const CRect& place, LtUserMemBitmap* picture)
{
    if (picture == nullptr || place.IsRectEmpty())
        return;
    const CRect fitted = FitRectInRect(CRect(0, 0, picture->GetWidth(), picture->GetHeight()), place, FALSE);
    // Only the drawn area is clipped. The scale below comes from the whole fitted rectangle, so a
    // picture cut off at the edge is not squeezed.
    CRect clipped = fitted;
    ClipRectToBitmap(target, clipped);
    if (clipped.IsRectEmpty() || fitted.IsRectEmpty())
        return;
    // The transform leads from target pixels back to picture pixels, so the factor is picture size
    // over fitted size: 32 pixels shown in 16 give 2.
    const double sx = static_cast<double>(picture->GetWidth()) / fitted.Width();
    const double sy = static_cast<double>(picture->GetHeight()) / fitted.Height();
    const O2DLtGeneral transform = O2DLtTranslate(-fitted.left, -fitted.top) + O2DLtScale(sx, sy);
    const ShrinkFilterOptions options(CRect(0, 0, picture->GetWidth(), picture->GetHeight()), fitted);
    if (picture->GetBitsPerPixel() == 32)
        TransformBlend32To24(target, clipped, picture, transform, options);
    else
        TransformCopy24(target, clipped, picture, transform, options);
}

} // namespace

BEGIN_MESSAGE_MAP(SyncPhotoListCtrl, CListCtrl)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

SyncPhotoListCtrl::SyncPhotoListCtrl()
    : OwnerDrawnRowListCtrl(RowPadding), m_pending(LoadResourcePicture(IDB_SYNC_PENDING, u"PNG", TRUE)),
      m_inSync(LoadResourcePicture(IDB_SYNC_IN_SYNC, u"PNG", TRUE)),
      m_unmarked(LoadResourcePicture(IDB_CONTEXT_TICK_EMPTY, u"PNG", TRUE)),
      m_marked(LoadResourcePicture(IDB_CONTEXT_TICK_CROSSED, u"PNG", TRUE)),
      m_boxWidth(LoadResourcePicture(IDB_CONTEXT_TICK_HOT, u"PNG", TRUE))
{
    // Drawing and hit testing share this width. Without the picture it is 16 + 4 = 20 pixels.
    m_checkWidth = (m_boxWidth ? m_boxWidth->GetWidth() : 16) + 4;
}

SyncPhotoListCtrl::~SyncPhotoListCtrl() = default;

SyncItem* SyncPhotoListCtrl::GetRowItem(int row) const
{
    // Null stands for a row out of range as well as for one without a record, so callers must test
    // for it.
    return row >= 0 && row < GetItemCount() ? reinterpret_cast<SyncItem*>(GetItemData(row)) : nullptr;
}

Kernel::CPtr<LtUserMemBitmap> SyncPhotoListCtrl::ComposeRow(int row, const CRect& rowRect, UINT state)
{
    Kernel::CPtr<LtUserMemBitmap> buffer(new LtUserMemBitmap);
    const CSize size(rowRect.Width(), rowRect.Height());
    // A row without area, or a bitmap that cannot be made, gives null instead of a picture.
    if (size.cx <= 0 || size.cy <= 0 || !buffer->Create(size, 24, Kernel::kColourOrderBGR, 1))
        return nullptr;
    const BOOL focused = HasKeyboardFocus();
    const BOOL selected = (state & ODS_SELECTED) != 0;
    const CRect whole(CPoint(0, 0), size);
    FillRect24(buffer.GetPtr(), &whole, GetSystemColour(COLOR_WINDOW));
    if (m_textHeight == 0)
        MeasureItem(nullptr);
    // The highlight is the text's height and 2 pixels more on either side: 16 pixel text in a 24
    // pixel row spans 4 to 20, and the band 2 to 22.
    CRect band(0, (size.cy - m_textHeight) / 2, size.cx, (size.cy - m_textHeight) / 2 + m_textHeight);
    band.InflateRect(0, 2);
    const COLORREF rowColour = GetSystemColour(selected ? (focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE) : COLOR_WINDOW);
    if (selected)
        FillRect24(buffer.GetPtr(), &band, rowColour);

    std::vector<CRect> columns;
    LVCOLUMN column{};
    column.mask = LVCF_WIDTH;
    // GetColumn fails past the last column, which ends the loop. Widths of 350 and 50 give cells
    // from 0 to 350 and from 350 to 400.
    for (int left = 0, i = 0; GetColumn(i, &column); ++i) {
        columns.emplace_back(left, 0, left + column.cx, size.cy);
        left += column.cx;
    }
    if (columns.empty())
        return buffer;
    if (const HDC dc = buffer->CreateDC(&whole)) {
        HGDIOBJ font = ListFont(m_hWnd);
        HGDIOBJ previousFont = font != nullptr ? ::SelectObject(dc, font) : nullptr;
        const int previousMode = ::SetBkMode(dc, TRANSPARENT);
        const COLORREF previousColour =
            ::SetTextColor(dc, GetSystemColour(selected && focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        const CString text = GetItemText(row, 0);
        CRect place = columns[0];
        // The text starts to the right of the box, which is drawn later in the same column.
        place.left += m_checkWidth;
        ::DrawText(dc, text, text.GetLength(), &place, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        ::SetTextColor(dc, previousColour);
        ::SetBkMode(dc, previousMode);
        if (previousFont != nullptr)
            ::SelectObject(dc, previousFont);
        // The DC is given back before the pictures are drawn, as DrawCentred works on the bitmap
        // itself.
        buffer->ReleaseDC(dc, TRUE, &whole);
    }
    SyncItem* item = GetRowItem(row);
    const CRect box(columns[0].left, 0, columns[0].left + m_checkWidth, size.cy);
    DrawCentred(buffer.GetPtr(), box, (item != nullptr && item->IsMarked() ? m_marked : m_unmarked).GetPtr());
    // Columns 1 to 4 show flags 0 to 3, and a row without a record shows the in-sync picture in
    // each.
    for (size_t i = 1; i < columns.size() && i <= 4; ++i) {
        // The cell is filled over its full height, so a selected row has a band behind the name
        // but solid flag cells.
        FillRect24(buffer.GetPtr(), &columns[i], rowColour);
        const BOOL pending = item != nullptr && item->GetColumnFlag(static_cast<int>(i) - 1);
        DrawCentred(buffer.GetPtr(), columns[i], (pending ? m_pending : m_inSync).GetPtr());
    }
    if ((state & ODS_FOCUS) != 0) {
        if (const HDC dc = buffer->CreateDC(&whole)) {
            // Drawn last, so that the cell fills and pictures do not cover the frame.
            RECT focus{0, band.top, columns.back().right, band.bottom};
            ::DrawFocusRect(dc, &focus);
            buffer->ReleaseDC(dc, TRUE, &whole);
        }
    }
    return buffer;
}

int SyncPhotoListCtrl::HitTestCheck(const CPoint& point) const
{
    CRect client;
    GetClientRect(&client);
    BOOL seenVisible = FALSE;
    for (int row = 0; row < GetItemCount(); ++row) {
        CRect rect;
        if (!GetItemRect(row, &rect, LVIR_BOUNDS))
            break;
        CRect visible;
        // Rows run from top to bottom: those above the view are skipped, and the first one below
        // it ends the search, so a long list is not walked to its end.
        if (!visible.IntersectRect(&rect, &client)) {
            if (seenVisible)
                break;
            continue;
        }
        seenVisible = TRUE;
        // The box is placed from the row's own left edge, so it moves along when the list is
        // scrolled sideways.
        const CRect check(rect.left, rect.top, rect.left + m_checkWidth, rect.bottom);
        if (check.PtInRect(point))
            return row;
    }
    return -1;
}

void SyncPhotoListCtrl::ToggleFrom(int row)
{
    SyncItem* clicked = GetRowItem(row);
    if (clicked == nullptr)
        return;
    // All selected rows get the opposite of the clicked row's mark instead of each being flipped:
    // clicking an unmarked row while a marked one is also selected leaves both marked.
    const BOOL marked = clicked->IsMarked() ? FALSE : TRUE;
    // The clicked row gets no special treatment here, so it must be selected before the call.
    for (int i = 0; i < GetItemCount(); ++i)
        if ((GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) != 0)
            if (SyncItem* item = GetRowItem(i))
                item->SetMarked(marked);
    Invalidate(FALSE);
}

void SyncPhotoListCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    const int row = HitTestCheck(point);
    // A press outside the boxes goes on to the list's own handling, which selects rows.
    if (row < 0) {
        Default();
        return;
    }
    // A box of a row not yet selected selects it first, as a click anywhere on the row would.
    if ((GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) == 0)
        Default();
    (void)flags;
    // For a row already selected the list never sees the press, so a multiple selection stays
    // whole and is marked together.
    ToggleFrom(row);
}
