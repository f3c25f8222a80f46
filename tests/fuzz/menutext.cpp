// Menu resource texts: any bytes give items or a MenuText::Error, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/uihost/menus/MenuText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        MenuText::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const MenuText::Error&) {
    }
    return 0;
}
