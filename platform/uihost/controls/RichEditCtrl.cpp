// Rich edit controls: the text with a format a character, rows laid out by measuring each
// character in its format (wrapping at spaces in multi-line controls), editing by keys and
// mouse, the clipboard, one level of undo, plain-text streams, and the notifications the event
// mask asks for.
#include "platform/uihost/controls/RichEditCtrl.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <optional>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/core/Unicode.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ole/ClipboardFormats.h"
#include "platform/uihost/controls/ControlClasses.h"
#include "platform/uihost/controls/ControlState.h"
#include "platform/uihost/controls/RichText.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/ThinEdge.h"

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

namespace {

// Limits count UTF-16 code units, with a paragraph mark as one.
constexpr int kDefaultLimit = 32767;
constexpr int kEmptyLimit = 65536; // what a limit of 0 means
// 16,777,216 code units. It caps what a limit message can set and how far a caller's text is
// scanned for its ending zero.
constexpr int kMaxLimit = 1 << 24;
// Bytes offered to a stream callback in one call.
constexpr LONG kStreamChunk = 4096;
// Pixels kept free at the left and right of the rows.
constexpr int kMargin = 2;

// What a range of characters looks like.
using Format = RichText::CharacterFormat;

// All that one undo step brings back. The three containers are saved together because their sizes
// depend on each other.
struct Snapshot {
    std::u16string text;
    std::vector<Format> formats;
    std::vector<WORD> alignments;
    int anchor = 0, caret = 0;
};

// The state of one control. Code that changes the text keeps three rules: formats has one entry
// for each code unit, alignments has one entry more than there are marks, and anchor and caret lie
// within 0 and the text length.
struct RichState {
    std::u16string text;          // paragraphs end in '\r'
    std::vector<Format> formats;  // one a character
    std::vector<WORD> alignments{PFA_LEFT}; // one a paragraph
    // The format for text that comes without one: plain text set as a whole, and typing into an
    // empty control.
    Format standard{CFE_AUTOCOLOR};
    bool hasInsertFormat = false; // a format set on an empty selection, for what is typed next
    Format insertFormat;
    // The anchor stays put while a selection is extended and the caret moves, so the anchor may be
    // the larger of the two. Use Start and End for an ordered range.
    int anchor = 0, caret = 0;
    int limit = kDefaultLimit;
    bool modified = false, readOnly = false, hideSelection = false, selecting = false;
    DWORD eventMask = ENM_NONE;
    // While this is true Paint takes a system colour and ignores the stored background.
    bool systemBackground = true;
    COLORREF background = 0;
    // The index of the first row shown. It counts laid-out rows, so a change of text or width can
    // leave it past the last row; RowTop and ScrollToCaret clamp it for that reason.
    int topRow = 0;
    bool hasUndo = false;
    Snapshot undo;
};

// The states by window. An entry is dropped on WM_NCDESTROY.
ControlStateTable<RichState> g_states;

RichState& State(HWND hwnd) { return g_states.Get(hwnd); }

int Start(const RichState& s) { return std::min(s.anchor, s.caret); }
int End(const RichState& s) { return std::max(s.anchor, s.caret); }
int Length(const RichState& s) { return static_cast<int>(s.text.size()); }

// Text from outside: "\r\n" and "\n" become '\r'.
std::u16string Paragraphs(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Steps onto the line feed of a pair, which the next line then turns into the single mark:
        // "a\r\nb\nc" becomes "a\rb\rc". A lone '\r' stays as it is.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        out += text[i] == u'\n' ? u'\r' : text[i];
    }
    return out;
}

// The way out, for callers and the clipboard: "a\rb" becomes "a\r\nb". The result is longer than
// the control's text by one unit for each mark.
std::u16string WithLineFeeds(std::u16string_view text)
{
    std::u16string out;
    for (char16_t c : text) {
        out += c;
        if (c == u'\r')
            out += u'\n';
    }
    return out;
}

// A caller's zero-ended text, read no further than the largest limit.
std::u16string_view Bounded(LPCTSTR text)
{
    // Null gives an empty view. The view points into the caller's memory, so it must be copied
    // before the message returns; the callers here pass it straight to Paragraphs, which copies.
    size_t length = 0;
    while (text != nullptr && length < static_cast<size_t>(kMaxLimit) && text[length] != 0)
        ++length;
    return text != nullptr ? std::u16string_view(text, length) : std::u16string_view();
}

// ---- Formats ----

Format FromCharFormat(Format base, const CHARFORMAT& cf)
{
    // Changes only the effects that the mask names. With a bold italic base, a mask of CFM_BOLD
    // and no effects, bold goes and italic stays.
    for (const auto& [mask, bit] : {std::pair<DWORD, DWORD>{CFM_BOLD, CFE_BOLD}, {CFM_ITALIC, CFE_ITALIC},
                                    {CFM_UNDERLINE, CFE_UNDERLINE}, {CFM_STRIKEOUT, CFE_STRIKEOUT}})
        if ((cf.dwMask & mask) != 0)
            base.effects = (base.effects & ~bit) | (cf.dwEffects & bit);
    if ((cf.dwMask & CFM_COLOR) != 0) {
        // The automatic colour is an effect bit, but the colour mask governs it. The explicit
        // colour is stored as well, and Paint ignores it while the bit is set.
        base.effects = (base.effects & ~static_cast<DWORD>(CFE_AUTOCOLOR)) | (cf.dwEffects & CFE_AUTOCOLOR);
        base.colour = cf.crTextColor;
    }
    // A height of zero or less leaves the old one; others are brought into the range that RichText
    // allows.
    if ((cf.dwMask & CFM_SIZE) != 0 && cf.yHeight > 0)
        base.height = std::clamp<LONG>(cf.yHeight, RichText::kSmallestHeight, RichText::kLargestHeight);
    if ((cf.dwMask & CFM_FACE) != 0) {
        // Reads at most 31 characters, so a name without an ending zero is not followed beyond
        // that. An empty name keeps the old face.
        int length = 0;
        while (length < 31 && cf.szFaceName[length] != 0)
            ++length;
        if (length > 0)
            base.face = CString(cf.szFaceName, length);
    }
    if ((cf.dwMask & CFM_CHARSET) != 0)
        base.charSet = cf.bCharSet;
    return base;
}

// Fills cf from the formats of a range; the mask keeps only what the whole range shares.
DWORD ToCharFormat(const std::vector<Format>& range, CHARFORMAT& cf)
{
    // The range must hold at least one format, since the first one supplies the values. ReadFormat
    // keeps to this by passing a single format when the selection is empty.
    const Format& first = range.front();
    DWORD mask = CFM_ALL | CFM_CHARSET;
    for (const Format& f : range) {
        // If the first character is bold and a later one is not, CFM_BOLD leaves the mask, while
        // dwEffects still shows the first character's bold. A caller must therefore read the mask
        // before the values.
        for (const auto& [m, bit] : {std::pair<DWORD, DWORD>{CFM_BOLD, CFE_BOLD}, {CFM_ITALIC, CFE_ITALIC},
                                     {CFM_UNDERLINE, CFE_UNDERLINE}, {CFM_STRIKEOUT, CFE_STRIKEOUT}})
            if ((f.effects & bit) != (first.effects & bit))
                mask &= ~m;
        if (f.height != first.height)
            mask &= ~static_cast<DWORD>(CFM_SIZE);
        if (f.colour != first.colour || (f.effects & CFE_AUTOCOLOR) != (first.effects & CFE_AUTOCOLOR))
            mask &= ~static_cast<DWORD>(CFM_COLOR);
        if (f.face != first.face)
            mask &= ~static_cast<DWORD>(CFM_FACE);
    }
    cf.dwMask = mask;
    cf.dwEffects = first.effects;
    cf.yHeight = first.height;
    cf.yOffset = 0;
    cf.crTextColor = first.colour;
    cf.bCharSet = first.charSet;
    // Cleared first, so a name cut to 31 characters still ends in a zero.
    std::memset(cf.szFaceName, 0, sizeof cf.szFaceName);
    std::copy_n(first.face.GetString(), std::min(first.face.GetLength(), 31), cf.szFaceName);
    return mask;
}

// The caller owns the font it gets; here that is FontCache.
HFONT CreateFormatFont(const Format& f)
{
    LOGFONT font{};
    // Heights are in twips, 1440 to the inch, and the screen is taken as 96 pixels to the inch;
    // adding 720 rounds to the nearest pixel. 200 twips give (19200 + 720) / 1440 = 13. The minus
    // sign asks for a character height rather than a cell height.
    font.lfHeight = -static_cast<LONG>((f.height * 96 + 720) / 1440);
    font.lfWeight = (f.effects & CFE_BOLD) != 0 ? FW_BOLD : FW_NORMAL;
    font.lfItalic = (f.effects & CFE_ITALIC) != 0;
    font.lfUnderline = (f.effects & CFE_UNDERLINE) != 0;
    font.lfStrikeOut = (f.effects & CFE_STRIKEOUT) != 0;
    font.lfCharSet = f.charSet;
    std::copy_n(f.face.GetString(), std::min(f.face.GetLength(), LF_FACESIZE - 1), font.lfFaceName);
    return CreateFontIndirect(&font);
}

// The fonts of one layout or paint pass, made once a format.
class FontCache {
public:
    FontCache() = default;
    // Copying is ruled out because two caches with the same handles would both delete them.
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache()
    {
        // A font must not be selected into a DC when it is deleted, so Layout and Paint put the
        // earlier font back before the cache goes.
        for (auto& entry : m_fonts)
            DeleteObject(entry.second);
    }
    HFONT Get(const Format& f)
    {
        // A linear search will do, as the list holds only the distinct formats met in one pass.
        // The handle stays owned by the cache and must not outlive it.
        for (auto& entry : m_fonts)
            if (entry.first == f)
                return entry.second;
        m_fonts.emplace_back(f, CreateFormatFont(f));
        return m_fonts.back().second;
    }

private:
    std::vector<std::pair<Format, HFONT>> m_fonts;
};

// The format new text takes at `at`: the one set for typing, else the character before's.
Format FormatAt(const RichState& s, int at)
{
    if (s.hasInsertFormat)
        return s.insertFormat;
    // In text whose first character is bold, position 1 gives bold. Position 0 has nothing before
    // it and takes the first character's format, and empty text falls through to the standard one.
    if (at > 0 && at <= Length(s))
        return s.formats[static_cast<size_t>(at - 1)];
    if (!s.formats.empty())
        return s.formats.front();
    return s.standard;
}

// ---- Layout ----

// A character outside the basic plane is two code units; the caret never stands between them.
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The code units of the character that starts at i: 2 for a surrogate pair, else 1.
int UnitsAt(const std::u16string& text, size_t i)
{
    // A high surrogate with no low one after it counts as a single unit, so damaged text still
    // moves forward. For the pair D83D DE00 the answer is 2 at the first unit and 1 at the second.
    return i + 1 < text.size() && IsHighSurrogate(text[i]) && IsLowSurrogate(text[i + 1]) ? 2 : 1;
}

// The second half of a pair, where no caret stands.
bool InsidePair(const std::u16string& text, int at)
{
    // The bounds are tested before the text is indexed, so 0 and the text length are valid
    // arguments and give false.
    return at > 0 && static_cast<size_t>(at) < text.size() && IsLowSurrogate(text[static_cast<size_t>(at)]) &&
           IsHighSurrogate(text[static_cast<size_t>(at - 1)]);
}

// One displayed line. The list x has end - start + 1 entries, so the character at start + k lies
// between x[k] and x[k + 1], and an empty row still has one edge for the caret.
struct Row {
    int start = 0, end = 0; // characters, the paragraph mark not included
    // Pixels from the top of the first row, not of the view; callers subtract the top of the first
    // visible row.
    int top = 0, height = 0, ascent = 0;
    std::vector<int> x;     // the left edge of each character and the row's end
};

struct Measures {
    int width = 0, height = 0, ascent = 0;
};

// Splits the text into rows, paragraph by paragraph, measuring each character in its own format.
// There is at least one row, even for empty text, and a text that ends in a mark gets an empty
// last row, so the caret has a row to stand in. RowOf and PositionAt rely on the list not being
// empty.
std::vector<Row> Layout(HWND hwnd, const RichState& s, FontCache& fonts, HDC dc)
{
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const DWORD style = ControlStyle(hwnd);
    // Rows wrap only in a multi-line control that does not scroll sideways; otherwise a row ends
    // only at a paragraph mark.
    const bool wrap = (style & ES_MULTILINE) != 0 && (style & (ES_AUTOHSCROLL | WS_HSCROLL)) == 0;
    const int width = std::max<int>(client.right - 2 * kMargin, 1);
    // Puts the earlier font back after each measurement, so no cached font stays selected. A null
    // character asks for the font's height and ascent alone, as an empty row needs.
    auto measure = [&](const Format& format, const char16_t* ch, int units = 1) {
        HGDIOBJ old = SelectObject(dc, fonts.Get(format));
        SIZE size{0, 0};
        if (ch != nullptr)
            GetTextExtentPoint32(dc, ch, units, &size);
        TEXTMETRIC metrics{};
        GetTextMetrics(dc, &metrics);
        SelectObject(dc, old);
        return Measures{size.cx, metrics.tmHeight, metrics.tmAscent};
    };
    std::vector<Row> rows;
    int top = 0, i = 0;
    size_t paragraph = 0;
    const int length = Length(s);
    while (true) {
        Row row;
        row.start = i;
        row.top = top;
        row.x.push_back(kMargin);
        // The last space that fitted in this row, or -1 when there is none to break at.
        int lastSpace = -1;
        while (i < length && s.text[static_cast<size_t>(i)] != u'\r') {
            // A pair is measured whole; its second half adds no width.
            const int units = InsidePair(s.text, i) ? 0 : UnitsAt(s.text, static_cast<size_t>(i));
            const Measures m = units == 0 ? Measures{0, 0, 0}
                                          : measure(s.formats[static_cast<size_t>(i)], &s.text[static_cast<size_t>(i)], units);
            // The test on row.start lets a row take its first character however narrow the window
            // is. Without it, a character wider than the window would make empty rows for ever.
            if (wrap && row.x.back() + m.width > kMargin + width && i > row.start) {
                // Goes back to just after the last space. In "ab cd" where 'd' does not fit,
                // lastSpace is 2, x keeps four edges and i becomes 3, so the next row starts at
                // 'c'. With no space in the row, the break falls before the character that did not
                // fit.
                if (lastSpace >= row.start) {
                    row.x.resize(static_cast<size_t>(lastSpace + 1 - row.start + 1));
                    i = lastSpace + 1;
                }
                break;
            }
            if (s.text[static_cast<size_t>(i)] == u' ')
                lastSpace = i;
            // The row is as tall as its tallest character, and its largest ascent gives the common
            // baseline that Paint draws on.
            row.height = std::max(row.height, m.height);
            row.ascent = std::max(row.ascent, m.ascent);
            row.x.push_back(row.x.back() + m.width);
            ++i;
        }
        // Taken from the number of edges, which is right after a step back to a space too: four
        // edges from start 0 give end 3.
        row.end = row.start + static_cast<int>(row.x.size()) - 1;
        // Nothing was measured in an empty row, so it takes the height of the format that typing
        // there would use.
        if (row.height == 0) {
            const Measures m = measure(FormatAt(s, row.start), nullptr);
            row.height = m.height;
            row.ascent = m.ascent;
        }
        top += row.height;
        const WORD alignment = paragraph < s.alignments.size() ? s.alignments[paragraph] : WORD(PFA_LEFT);
        if (alignment == PFA_CENTER || alignment == PFA_RIGHT) {
            // Never below 0, so a row wider than the window stays at the left margin. With a width
            // of 100 and a row ending at 42, room is 2 + 100 - 42 = 60: a centred row moves by 30,
            // a right-aligned one by 60.
            const int room = std::max(kMargin + width - row.x.back(), 0);
            for (int& x : row.x)
                x += alignment == PFA_CENTER ? room / 2 : room;
        }
        const bool paragraphEnd = i < length && s.text[static_cast<size_t>(i)] == u'\r';
        rows.push_back(std::move(row));
        // The mark belongs to no row: the row ends at its position and the next starts one after
        // it. The loop goes on even when the mark was the last character, which makes the empty
        // last row. A wrapped row leaves the paragraph number alone.
        if (paragraphEnd) {
            ++i;
            ++paragraph;
        }
        else if (i >= length)
            break;
    }
    return rows;
}

// Lays the text out afresh and gives the rows to the callable. The rows end with the call, so the
// callable must return a value and not a reference into them. Each use measures the whole text, so
// take all that is needed from one layout.
template <class Use>
auto WithLayout(HWND hwnd, Use use)
{
    FontCache fonts;
    HDC dc = CreateCompatibleDC(nullptr);
    std::vector<Row> rows = Layout(hwnd, State(hwnd), fonts, dc);
    auto result = use(rows);
    DeleteDC(dc);
    return result;
}

// The first position of a wrapped row counts as that row, not as the end of the one before: with
// rows starting at 0 and 3, position 2 is in row 0 and position 3 in row 1. Positions past the
// text fall in the last row.
int RowOf(const std::vector<Row>& rows, int position)
{
    for (size_t r = 0; r + 1 < rows.size(); ++r)
        if (position < rows[r + 1].start)
            return static_cast<int>(r);
    return static_cast<int>(rows.size()) - 1;
}

// Clamps the row, so a topRow left over from a longer text gives the last row's top.
int RowTop(const std::vector<Row>& rows, int row)
{
    return rows.empty() ? 0 : rows[static_cast<size_t>(std::clamp(row, 0, static_cast<int>(rows.size()) - 1))].top;
}

int PositionAt(const std::vector<Row>& rows, int topRow, POINT pt)
{
    // Turns the client coordinate into a layout one. Points above the first row then fall in it,
    // and points below the last row in the last.
    const int y = pt.y + RowTop(rows, topRow);
    size_t r = 0;
    while (r + 1 < rows.size() && y >= rows[r].top + rows[r].height)
        ++r;
    const Row& row = rows[r];
    // The nearer edge wins. With edges at 2, 10 and 20, an x of 5 lies before the middle of the
    // first character (6) and gives its start, 6 gives the position after it, and 15 or more gives
    // the row's end.
    for (size_t k = 0; k + 1 < row.x.size(); ++k)
        if (pt.x < (row.x[k] + row.x[k + 1]) / 2)
            return row.start + static_cast<int>(k);
    return row.end;
}

// As PositionAt, never between the halves of a pair.
int CharacterAt(const RichState& s, const std::vector<Row>& rows, int topRow, POINT pt)
{
    const int at = PositionAt(rows, topRow, pt);
    return InsidePair(s.text, at) ? at - 1 : at;
}

// ---- Changes ----

void NotifySelection(HWND hwnd)
{
    const RichState& s = State(hwnd);
    if ((s.eventMask & ENM_SELCHANGE) == 0)
        return;
    SELCHANGE change;
    // Reported in ascending order, whichever way the selection was made.
    change.chrg = CHARRANGE{Start(s), End(s)};
    change.seltyp = Start(s) == End(s) ? SEL_EMPTY : SEL_TEXT;
    SendNotifyToParent(hwnd, EN_SELCHANGE, change.nmhdr);
}

// EN_UPDATE goes out before EN_CHANGE. The parent may destroy the window or change the mask while
// it handles the first, so both are looked at again before the second.
void NotifyChange(HWND hwnd)
{
    if ((State(hwnd).eventMask & ENM_UPDATE) != 0)
        NotifyControlParent(hwnd, EN_UPDATE);
    if (::IsWindow(hwnd) && (State(hwnd).eventMask & ENM_CHANGE) != 0)
        NotifyControlParent(hwnd, EN_CHANGE);
}

// Moves the first visible row by as little as brings the caret's row into view. A caret above the
// view makes its own row the top one.
void ScrollToCaret(HWND hwnd)
{
    RECT client{};
    ::GetClientRect(hwnd, &client);
    RichState& s = State(hwnd);
    s.topRow = WithLayout(hwnd, [&](std::vector<Row>& rows) {
        const int row = RowOf(rows, s.caret);
        int top = std::clamp(s.topRow, 0, static_cast<int>(rows.size()) - 1);
        if (row < top)
            return row;
        const Row& last = rows[static_cast<size_t>(row)];
        // With rows 20 high, a client height of 60 and the caret in row 4, whose bottom is at 100,
        // the top moves from 0 to 2, where 100 - 40 fits. Stopping at the caret's row shows a row
        // taller than the window from its top.
        while (top < row && last.top + last.height - RowTop(rows, top) > client.bottom)
            ++top;
        return top;
    });
}

// The common path for selecting by key, mouse or message. Positions out of range are clamped, so
// callers may pass what they were given.
void SetSelection(HWND hwnd, int anchor, int caret)
{
    RichState& s = State(hwnd);
    anchor = std::clamp(anchor, 0, Length(s));
    caret = std::clamp(caret, 0, Length(s));
    // An unchanged selection sends no notification and keeps a format set for typing.
    if (anchor == s.anchor && caret == s.caret)
        return;
    s.anchor = anchor;
    s.caret = caret;
    // That format belonged to the old caret position. It must not turn up in text typed elsewhere.
    s.hasInsertFormat = false;
    ScrollToCaret(hwnd);
    ::InvalidateRect(hwnd, nullptr, TRUE);
    // Sent last, when the state is complete, because the parent may call back into the control.
    NotifySelection(hwnd);
}

// Counts the marks before the position: in "a\rb", positions 0 and 1 are in paragraph 0 and
// position 2 is in paragraph 1. The position must lie within the text.
int ParagraphOf(const RichState& s, int position)
{
    return static_cast<int>(std::count(s.text.begin(), s.text.begin() + position, u'\r'));
}

// The paragraphs' alignments once [start, end) holds `insert`: each paragraph the insert ends
// takes the given alignment (else the first touched paragraph's), and the one after keeps the
// alignment of the paragraph that held `end`.
void ReplaceAlignments(RichState& s, int start, int end, std::u16string_view insert, const std::vector<WORD>* given)
{
    // Must run while the text still holds the old marks, since the paragraph numbers are counted
    // from them. The resize brings the list to one entry a paragraph before it is indexed.
    s.alignments.resize(static_cast<size_t>(std::count(s.text.begin(), s.text.end(), u'\r')) + 1, PFA_LEFT);
    const auto first = static_cast<size_t>(ParagraphOf(s, start));
    const auto last = static_cast<size_t>(ParagraphOf(s, end));
    const WORD own = s.alignments[first];
    std::vector<WORD> inserted;
    // Each mark in the insert ends one paragraph and so adds one entry. Enter pressed in a centred
    // paragraph adds one centred entry, which leaves both halves centred.
    for (char16_t c : insert)
        if (c == u'\r')
            inserted.push_back(given != nullptr && inserted.size() < given->size() ? (*given)[inserted.size()] : own);
    // Drops the paragraphs whose marks are replaced. In "a\rb\rc", replacing positions 1 to 4 with
    // "x" gives first 0 and last 2; two entries go and the joined paragraph keeps the alignment of
    // "c".
    s.alignments.erase(s.alignments.begin() + static_cast<std::ptrdiff_t>(first),
                       s.alignments.begin() + static_cast<std::ptrdiff_t>(last));
    s.alignments.insert(s.alignments.begin() + static_cast<std::ptrdiff_t>(first), inserted.begin(), inserted.end());
}

// Puts text over the selection, within the limit; false when nothing changed. The text takes
// the given formats and paragraph alignments, else the format at the selection.
bool Replace(HWND hwnd, std::u16string insert, bool undoable, const RichText::Document* formatted = nullptr)
{
    RichState& s = State(hwnd);
    const int start = Start(s), end = End(s);
    // What the limit leaves once the selection is gone: with a limit of 10, a length of 8 and 3
    // selected, 5 units fit.
    const int room = s.limit - (Length(s) - (end - start));
    if (static_cast<int>(insert.size()) > room) {
        // Room is negative when the limit was set below the present length. Nothing can be
        // inserted then, but a selection is still deleted.
        insert.resize(static_cast<size_t>(std::max(room, 0)));
        NotifyControlParent(hwnd, EN_MAXTEXT);
    }
    RichState& now = State(hwnd);
    // Returning here leaves the undo snapshot as it was, so a key that changes nothing costs no
    // undo.
    if (insert.empty() && start == end)
        return false;
    if (undoable) {
        // Taken before any change. It replaces the earlier snapshot, as there is only one level.
        now.undo = Snapshot{now.text, now.formats, now.alignments, now.anchor, now.caret};
        now.hasUndo = true;
    }
    // The order matters from here on: the alignments need the old text.
    ReplaceAlignments(now, start, end, insert, formatted != nullptr ? &formatted->alignments : nullptr);
    // Read before the old formats are erased. When text is replaced from position 0, the first
    // replaced character's format thus carries over to the new text.
    const Format format = FormatAt(now, start);
    now.text.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), insert);
    // Formats are erased and inserted at the same places as the text, which keeps one format for
    // each code unit.
    now.formats.erase(now.formats.begin() + start, now.formats.begin() + end);
    // The insert may have been cut to the limit, so only as many formats are taken as there are
    // characters left. A list that is too short is not used at all.
    if (formatted != nullptr && formatted->formats.size() >= insert.size())
        now.formats.insert(now.formats.begin() + start, formatted->formats.begin(),
                           formatted->formats.begin() + static_cast<std::ptrdiff_t>(insert.size()));
    else
        now.formats.insert(now.formats.begin() + start, insert.size(), format);
    now.anchor = now.caret = start + static_cast<int>(insert.size());
    now.hasInsertFormat = false;
    now.modified = true;
    ScrollToCaret(hwnd);
    ::InvalidateRect(hwnd, nullptr, TRUE);
    // The notifications come after all state is in place. The parent may destroy the window in the
    // first, hence the test before the second.
    NotifyChange(hwnd);
    if (::IsWindow(hwnd))
        NotifySelection(hwnd);
    return true;
}

// Replaces everything; the text takes the given formats and alignments, else the standard format.
void SetAllText(HWND hwnd, std::u16string text, const RichText::Document* formatted = nullptr)
{
    RichState& s = State(hwnd);
    // Text over the limit is cut here without EN_MAXTEXT, unlike in Replace.
    if (static_cast<int>(text.size()) > s.limit)
        text.resize(static_cast<size_t>(s.limit));
    s.text = std::move(text);
    // Starts from left for every paragraph, so paragraphs for which the document gives no
    // alignment have a valid one.
    s.alignments.assign(static_cast<size_t>(std::count(s.text.begin(), s.text.end(), u'\r')) + 1, PFA_LEFT);
    if (formatted != nullptr && formatted->formats.size() >= s.text.size()) {
        s.formats.assign(formatted->formats.begin(), formatted->formats.begin() + static_cast<std::ptrdiff_t>(s.text.size()));
        std::copy_n(formatted->alignments.begin(), std::min(formatted->alignments.size(), s.alignments.size()),
                    s.alignments.begin());
    } else {
        s.formats.assign(s.text.size(), s.standard);
    }
    s.anchor = s.caret = 0;
    s.topRow = 0;
    // New content counts as unmodified, and the old snapshot is dropped because it belongs to the
    // text just replaced.
    s.hasInsertFormat = s.hasUndo = s.modified = false;
    ::InvalidateRect(hwnd, nullptr, TRUE);
    NotifyChange(hwnd);
}

// Only spaces and paragraph marks part words; tabs and punctuation belong to the word they touch.
bool IsWordBreak(char16_t c) { return c == u' ' || c == u'\r'; }

void ApplyFormat(HWND hwnd, WPARAM scope, const CHARFORMAT& cf)
{
    RichState& s = State(hwnd);
    // The standard format changes too, so text set later looks like the text already there.
    if ((scope & SCF_ALL) != 0) {
        for (Format& f : s.formats)
            f = FromCharFormat(f, cf);
        s.standard = FromCharFormat(s.standard, cf);
    } else if ((scope & SCF_SELECTION) != 0) {
        int start = Start(s), end = End(s);
        // An empty selection grows to the word around the caret: in "ab cd" with the caret at 4,
        // start goes to 3 and end to 5. The selection itself does not move. A caret with no word
        // beside it falls through to the typing format.
        if ((scope & SCF_WORD) != 0 && start == end) {
            while (start > 0 && !IsWordBreak(s.text[static_cast<size_t>(start - 1)]))
                --start;
            while (end < Length(s) && !IsWordBreak(s.text[static_cast<size_t>(end)]))
                ++end;
        }
        // There are no characters to change, so the format waits for the next insert. It builds on
        // FormatAt, which returns a format already waiting, so bold followed by italic gives both.
        if (start == end) {
            s.insertFormat = FromCharFormat(FormatAt(s, start), cf);
            s.hasInsertFormat = true;
        }
        for (int i = start; i < end; ++i)
            s.formats[static_cast<size_t>(i)] = FromCharFormat(s.formats[static_cast<size_t>(i)], cf);
        s.modified = s.modified || start != end;
    } else {
        // Any other scope changes only the standard format and leaves the present characters
        // alone.
        s.standard = FromCharFormat(s.standard, cf);
    }
    ::InvalidateRect(hwnd, nullptr, TRUE);
}

// The paragraphs from the selection's start to its end.
std::pair<size_t, size_t> SelectedParagraphs(const RichState& s)
{
    // Both numbers are included. A selection that ends just after a mark reaches into the next
    // paragraph: 0 to 2 in "a\rb" gives 0 and 1.
    return {static_cast<size_t>(ParagraphOf(s, Start(s))), static_cast<size_t>(ParagraphOf(s, End(s)))};
}

LRESULT ReadParagraphFormat(const RichState& s, PARAFORMAT* pf)
{
    if (pf == nullptr)
        return 0;
    const auto [first, last] = SelectedParagraphs(s);
    const WORD alignment = first < s.alignments.size() ? s.alignments[first] : WORD(PFA_LEFT);
    bool same = true;
    for (size_t p = first; p <= last && p < s.alignments.size(); ++p)
        same = same && s.alignments[p] == alignment;
    // The first paragraph's alignment is given even when the others differ; a mask of 0 tells the
    // caller that it does not hold for them all.
    pf->wAlignment = alignment;
    pf->dwMask = same ? PFM_ALIGNMENT : 0;
    return pf->dwMask;
}

LRESULT ApplyParagraphFormat(HWND hwnd, const PARAFORMAT* pf)
{
    if (pf == nullptr)
        return FALSE;
    // A request that names no alignment succeeds without doing anything.
    if ((pf->dwMask & PFM_ALIGNMENT) == 0)
        return TRUE;
    // Checked before any paragraph is touched, so a refused value changes nothing.
    if (pf->wAlignment != PFA_LEFT && pf->wAlignment != PFA_CENTER && pf->wAlignment != PFA_RIGHT)
        return FALSE;
    RichState& s = State(hwnd);
    const auto [first, last] = SelectedParagraphs(s);
    for (size_t p = first; p <= last && p < s.alignments.size(); ++p)
        s.alignments[p] = pf->wAlignment;
    ::InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

DWORD ReadFormat(HWND hwnd, WPARAM scope, CHARFORMAT& cf)
{
    const RichState& s = State(hwnd);
    if ((scope & SCF_SELECTION) == 0)
        return ToCharFormat({s.standard}, cf);
    // An empty selection reports what typing would produce, including a format that is waiting for
    // it.
    if (Start(s) == End(s))
        return ToCharFormat({FormatAt(s, Start(s))}, cf);
    return ToCharFormat(std::vector<Format>(s.formats.begin() + Start(s), s.formats.begin() + End(s)), cf);
}

// ---- Streams ----

// Rich text carries its formatting in the bytes, so it may take this many bytes a character.
constexpr size_t kRichBytesPerCharacter = 64;
// 64 MiB, the ceiling for large limits: at the largest limit, 64 bytes a character would come to 1
// GiB.
constexpr size_t kMaxRichBytes = size_t(1) << 26;

bool StreamUsable(EDITSTREAM* stream)
{
    if (stream == nullptr || stream->pfnCallback == nullptr)
        return false;
    // Cleared before the transfer, so an error found there afterwards comes from this one.
    stream->dwError = 0;
    return true;
}

// What the source gives, read no further than `most` bytes whatever it offers.
std::string ReadStream(EDITSTREAM& stream, size_t most)
{
    std::string bytes;
    std::vector<BYTE> buffer(static_cast<size_t>(kStreamChunk));
    // The size is tested between chunks, so the result can pass `most` by less than one chunk. The
    // text itself is cut to the limit later.
    while (bytes.size() < most) {
        LONG got = 0;
        const DWORD error = stream.pfnCallback(stream.dwCookie, buffer.data(), kStreamChunk, &got);
        // An error ends the reading, but the bytes already received are returned and the caller
        // uses them.
        if (error != 0) {
            stream.dwError = error;
            break;
        }
        if (got <= 0)
            break;
        // The count comes from the callback, so it is held to the size of the buffer it was given.
        bytes.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(std::min(got, kStreamChunk)));
    }
    return bytes;
}

// Takes its own copy of the bytes because the callback wants a pointer to writable memory.
void WriteStream(EDITSTREAM& stream, std::string bytes)
{
    size_t at = 0;
    while (at < bytes.size()) {
        const LONG count = static_cast<LONG>(std::min<size_t>(bytes.size() - at, static_cast<size_t>(kStreamChunk)));
        LONG taken = 0;
        const DWORD error = stream.pfnCallback(stream.dwCookie, reinterpret_cast<BYTE*>(bytes.data() + at), count, &taken);
        if (error != 0) {
            stream.dwError = error;
            break;
        }
        // A sink that takes nothing ends the transfer; going on would offer it the same bytes for
        // ever.
        if (taken <= 0)
            break;
        // A sink may take part of a chunk: if it takes 1000 of 4096 bytes, the next call starts at
        // byte 1000.
        at += static_cast<size_t>(std::min(taken, count));
    }
}

std::u16string DecodePlainText(const std::string& bytes, bool wide)
{
    if (!wide)
        return Unicode::Utf8ToUtf16(bytes);
    // Two bytes make a unit, so an odd last byte is dropped: 5 bytes give 2 units.
    std::u16string text(bytes.size() / 2, u'\0');
    // The low byte comes first, so 41 00 is 'A'. The casts to unsigned char keep bytes of 0x80 and
    // above from being sign-extended into the other half.
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return text;
}

LRESULT StreamIn(HWND hwnd, WPARAM format, EDITSTREAM* stream)
{
    if (!StreamUsable(stream))
        return 0;
    const RichState& s = State(hwnd);
    const bool rich = (format & SF_RTF) != 0, wide = (format & SF_UNICODE) != 0;
    const bool selection = (format & SFF_SELECTION) != 0;
    const auto limit = static_cast<size_t>(s.limit);
    // The reading limit in bytes, from the limit in characters. A limit of 100 allows 6400 + 4096
    // = 10496 bytes of rich text, 204 of UTF-16 and 404 of UTF-8.
    const size_t most = rich ? std::min(limit * kRichBytesPerCharacter + kStreamChunk, kMaxRichBytes)
                             : limit * (wide ? 2 : 4) + 4;
    const std::string bytes = ReadStream(*stream, most);
    std::optional<RichText::Document> document;
    if (rich) {
        // What stays outside the selection uses up part of the limit: with a limit of 100, a text
        // of 90 and 20 selected, 70 are kept and 30 may come in. The inner minimum stops the
        // subtraction from wrapping when the text is already over the limit.
        const size_t kept = s.text.size() - static_cast<size_t>(End(s) - Start(s));
        const size_t room = selection ? limit - std::min(limit, kept) : limit;
        document = RichText::Read(bytes, room, FormatAt(s, Start(s)));
        // Rich text that cannot be read leaves the control's text untouched. The caller sees 0 and
        // an error of all ones.
        if (!document) {
            stream->dwError = static_cast<DWORD>(-1);
            return 0;
        }
    } else {
        document.emplace();
        document->text = Paragraphs(DecodePlainText(bytes, wide));
    }
    // Null for plain text, which then takes the standard format, or the format at the selection
    // when it goes in there.
    const RichText::Document* formatted = rich ? &*document : nullptr;
    if (!selection) {
        SetAllText(hwnd, document->text, formatted);
        return Length(State(hwnd));
    }
    const int start = Start(State(hwnd));
    Replace(hwnd, document->text, false, formatted);
    // The caret stands right after the insert, so the difference is the number of units that went
    // in after any cut to the limit.
    return State(hwnd).caret - start;
}

// Returns the number of the control's own characters covered, with a mark as one. It is neither a
// byte count nor a sign that the sink took everything; errors are in dwError.
LRESULT StreamOut(HWND hwnd, WPARAM format, EDITSTREAM* stream)
{
    if (!StreamUsable(stream))
        return 0;
    const RichState& s = State(hwnd);
    const size_t start = (format & SFF_SELECTION) != 0 ? static_cast<size_t>(Start(s)) : 0;
    const size_t count = (format & SFF_SELECTION) != 0 ? static_cast<size_t>(End(s) - Start(s)) : s.text.size();
    // Only a view of the control's text. Both branches copy it before the first callback runs.
    const std::u16string_view part = std::u16string_view(s.text).substr(start, count);
    if ((format & SF_RTF) != 0) {
        RichText::Document document;
        document.text = part;
        document.formats.assign(s.formats.begin() + static_cast<std::ptrdiff_t>(start),
                                s.formats.begin() + static_cast<std::ptrdiff_t>(start + count));
        // The part has one paragraph more than it has marks, and the first may begin in the middle
        // of a paragraph of the control.
        const auto first = static_cast<size_t>(ParagraphOf(s, static_cast<int>(start)));
        const size_t paragraphs = static_cast<size_t>(std::count(part.begin(), part.end(), u'\r')) + 1;
        for (size_t p = first; p < first + paragraphs; ++p)
            document.alignments.push_back(p < s.alignments.size() ? s.alignments[p] : WORD(PFA_LEFT));
        WriteStream(*stream, RichText::Write(document));
        return static_cast<LRESULT>(part.size());
    }
    const std::u16string text = WithLineFeeds(part);
    std::string bytes;
    if ((format & SF_UNICODE) != 0) {
        // Low byte first, the order that DecodePlainText reads.
        for (char16_t c : text) {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>(c >> 8);
        }
    } else {
        bytes = Unicode::Utf16ToUtf8(text);
    }
    WriteStream(*stream, std::move(bytes));
    return static_cast<LRESULT>(part.size());
}

// ---- Input ----


int PreviousCharacter(const RichState& s, int at)
{
    if (at <= 0)
        return 0;
    --at;
    if (at > 0 && IsLowSurrogate(s.text[static_cast<size_t>(at)]) && IsHighSurrogate(s.text[static_cast<size_t>(at - 1)]))
        --at;
    return at;
}

// The mirror of PreviousCharacter; at the end of the text it stays there.
int NextCharacter(const RichState& s, int at)
{
    if (at >= Length(s))
        return Length(s);
    ++at;
    if (at < Length(s) && IsLowSurrogate(s.text[static_cast<size_t>(at)]) && IsHighSurrogate(s.text[static_cast<size_t>(at - 1)]))
        ++at;
    return at;
}

// Passes the spaces to the left, then the word before them: in "ab cd", position 4 gives 3 and
// position 3 gives 0. A paragraph mark stops both loops.
int WordStart(const RichState& s, int at)
{
    while (at > 0 && s.text[static_cast<size_t>(at - 1)] == u' ')
        --at;
    while (at > 0 && !IsWordBreak(s.text[static_cast<size_t>(at - 1)]))
        --at;
    return at;
}

// Passes the rest of the word and then the spaces after it, so 0 in "ab cd" gives 3. A double
// click therefore selects a word with its trailing spaces.
int WordEnd(const RichState& s, int at)
{
    while (at < Length(s) && !IsWordBreak(s.text[static_cast<size_t>(at)]))
        ++at;
    while (at < Length(s) && s.text[static_cast<size_t>(at)] == u' ')
        ++at;
    return at;
}

void CopySelection(HWND hwnd)
{
    const RichState& s = State(hwnd);
    // With nothing selected, the clipboard keeps what it holds.
    if (Start(s) == End(s) || QGuiApplication::clipboard() == nullptr)
        return;
    const std::u16string text =
        WithLineFeeds(std::u16string_view(s.text).substr(static_cast<size_t>(Start(s)), static_cast<size_t>(End(s) - Start(s))));
    QGuiApplication::clipboard()->setText(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

bool ClipboardHasText()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard != nullptr && !clipboard->text().isEmpty();
}

// What the control can paste is text, whatever other forms the clipboard offers with it.
bool PastableFormat(WPARAM format) { return format == 0 || format == CF_TEXT || format == CF_UNICODETEXT; }

void PasteText(HWND hwnd)
{
    if (State(hwnd).readOnly || QGuiApplication::clipboard() == nullptr)
        return;
    // The named string must stay alive while Paragraphs reads its characters through the view.
    const QString text = QGuiApplication::clipboard()->text();
    Replace(hwnd, Paragraphs(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()))),
            true);
}

bool UndoChange(HWND hwnd)
{
    RichState& s = State(hwnd);
    if (!s.hasUndo)
        return false;
    // Undo twice is redo, as in the platform's single-level undo.
    Snapshot back = std::exchange(s.undo, Snapshot{s.text, s.formats, s.alignments, s.anchor, s.caret});
    // Text, formats and alignments come back together, as their sizes must agree, and the caret
    // positions are valid only for that text.
    s.text = std::move(back.text);
    s.formats = std::move(back.formats);
    s.alignments = std::move(back.alignments);
    s.anchor = back.anchor;
    s.caret = back.caret;
    s.modified = true;
    ::InvalidateRect(hwnd, nullptr, TRUE);
    NotifyChange(hwnd);
    return true;
}

// The position one row up or down from the caret, at about the same x.
int Vertical(HWND hwnd, int rowsDown)
{
    return WithLayout(hwnd, [&](std::vector<Row>& rows) {
        const RichState& s = State(hwnd);
        const int row = RowOf(rows, s.caret);
        const int target = row + rowsDown;
        // Moving up from the first row goes to the start of the text, moving down from the last
        // row to its end.
        if (target < 0)
            return 0;
        if (target >= static_cast<int>(rows.size()))
            return Length(s);
        const Row& from = rows[static_cast<size_t>(row)];
        const int x = from.x[static_cast<size_t>(std::clamp(s.caret - from.start, 0, static_cast<int>(from.x.size()) - 1))];
        // CharacterAt expects client coordinates and adds the top of the first visible row again,
        // so it is subtracted here. A row above the view gives a negative y, which comes out
        // right.
        const POINT pt{x, rows[static_cast<size_t>(target)].top - RowTop(rows, s.topRow)};
        return CharacterAt(s, rows, s.topRow, pt);
    });
}

// The edge of the row as displayed, which in a wrapped paragraph is not the paragraph's edge.
int RowEdge(HWND hwnd, bool end)
{
    return WithLayout(hwnd, [&](std::vector<Row>& rows) {
        const Row& row = rows[static_cast<size_t>(RowOf(rows, State(hwnd).caret))];
        return end ? row.end : row.start;
    });
}

void KeyDown(HWND hwnd, WPARAM key)
{
    RichState& s = State(hwnd);
    const bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
    const int caret = s.caret;
    const bool empty = Start(s) == End(s);
    // With Shift the anchor stays and the selection grows or shrinks; without it both ends go to
    // the new place.
    auto move = [&](int to) { SetSelection(hwnd, shift ? State(hwnd).anchor : to, to); };
    switch (key) {
    // Without Shift or Ctrl, an arrow key first collapses a selection to the side it points to:
    // from 2 to 5, Left gives 2 and Right gives 5.
    case VK_LEFT: move(control ? WordStart(s, caret) : shift || empty ? PreviousCharacter(s, caret) : Start(s)); return;
    case VK_RIGHT: move(control ? WordEnd(s, caret) : shift || empty ? NextCharacter(s, caret) : End(s)); return;
    case VK_UP: move(Vertical(hwnd, -1)); return;
    case VK_DOWN: move(Vertical(hwnd, 1)); return;
    case VK_HOME: move(control ? 0 : RowEdge(hwnd, false)); return;
    case VK_END: move(control ? Length(s) : RowEdge(hwnd, true)); return;
    case VK_DELETE:
        if (s.readOnly)
            return;
        // Extends the selection over the next character, a whole pair if it is one, and lets
        // Replace delete it. Undo then brings the character back selected.
        if (empty && caret < Length(s))
            s.caret = NextCharacter(s, caret);
        Replace(hwnd, u"", true);
        return;
    default: break;
    }
    if (!control)
        return;
    switch (key) {
    case 'A': SetSelection(hwnd, 0, Length(s)); break;
    case 'C':
    case VK_INSERT: CopySelection(hwnd); break;
    case 'X':
        // In a read-only control, cutting only copies.
        CopySelection(hwnd);
        if (!s.readOnly)
            Replace(hwnd, u"", true);
        break;
    case 'V': PasteText(hwnd); break;
    case 'Z': UndoChange(hwnd); break;
    default: break;
    }
}

void Typed(HWND hwnd, WPARAM ch)
{
    RichState& s = State(hwnd);
    // Ctrl combinations are dealt with in KeyDown; the characters they also produce must not be
    // inserted.
    if (s.readOnly || GetKeyState(VK_CONTROL) < 0)
        return;
    if (ch == VK_BACK) {
        // Moves the anchor back one whole character, so the deletion is the same as for a
        // selection. At the start of the text, Replace finds nothing to do.
        if (Start(s) == End(s) && s.caret > 0)
            s.anchor = PreviousCharacter(s, s.caret);
        Replace(hwnd, u"", true);
    } else if (ch == VK_RETURN) {
        if ((ControlStyle(hwnd) & ES_MULTILINE) != 0)
            Replace(hwnd, u"\r", true);
    } else if (ch >= 0x20 || ch == VK_TAB) {
        // Each typed character makes its own undo snapshot, so Undo takes back only the last one.
        Replace(hwnd, std::u16string(1, static_cast<char16_t>(ch)), true);
    }
}

void Paint(HWND hwnd)
{
    CPaintDC paint(CWnd::FromHandle(hwnd));
    HDC dc = paint.m_hDC;
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const RichState& s = State(hwnd);
    // A disabled control turns to the button face colour only while it uses the system background;
    // a colour of its own stays.
    FillColour(dc, client, s.systemBackground ? GetSysColor(::IsWindowEnabled(hwnd) ? COLOR_WINDOW : COLOR_BTNFACE) : s.background);
    FontCache fonts;
    // Laid out with the DC that is painted on, so widths and drawn text agree.
    const std::vector<Row> rows = Layout(hwnd, s, fonts, dc);
    const bool focused = ::GetFocus() == hwnd;
    // EM_HIDESELECTION wins over the rest. Otherwise the selection shows while the control has the
    // focus, or at any time with ES_NOHIDESEL.
    const bool showSelection = !s.hideSelection && (focused || (ControlStyle(hwnd) & ES_NOHIDESEL) != 0);
    const int offset = RowTop(rows, s.topRow);
    const int caretRow = RowOf(rows, s.caret);
    SetBkMode(dc, TRANSPARENT);
    // Keeps the DC's first font, to be put back once the characters are drawn.
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    for (size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        const int top = row.top - offset;
        // Rows above the view are skipped, and the first one below it ends the loop, since the
        // rows are in order from top to bottom.
        if (top + row.height <= 0)
            continue;
        if (top >= client.bottom)
            break;
        // A character at a time keeps runs, selection and wrapping simple; the texts are short.
        for (int i = row.start; i < row.end; ++i) {
            const Format& f = s.formats[static_cast<size_t>(i)];
            const bool selected = showSelection && i >= Start(s) && i < End(s);
            const int left = row.x[static_cast<size_t>(i - row.start)], right = row.x[static_cast<size_t>(i - row.start + 1)];
            if (selected)
                FillSysColour(dc, RECT{left, top, right, top + row.height}, COLOR_HIGHLIGHT);
            SelectObject(dc, fonts.Get(f));
            TEXTMETRIC metrics{};
            GetTextMetrics(dc, &metrics);
            ::SetTextColor(dc, selected                          ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                               : (f.effects & CFE_AUTOCOLOR) != 0 ? GetSysColor(COLOR_WINDOWTEXT)
                                                                  : f.colour);
            // The first half of a pair draws both units, so the second is skipped. The offset puts
            // all fonts on one baseline: in a row with an ascent of 20, a font with an ascent of
            // 12 is drawn 8 pixels lower.
            if (!InsidePair(s.text, i))
                TextOut(dc, left, top + row.ascent - metrics.tmAscent, &s.text[static_cast<size_t>(i)],
                        UnitsAt(s.text, static_cast<size_t>(i)));
        }
        // The caret is a one-pixel bar drawn with the text, shown only with the focus and an empty
        // selection. Moving it therefore needs a repaint, which SetSelection asks for.
        if (focused && Start(s) == End(s) && static_cast<int>(r) == caretRow) {
            const int x = row.x[static_cast<size_t>(std::clamp(s.caret - row.start, 0, static_cast<int>(row.x.size()) - 1))];
            FillSysColour(dc, RECT{x, top, x + 1, top + row.height}, COLOR_WINDOWTEXT);
        }
    }
    // Must come before the font cache is destroyed, so that the last font used is no longer
    // selected when it is deleted.
    SelectObject(dc, old);
    if ((ControlStyle(hwnd) & ES_SUNKEN) != 0)
        DrawThinEdge(dc, client, true);
}

void Mouse(HWND hwnd, UINT message, WPARAM keys, POINT pt)
{
    RichState& s = State(hwnd);
    // Without a drag in progress, a mouse move ends here and costs no layout.
    if (message == WM_MOUSEMOVE && !s.selecting)
        return;
    const int at = WithLayout(hwnd, [&](std::vector<Row>& rows) { return CharacterAt(s, rows, s.topRow, pt); });
    // The capture keeps the moves coming when the drag leaves the window; WM_LBUTTONUP releases
    // it. With Shift, a click extends the selection from its anchor.
    if (message == WM_LBUTTONDOWN) {
        ::SetFocus(hwnd);
        ::SetCapture(hwnd);
        State(hwnd).selecting = true;
        SetSelection(hwnd, (keys & MK_SHIFT) != 0 ? State(hwnd).anchor : at, at);
    } else if (message == WM_LBUTTONDBLCLK) {
        SetSelection(hwnd, WordStart(s, at), WordEnd(s, at));
    } else {
        SetSelection(hwnd, s.anchor, at);
    }
}

// A selection message's range: 0 to -1 is everything, a start of -1 is none.
void SelectRange(HWND hwnd, LONG from, LONG to)
{
    const RichState& s = State(hwnd);
    // From 5 to -1 selects from 5 to the end. A start larger than the end is kept as given, with
    // the caret before the anchor.
    if (from == 0 && to == -1)
        SetSelection(hwnd, 0, Length(s));
    else if (from < 0)
        SetSelection(hwnd, s.caret, s.caret);
    else
        SetSelection(hwnd, from, to < 0 ? Length(s) : to);
}

// The room includes the ending zero: "abcdef" into a room of 5 gives "abcd" and a zero, and
// returns 4. Without a buffer or room nothing is written.
LRESULT CopyOut(std::u16string_view text, LPTSTR buffer, size_t room)
{
    if (buffer == nullptr || room == 0)
        return 0;
    const size_t count = std::min(text.size(), room - 1);
    std::copy_n(text.data(), count, buffer);
    buffer[count] = 0;
    return static_cast<LRESULT>(count);
}

// The window procedure, where the methods of CRichEditCtrl and messages sent directly meet.
// Handled messages return from the switch; those that break out go on to the default processing.
LRESULT RichEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    RichState& s = State(hwnd);
    switch (message) {
    case WM_CREATE:
        if (const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam); create != nullptr)
            SetAllText(hwnd, Paragraphs(Bounded(create->lpszName)));
        // Later checks use the flag, not the style, so the style given at creation is copied into
        // it here.
        State(hwnd).readOnly = (ControlStyle(hwnd) & ES_READONLY) != 0;
        return 0;
    case WM_SETTEXT: SetAllText(hwnd, Paragraphs(Bounded(reinterpret_cast<LPCTSTR>(lParam)))); return TRUE;
    case WM_GETTEXT: return CopyOut(WithLineFeeds(s.text), reinterpret_cast<LPTSTR>(lParam), wParam);
    // Counts each mark twice, to match WM_GETTEXT, which writes it as two characters. Positions in
    // the selection messages count it once.
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(s.text.size() + std::count(s.text.begin(), s.text.end(), u'\r'));
    case EM_GETSEL:
        if (wParam != 0)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(Start(s));
        if (lParam != 0)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(End(s));
        // The packed result has 16 bits for each end, so larger positions read as 65535; the
        // pointers and EM_EXGETSEL give the full values.
        return MAKELONG(std::min(Start(s), 0xFFFF), std::min(End(s), 0xFFFF));
    case EM_SETSEL: SelectRange(hwnd, static_cast<LONG>(wParam), static_cast<LONG>(lParam)); return 0;
    case EM_EXGETSEL:
        if (lParam != 0)
            *reinterpret_cast<CHARRANGE*>(lParam) = CHARRANGE{Start(s), End(s)};
        return 0;
    case EM_EXSETSEL:
        if (const auto* range = reinterpret_cast<const CHARRANGE*>(lParam); range != nullptr)
            SelectRange(hwnd, range->cpMin, range->cpMax);
        return End(State(hwnd));
    case EM_REPLACESEL: Replace(hwnd, Paragraphs(Bounded(reinterpret_cast<LPCTSTR>(lParam))), wParam != 0); return 0;
    case EM_GETSELTEXT:
        // The message carries no buffer size: the caller must have room for the selection and a
        // zero.
        return CopyOut(std::u16string_view(s.text).substr(static_cast<size_t>(Start(s)), static_cast<size_t>(End(s) - Start(s))),
                       reinterpret_cast<LPTSTR>(lParam), static_cast<size_t>(End(s) - Start(s)) + 1);
    case EM_GETTEXTRANGE: {
        auto* range = reinterpret_cast<TEXTRANGE*>(lParam);
        if (range == nullptr)
            return 0;
        // Brought into the text before use. A negative end means the end of the text, and an end
        // before the start gives an empty range. The caller's buffer must hold the range and a
        // zero.
        const int from = std::clamp<int>(range->chrg.cpMin, 0, Length(s));
        const int to = range->chrg.cpMax < 0 ? Length(s) : std::clamp<int>(range->chrg.cpMax, from, Length(s));
        return CopyOut(std::u16string_view(s.text).substr(static_cast<size_t>(from), static_cast<size_t>(to - from)),
                       range->lpstrText, static_cast<size_t>(to - from) + 1);
    }
    case EM_LIMITTEXT:
    case EM_EXLIMITTEXT: {
        // The two messages carry the limit in different parameters.
        const LPARAM wanted = message == EM_LIMITTEXT ? static_cast<LPARAM>(wParam) : lParam;
        // A new limit does not shorten text already there; it applies to what is put in later.
        s.limit = wanted <= 0 ? kEmptyLimit : static_cast<int>(std::min<LPARAM>(wanted, kMaxLimit));
        return 0;
    }
    case EM_GETLIMITTEXT: return s.limit;
    case EM_GETLINECOUNT: return WithLayout(hwnd, [](std::vector<Row>& rows) { return static_cast<LRESULT>(rows.size()); });
    case EM_LINEINDEX:
        return WithLayout(hwnd, [&](std::vector<Row>& rows) -> LRESULT {
            // The cast to LONG makes a line of -1 negative again; it stands for the caret's row.
            // Lines are rows as displayed, wrapped ones included, and a number past the last gives
            // -1.
            const int line = static_cast<int>(static_cast<LONG>(wParam));
            const int wanted = line < 0 ? RowOf(rows, s.caret) : line;
            return wanted < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(wanted)].start : -1;
        });
    case EM_LINEFROMCHAR:
    case EM_EXLINEFROMCHAR: {
        const LONG at = message == EM_LINEFROMCHAR ? static_cast<LONG>(wParam) : static_cast<LONG>(lParam);
        return WithLayout(hwnd, [&](std::vector<Row>& rows) -> LRESULT {
            return RowOf(rows, at < 0 ? s.caret : std::min<int>(at, Length(s)));
        });
    }
    case EM_GETCHARFORMAT: return lParam != 0 ? ReadFormat(hwnd, wParam, *reinterpret_cast<CHARFORMAT*>(lParam)) : 0;
    case EM_SETCHARFORMAT:
        if (lParam == 0)
            return FALSE;
        ApplyFormat(hwnd, wParam, *reinterpret_cast<const CHARFORMAT*>(lParam));
        return TRUE;
    case EM_GETPARAFORMAT: return ReadParagraphFormat(s, reinterpret_cast<PARAFORMAT*>(lParam));
    case EM_SETPARAFORMAT: return ApplyParagraphFormat(hwnd, reinterpret_cast<const PARAFORMAT*>(lParam));
    case EM_GETEVENTMASK: return s.eventMask;
    // Returns the earlier mask, so a caller can put it back.
    case EM_SETEVENTMASK: return std::exchange(s.eventMask, static_cast<DWORD>(lParam));
    case EM_SETBKGNDCOLOR: {
        // Worked out before the change, since the message answers with the earlier colour.
        const COLORREF before = s.systemBackground ? GetSysColor(COLOR_WINDOW) : s.background;
        s.systemBackground = wParam != 0;
        s.background = static_cast<COLORREF>(lParam);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return before;
    }
    case EM_HIDESELECTION:
        s.hideSelection = wParam != 0;
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case EM_STREAMIN: return StreamIn(hwnd, wParam, reinterpret_cast<EDITSTREAM*>(lParam));
    case EM_STREAMOUT: return StreamOut(hwnd, wParam, reinterpret_cast<EDITSTREAM*>(lParam));
    case EM_GETMODIFY: return s.modified ? TRUE : FALSE;
    case EM_SETMODIFY: s.modified = wParam != 0; return 0;
    case EM_SETREADONLY: {
        s.readOnly = wParam != 0;
        // The window style follows the flag, so code that reads ES_READONLY sees the present
        // state.
        const DWORD style = ControlStyle(hwnd);
        ::SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(s.readOnly ? style | ES_READONLY : style & ~static_cast<DWORD>(ES_READONLY)));
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case EM_CANUNDO: return s.hasUndo ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO: return UndoChange(hwnd) ? TRUE : FALSE;
    case WM_COPY: CopySelection(hwnd); return 0;
    case WM_CUT:
        CopySelection(hwnd);
        if (!State(hwnd).readOnly)
            Replace(hwnd, u"", true);
        return 0;
    case WM_PASTE: PasteText(hwnd); return 0;
    case EM_CANPASTE: return PastableFormat(wParam) && !s.readOnly && ClipboardHasText() ? TRUE : FALSE;
    case EM_PASTESPECIAL:
        if (PastableFormat(wParam))
            PasteText(hwnd);
        return 0;
    case WM_CLEAR:
        if (!s.readOnly)
            Replace(hwnd, u"", true);
        return 0;
    case WM_SETFONT: {
        // The font becomes the format of everything, as the platform's control takes it.
        LOGFONT font{};
        if (wParam != 0 && GetObject(reinterpret_cast<HGDIOBJ>(wParam), sizeof(LOGFONT), &font) > 0) {
            CHARFORMAT cf;
            cf.dwMask = CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC;
            // From pixels at 96 to the inch back to twips, ignoring the sign: a height of -13
            // gives 13 * 1440 / 96 = 195.
            cf.yHeight = std::abs(font.lfHeight) * 1440 / 96;
            cf.dwEffects = (font.lfWeight >= FW_BOLD ? CFE_BOLD : 0) | (font.lfItalic ? CFE_ITALIC : 0);
            std::copy_n(font.lfFaceName, 31, cf.szFaceName);
            // Underline, strikeout and colour are not in the mask, so they survive a change of
            // font.
            ApplyFormat(hwnd, SCF_ALL, cf);
        }
        return 0;
    }
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
        // Only with both styles does the control claim every key, Enter included; otherwise a
        // dialog may use Enter for its default button.
        if ((ControlStyle(hwnd) & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN))
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_KEYDOWN: KeyDown(hwnd, wParam); return 0;
    case WM_CHAR: Typed(hwnd, wParam); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE: Mouse(hwnd, message, wParam, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_LBUTTONUP:
        // Ends the drag whether or not the capture is still held, and releases the capture only if
        // it is this window's.
        s.selecting = false;
        if (::GetCapture() == hwnd)
            ::ReleaseCapture();
        return 0;
    case WM_MOUSEWHEEL: {
        const int rows = WithLayout(hwnd, [](std::vector<Row>& laid) { return static_cast<int>(laid.size()); });
        RichState& now = State(hwnd);
        // Moves three rows a message, whatever the size of the wheel step, and stops with the last
        // row at the top. The caret stays where it is.
        now.topRow = std::clamp(now.topRow + (GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -3 : 3), 0, std::max(rows - 1, 0));
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    // The caret and the selection are drawn according to the focus, so a change of focus needs a
    // repaint.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        ::InvalidateRect(hwnd, nullptr, TRUE);
        NotifyControlParent(hwnd, message == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
        return 0;
    case WM_PAINT: Paint(hwnd); return 0;
    // Paint fills the whole client area itself; erasing before that would only flicker.
    case WM_ERASEBKGND: return 1;
    // The last message a window gets, so its state can go. The reference taken at the top must not
    // be used after this.
    case WM_NCDESTROY: g_states.Forget(hwnd); break;
    default: break;
    }
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

// The procedure is local to this file; this is how code outside reaches it.
WNDPROC GetRichEditProc() { return RichEditProc; }

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, u"RichEdit20W", u"", dwStyle | WS_CHILD, 0, rect, pParentWnd, nID);
}

void CRichEditCtrl::GetSel(CHARRANGE& cr) const { ::SendMessage(m_hWnd, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr)); }

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const
{
    CHARRANGE range;
    GetSel(range);
    nStartChar = range.cpMin;
    nEndChar = range.cpMax;
}

void CRichEditCtrl::SetSel(CHARRANGE& cr) { ::SendMessage(m_hWnd, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr)); }

void CRichEditCtrl::SetSel(long nStartChar, long nEndChar)
{
    CHARRANGE range{static_cast<LONG>(nStartChar), static_cast<LONG>(nEndChar)};
    SetSel(range);
}

// A null or empty text deletes the selection.
void CRichEditCtrl::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo)
{
    ::SendMessage(m_hWnd, EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
}

CString CRichEditCtrl::GetSelText() const
{
    CHARRANGE range;
    GetSel(range);
    // One unit more than the selection, for the ending zero that EM_GETSELTEXT writes. The resize
    // below cuts the buffer to the characters copied.
    std::u16string buffer(static_cast<size_t>(std::max<LONG>(range.cpMax - range.cpMin, 0)) + 1, u'\0');
    const LRESULT count = ::SendMessage(m_hWnd, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(buffer.data()));
    buffer.resize(static_cast<size_t>(count));
    return CString(std::move(buffer));
}

long CRichEditCtrl::GetTextLength() const { return static_cast<long>(::SendMessage(m_hWnd, WM_GETTEXTLENGTH, 0, 0)); }

int CRichEditCtrl::GetTextRange(int nFirst, int nLast, CString& refString) const
{
    // WM_GETTEXTLENGTH counts marks twice, so this is at least as long as any range of the text
    // with its ending zero. The procedure clamps the range, so wide values of nFirst and nLast do
    // not need more.
    std::u16string buffer(static_cast<size_t>(std::max(GetTextLength(), 0L)) + 1, u'\0');
    TEXTRANGE range;
    range.chrg = CHARRANGE{nFirst, nLast};
    range.lpstrText = buffer.data();
    const LRESULT count = ::SendMessage(m_hWnd, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
    buffer.resize(static_cast<size_t>(count));
    refString = CString(std::move(buffer));
    return static_cast<int>(count);
}

// Zero does not forbid input: it sets the limit to 65536.
void CRichEditCtrl::LimitText(long nChars) { ::SendMessage(m_hWnd, EM_EXLIMITTEXT, 0, nChars); }

long CRichEditCtrl::GetLimitText() const { return static_cast<long>(::SendMessage(m_hWnd, EM_GETLIMITTEXT, 0, 0)); }

// Counts displayed rows, so the result changes with the window's width when the text wraps.
int CRichEditCtrl::GetLineCount() const { return static_cast<int>(::SendMessage(m_hWnd, EM_GETLINECOUNT, 0, 0)); }

int CRichEditCtrl::LineIndex(int nLine) const
{
    return static_cast<int>(::SendMessage(m_hWnd, EM_LINEINDEX, static_cast<WPARAM>(nLine), 0));
}

// A negative index asks for the caret's row.
long CRichEditCtrl::LineFromChar(long nIndex) const
{
    return static_cast<long>(::SendMessage(m_hWnd, EM_EXLINEFROMCHAR, 0, nIndex));
}

// Returns the mask also left in cf; only the fields it names are shared as ToCharFormat compares
// them.
DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT& cf) const
{
    return static_cast<DWORD>(::SendMessage(m_hWnd, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
}

BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT& cf)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT& cf) const
{
    return static_cast<DWORD>(::SendMessage(m_hWnd, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT& cf)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
}

// Acts on the word around the caret when nothing is selected, and on the selection otherwise.
BOOL CRichEditCtrl::SetWordCharFormat(CHARFORMAT& cf)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, EM_SETCHARFORMAT, SCF_SELECTION | SCF_WORD, reinterpret_cast<LPARAM>(&cf)));
}

DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT& pf) const
{
    return static_cast<DWORD>(::SendMessage(m_hWnd, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf)));
}

BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT& pf)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf)));
}

DWORD CRichEditCtrl::GetEventMask() const { return static_cast<DWORD>(::SendMessage(m_hWnd, EM_GETEVENTMASK, 0, 0)); }

DWORD CRichEditCtrl::SetEventMask(DWORD dwEventMask)
{
    return static_cast<DWORD>(::SendMessage(m_hWnd, EM_SETEVENTMASK, 0, dwEventMask));
}

COLORREF CRichEditCtrl::SetBackgroundColor(BOOL bSysColor, COLORREF cr)
{
    return static_cast<COLORREF>(::SendMessage(m_hWnd, EM_SETBKGNDCOLOR, static_cast<WPARAM>(bSysColor), cr));
}

// The procedure above looks only at bHide.
void CRichEditCtrl::HideSelection(BOOL bHide, BOOL bPerm)
{
    ::SendMessage(m_hWnd, EM_HIDESELECTION, static_cast<WPARAM>(bHide), bPerm);
}

// Returns the number of characters taken in. A result of 0 may be an empty source or a failure,
// which es.dwError tells apart.
long CRichEditCtrl::StreamIn(int nFormat, EDITSTREAM& es)
{
    return static_cast<long>(::SendMessage(m_hWnd, EM_STREAMIN, static_cast<WPARAM>(nFormat), reinterpret_cast<LPARAM>(&es)));
}

long CRichEditCtrl::StreamOut(int nFormat, EDITSTREAM& es)
{
    return static_cast<long>(::SendMessage(m_hWnd, EM_STREAMOUT, static_cast<WPARAM>(nFormat), reinterpret_cast<LPARAM>(&es)));
}

BOOL CRichEditCtrl::GetModify() const { return static_cast<BOOL>(::SendMessage(m_hWnd, EM_GETMODIFY, 0, 0)); }

void CRichEditCtrl::SetModify(BOOL bModified) { ::SendMessage(m_hWnd, EM_SETMODIFY, static_cast<WPARAM>(bModified), 0); }

BOOL CRichEditCtrl::SetReadOnly(BOOL bReadOnly)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, EM_SETREADONLY, static_cast<WPARAM>(bReadOnly), 0));
}

BOOL CRichEditCtrl::CanUndo() const { return static_cast<BOOL>(::SendMessage(m_hWnd, EM_CANUNDO, 0, 0)); }

BOOL CRichEditCtrl::Undo() { return static_cast<BOOL>(::SendMessage(m_hWnd, EM_UNDO, 0, 0)); }

void CRichEditCtrl::Clear() { ::SendMessage(m_hWnd, WM_CLEAR, 0, 0); }

void CRichEditCtrl::Copy() { ::SendMessage(m_hWnd, WM_COPY, 0, 0); }

void CRichEditCtrl::Cut() { ::SendMessage(m_hWnd, WM_CUT, 0, 0); }

void CRichEditCtrl::Paste() { ::SendMessage(m_hWnd, WM_PASTE, 0, 0); }

BOOL CRichEditCtrl::CanPaste(UINT nFormat) const
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, EM_CANPASTE, nFormat, 0));
}

// Only the clipboard format is passed on; a format other than text pastes nothing.
void CRichEditCtrl::PasteSpecial(UINT nClipFormat, DWORD, HANDLE)
{
    ::SendMessage(m_hWnd, EM_PASTESPECIAL, nClipFormat, 0);
}
