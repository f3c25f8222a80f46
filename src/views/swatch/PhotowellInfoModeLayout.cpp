/*
 * Derives both rectangles on demand from the view's size and the current area's dialog height, so
 * a change of area needs no copy kept in step here.
 */
#include "src/views/swatch/PhotowellInfoModeLayout.h"

#include "src/views/swatch/PhotowellInfoArea.h"
#include "src/views/swatch/PhotowellInfoMode.h"

void PhotowellInfoModeLayout::SetMode(PhotowellInfoMode* mode)
{
    m_mode = mode;
    Update();
}

void PhotowellInfoModeLayout::GetAreaRect(CRect& out) const
{
    const CSize size = GetSize();
    const PhotowellInfoArea* area = m_mode != nullptr ? m_mode->GetCurrentArea() : nullptr;
    const int height = area != nullptr ? area->GetDialogHeight() : 0;
    if (height == 0) {
        out.SetRectEmpty();
        return;
    }
    out = CRect(0, 0, size.cx, height);
    out.DeflateRect(m_margins.left, m_margins.top, m_margins.right, 0);
    // Restores the full dialog height below the top margin.
    out.bottom = out.top + height;
}

void PhotowellInfoModeLayout::GetSwatchRect(CRect& out) const
{
    const CSize size = GetSize();
    out = CRect(0, 0, size.cx, size.cy);
    CRect area;
    GetAreaRect(area);
    // In an 800 by 600 view a dialog 40 high gives the area (0, 0, 796, 40) and the swatch (0, 50,
    // 800, 600).
    if (!area.IsRectEmpty())
        out.top = area.bottom + m_margins.bottom;
}
