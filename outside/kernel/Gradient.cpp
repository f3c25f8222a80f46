/*
 * Blends two colours byte by byte and samples a gradient into a table, so that later look-ups cost
 * one index instead of a blend. CreateDwords must succeed before GetDwordValue has entries to
 * choose from.
 */
#include "outside/kernel/Gradient.h"

#include <algorithm>
#include <cmath>

namespace Kernel {

DWORD CGradientSolid::GetColour(double position) const
{
    if (!(position > 0.0))  // NaN too
        return m_start;
    if (position >= 1.0)
        return m_end;
    DWORD colour = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double from = (m_start >> shift) & 0xFF;
        const double to = (m_end >> shift) & 0xFF;
        const auto channel = static_cast<DWORD>(std::clamp(std::floor(from + (to - from) * position + 0.5), 0.0, 255.0));
        colour |= channel << shift;
    }
    return colour;
}

BOOL CGradientTable::CreateDwords(const CGradient& gradient, int count, DWORD mask)
{
    if (count < 2 || count > kMaxEntries)
        return FALSE;
    m_entries.resize(static_cast<std::size_t>(count));
    // Dividing by count - 1 makes the last position exactly 1, which is why count must be at least
    // 2.
    for (int i = 0; i < count; ++i)
        m_entries[static_cast<std::size_t>(i)] = gradient.GetColour(static_cast<double>(i) / (count - 1));
    m_mask = mask;
    return TRUE;
}

DWORD CGradientTable::GetDwordValue(double position) const
{
    if (m_entries.empty())
        return 0;
    const double clamped = position > 0.0 ? std::min(position, 1.0) : 0.0;
    // With 5 entries, position 0.4 becomes floor(1.6 + 0.5) = 2.
    const auto index = static_cast<std::size_t>(std::floor(clamped * static_cast<double>(m_entries.size() - 1) + 0.5));
    return m_entries[index];
}

} // namespace Kernel
