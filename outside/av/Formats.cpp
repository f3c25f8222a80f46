/*
 * Turns one quality number into picture and sound settings; a number below 0 acts as 0, one above
 * 2 as 2.
 */
#include "outside/av/Formats.h"

namespace OrvelAV {

void InitQuality(CAVQuality& quality, int manufactureQuality)
{
    quality.video.resampleFilter = manufactureQuality <= 0 ? 0 : 1;
    quality.video.smoothTransitions = manufactureQuality > 0;
    quality.audio.resampleQuality = manufactureQuality < 0 ? 0 : (manufactureQuality > 2 ? 2 : manufactureQuality);
    quality.audio.dither = manufactureQuality >= 2;
}

} // namespace OrvelAV
