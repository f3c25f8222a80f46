// Rich text: an RTF reader that walks groups with a state stack (fonts and colours from their
// tables, character formats, paragraph alignment, \u and \'hh characters) and skips every
// destination it does not show, and the writer of the same subset.
#include "platform/uihost/controls/RichText.h"

#include <QByteArray>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

namespace RichText {
namespace {

// These bits have the same values as CFE_BOLD to CFE_STRIKEOUT and CFE_AUTOCOLOR in
// RichEditCtrl.h; a change to one set must be made in the other.
constexpr DWORD kBold = 0x00000001;
constexpr DWORD kItalic = 0x00000002;
constexpr DWORD kUnderline = 0x00000004;
constexpr DWORD kStrikeOut = 0x00000008;
constexpr DWORD kAutoColour = 0x40000000;

constexpr size_t kMaxWordLength = 32;
// Caps the fonts and the colours separately, so a stream cannot grow either table without bound.
// Colours past the cap are dropped, and a \cf that names one gets the automatic colour.
constexpr size_t kMaxTableEntries = 4096;
// Leaves room for the terminating null in a 32-character face field such as
// CHARFORMAT::szFaceName.
constexpr int kMaxFaceLength = 31;
constexpr int kWesternCodePage = 1252;

// Characters 0x80-0x9F of the Western code page; the rest of it is Latin-1.
constexpr char16_t kWesternHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                       0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

using CodePage = std::array<char16_t, 256>;

CodePage WesternCodePage()
{
    CodePage page{};
    for (int i = 0; i < 256; ++i)
        page[static_cast<size_t>(i)] = i >= 0x80 && i < 0xA0 ? kWesternHigh[i - 0x80] : static_cast<char16_t>(i);
    return page;
}

// The single-byte Windows code pages; any other falls back to the Western one.
CodePage CodePageFor(int number)
{
    // Starting from the Western page leaves 0x00-0x7F as ASCII whatever the number, and gives
    // every early return a complete table.
    CodePage page = WesternCodePage();
    const bool singleByte = number == 874 || (number >= 1250 && number <= 1258);
    if (!singleByte || number == kWesternCodePage)
        return page;
    // Stateless, because each byte is decoded on its own and nothing may carry over from one to
    // the next.
    QStringDecoder decoder(QByteArray("windows-") + QByteArray::number(number), QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return page;
    for (int i = 0x80; i < 256; ++i) {
        const char byte = static_cast<char>(i);
        const QString decoded = decoder.decode(QByteArrayView(&byte, 1));
        // A byte the page leaves undefined becomes the replacement character, so each table slot
        // still holds exactly one UTF-16 unit.
        page[static_cast<size_t>(i)] = decoded.size() == 1 ? static_cast<char16_t>(decoded[0].unicode()) : u'\xFFFD';
    }
    return page;
}

// Destinations whose content is not text of the document.
bool IsHiddenDestination(std::string_view word)
{
    static constexpr std::string_view kHidden[] = {
        "author",   "buptim",   "comment",  "creatim",  "doccomm",    "footer",     "footerf",  "footerl",
        "footerr",  "footnote", "ftncn",    "ftnsep",   "ftnsepc",    "header",     "headerf",  "headerl",
        "headerr",  "info",     "keywords", "operator", "pict",       "printim",    "private",  "revtim",
        "rxe",      "stylesheet", "subject", "tc",      "title",      "txe",        "xe",       "fldinst",
        "object",   "objdata",  "listtable", "listoverridetable",     "revtbl",     "filetbl",  "nonshppict",
        "themedata", "colorschememapping", "latentstyles", "datastore", "generator", "rsidtbl", "xmlnstbl"};
    return std::find(std::begin(kHidden), std::end(kHidden), word) != std::end(kHidden);
}

// Decides in Character what becomes of a character: kept as text, gathered into a font name, taken
// as the end of a colour, or dropped.
enum class Destination { Text, FontTable, ColourTable, Hidden };

// What a '{' saves and its '}' restores. A new group starts as a copy of its parent, so nested
// groups inherit the destination too: a group inside a hidden one stays hidden unless a word in it
// names another destination.
struct GroupState {
    CharacterFormat format;
    WORD alignment = PFA_LEFT;
    int unicodeSkip = 1; // characters that stand in for each \u
    Destination destination = Destination::Text;
};

struct FontEntry {
    CString face;
    BYTE charSet = 0;
};

// Turns one stream into a Document. Run splits the bytes into braces, control sequences and plain
// bytes; Control hands on to Symbol or Word, and what they yield as text ends in Character, which
// acts by the current group's destination. An object serves one Run, which moves the document out
// of it.
class Reader {
public:
    Reader(std::string_view bytes, size_t most, const CharacterFormat& standard)
        : m_bytes(bytes), m_most(most), m_standard(standard), m_codePage(WesternCodePage())
    {
    }

    std::optional<Document> Run()
    {
        // Only these openings count as RTF; anything else gives nullopt, so the caller can tell a
        // wrong format from an empty document.
        if (!m_bytes.starts_with("{\\rtf") && !m_bytes.starts_with("{\\urtf"))
            return std::nullopt;
        GroupState root;
        root.format = m_standard;
        m_groups.push_back(root);
        // The root group was pushed by hand with the standard format, so its brace must not reach
        // the loop and open a second group.
        ++m_at; // the root group's brace
        // Ends at the root's closing brace, ignoring whatever follows it, or at the end of the
        // bytes: a stream cut short still yields the text read so far.
        while (m_at < m_bytes.size() && !m_groups.empty()) {
            const char c = m_bytes[m_at++];
            if (c == '{') {
                // Too deep a nesting fails the whole read rather than returning part of the text.
                if (m_groups.size() >= static_cast<size_t>(kMaxGroupDepth))
                    return std::nullopt;
                m_pendingSkip = 0;
                m_groups.push_back(m_groups.back());
            } else if (c == '}') {
                m_pendingSkip = 0;
                EndGroup();
            } else if (c == '\\') {
                Control();
            } else if (c != '\r' && c != '\n') {
                // Raw line breaks only lay out the RTF source and are skipped above; every other
                // byte goes through the code page in force at this point of the stream.
                Literal(c == '\t' ? u'\t' : m_codePage[static_cast<unsigned char>(c)]);
            }
        }
        // Each '\r' has already added its paragraph's alignment; this adds the last paragraph's,
        // so alignments always holds one entry more than the text has '\r'. In {\rtf1{\qc Title}}
        // the text's own centring is used, although its group has closed by now.
        const WORD closing = m_groups.empty() ? m_rootAlignment : Current().alignment;
        m_document.alignments.push_back(m_paragraphHasText ? m_paragraphAlignment : closing);
        return std::move(m_document);
    }

private:
    GroupState& Current() { return m_groups.back(); }

    void EndGroup()
    {
        // Font entries are often groups of their own inside the table and inherit its destination.
        // Only the brace that leads back to a parent outside the table ends it.
        const bool fontTableEnds = Current().destination == Destination::FontTable && m_groups.size() >= 2 &&
                                   m_groups[m_groups.size() - 2].destination != Destination::FontTable;
        // Popping the root leaves no current group, and Run still needs this alignment for a last
        // paragraph without text.
        if (m_groups.size() == 1)
            m_rootAlignment = Current().alignment;
        m_groups.pop_back();
        if (!fontTableEnds)
            return;
        // Stores a last entry that had no ';'. After a ';' no entry is open and this only clears
        // the fields.
        EndFontEntry();
        // Text that names no font is in the default one.
        for (GroupState& group : m_groups)
            ApplyFont(group.format, m_defaultFont);
    }

    // A character that may stand in for the \u before it.
    void Literal(char16_t c)
    {
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        Character(c);
    }

    void Character(char16_t c)
    {
        GroupState& group = Current();
        switch (group.destination) {
        case Destination::Text:
            // Past the limit, characters and paragraph marks alike are dropped before anything is
            // recorded. Text, formats and alignments therefore stay in step: one format per
            // character, one alignment per '\r'.
            if (m_document.text.size() >= m_most || (c < 0x20 && c != u'\t' && c != u'\r'))
                return;
            if (c == u'\r') {
                // A paragraph takes the alignment in force at its end mark, not the one at its
                // first character.
                m_document.alignments.push_back(group.alignment);
                m_paragraphHasText = false;
            } else {
                m_paragraphAlignment = group.alignment;
                m_paragraphHasText = true;
            }
            m_document.text.push_back(c);
            m_document.formats.push_back(group.format);
            return;
        case Destination::FontTable:
            if (c == u';')
                EndFontEntry();
            else if (c >= 0x20 && m_face.size() < kMaxWordLength * 4)
                m_face.push_back(c);
            return;
        case Destination::ColourTable:
            if (c == u';') {
                // A ';' with no component before it stores an empty entry, which \cf reads as the
                // automatic colour. Tables usually begin with one, as index 0.
                if (m_colours.size() < kMaxTableEntries)
                    m_colours.push_back(m_colourGiven ? std::optional<COLORREF>(m_colour) : std::nullopt);
                m_colour = 0;
                m_colourGiven = false;
            }
            return;
        case Destination::Hidden: return;
        }
    }

    // Files the gathered name under the open font number, then resets for the next entry. With no
    // entry open (-1) nothing is stored.
    void EndFontEntry()
    {
        if (m_fontNumber >= 0 && m_fonts.size() < kMaxTableEntries) {
            size_t first = m_face.find_first_not_of(u' ');
            size_t last = m_face.find_last_not_of(u' ');
            std::u16string face = first == std::u16string::npos ? std::u16string() : m_face.substr(first, last - first + 1);
            // Cuts the trimmed name to 31 characters; the min keeps resize from padding shorter
            // names with nulls.
            face.resize(std::min<size_t>(face.size(), kMaxFaceLength));
            m_fonts[m_fontNumber] = FontEntry{CString(std::move(face)), m_fontCharSet};
            // Makes \plain, which returns to m_standard, give the document's default font too. It
            // relies on \deff standing before the font table.
            if (m_fontNumber == m_defaultFont)
                ApplyFont(m_standard, m_defaultFont);
        }
        m_fontNumber = -1;
        m_fontCharSet = 0;
        m_face.clear();
    }

    // An unknown number changes nothing. A font without a name sets only the character set and
    // keeps the face.
    void ApplyFont(CharacterFormat& format, int number) const
    {
        const auto found = m_fonts.find(number);
        if (found == m_fonts.end())
            return;
        if (!found->second.face.IsEmpty())
            format.face = found->second.face;
        format.charSet = found->second.charSet;
    }

    // After a backslash: a control symbol, a hex character or a control word with its parameter.
    void Control()
    {
        // A lone backslash at the very end of the stream is ignored.
        if (m_at >= m_bytes.size())
            return;
        const char c = m_bytes[m_at];
        if (!IsLetter(c)) {
            ++m_at;
            Symbol(c);
            return;
        }
        const size_t start = m_at;
        while (m_at < m_bytes.size() && IsLetter(m_bytes[m_at]))
            ++m_at;
        const std::string_view word = m_bytes.substr(start, m_at - start);
        bool negative = false, hasParameter = false;
        long long parameter = 0;
        // A '-' belongs to the word only when a digit follows; otherwise it is left in the stream
        // as text.
        if (m_at < m_bytes.size() && m_bytes[m_at] == '-' && m_at + 1 < m_bytes.size() && IsDigit(m_bytes[m_at + 1])) {
            negative = true;
            ++m_at;
        }
        while (m_at < m_bytes.size() && IsDigit(m_bytes[m_at])) {
            hasParameter = true;
            // The cap keeps a long run of digits from overflowing: at 2^40, ten times the value
            // plus a digit still fits in 64 bits.
            parameter = std::min<long long>(parameter * 10 + (m_bytes[m_at] - '0'), 1LL << 40);
            ++m_at;
        }
        // One space ends a control word and is not text; further spaces are. "\b  x" gives one
        // space and an x.
        if (m_at < m_bytes.size() && m_bytes[m_at] == ' ')
            ++m_at;
        // Checked only now, so that an overlong word is dropped together with its parameter and
        // its space.
        if (word.size() > kMaxWordLength)
            return;
        const long long signedParameter = negative ? -parameter : parameter;
        // Clamped to 32 bits because long has only that width on some platforms.
        const auto value = static_cast<long>(std::clamp<long long>(signedParameter, -(1LL << 31), (1LL << 31) - 1));
        Word(word, hasParameter, value);
    }

    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    static int HexValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    void Symbol(char c)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}': Literal(static_cast<char16_t>(c)); return;
        case '~': Literal(u'\u00A0'); return;
        case '_': Literal(u'\u2011'); return;
        // Hides a group marked as an optional destination. A word after it can still set another
        // destination, so {\*\fonttbl is read as a font table.
        case '*': Current().destination = Destination::Hidden; return;
        case '\r':
        // A backslash before a line break means the same as \par. Of a CR LF pair the LF is left
        // for Run, which skips it.
        case '\n': Literal(u'\r'); return;
        case '\'': {
            const int high = m_at < m_bytes.size() ? HexValue(m_bytes[m_at]) : -1;
            const int low = m_at + 1 < m_bytes.size() ? HexValue(m_bytes[m_at + 1]) : -1;
            if (high < 0 || low < 0)
                return;
            m_at += 2;
            // With the Western page \'80 gives 8 * 16 + 0 = 128, the euro sign.
            Literal(m_codePage[static_cast<size_t>(high * 16 + low)]);
            return;
        }
        default:
            // An optional hyphen, an index entry mark and the like show nothing, yet stand in.
            if (m_pendingSkip > 0)
                --m_pendingSkip;
            return;
        }
    }

    void Word(std::string_view word, bool hasParameter, long value)
    {
        GroupState& group = Current();
        CharacterFormat& format = group.format;
        auto toggle = [&](DWORD bit) {
            format.effects = !hasParameter || value != 0 ? format.effects | bit : format.effects & ~bit;
        };
        if (word == "u" && hasParameter) {
            Literal(static_cast<char16_t>(static_cast<unsigned long>(value) & 0xFFFF));
            m_pendingSkip = group.unicodeSkip;
            return;
        }
        // Any other word stands in for a \u too.
        if (m_pendingSkip > 0 && word != "bin") {
            --m_pendingSkip;
            return;
        }
        if (word == "bin") {
            const size_t count = hasParameter && value > 0 ? static_cast<size_t>(value) : 0;
            m_at += std::min(count, m_bytes.size() - m_at);
            m_pendingSkip = std::max(m_pendingSkip - 1, 0);
        } else if (word == "fonttbl") {
            group.destination = Destination::FontTable;
        } else if (word == "colortbl") {
            group.destination = Destination::ColourTable;
        } else if (IsHiddenDestination(word)) {
            group.destination = Destination::Hidden;
        } else if (word == "ansicpg" && hasParameter && value != m_codePageNumber) {
            // Made once a change, however often a stream names its code page.
            m_codePageNumber = value;
            m_codePage = CodePageFor(value);
        } else if (word == "deff" && hasParameter) {
            m_defaultFont = value;
        } else if (word == "uc" && hasParameter) {
            group.unicodeSkip = std::clamp<long>(value, 0, 16);
        } else if (group.destination == Destination::FontTable) {
            // Must come before the text words below: inside the font table \f opens an entry,
            // while in text it selects a font.
            FontWord(word, hasParameter, value);
        } else if (group.destination == Destination::ColourTable) {
            ColourWord(word, value);
        } else if (word == "f" && hasParameter) {
            ApplyFont(format, value);
        } else if (word == "fs" && hasParameter) {
            // \fs counts half points and the height is in twips, ten to the half point: \fs24
            // gives 240. Clamping before the multiplication keeps it from overflowing.
            format.height = std::clamp<long>(value, kSmallestHeight / 10, kLargestHeight / 10) * 10;
        } else if (word == "cf" && hasParameter) {
            const auto index = static_cast<size_t>(value);
            const bool known = value >= 0 && index < m_colours.size() && m_colours[index];
            // An index that is negative, past the table or an empty entry means the automatic
            // colour. The colour is then set to 0, so that automatic formats do not differ by a
            // leftover value.
            format.effects = known ? format.effects & ~kAutoColour : format.effects | kAutoColour;
            format.colour = known ? *m_colours[index] : 0;
        } else if (word == "b") {
            toggle(kBold);
        } else if (word == "i") {
            toggle(kItalic);
        } else if (word == "ul") {
            toggle(kUnderline);
        } else if (word == "ulnone") {
            format.effects &= ~kUnderline;
        } else if (word == "strike") {
            toggle(kStrikeOut);
        } else if (word == "plain") {
            // Resets the character format only; the alignment belongs to \pard.
            format = m_standard;
        } else if (word == "pard") {
            group.alignment = PFA_LEFT;
        } else if (word == "ql" || word == "qj" || word == "qd") {
            // Justified and distributed paragraphs become left-aligned, since only left, centre
            // and right are kept.
            group.alignment = PFA_LEFT;
        } else if (word == "qc") {
            group.alignment = PFA_CENTER;
        } else if (word == "qr") {
            group.alignment = PFA_RIGHT;
        } else if (word == "par" || word == "line" || word == "sect" || word == "page") {
            // Line, section and page breaks all become paragraph ends, so Write gives them back as
            // \par.
            Character(u'\r');
        } else if (word == "tab") {
            Character(u'\t');
        } else if (const char16_t named = NamedCharacter(word); named != 0) {
            Character(named);
        }
    }

    // Returns 0 for a word that names no character, and Word then ignores it.
    static char16_t NamedCharacter(std::string_view word)
    {
        static constexpr std::pair<std::string_view, char16_t> kNamed[] = {
            {"emdash", u'\u2014'}, {"endash", u'\u2013'}, {"bullet", u'\u2022'}, {"lquote", u'\u2018'},
            {"rquote", u'\u2019'}, {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'}, {"emspace", u'\u2003'},
            {"enspace", u'\u2002'}, {"qmspace", u'\u2005'}};
        for (const auto& [name, c] : kNamed)
            if (name == word)
                return c;
        return 0;
    }

    void FontWord(std::string_view word, bool hasParameter, long value)
    {
        if (word == "f" && hasParameter) {
            // A new \f closes an entry that lacked its ';'.
            if (m_fontNumber >= 0)
                EndFontEntry();
            // Negative numbers become 0, because -1 marks that no entry is open.
            m_fontNumber = std::max<long>(value, 0);
        } else if (word == "fcharset" && hasParameter) {
            m_fontCharSet = static_cast<BYTE>(std::clamp<long>(value, 0, 255));
        }
    }

    void ColourWord(std::string_view word, long value)
    {
        // A COLORREF holds red in the low byte, then green, then blue: \red255\green128\blue0
        // gives 0x0080FF. A component not named stays 0.
        const auto component = static_cast<COLORREF>(std::clamp<long>(value, 0, 255));
        if (word == "red")
            m_colour = (m_colour & 0xFFFF00) | component;
        else if (word == "green")
            m_colour = (m_colour & 0xFF00FF) | (component << 8);
        else if (word == "blue")
            m_colour = (m_colour & 0x00FFFF) | (component << 16);
        else
            return;
        // Tells black, given as \red0\green0\blue0, from an empty entry, though both have the
        // value 0.
        m_colourGiven = true;
    }

    // A view only: the caller's bytes must outlive the reader. Read keeps to this by running it
    // within a single call.
    std::string_view m_bytes;
    size_t m_at = 0;
    size_t m_most;
    // The caller's format, with the font replaced once the document's default font is known.
    CharacterFormat m_standard;
    CodePage m_codePage;
    long m_codePageNumber = kWesternCodePage;
    std::vector<GroupState> m_groups;
    Document m_document;
    int m_pendingSkip = 0;
    WORD m_paragraphAlignment = PFA_LEFT; // of the last text of the paragraph being read
    bool m_paragraphHasText = false;
    WORD m_rootAlignment = PFA_LEFT;
    // Stays -1 without a \deff. No font is stored under a negative number, so the caller's own
    // face then stands.
    long m_defaultFont = -1;
    std::map<long, FontEntry> m_fonts;
    long m_fontNumber = -1;
    BYTE m_fontCharSet = 0;
    std::u16string m_face;
    std::vector<std::optional<COLORREF>> m_colours;
    COLORREF m_colour = 0;
    bool m_colourGiven = false;
};

// ---- Writing ----

// The Western code page's byte for a character above 0x7F, or 0 when it has none.
unsigned char WesternByte(char16_t c)
{
    // From 0xA0 up the byte equals the character; below that the table is searched, so U+20AC, its
    // first entry, gives 0x80.
    if (c >= 0xA0 && c <= 0xFF)
        return static_cast<unsigned char>(c);
    for (int i = 0; i < 32; ++i)
        if (kWesternHigh[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

void WriteCharacter(std::string& out, char16_t c)
{
    char buffer[16];
    if (c == u'\\' || c == u'{' || c == u'}') {
        out += '\\';
        out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
        out += static_cast<char>(c);
    } else if (const unsigned char byte = c >= 0x80 ? WesternByte(c) : 0; byte != 0) {
        std::snprintf(buffer, sizeof buffer, "\\'%02x", byte);
        out += buffer;
    } else {
        std::snprintf(buffer, sizeof buffer, "\\u%d?", static_cast<int>(static_cast<int16_t>(c)));
        out += buffer;
    }
}

void WriteText(std::string& out, const CString& text)
{
    // A ';' would end the font entry early, so it is replaced within the name.
    for (int i = 0; i < text.GetLength(); ++i)
        WriteCharacter(out, text[i] == u';' ? u'?' : text[i]);
}

// Returns the position of the value and appends it if it is new, so indexes already handed out
// stay valid.
template <class T>
size_t IndexOf(std::vector<T>& list, const T& value)
{
    const auto found = std::find(list.begin(), list.end(), value);
    if (found != list.end())
        return static_cast<size_t>(found - list.begin());
    list.push_back(value);
    return list.size() - 1;
}

void WriteAlignment(std::string& out, WORD alignment)
{
    // \pard comes first because alignment otherwise carries over from the paragraph before; left
    // needs no further word.
    out += "\\pard";
    if (alignment == PFA_CENTER)
        out += "\\qc";
    else if (alignment == PFA_RIGHT)
        out += "\\qr";
    // Ends the control word. When the format does not change, text follows directly and its first
    // letters would be read as part of the word.
    out += ' ';
}

} // namespace

std::optional<Document> Read(std::string_view bytes, size_t maxCharacters, const CharacterFormat& standard)
{
    return Reader(bytes, maxCharacters, standard).Run();
}

// Needs two passes over the formats, since the font and colour tables stand before the text that
// refers to them. The last paragraph gets no \par, so reading the result back gives no extra empty
// one.
std::string Write(const Document& document)
{
    std::vector<std::pair<CString, BYTE>> fonts;
    std::vector<COLORREF> colours;
    for (const CharacterFormat& format : document.formats) {
        IndexOf(fonts, std::pair(format.face, format.charSet));
        if ((format.effects & kAutoColour) == 0)
            IndexOf(colours, format.colour);
    }
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    char buffer[64];
    for (size_t i = 0; i < fonts.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "{\\f%zu\\fnil\\fcharset%u ", i, static_cast<unsigned>(fonts[i].second));
        out += buffer;
        WriteText(out, fonts[i].first);
        out += ";}";
    }
    // The lone ';' is entry 0, the automatic colour; the document's colours follow from index 1.
    out += "}\n{\\colortbl ;";
    for (COLORREF colour : colours) {
        std::snprintf(buffer, sizeof buffer, "\\red%u\\green%u\\blue%u;", static_cast<unsigned>(GetRValue(colour)),
                      static_cast<unsigned>(GetGValue(colour)), static_cast<unsigned>(GetBValue(colour)));
        out += buffer;
    }
    out += "}\n";
    size_t paragraph = 0;
    // Paragraphs without an alignment of their own are written as left-aligned.
    auto alignment = [&] { return paragraph < document.alignments.size() ? document.alignments[paragraph] : WORD(PFA_LEFT); };
    WriteAlignment(out, alignment());
    const CharacterFormat* last = nullptr;
    // Stops at the shorter list, so a character without a format is not written.
    for (size_t i = 0; i < document.text.size() && i < document.formats.size(); ++i) {
        const char16_t c = document.text[i];
        const CharacterFormat& format = document.formats[i];
        // Every change of format restates all its properties, with \b0 and the like for those that
        // are off. No groups are needed to undo anything.
        if (last == nullptr || !(*last == format)) {
            // The first pass has entered every font and colour, so these lookups only find and
            // never append; the tables are already written out.
            const size_t font = IndexOf(fonts, std::pair(format.face, format.charSet));
            // The + 1 steps over the automatic entry: the first colour in the list is \cf1.
            const size_t colour = (format.effects & kAutoColour) != 0 ? 0 : IndexOf(colours, format.colour) + 1;
            // Twips go back to half points and a remainder is lost: 245 is written as \fs24 and
            // reads back as 240.
            std::snprintf(buffer, sizeof buffer, "\\f%zu\\fs%ld\\cf%zu", font, static_cast<long>(format.height / 10), colour);
            out += buffer;
            out += (format.effects & kBold) != 0 ? "\\b" : "\\b0";
            out += (format.effects & kItalic) != 0 ? "\\i" : "\\i0";
            out += (format.effects & kUnderline) != 0 ? "\\ul" : "\\ulnone";
            // The closing space keeps the text that follows from being read as part of the word.
            out += (format.effects & kStrikeOut) != 0 ? "\\strike " : "\\strike0 ";
            last = &format;
        }
        if (c == u'\r') {
            out += "\\par\n";
            // Moves on before the next \pard is written, so that it carries the alignment of the
            // paragraph now starting.
            ++paragraph;
            WriteAlignment(out, alignment());
        } else if (c == u'\t') {
            out += "\\tab ";
        } else {
            WriteCharacter(out, c);
        }
    }
    out += "}\n";
    return out;
}

} // namespace RichText
