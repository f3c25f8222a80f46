/*
 * Derives a disc format's frame size, display shape and pixel shape from its number, with zero
 * sizes marking an invalid one.
 */
#include "outside/burn/BurnInfo.h"

CSize DocSize::GetDim(int type)
{
    if (!IsValid(type))
        return CSize(0, 0);
    const bool dvd = IsDvd(type);
    if (IsPal(type))
        return dvd ? CSize(720, 576) : CSize(352, 288);
    return dvd ? CSize(720, 480) : CSize(352, 240);
}

CSize DocSize::GetDisplayAspect(int type)
{
    if (!IsValid(type))
        return CSize(0, 0);
    return IsDvd(type) && IsWide(type) ? CSize(16, 9) : CSize(4, 3);
}

double DocSize::GetPixelAspect(int type)
{
    const CSize frame = GetDim(type);
    const CSize aspect = GetDisplayAspect(type);
    // The zero sizes of an invalid format stop here, before the division. A wide PAL DVD gives 16
    // * 576 / (9 * 720), about 1.42.
    if (frame.cx <= 0 || aspect.cy <= 0)
        return 1.0;
    return static_cast<double>(aspect.cx) * frame.cy / (static_cast<double>(aspect.cy) * frame.cx);
}

ChapterPoint::ChapterPoint(const OrvelAV::CTPos& position, const OrvelAV::CTPos& secondPosition, const CString& text,
                           const OrvelAV::CTPos& posterFrame, int progress)
    : m_position(position), m_secondPosition(secondPosition), m_text(text), m_posterFrame(posterFrame),
      m_progress(progress)
{
}
