#pragma once
// CTBase and CTPos: a time position of the render library, a count of units at a rate (units a
// second). Slideshows keep milliseconds at the standard rate 1000; media positions count samples
// or frames at their stream's rate.
#include "platform/archive/Archive.h"
#include "platform/core/WinTypes.h"

#include <cstdint>

namespace OrvelAV {

class CTBase {
public:
    static constexpr double kStandardRate = 1000.0;

    CTBase() = default;
    CTBase(LONGLONG value, double rate);
    // A position in seconds, kept in milliseconds.
    explicit CTBase(double seconds);

    static CTBase FromMilliseconds(LONGLONG milliseconds) { return CTBase(milliseconds, kStandardRate); }
    // The largest position there is: a clip that ends there runs as long as its file does.
    static CTBase Largest() { return CTBase(INT64_MAX, kStandardRate); }

    LONGLONG GetValue() const { return m_value; }
    double GetRate() const { return m_rate; }
    // Keeps the time and counts it at the new rate (rounded to the nearest unit).
    void SetToStandardRate(double rate);
    LONGLONG GetMilliseconds() const;
    double GetSeconds() const;
    bool IsLargest() const { return m_value == INT64_MAX; }

    bool operator==(const CTBase& other) const { return Compare(other) == 0; }
    bool operator!=(const CTBase& other) const { return Compare(other) != 0; }
    bool operator<(const CTBase& other) const { return Compare(other) < 0; }
    bool operator<=(const CTBase& other) const { return Compare(other) <= 0; }
    bool operator>(const CTBase& other) const { return Compare(other) > 0; }
    bool operator>=(const CTBase& other) const { return Compare(other) >= 0; }

private:
    int Compare(const CTBase& other) const;

    LONGLONG m_value = 0;
    double m_rate = kStandardRate;
};

class CTPos : public CTBase {
public:
    using CTBase::CTBase;
    CTPos() = default;
    CTPos(const CTBase& base) : CTBase(base) {}
};

// The value (8 bytes) and the rate (a double); a rate that is not a positive finite number fails
// the load with the archive's bad-schema exception.
CArchive& operator<<(CArchive& ar, const CTBase& position);
CArchive& operator>>(CArchive& ar, CTBase& position);

} // namespace OrvelAV
