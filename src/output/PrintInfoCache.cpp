/*
 * Keeps one loaded picture per album item for a print job and evicts by last use. A lookup stamps
 * its entry from a rising counter; a miss loads the picture inside the entry's constructor and
 * then trims the list. Loading takes a cached thumbnail, a reduced picture or the whole one,
 * depending on the job's preview state, then flattens 32-bit pixels and applies the item's display
 * transform. Turn state, fonts and shadow strips are made later, on demand, and die with the
 * entry. The cache owns the entries, so a pointer from Get lasts only until a later Get or purge
 * deletes it.
 */
#include "src/output/PrintInfoCache.h"

#include "src/document/LumivaultDoc.h"
#include "src/imaging/ApplyTransform.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/CompressedBitmapCache.h"
#include "src/imaging/ImageLoader.h"
#include "src/imaging/TransformBlit.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/AlbumItemStatus.h"
#include "src/output/PrintInfo.h"

#include "outside/2d/O2DLt.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/uihost/printing/ViewPrinting.h"

namespace {

// An item with this file info code is loaded for a preview without a reduced target size.
constexpr int RawFileInfoCode = -8;

// A strip far longer than any page: its start lies outside the strip bitmap.
constexpr int FarEdge = 1 << 24;

} // namespace

PrintInfoCacheItem::tagFont::~tagFont() { delete font; }

PrintInfoCacheItem::PrintInfoCacheItem(AlbumItem* item, PrintInfo* job) : m_job(job), m_item(item)
{
    if (m_item) {
        // The reference keeps the item's address from being reused while the entry lives, which
        // lets the cache find entries by comparing pointers.
        m_item->AddRef();
        Load();
    }
}

PrintInfoCacheItem::~PrintInfoCacheItem()
{
    for (INT_PTR i = 0; i < m_fonts.GetSize(); ++i)
        delete m_fonts[i];
    if (m_item)
        m_item->Release();
}

// Both sides must reach the preview box of 120 by 120: thumbnails of 160 x 120 qualify, thumbnails
// of 160 x 100 do not.
BOOL PrintInfoCacheItem::UseAlbumThumbnail() const
{
    CompressedBitmapCache* cache = g_pAlbumDoc ? g_pAlbumDoc->GetCompressedBitmapCache() : nullptr;
    if (!cache)
        return FALSE;
    const CSize size = cache->GetItemDimensions();
    return size.cx >= m_previewBox.cx && size.cy >= m_previewBox.cy;
}

void PrintInfoCacheItem::Load()
{
    const AlbumItemStatus* status = m_item->GetStatus();
    if (!status)
        return;
    ImageLoader loader;
    // A damaged photo prints as an unreadable one does, never with its made-up part.
    loader.SetFileName(status->GetFileName(TRUE)).SetUseFile(TRUE).SetPageLimit(TRUE, 1).SetWholeOnly(TRUE);
    LtUserMemBitmapArray bitmaps;
    if (m_job && m_job->GetPreviewing()) {
        if (UseAlbumThumbnail() && m_item->GetPosterFrame()) {
            int thumbnailStatus = -1;
            Kernel::CPtr<LtUserMemBitmap> thumbnail = AlbumItemPosterFrame::GetCachedThumbnail(
                g_pAlbumDoc->GetCompressedBitmapCache(), m_item, thumbnailStatus);
            // Any other status leaves the array empty, and the picture then comes from the file.
            if (thumbnail && thumbnailStatus == 0)
                bitmaps.Add(thumbnail);
        }
        if (bitmaps.GetSize() == 0 && status->GetFileInfoCode() != RawFileInfoCode) {
            // A photo of 4000 x 3000 is asked for at 120 x 90; one smaller than the box keeps its
            // size.
            const CRect target =
                FitRectInRect(CRect(CPoint(0, 0), status->GetPixelSize()), CRect(CPoint(0, 0), m_previewBox), FALSE);
            loader.SetResizeOptions(1, 1).SetTargetSize(target.Size());
        }
    }
    if (bitmaps.GetSize() == 0 && (!loader.Load(bitmaps) || bitmaps.GetSize() == 0))
        return;
    Kernel::CPtr<LtUserMemBitmap> picture = bitmaps[0];
    // Compared before the display transform, since a quarter turn would swap the sides and make a
    // whole picture look reduced. When loading fails earlier, the flag keeps its initial TRUE and
    // PurgeLowResolution leaves the empty entry in place.
    m_fullResolution = picture->GetWidth() == status->GetPixelSize().cx &&
                       picture->GetHeight() == status->GetPixelSize().cy;
    if (picture->GetBitsPerPixel() == 32) {
        // Transparent areas print as the paper: white.
        Kernel::CPtr<LtUserMemBitmap> flat(new LtUserMemBitmap);
        if (flat->Create(CSize(picture->GetWidth(), picture->GetHeight()), 32, picture->GetColourOrder(),
                         picture->GetViewPerspective())) {
            FillRect32(flat, nullptr, 0xFFFFFFFFu);
            const CRect whole(0, 0, picture->GetWidth(), picture->GetHeight());
            TransformBlend32(flat, whole, picture, O2DLtGeneral(), ShrinkFilterOptions());
            picture = flat;
        }
    }
    LtUserMemBitmapArray turned;
    turned.Add(picture);
    ApplyTransformToBitmaps(turned, m_item->GetDisplayTransform(), 0);
    m_bitmap = turned[0];
}

// Swaps the sides when the wanted state differs from the current one, without touching pixels: an
// unturned 400 x 300 bitmap answers 300 x 400 for TRUE.
CSize PrintInfoCacheItem::GetImageSize(BOOL rotated) const
{
    if (!m_bitmap)
        return CSize(0, 0);
    const CSize size(m_bitmap->GetWidth(), m_bitmap->GetHeight());
    return (rotated ? TRUE : FALSE) == (m_rotated ? TRUE : FALSE) ? size : CSize(size.cy, size.cx);
}

BOOL PrintInfoCacheItem::SetRotated(BOOL rotated)
{
    // Reduced to TRUE or FALSE so that the comparison below holds for any nonzero argument.
    rotated = rotated ? TRUE : FALSE;
    if (rotated == m_rotated)
        return TRUE;
    if (!m_bitmap)
        return FALSE;
    // The two angles are opposite, so turning back restores the orientation. The state changes
    // only after the turn has succeeded and so keeps matching the pixels.
    if (!m_bitmap->Rotate(rotated ? -9000 : 9000, 1, 0))
        return FALSE;
    m_rotated = rotated;
    return TRUE;
}

// Records are found by the requested height, not by the measured one. Without a printer the line
// height stays the requested height, and a record once made is not measured again.
const PrintInfoCacheItem::tagFont* PrintInfoCacheItem::GetFont(int pixelHeight)
{
    for (INT_PTR i = 0; i < m_fonts.GetSize(); ++i)
        if (m_fonts[i]->requestedHeight == pixelHeight)
            return m_fonts[i];
    auto* record = new tagFont;
    record->font = new CFont;
    record->font->CreateFont(pixelHeight, 0, 0, 0, 400, FALSE, FALSE, FALSE, 0, 4, 1, 0, 0, u"Arial");
    record->requestedHeight = pixelHeight;
    record->lineHeight = pixelHeight;
    if (m_job && m_job->HasPrinter())
        if (HDC information = m_job->GetPrinterIC()) {
            CDC* dc = CDC::FromHandle(information);
            CFont* previous = dc->SelectObject(record->font);
            TEXTMETRIC metrics{};
            if (dc->GetTextMetrics(&metrics))
                record->lineHeight = metrics.tmHeight + metrics.tmExternalLeading + 1;
            // The font must leave the context before the record can delete it.
            dc->SelectObject(previous);
        }
    m_fonts.Add(record);
    return record;
}

Kernel::CPtr<LtUserMemBitmap> PrintInfoCacheItem::MakeShadowStrip(CSize size, int shadowSize, const CRect& picture)
{
    Kernel::CPtr<LtUserMemBitmap> strip(new LtUserMemBitmap);
    if (size.cx <= 0 || size.cy <= 0 || !strip->Create(size, 24, 1, 1))
        return nullptr;
    COLORREF background = RGB(255, 255, 255);
    const CPrintInfo* run = m_job ? m_job->GetCurrentPrintInfo() : nullptr;
    if (run && run->m_pPD && run->m_pPD->m_pd.hDC)
        background = ::GetBkColor(run->m_pPD->m_pd.hDC);
    // The whole strip is filled first, because the shadow is drawn over the background colour.
    FillRect24(strip, nullptr, background);
    if (m_shadow.GetSize() != shadowSize)
        m_shadow.SetSize(shadowSize);
    m_shadow.Draw(picture, CRect(CPoint(0, 0), size), strip);
    return strip;
}

// Keeps the last strip and rebuilds it when either size changes. A strip of 207 x 7 puts the
// picture's right edge at 200, leaving 7 pixels for the corner.
Kernel::CPtr<LtUserMemBitmap> PrintInfoCacheItem::GetBottomShadow(int width, int height)
{
    if (m_bottomShadow && m_bottomShadow->GetWidth() == width && m_bottomShadow->GetHeight() == height)
        return m_bottomShadow;
    // The picture ends at the strip's top, its right edge `height` before the strip's end, so
    // that the corner below and right of it is shaded as the right strip shades it.
    m_bottomShadow = MakeShadowStrip(CSize(width, height), height, CRect(0, -FarEdge, width - height, 0));
    return m_bottomShadow;
}

Kernel::CPtr<LtUserMemBitmap> PrintInfoCacheItem::GetRightShadow(int height, int width)
{
    const CSize size(width, height + width);
    if (m_rightShadow && m_rightShadow->GetWidth() == size.cx && m_rightShadow->GetHeight() == size.cy)
        return m_rightShadow;
    // For a picture 300 high and a shadow 7 wide the strip is 7 x 307: the picture ends at its
    // left edge and at row 300, and the last 7 rows hold the corner.
    m_rightShadow = MakeShadowStrip(size, width, CRect(-FarEdge, 0, 0, height));
    return m_rightShadow;
}

BOOL PrintInfoCacheItemSort::IsLess(PrintInfoCacheItem* const* a, PrintInfoCacheItem* const* b)
{
    return (*a)->m_lastUse < (*b)->m_lastUse;
}

BOOL PrintInfoCacheItemSort::IsGreater(PrintInfoCacheItem* const* a, PrintInfoCacheItem* const* b)
{
    return IsLess(b, a);
}

PrintInfoCache::~PrintInfoCache()
{
    for (INT_PTR i = 0; i < m_entries.GetSize(); ++i)
        delete m_entries[i];
}

PrintInfoCacheItem* PrintInfoCache::Get(AlbumItem* item)
{
    for (INT_PTR i = 0; i < m_entries.GetSize(); ++i)
        if (m_entries[i]->GetAlbumItem() == item) {
            m_orderStale = TRUE;
            m_entries[i]->m_lastUse = ++m_uses;
            return m_entries[i];
        }
    auto* entry = new PrintInfoCacheItem(item, m_job);
    entry->m_lastUse = ++m_uses;
    m_entries.Add(entry);
    m_orderStale = TRUE;
    Trim();
    return entry;
}

BOOL PrintInfoCache::Contains(AlbumItem* item) const
{
    for (INT_PTR i = 0; i < m_entries.GetSize(); ++i)
        if (m_entries[i]->GetAlbumItem() == item)
            return TRUE;
    return FALSE;
}

void PrintInfoCache::SetMaximum(int maximum)
{
    if (maximum >= m_maximum)
        m_maximum = maximum;
}

void PrintInfoCache::PurgeLowResolution()
{
    // Runs from the end because RemoveAt moves the later entries down by one.
    for (INT_PTR i = m_entries.GetSize() - 1; i >= 0; --i)
        if (!m_entries[i]->IsFullResolution()) {
            delete m_entries[i];
            m_entries.RemoveAt(i);
        }
}

void PrintInfoCache::Trim()
{
    if (m_entries.GetSize() <= m_maximum)
        return;
    // Removing entries keeps the order, so a new sort is needed only after a lookup has changed
    // the stamps.
    if (m_orderStale) {
        m_orderStale = FALSE;
        PrintInfoCacheItemSort sort;
        sort.Sort(TRUE, m_entries.GetData(), static_cast<int>(m_entries.GetSize()));
    }
    // The oldest entries are at the front. The entry just made has the highest stamp and sorts
    // last, and the maximum starts at 50 and can only grow, so Get never returns an entry deleted
    // here.
    while (m_entries.GetSize() > m_maximum) {
        delete m_entries[0];
        m_entries.RemoveAt(0);
    }
}
