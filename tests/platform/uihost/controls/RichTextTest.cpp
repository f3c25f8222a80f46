// Rich text: RTF snippets read into text, formats and alignments; what is written reads back
// the same; damaged and hostile streams are refused or read cleanly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uihost/controls/RichEditCtrl.h"
#include "platform/uihost/controls/RichText.h"

namespace {

using RichText::CharacterFormat;
using RichText::Document;

// The format a reader starts from and returns to on \plain. Only the effects are set here; height
// and face keep the defaults of CharacterFormat, which the table below expects to be 160 and MS
// Shell Dlg.
CharacterFormat Standard()
{
    CharacterFormat format;
    format.effects = CFE_AUTOCOLOR;
    return format;
}

// The text as UTF-8 with '\r' shown as '|', for readable expectations.
std::string Shown(const std::u16string& text)
{
    // A unit from 0x80 up is shown as its decimal value in angle brackets, one for each UTF-16
    // unit, so a surrogate pair appears as two numbers. A tab stays as it is.
    std::string out;
    for (char16_t c : text) {
        if (c == u'\r')
            out += '|';
        else if (c < 0x80)
            out += static_cast<char>(c);
        else
            out += "<" + std::to_string(static_cast<int>(c)) + ">";
    }
    return out;
}

TEST(RichTextRead, SnippetsGiveTheirTextAndFormats)
{
    struct Case {
        const char* rtf;
        const char* text;
        size_t probe;       // the character whose format is checked
        DWORD effects;      // its effects, CFE_AUTOCOLOR included
        LONG height;
        COLORREF colour;
        const char16_t* face;
    };
    const Case cases[] = {
        {"{\\rtf1 plain}", "plain", 0, CFE_AUTOCOLOR, 160, 0, u"MS Shell Dlg"},
        {"{\\rtf1 a{\\b bold}c}", "aboldc", 1, CFE_AUTOCOLOR | CFE_BOLD, 160, 0, u"MS Shell Dlg"},
        {"{\\rtf1 a{\\b bold}c}", "aboldc", 5, CFE_AUTOCOLOR, 160, 0, u"MS Shell Dlg"},
        {"{\\rtf1 \\b\\i\\ul\\strike x\\b0\\i0\\ulnone\\strike0 y}", "xy", 0,
         CFE_AUTOCOLOR | CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT, 160, 0, u"MS Shell Dlg"},
        {"{\\rtf1 \\b\\i\\ul\\strike x\\b0\\i0\\ulnone\\strike0 y}", "xy", 1, CFE_AUTOCOLOR, 160, 0, u"MS Shell Dlg"},
        {"{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fcharset2 Symbol;}}\\fs28 big \\f1 sym}", "big sym", 0,
         CFE_AUTOCOLOR, 280, 0, u"Arial"},
        {"{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fcharset2 Symbol;}}\\fs28 big \\f1 sym}", "big sym", 4,
         CFE_AUTOCOLOR, 280, 0, u"Symbol"},
        {"{\\rtf1{\\fonttbl\\f0 Times New Roman;\\f1 Courier;}\\f1 c}", "c", 0, CFE_AUTOCOLOR, 160, 0, u"Courier"},
        {"{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\cf2 blue\\cf0 auto}", "blueauto", 0, 0,
         160, RGB(0, 0, 255), u"MS Shell Dlg"},
        {"{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\cf2 blue\\cf0 auto}", "blueauto", 4,
         CFE_AUTOCOLOR, 160, 0, u"MS Shell Dlg"},
        {"{\\rtf1 \\b x\\plain y}", "xy", 1, CFE_AUTOCOLOR, 160, 0, u"MS Shell Dlg"},
        // Characters, escapes and the code page.
        {"{\\rtf1\\ansi\\ansicpg1252 caf\\'e9 \\'80 \\{x\\}\\\\}", "caf<233> <8364> {x}\\", 0, CFE_AUTOCOLOR, 160, 0,
         u"MS Shell Dlg"},
        {"{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e4\\ansicpg1252 \\'c0}", "<1040><1076><192>", 0, CFE_AUTOCOLOR, 160, 0,
         u"MS Shell Dlg"},
        {"{\\rtf1\\uc1 \\u8364?\\u-10179?\\u-8704? \\uc0\\u233 e}", "<8364><55357><56832> <233>e", 0, CFE_AUTOCOLOR, 160,
         0, u"MS Shell Dlg"},
        {"{\\rtf1\\uc2 \\u8364\\'80\\'80x}", "<8364>x", 0, CFE_AUTOCOLOR, 160, 0, u"MS Shell Dlg"},
        {"{\\rtf1 one\\par two\\line three\\tab four}", "one|two|three\tfour", 0, CFE_AUTOCOLOR, 160, 0, u"MS Shell Dlg"},
        {"{\\rtf1 \\emdash\\bullet\\~\\ldblquote q\\rdblquote}", "<8212><8226><160><8220>q<8221>", 0, CFE_AUTOCOLOR, 160,
         0, u"MS Shell Dlg"},
        // Destinations that hold no text of the document.
        {"{\\rtf1{\\*\\generator Writer;}{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}a{\\*\\unknown b}c}", "ac", 0,
         CFE_AUTOCOLOR, 160, 0, u"MS Shell Dlg"},
        {"{\\rtf1{\\pict\\pngblip\\bin4 }}{x}a}", "a", 0, CFE_AUTOCOLOR, 160, 0, u"MS Shell Dlg"},
        {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt shown}}\\unknownword kept}", "shownkept", 0,
         CFE_AUTOCOLOR, 160, 0, u"MS Shell Dlg"},
        {"{\\rtf1\r\nline\r\nbreaks\n}", "linebreaks", 0, CFE_AUTOCOLOR, 160, 0, u"MS Shell Dlg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        const std::optional<Document> document = RichText::Read(c.rtf, 1000, Standard());
        ASSERT_TRUE(document.has_value());
        EXPECT_EQ(Shown(document->text), c.text);
        // Formats run parallel to the text, one for each UTF-16 unit, so `probe` can index both.
        // These two checks are ASSERTs because the access that follows would otherwise leave the
        // vector.
        ASSERT_EQ(document->formats.size(), document->text.size());
        ASSERT_LT(c.probe, document->formats.size());
        const CharacterFormat& format = document->formats[c.probe];
        EXPECT_EQ(format.effects, c.effects);
        EXPECT_EQ(format.height, c.height);
        EXPECT_EQ(format.colour, c.colour);
        EXPECT_EQ(format.face, CString(c.face));
    }
}

TEST(RichTextRead, ParagraphsKeepTheirAlignment)
{
    // \par ends a paragraph but does not reset its alignment; \pard does. Three marks make four
    // paragraphs, and the last counts although no \par closes it.
    const std::optional<Document> document =
        RichText::Read("{\\rtf1\\pard\\qc centre\\par\\pard left\\par\\qr right\\par\\pard\\qr last}", 100, Standard());
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(Shown(document->text), "centre|left|right|last");
    EXPECT_EQ(document->alignments, (std::vector<WORD>{PFA_CENTER, PFA_LEFT, PFA_RIGHT, PFA_RIGHT}));
}

TEST(RichTextRead, DamagedOrHostileStreams)
{
    // Not RTF at all, or nested past the limit: refused.
    EXPECT_FALSE(RichText::Read("", 100, Standard()).has_value());
    EXPECT_FALSE(RichText::Read("plain text", 100, Standard()).has_value());
    EXPECT_FALSE(RichText::Read("{\\rtf1" + std::string(100000, '{') + "x", 100, Standard()).has_value());
    // With the outer group this opens kMaxGroupDepth - 1 groups, which is still accepted. Only one
    // of them is closed, so missing closing braces alone are no ground for refusal.
    EXPECT_TRUE(RichText::Read("{\\rtf1" + std::string(RichText::kMaxGroupDepth - 2, '{') + "x}", 100, Standard()));

    // Damage inside a stream is read around.
    const struct {
        const char* rtf;
        const char* text;
    } cases[] = {
        {"{\\rtf1 unclosed {\\b group", "unclosed group"},
        {"{\\rtf1 a}}} trailing", "a"},
        {"{\\rtf1 bad hex \\'zz\\'4", "bad hex zz4"},
        {"{\\rtf1 \\fs999999999999999999 \\f-5 \\cf77 big}", "big"},
        {"{\\rtf1 \\bin999999999 swallowed}", ""},
        {"{\\rtf1 \\averyveryveryveryveryverylongcontrolwordthatgoeson x}", "x"},
        {"{\\rtf1{\\colortbl;\\red999\\green-4;}\\cf1 c}", "c"},
        {"{\\rtf1 \\u99999999? \\u", "<57599> "},
        {"{\\rtf1 end with backslash\\", "end with backslash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        const std::optional<Document> document = RichText::Read(c.rtf, 100, Standard());
        ASSERT_TRUE(document.has_value());
        EXPECT_EQ(Shown(document->text), c.text);
        EXPECT_EQ(document->formats.size(), document->text.size());
        // A document has one alignment more than it has marks, as the text after the last mark is
        // a paragraph too. This has to hold for damaged input as well, since the control relies on
        // matching lengths.
        const auto paragraphs = std::count(document->text.begin(), document->text.end(), u'\r') + 1;
        EXPECT_EQ(document->alignments.size(), static_cast<size_t>(paragraphs));
    }

    // Sizes are kept within what the control holds; text stops at the limit.
    const std::optional<Document> huge = RichText::Read("{\\rtf1\\fs99999 x\\fs0 y}", 100, Standard());
    ASSERT_TRUE(huge.has_value());
    // Text index 0 is the "x" under \fs99999 and 1 is the "y" under \fs0, so each end of the range
    // is checked once.
    EXPECT_EQ(huge->formats[0].height, RichText::kLargestHeight);
    EXPECT_EQ(huge->formats[1].height, RichText::kSmallestHeight);
    const std::optional<Document> cut = RichText::Read("{\\rtf1 abc\\par def}", 5, Standard());
    ASSERT_TRUE(cut.has_value());
    // The mark counts towards the limit: three letters, the mark and "d" make 5. The paragraph cut
    // short still has its alignment, so there are two.
    EXPECT_EQ(Shown(cut->text), "abc|d");
    EXPECT_EQ(cut->alignments.size(), 2u);
}

TEST(RichTextWrite, WhatIsWrittenReadsBackTheSame)
{
    CharacterFormat plain = Standard();
    CharacterFormat red = plain;
    // CFE_AUTOCOLOR is left out, so the explicit colour applies and has to pass through the colour
    // table.
    red.effects = CFE_BOLD | CFE_UNDERLINE;
    red.colour = RGB(200, 10, 20);
    red.height = 240;
    // Braces and the semicolon have a meaning in RTF, so this name tests the escaping within the
    // font table.
    red.face = u"Liberation {Serif}; x";
    CharacterFormat symbol = plain;
    symbol.effects = CFE_ITALIC | CFE_STRIKEOUT | CFE_AUTOCOLOR;
    symbol.face = u"Symbol";
    symbol.charSet = 2;

    Document document;
    // The text mixes RTF's own special characters, characters outside ASCII, a surrogate pair, a
    // tab and an empty paragraph between two marks.
    document.text = u"Caf\u00E9 {x} \\ \u20AC\u4E2D\U0001F600\tend\rsecond\r\rlast";
    // The emoji takes units 13 and 14, so the change from `red` to `symbol` at 14 falls between
    // its halves. Each unit must still come back with its own format.
    for (size_t i = 0; i < document.text.size(); ++i)
        document.formats.push_back(i < 5 ? plain : i < 14 ? red : symbol);
    // Three marks give four paragraphs; the third, PFA_LEFT, is the empty one.
    document.alignments = {PFA_CENTER, PFA_RIGHT, PFA_LEFT, PFA_CENTER};

    const std::string rtf = RichText::Write(document);
    EXPECT_EQ(rtf.find_first_of("\x80\xFF"), std::string::npos) << "seven-bit output";
    // The base passed here is a default-built format rather than Standard(), and the formats must
    // still come back equal to those written.
    const std::optional<Document> back = RichText::Read(rtf, 1000, CharacterFormat{});
    ASSERT_TRUE(back.has_value()) << rtf;
    EXPECT_EQ(back->text, document.text) << rtf;
    EXPECT_EQ(back->alignments, document.alignments);
    ASSERT_EQ(back->formats.size(), document.formats.size());
    for (size_t i = 0; i < document.formats.size(); ++i) {
        SCOPED_TRACE(i);
        // A ';' cannot stand in a face name of the font table.
        CharacterFormat expected = document.formats[i];
        // Only the semicolon is replaced, by "?"; the braces survive. All other members of the
        // format are still compared as written.
        if (expected.face == red.face)
            expected.face = u"Liberation {Serif}? x";
        EXPECT_EQ(back->formats[i], expected);
    }

    Document empty;
    // A document without text still has one paragraph, so it needs its one alignment.
    empty.alignments = {PFA_LEFT};
    const std::optional<Document> none = RichText::Read(RichText::Write(empty), 10, Standard());
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->text.empty());
}

} // namespace
