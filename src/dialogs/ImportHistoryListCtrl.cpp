/*
 * Draws each row of the import history off screen in layers: window background, selection band,
 * column texts, focus rectangle and, last, the thumbnail strip over the final column. The row's
 * item data is read back as its ImportSession pointer, and that session supplies the strip's
 * items. A strip that cannot be finished invalidates its row, so the row is composed again at the
 * next paint. The command target works through the visible row range, the row's session and the
 * redraw call.
 */
#include "src/dialogs/ImportHistoryListCtrl.h"

#include <cmath>

#include "outside/2d/O2DLt.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/import/ImportSession.h"
#include "src/items/AlbumItem.h"
#include "src/views/AlbumViews.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeRenderer.h"

namespace {

// Read only in the constructor: a list made before a factory is set has no target and does not
// gain one later.
ImportHistoryListCtrl::TargetFactory g_targetFactory = nullptr;

// The picture's size before the item's quarter turn, for the scaled draw.
CSize UnturnedSize(const CRect& picture, const O2DLtBase& display)
{
    // A quarter turn has its large matrix terms off the diagonal, M11 being 0 and M12 plus or
    // minus 1, so width and height swap. A turned picture fitted into 60 by 80 is thus scaled as
    // 80 by 60.
    const BOOL turned = std::fabs(display.GetM12()) > std::fabs(display.GetM11());
    return turned ? CSize(picture.Height(), picture.Width()) : CSize(picture.Width(), picture.Height());
}

void Fill(LtUserMemBitmap* target, const CRect& rect, COLORREF colour)
{
    FillRect24(target, &rect, colour);
}

void FrameRect24(LtUserMemBitmap* target, const CRect& rect, COLORREF colour)
{
    // Right and bottom are exclusive, so the last pixel row and column begin at bottom - 1 and
    // right - 1.
    Fill(target, CRect(rect.left, rect.top, rect.right, rect.top + 1), colour);
    Fill(target, CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), colour);
    Fill(target, CRect(rect.left, rect.top, rect.left + 1, rect.bottom), colour);
    Fill(target, CRect(rect.right - 1, rect.top, rect.right, rect.bottom), colour);
}

} // namespace

void ImportHistoryListCtrl::SetTargetFactory(TargetFactory factory)
{
    g_targetFactory = factory;
}

ImportHistoryListCtrl::ImportHistoryListCtrl() : OwnerDrawnRowListCtrl(ExtraRowHeight)
{
    if (g_targetFactory != nullptr)
        m_target = g_targetFactory(*this);
}

ImportHistoryListCtrl::~ImportHistoryListCtrl()
{
    // The target was given a reference to this list, so it is destroyed while the list is still
    // whole.
    m_target.reset();
}

std::vector<CRect> ImportHistoryListCtrl::StripCells(const CRect& column, int itemCount)
{
    std::vector<CRect> cells;
    const int side = column.Height();
    if (side <= 0)
        return cells;
    for (int i = 0; i < itemCount; ++i) {
        // With a column 160 wide and 50 high, the cells span 0-50, 52-102 and 104-154; a fourth
        // would end at 206 and is dropped, whatever the item count.
        const CRect cell(column.left + i * (side + CellGap), column.top, column.left + i * (side + CellGap) + side,
                         column.top + side);
        if (cell.right > column.right)
            break;
        cells.push_back(cell);
    }
    return cells;
}

Kernel::CPtr<LtUserMemBitmap> ImportHistoryListCtrl::ComposeRow(int row, const CRect& rowRect, UINT state)
{
    Kernel::CPtr<LtUserMemBitmap> buffer(new LtUserMemBitmap);
    const CSize size(rowRect.Width(), rowRect.Height());
    if (size.cx <= 0 || size.cy <= 0 || !buffer->Create(size, 24, Kernel::kColourOrderBGR, 1))
        return nullptr;
    const BOOL focused = HasKeyboardFocus();
    const BOOL selected = (state & ODS_SELECTED) != 0 ? TRUE : FALSE;
    const CRect whole(CPoint(0, 0), size);
    Fill(buffer.GetPtr(), whole, GetSystemColour(COLOR_WINDOW));

    // The band below is centred on the text height, so a height of zero is measured first.
    if (m_textHeight == 0)
        MeasureItem(nullptr);
    // A row 30 high with text 16 high gives 7 to 23, and 5 to 25 once inflated.
    CRect band(0, (size.cy - m_textHeight) / 2, size.cx, (size.cy - m_textHeight) / 2 + m_textHeight);
    band.InflateRect(0, 2);
    if (selected)
        Fill(buffer.GetPtr(), band, GetSystemColour(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));

    // The columns stand side by side in their order, from the row's left edge.
    std::vector<CRect> columns;
    LVCOLUMN column{};
    column.mask = LVCF_WIDTH;
    // GetColumn fails on the index after the last column, which ends the loop.
    for (int left = 0, i = 0; GetColumn(i, &column); ++i) {
        columns.emplace_back(left, 0, left + column.cx, size.cy);
        left += column.cx;
    }
    const HDC dc = buffer->CreateDC(&whole);
    if (dc != nullptr) {
        HGDIOBJ font = ListFont(m_hWnd);
        HGDIOBJ previousFont = font != nullptr ? ::SelectObject(dc, font) : nullptr;
        const int previousMode = ::SetBkMode(dc, TRANSPARENT);
        const COLORREF previousColour = ::SetTextColor(
            dc, GetSystemColour(selected && focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const CString text = GetItemText(row, static_cast<int>(i));
            CRect place = columns[i];
            place.DeflateRect(2, 0);
            ::DrawText(dc, text, text.GetLength(), &place,
                       DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | DT_LEFT);
        }
        ::SetTextColor(dc, previousColour);
        ::SetBkMode(dc, previousMode);
        // The DC gets its earlier font back before it is released, so the list's font is not left
        // selected in it.
        if (previousFont != nullptr)
            ::SelectObject(dc, previousFont);
        if ((state & ODS_FOCUS) != 0 && !columns.empty()) {
            // The focus rectangle ends where the last column starts, so it does not run under the
            // thumbnails.
            RECT focus{band.left, band.top, columns.back().left, band.bottom};
            ::DrawFocusRect(dc, &focus);
        }
        buffer->ReleaseDC(dc, TRUE, &whole);
    }
    // A last column running past the row's right edge is cut there: nothing is drawn outside.
    CRect strip;
    // The strip is drawn straight into the bitmap, after the DC for the texts has been released. A
    // failure still returns the row as far as it was composed.
    if (ImportSession* session = GetRowSession(row);
        session != nullptr && !columns.empty() && strip.IntersectRect(&columns.back(), &whole))
        if (!DrawThumbnailStrip(buffer.GetPtr(), session, strip))
            RedrawRow(row);
    return buffer;
}

BOOL ImportHistoryListCtrl::DrawThumbnailStrip(LtUserMemBitmap* target, ImportSession* session, const CRect& column)
{
    // This covers the selection band too, so the strip looks the same in selected and unselected
    // rows.
    Fill(target, column, GetSystemColour(COLOR_WINDOW));
    PhotowellMode* mode = GetActivePhotowellMode();
    const std::vector<CRect> cells = StripCells(column, session->GetItemCount());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The frame comes before the item is looked up, so an absent item or a picture still
        // loading shows as an empty cell.
        FrameRect24(target, cells[i], FrameColour);
        AlbumItem* item = session->GetItem(static_cast<int>(i));
        if (item == nullptr || item->GetStatus() == nullptr)
            continue;
        BOOL pending = FALSE;
        int placeholder = 0;
        LtUserMemBitmapPtr picture = PhotowellModeItem::GetThumbnailFor(mode, item, pending, placeholder);
        // A thumbnail still loading comes with the cache's hint, which repaints the row.
        if (!picture)
            continue;
        CRect inner = cells[i];
        inner.DeflateRect(1, 1);
        // A placeholder is fitted by its own bitmap size and drawn without the item's display
        // transform; a real thumbnail takes its proportions from the item's pixel size and its
        // orientation from the item.
        const CSize source = placeholder != 0 ? CSize(picture->GetWidth(), picture->GetHeight())
                                              : item->GetStatus()->GetPixelSize();
        const O2DLtGeneral display = placeholder != 0 ? O2DLtGeneral() : item->GetDisplayTransform();
        const CRect fitted = FitRectInRect(CRect(CPoint(0, 0), source), inner, FALSE);
        O2DLtGeneral transform;
        BOOL failed = FALSE;
        if (!ComputeThumbnailTransform(CPoint(0, 0), fitted, display, picture.GetPtr(), transform, failed))
            return FALSE;
        if (!DrawScaledThumbnail(target, picture.GetPtr(), fitted, UnturnedSize(fitted, display), transform, TRUE))
            return FALSE;
    }
    return TRUE;
}

void ImportHistoryListCtrl::GetVisibleRows(int& first, int& last) const
{
    // These values mean no rows: a loop from first to last then runs zero times.
    first = 0;
    last = -1;
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int top = GetTopIndex();
    for (int row = top; row < GetItemCount(); ++row) {
        CRect rect;
        // Rows lie in order from top to bottom, so the first one below the client area ends the
        // search.
        if (!GetItemRect(row, &rect, LVIR_BOUNDS) || rect.top >= client.bottom)
            break;
        if (rect.bottom <= client.top)
            continue;
        // True only until a row has been found, as last starts below first; later rows move last
        // alone.
        if (last < first)
            first = row;
        last = row;
    }
}

ImportSession* ImportHistoryListCtrl::GetRowSession(int row) const
{
    return row >= 0 && row < GetItemCount() ? reinterpret_cast<ImportSession*>(GetItemData(row)) : nullptr;
}

void ImportHistoryListCtrl::RedrawRow(int row)
{
    CRect rect;
    // No background erase is asked for, because the composed row covers its whole rectangle.
    if (m_hWnd != nullptr && GetItemRect(row, &rect, LVIR_BOUNDS))
        InvalidateRect(&rect, FALSE);
}
