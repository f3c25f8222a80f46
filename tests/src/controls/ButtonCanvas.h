#pragma once
// What a themed button paints on a white canvas of a given size, for the button tests.
#include "src/controls/ThemeBtn.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/LtUserMemBitmap.h"

namespace ButtonCanvas {

inline Kernel::CPtr<LtUserMemBitmap> PaintOnWhite(ThemeBtn& button, BOOL framePass, CSize size)
{
    Kernel::CPtr<LtUserMemBitmap> canvas(new LtUserMemBitmap);
    if (!canvas->Create(size, 24, Kernel::kColourOrderBGR, 1))
        return nullptr;
    const CRect all(0, 0, size.cx, size.cy);
    FillRect24(canvas.GetPtr(), &all, RGB(255, 255, 255));
    HDC hdc = canvas->CreateDC();
    CDC dc;
    dc.Attach(hdc);
    button.Paint(&dc, framePass, all);
    dc.Detach();
    canvas->ReleaseDC(hdc, TRUE);
    return canvas;
}

} // namespace ButtonCanvas
