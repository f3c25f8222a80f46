#pragma once
// FontMgr: the faces the designs may use. A face the system does not have is drawn in "Arial"
// (its metric-compatible stand-in where Arial itself is missing), so a design made elsewhere
// keeps its layout.
#include "platform/core/CString.h"

class FontMgr {
public:
    static FontMgr& Instance();
    // The face itself when the system has it, else "Arial".
    CString ValidateFontFace(const CString& face) const;
};
