#pragma once
// The character rules of XML 1.0 that the DOM applies to names it is given and to the text it writes.
#include <string>
#include <string_view>

namespace XmlName {

// True when the code point may appear in an XML 1.0 document.
bool IsXmlChar(char32_t codePoint);

// True for a name a node can carry: a start character that is not a digit, '-' or '.',
// and no white space, markup or quote characters.
bool IsValid(std::u16string_view name);

// Calls visit(codePoint) for every character of text that XML 1.0 allows, skipping the others
// (unpaired surrogates, most control characters, U+FFFE and U+FFFF).
template <typename Visit>
void ForEachXmlChar(std::u16string_view text, Visit&& visit)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
                ++i;
            } else {
                continue;
            }
        }
        if (IsXmlChar(c))
            visit(c);
    }
}

} // namespace XmlName
