#pragma once
// OUIThemeManager: whether windows draw with the desktop's visual styles or the classic look.
#include "platform/core/WinTypes.h"

class OUIThemeManager {
public:
    static OUIThemeManager* Instance();

    // The layer draws every control in the classic look and has no visual-style themes to open,
    // so callers always take their classic drawing.
    BOOL IsXPThemed() const { return FALSE; }
};
