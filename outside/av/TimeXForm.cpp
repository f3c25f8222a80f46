/*
 * Applies time transforms to positions and chains them, computing in doubles.
 */
#include "outside/av/TimeXForm.h"

#include <cmath>

namespace OrvelAV {

CTPos CTimeXForm::ApplyTo(const CTPos& position, int roundingMode) const
{
    const double offset = m_offset.GetSeconds() * position.GetRate();
    const double value = static_cast<double>(position.GetValue()) * m_scale + offset;
    const double rounded = roundingMode == 1 ? std::floor(value) : (roundingMode == 2 ? std::ceil(value) : std::round(value));
    // NaN gives 0 and a result beyond the 64-bit range is pinned to its end, so the cast below
    // stays defined.
    if (!(rounded == rounded) || std::fabs(rounded) >= 9.2e18)
        return CTPos(rounded > 0 ? INT64_MAX : (rounded < 0 ? INT64_MIN : 0), position.GetRate());
    return CTPos(static_cast<LONGLONG>(rounded), position.GetRate());
}

CTimeXForm CTimeXForm::Then(const CTimeXForm& outer) const
{
    // The inner offset is scaled by outer too: 2 s, then scale 3 and offset 1 s, gives 7 s, kept
    // in whole milliseconds.
    return CTimeXForm(m_scale * outer.m_scale, CTPos(m_offset.GetSeconds() * outer.m_scale + outer.m_offset.GetSeconds()));
}

double GetScaleToStandard(double rate) { return std::isfinite(rate) && rate > 0.0 ? 1.0 / rate : 0.0; }

} // namespace OrvelAV
