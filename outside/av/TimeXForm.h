#pragma once
// CTimeXForm: a linear map of time, position × scale + offset. The render users stack them to
// take a clip's own units (frames, samples) to the timeline; envelopes re-time their keys by one.
#include "outside/av/TPos.h"

namespace OrvelAV {

class CTimeXForm {
public:
    CTimeXForm() = default;
    CTimeXForm(double scale, const CTPos& offset) : m_scale(scale), m_offset(offset) {}

    double GetScale() const { return m_scale; }
    const CTPos& GetOffset() const { return m_offset; }
    bool ReversesTime() const { return m_scale < 0.0; }

    // The position counted in its own units and rate: value × scale plus the offset at that rate.
    // Rounding mode 0 rounds to the nearest unit, 1 down, 2 up.
    CTPos ApplyTo(const CTPos& position, int roundingMode) const;
    // Units (a count, not a time) to seconds: units × scale + offset.
    double UnitsToSeconds(double units) const { return units * m_scale + m_offset.GetSeconds(); }
    // The transform that applies this one first, then outer.
    CTimeXForm Then(const CTimeXForm& outer) const;

private:
    double m_scale = 1.0;
    CTPos m_offset;
};

// The scale that turns a count at the rate (units a second) into seconds; 0 for no rate.
double GetScaleToStandard(double rate);

} // namespace OrvelAV
