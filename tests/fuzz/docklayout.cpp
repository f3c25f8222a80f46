// Docking arrangement files and stored bar entries: any bytes give a layout or a refusal, never a
// crash; a layout that is read back writes out as text that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "outside/ui/DockLayout.h"
#include "platform/uihost/bars/BarState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto layout = OUI::Dock::ParseDockLayout(text)) {
        const std::string again = OUI::Dock::FormatDockLayout(*layout);
        const auto back = OUI::Dock::ParseDockLayout(again);
        if (!back || OUI::Dock::FormatDockLayout(*back) != again)
            std::abort();
    }
    std::u16string wide;
    for (std::size_t i = 0; i + 1 < size && wide.size() < 256; i += 2)
        wide.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    BarStateEntry entry;
    ParseBarStateEntry(CString(wide), entry);
    return 0;
}
