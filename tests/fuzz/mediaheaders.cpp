// Reads arbitrary bytes as the start of a movie or picture file, as the item statuses do.
#include <cstddef>
#include <cstdint>

#include "src/items/PictureHeader.h"
#include "src/items/VideoHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    VideoHeader video;
    ParseVideoHeader(data, size, video);
    PictureHeader picture;
    ParsePictureHeader(data, size, picture);
    return 0;
}
