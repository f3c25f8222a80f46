/*
 * Paints a contact sheet of the pictures the photowell helper supplies, a grid of framed and
 * captioned cells, above a row of four boxes that try out centring, wrapping and clipping of text.
 * The window's paint handler builds it all in a 24-bit bitmap and copies that to the window once
 * at the end. SaveViewPicturesSheet creates the window, captures it and destroys it. The captions
 * come from the helper's own text cache, so the helper has to stay alive for the whole paint.
 */
#include "tools/screenshots/ViewPicturesSheet.h"

#include <cstdio>
#include <string>

#include "outside/2d/O2DLt.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/controls/CachedText.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/TransformBlit.h"
#include "src/views/ModeDrawing.h"
#include "src/views/photowell/PhotowellModeContentHelper.h"

namespace {

constexpr int kColumns = 10;
constexpr int kCellWidth = 118;
constexpr int kCellHeight = 150;
constexpr int kPictureBox = 104;
constexpr int kWidth = kColumns * kCellWidth + 16;
// Eighteen shared and thirty-two photowell pictures make fifty cells, which just fill five rows of
// ten. A fifty-first would run into the text boxes, which start at kTextTop, 766, unless this
// number grows too.
constexpr int kRows = 5;
constexpr int kTextTop = kRows * kCellHeight + 16;
constexpr int kHeight = kTextTop + 150;

using Helper = PhotowellModeContentHelper;
using TextPtr = Kernel::CPtr<CachedText>;

// Indexed by the helper's picture enum, so the order must follow it: a name put in out of place
// shifts the captions of those after it. Names missing at the end would be null pointers. The same
// goes for kPhotowellNames and its own enum.
const char16_t* const kSharedNames[AlbumModeContentHelper::PictureCount] = {
    u"162 pan both", u"161 pan across", u"163 pan up and down", u"170 preparing", u"171 unknown file",
    u"169 audio", u"386 missing file", u"1158 disc not inserted", u"662 video", u"663 video with sound",
    u"935 burn slideshow overlay", u"940 print job overlay", u"934 slideshow overlay", u"1141 Flash overlay",
    u"936 calendar overlay", u"937 photo album overlay", u"938 photo card overlay", u"939 postcard overlay",
};

const char16_t* const kPhotowellNames[Helper::PhotowellPictureCount] = {
    u"167 hatch", u"872 print job", u"709 slideshow", u"1139 Flash slideshow", u"708 slideshow disc",
    u"805 calendar", u"819 photo album", u"807 photo card", u"808 postcard", u"820 album badge",
    u"802 calendar badge", u"804 card badge", u"801 postcard badge", u"871 print badge", u"168 audio badge",
    u"172 video badge", u"157 video and sound", u"159 photo badge", u"706 disc badge", u"527 collection",
    u"526 slideshow badge", u"1140 Flash badge", u"468 edited", u"308 padlock", u"174 unknown kind",
    u"166 notes", u"234 star", u"238 unrated", u"241 hover star", u"1114 more tags", u"1123 tag frame",
    u"1124 play marker",
};

TextPtr Make(TextCache& cache, const CString& string)
{
    TextPtr text(new CachedText(&cache));
    text->Append(string);
    return text;
}

class ViewPicturesSheetWnd : public CWnd {
protected:
    void OnPaint()
    {
        CPaintDC dc(this);
        Kernel::CPtr<LtUserMemBitmap> canvas(new LtUserMemBitmap);
        canvas->Create(CSize(kWidth, kHeight), 24, 1, 1);
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        FillRect24(canvas, nullptr, face);
        const CRect all(0, 0, kWidth, kHeight);

        Helper helper;
        helper.Bind(nullptr);
        TextCache& captions = helper.GetTextCache();
        int index = 0;
        // Fills the next free cell and moves on. Index 23 falls in column 3 of row 2, at left 362
        // and top 308. The counter is captured by reference and advances even when the picture is
        // null, so such a cell stays blank but captioned and the later ones keep their places.
        auto cell = [&](LtUserMemBitmap* picture, const char16_t* name) {
            const int left = 8 + (index % kColumns) * kCellWidth;
            const int top = 8 + (index / kColumns) * kCellHeight;
            ++index;
            const CRect frame(left + (kCellWidth - kPictureBox) / 2, top, left + (kCellWidth + kPictureBox) / 2,
                              top + kPictureBox);
            CRect inside = frame;
            inside.DeflateRect(2, 2);
            FillRect24(canvas, &inside, RGB(255, 255, 255));
            DrawBevelBorder(frame, CSize(2, 2), RGB(255, 255, 255), RGB(128, 128, 128), all, canvas);
            if (picture != nullptr) {
                // Pictures are centred at their own size, not scaled to the box: one 120 wide in
                // the 104 box would start 8 pixels to the left of the frame.
                const int x = frame.left + (frame.Width() - picture->GetWidth()) / 2;
                const int y = frame.top + (frame.Height() - picture->GetHeight()) / 2;
                const CRect at(x, y, x + picture->GetWidth(), y + picture->GetHeight());
                TransformBlend32To24(canvas, at, picture, O2DLtTranslate(-at.left, -at.top), ShrinkFilterOptions());
            }
            const CRect label(left + 2, frame.bottom + 4, left + kCellWidth - 2, top + kCellHeight - 4);
            CRect covered;
            DrawBitmapText(covered, Make(captions, name), label, TRUE, FALSE, TRUE, all, canvas);
        };
        // The call names the base class because the shared pictures have an enum of their own; the
        // loop below asks the photowell helper with the other enum.
        for (int i = 0; i < AlbumModeContentHelper::PictureCount; ++i)
            cell(helper.AlbumModeContentHelper::GetPicture(static_cast<AlbumModeContentHelper::Picture>(i)),
                 kSharedNames[i]);
        for (int i = 0; i < Helper::PhotowellPictureCount; ++i)
            cell(helper.GetPicture(static_cast<Helper::PhotowellPicture>(i)), kPhotowellNames[i]);

        // Texts in sunken blended frames: centred in both directions, and wrapped by their words.
        const CString samples[] = {
            u"Centred both ways",
            u"Summer holiday by the lake with the whole family",
            u"A caption that is much wider than the box it is centred in",
            u"Birthday 2026: cake, candles and everyone singing",
        };
        const int widths[] = {240, 170, 150, 300};
        int x = 8;
        // With the widths above and gaps of 12, the boxes start at 8, 260, 442 and 604, and the
        // last one ends at 904, inside the sheet's 1196.
        for (int i = 0; i < 4; ++i) {
            const CRect box(x, kTextTop, x + widths[i], kTextTop + 120);
            CRect inside = box;
            inside.DeflateRect(3, 3);
            FillRect24(canvas, &inside, RGB(255, 255, 255));
            DrawBevelBorderBlend(box, CSize(3, 3), 0xC0808080, 0xC0FFFFFF, all, canvas);
            CRect covered;
            const BOOL wrapped = i == 1 || i == 3 ? TRUE : FALSE;
            // The wide caption is clipped to its box; the wrapped ones show where their lines lie.
            DrawBitmapText(covered, Make(captions, samples[i]), inside, TRUE, i == 0, wrapped, i == 2 ? inside : all,
                           canvas);
            // The text drawing fills in covered; its outline shows the area that the wrapped lines
            // took.
            if (wrapped)
                DrawBevelBorderBlend(covered, CSize(1, 1), 0x60C56A31, 0x60C56A31, inside, canvas);
            x += widths[i] + 12;
        }

        const RECT whole{0, 0, kWidth, kHeight};
        canvas->Paint(dc.m_hDC, &whole, SRCCOPY);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ViewPicturesSheetWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

} // namespace

int SaveViewPicturesSheet(const std::filesystem::path& folder)
{
    ViewPicturesSheetWnd sheet;
    // Window and canvas share one size, so the capture shows the sheet pixel for pixel.
    sheet.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr);
    const std::string path = (folder / "viewpictures.png").string();
    const bool saved = SaveWindowImage(sheet.m_hWnd, path.c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    sheet.DestroyWindow();
    return saved ? 0 : 1;
}
