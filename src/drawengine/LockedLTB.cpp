/*
 * Wraps a toolkit bitmap handle so that the layer's drawing calls can work on it, and fills it
 * from picture files, resources, DIBs, a scanner, an archive or a blank canvas. Most of these
 * routes share one order: Free drops the old picture, m_handle receives the new pixels, colour
 * order and origin are recorded, and BecomeOwner opens the clip. Colour order is held both in the
 * base class and in the handle, and the two must agree. The device context from GetDC works on the
 * same pixel memory, so it has to be released before m_handle gives up or swaps its pixels.
 */
#include "src/drawengine/LockedLTB.h"

#include "platform/acquire/Scanners.h"
#include "platform/archive/Archive.h"
#include "platform/core/CString.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/imaging/RasterFile.h"
#include "platform/imaging/Resample.h"
#include "platform/ui/Resources.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unordered_map>
#include <utility>

IMPLEMENT_SERIAL(LockedLTB, LockedBitmap, 0)

namespace {

// While this is null, AcquireFromTwain uses the SANE service.
LockedLTB::ScannerServiceFactory g_scannerFactory = nullptr;

// The toolkit's results of its palette call.
constexpr int kPaletteSuccess = 1;
constexpr int kPaletteFailure = -1;

// A perspective other than the two known ones leaves the origin as the caller had it.
int OriginOf(int viewPerspective, int previous)
{
    if (viewPerspective == Imaging::kTopLeft)
        return Kernel::kOriginTopLeft;
    if (viewPerspective == Imaging::kBottomLeft)
        return Kernel::kOriginBottomLeft;
    return previous;
}

// Copies a decoded picture (8 bits with a palette, 24 or 32, either order and perspective) into
// a new top-down blue-first bitmap of 24 or 32 bits; pictures without alpha become opaque.
bool ConvertPicture(const Imaging::LtBitmapHandle& from, Imaging::LtBitmapHandle& to, int bitsPerPixel)
{
    const int fromBytes = from.bitsPerPixel / 8, toBytes = bitsPerPixel / 8;
    if ((from.bitsPerPixel != 8 && from.bitsPerPixel != 24 && from.bitsPerPixel != 32) ||
        !to.Allocate(from.width, from.height, bitsPerPixel))
        return false;
    // The target is written blue first in all cases, so for a red-first source bytes 0 and 2
    // change places below.
    const bool rgb = from.colourOrder == Imaging::kOrderRGB;
    for (int y = 0; y < from.height; ++y) {
        // A bottom-left picture is read from its last row upwards: with a height of 10, target row
        // 0 comes from source row 9. This is what makes the result top-down.
        const BYTE* source = from.Row(from.viewPerspective == Imaging::kBottomLeft ? from.height - 1 - y : y);
        BYTE* target = to.Row(y);
        // The common case, blue-first colour gaining an opaque alpha, without a test a pixel.
        if (fromBytes == 3 && toBytes == 4 && !rgb) {
            for (int x = 0; x < from.width; ++x, source += 3, target += 4) {
                std::memcpy(target, source, 3);
                target[3] = 255;
            }
            continue;
        }
        for (int x = 0; x < from.width; ++x, source += fromBytes, target += toBytes) {
            BYTE blue, green, red, alpha = 255;
            if (fromBytes == 1) {
                // An index past the end of the palette is read as a grey level instead: 0x40 *
                // 0x010101 gives 0x404040. Palette entries hold blue in the low byte.
                const DWORD entry = source[0] < from.palette.size() ? from.palette[source[0]] : DWORD(source[0]) * 0x010101u;
                blue = BYTE(entry), green = BYTE(entry >> 8), red = BYTE(entry >> 16);
            } else {
                blue = source[rgb ? 2 : 0], green = source[1], red = source[rgb ? 0 : 2];
                if (fromBytes == 4)
                    alpha = source[3];
            }
            target[0] = blue, target[1] = green, target[2] = red;
            if (toBytes == 4)
                target[3] = alpha;
        }
    }
    // The new bitmap does not get these from its pixels. TakeDecoded reads the transparent colour
    // from the converted handle right after this call.
    to.xResolution = from.xResolution;
    to.yResolution = from.yResolution;
    to.hasTransparentColour = from.hasTransparentColour;
    to.transparentColour = from.transparentColour;
    return true;
}

} // namespace

void LockedLTB::SetScannerServiceFactory(ScannerServiceFactory factory)
{
    g_scannerFactory = factory;
}

LockedLTB::LockedLTB() = default;

LockedLTB::~LockedLTB()
{
    Free();
}

// The device context goes first, because its bitmap lies over the pixels that m_handle is about to
// give up. Colour order and origin keep their old values, so the code that fills the bitmap next
// must set them.
void LockedLTB::Free()
{
    ReleaseDC();
    if (m_owns)
        m_handle.Clear();
    m_owns = false;
    m_accessCount = 0;
    SetClipRect(CRect());
}

// Call this once m_handle holds its pixels, since the clip is taken from the bitmap's current
// size. After a Free the access count goes from 0 to 1.
void LockedLTB::BecomeOwner()
{
    ++m_accessCount;
    m_owns = true;
    ClipToWhole();
}

// Takes the pixels over from the caller's handle. An order other than RGB or BGR leaves the
// recorded one as it was. The toolkit's order value goes straight to SetColourOrder, so the
// toolkit's and the kernel's constants must have the same values.
BOOL LockedLTB::AttachHandle(Imaging::LtBitmapHandle& handle)
{
    Free();
    m_handle.TakeFrom(handle);
    if (m_handle.colourOrder == Imaging::kOrderRGB || m_handle.colourOrder == Imaging::kOrderBGR)
        SetColourOrder(m_handle.colourOrder);
    SetBitmapOrigin(OriginOf(m_handle.viewPerspective, GetBitmapOrigin()));
    BecomeOwner();
    return TRUE;
}

// Hands the pixels to the caller, who is responsible for them from then on. The device context is
// released first because it draws on that memory, and the clip is emptied because no picture is
// left.
Imaging::LtBitmapHandle& LockedLTB::DetachHandle(Imaging::LtBitmapHandle& out)
{
    ReleaseDC();
    if (m_accessCount > 0)
        --m_accessCount;
    m_owns = false;
    out.TakeFrom(m_handle);
    SetClipRect(CRect());
    return out;
}

// The old picture is freed before the allocation, so a failed call leaves the bitmap empty. A
// depth of 0 is taken as 8 bits.
BOOL LockedLTB::Create(int width, int height, int bitsPerPixel, int colourOrder, int origin, BOOL clear, DWORD colour)
{
    Free();
    if (!m_handle.Allocate(width, height, bitsPerPixel == 0 ? 8 : bitsPerPixel))
        return FALSE;
    SetColourOrder(colourOrder);
    SetBitmapOrigin(origin);
    // The handle gets the same order and perspective as the base class, since toolkit code sees
    // just the handle.
    m_handle.colourOrder = colourOrder == Kernel::kColourOrderRGB ? Imaging::kOrderRGB : Imaging::kOrderBGR;
    m_handle.viewPerspective = origin == Kernel::kOriginBottomLeft ? Imaging::kBottomLeft : Imaging::kTopLeft;
    // Comes before Clear, so that the fill meets a clip covering the new picture and not the empty
    // one left by Free.
    BecomeOwner();
    if (clear)
        Clear(colour);
    return TRUE;
}

// The result is blue first, top-down and of the requested depth. The caller's decoded handle may
// be emptied by this, so it should not be used afterwards. If the conversion fails the bitmap
// stays empty, because Free has already run.
BOOL LockedLTB::TakeDecoded(Imaging::LtBitmapHandle& decoded, int bitsPerPixel)
{
    Free();
    const bool ready = decoded.bitsPerPixel == bitsPerPixel && decoded.colourOrder == Imaging::kOrderBGR &&
                       decoded.viewPerspective == Imaging::kTopLeft;
    // A decode already in the wanted form is taken over without a copy.
    if (ready)
        m_handle.TakeFrom(decoded);
    else if (!ConvertPicture(decoded, m_handle, bitsPerPixel))
        return FALSE;
    SetColourOrder(Kernel::kColourOrderBGR);
    SetBitmapOrigin(Kernel::kOriginTopLeft);
    BecomeOwner();
    if (bitsPerPixel == 32) {
        // A named transparent colour decides the alpha of each pixel and replaces any alpha that
        // was decoded. Without one the decoded alpha is kept, unless it is zero throughout.
        if (m_handle.hasTransparentColour)
            SetTransparentColourAlpha(m_handle.transparentColour);
        else
            ApplyStoredAlpha();
    }
    return TRUE;
}

// Decodes the first page only, and asks for alpha only when the result has room for it. Bytes that
// cannot be decoded never reach TakeDecoded, so this method by itself does not drop the current
// picture for them.
BOOL LockedLTB::DecodeBytes(const BYTE* bytes, std::size_t length, int bitsPerPixel)
{
    Imaging::DecodeRequest request;
    request.pages = {0};
    request.wantAlpha = bitsPerPixel == 32;
    std::vector<Imaging::Page> pages = Imaging::DecodeRaster(bytes, length, request);
    return !pages.empty() && TakeDecoded(*pages.front(), bitsPerPixel);
}

// The result has 32 bits whatever the file's depth. The current picture survives a file that
// cannot be decoded, because Free runs inside TakeDecoded.
BOOL LockedLTB::Load(LPCTSTR path)
{
    if (!path)
        return FALSE;
    Imaging::DecodeRequest request;
    request.pages = {0};
    request.wantAlpha = true;
    std::vector<Imaging::Page> pages = Imaging::DecodeRaster(std::filesystem::path(CString(path).ToUtf8()), request);
    return !pages.empty() && TakeDecoded(*pages.front(), 32);
}

// Unlike Load, this frees the current picture first, so a missing or unreadable resource leaves
// the bitmap empty. It looks for resources of type "RAW" and gives 24 bits, without alpha.
BOOL LockedLTB::LoadResource(HINSTANCE module, UINT id)
{
    Free();
    HRSRC resource = ::FindResource(module, MAKEINTRESOURCE(id), u"RAW");
    HGLOBAL data = resource ? ::LoadResource(module, resource) : nullptr;
    const BYTE* bytes = data ? static_cast<const BYTE*>(::LockResource(data)) : nullptr;
    return bytes && DecodeBytes(bytes, ::SizeofResource(module, resource), 24);
}

// There is no length argument, so the caller must make sure that the colour table and all the rows
// follow the header in memory. A null pointer is refused before Free and leaves the picture alone;
// the later refusals leave it empty.
BOOL LockedLTB::CreateFromDIB(const BITMAPINFO* info)
{
    if (!info)
        return FALSE;
    Free();
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const int depth = header.biBitCount;
    if ((depth != 8 && depth != 24 && depth != 32) || header.biWidth <= 0 || header.biHeight == 0 ||
        (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS))
        return FALSE;
    // A count of 0 means a full table: 256 entries at 8 bits, none at 24 or 32.
    const DWORD entries = header.biClrUsed != 0 ? header.biClrUsed : (depth <= 8 ? 1u << depth : 0u);
    // The pixels start after the header, the colour table and, for BI_BITFIELDS, three 4-byte
    // masks. An 8-bit DIB with a full table has them at 40 + 256 * 4 = 1064, a 32-bit one with
    // masks at 40 + 12 = 52.
    const BYTE* bits = reinterpret_cast<const BYTE*>(info) + sizeof(BITMAPINFOHEADER) + entries * sizeof(RGBQUAD) +
                       (header.biCompression == BI_BITFIELDS ? 12 : 0);
    // The DIB's rows as a borrowed toolkit bitmap, converted row by row.
    Imaging::LtBitmapHandle view;
    view.width = header.biWidth;
    view.height = std::abs(header.biHeight);
    if (!Imaging::IsAcceptableSize(view.width, view.height))
        return FALSE;
    view.bitsPerPixel = depth;
    view.bytesPerLine = Imaging::RowBytes(view.width, depth);
    // A positive DIB height means bottom-up rows; ConvertPicture turns them over when it sees this
    // perspective.
    view.viewPerspective = header.biHeight > 0 ? Imaging::kBottomLeft : Imaging::kTopLeft;
    view.data = const_cast<BYTE*>(bits);
    // An 8-bit pixel cannot point past entry 255, so a longer table is cut there. Copying an
    // RGBQUAD as a DWORD puts blue in the low byte, as ConvertPicture expects.
    for (DWORD i = 0; depth == 8 && i < std::min<DWORD>(entries, 256); ++i) {
        DWORD entry;
        std::memcpy(&entry, &info->bmiColors[i], sizeof entry);
        view.palette.push_back(entry);
    }
    if (!ConvertPicture(view, m_handle, 32))
        return FALSE;
    SetColourOrder(Kernel::kColourOrderBGR);
    SetBitmapOrigin(Kernel::kOriginTopLeft);
    BecomeOwner();
    return TRUE;
}

// The copy has its own pixels and is the caller's to delete. Its clip covers the whole picture,
// even if the clip of this one is smaller.
LockedLTB* LockedLTB::Clone() const
{
    auto copy = std::make_unique<LockedLTB>();
    if (!m_handle.data || !copy->m_handle.CopyFrom(m_handle))
        return nullptr;
    copy->SetColourOrder(GetColourOrder());
    copy->SetBitmapOrigin(GetBitmapOrigin());
    copy->BecomeOwner();
    return copy.release();
}

LockedLTB* LockedLTB::CopyRect(const CRect& rect) const
{
    auto copy = std::make_unique<LockedLTB>();
    return CopyRectInto(*copy, rect) ? copy.release() : nullptr;
}

// The context is made once and kept, so later calls return the same pointer until ReleaseDC. It
// belongs to this object and the caller must not delete it. Depths other than 24 and 32 bits, or a
// bitmap without pixels, give null.
CDC* LockedLTB::GetDC()
{
    if (m_dc)
        return m_dc.get();
    const int depth = GetBitsPerPixel();
    if ((depth != 24 && depth != 32) || !m_handle.data)
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = Width();
    info.bmiHeader.biHeight = GetBitmapOrigin() == Kernel::kOriginBottomLeft ? Height() : -Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = WORD(depth);
    info.bmiHeader.biCompression = BI_RGB;
    // Built over the handle's own memory with its row size, so what GDI draws lands in the pixels
    // that Row returns and nothing has to be copied back.
    m_dcBitmap = CreateDIBSectionOverMemory(&info, m_handle.data, std::size_t(m_handle.bytesPerLine) * std::size_t(Height()),
                                            m_handle.bytesPerLine);
    HDC dc = m_dcBitmap ? CreateCompatibleDC(nullptr) : nullptr;
    if (!dc) {
        if (m_dcBitmap)
            DeleteObject(m_dcBitmap);
        m_dcBitmap = nullptr;
        return nullptr;
    }
    // The bitmap selected before is kept, because ReleaseDC has to put it back before it can
    // delete ours.
    m_dcPrevious = SelectObject(dc, m_dcBitmap);
    m_dc = std::make_unique<CDC>();
    m_dc->Attach(dc);
    return m_dc.get();
}

// The order matters: GDI does not delete a bitmap that is still selected, so the previous one goes
// back in first. Detach takes the HDC away from m_dc, so that destroying the CDC does not delete
// it a second time. Does nothing when no context exists.
void LockedLTB::ReleaseDC()
{
    if (!m_dc)
        return;
    HDC dc = m_dc->Detach();
    SelectObject(dc, m_dcPrevious);
    DeleteDC(dc);
    DeleteObject(m_dcBitmap);
    m_dc.reset();
    m_dcBitmap = nullptr;
    m_dcPrevious = nullptr;
}

LockedLTB* LockedLTB::ExtractAlpha() const
{
    // The alpha of a 32-bit pixel is its byte 3, and channels come as 8-bit LockedLTBs.
    return GetBitsPerPixel() == 32 ? static_cast<LockedLTB*>(GetChannel(3)) : nullptr;
}

// The new picture is made in a separate handle, so a failed resample leaves the current one
// untouched. Methods 1 and 2 switch on the last argument of Resample; other values leave it off.
void LockedLTB::Resize(const CSize& size, int method)
{
    if (size.cx == Width() && size.cy == Height())
        return;
    Imaging::LtBitmapHandle resized;
    if (!m_handle.data || !Imaging::Resample(m_handle, resized, size.cx, size.cy, method == 1 || method == 2))
        return;
    ReleaseDC();
    // Read while the old picture is still in place and set again after the swap. Its coordinates
    // are carried over without being scaled to the new size.
    const CRect clip = GetEffectiveBBox();
    m_handle.TakeFrom(resized);
    SetClipRect(clip);
}

// Builds a second bitmap filled with the colour and copies the old picture to its top left corner,
// so the canvas grows or shrinks at the right and bottom. A 100 x 50 picture with dx 20 and dy -10
// becomes 120 x 40.
void LockedLTB::ExtendCanvas(int dx, int dy, DWORD colour)
{
    if ((dx == 0 && dy == 0) || !m_handle.data)
        return;
    LockedLTB extended;
    if (!extended.Create(Width() + dx, Height() + dy, GetBitsPerPixel(), GetColourOrder(), GetBitmapOrigin(), TRUE,
                         colour))
        return;
    extended.BitBlt(0, 0, Width(), Height(), this, 0, 0);
    ReleaseDC();
    const CRect clip = GetEffectiveBBox();
    // Saved here because TakeFrom brings in the resolution of the new canvas along with its
    // pixels.
    const int xResolution = m_handle.xResolution, yResolution = m_handle.yResolution;
    m_handle.TakeFrom(extended.m_handle);
    m_handle.xResolution = xResolution;
    m_handle.yResolution = yResolution;
    // The clip stays, cut only where the canvas shrank.
    SetClipRect(clip);
}

// Uses the first scanner listed and the first page it delivers. The current picture is freed at
// the start, so a failed or cancelled scan leaves the bitmap empty.
BOOL LockedLTB::AcquireFromTwain(HWND)
{
    Free();
    std::unique_ptr<ScannerService> service = g_scannerFactory ? g_scannerFactory() : CreateSaneScannerService();
    if (!service || !service->Init())
        return FALSE;
    std::vector<ScannedPage> pages;
    const std::vector<ScannerEntry> scanners = service->ListScanners();
    const bool scanned = !scanners.empty() && service->Acquire(scanners.front().name, pages) && !pages.empty();
    // Runs whether or not the scan worked, so that a successful Init is matched before any return.
    service->Exit();
    if (!scanned)
        return FALSE;
    const ScannedPage& page = pages.front();
    // A negative count is raised to 0 first; converted to std::size_t as it is, it would become a
    // huge number. The height is treated the same way below.
    const std::size_t rowBytes = std::size_t(page.width) * std::size_t(std::max(page.channels, 0));
    if ((page.channels != 1 && page.channels != 3) || page.pixels.size() < rowBytes * std::size_t(std::max(page.height, 0)) ||
        !m_handle.Allocate(page.width, page.height, 32))
        return FALSE;
    for (int y = 0; y < page.height; ++y) {
        // Scanned rows follow each other without padding, unlike the rows of m_handle.
        const BYTE* from = page.pixels.data() + std::size_t(y) * rowBytes;
        BYTE* to = m_handle.Row(y);
        for (int x = 0; x < page.width; ++x, from += page.channels, to += 4) {
            // Scanned colour comes red first, so bytes 2, 1, 0 become blue, green, red. With one
            // channel the same grey level goes into all three.
            to[0] = from[page.channels == 3 ? 2 : 0];
            to[1] = from[page.channels == 3 ? 1 : 0];
            to[2] = from[0];
            to[3] = 255;
        }
    }
    SetColourOrder(Kernel::kColourOrderBGR);
    SetBitmapOrigin(Kernel::kOriginTopLeft);
    ++m_accessCount;
    ClipToWhole();
    return TRUE;
}

// Works in place and only on pixels this object owns. Swapping is its own inverse, so the same
// loop serves both directions. Bitmaps of 8 bits or less return early and keep their recorded
// order.
void LockedLTB::ConvertColourOrder(int order)
{
    const int depth = GetBitsPerPixel();
    if (order == GetColourOrder() || !m_owns || depth <= 8 || !HasConsistentPixels())
        return;
    if (depth == 24 || depth == 32 || depth == 64) {
        // Red and blue lie two channels apart: bytes 0 and 2 at 24 or 32 bits, bytes 0-1 and 4-5
        // at 64 bits. Green and alpha stay where they are.
        const int bytesPerPixel = depth / 8, channelBytes = depth == 64 ? 2 : 1;
        for (int y = 0; y < Height(); ++y) {
            BYTE* pixel = Row(y);
            for (int x = 0; x < Width(); ++x, pixel += bytesPerPixel)
                std::swap_ranges(pixel, pixel + channelBytes, pixel + 2 * channelBytes);
        }
    }
    SetColourOrder(order);
    // Kept in step with the base class, because conversions read the order from the handle.
    m_handle.colourOrder = order == Kernel::kColourOrderRGB ? Imaging::kOrderRGB : Imaging::kOrderBGR;
}

// Pixels that match the colour exactly get alpha 0 and the others 255, so earlier alpha values are
// lost. The colour has red in its low byte, or, with bit 0x01000000 set, a palette index in its
// low 16 bits. The pixels are read as blue first.
void LockedLTB::SetTransparentColourAlpha(DWORD colour)
{
    if (GetBitsPerPixel() != 32 || !HasConsistentPixels())
        return;
    if (colour & 0x01000000u) {
        // An index outside the palette names no colour, so the alpha stays as it is.
        const std::size_t index = colour & 0xFFFFu;
        if (index >= m_handle.palette.size())
            return;
        // Palette entries hold blue in their low byte; the colour value red.
        const DWORD entry = m_handle.palette[index];
        // Swaps red and blue into the colour value's order: entry 0x112233, with red 0x11 and blue
        // 0x33, becomes 0x332211.
        colour = (entry >> 16 & 0xFF) | (entry & 0xFF00) | (entry & 0xFF) << 16;
    }
    const BYTE red = BYTE(colour), green = BYTE(colour >> 8), blue = BYTE(colour >> 16);
    for (int y = 0; y < Height(); ++y) {
        BYTE* pixel = Row(y);
        for (int x = 0; x < Width(); ++x, pixel += 4)
            pixel[3] = pixel[0] == blue && pixel[1] == green && pixel[2] == red ? 0 : 255;
    }
}

// Replaces each pixel's colour by the closest palette entry and leaves alpha alone. A missing or
// empty palette, or a depth other than 24 or 32, counts as success with nothing changed.
int LockedLTB::ApplyPalette(CPalette* palette)
{
    if (!HasConsistentPixels())
        return kPaletteFailure;
    const int bpp = GetBitsPerPixel();
    const int count = palette ? palette->GetEntryCount() : 0;
    if ((bpp != 24 && bpp != 32) || count <= 0)
        return kPaletteSuccess;
    std::vector<PALETTEENTRY> entries(static_cast<std::size_t>(count));
    palette->GetPaletteEntries(0, UINT(count), entries.data());
    // Photos repeat colours, so each colour is matched once.
    std::unordered_map<std::uint32_t, std::uint32_t> nearest;
    // Compares squared distances, which order the entries just as real distances would. The
    // largest is 3 * 255 * 255 = 195075, well inside an int. On a tie the earlier entry wins,
    // because only a smaller distance replaces the best.
    const auto match = [&entries](int red, int green, int blue) {
        std::uint32_t best = 0;
        int bestDistance = INT_MAX;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const int dr = entries[i].peRed - red, dg = entries[i].peGreen - green, db = entries[i].peBlue - blue;
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance)
                bestDistance = distance, best = std::uint32_t(i);
        }
        return best;
    };
    const int step = bpp / 8;
    const int redAt = GetColourOrder() == Kernel::kColourOrderBGR ? 2 : 0, blueAt = 2 - redAt;
    for (int y = 0; y < Height(); ++y) {
        BYTE* pixel = Row(y);
        for (int x = 0; x < Width(); ++x, pixel += step) {
            // Packs the old colour into one number with red lowest: red 10, green 20, blue 30
            // gives 0x1E140A. It is built from the channel positions, so it means the same in
            // either colour order.
            const std::uint32_t key = std::uint32_t(pixel[redAt]) | pixel[1] << 8 | pixel[blueAt] << 16;
            auto found = nearest.find(key);
            if (found == nearest.end())
                found = nearest.emplace(key, match(pixel[redAt], pixel[1], pixel[blueAt])).first;
            const PALETTEENTRY& entry = entries[found->second];
            pixel[redAt] = entry.peRed, pixel[1] = entry.peGreen, pixel[blueAt] = entry.peBlue;
        }
    }
    return kPaletteSuccess;
}

// Looks for a single non-zero alpha byte and stops at the first, since one is enough to treat the
// alpha as real. If all are zero the picture would be invisible, so they are taken as alpha that
// was never stored. The result is TRUE in all cases.
BOOL LockedLTB::ApplyStoredAlpha()
{
    if (GetBitsPerPixel() != 32 || !HasConsistentPixels())
        return TRUE;
    for (int y = 0; y < Height(); ++y) {
        const BYTE* row = Row(y);
        for (int x = 0; x < Width(); ++x)
            if (row[x * 4 + 3] != 0)
                return TRUE;
    }
    ScaleAlphaByMask(nullptr, 255);
    return TRUE;
}

// Stores a 0, a -1, the clip's size, the depth and the rows inside the clip, so pixels outside the
// clip are not saved. Loading tells three forms apart: a non-zero first number is the length of an
// embedded picture file; after a 0, -1 marks the form written here, and another value is the width
// of an older raw form. Reads must follow exactly the order of the writes.
void LockedLTB::Serialize(CArchive& ar)
{
    std::optional<int> pending = SerializeLockedPart(ar);
    if (ar.IsStoring()) {
        const CRect clip = m_handle.data ? GetEffectiveBBox() : CRect();
        ar << 0 << -1 << clip.Width() << clip.Height() << GetBitsPerPixel();
        if (m_handle.data)
            WriteStoredRows(ar, clip);
        return;
    }
    const int fileLength = ReadStoredInt(ar, pending);
    if (fileLength != 0) {
        ReadStoredFile(ar, fileLength);
        return;
    }
    int form = 0;
    ar >> form;
    if (form != -1) {
        ReadOlderRawForm(ar, form);
        return;
    }
    int width = 0, height = 0, bitsPerPixel = 0;
    ar >> width >> height >> bitsPerPixel;
    // Comes before the test for an empty picture, so that loading one also removes what this
    // object held before.
    Free();
    // An empty bitmap is stored with no rows and read back empty.
    if (width == 0 && height == 0)
        return;
    CheckStoredGeometry(ar, width, height, bitsPerPixel);
    // No clearing is asked for, since the rows are read over the new pixels next.
    if (!Create(width, height, bitsPerPixel, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft, FALSE, 0))
        AfxThrowMemoryException();
    ReadStoredRows(ar, width, height);
}

// The length is checked against the toolkit's limit and the archive before the buffer is
// allocated, so a damaged number cannot ask for a huge one. Decoding comes before Free, so an
// exception up to that point leaves the current picture in place.
void LockedLTB::ReadStoredFile(CArchive& ar, int length)
{
    if (length < 0 || std::size_t(length) > Imaging::kMaxFileBytes)
        AfxThrowArchiveException(CArchiveException::genericException);
    ar.RequireBytes(ULONGLONG(length), 1);
    std::vector<BYTE> file(static_cast<std::size_t>(length));
    if (ar.Read(file.data(), UINT(length)) != UINT(length))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    Imaging::DecodeRequest request;
    request.pages = {0};
    std::vector<Imaging::Page> pages = Imaging::DecodeRaster(file.data(), file.size(), request);
    if (pages.empty())
        AfxThrowArchiveException(CArchiveException::genericException);
    // The picture keeps its own depth; only its order becomes blue first.
    Imaging::LtBitmapHandle& picture = *pages.front();
    // Read before TakeFrom, which takes the contents of picture away.
    const int origin = OriginOf(picture.viewPerspective, Kernel::kOriginTopLeft);
    Free();
    m_handle.TakeFrom(picture);
    // Records the order as decoded, because ConvertColourOrder compares against it to decide
    // whether to swap. BecomeOwner must also come first, as the conversion skips a bitmap that is
    // not owned.
    SetColourOrder(m_handle.colourOrder);
    SetBitmapOrigin(origin);
    BecomeOwner();
    ConvertColourOrder(Kernel::kColourOrderBGR);
}

// The width was already read by Serialize as its form number, so reading goes on with the height.
// The unused number and the four words are read just to bring the archive to the byte count.
void LockedLTB::ReadOlderRawForm(CArchive& ar, int width)
{
    int height = 0, bitsPerPixel = 0, dropped = 0;
    ar >> height >> bitsPerPixel >> dropped;
    for (int i = 0; i < 4; ++i) {
        WORD ignored = 0;
        ar >> ignored;
    }
    CheckStoredGeometry(ar, width, height, bitsPerPixel, FALSE);
    int byteCount = 0;
    ar >> byteCount;
    // The count may not claim more than the rows hold, nor more than the archive has left.
    const ULONGLONG imageBytes = ULONGLONG(Imaging::RowBytes(width, bitsPerPixel)) * ULONGLONG(height);
    // Keeps the read below inside the buffer that Create allocates. A smaller count is allowed and
    // fills just the first part of the rows.
    if (byteCount < 0 || ULONGLONG(byteCount) > imageBytes)
        AfxThrowArchiveException(CArchiveException::genericException);
    ar.RequireBytes(ULONGLONG(byteCount), 1);
    Free();
    if (!Create(width, height, bitsPerPixel, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft, FALSE, 0))
        AfxThrowMemoryException();
    if (ar.Read(m_handle.data, UINT(byteCount)) != UINT(byteCount))
        AfxThrowArchiveException(CArchiveException::endOfFile);
}
