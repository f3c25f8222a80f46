/*
 * Converts, compares and archives time positions kept as a count and a rate. The constructors, the
 * rate setter and the archive reader let no unusable rate in, so the divisions by m_rate need no
 * check of their own. INT64_MAX marks the largest position at any rate, and conversions pass it on
 * unscaled.
 */
#include "outside/av/TPos.h"

#include "platform/core/Exceptions.h"

#include <cmath>

namespace OrvelAV {

namespace {

LONGLONG ClampToLong(double value)
{
    // Only NaN differs from itself; it counts as 0.
    if (!(value == value))
        return 0;
    // The bounds sit just inside the 64-bit limits, about 9.22e18, so llround cannot overflow.
    if (value >= 9.2e18)
        return INT64_MAX;
    if (value <= -9.2e18)
        return INT64_MIN;
    return static_cast<LONGLONG>(std::llround(value));
}

bool UsableRate(double rate) { return std::isfinite(rate) && rate > 0.0; }

} // namespace

CTBase::CTBase(LONGLONG value, double rate) : m_value(value), m_rate(UsableRate(rate) ? rate : kStandardRate) {}

CTBase::CTBase(double seconds) : m_value(ClampToLong(seconds * kStandardRate)) {}

void CTBase::SetToStandardRate(double rate)
{
    if (!UsableRate(rate) || rate == m_rate)
        return;
    // For example, 1500 at rate 1000 becomes 45 at rate 30.
    if (!IsLargest())
        m_value = ClampToLong(static_cast<double>(m_value) * rate / m_rate);
    m_rate = rate;
}

LONGLONG CTBase::GetMilliseconds() const
{
    if (IsLargest())
        return INT64_MAX;
    if (m_rate == kStandardRate)
        return m_value;
    // Rounds down: one unit at rate 30 is 33.3 ms and gives 33.
    return ClampToLong(std::floor(static_cast<double>(m_value) * kStandardRate / m_rate));
}

double CTBase::GetSeconds() const
{
    return IsLargest() ? HUGE_VAL : static_cast<double>(m_value) / m_rate;
}

int CTBase::Compare(const CTBase& other) const
{
    // Equal rates compare the exact counts, with no loss from converting to double.
    if (m_rate == other.m_rate)
        return m_value < other.m_value ? -1 : (m_value > other.m_value ? 1 : 0);
    const double mine = GetSeconds();
    const double theirs = other.GetSeconds();
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}

CArchive& operator<<(CArchive& ar, const CTBase& position)
{
    return ar << position.GetValue() << position.GetRate();
}

CArchive& operator>>(CArchive& ar, CTBase& position)
{
    LONGLONG value = 0;
    double rate = 0;
    ar >> value >> rate;
    if (!UsableRate(rate))
        AfxThrowArchiveException(CArchiveException::badSchema);
    position = CTBase(value, rate);
    return ar;
}

} // namespace OrvelAV
