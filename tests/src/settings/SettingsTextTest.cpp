/*
 * Runs tables of short texts through the SettingsText functions that split lists, read numbers and
 * fill templates, and compares each result with the expected row. No registry or fixture is
 * needed. The one piece of shared state is the process's numeric locale, which one test changes
 * and puts back. Several rows mark where malformed text is skipped, read as zero or ends the list.
 */
#include "src/settings/SettingsText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

std::vector<std::u16string> Items(const CStringArray& list)
{
    std::vector<std::u16string> items;
    for (const CString& item : list)
        items.push_back(item.Str());
    return items;
}

TEST(SettingsTextTest, ExtensionListsArePiecesAfterEachFullStop)
{
    struct Case {
        const char16_t* text;
        std::vector<std::u16string> pieces;
    };
    // Nothing before the first full stop counts, and two stops in a row give an empty piece.
    // Blanks are dropped at the end of the whole text but kept inside it, so ". jpg .png" gives "
    // jpg " with both blanks. A semicolon does not separate.
    const Case cases[] = {
        {u".jpg.jpeg.png", {u"jpg", u"jpeg", u"png"}},
        {u"jpg.tif", {u"tif"}},
        {u"jpg", {}},
        {u"", {}},
        {u".jpg..png  ", {u"jpg", u"", u"png"}},
        {u". jpg .png", {u" jpg ", u"png"}},
        {u".jpg;gif", {u"jpg;gif"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(CString(each.text).ToUtf8());
        CStringArray out;
        // SplitExtensions replaces the list, so this entry must not survive.
        out.Add(CString(u"stale"));
        SettingsText::SplitExtensions(each.text, out);
        EXPECT_EQ(Items(out), each.pieces);
    }
}

TEST(SettingsTextTest, CropAspectsNeedALowerCaseCrossAndReadLeadingNumbers)
{
    struct Case {
        const char16_t* text;
        std::vector<std::pair<double, double>> pairs;
    };
    // A piece is skipped only when it has no lower-case cross. A side without a leading number
    // reads as 0, so "x" gives 0 and 0 and "abcx7" gives 0 and 7. Exponents are read, which makes
    // "1e1" 10.
    const Case cases[] = {
        {u"4x3;16 x 9;square", {{4, 3}, {16, 9}}},
        {u"3X2", {}},
        {u"", {}},
        {u"1.5x1;x;  2.25x 1e1;abcx7", {{1.5, 1}, {0, 0}, {2.25, 10}, {0, 7}}},
        {u"-3x+2;5x4;", {{-3, 2}, {5, 4}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(CString(each.text).ToUtf8());
        CArray<double, double> widths;
        CArray<double, double> heights;
        SettingsText::ParseCropAspects(each.text, widths, heights);
        // The loop below indexes both arrays by the expected count, so a wrong size has to stop
        // the test here.
        ASSERT_EQ(widths.GetSize(), static_cast<INT_PTR>(each.pairs.size()));
        ASSERT_EQ(heights.GetSize(), widths.GetSize());
        for (std::size_t i = 0; i < each.pairs.size(); ++i) {
            EXPECT_DOUBLE_EQ(widths[static_cast<INT_PTR>(i)], each.pairs[i].first);
            EXPECT_DOUBLE_EQ(heights[static_cast<INT_PTR>(i)], each.pairs[i].second);
        }
    }
}

TEST(SettingsTextTest, NumbersReadTheSameInALocaleWithADecimalComma)
{
    // A null argument only asks for the current locale. The answer is copied because a later
    // setlocale call may overwrite the returned text.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // Whichever of these is installed; in none of them does the result change.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"}) {
        // setlocale returns null and changes nothing when a locale isn't installed, so the loop
        // goes on to the next name.
        if (std::setlocale(LC_NUMERIC, name) != nullptr)
            break;
    }
    EXPECT_DOUBLE_EQ(SettingsText::LeadingNumber(u"1.5"), 1.5);
    // The comma ends the number even where the locale uses it as the decimal sign, so "1,5" reads
    // as 1.
    EXPECT_DOUBLE_EQ(SettingsText::LeadingNumber(u"1,5"), 1.0);
    EXPECT_DOUBLE_EQ(SettingsText::LeadingNumber(u"  101.6,152.4"), 101.6);
    // The locale belongs to the whole process, and tests run after this one would otherwise
    // inherit it.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(SettingsTextTest, LeadingIntegersStopAtTheFirstOtherCharacter)
{
    EXPECT_EQ(SettingsText::LeadingInt(u"25"), 25);
    EXPECT_EQ(SettingsText::LeadingInt(u"2008"), 2008);
    EXPECT_EQ(SettingsText::LeadingInt(u"1a"), 1);
    EXPECT_EQ(SettingsText::LeadingInt(u"ab"), 0);
    EXPECT_EQ(SettingsText::LeadingInt(u" -7"), -7);
    // A number too large for an int stops at the largest int instead of wrapping round.
    EXPECT_EQ(SettingsText::LeadingInt(u"99999999999999"), 2147483647);
}

TEST(SettingsTextTest, StarListsPairUpUntilOneSideHasNoPartner)
{
    struct Case {
        const char16_t* first;
        const char16_t* second;
        std::vector<std::u16string> firstItems;
        std::vector<std::u16string> secondItems;
    };
    // Two pieces pair up only if both are followed by a star or both end their list. In "A*B*C"
    // with "1*2", A and 1 pair, but B has a star after it and 2 does not, so pairing stops there.
    // An empty or blank piece also stops it, as "A* *C" shows.
    const Case cases[] = {
        {u"Film*Music", u"Film and Animation*Music", {u"Film", u"Music"}, {u"Film and Animation", u"Music"}},
        {u"Film*Music", u"Film", {}, {}},
        {u"Film*", u"Films*", {u"Film"}, {u"Films"}},
        {u" Film * Music ", u"A*B", {u"Film", u"Music"}, {u"A", u"B"}},
        {u"A*B*C", u"1*2", {u"A"}, {u"1"}},
        {u"", u"Film", {}, {}},
        {u"A* *C", u"1*2*3", {u"A"}, {u"1"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(CString(each.first).ToUtf8() + " / " + CString(each.second).ToUtf8());
        CStringArray first;
        CStringArray second;
        SettingsText::PairStarLists(each.first, each.second, first, second);
        EXPECT_EQ(Items(first), each.firstItems);
        EXPECT_EQ(Items(second), each.secondItems);
    }
}

TEST(SettingsTextTest, TemplatesTakeUserTextEscapedAndNeverAsAFormat)
{
    // The values are escaped and inserted as plain text, so "%s%n%d" inside one is not taken as a
    // slot. "%%" in the template becomes one percent sign, the control character is dropped while
    // the tab stays, and the fourth slot has no value and is left empty.
    const CString filled = SettingsText::FillXmlTemplate(
        u"<a t=\"%s\">%s</a><b>%s</b>100%%<c>%s</c>", {u"\"q\" & 'a'", u"<x>%s%n%d</x>", u"tab\there\x01"});
    EXPECT_EQ(filled, CString(u"<a t=\"&quot;q&quot; &amp; &apos;a&apos;\">&lt;x&gt;%s%n%d&lt;/x&gt;</a>"
                              u"<b>tab\there</b>100%<c></c>"));
}

TEST(SettingsTextTest, SlotsAreCountedAndFilledWithTheValuesAsGiven)
{
    struct Case {
        const char16_t* text;
        int slots;
        const char16_t* filled; // with the values "1" and "<2>"
    };
    // "%%" is not counted as a slot and becomes "%", while "%d", "%n" and a lone "%" stay as they
    // are. Slots beyond the given values are filled with nothing.
    const Case cases[] = {
        {u"", 0, u""},
        {u"/users/%s/uploads", 1, u"/users/1/uploads"},
        {u"100%% %s%s", 2, u"100% 1<2>"},
        {u"%d %n %", 0, u"%d %n %"},
        {u"%s%s%s", 3, u"1<2>"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(SettingsText::CountSlots(each.text), each.slots) << CString(each.text);
        // The value "<2>" goes in unchanged: unlike FillXmlTemplate, FillSlots does no escaping.
        EXPECT_EQ(SettingsText::FillSlots(each.text, {u"1", u"<2>"}), CString(each.filled)) << CString(each.text);
    }
}

} // namespace
