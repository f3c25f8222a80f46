#pragma once
// O2DTextOutline: one line of text as the glyph outlines of a font, through a transform. The
// glyphs are taken at the font's em height in its own units with y growing upwards from the
// baseline, so a transform that flips y and moves down by a height puts the baseline there.
#include "outside/2d/O2DOutline.h"
#include "platform/core/CString.h"
#include "platform/gdi/GdiTypes.h"

#include <mutex>

class O2DTextOutline {
public:
    // The font by its LOGFONT: the face, |lfHeight| as the em height, weight 700 and up bold,
    // italic and underline. FALSE for a height of 0.
    BOOL SelectFont(const LOGFONT& font);
    // Appends the line's glyphs, each point through the transform; mode is kept for the callers
    // that name it and changes nothing. FALSE when no font is selected or none could be loaded.
    BOOL GetOutline(const CString& text, const O2DLtBase& transform, int mode, O2DOutline& outline) const;
    // The pen advance of the last line taken, in font units before the transform.
    double GetLastAdvance() const { return m_lastAdvance; }

    // The process-wide lock of glyph work, which text layouts hold from choosing the font to the
    // last line.
    static std::recursive_mutex& GlyphLock();

private:
    LOGFONT m_font{};
    bool m_selected = false;
    mutable double m_lastAdvance = 0.0;
};
