/*
 * Brings a decoded bitmap into the form a caller asked for, and measures finished ones by channel
 * counts, average colour and checksum. PrepareLoadedBitmap runs the steps in order: row order,
 * size, alpha, then reduction to 24 bits. The steps change the bitmap in place, so after a failure
 * or a cancel it may be partly converted and is not to be used.
 */
#include "src/imaging/LoadedBitmap.h"

#include "platform/core/Crc32.h"
#include "platform/core/Sync.h"
#include "src/imaging/BitmapFill.h"

#include <algorithm>

// Polls without waiting; a null event counts as not set. A successful wait resets an auto-reset
// event, so only a manual-reset one stays visible to the later checks of the same load.
bool IsEventSignalled(HANDLE event)
{
    return event && WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
}

bool MakeTopDown(LtUserMemBitmap* bitmap)
{
    if (!bitmap)
        return false;
    Kernel::CPtr<LtUserMemBitmap> self;
    // The perspective is read back, so a call that reports success without changing it still
    // counts as a failure.
    return bitmap->ChangeViewPerspective(self, Imaging::kTopLeft) && bitmap->GetViewPerspective() == Imaging::kTopLeft;
}

bool ResizeBitmap(LtUserMemBitmap* bitmap, CSize size, BOOL quality)
{
    if (!bitmap)
        return false;
    // A bitmap that already has the size is left alone, which spares it a needless resampling.
    if (bitmap->GetWidth() == size.cx && bitmap->GetHeight() == size.cy)
        return true;
    return bitmap->Resize(size.cx, size.cy, quality ? CRF_QUALITY : 0) && bitmap->GetWidth() == size.cx &&
           bitmap->GetHeight() == size.cy;
}

bool ConvertToAlpha32(const ImageFileInfo& info, LtUserMemBitmap* bitmap)
{
    if (!bitmap)
        return false;
    if (bitmap->GetBitsPerPixel() >= 32)
        return bitmap->ChangeBitsPerPixel(bitmap->GetBitsPerPixel(), CRF_QUALITY) != FALSE;
    if (!bitmap->ChangeBitsPerPixel(32, CRF_QUALITY))
        return false;
    // Every pixel starts opaque; without a transparent colour or the flag that is the final
    // result.
    SetAlpha32(bitmap, nullptr, 255);
    if (!bitmap->HasTransparentColour() && !(info.flags & FILEINFO_TRANSPARENT_TO_ALPHA))
        return true;
    Kernel::CPtr<LtUserMemBitmap> alphaChannel;
    if (!bitmap->GetAlphaChannel(alphaChannel))
        return false;
    const COLORREF key = bitmap->GetTransparentColour();
    const bool bgr = bitmap->GetColourOrder() == 1;
    // The key is put in the order of the bitmap's bytes: RGB(255, 0, 128) is looked for as 128, 0,
    // 255 in a blue-first bitmap.
    const BYTE first = bgr ? GetBValue(key) : GetRValue(key);
    const BYTE last = bgr ? GetRValue(key) : GetBValue(key);
    bitmap->Lock();
    for (int y = 0; y < bitmap->GetHeight(); ++y) {
        BYTE* p = bitmap->GetScanLine(y);
        // Only an exact match becomes transparent; a pixel one step off in one channel stays
        // opaque.
        for (int x = 0; x < bitmap->GetWidth(); ++x, p += 4)
            p[3] = (p[0] == first && p[1] == GetGValue(key) && p[2] == last) ? 0 : 255;
    }
    bitmap->Unlock();
    return true;
}

int PrepareLoadedBitmap(LtUserMemBitmap* bitmap, BOOL topDown, BOOL alpha, const ImageFileInfo& info, BOOL resize,
                        CSize targetSize, BOOL quality, BOOL reduce, BOOL reduceIfOpaque, BOOL reduceIfTransparent,
                        HANDLE cancelEvent)
{
    if (!bitmap || IsEventSignalled(cancelEvent))
        return 0;
    // The event is checked again after the row and size steps, so a cancel need not wait for the
    // rest.
    if (topDown && (!MakeTopDown(bitmap) || IsEventSignalled(cancelEvent)))
        return 0;
    if (resize && (!ResizeBitmap(bitmap, targetSize, quality) || IsEventSignalled(cancelEvent)))
        return 0;
    if (alpha && (!reduce || reduceIfOpaque || reduceIfTransparent) && !ConvertToAlpha32(info, bitmap))
        return 0;
    // Follows the alpha step because it judges the finished alpha: one pixel of 254 is enough to
    // keep an otherwise opaque picture at 32 bits.
    if (reduce && bitmap->GetBitsPerPixel() > 24 &&
        ((reduceIfOpaque && IsFullyOpaque32(bitmap)) || (reduceIfTransparent && IsFullyTransparent32(bitmap))) &&
        !bitmap->ChangeBitsPerPixel(24, CRF_QUALITY))
        return 0;
    return IsEventSignalled(cancelEvent) ? 0 : 1;
}

// Adds to the counts already there, so the caller clears the arrays, of 256 entries each,
// beforehand. A cancel between rows returns 0 with the rows so far counted. Pixels are taken as
// blue, green, red.
int CountChannels(const LtUserMemBitmap* bitmap, int* redCounts, int* greenCounts, int* blueCounts,
                  HANDLE cancelEvent)
{
    if (!bitmap || (bitmap->GetBitsPerPixel() != 24 && bitmap->GetBitsPerPixel() != 32) || !redCounts ||
        !greenCounts || !blueCounts)
        return 0;
    const int bytes = BytesPerPixel(bitmap);
    for (int y = 0; y < bitmap->GetHeight(); ++y) {
        if (IsEventSignalled(cancelEvent))
            return 0;
        const BYTE* p = bitmap->GetScanLine(y);
        for (int x = 0; x < bitmap->GetWidth(); ++x, p += bytes) {
            ++blueCounts[p[0]];
            ++greenCounts[p[1]];
            ++redCounts[p[2]];
        }
    }
    return 1;
}

COLORREF GetAverageColour(LtUserMemBitmap* bitmap, const CRect& rect)
{
    constexpr COLORREF kWhite = 0xFFFFFF;
    // Fewer than three bytes a pixel would read past the end of each row.
    if (!bitmap || bitmap->GetBitsPerPixel() < 24)
        return kWhite;
    // The part of the rectangle outside the bitmap is clipped off, and if nothing valid remains
    // the answer is white, which also keeps the pixel count below from being 0.
    CRect area = rect;
    ClipRectToBitmap(bitmap, area);
    if (!IsRectInsideBitmap(bitmap, area))
        return kWhite;
    const int bytes = BytesPerPixel(bitmap);
    // 64 bits are needed: 5000 x 4000 white pixels add up to 5.1 billion a channel, more than 32
    // bits hold.
    unsigned long long sums[3] = {0, 0, 0};
    bitmap->Lock();
    for (int y = area.top; y < area.bottom; ++y) {
        const BYTE* p = bitmap->GetScanLine(y) + area.left * bytes;
        for (int x = area.left; x < area.right; ++x, p += bytes)
            for (int c = 0; c < 3; ++c)
                sums[c] += p[c];
    }
    bitmap->Unlock();
    const double count = static_cast<double>(area.Width()) * area.Height();
    auto average = [&](int c) { return static_cast<int>(static_cast<double>(sums[c]) / count); };
    // Averages are cut to whole numbers, and the order is reversed because a COLORREF has red in
    // its low byte: blue 0x30, green 0x20, red 0x10 gives 0x302010.
    return static_cast<COLORREF>(average(2) | (average(1) << 8) | (average(0) << 16));
}

int GetBitmapCRC(LtUserMemBitmap* bitmap, DWORD& checksum)
{
    if (!bitmap)
        return 0;
    bitmap->Lock();
    DWORD crc = 0;
    // Row padding is left out so that its content cannot change the checksum: 5 pixels of 24 bits
    // count 15 bytes, even in a 16-byte row.
    const std::size_t rowBytes = std::min<std::size_t>(
        static_cast<std::size_t>(bitmap->GetWidth()) * BytesPerPixel(bitmap), bitmap->GetBytesPerLine());
    for (int y = 0; y < bitmap->GetHeight(); ++y)
        crc = RtlComputeCrc32(crc, bitmap->GetScanLine(y), static_cast<INT>(rowBytes));
    bitmap->Unlock();
    checksum = crc;
    return 1;
}
