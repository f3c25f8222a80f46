/*
 * Gets a character's advance by measuring it in a much enlarged copy of the font and scaling the
 * result back, so that only the last step rounds to pixels. SetFont has to run first, since it
 * builds the DC, the font and the ratio that MeasureChar works with.
 */
#include "src/controls/TextComposition.h"

#include <cmath>

#include "outside/gdi/GDIFont.h"

namespace {
constexpr double kMeasuringHeight = 1200.0;
}

void TextComposition::SetFont(const CString& face, int pointSize, float scale)
{
    if (m_measuringDC.GetSafeHdc() != nullptr)
        m_measuringDC.DeleteDC();
    m_measuringFont.DeleteObject();
    m_scale = scale;

    // The font library counts tenths of a point.
    OrvelGDI::CGDIFont pointFont;
    pointFont.CreatePointFont(static_cast<int>(pointSize * scale) * 10, face);
    LOGFONT logFont = pointFont.GetLogFont();
    m_heightRatio = static_cast<float>(std::abs(static_cast<double>(logFont.lfHeight)) / kMeasuringHeight);
    logFont.lfHeight = -static_cast<LONG>(kMeasuringHeight);
    logFont.lfWidth = m_heightRatio > 0.0f ? static_cast<LONG>(std::lround(logFont.lfWidth / m_heightRatio)) : 0;

    m_measuringDC.CreateCompatibleDC(nullptr);
    m_measuringFont.CreateFontIndirect(&logFont);
}

int TextComposition::MeasureChar(WCHAR ch)
{
    if (m_measuringDC.GetSafeHdc() == nullptr || m_measuringFont.GetSafeHandle() == nullptr || m_scale == 0.0f)
        return 0;
    const HDC dc = m_measuringDC.GetSafeHdc();
    const HGDIOBJ previous = ::SelectObject(dc, m_measuringFont.GetSafeHandle());
    INT width = 0;
    if (!::GetCharWidthW(dc, ch, ch, &width))
        width = 0;
    ::SelectObject(dc, previous);
    // With a point font 600 units high the ratio is 0.5, so a measured 900 at scale 10 gives 900 x
    // 0.5 / 10 = 45.
    return static_cast<int>(std::lround(width * m_heightRatio / m_scale));
}
