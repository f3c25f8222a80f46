/*
 * Fills a LOGFONT from a point size and a face name, first resetting whatever an earlier call or
 * edit left in it.
 */
#include "outside/gdi/GDIFont.h"

#include <algorithm>

namespace OrvelGDI {

BOOL CGDIFont::CreatePointFont(int pointSize, const CString& faceName)
{
    if (pointSize < 0)
        return FALSE;
    m_logFont = LOGFONT{};
    // Adding 360, half of 720, rounds to the nearest pixel: 120, or 12 points, gives 11880 / 720 =
    // 16.
    m_logFont.lfHeight = static_cast<LONG>((static_cast<int64_t>(pointSize) * kDeviceDotsPerInch + 360) / 720);
    m_logFont.lfWeight = FW_NORMAL;
    m_logFont.lfCharSet = DEFAULT_CHARSET;
    m_logFont.lfQuality = ANTIALIASED_QUALITY;
    // At most 31 characters are copied, so the zeroed last one ends the name.
    size_t length = std::min<size_t>(static_cast<size_t>(faceName.GetLength()), LF_FACESIZE - 1);
    std::copy_n(faceName.GetString(), length, m_logFont.lfFaceName);
    return TRUE;
}

} // namespace OrvelGDI
