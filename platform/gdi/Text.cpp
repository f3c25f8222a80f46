// Text: drawing at a point, laying out in a rectangle, measuring.
#include <QFontInfo>
#include <QFontMetrics>

#include "platform/gdi/GdiInternal.h"

using namespace GdiLayer;

namespace {

constexpr int kLargestText = 1 << 20;

// A negative count means the text ends at its null; otherwise count is in UTF-16 units. Both ways
// stop at kLargestText, 1048576 units. Null text or a count of 0 gives an empty string.
QString ToQString(LPCTSTR text, int count)
{
    if (!text || count == 0)
        return QString();
    if (count < 0)
        count = static_cast<int>(std::min<size_t>(std::char_traits<char16_t>::length(text), kLargestText));
    return QString::fromUtf16(text, std::min(count, kLargestText));
}

// Null when no font is selected or fonts are unavailable. The pointer refers to the font held by
// the selected object and is not a copy.
const QFont* CurrentFont(DeviceContext& context)
{
    auto* font = context.state.font.As<Font>();
    if (!font || !FontsAvailable())
        return nullptr;
    return &font->GetFont();
}

// Fills the text's cell with the background colour in opaque mode, then draws it.
void DrawTextRun(DeviceContext& context, QPainter& painter, const QFont& font, int x, int top, const QString& text,
                 int width)
{
    QFontMetrics metrics(font);
    if (context.state.backgroundMode == OPAQUE)
        painter.fillRect(QRect(x, top, width, metrics.ascent() + metrics.descent()), ToQColor(context.state.backgroundColour));
    painter.setFont(font);
    painter.setPen(ToQColor(context.state.textColour));
    // Qt draws from the baseline while top is the top of the cell, so the ascent is added: top 10
    // with ascent 12 draws at 22.
    painter.drawText(QPoint(x, top + metrics.ascent()), text);
}

// Lays out and draws text the way DrawText does. Each line keeps the place of its underlined
// mnemonic character, -1 for none.
class TextBox {
public:
    TextBox(const QFont& font, UINT format) : m_metrics(font), m_format(format)
    {
        // A tab stop is eight average characters, so an average of 7 gives a stop every 56. The
        // minimum of 1 keeps the divisions by m_tabWidth from dividing by zero.
        m_tabWidth = 8 * std::max(1, m_metrics.averageCharWidth());
        m_lineHeight = m_metrics.ascent() + m_metrics.descent() +
                       ((format & DT_EXTERNALLEADING) ? std::max(0, m_metrics.leading()) : 0);
    }

    // The text has already lost its prefix characters, and mnemonic is an index into that stripped
    // text. Whatever cuts or splits the text must move or clear the index with it.
    struct Line {
        QString text;
        int mnemonic = -1;
    };

    // Stops count from the start of the line. With stops every 56, a piece ending at 30 moves on
    // to 56, and one ending exactly at 56 moves to 112. DrawLine repeats this arithmetic, so the
    // two must change together or backgrounds and underlines drift from the glyphs.
    int Measure(const QString& text) const
    {
        if (!(m_format & DT_EXPANDTABS) || !text.contains(u'\t'))
            return m_metrics.horizontalAdvance(text);
        int x = 0;
        const QStringList pieces = text.split(u'\t');
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            x += m_metrics.horizontalAdvance(pieces[i]);
            if (i + 1 < pieces.size())
                x = (x / m_tabWidth + 1) * m_tabWidth;
        }
        return x;
    }

    // Breaks the text at its line ends, strips prefixes, then wraps and shortens as the format
    // asks. At least one line comes back, even for empty text, which KeepWholeLines relies on when
    // it takes the last line.
    std::vector<Line> Layout(const QString& text, int width) const
    {
        QStringList hardLines;
        if (m_format & DT_SINGLELINE) {
            QString joined = text;
            // Line ends vanish without a blank in their place: "a", CR, LF, "b" becomes "ab".
            joined.remove(u'\r');
            joined.remove(u'\n');
            hardLines << joined;
        } else {
            QString normalised = text;
            // The CR LF pair goes first; replacing a lone CR before it would turn each pair into
            // two breaks.
            normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
            hardLines = normalised.split(u'\n');
        }
        std::vector<Line> lines;
        for (const QString& hardLine : hardLines) {
            Line line = StripPrefix(hardLine);
            if ((m_format & DT_WORDBREAK) && !(m_format & DT_SINGLELINE))
                Wrap(line, width, lines);
            else
                lines.push_back(line);
        }
        // When only measuring, the lines keep their full text, so the rectangle reported is wide
        // enough for all of it.
        if (!(m_format & DT_CALCRECT) && (m_format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))) {
            for (Line& line : lines)
                Shorten(line, width);
        }
        return lines;
    }

    // Drops the lines that would not show whole in the height (one always stays); with an
    // ellipsis the last one kept ends in the dots when lines were dropped after it.
    void KeepWholeLines(std::vector<Line>& lines, int width, int height) const
    {
        // A height of 50 with lines of 16 keeps 3; a height of 10 still keeps 1.
        const size_t fit = static_cast<size_t>(std::max(1, height / std::max(1, m_lineHeight)));
        if (lines.size() <= fit)
            return;
        lines.resize(fit);
        if (!(m_format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)))
            return;
        Line& last = lines.back();
        const QString dots = QStringLiteral("...");
        // The dots are added even when they alone are wider than the line; the loop ends once the
        // text is used up.
        while (!last.text.isEmpty() && Measure(last.text + dots) > width)
            last.text.chop(1);
        last.text += dots;
        // Only characters before the dots survive from the original. For "abc..." the limit is 3,
        // so a mnemonic at 3 or beyond has lost its character.
        if (last.mnemonic >= last.text.size() - dots.size())
            last.mnemonic = -1;
    }

    int LineHeight() const { return m_lineHeight; }
    const QFontMetrics& Metrics() const { return m_metrics; }

    // The pieces are drawn one by one, each at the offset Measure would reach, and the tab
    // characters themselves are never given to the painter.
    void DrawLine(QPainter& painter, int x, int baseline, const QString& text) const
    {
        if (!(m_format & DT_EXPANDTABS) || !text.contains(u'\t')) {
            painter.drawText(QPoint(x, baseline), text);
            return;
        }
        int offset = 0;
        const QStringList pieces = text.split(u'\t');
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            painter.drawText(QPoint(x + offset, baseline), pieces[i]);
            offset += m_metrics.horizontalAdvance(pieces[i]);
            if (i + 1 < pieces.size())
                offset = (offset / m_tabWidth + 1) * m_tabWidth;
        }
    }

private:
    // "&File" becomes "File" with mnemonic 0, and "&&" becomes a plain "&". A single "&" at the
    // very end is dropped. When several characters are marked, the last one wins.
    Line StripPrefix(const QString& text) const
    {
        if (m_format & DT_NOPREFIX)
            return Line{text, -1};
        Line line;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'&' && i + 1 < text.size()) {
                ++i;
                // DT_HIDEPREFIX still removes the prefix character but records no mnemonic, so no
                // underline is drawn.
                if (text[i] != u'&' && !(m_format & DT_HIDEPREFIX))
                    line.mnemonic = static_cast<int>(line.text.size());
            } else if (text[i] == u'&') {
                continue;
            }
            line.text += text[i];
        }
        return line;
    }

    // Breaks between words; a word wider than the line gets a line of its own.
    void Wrap(const Line& line, int width, std::vector<Line>& lines) const
    {
        const QString& text = line.text;
        const int length = static_cast<int>(text.size());
        int start = 0;
        // The body runs at least once so that an empty line still yields a line and keeps its
        // height in the layout.
        do {
            // The last break that fits, or -1 before the first word has been taken. That first
            // word is accepted without measuring, which is what gives an overlong word its own
            // line and keeps the loop moving.
            int end = -1;
            int scan = start;
            while (true) {
                int space = static_cast<int>(text.indexOf(u' ', scan));
                if (space < 0)
                    space = length;
                // Take "one two three" where only "one two" fits: the breaks at 3 and 7 are
                // accepted, the one at 13 is too wide, and the line ends at 7.
                if (end >= 0 && Measure(text.mid(start, space - start)) > width)
                    break;
                end = space;
                if (space >= length)
                    break;
                scan = space + 1;
            }
            QString piece = text.mid(start, end - start);
            // Blanks left at the end would count in the line's width and shift centred or
            // right-aligned text.
            while (piece.endsWith(u' '))
                piece.chop(1);
            // The index is made relative to the piece: with start 8, a mnemonic at 10 becomes 2.
            // Outside the piece, or on a blank just removed, it becomes -1.
            int mnemonic = line.mnemonic >= start && line.mnemonic < start + piece.size() ? line.mnemonic - start : -1;
            lines.push_back(Line{piece, mnemonic});
            start = end;
            // The blanks at the break belong to neither line, so the next one begins with a word.
            while (start < length && text[start] == u' ')
                ++start;
        } while (start < length);
    }

    void Shorten(Line& line, int width) const
    {
        // Trailing blanks show nothing, so they never call for the dots.
        while (line.text.endsWith(u' ') && Measure(line.text) > width)
            line.text.chop(1);
        if (Measure(line.text) <= width)
            return;
        const QString dots = QStringLiteral("...");
        QString head = line.text, tail;
        if (m_format & DT_PATH_ELLIPSIS) {
            // A folder's path may end in its separator: the folder's own name is what stays.
            const qsizetype from = line.text.size() - 2;
            qsizetype separator = std::max(line.text.lastIndexOf(u'/', from), line.text.lastIndexOf(u'\\', from));
            // A separator at index 0 leaves nothing before it to shorten, so such text is cut at
            // its end like any other.
            if (separator > 0) {
                head = line.text.left(separator);
                tail = line.text.mid(separator);
            }
        }
        // The longest start of head that fits with the dots and the kept tail.
        qsizetype low = 0, high = head.size();
        while (low < high) {
            // Rounding up is needed because low may be set to middle. With low 3 and high 4,
            // rounding down would give 3 again and never finish.
            qsizetype middle = (low + high + 1) / 2;
            if (Measure(head.left(middle) + dots + tail) <= width)
                low = middle;
            else
                high = middle - 1;
        }
        // A cut inside a word moves back to the blank before it: "one two three" cut at 6 becomes
        // "one...", while a cut at 7, right after "two", stays. With no earlier blank the word
        // itself is cut.
        if ((m_format & DT_WORD_ELLIPSIS) && tail.isEmpty()) {
            qsizetype space = head.left(low + 1).lastIndexOf(u' ');
            if (space > 0 && low < head.size() && head[low] != u' ')
                low = space;
        }
        // Indexes from the cut onwards no longer match the new text, and that includes those in a
        // kept tail.
        if (line.mnemonic >= low)
            line.mnemonic = -1;
        line.text = head.left(low) + dots + tail;
    }

    QFontMetrics m_metrics;
    UINT m_format;
    int m_tabWidth = 64;
    int m_lineHeight = 0;
};

} // namespace

BOOL TextOut(HDC dc, int x, int y, LPCTSTR text, int count)
{
    // A negative count draws nothing here; cast directly it would become a huge unsigned length.
    return ExtTextOut(dc, x, y, 0, nullptr, text, count < 0 ? 0 : static_cast<UINT>(count), nullptr);
}

// Works out the text's place and the area it may touch first, and paints only after that. An empty
// string needs no font, so a call with ETO_OPAQUE can serve just to fill the rectangle.
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCTSTR text, UINT count, const INT* dx)
{
    DeviceContext* context = LookupDC(dc);
    if (!context)
        return FALSE;
    // Limited before the cast, since a count turned negative would make ToQString look for a
    // terminating null.
    QString string = ToQString(text, static_cast<int>(std::min<UINT>(count, kLargestText)));
    const QFont* font = CurrentFont(*context);
    if (!string.isEmpty() && !font)
        return FALSE;
    // RECT leaves out its right and bottom edges while a QRect built from two points includes
    // them: 0 to 10 becomes 0 to 9, still 10 wide.
    QRect box = rect ? QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)) : QRect();
    QRect bounds = rect && (options & ETO_OPAQUE) ? box : QRect();
    int left = x, top = y, width = 0;
    if (!string.isEmpty()) {
        QFontMetrics metrics(*font);
        // The caller's advances replace the font's own. The array needs an entry for each UTF-16
        // unit of the string.
        if (dx) {
            for (qsizetype i = 0; i < string.size(); ++i)
                width += dx[i];
        } else {
            width = metrics.horizontalAdvance(string);
        }
        UINT align = context->state.textAlign;
        // With TA_UPDATECP the context's current position replaces the x and y passed in.
        if (align & TA_UPDATECP) {
            x = context->state.position.x;
            y = context->state.position.y;
        }
        left = x;
        // TA_CENTER contains the bit of TA_RIGHT, so the whole mask is compared, and before the
        // test for right. TA_BASELINE and TA_BOTTOM overlap in the same way below.
        if ((align & TA_CENTER) == TA_CENTER)
            left = x - width / 2;
        else if (align & TA_RIGHT)
            left = x - width;
        top = y;
        if ((align & TA_BASELINE) == TA_BASELINE)
            top = y - metrics.ascent();
        else if (align & TA_BOTTOM)
            top = y - metrics.ascent() - metrics.descent();
        // The position moves to the far side of the text: from 100 with a width of 40 it goes to
        // 140 when left-aligned and 60 when right-aligned. Centred text leaves it alone. This
        // happens even when there is no painter.
        if ((align & TA_UPDATECP) && (align & TA_CENTER) != TA_CENTER)
            context->state.position.x = (align & TA_RIGHT) ? left : left + width;
        // Glyphs may reach a little beyond their advance.
        const int slack = metrics.height();
        bounds |= QRect(left - slack, top - 1, width + 2 * slack, metrics.ascent() + metrics.descent() + 2);
    }
    QPainter* painter = context->GetPainter();
    // Having nothing to paint on counts as success, here and in DrawText.
    if (!painter)
        return TRUE;
    StraightAlphaScope alpha(*context, bounds);
    if (rect && (options & ETO_OPAQUE))
        painter->fillRect(box, ToQColor(context->state.backgroundColour));
    if (string.isEmpty())
        return TRUE;
    painter->save();
    if (rect && (options & ETO_CLIPPED))
        painter->setClipRect(box, Qt::IntersectClip);
    if (dx) {
        int offset = 0;
        // Each unit is drawn as its own run, so in opaque mode its background is as wide as its dx
        // entry.
        for (qsizetype i = 0; i < string.size(); ++i) {
            DrawTextRun(*context, *painter, *font, left + offset, top, QString(string[i]), dx[i]);
            offset += dx[i];
        }
    } else {
        DrawTextRun(*context, *painter, *font, left, top, string, width);
    }
    painter->restore();
    return TRUE;
}

// Returns the height of the text, or 0 without a context, rectangle or font. The same layout
// serves measuring and drawing.
int DrawText(HDC dc, LPCTSTR text, int count, LPRECT rect, UINT format)
{
    DeviceContext* context = LookupDC(dc);
    if (!context || !rect)
        return 0;
    const QFont* font = CurrentFont(*context);
    if (!font)
        return 0;
    TextBox box(*font, format);
    const int width = rect->right - rect->left;
    std::vector<TextBox::Line> lines = box.Layout(ToQString(text, count), width);
    if ((format & DT_EDITCONTROL) && (format & DT_WORDBREAK) && !(format & (DT_SINGLELINE | DT_CALCRECT)))
        box.KeepWholeLines(lines, width, rect->bottom - rect->top);
    const int height = box.LineHeight() * static_cast<int>(lines.size());
    // Only right and bottom are changed. Three lines of 16, the widest 80, in a rectangle at left
    // 10 and top 20 give right 90 and bottom 68.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const TextBox::Line& line : lines)
            widest = std::max(widest, box.Measure(line.text));
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }
    int top = rect->top;
    // Captures top by reference, so it sees the adjustment made below. For a single line centred
    // or set at the bottom, the result runs from the rectangle's top to the text's end: a line of
    // 16 centred in 40 starts at 12 and returns 28.
    const auto result = [&] { return (format & (DT_VCENTER | DT_BOTTOM)) && (format & DT_SINGLELINE) ? top - rect->top + height : height; };
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = rect->top + (rect->bottom - rect->top - box.LineHeight()) / 2;
        else if (format & DT_BOTTOM)
            top = rect->bottom - box.LineHeight();
    }
    QPainter* painter = context->GetPainter();
    if (!painter)
        return result();
    // Where each line starts, and the area the glyphs may touch (they can reach a little past
    // their advance).
    std::vector<QPoint> starts;
    QRect touched;
    const int slack = box.LineHeight();
    for (size_t i = 0; i < lines.size(); ++i) {
        int lineWidth = box.Measure(lines[i].text);
        int x = rect->left;
        // A line wider than the rectangle gets a start left of it when centred or right-aligned:
        // 70 in a width of 50 is centred from 10 before the left edge.
        if (format & DT_CENTER)
            x = rect->left + (width - lineWidth) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - lineWidth;
        starts.emplace_back(x, top + static_cast<int>(i) * box.LineHeight());
        touched |= QRect(x - slack, starts.back().y() - 1, lineWidth + 2 * slack, box.LineHeight() + 2);
    }
    // An inverted rectangle is reduced to an empty clip, so nothing is drawn unless DT_NOCLIP is
    // set.
    const QRect clip(rect->left, rect->top, std::max(0, width), std::max(0, rect->bottom - rect->top));
    const QRect area = (format & DT_NOCLIP) ? touched : touched & clip;
    // Text wholly outside the clip is not painted, yet the caller still gets its height.
    if (area.isEmpty())
        return result();
    StraightAlphaScope alpha(*context, area);
    painter->save();
    if (!(format & DT_NOCLIP))
        painter->setClipRect(clip, Qt::IntersectClip);
    painter->setFont(*font);
    const QColor textColour = ToQColor(context->state.textColour);
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextBox::Line& line = lines[i];
        const int x = starts[i].x(), y = starts[i].y();
        // The background covers only each line's own width, not the full rectangle.
        if (context->state.backgroundMode == OPAQUE)
            painter->fillRect(QRect(x, y, box.Measure(line.text), box.LineHeight()), ToQColor(context->state.backgroundColour));
        painter->setPen(textColour);
        const int baseline = y + box.Metrics().ascent();
        box.DrawLine(*painter, x, baseline, line.text);
        if (line.mnemonic >= 0) {
            // The underline spans the difference between the text measured up to the mnemonic and
            // through it, so expanded tabs before it are counted. It is at least 1 wide, even for
            // a character with no advance.
            int from = x + box.Measure(line.text.left(line.mnemonic));
            int to = x + box.Measure(line.text.left(line.mnemonic + 1));
            painter->fillRect(QRect(from, baseline + 1, std::max(1, to - from), 1), textColour);
        }
    }
    painter->restore();
    return result();
}

BOOL GetTextExtentPoint32(HDC dc, LPCTSTR text, int count, LPSIZE size)
{
    DeviceContext* context = LookupDC(dc);
    const QFont* font = context ? CurrentFont(*context) : nullptr;
    // A negative count is refused here because ToQString would accept it as null-terminated text.
    if (!font || !size || count < 0)
        return FALSE;
    QFontMetrics metrics(*font);
    *size = SIZE{metrics.horizontalAdvance(ToQString(text, count)), metrics.ascent() + metrics.descent()};
    return TRUE;
}

BOOL GetTextMetrics(HDC dc, LPTEXTMETRIC out)
{
    DeviceContext* context = LookupDC(dc);
    const QFont* font = context ? CurrentFont(*context) : nullptr;
    if (!font || !out)
        return FALSE;
    // CurrentFont has already succeeded, so the selected object is known to be a Font.
    const LOGFONT& logFont = context->state.font.As<Font>()->logFont;
    QFontMetrics metrics(*font);
    QFontInfo info(*font);
    TEXTMETRIC tm{};
    tm.tmAscent = metrics.ascent();
    tm.tmDescent = metrics.descent();
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    // The part of the cell beyond the font's pixel size: a height of 19 for a size of 16 gives 3.
    // It is never reported as negative.
    tm.tmInternalLeading = std::max(0, tm.tmHeight - info.pixelSize());
    tm.tmExternalLeading = std::max(0, metrics.leading());
    tm.tmAveCharWidth = metrics.averageCharWidth();
    tm.tmMaxCharWidth = metrics.maxWidth();
    // A weight of 0 in the LOGFONT means none was chosen, and it is reported as FW_NORMAL.
    tm.tmWeight = logFont.lfWeight ? logFont.lfWeight : FW_NORMAL;
    tm.tmDigitizedAspectX = kDeviceDotsPerInch;
    tm.tmDigitizedAspectY = kDeviceDotsPerInch;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFFFC;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = logFont.lfItalic ? 1 : 0;
    tm.tmUnderlined = logFont.lfUnderline ? 1 : 0;
    tm.tmStruckOut = logFont.lfStrikeOut ? 1 : 0;
    // Bit 0 set means a variable pitch; 2 and 4 say an outline font.
    tm.tmPitchAndFamily = static_cast<BYTE>((info.fixedPitch() ? 0 : 1) | 0x06 | (logFont.lfPitchAndFamily & 0xF0));
    tm.tmCharSet = logFont.lfCharSet;
    *out = tm;
    return TRUE;
}

BOOL GetCharWidth32(HDC dc, UINT first, UINT last, LPINT widths)
{
    DeviceContext* context = LookupDC(dc);
    const QFont* font = context ? CurrentFont(*context) : nullptr;
    // The range must lie within Unicode and span at most 65536 characters. The upper limit also
    // keeps the loop counter from wrapping past last. The array needs last - first + 1 entries.
    if (!font || !widths || last < first || last > 0x10FFFF || last - first > 0xFFFF)
        return FALSE;
    QFontMetrics metrics(*font);
    for (UINT c = first; c <= last; ++c) {
        char32_t code = c;
        // Converted from UTF-32 so that a code above 0xFFFF is measured as one character, not as
        // two halves.
        widths[c - first] = metrics.horizontalAdvance(QString::fromUcs4(&code, 1));
    }
    return TRUE;
}

BOOL GetCharWidthW(HDC dc, UINT first, UINT last, LPINT widths)
{
    return GetCharWidth32(dc, first, last, widths);
}

// Without a buffer the result counts the terminating null; with one it does not. For "Serif" that
// is 6 without a buffer, while a count of 4 stores "Ser" and returns 3.
int GetTextFace(HDC dc, int count, LPTSTR face)
{
    DeviceContext* context = LookupDC(dc);
    const QFont* font = context ? CurrentFont(*context) : nullptr;
    if (!font)
        return 0;
    // QFontInfo names the family actually in use, which may differ from the one requested.
    QString family = QFontInfo(*font).family();
    if (!face)
        return static_cast<int>(family.size()) + 1;
    if (count <= 0)
        return 0;
    int length = std::min(static_cast<int>(family.size()), count - 1);
    std::char_traits<char16_t>::copy(face, reinterpret_cast<const char16_t*>(family.utf16()), static_cast<size_t>(length));
    face[length] = 0;
    return length;
}
