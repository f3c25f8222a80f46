// Reads arbitrary bytes as the two texts a disc slideshow item keeps (its chapters and its disc
// settings). Whatever reads is written again; the written form must read back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "outside/burn/BurnProjectXml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CString text = CString::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    ChapterPointList chapters;
    if (BurnProjectXml::ReadContent(text, chapters)) {
        const CString written = BurnProjectXml::WriteContent(chapters);
        ChapterPointList again;
        if (!BurnProjectXml::ReadContent(written, again) || BurnProjectXml::WriteContent(again).Str() != written.Str())
            std::abort();
    }
    BurnInfo info;
    if (BurnProjectXml::ReadSettings(text, info)) {
        const CString written = BurnProjectXml::WriteSettings(info);
        BurnInfo again;
        if (!BurnProjectXml::ReadSettings(written, again) || BurnProjectXml::WriteSettings(again).Str() != written.Str())
            std::abort();
    }
    return 0;
}
