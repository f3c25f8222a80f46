#pragma once
// OrvelGDI::CGDIFont, a logical font made from a point size; callers read and edit its LOGFONT.
#include "platform/core/CString.h"
#include "platform/gdi/GdiTypes.h"

namespace OrvelGDI {

class CGDIFont {
public:
    // pointSize is in tenths of a point, at 96 dots an inch; lfHeight becomes the cell height
    // in pixels, a positive number. False for a negative size.
    BOOL CreatePointFont(int pointSize, const CString& faceName);

    LOGFONT& GetLogFont() { return m_logFont; }
    const LOGFONT& GetLogFont() const { return m_logFont; }

private:
    LOGFONT m_logFont{};
};

} // namespace OrvelGDI
