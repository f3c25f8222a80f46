/*
 * Converts sample text between UTF-8, UTF-16 and wide strings and back, and checks that ill-formed
 * input yields U+FFFD where it occurs while the text around it survives.
 */
#include "platform/core/Unicode.h"

#include <gtest/gtest.h>

TEST(Unicode, RoundTripsAcrossPlanes)
{
    const std::u16string text = u"Fotos \u00e9t\u00e9 \u65e5\u672c \U0001F600";
    EXPECT_EQ(Unicode::Utf8ToUtf16(Unicode::Utf16ToUtf8(text)), text);
    EXPECT_EQ(Unicode::WideToUtf16(Unicode::Utf16ToWide(text)), text);
    // U+1F600 takes two UTF-16 units but a single four-byte UTF-8 sequence, so converting unit by
    // unit would fail here.
    EXPECT_EQ(Unicode::Utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
}

TEST(Unicode, MalformedInputBecomesReplacement)
{
    struct Case { std::string bytes; std::u16string expected; };
    const Case cases[] = {
        {"a\xFF" "b", u"a\uFFFDb"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},          // overlong slash
        {"\xED\xA0\x80", u"\uFFFD"},            // encoded surrogate
        {"\xE2\x82", u"\uFFFD"},                // truncated at end
    };
    for (const auto& c : cases)
        EXPECT_EQ(Unicode::Utf8ToUtf16(c.bytes), c.expected) << c.bytes;
    EXPECT_EQ(Unicode::Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}
