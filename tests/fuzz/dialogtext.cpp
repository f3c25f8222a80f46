// Dialog template texts: any bytes give a template or a DialogText::Error, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/uihost/dialogs/DialogText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        DialogText::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const DialogText::Error&) {
    }
    return 0;
}
