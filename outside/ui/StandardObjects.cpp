/*
 * Creates the font on the first call and returns the same handle from then on, so callers must not
 * delete it.
 */
#include "outside/ui/StandardObjects.h"

#include "platform/gdi/Gdi.h"

HFONT OCStandardObjects::GetHelpFont()
{
    static const HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                         VARIABLE_PITCH | FF_SWISS, u"Arial");
    return font;
}
