/*
 * Runs one automatic operation over a picture or a list of pictures. Apply, ApplyToBitmaps and
 * ApplyToItem all lead to Correct, which chooses the pixels to work on, wraps them with the
 * rectangle to correct and calls the subclass's ApplyEffect. The stop event is polled before and
 * after the effect, and a stop at either point yields an empty result.
 */
#include "src/fixphoto/items/CorrectionFilter.h"

#include "src/fixphoto/filters/CorrectionCopy.h"
#include "src/imaging/LtUserMemBitmap.h"

CorrectionFilter& CorrectionFilter::CopyFrom(const CorrectionFilter&)
{
    return *this;
}

BOOL CorrectionFilter::IsStopped(HANDLE stopEvent)
{
    // Without an event the run cannot be stopped. The zero timeout polls and never waits.
    return stopEvent && WaitForSingleObject(stopEvent, 0) == WAIT_OBJECT_0 ? TRUE : FALSE;
}

BOOL CorrectionFilter::PrepareBitmap(const Kernel::CPtr<LtUserMemBitmap>& source, const CRect* region,
                                     Kernel::CPtr<LtUserMemBitmap>& copy, CRect& rectangle, BOOL& is32Bit, HANDLE)
{
    MakeCorrectionCopy(source, region, copy, rectangle, is32Bit);
    return TRUE;
}

Kernel::CPtr<LtUserMemBitmap> CorrectionFilter::Correct(const Kernel::CPtr<LtUserMemBitmap>& source,
                                                        const CRect* region, HANDLE stopEvent, BOOL inPlace, BOOL& ok)
{
    Kernel::CPtr<LtUserMemBitmap> copy;
    CRect rectangle;
    BOOL is32Bit = FALSE;
    if (inPlace) {
        // A copy of a full-size photo costs as much as a tenth of its whole correction.
        FindCorrectionArea(source.GetPtr(), region, rectangle, is32Bit);
        // Now copy and source are one object and the effect writes into the source's own pixels,
        // which is why the caller must be its only holder.
        copy = source;
        ok = TRUE;
    } else {
        ok = PrepareBitmap(source, region, copy, rectangle, is32Bit, stopEvent);
    }
    ok = ok && !IsStopped(stopEvent);
    Sleep(0);
    const Kernel::CPtr<Kernel::CBaseBitmap> bitmap = WrapCorrectionCopy(copy, rectangle, is32Bit);
    if (!bitmap)
        ok = FALSE; // a picture that could not be copied is never reported as corrected
    else if (ok)
        ok = ApplyEffect(region, bitmap.GetPtr(), stopEvent);
    // A stop that arrives during the effect also discards the result, so a partly corrected
    // picture is not handed out.
    ok = ok && !IsStopped(stopEvent);
    return ok ? copy : Kernel::CPtr<LtUserMemBitmap>();
}

BOOL CorrectionFilter::Apply(const Kernel::CPtr<LtUserMemBitmap>& source, Kernel::CPtr<LtUserMemBitmap>* output,
                             HANDLE stopEvent, const CRect* region)
{
    BOOL ok = FALSE;
    Kernel::CPtr<LtUserMemBitmap> result = Correct(source, region, stopEvent, FALSE, ok);
    if (output)
        *output = result;
    return ok;
}

BOOL CorrectionFilter::ApplyToBitmaps(LtUserMemBitmapArray& bitmaps, HANDLE stopEvent)
{
    if (bitmaps.IsEmpty())
        return FALSE;
    BOOL ok = FALSE;
    for (INT_PTR i = 0; i < bitmaps.GetSize(); ++i) {
        // The list's reference alone, on pixels of its own: nobody could see the change.
        const Kernel::CPtr<LtUserMemBitmap>& source = bitmaps[i];
        // source refers to the list's own element and adds no reference. Held by value it would
        // raise the count to 2, and every picture would be copied.
        const BOOL alone = source && source->GetRefCount() == 1 && source->IsValid(FALSE);
        bitmaps[i] = Correct(source, nullptr, stopEvent, alone, ok);
    }
    return ok;
}

BOOL CorrectionFilter::ApplyToItem(AlbumItem*, LtUserMemBitmapArray& bitmaps, HANDLE stopEvent)
{
    return ApplyToBitmaps(bitmaps, stopEvent);
}
