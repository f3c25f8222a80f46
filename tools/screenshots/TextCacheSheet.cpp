/*
 * Paints a fixed sheet of cached texts into a 24-bit bitmap while handling a window's paint
 * message, then captures that window as a PNG. Make turns a string into a text through a cache,
 * DrawGlyphs blends a run of its glyphs onto the bitmap, and Draw and DrawWrapped choose the runs.
 * All the drawing hangs on the paint message, so SaveTextCacheSheet only creates the window at the
 * sheet's size, captures it and destroys it.
 */
#include "tools/screenshots/TextCacheSheet.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/host/QtHost.h"
#include "src/controls/CachedText.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/TransformBlit.h"

namespace {

constexpr int kWidth = 460;
constexpr int kHeight = 300;

using TextPtr = Kernel::CPtr<CachedText>;

TextPtr Make(TextCache& cache, const CString& string)
{
    TextPtr text(new CachedText(&cache));
    text->Append(string);
    return text;
}

// Blits the glyphs from character first up to end, the first at x.
void DrawGlyphs(LtUserMemBitmap* target, const CachedText& text, int first, int end, int x, int y)
{
    // Positions count from the start of the text, so a later line subtracts that of its first
    // glyph to begin at x. In an empty run first can equal the glyph count, where there is no
    // position to read.
    const int origin = first < text.GetGlyphCount() ? text.GetGlyphPosition(first).x : 0;
    for (int i = first; i < end; ++i) {
        LtUserMemBitmap* glyph = text.GetGlyph(i);
        const CPoint position = text.GetGlyphPosition(i);
        const CRect rect(x + position.x - origin, y, x + position.x - origin + glyph->GetWidth(),
                         y + glyph->GetHeight());
        // The translation runs from the canvas to the glyph: with rect.left at 32, canvas column
        // 32 reads glyph column 0.
        TransformBlend32To24(target, rect, glyph, O2DLtTranslate(-rect.left, -rect.top), ShrinkFilterOptions());
    }
}

void Draw(LtUserMemBitmap* target, const CachedText& text, int x, int y)
{
    DrawGlyphs(target, text, 0, text.GetGlyphCount(), x, y);
}

// Lays the text out in lines no wider than width, breaking between tokens; returns the bottom.
int DrawWrapped(LtUserMemBitmap* target, const CachedText& text, int x, int y, int width)
{
    const int count = text.GetGlyphCount();
    int lineStart = 0, lineWidth = 0;
    // Takes one token per pass: end stops at the first character with another token number and i
    // jumps there, so a word is not split.
    for (int i = 0; i < count;) {
        const int token = text.GetCharacterToken(i);
        int end = i;
        while (end < count && text.GetCharacterToken(end) == token)
            ++end;
        const int tokenWidth = text.GetTokenExtent(token).cx;
        const bool blank = text.GetText()[i] == u' ';
        // With a width of 150, a line of 144 and a word of 30 make 174, so the line is drawn up to
        // the word and the word opens the next one. A blank does not cause a break and may hang
        // over the edge. A word wider than the whole width gets a line of its own and runs past
        // it, since lineWidth is 0 there.
        if (lineWidth > 0 && lineWidth + tokenWidth > width && !blank) {
            DrawGlyphs(target, text, lineStart, i, x, y);
            y += text.GetExtent().cy;
            lineStart = i;
            lineWidth = 0;
        }
        if (lineWidth == 0 && blank)
            lineStart = end; // a line does not start with a blank
        else
            lineWidth += tokenWidth;
        i = end;
    }
    DrawGlyphs(target, text, lineStart, count, x, y);
    return y + text.GetExtent().cy;
}

class TextCacheSheetWnd : public CWnd {
protected:
    void OnPaint()
    {
        CPaintDC dc(this);
        Kernel::CPtr<LtUserMemBitmap> canvas(new LtUserMemBitmap);
        canvas->Create(CSize(kWidth, kHeight), 24, 1, 1);
        FillRect24(canvas, nullptr, RGB(250, 250, 246));
        const CRect dark(0, 210, kWidth, kHeight);
        FillRect24(canvas, &dark, RGB(36, 52, 70));

        TextCache labels, digits, large;
        // RGB leaves the high byte zero; it is filled in here as the colour's alpha.
        labels.SetColour(RGB(110, 110, 110) | 0xFF000000);
        labels.SetPointSize(8);
        digits.SetColour(RGB(20, 20, 20) | 0xFF000000);
        large.SetColour(RGB(30, 70, 140) | 0xFF000000);
        large.SetPointSize(20);

        Draw(canvas, *Make(labels, u"digits at 12 and 20 points"), 12, 8);
        Draw(canvas, *Make(digits, u"0123456789"), 12, 24);
        Draw(canvas, *Make(large, u"0123456789"), 150, 18);

        // A caption put together from cached numbers and separators, as the photowell does.
        Draw(canvas, *Make(labels, u"date caption from cached pieces"), 12, 62);
        const TextPtr day = Make(digits, u"27"), month = Make(digits, u"12"), century = Make(digits, u"20"),
                      year = Make(digits, u"26"), slash = Make(digits, u"/"), colon = Make(digits, u":"),
                      blank = Make(digits, u" "), hour = Make(digits, u"14"), minute = Make(digits, u"05");
        // The pieces read 27/12/2026 14:05; the one slash text is appended twice.
        TextPtr caption(new CachedText(&digits));
        for (const TextPtr& piece : {day, slash, month, slash, century, year, blank, hour, colon, minute})
            caption->AppendCached(*piece);
        Draw(canvas, *caption, 12, 78);

        Draw(canvas, *Make(labels, u"a label wrapped by its words at 150 pixels"), 12, 110);
        const CRect box(11, 125, 12 + 150, 200);
        FillRect24(canvas, &box, RGB(232, 236, 240));
        DrawWrapped(canvas, *Make(digits, u"Summer holiday by the lake with the whole family"), 12, 126, 150);

        // One cache recoloured after its texts were made: they change without being rebuilt.
        TextCache light;
        light.SetColour(RGB(90, 90, 90) | 0xFF000000);
        // Made while the cache is grey and drawn only after the change, so the picture shows
        // whether an existing text follows its cache.
        const TextPtr before = Make(light, u"recoloured after rendering");
        light.SetColour(RGB(240, 240, 220) | 0xFF000000);
        Draw(canvas, *Make(labels, u"on dark"), 12, 216);
        Draw(canvas, *before, 12, 234);
        Draw(canvas, *Make(light, u"and a text made afterwards: 0123"), 12, 256);

        const RECT whole{0, 0, kWidth, kHeight};
        canvas->Paint(dc.m_hDC, &whole, SRCCOPY);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TextCacheSheetWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

} // namespace

int SaveTextCacheSheet(const std::filesystem::path& folder)
{
    TextCacheSheetWnd sheet;
    sheet.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr);
    const std::string path = (folder / "textcache.png").string();
    const bool saved = SaveWindowImage(sheet.m_hWnd, path.c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    sheet.DestroyWindow();
    return saved ? 0 : 1;
}
