#pragma once
// The working copy every correction runs on, shared by the studio's chain and the one-click
// corrections: the whole source copied without sharing its pixels, the part to correct (the area
// grown by 1 pixel and clipped to the picture, all of it without an area) and whether it has 32
// bits a pixel; then the copy as a kernel bitmap clipped to that part.
#include "platform/core/WinTypes.h"
#include "src/imaging/LtUserMemBitmap.h"

void MakeCorrectionCopy(const Kernel::CPtr<LtUserMemBitmap>& source, const CRect* area,
                        Kernel::CPtr<LtUserMemBitmap>& copy, CRect& working, BOOL& is32Bit);
// The same for a run that may be cancelled: into reusable when it has the source's layout and
// nobody else holds it, with only the pixels of differing (where it may differ from the source)
// and of the part to correct copied in, else into a new picture copied whole. The copy looks at
// the cancel event every few rows: FALSE with copy empty once it is signalled or memory runs out.
BOOL MakeCorrectionCopy(const Kernel::CPtr<LtUserMemBitmap>& source, const CRect* area,
                        const Kernel::CPtr<LtUserMemBitmap>& reusable, const CRect& differing, HANDLE cancelEvent,
                        Kernel::CPtr<LtUserMemBitmap>& copy, CRect& working, BOOL& is32Bit);
// The part to correct and the depth alone, for a caller that corrects a picture nobody else holds
// where it lies.
void FindCorrectionArea(const LtUserMemBitmap* source, const CRect* area, CRect& working, BOOL& is32Bit);
// Null when the copy is missing or gives no kernel bitmap.
Kernel::CPtr<Kernel::CBaseBitmap> WrapCorrectionCopy(const Kernel::CPtr<LtUserMemBitmap>& copy, const CRect& working,
                                                     BOOL is32Bit);
