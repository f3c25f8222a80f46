// LtUserMemBitmap on device contexts: painting, blending, device-dependent copies and drawing contexts
// over its pixels.
#include "platform/gdi/Gdi.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A header and colour table describing the handle's pixels as a device-independent bitmap.
struct DibDescription {
    std::vector<BYTE> storage;
    BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(storage.data()); }
};

void Describe(const LtBitmapHandle& handle, DibDescription& out)
{
    const int colours = handle.bitsPerPixel == 8 ? 256 : 0;
    out.storage.assign(sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * std::max(colours, 1), 0);
    BITMAPINFOHEADER& header = out.Info()->bmiHeader;
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = handle.width;
    header.biHeight = handle.viewPerspective == Imaging::kBottomLeft ? handle.height : -handle.height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(handle.bitsPerPixel);
    header.biCompression = BI_RGB;
    header.biClrUsed = static_cast<DWORD>(colours);
    RGBQUAD* table = out.Info()->bmiColors;
    for (int i = 0; i < colours; ++i) {
        const DWORD entry = static_cast<std::size_t>(i) < handle.palette.size() ? handle.palette[i] : 0;
        table[i] = RGBQUAD{static_cast<BYTE>(entry), static_cast<BYTE>(entry >> 8), static_cast<BYTE>(entry >> 16), 0};
    }
}

// Device-independent bitmaps are blue, green, red: pixels in the other order are swapped
// into a copy.
const BYTE* BgrPixels(const LtBitmapHandle& handle, std::vector<BYTE>& copy)
{
    if (handle.colourOrder != Imaging::kOrderRGB || handle.bitsPerPixel < 24)
        return handle.data;
    const std::size_t bytes = static_cast<std::size_t>(handle.bytesPerLine) * handle.height;
    copy.assign(handle.data, handle.data + bytes);
    const int step = handle.bitsPerPixel / 8;
    for (int y = 0; y < handle.height; ++y) {
        BYTE* row = copy.data() + static_cast<std::size_t>(y) * handle.bytesPerLine;
        for (int x = 0; x < handle.width; ++x)
            std::swap(row[x * step], row[x * step + 2]);
    }
    return copy.data();
}

// The first byte of the pixel (x, y), y counted from the top of the picture.
BYTE* PixelAt(const LtBitmapHandle& handle, int x, int y)
{
    const int row = handle.viewPerspective == Imaging::kBottomLeft ? handle.height - 1 - y : y;
    return handle.Row(row) + static_cast<std::ptrdiff_t>(x) * (handle.bitsPerPixel / 8);
}

} // namespace

LtUserMemBitmap::~LtUserMemBitmap()
{
    for (DrawingArea& area : m_drawingAreas) {
        SelectObject(area.dc, area.previous);
        DeleteObject(area.section);
        DeleteDC(area.dc);
    }
}

BOOL LtUserMemBitmap::Paint(HDC dc, const RECT* source, const RECT* sourceClip, const RECT* destination,
                            const RECT* destinationClip, DWORD rop) const
{
    if (!dc || !IsValid())
        return FALSE;
    const LtBitmapHandle& handle = *Handle();
    const CRect bounds(0, 0, handle.width, handle.height);
    const CRect src = source ? CRect(*source) : bounds;
    const CRect dst = destination ? CRect(*destination) : src;
    // A context of twice the density takes the sharper picture's pixels, two to each of ours.
    if (m_sharper && GetDevicePixelRatio(dc) == 2) {
        const auto doubled = [](const CRect& rect) { return CRect(2 * rect.left, 2 * rect.top, 2 * rect.right, 2 * rect.bottom); };
        const CRect sharperSource = doubled(src);
        const CRect sharperClip = sourceClip ? doubled(CRect(*sourceClip)) : CRect();
        return m_sharper->Paint(dc, &sharperSource, sourceClip ? &sharperClip : nullptr, &dst, destinationClip, rop);
    }
    if (src.Width() <= 0 || src.Height() <= 0 || dst.Width() <= 0 || dst.Height() <= 0)
        return TRUE;
    // The source clip cuts the source and the matching part of the destination.
    CRect shown = src;
    if (sourceClip && !shown.IntersectRect(&shown, sourceClip))
        return TRUE;
    const double scaleX = static_cast<double>(dst.Width()) / src.Width();
    const double scaleY = static_cast<double>(dst.Height()) / src.Height();
    const CRect target(dst.left + static_cast<int>((shown.left - src.left) * scaleX + 0.5),
                       dst.top + static_cast<int>((shown.top - src.top) * scaleY + 0.5),
                       dst.left + static_cast<int>((shown.right - src.left) * scaleX + 0.5),
                       dst.top + static_cast<int>((shown.bottom - src.top) * scaleY + 0.5));
    if (target.IsRectEmpty())
        return TRUE;

    DibDescription description;
    Describe(handle, description);
    std::vector<BYTE> swapped;
    const BYTE* bits = BgrPixels(handle, swapped);
    const int saved = destinationClip ? SaveDC(dc) : 0;
    if (destinationClip)
        IntersectClipRect(dc, destinationClip->left, destinationClip->top, destinationClip->right,
                          destinationClip->bottom);
    // Rows of a bottom-up bitmap are counted from its bottom.
    const int sourceY = handle.viewPerspective == Imaging::kBottomLeft ? handle.height - shown.bottom : shown.top;
    const int drawn = StretchDIBits(dc, target.left, target.top, target.Width(), target.Height(), shown.left, sourceY,
                                    shown.Width(), shown.Height(), bits, description.Info(), DIB_RGB_COLORS, rop);
    if (destinationClip)
        RestoreDC(dc, saved);
    return drawn != 0 ? TRUE : FALSE;
}

BOOL LtUserMemBitmap::Blend(HDC dc, const RECT& destination)
{
    if (!dc || !IsValid())
        return FALSE;
    if (m_sharper && GetDevicePixelRatio(dc) == 2)
        return m_sharper->Blend(dc, destination);
    if (GetBitsPerPixel() != 32)
        return Paint(dc, &destination, SRCCOPY);
    const Kernel::CPtr<Kernel::CBaseBitmap> kernel = CreateKernelBitmap();
    const CSize shown(destination.right - destination.left, destination.bottom - destination.top);
    return kernel && kernel->BlendToDevice(dc, destination.left, destination.top, GetWidth(), GetHeight(), 0, 0, 255,
                                           FALSE, &shown)
               ? TRUE
               : FALSE;
}

HBITMAP LtUserMemBitmap::ConvertToDDB(HDC dc) const
{
    if (!IsValid())
        return nullptr;
    HBITMAP bitmap = CreateCompatibleBitmap(dc, GetWidth(), GetHeight());
    if (!bitmap)
        return nullptr;
    HDC memory = CreateCompatibleDC(dc);
    if (!memory) {
        DeleteObject(bitmap);
        return nullptr;
    }
    HGDIOBJ previous = SelectObject(memory, bitmap);
    const BOOL painted = Paint(memory, nullptr, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
    if (!painted) {
        DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

HDC LtUserMemBitmap::CreateDC(const RECT* rect)
{
    if (!IsValid())
        return nullptr;
    const LtBitmapHandle& handle = *Handle();
    CRect area(0, 0, handle.width, handle.height);
    if (rect && !area.IntersectRect(&area, rect))
        return nullptr;
    DibDescription description;
    Describe(handle, description);
    BITMAPINFOHEADER& header = description.Info()->bmiHeader;
    header.biWidth = area.Width();
    header.biHeight = -area.Height();
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, description.Info(), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section || !bits) {
        if (section)
            DeleteObject(section);
        return nullptr;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) {
        DeleteObject(section);
        return nullptr;
    }
    std::vector<BYTE> swapped;
    const BYTE* source = BgrPixels(handle, swapped);
    const int step = handle.bitsPerPixel / 8;
    const LONG rowBytes = GetDibRowBytes(area.Width(), static_cast<WORD>(handle.bitsPerPixel));
    for (int y = 0; y < area.Height(); ++y) {
        const BYTE* from = PixelAt(handle, area.left, area.top + y) - handle.data + source;
        std::memcpy(static_cast<BYTE*>(bits) + static_cast<std::ptrdiff_t>(y) * rowBytes, from,
                    static_cast<std::size_t>(area.Width()) * step);
    }
    DrawingArea drawing;
    drawing.dc = dc;
    drawing.section = section;
    drawing.previous = SelectObject(dc, section);
    drawing.bits = static_cast<BYTE*>(bits);
    drawing.rect = area;
    drawing.bitsPerPixel = handle.bitsPerPixel;
    m_drawingAreas.push_back(drawing);
    return dc;
}

BOOL LtUserMemBitmap::ReleaseDC(HDC dc, BOOL copyBack, const RECT* rect)
{
    auto found = std::find_if(m_drawingAreas.begin(), m_drawingAreas.end(),
                              [dc](const DrawingArea& area) { return area.dc == dc; });
    if (!dc || found == m_drawingAreas.end())
        return FALSE;
    const DrawingArea area = *found;
    m_drawingAreas.erase(found);
    BOOL copied = TRUE;
    if (copyBack) {
        // The bitmap may have been remade since: copy only what still fits its pixels.
        CRect part = area.rect;
        const CRect bounds(0, 0, GetWidth(), GetHeight());
        if (!IsValid() || GetBitsPerPixel() != area.bitsPerPixel)
            copied = FALSE;
        else if ((!rect || part.IntersectRect(&part, rect)) && part.IntersectRect(&part, &bounds)) {
            const LtBitmapHandle& handle = *Handle();
            const int step = area.bitsPerPixel / 8;
            const LONG rowBytes = GetDibRowBytes(area.rect.Width(), static_cast<WORD>(area.bitsPerPixel));
            const bool swap = handle.colourOrder == Imaging::kOrderRGB && step >= 3;
            for (int y = part.top; y < part.bottom; ++y) {
                const BYTE* from = area.bits + static_cast<std::ptrdiff_t>(y - area.rect.top) * rowBytes +
                                   static_cast<std::ptrdiff_t>(part.left - area.rect.left) * step;
                BYTE* to = PixelAt(handle, part.left, y);
                std::memcpy(to, from, static_cast<std::size_t>(part.Width()) * step);
                if (swap)
                    for (int x = 0; x < part.Width(); ++x)
                        std::swap(to[x * step], to[x * step + 2]);
            }
        }
    }
    SelectObject(area.dc, area.previous);
    DeleteObject(area.section);
    DeleteDC(area.dc);
    return copied;
}
