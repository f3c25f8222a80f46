/*
 * Draws each tag icon as a swatch cell by composing background, icon and selection frame in one
 * off-screen bitmap and copying the finished cell to the window, so no half-drawn cell shows. All
 * cells share that bitmap. The cells' constructor and destructor count the living cells, and the
 * last one to go releases it.
 */
#include "src/dialogs/AlbumItemTagIconListBox.h"

#include "platform/gdi/DC.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/TransformBlit.h"

namespace {

// One buffer for every cell: a gallery holds many small cells drawn one after another.
LtUserMemBitmapPtr g_buffer;
int g_cellCount = 0;

} // namespace

BEGIN_MESSAGE_MAP(AlbumItemTagIconListBox, OUISwatchWnd)
END_MESSAGE_MAP()

BOOL AlbumItemTagIconListBox::Create(CWnd* parent, const CRect& rect, UINT id)
{
    tagCreateAppearance appearance;
    appearance.cellSize = CSize(CellSide, CellSide);
    appearance.marginX = 0;
    appearance.marginY = 0;
    appearance.wheelLines = 3;
    appearance.toolTips = TRUE;
    appearance.focusOnClick = TRUE;
    appearance.reserved = 0;
    if (!OUISwatchWnd::Create(parent, rect, appearance, id, WS_CHILD | WS_VISIBLE))
        return FALSE;
    SetMultipleSelection(FALSE);
    return TRUE;
}

COLORREF AlbumItemTagIconListBox::GetBackBufferColour() const
{
    return static_cast<COLORREF>(GetSysColor(COLOR_WINDOW));
}

Kernel::CPtr<AlbumItemTagIcon> AlbumItemTagIconListBox::GetIcon(int index) const
{
    // The cast gives null both for a null cell and for a cell of another class, so either yields a
    // null icon.
    auto* cell = dynamic_cast<AlbumItemTagIconListBoxItem*>(GetCell(index));
    return cell != nullptr ? cell->GetIcon() : Kernel::CPtr<AlbumItemTagIcon>();
}

AlbumItemTagIconListBoxItem::AlbumItemTagIconListBoxItem(Kernel::CPtr<AlbumItemTagIcon> icon) : m_icon(std::move(icon))
{
    ++g_cellCount;
}

AlbumItemTagIconListBoxItem::~AlbumItemTagIconListBoxItem()
{
    // Releasing the buffer with the last cell keeps the global from holding a bitmap after the
    // gallery's cells are gone.
    if (--g_cellCount == 0)
        g_buffer = nullptr;
}

LtUserMemBitmap* AlbumItemTagIconListBoxItem::GetSharedBuffer()
{
    return g_buffer.GetPtr();
}

BOOL AlbumItemTagIconListBoxItem::GetToolTipText(CString& text)
{
    text.Empty();
    return FALSE;
}

void AlbumItemTagIconListBoxItem::Draw(CDC* dc, const CRect& rect)
{
    // Without a bitmap nothing is painted, not even the background or the selection frame.
    Kernel::CPtr<LtUserMemBitmap> bitmap = m_icon ? m_icon->GetBitmap() : Kernel::CPtr<LtUserMemBitmap>();
    if (!bitmap || rect.IsRectEmpty())
        return;
    const CSize size = rect.Size();
    // The buffer grows to the largest cell drawn and never shrinks.
    if (!g_buffer || g_buffer->GetWidth() < size.cx || g_buffer->GetHeight() < size.cy) {
        // Each side grows on its own: an 18 x 30 buffer that meets a 24 x 18 cell becomes 24 x 30.
        const CSize grown(std::max(size.cx, g_buffer ? g_buffer->GetWidth() : 0),
                          std::max(size.cy, g_buffer ? g_buffer->GetHeight() : 0));
        LtUserMemBitmapPtr buffer(new LtUserMemBitmap);
        if (!buffer->Create(grown, 24, Kernel::kColourOrderBGR, 1))
            return;
        // Replaced only once the new bitmap exists, so a failed Create leaves the old buffer in
        // use for smaller cells.
        g_buffer = buffer;
    }
    LtUserMemBitmap* buffer = g_buffer.GetPtr();
    // The buffer may be larger than this cell, so only its top left part is cleared, drawn on and
    // painted.
    const CRect cell(CPoint(0, 0), size);
    FillRect24(buffer, &cell, static_cast<COLORREF>(GetSysColor(COLOR_WINDOW)));
    // Unscaled, its centre on the cell's.
    const int x = (size.cx - bitmap->GetWidth()) / 2;
    const int y = (size.cy - bitmap->GetHeight()) / 2;
    const CRect place(x, y, x + bitmap->GetWidth(), y + bitmap->GetHeight());
    // Maps buffer pixels back to icon pixels. A 16 x 16 icon in an 18 x 18 cell has x = y = 1, so
    // buffer pixel (1, 1) reads icon pixel (0, 0).
    const O2DLtTranslate toSource(-x, -y);
    const ShrinkFilterOptions none;
    // Only 32-bit icons are blended over the background; 24-bit ones are copied, and other depths
    // leave the cell without a picture.
    if (bitmap->GetBitsPerPixel() == 32)
        TransformBlend32To24(buffer, place, bitmap.GetPtr(), toSource, none);
    else if (bitmap->GetBitsPerPixel() == 24)
        TransformCopy24(buffer, place, bitmap.GetPtr(), toSource, none);
    if (IsSelected()) {
        const AlphaColorRef frame = RGB(49, 106, 197) | (AlphaColorRef(0x66) << 24);
        const int w = FrameWidth;
        BlendFillRect24(buffer, CRect(0, 0, size.cx, w), frame);
        BlendFillRect24(buffer, CRect(0, size.cy - w, size.cx, size.cy), frame);
        // The side strips stop short of the top and bottom ones, since a corner blended twice
        // would come out darker.
        BlendFillRect24(buffer, CRect(0, w, w, size.cy - w), frame);
        BlendFillRect24(buffer, CRect(size.cx - w, w, size.cx, size.cy - w), frame);
    }
    const CRect destination = rect;
    buffer->Paint(dc->GetSafeHdc(), &cell, &destination, SRCCOPY);
}
