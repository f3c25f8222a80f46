// Accelerator resource texts: any bytes give entries or an AcceleratorText::Error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/uihost/menus/AcceleratorText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        AcceleratorText::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const AcceleratorText::Error&) {
    }
    return 0;
}
