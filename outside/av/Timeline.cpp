/*
 * Maps timeline time back to media time by undoing a clip's transform.
 */
#include "outside/av/Timeline.h"

#include <algorithm>
#include <cmath>

namespace OrvelAV {

double TimelineClip::MediaSeconds(double timelineSeconds) const
{
    const double scale = toTimeline.GetScale();
    // A zero scale has no inverse, so it yields unit 0 before the limits apply.
    double units = scale != 0.0 ? (timelineSeconds - toTimeline.GetOffset().GetSeconds()) / scale : 0.0;
    units = std::max(units, inUnits);
    if (std::isfinite(outUnits))
        units = std::min(units, outUnits);
    return units * unitSeconds;
}

} // namespace OrvelAV
