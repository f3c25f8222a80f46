#include "src/frame/ContextBar.h"

#include "src/views/ViewModeId.h"

BOOL ContextBar::IsContextAllowed(int modeId, int key)
{
    if (key == SearchPages)
        return modeId == ViewModeId::PhotowellInfo ? TRUE : FALSE;
    return key >= NoPages && key <= CreatePages ? TRUE : FALSE;
}
