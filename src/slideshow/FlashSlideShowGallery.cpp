/*
 * Draws the cells of the style gallery. Each cell loads its style's picture on first need,
 * composes background, fitted picture and selection frame in a 24-bit buffer that the cells share,
 * and then paints the finished result to the device context in one step. The buffer object lives
 * as long as at least one cell does, but it gets its pixels only when a cell first draws. Since
 * the cells overwrite the same pixels, a cell has to finish its paint before another begins.
 */
#include "src/slideshow/FlashSlideShowGallery.h"

#include "platform/gdi/DC.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/ImageLoader.h"
#include "src/imaging/TransformBlit.h"

namespace {

// The cells run on the interface thread only.
int g_cellCount = 0;
Kernel::CPtr<LtUserMemBitmap> g_buffer;

} // namespace

OUISwatchWnd::tagCreateAppearance FlashSlideShowGallery::Appearance()
{
    // The rest stays the swatch's own: no margins, three rows a wheel notch, tooltips, and the
    // focus taken by a click.
    tagCreateAppearance appearance;
    appearance.cellGap = CellGap;
    appearance.cellSize = CellSize;
    return appearance;
}

FlashSlideShowGalleryItem::FlashSlideShowGalleryItem(const Kernel::CPtr<ShockPreset>& preset) : m_preset(preset)
{
    // Only the step from 0 to 1 makes the buffer; a second cell finds the count at 1 and leaves
    // the existing pixels alone. Copying is deleted in the class, so each increment here is
    // matched by one destructor.
    if (g_cellCount++ == 0)
        g_buffer = new LtUserMemBitmap;
}

FlashSlideShowGalleryItem::~FlashSlideShowGalleryItem()
{
    if (--g_cellCount == 0)
        g_buffer = nullptr;
}

LtUserMemBitmap* FlashSlideShowGalleryItem::GetSharedBuffer() { return g_buffer.GetPtr(); }

LtUserMemBitmap* FlashSlideShowGalleryItem::BufferFor(CSize cell)
{
    LtUserMemBitmap* buffer = g_buffer.GetPtr();
    if (buffer == nullptr)
        return nullptr;
    // A buffer larger than the cell is used as it is, so cells of one size allocate once. Both
    // sides must fit: after an 85 by 80 cell, one of 60 by 100 fails on the height and the buffer
    // is made again at 60 by 100.
    if (buffer->IsValid() && buffer->GetWidth() >= cell.cx && buffer->GetHeight() >= cell.cy)
        return buffer;
    return buffer->Create(cell, 24, 1, 1) ? buffer : nullptr;
}

Kernel::CPtr<LtUserMemBitmap> FlashSlideShowGalleryItem::GetThumbnail()
{
    if (m_thumbnail != nullptr || m_preset == nullptr)
        return m_thumbnail;
    ImageLoader loader;
    loader.SetFileName(m_preset->GetThumbnailPath()).SetUseFile(TRUE).SetKeepAlpha(TRUE);
    LtUserMemBitmapArray pictures;
    if (loader.Load(pictures) && pictures.GetSize() > 0)
        m_thumbnail = pictures[0];
    return m_thumbnail;
}

BOOL FlashSlideShowGalleryItem::StatusHint(CString& text)
{
    if (m_preset == nullptr)
        return FALSE;
    text = m_preset->GetName();
    return TRUE;
}

void FlashSlideShowGalleryItem::Draw(CDC* dc, const CRect& rect)
{
    const Kernel::CPtr<LtUserMemBitmap> thumbnail = GetThumbnail();
    if (dc == nullptr || thumbnail == nullptr || rect.IsRectEmpty())
        return;
    LtUserMemBitmap* buffer = BufferFor(rect.Size());
    if (buffer == nullptr)
        return;
    const CRect cell(0, 0, rect.Width(), rect.Height());
    FillRect24(buffer, &cell, ::GetSysColor(COLOR_BTNFACE));
    const CRect source(0, 0, thumbnail->GetWidth(), thumbnail->GetHeight());
    // The fit is worked out in the coordinates of rect and then moved to the buffer's origin: for
    // a cell at left 87, a picture edge at 90 becomes 3.
    CRect place = FitRectInRect(source, rect, FALSE);
    place.OffsetRect(-rect.left, -rect.top);
    if (!place.IsRectEmpty()) {
        // Shrinking skips pixels through the area filter; the picture's alpha is not used.
        const ShrinkFilterOptions options(source, place);
        const O2DLtGeneral placeToSource(place, source);
        // A picture of any other depth is not drawn; its cell shows the button face and, when
        // selected, the frame.
        if (thumbnail->GetBitsPerPixel() == 32)
            TransformCopy32To24(buffer, place, thumbnail.GetPtr(), placeToSource, options);
        else if (thumbnail->GetBitsPerPixel() == 24)
            TransformCopy24(buffer, place, thumbnail.GetPtr(), placeToSource, options);
    }
    if (IsSelected()) {
        const int band = SelectionWidth;
        // The four bands must not overlap, because blending a corner twice would tint it more
        // strongly. In an 85 by 80 cell the top and bottom bands take the full width at rows 0 to
        // 4 and 76 to 80, and the side bands cover only rows 4 to 76.
        BlendFillRect24(buffer, CRect(0, 0, cell.right, band), SelectionColour);
        BlendFillRect24(buffer, CRect(0, band, band, cell.bottom - band), SelectionColour);
        BlendFillRect24(buffer, CRect(cell.right - band, band, cell.right, cell.bottom - band), SelectionColour);
        BlendFillRect24(buffer, CRect(0, cell.bottom - band, cell.right, cell.bottom), SelectionColour);
    }
    // The buffer may be larger than this cell, so the part to paint is given explicitly.
    buffer->Paint(dc->m_hDC, &cell, &rect, SRCCOPY);
}
