/*
 * Has the imaging library outline a line of text in the selected font, then passes each point
 * through the caller's transform and adds the figures to the outline. SelectFont has to succeed
 * first.
 */
#include "outside/2d/O2DTextOutline.h"

#include "outside/2d/O2DLt.h"
#include "platform/imaging/TextRaster.h"

#include <cmath>
#include <cstdlib>
#include <vector>

BOOL O2DTextOutline::SelectFont(const LOGFONT& font)
{
    m_selected = font.lfHeight != 0;
    m_font = font;
    return m_selected ? TRUE : FALSE;
}

BOOL O2DTextOutline::GetOutline(const CString& text, const O2DLtBase& transform, int, O2DOutline& outline) const
{
    // Cleared before any early return, so a failed call reports an advance of 0 and not that of
    // the line before.
    m_lastAdvance = 0.0;
    if (!m_selected)
        return FALSE;
    Imaging::GlyphOutline glyphs;
    const CString face(m_font.lfFaceName);
    // LOGFONT heights may be negative, so only the magnitude is passed on.
    if (!Imaging::OutlineText(text.GetString(), face.ToUtf8(), m_font.lfWeight >= FW_BOLD, m_font.lfItalic != 0,
                              m_font.lfUnderline != 0, std::abs(static_cast<double>(m_font.lfHeight)), glyphs))
        return FALSE;
    m_lastAdvance = glyphs.advance;
    std::vector<O2DDblPoint> points;
    for (const auto& figure : glyphs.figures) {
        points.clear();
        for (const auto& [x, y] : figure) {
            double px = x, py = y;
            transform.ApplyTo(px, py);
            points.emplace_back(px, py);
        }
        outline.Add(points.data(), static_cast<int>(points.size()));
    }
    return TRUE;
}

std::recursive_mutex& O2DTextOutline::GlyphLock()
{
    return Imaging::GlyphLock();
}
