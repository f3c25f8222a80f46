#include "platform/core/CString.h"

#include <gtest/gtest.h>

#include <unordered_set>

TEST(CStringTest, ConstructsFromEveryEncoding)
{
    EXPECT_EQ(CString(u"abc").Str(), u"abc");
    EXPECT_EQ(CString(u"abcdef", 3).Str(), u"abc");
    EXPECT_EQ(CString(L"\u00e9t\u00e9").Str(), u"\u00e9t\u00e9");
    EXPECT_EQ(CString("\xc3\xa9t\xc3\xa9").Str(), u"\u00e9t\u00e9");
    EXPECT_EQ(CString(u'x', 3).Str(), u"xxx");
    EXPECT_EQ(CString(static_cast<const char16_t*>(nullptr)).GetLength(), 0);
    EXPECT_EQ(CString(u"\U0001F600").GetLength(), 2);
    EXPECT_EQ(CString(u"\u00e9").ToUtf8(), "\xc3\xa9");
    EXPECT_EQ(CString::FromUtf8("\xc3\xa9"), CString(u"\u00e9"));
    EXPECT_EQ(CString(u"\u00e9").ToWide(), L"\u00e9");
}
