/*
 * Pins down how the string class treats text in several encodings and, above all, arguments at or
 * beyond the limits. Positions and lengths count UTF-16 units, and an index or count out of range
 * is clamped, ignored or answered with an empty result or -1. Several tests edit one string step
 * by step, so each expectation builds on the line before. The last test also uses a string loader
 * shared by the whole process and removes it at the end.
 */
#include "platform/core/CString.h"

#include <gtest/gtest.h>

#include <map>
#include <unordered_set>

TEST(CStringTest, ConstructsFromEveryEncoding)
{
    EXPECT_EQ(CString(u"abc").Str(), u"abc");
    EXPECT_EQ(CString(u"abcdef", 3).Str(), u"abc");
    // A negative length counts as zero, as does a negative repeat count further down.
    EXPECT_EQ(CString(u"abc", -2).Str(), u"");
    EXPECT_EQ(CString(L"\u00e9t\u00e9").Str(), u"\u00e9t\u00e9");
    EXPECT_EQ(CString("\xc3\xa9t\xc3\xa9").Str(), u"\u00e9t\u00e9");
    EXPECT_EQ(CString(std::u16string(u"xy")).Str(), u"xy");
    EXPECT_EQ(CString(std::u16string_view(u"xyz", 2)).Str(), u"xy");
    EXPECT_EQ(CString(u'x', 3).Str(), u"xxx");
    EXPECT_EQ(CString(u'x', -1).Str(), u"");
    EXPECT_TRUE(CString(static_cast<const char16_t*>(nullptr)).IsEmpty());
    EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
    // Lengths count UTF-16 units, so a character outside the BMP counts two.
    EXPECT_EQ(CString(u"\U0001F600").GetLength(), 2);
    // The surrogate pair has to be joined into one four-byte sequence; converting its two units
    // separately would give invalid UTF-8.
    EXPECT_EQ(CString(u"\u00e9\U0001F600").ToUtf8(), "\xc3\xa9\xf0\x9f\x98\x80");
    EXPECT_EQ(CString::FromUtf8("\xc3\xa9"), CString(u"\u00e9"));
    EXPECT_EQ(CString(u"\u00e9").ToWide(), L"\u00e9");
}

TEST(CStringTest, ConcatenatesComparesAndHashes)
{
    CString text(u"ab");
    text += u"cd";
    text += u'e';
    text += CString(u"f");
    EXPECT_EQ(text, u"abcdef");
    // Literals and single characters may stand on either side, as long as one operand of each
    // addition is a CString.
    EXPECT_EQ(u"<" + text + u'>', CString(u"<abcdef>"));
    EXPECT_EQ(u'[' + CString(u"x") + u"]", CString(u"[x]"));
    EXPECT_NE(text, u"abcdeF");
    EXPECT_EQ(text.GetAt(1), u'b');
    EXPECT_EQ(text[5], u'f');
    // Reading past the end yields a zero character, and the SetAt below with index -1 changes
    // nothing.
    EXPECT_EQ(text.GetAt(99), u'\0');
    text.SetAt(0, u'A');
    text.SetAt(-1, u'Z');
    EXPECT_EQ(text, u"Abcdef");
    EXPECT_EQ(std::u16string_view(static_cast<LPCTSTR>(text)), u"Abcdef");

    // Ordinal by code unit: U+FF5E sorts after the surrogate pair's first unit U+D83D.
    EXPECT_LT(CString(u"B"), CString(u"a"));
    EXPECT_LT(CString(u"\U0001F600"), CString(u"\uFF5E"));
    EXPECT_LT(CString(u"ab"), CString(u"abc"));
    std::map<CString, int> sorted{{u"b", 2}, {u"a", 1}};
    EXPECT_EQ(sorted.begin()->second, 1);
    // Equal strings must hash alike, or the second "x" would be stored as a separate entry and the
    // size would be 3.
    std::unordered_set<CString> set{CString(u"x"), CString(u"x"), CString(u"y")};
    EXPECT_EQ(set.size(), 2u);
    text.Empty();
    EXPECT_TRUE(text.IsEmpty());
}

TEST(CStringTest, ExtractsAndFindsWithinBounds)
{
    const CString text(u"Hello, world");
    EXPECT_EQ(text.Left(5), u"Hello");
    EXPECT_EQ(text.Left(-3), u"");
    EXPECT_EQ(text.Left(99), u"Hello, world");
    EXPECT_EQ(text.Mid(7), u"world");
    EXPECT_EQ(text.Mid(7, 2), u"wo");
    EXPECT_EQ(text.Mid(10, 50), u"ld");
    EXPECT_EQ(text.Mid(50), u"");
    // The start is clamped to 0 without shortening the count, so two characters still come back.
    EXPECT_EQ(text.Mid(-4, 2), u"He");
    EXPECT_EQ(text.Right(5), u"world");
    EXPECT_EQ(text.Right(99), u"Hello, world");
    EXPECT_EQ(text.Right(-1), u"");

    struct Case {
        int found;
        int expected;
    };
    // The text holds "o" at 4 and 8. A negative start or one past the end finds nothing, while an
    // empty search string is found right at the start position. FindOneOf returns the first
    // position matching any character of the set, here the comma at 5.
    const Case cases[] = {
        {text.Find(u'o'), 4},
        {text.Find(u'o', 5), 8},
        {text.Find(u'o', 9), -1},
        {text.Find(u'o', 99), -1},
        {text.Find(u'o', -1), -1},
        {text.Find(u"world"), 7},
        {text.Find(u"o", 8), 8},
        {text.Find(u"xyz"), -1},
        {text.Find(u"", 3), 3},
        {text.Find(u"d", 12), -1},
        {text.ReverseFind(u'o'), 8},
        {text.ReverseFind(u'z'), -1},
        {text.FindOneOf(u",w"), 5},
        {text.FindOneOf(u"xyz"), -1},
        {text.FindOneOf(u""), -1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].found, cases[i].expected) << "case " << i;
}

TEST(CStringTest, ChangesCaseBeyondAscii)
{
    // The distance between cases differs by letter: U+0416 maps to U+0436, 0x20 higher, but U+0401
    // maps to U+0451, 0x50 higher. Adding one fixed offset would therefore fail.
    EXPECT_EQ(CString(u"Ab\u00c9\u0152\u0394\u0416\u0401z").MakeLower(), u"ab\u00e9\u0153\u03b4\u0436\u0451z");
    // U+00FF has its capital at U+0178, outside the Latin-1 range.
    EXPECT_EQ(CString(u"ab\u00e9\u0153\u03b4\u0436\u0451\u00ffz").MakeUpper(), u"AB\u00c9\u0152\u0394\u0416\u0401\u0178Z");
    EXPECT_EQ(CString(u"abc").MakeReverse(), u"cba");

    struct Case {
        const char16_t* a;
        const char16_t* b;
        int compare;
        int noCase;
    };
    // Results are exactly -1, 0 or 1, not just a sign. "ab" against "ABC" gives 1 by code unit, as
    // "a" (0x61) follows "A" (0x41), but -1 without case, where it is a shorter prefix.
    const Case cases[] = {
        {u"abc", u"abc", 0, 0},
        {u"abc", u"ABC", 1, 0},
        {u"\u00e9t\u00e9", u"\u00c9T\u00c9", 1, 0},
        {u"abc", u"abd", -1, -1},
        {u"ab", u"ABC", 1, -1},
        {u"", u"", 0, 0},
        {u"a", u"", 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CString(c.a).Compare(c.b), c.compare) << CString(c.a) << " / " << CString(c.b);
        EXPECT_EQ(CString(c.a).CompareNoCase(c.b), c.noCase) << CString(c.a) << " / " << CString(c.b);
    }
    // Collation puts case variants together but never calls distinct strings equal.
    EXPECT_LT(CString(u"apple").Collate(u"Banana"), 0);
    EXPECT_NE(CString(u"apple").Collate(u"Apple"), 0);
    EXPECT_EQ(CString(u"apple").CollateNoCase(u"APPLE"), 0);
}

TEST(CStringTest, TrimsWhitespaceAndGivenCharacters)
{
    struct Case {
        CString result;
        const char16_t* expected;
    };
    // Plain trimming also removes the ideographic space U+3000 and the no-break space U+00A0. A
    // string argument is a set of characters, so "-=" strips any mix of the two from the ends but
    // keeps the "=" between "a" and "b". An empty set removes nothing.
    const Case cases[] = {
        {CString(u" \t a b \r\n").Trim(), u"a b"},
        {CString(u"   ").Trim(), u""},
        {CString(u"  x  ").TrimLeft(), u"x  "},
        {CString(u"  x  ").TrimRight(), u"  x"},
        {CString(u"\u3000x\u00a0").Trim(), u"x"},
        {CString(u"xxaxx").Trim(u'x'), u"a"},
        {CString(u"xxxx").Trim(u'x'), u""},
        {CString(u"--=a=b=--").Trim(u"-="), u"a=b"},
        {CString(u"--a").TrimLeft(u"-"), u"a"},
        {CString(u"a--").TrimRight(u'-'), u"a"},
        {CString(u"a--").TrimRight(u""), u"a--"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, c.expected);
}

TEST(CStringTest, ReplacesRemovesInsertsAndDeletes)
{
    CString text(u"a.b.c");
    // Replace returns the number of replacements, not the new length.
    EXPECT_EQ(text.Replace(u'.', u'/'), 2);
    EXPECT_EQ(text, u"a/b/c");
    EXPECT_EQ(text.Replace(u"/", u"::"), 2);
    EXPECT_EQ(text, u"a::b::c");
    EXPECT_EQ(text.Replace(u"::", u""), 2);
    EXPECT_EQ(text, u"abc");
    // An empty search string replaces nothing; it would otherwise match at every position.
    EXPECT_EQ(text.Replace(u"", u"x"), 0);
    EXPECT_EQ(text.Replace(u"zz", u"x"), 0);
    CString overlap(u"aaaa");
    // The search goes on behind each match and does not look at replaced text again: "aaaa" holds
    // two separate pairs, and the resulting "aa" is not reduced further.
    EXPECT_EQ(overlap.Replace(u"aa", u"a"), 2);
    EXPECT_EQ(overlap, u"aa");

    CString removal(u"banana");
    EXPECT_EQ(removal.Remove(u'a'), 3);
    EXPECT_EQ(removal, u"bnn");

    CString edit(u"ace");
    // Insert returns the new length. An index past the end appends and a negative one inserts at
    // the front, so "ace" grows to "abce", "abcde", "abcde!" and finally ">abcde!".
    EXPECT_EQ(edit.Insert(1, u'b'), 4);
    EXPECT_EQ(edit.Insert(3, u"d"), 5);
    EXPECT_EQ(edit.Insert(99, u"!"), 6);
    EXPECT_EQ(edit.Insert(-5, u'>'), 7);
    EXPECT_EQ(edit, u">abcde!");
    // Delete also returns the new length. The count is cut at the end of the string, so deleting
    // 99 from index 3 leaves "abc"; an index past the end or a negative count changes nothing.
    EXPECT_EQ(edit.Delete(0), 6);
    EXPECT_EQ(edit.Delete(3, 99), 3);
    EXPECT_EQ(edit.Delete(99, 1), 3);
    EXPECT_EQ(edit.Delete(1, -1), 3);
    EXPECT_EQ(edit, u"abc");
}

TEST(CStringTest, TokenizesAndSpans)
{
    const CString text(u",,one, two,,three,");
    std::vector<std::u16string> tokens;
    int position = 0;
    // The loop must test the position and not the token, as -1 is what marks the end. Leading,
    // doubled and trailing commas produce no empty tokens, and the space before "two" stays
    // because only the comma separates.
    for (CString token = text.Tokenize(u",", position); position != -1; token = text.Tokenize(u",", position))
        tokens.push_back(token.Str());
    EXPECT_EQ(tokens, (std::vector<std::u16string>{u"one", u" two", u"three"}));

    position = 0;
    EXPECT_EQ(CString(u",,,").Tokenize(u",", position), u"");
    EXPECT_EQ(position, -1);
    // A start position past the end also gives an empty token and sets the position to -1.
    position = 42;
    EXPECT_EQ(text.Tokenize(u",", position), u"");
    EXPECT_EQ(position, -1);

    EXPECT_EQ(CString(u"123abc").SpanIncluding(u"0123456789"), u"123");
    EXPECT_EQ(CString(u"abc").SpanIncluding(u"0123456789"), u"");
    EXPECT_EQ(CString(u"key=value").SpanExcluding(u"=;"), u"key");
    EXPECT_EQ(CString(u"key").SpanExcluding(u"=;"), u"key");
}

TEST(CStringTest, BufferWritesEndAtTheTerminatingZero)
{
    CString text(u"abc");
    char16_t* buffer = text.GetBuffer(10);
    std::u16string_view(u"hello").copy(buffer, 5);
    // ReleaseBuffer without an argument takes the length up to the first zero, so the terminator
    // has to be written before it is called.
    buffer[5] = u'\0';
    text.ReleaseBuffer();
    EXPECT_EQ(text, u"hello");

    // Cuts "hello" to "hel", and changing the first character then gives "xel".
    buffer = text.GetBufferSetLength(3);
    buffer[0] = u'x';
    text.ReleaseBuffer();
    EXPECT_EQ(text, u"xel");

    text.GetBuffer(8);
    text.ReleaseBuffer(2);
    EXPECT_EQ(text, u"xe");
    // A length beyond the text does not extend it; the two characters stay.
    text.ReleaseBuffer(50);
    EXPECT_EQ(text, u"xe");
    text.GetBufferSetLength(-4);
    EXPECT_TRUE(text.IsEmpty());
}

TEST(CStringTest, LoadsStringsThroughTheRegisteredLoader)
{
    CString text(u"previous");
    // Without a loader LoadString fails, and it empties the string so that no earlier text
    // remains.
    SetStringResourceLoader(nullptr);
    EXPECT_FALSE(text.LoadString(275));
    EXPECT_TRUE(text.IsEmpty());

    // Returns whether the id is known, which becomes the result of LoadString.
    SetStringResourceLoader([](UINT id, CString& out) {
        if (id == 275)
            out = u"Unknown";
        if (id == 480)
            out = u"%li of %li";
        return id == 275 || id == 480;
    });
    EXPECT_TRUE(text.LoadString(275));
    EXPECT_EQ(text, u"Unknown");
    EXPECT_FALSE(text.LoadString(999));
    EXPECT_TRUE(text.IsEmpty());
    // The unsigned id makes Format take its pattern from the loader, here "%li of %li".
    text.Format(480u, 3, 7);
    EXPECT_EQ(text, u"3 of 7");
    // The loader outlives this test, so it is removed to keep later tests from seeing it.
    SetStringResourceLoader(nullptr);
}
