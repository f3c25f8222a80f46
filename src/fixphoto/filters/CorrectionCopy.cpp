/*
 * Works out which rectangle a correction touches, makes a bitmap it may write to, and wraps that
 * bitmap with the rectangle as its clip. The cancellable MakeCorrectionCopy refreshes an earlier
 * copy where it can and otherwise builds a new one; both ways go through CopyPart, which splits
 * the rows among threads and polls the cancel event. A copy is handed out only when every row
 * needed has arrived.
 */
#include "src/fixphoto/filters/CorrectionCopy.h"

#include "platform/core/Sync.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/LtUserMemBitmapKernelWrapper.h"
#include "src/imaging/RowsInParallel.h"

#include <atomic>
#include <cstring>

namespace {

// Rows between two looks at the cancel event: some 1 MB of a large photo, well under a millisecond.
constexpr int kCopyPollRows = 64;

// A wait of zero only polls. A null event counts as never signalled, so callers without cancelling
// need no check of their own.
BOOL IsSignalled(HANDLE event)
{
    return event && WaitForSingleObject(event, 0) == WAIT_OBJECT_0 ? TRUE : FALSE;
}

// CopyPart uses one offset and one length for both bitmaps, so size, depth, row stride and the
// order of colours and rows must all agree before an old copy may be refreshed.
BOOL HasSameLayout(const LtUserMemBitmap& a, const LtUserMemBitmap& b)
{
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
           a.GetBitsPerPixel() == b.GetBitsPerPixel() && a.GetBytesPerLine() == b.GetBytesPerLine() &&
           a.GetBufferLength() == b.GetBufferLength() && a.GetColourOrder() == b.GetColourOrder() &&
           a.GetViewPerspective() == b.GetViewPerspective();
}

// The pixels of part from source into target, which has its layout; whole rows below 8 bits a pixel.
BOOL CopyPart(const LtUserMemBitmap& source, const LtUserMemBitmap& target, const CRect& part, HANDLE cancelEvent)
{
    const CRect rows = part & CRect(0, 0, source.GetWidth(), source.GetHeight());
    if (rows.IsRectEmpty())
        return !IsSignalled(cancelEvent);
    // Below 8 bits several pixels share a byte, so a column has no byte offset of its own and the
    // full row is copied.
    const bool whole = source.GetBitsPerPixel() < 8;
    const std::size_t bytes = static_cast<std::size_t>(BytesPerPixel(&source));
    const std::size_t offset = whole ? 0 : bytes * static_cast<std::size_t>(rows.left);
    const std::size_t length =
        whole ? static_cast<std::size_t>(source.GetBytesPerLine()) : bytes * static_cast<std::size_t>(rows.Width());
    // A whole photo's rows are copied by several threads, each looking at the cancel itself.
    std::atomic<bool> stopped{false};
    // The bands count from the top of the part, hence rows.top is added back. Each band looks at
    // its own first row and every 64th after it: a band from 100 to 300 looks at 100, 164, 228 and
    // 292. The shared flag lets one band's finding stop the others at their next look.
    DrawRowsInParallel(rows.Width(), rows.Height(), [&](int first, int last) {
        for (int y = rows.top + first; y < rows.top + last; ++y) {
            if ((y - rows.top - first) % kCopyPollRows == 0 && (stopped || IsSignalled(cancelEvent))) {
                stopped = true;
                return;
            }
            std::memcpy(target.GetScanLine(y) + offset, source.GetScanLine(y) + offset, length);
        }
    });
    // A signal that comes after the last look still fails the copy.
    return !stopped && !IsSignalled(cancelEvent);
}

} // namespace

void FindCorrectionArea(const LtUserMemBitmap* source, const CRect* area, CRect& working, BOOL& is32Bit)
{
    const CRect bounds = source ? CRect(0, 0, source->GetWidth(), source->GetHeight()) : CRect();
    // Grown first, clipped after: in a photo 100 wide, columns 0 to 20 become -1 to 21 and then 0
    // to 21. Without a source the bounds, and so the part, are empty.
    working = area ? (bounds & *area) : bounds;
    working.InflateRect(1, 1);
    working &= bounds;
    is32Bit = source && source->GetBitsPerPixel() == 32 ? TRUE : FALSE;
}

void MakeCorrectionCopy(const Kernel::CPtr<LtUserMemBitmap>& source, const CRect* area,
                        Kernel::CPtr<LtUserMemBitmap>& copy, CRect& working, BOOL& is32Bit)
{
    FindCorrectionArea(source.GetPtr(), area, working, is32Bit);
    copy = Kernel::CPtr<LtUserMemBitmap>(new LtUserMemBitmap);
    if (source)
        copy->CopyFrom(source.GetPtr(), FALSE);
}

BOOL MakeCorrectionCopy(const Kernel::CPtr<LtUserMemBitmap>& source, const CRect* area,
                        const Kernel::CPtr<LtUserMemBitmap>& reusable, const CRect& differing, HANDLE cancelEvent,
                        Kernel::CPtr<LtUserMemBitmap>& copy, CRect& working, BOOL& is32Bit)
{
    FindCorrectionArea(source.GetPtr(), area, working, is32Bit);
    // Cleared first, so that each failing return leaves the caller with null and not with an older
    // copy.
    copy = nullptr;
    if (!source || !source->IsValid())
        return FALSE;
    BOOL copied = FALSE;
    // The source itself is refused as the target, as the correction would then write into the
    // photo.
    if (reusable && reusable != source && reusable->IsValid(FALSE) && HasSameLayout(*reusable, *source)) {
        // The first call undoes what earlier use left in the old copy, the second brings in the
        // part about to be corrected. Both must succeed, or the half-refreshed bitmap isn't handed
        // out.
        copied = CopyPart(*source, *reusable, differing, cancelEvent) &&
                 CopyPart(*source, *reusable, working, cancelEvent);
        if (copied)
            copy = reusable;
    } else {
        Kernel::CPtr<LtUserMemBitmap> fresh(new LtUserMemBitmap);
        copied = fresh->RecreateLike(source.GetPtr()) &&
                 CopyPart(*source, *fresh, CRect(0, 0, source->GetWidth(), source->GetHeight()), cancelEvent);
        if (copied)
            copy = fresh;
    }
    return copied;
}

Kernel::CPtr<Kernel::CBaseBitmap> WrapCorrectionCopy(const Kernel::CPtr<LtUserMemBitmap>& copy, const CRect& working,
                                                     BOOL is32Bit)
{
    Kernel::CPtr<Kernel::CBaseBitmap> bitmap;
    if (copy)
        bitmap = copy->CreateKernelBitmap();
    // The clip and the transparency can be set only on this wrapper type, so a bitmap of another
    // type is dropped and null returned.
    auto* wrapper = dynamic_cast<LtUserMemBitmapKernelWrapper*>(bitmap.GetPtr());
    if (!wrapper)
        return Kernel::CPtr<Kernel::CBaseBitmap>();
    wrapper->SetClipRect(working);
    wrapper->SetTransparent(is32Bit);
    return bitmap;
}
