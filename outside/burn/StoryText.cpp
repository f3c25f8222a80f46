/*
 * Edits a piece of text in place on a window. Key and mouse handlers move an anchor and a caret,
 * both UTF-16 indices into m_text, and edits go through Replace, which saves an undo state before
 * it changes anything. Edits and caret moves end in Repaint, which only invalidates the window;
 * Render later lays the text out afresh and paints it. Render and HitIndex build the same font,
 * frame and lines from the current settings, so a click finds the character drawn there.
 * SetLogical and SetText come first, as the layout is fitted to the place and opening text they
 * give.
 */
#include "outside/burn/StoryText.h"

#include "platform/uihost/host/Input.h"

#include <QClipboard>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace {

// Each step holds a whole copy of the text, so this also bounds the memory the history takes.
constexpr size_t kUndoLimit = 100;

QString ToQString(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string FromQString(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

// The high bit of GetKeyState means the key is down; the low bit is the toggle state, as of Caps
// Lock, and is masked off.
bool KeyHeld(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}

double Distance(const O2DDblPoint& a, const O2DDblPoint& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The device quadrilateral as a frame: its top-left corner, its turn and its size.
struct Frame {
    // Maps frame coordinates, x along the text and y down from the top-left corner, to window
    // pixels.
    QTransform toDevice;
    double width = 0;
    double height = 0;
};

// The sign of the cross product of the edges p0-p1 and p0-p3 tells which way up the corners run.
// For (0,100), (200,100), (200,0), (0,0) it is 200 * -100, negative, so the far edge becomes the
// top: the frame starts at (0,0), 200 wide and 100 high.
Frame FrameOf(const O2DDblQuad& quad)
{
    O2DDblPoint p0 = quad.GetVertex(0), p1 = quad.GetVertex(1), p3 = quad.GetVertex(3);
    // A quadrilateral made in y-up units starts at its lower edge: the text stands on the edge
    // whose far side lies below it on the window.
    if ((p1.x - p0.x) * (p3.y - p0.y) - (p1.y - p0.y) * (p3.x - p0.x) < 0) {
        const O2DDblPoint p2 = quad.GetVertex(2);
        std::swap(p0, p3);
        p1 = p2;
    }
    Frame frame;
    frame.width = Distance(p0, p1);
    frame.height = Distance(p0, p3);
    // QTransform applies the later call first: a point is turned about the origin, then moved to
    // p0. Swapping the two calls would swing the corner itself away.
    frame.toDevice.translate(p0.x, p0.y);
    frame.toDevice.rotateRadians(std::atan2(p1.y - p0.y, p1.x - p0.x));
    return frame;
}

} // namespace

// A resolution of zero or less falls back to 72000 units an inch, where one unit is a thousandth
// of a point.
StoryText::StoryText(int unitsPerInch, HWND window, const O2DLtGeneral& unitScale)
    : m_unitsPerInch(unitsPerInch > 0 ? unitsPerInch : 72000), m_window(window), m_unitScale(unitScale)
{
}

StoryText::~StoryText() = default;

void StoryText::SetLogical(const O2DDblRect& layout, const O2DDblQuad& quad, const O2DLtGeneral& device,
                           const O2DLtGeneral& item)
{
    m_layout = layout;
    m_quad = quad;
    m_device = device;
    m_item = item;
}

// Starts a new session: the caret goes to the end, and both histories are emptied so that Undo
// cannot reach back into an earlier text. The opening text is kept apart because LayOut takes the
// first baseline from it however m_text changes.
void StoryText::SetText(const CString& text)
{
    m_text = m_openedText = text.Str();
    m_anchor = m_caret = static_cast<int>(m_text.size());
    m_undo.clear();
    m_redo.clear();
}

CString StoryText::GetText() const
{
    return CString(m_text);
}

void StoryText::SelectAll()
{
    m_anchor = 0;
    m_caret = static_cast<int>(m_text.size());
    Repaint();
}

// Worked out on each call from a copy, so it follows the latest SetLogical and leaves the logical
// quadrilateral as it was.
O2DDblQuad StoryText::GetDeviceQuad() const
{
    O2DDblQuad device = m_quad;
    device.Transform(m_device);
    return device;
}

// Must run before the text changes, as it saves the present state. A new edit starts a new branch,
// so the states waiting for Redo no longer apply and are dropped; past the limit the oldest undo
// state goes.
void StoryText::Remember()
{
    m_undo.push_back({m_text, m_anchor, m_caret});
    if (m_undo.size() > kUndoLimit)
        m_undo.erase(m_undo.begin());
    m_redo.clear();
}

void StoryText::Restore(const State& state)
{
    m_text = state.text;
    m_anchor = std::clamp(state.anchor, 0, static_cast<int>(m_text.size()));
    m_caret = std::clamp(state.caret, 0, static_cast<int>(m_text.size()));
    Repaint();
}

// Replaces the selection, or inserts at the caret when there is none. With "abcd", anchor 3 and
// caret 1, "X" gives "aXd" and leaves the caret at 2 with nothing selected.
void StoryText::Replace(const std::u16string& with)
{
    Remember();
    const int start = GetSelectionStart();
    m_text.replace(static_cast<size_t>(start), static_cast<size_t>(GetSelectionEnd() - start), with);
    m_anchor = m_caret = start + static_cast<int>(with.size());
    Repaint();
}

// Pushes to the other stack directly, since Remember would clear the redo states. Undo and Redo
// only move states between the stacks, so together they stay within kUndoLimit.
void StoryText::Undo()
{
    if (m_undo.empty())
        return;
    m_redo.push_back({m_text, m_anchor, m_caret});
    // Copied out first, because pop_back destroys the element.
    const State state = m_undo.back();
    m_undo.pop_back();
    Restore(state);
}

void StoryText::Redo()
{
    if (m_redo.empty())
        return;
    m_undo.push_back({m_text, m_anchor, m_caret});
    const State state = m_redo.back();
    m_redo.pop_back();
    Restore(state);
}

void StoryText::Copy()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr || GetSelectionStart() == GetSelectionEnd())
        return;
    clipboard->setText(ToQString(m_text.substr(static_cast<size_t>(GetSelectionStart()),
                                               static_cast<size_t>(GetSelectionEnd() - GetSelectionStart()))));
}

// Without a selection it returns early, so that no empty step enters the undo history.
void StoryText::Cut()
{
    if (GetSelectionStart() == GetSelectionEnd())
        return;
    Copy();
    Replace(std::u16string());
}

void StoryText::Paste()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return;
    // With the carriage returns removed first, a CR LF pair counts as one break: "a\r\nb" becomes
    // "a\nb", or "a b" on a single line.
    std::u16string text = FromQString(clipboard->text());
    // Line breaks of the pasted text become the editor's own; a single-line editor keeps one line.
    std::erase(text, u'\r');
    if (!m_multiline)
        std::replace(text.begin(), text.end(), u'\n', u' ');
    // An empty clipboard leaves the selection alone instead of deleting it.
    if (!text.empty())
        Replace(text);
}

// Clamps the target, so callers may pass one step beyond either end. With extend the anchor stays
// and the selection grows or shrinks towards the caret.
void StoryText::MoveCaret(int to, bool extend)
{
    m_caret = std::clamp(to, 0, static_cast<int>(m_text.size()));
    if (!extend)
        m_anchor = m_caret;
    Repaint();
}

// Lines are bounded by '\n' alone. In "ab\ncd", position 4 has its line start at 3 and its line
// end at 5.
int StoryText::LineStart(int at) const
{
    while (at > 0 && m_text[static_cast<size_t>(at - 1)] != u'\n')
        --at;
    return at;
}

int StoryText::LineEnd(int at) const
{
    while (at < static_cast<int>(m_text.size()) && m_text[static_cast<size_t>(at)] != u'\n')
        ++at;
    return at;
}

void StoryText::OnKeyDown(UINT key, UINT repeatCount, UINT)
{
    const bool shift = KeyHeld(VK_SHIFT);
    const bool ctrl = KeyHeld(VK_CONTROL);
    for (UINT i = 0; i < std::max(repeatCount, 1u); ++i) {
        switch (key) {
        case VK_LEFT:
            // Without Shift, an arrow key first collapses a selection to its near side rather than
            // stepping from the caret; a repeat then steps on from there.
            MoveCaret(!shift && m_anchor != m_caret ? GetSelectionStart() : m_caret - 1, shift);
            break;
        case VK_RIGHT:
            MoveCaret(!shift && m_anchor != m_caret ? GetSelectionEnd() : m_caret + 1, shift);
            break;
        case VK_HOME:
            MoveCaret(ctrl ? 0 : LineStart(m_caret), shift);
            break;
        case VK_END:
            MoveCaret(ctrl ? static_cast<int>(m_text.size()) : LineEnd(m_caret), shift);
            break;
        case VK_DELETE:
            if (shift) {
                Cut();
            } else {
                // With nothing selected, the next character is selected and then removed by
                // Replace, so Undo brings it back selected. At the end of the text nothing
                // happens.
                if (m_anchor == m_caret && m_caret < static_cast<int>(m_text.size()))
                    m_caret += 1;
                if (m_anchor != m_caret)
                    Replace(std::u16string());
            }
            break;
        case VK_INSERT:
            if (ctrl)
                Copy();
            else if (shift)
                Paste();
            break;
        default:
            // Other keys leave at once, as repeating them would do nothing; typed characters come
            // through OnChar.
            return;
        }
    }
}

// Takes translated characters, so Ctrl with a letter arrives as a control code, 1 for A up to 26
// for Z. Each repeated character is an undo step of its own.
void StoryText::OnChar(UINT character, UINT repeatCount, UINT)
{
    const bool ctrl = KeyHeld(VK_CONTROL);
    for (UINT i = 0; i < std::max(repeatCount, 1u); ++i) {
        switch (character) {
        case 1: SelectAll(); break;        // Ctrl+A
        case 3: Copy(); break;             // Ctrl+C
        case 22: Paste(); break;           // Ctrl+V
        case 24: Cut(); break;             // Ctrl+X
        case 25: Redo(); break;            // Ctrl+Y
        case 26: ctrl && KeyHeld(VK_SHIFT) ? Redo() : Undo(); break; // Ctrl+Z, Ctrl+Shift+Z
        case 8:
            // Backspace selects the character before the caret and lets Replace remove it; at the
            // start of the text there is none to take.
            if (m_anchor == m_caret && m_caret > 0)
                m_anchor = m_caret - 1;
            if (m_anchor != m_caret)
                Replace(std::u16string());
            break;
        case 10:
        case 13:
            // IsNewLineKey is asked only for a multi-line text; in a single-line one Return
            // inserts nothing.
            if (m_multiline && IsNewLineKey())
                Replace(std::u16string(1, u'\n'));
            break;
        default:
            // Keeps out the remaining control codes and 127, and values that do not fit one UTF-16
            // unit.
            if (character >= 32 && character != 127 && character <= 0xFFFF)
                Replace(std::u16string(1, static_cast<char16_t>(character)));
            break;
        }
    }
}

namespace {

// The text is laid out at this many pixels to the em and scaled to the view, so that it keeps the
// proportions the page's outlines have at any zoom.
constexpr double kReferencePixels = 1000.0;

// Hinting is off because it would fit the glyphs to the pixel grid at the reference size, and the
// widths would no longer scale evenly.
QFont MakeFont(const CString& face, BOOL bold, BOOL italic, BOOL underline)
{
    QFont font(ToQString(face.Str()));
    font.setPixelSize(static_cast<int>(kReferencePixels));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setBold(bold != FALSE);
    font.setItalic(italic != FALSE);
    font.setUnderline(underline != FALSE);
    return font;
}

// start is an index into the whole text, and length leaves out the line break, so each caret
// position belongs to exactly one line.
struct LaidLine {
    int start = 0;
    int length = 0;
    // The pen's start on the baseline, in reference pixels of the quadrilateral's frame.
    double x = 0;
    double baseline = 0;
};

// Begins with one empty line, so an empty text still has a line to carry the caret, and a text
// ending in a break gets an empty last line.
std::vector<std::u16string> SplitLines(const std::u16string& text)
{
    std::vector<std::u16string> lines(1);
    for (const char16_t c : text) {
        if (c == u'\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

// Lines laid as the page lays a title: a line's ink ends `extent` right of its pen, lines one em
// apart, each moved right by (largest extent - its extent) for right alignment (2) or half that
// for centred (6). The pens' offsets and the ink box of them all, baselines from 0 down.
struct InkLayout {
    std::vector<double> shifts;
    QRectF ink;
};

// Needs two passes, as the shifts depend on the widest line. With extents 800 and 500, the second
// line moves 300 for right alignment and 150 for centred; an empty line has extent 0.
InkLayout LayOutInk(const std::vector<std::u16string>& lines, const QFont& font, int align)
{
    InkLayout layout;
    std::vector<QRectF> inks;
    double largest = 0;
    for (const std::u16string& line : lines) {
        // The glyphs' outlines, as the page draws them: their box is the ink's.
        QPainterPath outline;
        outline.addText(QPointF(0, 0), font, ToQString(line));
        inks.push_back(outline.boundingRect());
        largest = std::max(largest, inks.back().right());
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const double extent = inks[i].right();
        const double shift = align == 2 ? largest - extent : align == 6 ? (largest - extent) / 2 : 0;
        layout.shifts.push_back(shift);
        if (!lines[i].empty())
            layout.ink |= inks[i].translated(shift, kReferencePixels * static_cast<double>(i));
    }
    return layout;
}

} // namespace

// The laid-out lines of the text in the quadrilateral's own frame, in reference pixels (the
// frame's size is given in them). The quadrilateral holds the ink of the title the editor opened
// on: that text's ink fills it, and what is typed keeps its baselines and grows from the
// quadrilateral's left edge, centre or right edge as the title is aligned (0 left, 2 right, 6
// centre).
static std::vector<LaidLine> LayOut(const std::u16string& text, const std::u16string& opened, const QFont& font,
                                    const QFontMetricsF& metrics, double width, double height, int align)
{
    std::vector<LaidLine> lines;
    int start = 0;
    const std::vector<std::u16string> texts = SplitLines(text);
    for (const std::u16string& line : texts) {
        // The extra 1 steps over the line break: "ab\ncd" gives starts 0 and 3.
        lines.push_back({start, static_cast<int>(line.size()), 0, 0});
        start += static_cast<int>(line.size()) + 1;
    }
    const InkLayout now = LayOutInk(texts, font, align);
    // Measured with the current font but the opening text, so typing a taller letter does not push
    // the baselines down. Ink reaching 700 above its baseline puts the first baseline at 700, with
    // its top on the frame's edge.
    const InkLayout first = LayOutInk(SplitLines(opened), font, align);
    // Without ink to go by, the line stands centred upright.
    const double top = !first.ink.isEmpty() ? -first.ink.top()
                       : !now.ink.isEmpty() ? -now.ink.top()
                                            : (height - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();
    // An emptied text keeps its caret where the aligned text grows from.
    const double anchor = align == 6 ? width / 2 : align == 2 ? width : 0;
    // x places the whole block by its ink. With a width of 3000, centred ink from 100 to 900 gives
    // 1500 - 500 = 1000, so it spans 1100 to 1900.
    double x = anchor;
    if (!now.ink.isEmpty())
        x -= align == 6 ? now.ink.center().x() : align == 2 ? now.ink.right() : now.ink.left();
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i].x = x + now.shifts[i];
        lines[i].baseline = top + kReferencePixels * static_cast<double>(i);
    }
    return lines;
}

// Paints straight into the caller's buffer, which QImage wraps without copying, so bits must stay
// valid for the whole call and stride is in bytes.
void StoryText::Render(void* bits, int width, int height, int stride, BOOL caretVisible, const CRect& area)
{
    if (bits == nullptr || width <= 0 || height <= 0)
        return;
    QImage image(static_cast<uchar*>(bits), width, height, stride, QImage::Format_RGB32);
    QPainter painter(&image);
    // Set while the painter has no transform yet, so that area is taken in window pixels.
    painter.setClipRect(QRect(area.left, area.top, area.Width(), area.Height()));
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Frame frame = FrameOf(GetDeviceQuad());
    // Reference pixels into device pixels: the point size through the layout's units and the
    // view's scale.
    const double devicePixels = DevicePixelSize();
    if (devicePixels <= 0)
        return;
    const double scale = devicePixels / kReferencePixels;
    const QFont font = MakeFont(m_fontFace, m_bold, m_italic, m_underline);
    const QFontMetricsF metrics(font);
    // Qt applies the left factor first: reference pixels shrink to device size, then the frame
    // turns and places them. The frame's size is therefore divided by scale for LayOut.
    painter.setTransform(QTransform::fromScale(scale, scale) * frame.toDevice);
    painter.setFont(font);
    const QColor colour(GetRValue(m_colour), GetGValue(m_colour), GetBValue(m_colour));
    const std::vector<LaidLine> lines =
        LayOut(m_text, m_openedText, font, metrics, frame.width / scale, frame.height / scale, m_align);
    const auto advance = [&](const LaidLine& line, int at) {
        return metrics.horizontalAdvance(
            ToQString(m_text.substr(static_cast<size_t>(line.start), static_cast<size_t>(at - line.start))));
    };
    const double lineHeight = metrics.ascent() + metrics.descent();
    for (const LaidLine& line : lines) {
        const double lineTop = line.baseline - metrics.ascent();
        // Clamping both ends to the line leaves an empty range on lines outside the selection, and
        // these get no highlight.
        const int selStart = std::clamp(GetSelectionStart(), line.start, line.start + line.length);
        const int selEnd = std::clamp(GetSelectionEnd(), line.start, line.start + line.length);
        if (selStart < selEnd)
            painter.fillRect(QRectF(line.x + advance(line, selStart), lineTop, advance(line, selEnd) - advance(line, selStart),
                                    lineHeight),
                             QColor(51, 153, 255, 110));
        painter.setPen(colour);
        painter.drawText(QPointF(line.x, line.baseline),
                         ToQString(m_text.substr(static_cast<size_t>(line.start), static_cast<size_t>(line.length))));
        if (caretVisible && m_caret >= line.start && m_caret <= line.start + line.length) {
            const COLORREF caret = GetCaretColour();
            const double x = line.x + advance(line, m_caret);
            // The caret is 1/24 of the text size but at least one device pixel: 2 pixels at size
            // 48, 1 at size 16. Dividing by scale offsets the painter's transform.
            painter.fillRect(QRectF(x, lineTop, std::max(1.0, devicePixels / 24) / scale, lineHeight),
                             QColor(GetRValue(caret), GetGValue(caret), GetBValue(caret)));
        }
    }
}

// Runs Render's mapping backwards to find the caret position nearest a window point. Points above
// the first line or below the last fall to that line, and points beside a line to its nearer end.
int StoryText::HitIndex(const CPoint& point) const
{
    const double devicePixels = DevicePixelSize();
    // A size of zero would leave a transform that cannot be inverted.
    if (devicePixels <= 0)
        return 0;
    const double scale = devicePixels / kReferencePixels;
    const Frame frame = FrameOf(GetDeviceQuad());
    const QPointF local = (QTransform::fromScale(scale, scale) * frame.toDevice).inverted().map(QPointF(point.x, point.y));
    const QFont font = MakeFont(m_fontFace, m_bold, m_italic, m_underline);
    const QFontMetricsF metrics(font);
    const std::vector<LaidLine> lines =
        LayOut(m_text, m_openedText, font, metrics, frame.width / scale, frame.height / scale, m_align);
    if (lines.empty())
        return 0;
    size_t row = 0;
    // A row begins at its baseline less the ascent, the same top edge Render uses for highlight
    // and caret.
    while (row + 1 < lines.size() && local.y() >= lines[row + 1].baseline - metrics.ascent())
        ++row;
    const LaidLine& line = lines[row];
    int best = line.start;
    double bestDistance = 1e300;
    for (int at = line.start; at <= line.start + line.length; ++at) {
        const double x = line.x + metrics.horizontalAdvance(ToQString(
                                      m_text.substr(static_cast<size_t>(line.start), static_cast<size_t>(at - line.start))));
        // The strict comparison gives a tie to the earlier position.
        if (std::abs(x - local.x()) < bestDistance) {
            bestDistance = std::abs(x - local.x());
            best = at;
        }
    }
    return best;
}

// Only a press inside the turned quadrilateral starts a drag; with Shift held the old anchor stays
// and the selection extends to the point.
void StoryText::OnLButtonDown(UINT, const CPoint& point)
{
    if (!GetDeviceQuad().PtInQuad(O2DDblPoint(point.x, point.y)))
        return;
    m_dragging = true;
    MoveCaret(HitIndex(point), KeyHeld(VK_SHIFT));
}

void StoryText::OnLButtonUp(UINT, const CPoint&)
{
    m_dragging = false;
}

void StoryText::OnLButtonDblClk(UINT, const CPoint& point)
{
    if (GetDeviceQuad().PtInQuad(O2DDblPoint(point.x, point.y)))
        SelectAll();
}

// The pointer may leave the quadrilateral during a drag, as HitIndex takes any point. The button
// flag stops the selection from following the pointer when the release never reached OnLButtonUp.
void StoryText::OnMouseMove(UINT flags, const CPoint& point)
{
    if (m_dragging && (flags & MK_LBUTTON) != 0)
        MoveCaret(HitIndex(point), true);
}

// The em height in window pixels. A size of 12000 at 72000 units an inch, under a device scale of
// 96/72000, gives 16. The hypotenuse keeps the scale the same when the transform also turns.
double StoryText::DevicePixelSize() const
{
    // Thousandths of a point are the logical units at 72000 an inch; the device transform scales
    // those into pixels.
    return m_pointSize * (m_unitsPerInch / 72000.0) * std::hypot(m_device.GetM11(), m_device.GetM21());
}

// Marks the whole client area without erasing it, so several changes can share one paint.
void StoryText::Repaint() const
{
    if (m_window != nullptr)
        ::InvalidateRect(m_window, nullptr, FALSE);
}
