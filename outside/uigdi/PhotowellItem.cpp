/*
 * Defaults for an item that overrides neither method: no tooltip, nothing drawn.
 */
#include "outside/uigdi/PhotowellItem.h"

namespace UiGdi {

BOOL PhotowellItem::GetToolTip(CString& text)
{
    text.Empty();
    return FALSE;
}

void PhotowellItem::RenderCell(AlbumRenderer*, const CRect&, const CRect&) {}

} // namespace UiGdi
