/*
 * Holds a picture in a single byte block and answers questions about its size and depth from the
 * header at the start of that block. A block arrives either from Create, which builds a blank one,
 * or from TakeBlock, which checks bytes that Load and LoadResource have read. Both clear the old
 * picture with Destroy, then set m_bits to point into the new block, set m_padding to match its
 * rows and open the clip to the whole picture. FillChannels paints inside that clip, so the clip
 * has to be set before a fill.
 */
#include "src/drawengine/LockedDIB.h"

#include "platform/archive/Archive.h"
#include "platform/core/CString.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/RasterFile.h"
#include "platform/ui/Resources.h"
#include "outside/kernel/PixelMath.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>

IMPLEMENT_SERIAL(LockedDIB, LockedBitmap, 0)

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kHeaderBytes = sizeof(BITMAPINFOHEADER);
constexpr std::size_t kGreyPaletteBytes = 1024;
// Inches in a metre, which turns the header's pixels per metre into dots per inch. The result is
// cut to a whole number: 3780 / 39.37 is 96.01 and gives 96.
constexpr double kPelsPerMeterPerInch = 39.37;

// Rounds a row up to a multiple of 4 bytes, as DIB rows require. At 24 bits a width of 5 takes 15
// bytes, and (15 + 3) / 4 * 4 gives 16, so one byte is padding.
int RowBytesOf(int width, int bitsPerPixel)
{
    return (width * (bitsPerPixel / 8) + 3) / 4 * 4;
}

} // namespace

LockedDIB& LockedDIB::FractalFillCache()
{
    static LockedDIB cache;
    return cache;
}

LockedDIB& LockedDIB::FractalTransparencyCache()
{
    static LockedDIB cache;
    return cache;
}

const BITMAPINFOHEADER* LockedDIB::GetBitmapInfoHeader() const
{
    // An empty block means no bitmap. The null returned here is what makes the width, height and
    // depth 0 and the resolutions -1.
    return m_block.empty() ? nullptr : reinterpret_cast<const BITMAPINFOHEADER*>(m_block.data());
}

const BITMAPINFO* LockedDIB::GetBitmapInfo() const
{
    return m_block.empty() ? nullptr : reinterpret_cast<const BITMAPINFO*>(m_block.data());
}

int LockedDIB::Width() const
{
    const BITMAPINFOHEADER* header = GetBitmapInfoHeader();
    return header ? header->biWidth : 0;
}

int LockedDIB::Height() const
{
    const BITMAPINFOHEADER* header = GetBitmapInfoHeader();
    // A top-down DIB stores its height as a negative number, so the sign is dropped here.
    return header ? std::abs(header->biHeight) : 0;
}

int LockedDIB::GetBitsPerPixel() const
{
    const BITMAPINFOHEADER* header = GetBitmapInfoHeader();
    return header ? header->biBitCount : 0;
}

int LockedDIB::GetBytesPerScanline() const
{
    return Width() * (GetBitsPerPixel() / 8) + m_padding;
}

int LockedDIB::GetXResolution() const
{
    const BITMAPINFOHEADER* header = GetBitmapInfoHeader();
    return header && header->biXPelsPerMeter > 0 ? int(header->biXPelsPerMeter / kPelsPerMeterPerInch) : -1;
}

int LockedDIB::GetYResolution() const
{
    const BITMAPINFOHEADER* header = GetBitmapInfoHeader();
    return header && header->biYPelsPerMeter > 0 ? int(header->biYPelsPerMeter / kPelsPerMeterPerInch) : -1;
}

// Arguments are checked before Destroy, so a refused call leaves the current picture alone, while
// a failed allocation leaves the object empty. The sign of the height is ignored. A width of 0 is
// accepted and gives a header with rows of no bytes.
BOOL LockedDIB::Create(int width, int height, int bitsPerPixel, int colourOrder, int origin, BOOL clear, DWORD colour)
{
    const bool depthKnown =
        bitsPerPixel == 8 || bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32 || bitsPerPixel == 64;
    if (width < 0 || height == 0 || !depthKnown || (width > 0 && !Imaging::IsAcceptableSize(width, std::abs(height))))
        return FALSE;
    Destroy();
    height = std::abs(height);
    SetColourOrder(colourOrder);
    SetBitmapOrigin(origin);
    const int rowBytes = RowBytesOf(width, bitsPerPixel);
    const std::size_t palette = bitsPerPixel == 8 ? kGreyPaletteBytes : 0;
    std::vector<BYTE> block;
    try {
        block.assign(kHeaderBytes + palette + std::size_t(rowBytes) * std::size_t(height), 0);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(block.data());
    header->biSize = kHeaderBytes;
    header->biWidth = width;
    // In a DIB header a positive height means the bottom row is stored first, a negative one the
    // top row.
    header->biHeight = bitsPerPixel == 8 ? height : -height;
    header->biPlanes = 1;
    header->biBitCount = WORD(bitsPerPixel);
    // Grey from white down to black, entry i being level 255 - i.
    for (std::size_t i = 0; i < palette / 4; ++i)
        std::memset(block.data() + kHeaderBytes + i * 4, int(255 - i), 3);
    m_block = std::move(block);
    // Taken from m_block after the move, since it points into that vector. Code that replaces or
    // resizes m_block must set m_bits again.
    m_bits = m_block.data() + kHeaderBytes + palette;
    m_padding = rowBytes - width * (bitsPerPixel / 8);
    m_kind = kindCreated;
    ClipToWhole();
    if (clear)
        FillChannels(nullptr, colour, 7);
    return TRUE;
}

void LockedDIB::Destroy()
{
    m_block.clear();
    m_block.shrink_to_fit();
    m_bits = nullptr;
    m_padding = 0;
    m_kind = kindNone;
    SetClipRect(CRect());
}

// The header is checked on a local copy and the members change only once all tests have passed, so
// a refused block leaves the current picture in place.
BOOL LockedDIB::TakeBlock(std::vector<BYTE> block, int colourOrder)
{
    if (block.size() < kHeaderBytes)
        return FALSE;
    BITMAPINFOHEADER header;
    std::memcpy(&header, block.data(), kHeaderBytes);
    const int depth = header.biBitCount;
    // INT32_MIN is ruled out before std::abs sees the height, because its positive value does not
    // fit in an int.
    if (header.biSize < kHeaderBytes || (depth != 8 && depth != 24 && depth != 32) || header.biCompression != BI_RGB ||
        header.biHeight == INT32_MIN || !Imaging::IsAcceptableSize(header.biWidth, std::abs(header.biHeight)))
        return FALSE;
    const std::size_t palette = depth == 8 ? kGreyPaletteBytes : 0;
    // The test below divides by the row size instead of multiplying by the height, so a huge claim
    // cannot overflow. A 10 x 10 picture at 24 bits has rows of 32 bytes and needs 40 + 320 = 360
    // bytes; with 359, 319 / 32 gives 9 rows and the block is refused.
    const int rowBytes = RowBytesOf(header.biWidth, depth);
    // The rows the header claims must lie inside the block.
    if (block.size() - kHeaderBytes < palette ||
        (block.size() - kHeaderBytes - palette) / std::size_t(rowBytes) < std::size_t(std::abs(header.biHeight)))
        return FALSE;
    Destroy();
    m_block = std::move(block);
    m_bits = m_block.data() + kHeaderBytes + palette;
    m_padding = rowBytes - header.biWidth * (depth / 8);
    SetColourOrder(colourOrder);
    m_kind = kindLoaded;
    ClipToWhole();
    return TRUE;
}

BOOL LockedDIB::Load(LPCTSTR path)
{
    if (!path)
        return FALSE;
    std::vector<BYTE> file;
    if (!Imaging::ReadFileBytes(std::filesystem::path(CString(path).ToUtf8()), file) || file.size() < kFileHeaderBytes ||
        file[0] != 'B' || file[1] != 'M')
        return FALSE;
    std::vector<BYTE> block(file.begin() + kFileHeaderBytes, file.end());
    const BOOL loaded = TakeBlock(std::move(block), Kernel::kColourOrderBGR);
    // TakeBlock has recorded blue first; for 8-bit files the record is changed afterwards, and no
    // pixel is touched.
    if (loaded && GetBitsPerPixel() == 8)
        SetColourOrder(Kernel::kColourOrderRGB);
    return loaded;
}

BOOL LockedDIB::LoadResource(HINSTANCE module, UINT id)
{
    HRSRC resource = ::FindResource(module, MAKEINTRESOURCE(id), RT_BITMAP);
    HGLOBAL data = resource ? ::LoadResource(module, resource) : nullptr;
    const BYTE* bytes = data ? static_cast<const BYTE*>(::LockResource(data)) : nullptr;
    const std::size_t length = resource ? ::SizeofResource(module, resource) : 0;
    if (!bytes || length < kFileHeaderBytes)
        return FALSE;
    if (bytes[0] == 'B' && bytes[1] == 'M')
        return TakeBlock(std::vector<BYTE>(bytes + kFileHeaderBytes, bytes + length), Kernel::kColourOrderBGR);
    // The forms are told apart by their first bytes: "BM" for a whole .bmp file, then a header
    // size of 40 for a bare DIB, then anything the decoder knows. A block that matches one of the
    // first two but fails in TakeBlock is not tried again as another form.
    DWORD headerSize = 0;
    std::memcpy(&headerSize, bytes, sizeof headerSize);
    if (headerSize == kHeaderBytes)
        return TakeBlock(std::vector<BYTE>(bytes, bytes + length), Kernel::kColourOrderBGR);
    // The program's tables keep most pictures in their own file formats: those become 32-bit DIBs.
    Imaging::DecodeRequest request;
    request.pages = {0};
    std::vector<Imaging::Page> pages = Imaging::DecodeRaster(bytes, length, request);
    if (pages.empty())
        return FALSE;
    const Imaging::LtBitmapHandle& picture = *pages.front();
    const int step = picture.bitsPerPixel / 8;
    if ((step != 3 && step != 4) || !Create(picture.width, picture.height, 32, Kernel::kColourOrderBGR,
                                            Kernel::kOriginTopLeft))
        return FALSE;
    for (int y = 0; y < Height(); ++y) {
        const BYTE* from = picture.Row(y);
        BYTE* to = Row(y);
        for (int x = 0; x < Width(); ++x, from += step, to += 4) {
            std::memcpy(to, from, 3);
            to[3] = step == 4 ? from[3] : 255;
        }
    }
    // Create has marked the bitmap as kindCreated, so the kind is corrected once the pixels are
    // in.
    m_kind = kindLoaded;
    return TRUE;
}

LockedDIB* LockedDIB::Clone() const
{
    if (GetBitsPerPixel() != 24 || !m_bits)
        return nullptr;
    auto copy = std::make_unique<LockedDIB>();
    if (!copy->Create(Width(), Height(), 24, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft))
        return nullptr;
    // Width and depth are equal on both sides, so the row sizes match and the rows can be copied
    // in one go, padding included.
    std::memcpy(copy->m_bits, m_bits, std::size_t(GetBytesPerScanline()) * std::size_t(Height()));
    return copy.release();
}

LockedDIB* LockedDIB::CopyRect(const CRect& rect) const
{
    if (GetBitsPerPixel() != 32 || !m_bits)
        return nullptr;
    auto copy = std::make_unique<LockedDIB>();
    return CopyRectInto(*copy, rect) ? copy.release() : nullptr;
}

// The mask's top left pixel belongs to the clip's top left corner, not to the bitmap's. A mask
// smaller than the clip, or not of 8 bits, stops the fill before any pixel changes.
void LockedDIB::FillChannels(const Kernel::CBaseBitmap* mask, DWORD colour, int channels)
{
    const int depth = GetBitsPerPixel();
    const CRect clip = ClearArea(nullptr);
    if (clip.IsRectEmpty())
        return;
    if (mask && (!mask->HasConsistentPixels() || mask->GetBitsPerPixel() != 8 || mask->Width() < clip.Width() ||
                 mask->Height() < clip.Height()))
        return;
    if (depth == 8) {
        if (!mask) {
            Clear8(colour);
            return;
        }
        // Each pixel moves towards the value in proportion to the mask. With value 200, coverage
        // 128 and an old pixel of 100, the sum is 25600 + 12700 = 38300, or about 150 after the
        // division by 255.
        const int value = BYTE(colour);
        for (int y = 0; y < clip.Height(); ++y) {
            const BYTE* coverage = mask->Row(y);
            BYTE* pixel = Row(clip.top + y) + clip.left;
            for (int x = 0; x < clip.Width(); ++x)
                pixel[x] = BYTE(Div255(value * coverage[x] + (255 - coverage[x]) * pixel[x]));
        }
        return;
    }
    if ((depth != 32 && depth != 64) || (depth == 64 && mask))
        return;
    // Channel flags 4, 2, 1 pick blue, green and red; all three together pick alpha too.
    const bool picked[4] = {(channels & 4) != 0, (channels & 2) != 0, (channels & 1) != 0, channels == 7};
    // Listed in the pixel's byte order of blue, green, red, alpha, while the colour value has red
    // in its low byte. 0x80112233 gives blue 0x11, green 0x22, red 0x33 and alpha 0x80.
    const int values[4] = {BYTE(colour >> 16), BYTE(colour >> 8), BYTE(colour), BYTE(colour >> 24)};
    for (int y = 0; y < clip.Height(); ++y) {
        const BYTE* coverage = mask ? mask->Row(y) : nullptr;
        BYTE* row = Row(clip.top + y);
        for (int x = clip.left; x < clip.right; ++x) {
            const int m = coverage ? coverage[x - clip.left] : 255;
            if (depth == 64) {
                WORD* pixel = reinterpret_cast<WORD*>(row) + std::ptrdiff_t(x) * 4;
                // Multiplying by 257 stretches a byte over the full 16-bit range: 0 stays 0 and
                // 255 becomes 65535.
                for (int c = 0; c < 4; ++c)
                    if (picked[c])
                        pixel[c] = WORD(values[c] * 257);
                continue;
            }
            if (m == 0)
                continue;
            BYTE* pixel = row + std::ptrdiff_t(x) * 4;
            for (int c = 0; c < 4; ++c)
                if (picked[c])
                    pixel[c] = coverage ? BYTE(Div255((255 - m) * pixel[c] + values[c] * m)) : BYTE(values[c]);
        }
    }
}
