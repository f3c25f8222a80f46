#pragma once
// OUIThemeManager: whether windows draw with the visual styles or the classic look. The layer
// draws the visual styles in its own look (platform/uihost/host/VisualStyles.h) and reports them
// on; the classic look can be chosen instead.
#include "platform/core/WinTypes.h"

class OUIThemeManager {
public:
    static OUIThemeManager* Instance();

    BOOL IsXPThemed() const { return m_xpThemed; }
    void SetXPThemed(BOOL themed) { m_xpThemed = themed; }

private:
    BOOL m_xpThemed = TRUE;
};
