#pragma once
// CorrectionFilter: the base of the one-click corrections' filters. A run copies each picture,
// corrects the copy within its clip rectangle and hands the copy back, so a source is never
// changed; only a picture of a list that nothing else holds, which the list gives up for its
// result, is corrected where it lies. The filters keep no state, so one object serves every
// item of a command. A subclass gives the automatic operation alone.
#include "platform/core/Sync.h"
#include "platform/core/WinTypes.h"
#include "src/actions/PreparedTempItem.h"

namespace Kernel {
class CBaseBitmap;
}
class AlbumItem;

class CorrectionFilter {
public:
    virtual ~CorrectionFilter() = default;

    // The filters have no settings: nothing to copy.
    virtual CorrectionFilter& CopyFrom(const CorrectionFilter& other);
    // One picture: the corrected area is the region grown by 1 pixel (the whole picture without
    // one); the result, empty unless it succeeded, goes through output.
    virtual BOOL Apply(const Kernel::CPtr<LtUserMemBitmap>& source, Kernel::CPtr<LtUserMemBitmap>* output,
                       HANDLE stopEvent, const CRect* region);
    // TRUE once the event exists and is signalled.
    virtual BOOL IsStopped(HANDLE stopEvent);
    // A full copy of the source, the part of it to correct and whether it has 32 bits a pixel.
    virtual BOOL PrepareBitmap(const Kernel::CPtr<LtUserMemBitmap>& source, const CRect* region,
                               Kernel::CPtr<LtUserMemBitmap>& copy, CRect& rectangle, BOOL& is32Bit, HANDLE stopEvent);
    // The automatic operation on the bitmap within its clip rectangle.
    virtual BOOL ApplyEffect(const CRect* region, Kernel::CBaseBitmap* bitmap, HANDLE stopEvent) = 0;

    // Every picture of the list (each frame of an animation) corrected on its own copy, which
    // replaces it in the list, or where it lies when only the list holds it; an element left
    // empty where that failed. The ok of the last.
    virtual BOOL ApplyToBitmaps(LtUserMemBitmapArray& bitmaps, HANDLE stopEvent);
    // The album's entry: the item's pictures as ApplyToBitmaps corrects them.
    virtual BOOL ApplyToItem(AlbumItem* item, LtUserMemBitmapArray& bitmaps, HANDLE stopEvent);
    virtual CorrectionFilter& Assign(const CorrectionFilter& other) { return CopyFrom(other); }

private:
    // The corrected copy of one picture (with inPlace the source itself), or an empty pointer.
    Kernel::CPtr<LtUserMemBitmap> Correct(const Kernel::CPtr<LtUserMemBitmap>& source, const CRect* region,
                                          HANDLE stopEvent, BOOL inPlace, BOOL& ok);
};
