#pragma once
// OCGuiFont and OCBoldGuiFont: the desktop's dialog font and its bold form, made once and kept
// for the life of the program, for controls that are not made from a dialog template.
#include "platform/gdi/GdiObjects.h"

class OCGuiFont {
public:
    static CFont* Instance();
};

class OCBoldGuiFont {
public:
    static CFont* Instance();
};
