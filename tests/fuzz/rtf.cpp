// Rich text streams: any bytes read to a document or are refused, never a crash or a hang, and
// a document that was read writes out as RTF that reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/uihost/controls/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<RichText::Document> document = RichText::Read(bytes, 4096, RichText::CharacterFormat{});
    if (!document)
        return 0;
    if (document->formats.size() != document->text.size())
        std::abort();
    const std::optional<RichText::Document> again = RichText::Read(RichText::Write(*document), 4096, RichText::CharacterFormat{});
    if (!again || again->text != document->text)
        std::abort();
    return 0;
}
