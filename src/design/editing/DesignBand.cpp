#include "src/design/editing/DesignBand.h"

#include "outside/2d/O2DLt.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/controls/ThemeBtnBarBkGnd.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/TransformBlit.h"

Kernel::CPtr<LtUserMemBitmap> RenderDesignBand(int height)
{
    if (height <= 0)
        return nullptr;
    ThemeBtnBarBkGnd painter;
    CRect first, second;
    Kernel::CPtr<LtUserMemBitmap> ridge = painter.BuildEdgePiece(height, first, second);
    if (!ridge || first.IsRectEmpty())
        return nullptr;
    Kernel::CPtr<LtUserMemBitmap> band(new LtUserMemBitmap);
    if (!band->Create(CSize(first.Width() + second.Width(), first.Height()), 24, Kernel::kColourOrderBGR, 1))
        return nullptr;
    FillRect24(band.GetPtr(), nullptr, GetSysColor(COLOR_BTNFACE));
    const CRect left(0, 0, first.Width(), first.Height());
    TransformBlend32To24(band.GetPtr(), left, ridge.GetPtr(), O2DLtTranslate(first.left, first.top), ShrinkFilterOptions());
    const CRect right(first.Width(), 0, first.Width() + second.Width(), second.Height());
    TransformBlend32To24(band.GetPtr(), right, ridge.GetPtr(), O2DLtTranslate(second.left - right.left, second.top),
                         ShrinkFilterOptions());
    return band;
}
