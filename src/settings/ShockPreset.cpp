#include "src/settings/ShockPreset.h"

#include "outside/common/FileName.h"

#include <fstream>
#include <iterator>

namespace {

// Descriptions are a few kilobytes; anything far larger is not one.
constexpr std::streamsize MaxDescriptionSize = 1 << 20;

} // namespace

bool ShockPreset::Load(const CString& folder, const CString& name)
{
    m_name.Empty();
    m_description.clear();
    const CString base = folder + u"/" + name;
    if (!OCFileName::Exists(base + u".swf") || !OCFileName::Exists(base + u".xml") ||
        !OCFileName::Exists(base + u".png"))
        return false;
    std::ifstream file((base + u".xml").ToUtf8(), std::ios::binary);
    if (!file)
        return false;
    std::string text(static_cast<std::size_t>(MaxDescriptionSize) + 1, '\0');
    file.read(text.data(), MaxDescriptionSize + 1);
    if (file.bad() || file.gcount() > MaxDescriptionSize)
        return false;
    text.resize(static_cast<std::size_t>(file.gcount()));
    m_name = name;
    m_description = std::move(text);
    return true;
}
