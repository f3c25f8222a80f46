/*
 * Checks how strftime date formats turn into short date patterns and how GetLocaleInfo hands out
 * such a pattern through a caller's buffer.
 */
#include "platform/core/Locale.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Modifiers are dropped, so %-m gives MM and %Ey gives yy. A lone percent sign or a null format
// gives empty text.
TEST(Locale, DateFormatsBecomeShortDatePatterns)
{
    const struct {
        const char* format;
        const char16_t* pattern;
    } cases[] = {
        {"%m/%d/%Y", u"MM/dd/yyyy"}, {"%d.%m.%Y", u"dd.MM.yyyy"}, {"%Y-%m-%d", u"yyyy-MM-dd"},
        {"%D", u"MM/dd/yy"},         {"%F", u"yyyy-MM-dd"},       {"%e/%-m/%y", u"dd/MM/yy"},
        {"%Ey", u"yy"},              {"", u""},                    {"%", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(ShortDatePatternFromFormat(c.format), CString(c.pattern));
    }
    EXPECT_EQ(ShortDatePatternFromFormat(nullptr), CString());
}

TEST(Locale, ShortDateOfTheUsersLocaleFitsOrIsRefused)
{
    ::setenv("LC_ALL", "C", 1);
    TCHAR buffer[64] = {};
    // A null buffer of size 0 asks for the length: eight characters of MM/dd/yy plus the
    // terminator make 9. One less is refused below with 0.
    const int needed = GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, nullptr, 0);
    EXPECT_EQ(needed, 9);
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, buffer, 64), needed);
    EXPECT_EQ(CString(buffer), CString(u"MM/dd/yy"));
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, buffer, needed - 1), 0);
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, 0x1234, buffer, 64), 0);
    ::unsetenv("LC_ALL");
}

} // namespace
