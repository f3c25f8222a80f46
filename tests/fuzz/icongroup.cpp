// Compiled icon and cursor resources: any bytes give images that lie inside the data, or an
// IconGroup::Error, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/uihost/host/IconGroup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        for (const IconGroup::Image& image : IconGroup::Read(bytes))
            if (image.png.data() < bytes.data() || image.png.data() + image.png.size() > bytes.data() + bytes.size() ||
                image.hotX >= image.width || image.hotY >= image.height)
                std::abort();
    } catch (const IconGroup::Error&) {
    }
    return 0;
}
