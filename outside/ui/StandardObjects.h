#pragma once
// OCStandardObjects: drawing objects shared by the whole program, made once and kept for its life.
#include "platform/gdi/GdiTypes.h"

class OCStandardObjects {
public:
    // The small font of help and notice texts painted over pictures.
    static HFONT GetHelpFont();
};
