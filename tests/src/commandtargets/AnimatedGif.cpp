/*
 * Writes a test GIF by handing the arguments to ImageFixtures and returning its result unchanged.
 */
#include "tests/src/commandtargets/AnimatedGif.h"

#include "tests/platform/imaging/ImageFixtures.h"

namespace PhotowellCT {

bool WriteAnimatedGif(const std::filesystem::path& path, int width, int height, int frames)
{
    return ImageFixtures::WriteGif(path, width, height, frames);
}

} // namespace PhotowellCT
