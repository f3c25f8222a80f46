#include "src/fixphoto/filters/CorrectionCopy.h"

#include "src/imaging/LtUserMemBitmapKernelWrapper.h"

void FindCorrectionArea(const LtUserMemBitmap* source, const CRect* area, CRect& working, BOOL& is32Bit)
{
    const CRect bounds = source ? CRect(0, 0, source->GetWidth(), source->GetHeight()) : CRect();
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

Kernel::CPtr<Kernel::CBaseBitmap> WrapCorrectionCopy(const Kernel::CPtr<LtUserMemBitmap>& copy, const CRect& working,
                                                     BOOL is32Bit)
{
    Kernel::CPtr<Kernel::CBaseBitmap> bitmap;
    if (copy)
        bitmap = copy->CreateKernelBitmap();
    auto* wrapper = dynamic_cast<LtUserMemBitmapKernelWrapper*>(bitmap.GetPtr());
    if (!wrapper)
        return Kernel::CPtr<Kernel::CBaseBitmap>();
    wrapper->SetClipRect(working);
    wrapper->SetTransparent(is32Bit);
    return bitmap;
}
