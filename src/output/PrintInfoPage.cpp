/*
 * Lays out and draws the picture slots of a printed or previewed page. The page passes each
 * printing step to its slots in the order they were added. A slot scales its layout rectangle to
 * output pixels, fetches its picture from the job's cache, settles the quarter turn and only then
 * fits the picture, because the fit reads the size of the bitmap as turned. Contact sheet slots
 * also reserve room for shadow and captions, and the turn, the fit and the drawing must all use
 * the same measures. Bitmaps reach the context in tiles, after full-resolution ones have been
 * reduced to the job's rendering resolution.
 */
#include "src/output/PrintInfoPage.h"

#include "src/base/ShortDatePartOrder.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/BitmapRect.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/output/PrintInfo.h"
#include "src/output/PrintInfoCache.h"
#include "src/settings/CurrentUser.h"

#include "outside/common/FileName.h"
#include "outside/kernel/PixelMath.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/uihost/printing/ViewPrinting.h"

#include "outside/kernel/PixelMath.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr COLORREF EmptySlotGrey = RGB(213, 213, 213);

// Widened before multiplying: 60000 x 60000 pixels is 3,600,000,000, more than a 32-bit int holds.
long long Area(const CRect& rect) { return static_cast<long long>(rect.Width()) * rect.Height(); }

CRect Sized(CSize size) { return CRect(CPoint(0, 0), size); }

// A length of `units` at `perInch` units an inch, in pixels of `dpi`.
double ToPixels(double units, double perInch, int dpi) { return units * dpi / perInch; }

} // namespace

PrintInfoPageItem::~PrintInfoPageItem()
{
    if (m_item)
        m_item->Release();
}

void PrintInfoPageItem::SetAlbumItem(AlbumItem* item)
{
    // Referencing first matters when the same item is set again: releasing its last reference
    // first would destroy it.
    if (item)
        item->AddRef();
    if (m_item)
        m_item->Release();
    m_item = item;
}

// Null until the slot has been added to a page; the layout methods then return FALSE or do
// nothing.
PrintInfo* PrintInfoPageItem::GetPrintJob() const { return m_page ? m_page->GetPrintJob() : nullptr; }

// Scales each edge by output over layout resolution: from 96 to 600 the factor is 6.25, so (48,
// 96, 144, 192) becomes (300, 600, 900, 1200). Edges are rounded one by one, not as position plus
// size, so slots that share a layout edge also share the output edge. An unset layout resolution
// gives an empty rectangle instead of a division by zero.
CRect PrintInfoPageItem::GetOutputRect() const
{
    if (m_layoutResolution.cx <= 0 || m_layoutResolution.cy <= 0)
        return CRect(0, 0, 0, 0);
    const double sx = static_cast<double>(m_outputResolution.cx) / m_layoutResolution.cx;
    const double sy = static_cast<double>(m_outputResolution.cy) / m_layoutResolution.cy;
    return CRect(RoundToInt(m_rect.left * sx), RoundToInt(m_rect.top * sy), RoundToInt(m_rect.right * sx),
                 RoundToInt(m_rect.bottom * sy));
}

// Keeps the picture's physical size: 1200 pixels at 300 an inch are 4 inches, or 2400 pixels on a
// 600 dpi output. The bitmap is measured as it is currently turned, so the turn must be settled
// before this is called.
CSize PrintInfoPageItem::GetNaturalImageSize(const PrintInfoCacheItem& entry) const
{
    const Kernel::CPtr<LtUserMemBitmap> bitmap = entry.GetBitmap();
    if (!bitmap)
        return CSize(0, 0);
    int xRes = 0, yRes = 0;
    bitmap->GetResolution(xRes, yRes);
    // A picture that states no resolution has the screen's.
    xRes = xRes > 0 ? xRes : 96;
    // Each axis falls back on its own. At 96 on a 600 dpi output, 90 pixels give 562.5, which is
    // cut to 562.
    yRes = yRes > 0 ? yRes : 96;
    return CSize(FloorToInt(static_cast<double>(m_outputResolution.cx) / xRes * bitmap->GetWidth()),
                 FloorToInt(static_cast<double>(m_outputResolution.cy) / yRes * bitmap->GetHeight()));
}

void PrintInfoPageItem::UpdateRotation(PrintInfoCacheItem* entry, const CRect& frame) const
{
    PrintInfo* job = GetPrintJob();
    if (!entry || !job)
        return;
    // The turn is stored in the cached entry, not in the slot, so a turn left from an earlier draw
    // has to be undone here.
    if (!job->GetAutoRotate()) {
        if (entry->GetRotated())
            entry->SetRotated(FALSE);
        return;
    }
    const CRect box = Sized(frame.Size());
    // Only the frame's size counts, not its position. In a 300 x 600 frame a 4000 x 3000 picture
    // covers 300 x 225 = 67,500 pixels upright and 300 x 400 = 120,000 turned, so it is turned.
    const long long upright = Area(FitRectInRect(Sized(entry->GetImageSize(FALSE)), box, job->GetScaleUp()));
    const long long turned = Area(FitRectInRect(Sized(entry->GetImageSize(TRUE)), box, job->GetScaleUp()));
    // A tie, as with a square picture, stays upright.
    const BOOL rotated = turned > upright ? TRUE : FALSE;
    if (rotated != entry->GetRotated())
        entry->SetRotated(rotated);
}

// Does not change the turn itself, so UpdateRotation has to run first. A fitted width of 400 in a
// slot 600 wide leaves 100 on either side.
BOOL PrintInfoPageItem::GetImageRect(PrintInfoCacheItem* entry, CRect& rect) const
{
    PrintInfo* job = GetPrintJob();
    if (!entry || !job)
        return FALSE;
    const CRect output = GetOutputRect();
    const CRect fitted = FitRectInRect(Sized(GetNaturalImageSize(*entry)), Sized(output.Size()), job->GetScaleUp());
    rect = CRect(CPoint(output.left + (output.Width() - fitted.Width()) / 2,
                        output.top + (output.Height() - fitted.Height()) / 2),
                 fitted.Size());
    return TRUE;
}

// Works for contact sheet slots only, since other slots have no measures. The available size and
// the lowest allowed picture bottom shrink together for each part that is switched on, and
// whatever is reserved here is what Draw later fills below the picture.
BOOL PrintInfoPageItem::GetImageRectWithCaptions(PrintInfoCacheItem* entry, CRect& rect) const
{
    PrintInfo* job = GetPrintJob();
    const auto* sheet = dynamic_cast<const ContactSheetPageItem*>(this);
    if (!entry || !job || !sheet)
        return FALSE;
    const ContactSheetPageItem::Measures measures = sheet->GetMeasures(entry);
    const CRect cell = GetOutputRect();
    CSize available = cell.Size();
    int bottomLimit = cell.bottom;
    if (job->GetDropShadow()) {
        available.cx -= measures.shadow.cx;
        available.cy -= measures.shadow.cy;
        bottomLimit -= measures.shadow.cy;
    }
    if (job->GetShowDate()) {
        available.cy -= measures.dateLine + measures.captionGap;
        bottomLimit -= measures.dateLine + measures.captionGap;
    }
    if (job->GetShowTitle()) {
        available.cy -= measures.titleLine + measures.captionGap;
        bottomLimit -= measures.titleLine + measures.captionGap;
    }
    const CRect fitted = FitRectInRect(Sized(GetNaturalImageSize(*entry)), Sized(available), job->GetScaleUp());
    const CSize reserved(cell.Width() - available.cx, cell.Height() - available.cy);
    // Across, the picture and its shadow are centred together, so the shadow stays in the cell.
    const int dx = cell.Width() >= fitted.Width() + reserved.cx ? (cell.Width() - fitted.Width() - reserved.cx) / 2 : 0;
    // Down the cell the picture is centred in the whole height, ignoring what is reserved below;
    // the shift further down corrects it where the two would collide.
    const int dy = cell.Height() >= fitted.Height() + reserved.cy ? (cell.Height() - fitted.Height()) / 2 : 0;
    rect = CRect(CPoint(cell.left + dx, cell.top + dy), fitted.Size());
    // In a 600 x 600 cell with a shadow of 44, a title line of 84 and a gap of 19, 556 x 453 is
    // available and the limit is 453. A picture fitted to 556 x 417 is centred from 91 to 508,
    // then moved up by 55 to end at 453.
    if (rect.bottom > bottomLimit)
        rect.OffsetRect(0, bottomLimit - rect.bottom);
    return TRUE;
}

// Reserves the same room as GetImageRectWithCaptions; if the two differed, the turn would be
// chosen for another box than the one the picture is fitted into. Taking it all off the right and
// bottom is enough, because UpdateRotation uses only the frame's size.
void PrintInfoPageItem::UpdateCaptionedRotation(PrintInfoCacheItem* entry) const
{
    PrintInfo* job = GetPrintJob();
    const auto* sheet = dynamic_cast<const ContactSheetPageItem*>(this);
    if (!entry || !job || !sheet)
        return;
    const ContactSheetPageItem::Measures measures = sheet->GetMeasures(entry);
    CRect frame = GetOutputRect();
    if (job->GetDropShadow()) {
        frame.right -= measures.shadow.cx;
        frame.bottom -= measures.shadow.cy;
    }
    if (job->GetShowDate())
        frame.bottom -= measures.dateLine + measures.captionGap;
    if (job->GetShowTitle())
        frame.bottom -= measures.titleLine + measures.captionGap;
    UpdateRotation(entry, frame);
}

Kernel::CPtr<LtUserMemBitmap> PrintInfoPageItem::ResampleForOutput(const Kernel::CPtr<LtUserMemBitmap>& bitmap,
                                                                   const CRect& rect) const
{
    PrintInfo* job = GetPrintJob();
    CSize rendering(300, 300);
    // Without a rendering resolution from the job or a set output resolution, the bitmap goes out
    // with the pixels it has.
    if (!bitmap || !job || !job->GetRenderResolution(rendering) || m_outputResolution.cx <= 0 ||
        m_outputResolution.cy <= 0)
        return bitmap;
    const double sx = static_cast<double>(rendering.cx) / m_outputResolution.cx;
    const double sy = static_cast<double>(rendering.cy) / m_outputResolution.cy;
    // The rectangle in rendering pixels: 2400 x 1800 on a 600 dpi output becomes 1200 x 900 at
    // 300. A 4000 x 3000 bitmap is then reduced to 1200 x 900, while one of 1000 x 750 is returned
    // unchanged.
    const CRect target(RoundToInt(rect.left * sx), RoundToInt(rect.top * sy), RoundToInt(rect.right * sx),
                       RoundToInt(rect.bottom * sy));
    const CSize size(bitmap->GetWidth(), bitmap->GetHeight());
    const CRect fitted = FitRectInRect(Sized(size), target, FALSE);
    if (fitted.Size() == size || fitted.IsRectEmpty())
        return bitmap;
    // Resizing works on a clone because the bitmap passed in may be the cache's own, which later
    // draws still need whole. If the copy or the resize fails, the unreduced bitmap is drawn.
    Kernel::CPtr<LtUserMemBitmap> reduced = bitmap->Clone();
    if (!reduced || !reduced->Resize(fitted.Width(), fitted.Height(), 4))
        return bitmap;
    return reduced;
}

void PrintInfoPageItem::DrawCachedImage(CDC* dc, PrintInfoCacheItem* entry, const CRect& rect) const
{
    Kernel::CPtr<LtUserMemBitmap> bitmap = entry->GetBitmap();
    // Pictures loaded small for a preview skip this step and are drawn directly.
    if (entry->IsFullResolution())
        bitmap = ResampleForOutput(bitmap, rect);
    DrawBitmap(dc, bitmap, rect);
}

void PrintInfoPageItem::DrawBitmapResampled(CDC* dc, const Kernel::CPtr<LtUserMemBitmap>& bitmap,
                                            const CRect& dest) const
{
    DrawBitmap(dc, ResampleForOutput(bitmap, dest), dest);
}

std::vector<PrintInfoPageItem::Tile> PrintInfoPageItem::GetTiles(CSize bitmapSize, const CRect& dest, int tileSide)
{
    std::vector<Tile> tiles;
    if (bitmapSize.cx <= 0 || bitmapSize.cy <= 0 || tileSide <= 0)
        return tiles;
    // Calculated in double, so the product of position and width cannot overflow. A bitmap 1000
    // wide in tiles of 400, drawn 500 wide from 10, has edges at 0, 400, 800 and 1000, which land
    // on 10, 210, 410 and 510.
    const auto edgeX = [&](int x) {
        return dest.left + RoundToInt(static_cast<double>(x) * dest.Width() / bitmapSize.cx);
    };
    const auto edgeY = [&](int y) {
        return dest.top + RoundToInt(static_cast<double>(y) * dest.Height() / bitmapSize.cy);
    };
    for (int y = 0; y < bitmapSize.cy; y += tileSide) {
        // The last row and column are cut off at the bitmap's edge and may be smaller than a tile.
        const int bottom = std::min(y + tileSide, static_cast<int>(bitmapSize.cy));
        for (int x = 0; x < bitmapSize.cx; x += tileSide) {
            const int right = std::min(x + tileSide, static_cast<int>(bitmapSize.cx));
            tiles.push_back(Tile{CRect(x, y, right, bottom), CRect(edgeX(x), edgeY(y), edgeX(right), edgeY(bottom))});
        }
    }
    return tiles;
}

void PrintInfoPageItem::DrawBitmap(CDC* dc, const Kernel::CPtr<LtUserMemBitmap>& bitmap, const CRect& dest)
{
    if (!dc || !bitmap || !bitmap->IsValid())
        return;
    // Drops surplus pixels when shrinking. The default mode of a context would combine them with
    // AND and darken the picture.
    const int previousMode = dc->SetStretchBltMode(COLORONCOLOR);
    // A device that reports no width in pixels gets the smaller tiles.
    const int side = dc->GetDeviceCaps(HORZRES) != 0 ? 400 : 128;
    for (const Tile& tile : GetTiles(CSize(bitmap->GetWidth(), bitmap->GetHeight()), dest, side)) {
        // When the bitmap is shrunk strongly, both edges of a tile can round to the same pixel.
        if (tile.dest.IsRectEmpty())
            continue;
        // Each tile travels in its own small bitmap, so that no transfer is larger than a tile.
        Kernel::CPtr<LtUserMemBitmap> piece(new LtUserMemBitmap);
        if (!piece->Create(tile.source.Size(), bitmap->GetBitsPerPixel(), bitmap->GetColourOrder(),
                           bitmap->GetViewPerspective()))
            continue;
        const CRect whole = Sized(tile.source.Size());
        CopyBitmapRect(piece, whole, bitmap, tile.source);
        piece->Paint(*dc, &whole, &tile.dest, SRCCOPY);
    }
    // The context belongs to the caller and gets its stretch mode back.
    dc->SetStretchBltMode(previousMode);
}

// TRUE promises both a job and an item, which the Draw methods then use without checking again. An
// empty slot is grey only in a preview with the items page active; on paper it stays blank.
BOOL PrintInfoPageItem::DrawBase(CDC* dc, CPrintInfo*)
{
    PrintInfo* job = GetPrintJob();
    if (!job)
        return FALSE;
    if (!m_item) {
        const CPrintInfo* run = job->GetCurrentPrintInfo();
        if (run && run->m_bPreview && job->GetItemsPageActive()) {
            const CRect output = GetOutputRect();
            dc->FillSolidRect(&output, EmptySlotGrey);
        }
        return FALSE;
    }
    return TRUE;
}

void PrintInfoPageItem::Draw(CDC* dc, CPrintInfo* info) { DrawBase(dc, info); }

void FixedSizePrintItem::Draw(CDC* dc, CPrintInfo* info)
{
    if (!DrawBase(dc, info))
        return;
    // The entry is used only within this draw, since a lookup for another slot may evict it.
    PrintInfoCacheItem* entry = GetPrintJob()->GetCache()->Get(m_item);
    UpdateRotation(entry, GetOutputRect());
    CRect picture;
    if (GetImageRect(entry, picture))
        DrawCachedImage(dc, entry, picture);
}

// Sizes in points are taken at 72 an inch and lengths at 96. At 600 dpi a 7 point date asks for a
// font of 58 pixels, a gap of 3 becomes 19 and a shadow of 7 becomes 44. The line heights come
// from the entry's fonts, measured on the printer and not on the drawing context, so a preview
// reserves the same room as the printout. The entry must not be null.
ContactSheetPageItem::Measures ContactSheetPageItem::GetMeasures(PrintInfoCacheItem* entry) const
{
    Measures measures;
    const int dpiX = m_outputResolution.cx;
    const int dpiY = m_outputResolution.cy;
    measures.dateLine = entry->GetFont(RoundToInt(ToPixels(m_dateSize, 72.0, dpiY)))->lineHeight;
    measures.titleLine = entry->GetFont(RoundToInt(ToPixels(m_titleSize, 72.0, dpiY)))->lineHeight;
    measures.captionGap = RoundToInt(ToPixels(m_captionGap, 96.0, dpiY));
    measures.shadow = CSize(RoundToInt(ToPixels(m_shadowOffset, 96.0, dpiX)), RoundToInt(ToPixels(m_shadowOffset, 96.0, dpiY)));
    return measures;
}

CString ContactSheetPageItem::FormatDate(const AlbumItem& item)
{
    const AlbumItemStatus* status = item.GetStatus();
    const COleDateTime date = status ? status->GetLocalDate(0) : COleDateTime();
    const bool valid = date.GetStatus() == COleDateTime::valid;
    // The order array holds indexes into these three values: 1, 0, 2 gives month/day/year. Numbers
    // have no leading zeros, and a missing status or invalid date puts -1 in every place.
    const int parts[3] = {valid ? date.GetDay() : -1, valid ? date.GetMonth() : -1, valid ? date.GetYear() : -1};
    CString text;
    const DatePartOrder& order = ShortDatePartOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        CString part;
        part.Format(u"%li", static_cast<long>(parts[order[i]]));
        text += part;
        if (i + 1 < order.size())
            text += u"/";
    }
    return text;
}

void ContactSheetPageItem::DrawCaption(CDC* dc, PrintInfoCacheItem* entry, const CString& text, const CRect& rect,
                                       int lineHeight) const
{
    CFont* previousFont = dc->SelectObject(entry->GetFont(lineHeight)->font);
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF previousColour = dc->SetTextColor(RGB(0, 0, 0));
    CRect box = rect;
    dc->DrawText(text, &box, 0);
    dc->SetTextColor(previousColour);
    dc->SetBkMode(previousMode);
    // The entry owns the caption font and deletes it later, so it must not stay selected in the
    // context.
    dc->SelectObject(previousFont);
}

void ContactSheetPageItem::Draw(CDC* dc, CPrintInfo* info)
{
    if (!DrawBase(dc, info))
        return;
    PrintInfo* job = GetPrintJob();
    PrintInfoCacheItem* entry = job->GetCache()->Get(m_item);
    // The turn comes before the rectangle, which depends on the turned bitmap's shape.
    UpdateCaptionedRotation(entry);
    CRect picture;
    if (!GetImageRectWithCaptions(entry, picture))
        return;
    DrawCachedImage(dc, entry, picture);
    const Measures measures = GetMeasures(entry);
    // Zero when the shadow is off, so the captions then move up to one gap below the picture.
    const CSize shadow = job->GetDropShadow() ? measures.shadow : CSize(0, 0);
    if (job->GetDropShadow() && shadow.cx > 0 && shadow.cy > 0 && !picture.IsRectEmpty()) {
        // Both strips include the corner below and right of the picture. The bottom strip is drawn
        // last and covers it, which leaves no seam because both shade the corner alike.
        const CRect right(picture.right, picture.top, picture.right + shadow.cx, picture.bottom + shadow.cy);
        DrawBitmap(dc, entry->GetRightShadow(picture.Height(), shadow.cx), right);
        const CRect bottom(picture.left, picture.bottom, picture.right + shadow.cx, picture.bottom + shadow.cy);
        DrawBitmap(dc, entry->GetBottomShadow(bottom.Width(), shadow.cy), bottom);
    }
    const CRect cell = GetOutputRect();
    // Mirrors the reserved room: with a picture bottom of 453, a shadow of 44 and a gap of 19, the
    // caption starts at 516, and a title line of 84 ends exactly at a cell bottom of 600.
    const int captionTop = picture.bottom + shadow.cy + measures.captionGap;
    // Captions start at the picture's left edge but run to the cell's right edge, so a narrow
    // picture does not narrow its text.
    const CRect dateRect(picture.left, captionTop, cell.right, captionTop + measures.dateLine);
    if (job->GetShowDate())
        DrawCaption(dc, entry, FormatDate(*m_item), dateRect, measures.dateLine);
    if (job->GetShowTitle()) {
        CRect titleRect = dateRect;
        // Without a date the title takes the date's place.
        if (job->GetShowDate())
            titleRect.OffsetRect(0, measures.captionGap + measures.dateLine);
        titleRect.bottom = titleRect.top + measures.titleLine;
        const CPrintInfo* run = job->GetCurrentPrintInfo();
        // DrawText clips at the box, so a preview allows twice the line height for text that comes
        // out taller on the screen than on the printer.
        if (run && run->m_bPreview)
            titleRect.bottom += titleRect.Height();
        const AlbumItemStatus* status = m_item->GetStatus();
        const CString title = status ? OCFileName(status->GetFileName(FALSE)).GetName() : CString();
        DrawCaption(dc, entry, title, titleRect, measures.titleLine);
    }
}

PrintInfoPage::PrintInfoPage(PrintInfo* job, const CRect& page, const CRect& printable, const CPoint& offset, int dpiX,
                             int dpiY)
    : m_job(job), m_dpiX(dpiX), m_dpiY(dpiY), m_pageRect(page), m_printableRect(printable), m_offset(offset)
{
}

PrintInfoPage::~PrintInfoPage()
{
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        delete m_items[i];
}

// The slot must come from new, because the page's destructor deletes it. Setting the page also
// gives the slot its way to the job and the cache.
void PrintInfoPage::AddItem(PrintInfoPageItem* item)
{
    item->SetPage(this);
    m_items.Add(item);
}

int PrintInfoPage::PreparePrinting(CPrintInfo* info)
{
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        m_items[i]->PreparePrinting(info);
    return GetItemCount();
}

int PrintInfoPage::BeginPrinting(CDC* dc, CPrintInfo* info)
{
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        m_items[i]->BeginPrinting(dc, info);
    return GetItemCount();
}

// Slots added later paint over earlier ones where they overlap. The result counts all slots,
// including empty ones.
int PrintInfoPage::Print(CDC* dc, CPrintInfo* info)
{
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        m_items[i]->Draw(dc, info);
    return GetItemCount();
}

int PrintInfoPage::EndPrinting(CDC* dc, CPrintInfo* info)
{
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        m_items[i]->EndPrinting(dc, info);
    return GetItemCount();
}

BOOL PrintInfoPage::HitTest(CPoint point, int& index) const
{
    // Moves the point from sheet coordinates to those of the slots: with an offset of (100, 100),
    // (350, 400) is tested as (250, 300).
    point.Offset(-m_offset.x, -m_offset.y);
    // PtInRect leaves out the right and bottom edges, so a point on the border between two
    // adjoining slots belongs to just one of them.
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_items[i]->GetOutputRect().PtInRect(point)) {
            index = i;
            return TRUE;
        }
    index = -1;
    return FALSE;
}
