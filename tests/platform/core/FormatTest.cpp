/*
 * Checks FormatString and the CString members Format and AppendFormat against literal expected
 * texts. Most tests fill a table of rows whose actual text is formatted while the table is being
 * built, then pass it to ExpectAll for comparison. The expectations rest on the argument's own C++
 * type deciding how it is read, while the directive supplies base, sign, width and precision.
 */
#include "platform/core/CString.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Both sides are ready before any comparison: actual holds formatted text, and expected points at
// a literal, which outlives the table.
struct Case {
    CString actual;
    const char16_t* expected;
};

// Uses EXPECT rather than ASSERT, so one bad row does not hide the rows after it. The reported
// index counts from zero: "case 4" in the integer table is the %ld row.
void ExpectAll(const std::vector<Case>& cases)
{
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

} // namespace

// Length modifiers do not change how many bits are read. An int 3 under %li prints 3, and a short
// -1 under %lx prints ffff instead of being widened to ffffffff. An unsigned 64-bit maximum stays
// positive even under %d.
TEST(FormatTest, IntegersPrintAtTheirOwnWidthWhateverTheModifier)
{
    // Needs more than 32 bits; cut to 32 it would print as 705032704.
    const long bigLong = 5000000000L;
    const unsigned int allBits = 0xFFFFFFFFu;
    ExpectAll({
        {FormatString(u"Loading photo %li of %li", 3, 12), u"Loading photo 3 of 12"},
        {FormatString(u"%li/%li", 7L, 9L), u"7/9"},
        {FormatString(u"%d", -42), u"-42"},
        {FormatString(u"%i", bigLong), u"5000000000"},
        {FormatString(u"%ld", bigLong), u"5000000000"},
        {FormatString(u"%u", allBits), u"4294967295"},
        {FormatString(u"%u", -1), u"4294967295"},
        {FormatString(u"%lu", 12u), u"12"},
        {FormatString(u"%x", 255), u"ff"},
        {FormatString(u"%X", -1), u"FFFFFFFF"},
        {FormatString(u"%lx", static_cast<short>(-1)), u"ffff"},
        {FormatString(u"%o", 8), u"10"},
        {FormatString(u"%#x|%#o", 255, 8), u"0xff|010"},
        {FormatString(u"%I64d", -1234567890123LL), u"-1234567890123"},
        {FormatString(u"%I64u", 18446744073709551615ULL), u"18446744073709551615"},
        {FormatString(u"%lld|%llu", LLONG_MIN, 1ULL << 63), u"-9223372036854775808|9223372036854775808"},
        {FormatString(u"%zu", sizeof(int)), u"4"},
        {FormatString(u"%I32d|%hd", 17, 18), u"17|18"},
        {FormatString(u"%d", 18446744073709551615ULL), u"18446744073709551615"},
        {FormatString(u"%d|%d", true, u'A'), u"1|65"},
    });
}

TEST(FormatTest, FlagsWidthPrecisionAndStar)
{
    // A star takes its number from the argument before the value, and a negative width means left
    // alignment, so -3 and 1 give "1" plus two spaces. With %05d the sign counts towards the
    // width: -42 becomes -0042. The values 0.25 and 2.5 are exact ties and round to the even
    // digit, giving 0.2 and 2.
    ExpectAll({
        {FormatString(u"[%5d]", 42), u"[   42]"},
        {FormatString(u"[%-5d]", 42), u"[42   ]"},
        {FormatString(u"[%05d]", -42), u"[-0042]"},
        {FormatString(u"[%+d|% d]", 5, 5), u"[+5| 5]"},
        {FormatString(u"[%.3d]", 7), u"[007]"},
        {FormatString(u"[%*d]", 6, 1), u"[     1]"},
        {FormatString(u"[%-*d]", 3, 1), u"[1  ]"},
        {FormatString(u"[%*d]", -3, 1), u"[1  ]"},
        {FormatString(u"[%.*f]", 2, 3.14159), u"[3.14]"},
        {FormatString(u"[%*.*f]", 8, 3, 2.5), u"[   2.500]"},
        {FormatString(u"[%02d:%02d]", 5, 7), u"[05:07]"},
        {FormatString(u"%f|%.1f|%.0f", 1.5, 0.25, 2.5), u"1.500000|0.2|2"},
        {FormatString(u"%e|%E", 12345.678, 0.001), u"1.234568e+04|1.000000E-03"},
        {FormatString(u"%g|%G|%g", 0.0001, 1e20, 100.0), u"0.0001|1E+20|100"},
        {FormatString(u"%f", 3), u"3.000000"},
        {FormatString(u"%d", 2.9), u"2"},
        {FormatString(u"%.2f%%", 99.5), u"99.50%"},
        {FormatString(u"100%%"), u"100%"},
    });
}

TEST(FormatTest, StringsAndCharactersFollowTheUnicodeConventions)
{
    const CString wide(u"\u00e9t\u00e9");
    const std::u16string standard(u"std");
    // The two escaped bytes are one letter in UTF-8. The expected text holds a single U+00E4, so
    // narrow text has to be decoded, not widened byte by byte.
    const std::string narrow("n\xc3\xa4rrow");
    ExpectAll({
        {FormatString(u"%s", wide), u"\u00e9t\u00e9"},
        {FormatString(u"%s|%s", u"lit", standard), u"lit|std"},
        {FormatString(u"%S", "ascii"), u"ascii"},
        {FormatString(u"%S", narrow), u"n\u00e4rrow"},
        {FormatString(u"%hs|%ls|%ws", "h", u"l", L"w"), u"h|l|w"},
        // The argument's own type decides, so a mismatched letter still prints the text.
        {FormatString(u"%S|%s", wide, "x"), u"\u00e9t\u00e9|x"},
        {FormatString(u"[%6s][%-4s][%.2s]", u"ab", u"ab", u"abcdef"), u"[    ab][ab  ][ab]"},
        {FormatString(u"%s", static_cast<const char16_t*>(nullptr)), u"(null)"},
        {FormatString(u"%s", CStringA("bytes")), u"bytes"},
        {FormatString(u"%c%c%C", u'\u00e9', 0x41, 'b'), u"\u00e9Ab"},
        {FormatString(u"[%3c]", u'x'), u"[  x]"},
        {FormatString(u"%s", 42), u"42"},
        {FormatString(u"%d", u"text"), u"text"},
    });
}

// A directive without an argument is copied as written. In "%*d" with one argument the star uses
// up the 5, leaving nothing for d, so the whole directive stays. An unknown letter such as %k
// consumes nothing, which leaves the 3 for the following %d; %n does consume its pointer but
// prints nothing.
TEST(FormatTest, MissingOrOddDirectivesPrintHarmlessly)
{
    int value = 0;
    ExpectAll({
        {FormatString(u"a %d b"), u"a %d b"},
        {FormatString(u"%d and %s", 1), u"1 and %s"},
        {FormatString(u"%*d", 5), u"%*d"},
        {FormatString(u"50% off"), u"50% off"},
        {FormatString(u"trailing %"), u"trailing %"},
        {FormatString(u"%k %d", 3), u"%k 3"},
        {FormatString(u"%n|%d", &value, 4), u"|4"},
        {FormatString(u"%d", 1, 2, 3), u"1"},
        {FormatString(static_cast<const char16_t*>(nullptr), 1), u""},
    });
    EXPECT_EQ(value, 0);
    // Absurd widths are cut, never allocated.
    EXPECT_LE(FormatString(u"%999999999d", 1).GetLength(), 4096);
    EXPECT_LE(FormatString(u"%*d", INT_MAX, 1).GetLength(), 4096);
    // The bound is looser than for widths because a digit and the decimal point come before the
    // fraction.
    EXPECT_LE(FormatString(u"%.*f", INT_MAX, 1.0).GetLength(), 4200);
}

TEST(FormatTest, PointersPrintAsFixedWidthHexadecimal)
{
    const void* pointer = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(0xABCDEF));
    // Two digits per pointer byte: with 8-byte pointers, ten zeros precede the six digits of
    // ABCDEF.
    EXPECT_EQ(FormatString(u"%p", pointer), CString(std::u16string(sizeof(void*) * 2 - 6, u'0') + u"ABCDEF"));
}

TEST(FormatTest, MembersFormatAndAppend)
{
    CString text;
    text.Format(u"%d-%s", 1, u"a");
    EXPECT_EQ(text, u"1-a");
    text.AppendFormat(u"+%02X", 10);
    EXPECT_EQ(text, u"1-a+0A");
    // The format may be a CString itself, as string-table formats are.
    const CString format(u"%s!");
    // The target is also an argument here, so its old text must be read completely before it is
    // replaced.
    text.Format(format, text);
    EXPECT_EQ(text, u"1-a+0A!");
}
