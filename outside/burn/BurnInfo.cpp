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

ChapterPoint::ChapterPoint(const OrvelAV::CTPos& position, const OrvelAV::CTPos& secondPosition, const CString& text,
                           const OrvelAV::CTPos& posterFrame, int progress)
    : m_position(position), m_secondPosition(secondPosition), m_text(text), m_posterFrame(posterFrame),
      m_progress(progress)
{
}
