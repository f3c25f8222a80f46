/*
 * Turns steps done into a position inside the caller's window of the overall range.
 */
#include "outside/raster/EffectFilterProgress.h"

#include <algorithm>

void CEffectFilterProgress::SetProgressRange(int steps)
{
    m_steps = std::max(steps, 1);
    m_done = 0;
}

void CEffectFilterProgress::SetProgressDesiredRange(int low, int high)
{
    m_low = std::clamp(low, 0, kRange);
    m_high = std::clamp(high, m_low, kRange);
    m_done = 0;
}

void CEffectFilterProgress::StepProgress()
{
    SetProgress(m_done + 1);
}

void CEffectFilterProgress::SetProgress(int step)
{
    m_done = std::clamp(step, 0, m_steps);
    Update();
}

void CEffectFilterProgress::Update()
{
    const long long span = m_high - m_low;
    // Half of m_steps is added to round to nearest: window 20 to 60 with 3 of 8 steps gives 20 +
    // 124 / 8 = 35.
    const int position = m_low + static_cast<int>((span * m_done + m_steps / 2) / m_steps);
    m_position = std::max(m_position, std::min(position, m_high));
}
