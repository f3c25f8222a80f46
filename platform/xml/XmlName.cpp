/*
 * Tests single code points and whole node names against XML 1.0, running each name through the
 * same filter that strips forbidden characters when text is written.
 */
#include "platform/xml/XmlName.h"

namespace XmlName {

bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

bool IsValid(std::u16string_view name)
{
    if (name.empty())
        return false;
    const char16_t first = name.front();
    if ((first >= u'0' && first <= u'9') || first == u'-' || first == u'.')
        return false;
    bool valid = true;
    std::size_t units = 0;
    ForEachXmlChar(name, [&](char32_t c) {
        // A surrogate pair takes two UTF-16 units, so the sum equals name.size() only if nothing
        // was skipped: 'a' plus a lone surrogate gives 1 against 2.
        units += c >= 0x10000 ? 2 : 1;
        if (c <= 0x20 || c == u'<' || c == u'>' || c == u'&' || c == u'"' || c == u'\'' || c == u'=' || c == u'/'
            || c == u'?' || c == u'!' || c == u'(' || c == u')' || c == u'[' || c == u']' || c == u';' || c == u','
            || c == 0x7F)
            valid = false;
    });
    // A name that lost characters to the filter held something XML does not allow.
    return valid && units == name.size();
}

} // namespace XmlName
