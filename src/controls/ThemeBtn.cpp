/*
 * Lays out, paints and tracks one button inside a window that belongs to its bar. Changes of text
 * or geometry go through measuring, Layout and UpdateFrame in that order, since each works on the
 * results of the one before, and the old and new rectangles are invalidated around them. Mouse
 * messages become state bits through SetState, and the drawing methods choose frame, picture and
 * label look from those bits alone. The bar's capture button decides which button may react while
 * the mouse is held. The last part lets command routing set the same bits and the label.
 */
#include "src/controls/ThemeBtn.h"

#include <climits>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/ui/DocView.h"
#include "platform/uihost/bars/ControlBars.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/VisualStyles.h"
#include "src/controls/ThemeBtnBar.h"
#include "src/imaging/ImageLoader.h"

namespace {

// The label point (of the label) and the picture point (of the picture) of a position: 0 the
// low edge, 1 the middle, 2 the high edge, for x and y.
struct Anchor {
    int labelX, labelY, pictureX, pictureY;
};

// Indexed by label position, row by row from top left to bottom right. Entry 7, {1, 0, 1, 2}, puts
// the top middle of the label on the bottom middle of the picture, so the label hangs below; entry
// 0 puts the label's bottom right corner on the picture's top left corner.
constexpr Anchor Anchors[9] = {
    {2, 2, 0, 0}, {1, 2, 1, 0}, {0, 2, 2, 0}, {2, 1, 0, 1}, {1, 1, 1, 1},
    {0, 1, 2, 1}, {2, 0, 0, 2}, {1, 0, 1, 2}, {0, 0, 2, 2},
};

int PointOf(const CRect& rect, int which, bool horizontal)
{
    const int low = horizontal ? rect.left : rect.top, high = horizontal ? rect.right : rect.bottom;
    return which == 0 ? low : which == 2 ? high : (low + high) / 2;
}

// The label's words, cut at spaces; empty pieces stay and measure as nothing.
std::vector<CString> SplitWords(const CString& text)
{
    // Starting with one empty word lets the loop append to back() at once. "a  b" with two spaces
    // gives "a", "" and "b", and an empty text gives one empty word.
    std::vector<CString> words(1);
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == u' ')
            words.emplace_back();
        else
            words.back() += text[i];
    }
    return words;
}

} // namespace

ThemeBtn::~ThemeBtn() = default;

// Pushes the label 3 pixels away from the picture along each axis on which it is off centre.
// Position 7 gives column 7 % 3 - 1 = 0 and row 7 / 3 - 1 = 1, so (0, 3); position 0 gives (-3,
// -3), and the middle position 4 gives no gap.
CSize ThemeBtn::GetAlignmentOffset(int position)
{
    if (position < 0 || position > 8)
        return CSize(0, 0);
    return CSize((position % 3 - 1) * 3, (position / 3 - 1) * 3);
}

CSize ThemeBtn::GetBitmapSize() const
{
    if (!m_bitmaps)
        return CSize(0, 0);
    const SIZE size = m_bitmaps->GetBitmapSize();
    return CSize(size.cx, size.cy);
}

// Loads the picture just to read its dimensions, from the first bitmap the loader returns. On
// failure size is left at zero, not at its old value.
BOOL ThemeBtn::GetImageSize(UINT id, const CString& type, CSize& size)
{
    size = CSize(0, 0);
    ImageLoader loader;
    loader.SetUseResource(TRUE).SetResource(id, type, GetLocResourceHandle()).SetKeepAlpha(TRUE);
    LtUserMemBitmapArray bitmaps;
    if (!loader.Load(bitmaps) || bitmaps.IsEmpty() || !bitmaps[0])
        return FALSE;
    size = CSize(bitmaps[0]->GetWidth(), bitmaps[0]->GetHeight());
    return TRUE;
}

// The size is read first because the bitmap manager needs it at construction. A picture that fails
// to load returns before any member is touched.
BOOL ThemeBtn::Create(ThemeBtnBar* bar, UINT commandId, UINT imageId, const CString& imageType)
{
    CSize size;
    if (!GetImageSize(imageId, imageType, size))
        return FALSE;
    m_bitmaps = std::make_unique<OUIBitmapManager>(SIZE{size.cx, size.cy});
    m_commandId = commandId;
    m_bar = bar;
    m_bitmaps->AddBitmap(0, imageId, GetLocResourceHandle());
    Layout();
    PrefetchBitmaps();
    return TRUE;
}

BOOL ThemeBtn::CreateWithSize(ThemeBtnBar* bar, UINT commandId, CSize size)
{
    m_bitmaps = std::make_unique<OUIBitmapManager>(SIZE{size.cx, size.cy});
    m_commandId = commandId;
    m_bar = bar;
    Layout();
    return TRUE;
}

BOOL ThemeBtn::CreateThreeState(ThemeBtnBar* bar, UINT commandId, UINT checkedId, const CString& checkedType,
                                UINT normalId, const CString& normalType, UINT hotId, const CString& hotType)
{
    (void)checkedType;
    (void)hotType;
    if (!Create(bar, commandId, normalId, normalType))
        return FALSE;
    // The numbers 1 and 2 must agree with the indices that ThemeCheckBtn::GetStateBitmap asks for;
    // Create has already stored the normal picture as 0.
    m_bitmaps->AddBitmap(1, checkedId, GetLocResourceHandle());
    m_bitmaps->AddBitmap(2, hotId, GetLocResourceHandle());
    return TRUE;
}

void ThemeBtn::PrefetchBitmaps()
{
    // The manager makes the variants when it takes a picture; nothing is left to fetch.
}

// Rebuilds every rectangle from the centre, the picture size and the stored label extents. It does
// not measure, so after a change of text, font or wrapping MeasureText must run before it.
void ThemeBtn::Layout()
{
    m_imageRect.SetRectEmpty();
    m_labelRect.SetRectEmpty();
    m_frameRect.SetRectEmpty();
    if (m_bitmaps) {
        const SIZE size = m_bitmaps->GetBitmapSize();
        const int left = m_centre.x - size.cx / 2, top = m_centre.y - size.cy / 2;
        m_imageRect = CRect(left, top, left + size.cx, top + size.cy);
    }
    m_wordRect.SetRectEmpty();
    if (!m_label.IsEmpty()) {
        m_labelRect = CRect(0, 0, m_labelExtent.cx, m_labelExtent.cy);
        m_wordRect = CRect(0, 0, m_wordExtent.cx, m_wordExtent.cy);
        // An alignment outside 0 to 8 skips the anchoring, and the label then stays at the client
        // origin, moved by the offset alone.
        if (m_alignment >= 0 && m_alignment <= 8) {
            const Anchor& anchor = Anchors[m_alignment];
            // A 32 x 32 picture centred at (50, 50) spans 34 to 66 both ways. At position 7 a 40 x
            // 10 label is anchored at x = 50, y = 66 and so covers 30 to 70 across and 66 to 76
            // down; the default offset (0, 3) then lowers it to 69 to 79.
            const int x = PointOf(m_imageRect, anchor.pictureX, true), y = PointOf(m_imageRect, anchor.pictureY, false);
            for (CRect* rect : {&m_labelRect, &m_wordRect})
                rect->OffsetRect(x - PointOf(*rect, anchor.labelX, true), y - PointOf(*rect, anchor.labelY, false));
        }
        m_labelRect.OffsetRect(m_alignmentOffset.cx, m_alignmentOffset.cy);
        m_wordRect.OffsetRect(m_alignmentOffset.cx, m_alignmentOffset.cy);
    }
    // Must come last, as the frame is built from the picture and label rectangles set above.
    UpdateFrame();
}

void ThemeBtn::CreateLabelFont()
{
    m_font.DeleteObject();
    CFont pointFont;
    // If this fails m_font stays empty, and both measuring and drawing fall back on the font
    // already selected in their DC.
    if (!pointFont.CreatePointFont(m_pointSize * 10, m_fontFace))
        return;
    LOGFONT logFont{};
    pointFont.GetLogFont(&logFont);
    // GDI reads a negative lfHeight as character height and a positive one as cell height, so the
    // changed sign changes the size of the glyphs, not only a convention.
    logFont.lfHeight = -logFont.lfHeight;
    m_font.CreateFontIndirect(&logFont);
}

// Fills the extents that Layout places, using the same font and wrap choice as DrawLabel so that
// the label fits the rectangle it is drawn in. Without a DC the previous extents stay.
void ThemeBtn::MeasureText()
{
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return;
    CFont* old = m_font.m_hObject != nullptr ? dc.SelectObject(&m_font) : nullptr;
    // DT_CALCRECT takes the rectangle's width as the wrapping limit and returns the space used, so
    // the height is left practically unlimited.
    CRect area = m_wrap ? CRect(0, 0, m_wrapWidth, INT_MAX) : CRect();
    dc.DrawText(m_label, &area, m_wrap ? DT_CALCRECT | DT_WORDBREAK | DT_CENTER : DT_CALCRECT | DT_SINGLELINE);
    m_labelExtent = m_label.IsEmpty() ? CSize(0, 0) : CSize(area.Width(), area.Height());
    m_wordExtent = CSize(0, 0);
    for (CString word : SplitWords(m_label)) {
        word.Trim();
        if (word.IsEmpty())
            continue;
        // The huge width keeps a single word from being broken.
        CRect measured(0, 0, INT_MAX, INT_MAX);
        dc.DrawText(word, &measured, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        // Width and height are maximised separately, so the two may come from different words.
        m_wordExtent.cx = std::max<LONG>(m_wordExtent.cx, measured.Width());
        m_wordExtent.cy = std::max<LONG>(m_wordExtent.cy, measured.Height());
    }
    // Takes m_font out of the DC again before the DC is destroyed at the end of this method.
    if (old != nullptr)
        dc.SelectObject(old);
}

void ThemeBtn::SetText(const CString& text, const CString& face, int pointSize)
{
    if (text == m_label && face == m_fontFace && pointSize == m_pointSize)
        return;
    // Marks the old rectangles while they are still known; Layout overwrites them, and a shorter
    // new label would otherwise leave remains of the longer one on screen.
    Invalidate();
    m_label = text;
    m_fontFace = face;
    m_pointSize = pointSize;
    CreateLabelFont();
    MeasureText();
    Layout();
    Invalidate();
}

// Moves the label without measuring it again, because position and offset do not affect its
// extent.
void ThemeBtn::SetAlignment(int position, CSize offset)
{
    if (position == m_alignment && offset == m_alignmentOffset)
        return;
    Invalidate();
    m_alignment = position;
    m_alignmentOffset = offset;
    Layout();
    Invalidate();
}

void ThemeBtn::SetWrapWidth(int width)
{
    if (m_wrap && width == m_wrapWidth)
        return;
    Invalidate();
    m_wrap = TRUE;
    m_wrapWidth = width;
    MeasureText();
    Layout();
    Invalidate();
}

BOOL ThemeBtn::GetWrapWidth(int& width) const
{
    width = m_wrapWidth;
    return m_wrap;
}

// Only the picture and label bits add to the frame here; PartFrame has no effect on it.
void ThemeBtn::UpdateFrame()
{
    m_frameRect.SetRectEmpty();
    if ((m_frameParts & PartImage) != 0)
        m_frameRect = m_imageRect;
    if ((m_frameParts & PartLabel) != 0 && !m_labelRect.IsRectEmpty())
        ::UnionRect(&m_frameRect, &m_frameRect, &m_labelRect);
    // An empty frame is not inflated, since the margin alone would turn it into a visible box. A
    // picture from 34 to 66 with margin 4 gets a frame from 30 to 70.
    if (!m_frameRect.IsRectEmpty())
        m_frameRect.InflateRect(m_frameMargin, m_frameMargin);
}

// Unites the requested rectangles that are not empty; if there are none the result is an empty
// rectangle.
CRect ThemeBtn::GetRect(UINT parts) const
{
    CRect result;
    for (const auto& [bit, rect] : {std::pair{PartImage, &m_imageRect}, std::pair{PartFrame, &m_frameRect},
                                    std::pair{PartLabel, &m_labelRect}})
        if ((parts & bit) != 0 && !rect->IsRectEmpty())
            ::UnionRect(&result, &result, rect);
    return result;
}

BOOL ThemeBtn::HitTest(CPoint point) const
{
    // Parts of a button may reach beyond the bar's client area and must not react there. Without a
    // bar or a window this limit is skipped and only the rectangles count.
    if (m_bar != nullptr) {
        RECT client{};
        if (HWND window = m_bar->GetBarWnd()) {
            ::GetClientRect(window, &client);
            if (!::PtInRect(&client, point))
                return FALSE;
        }
    }
    if ((m_hitParts & PartImage) != 0 && m_imageRect.PtInRect(point))
        return TRUE;
    if ((m_hitParts & PartFrame) != 0 && m_frameRect.PtInRect(point))
        return TRUE;
    return (m_hitParts & PartLabel) != 0 && m_labelRect.PtInRect(point) ? TRUE : FALSE;
}

void ThemeBtn::SetCentre(CPoint centre)
{
    Relayout(m_centre, centre);
}

void ThemeBtn::SetFrameMargin(int margin)
{
    Relayout(m_frameMargin, margin);
}

void ThemeBtn::SetHitParts(UINT parts)
{
    Relayout(m_hitParts, parts);
}

void ThemeBtn::SetFrameParts(UINT parts)
{
    Relayout(m_frameParts, parts);
}

void ThemeBtn::SetState(UINT state)
{
    // The test reads the stored state, not the new one, so the call that enables a button still
    // drops the hot bit; the next pointer tracking can set it again.
    if (HasState(StateDisabled))
        state &= ~StateHot;
    if (state == m_state)
        return;
    m_state = state;
    Invalidate();
}

void ThemeBtn::SetVisible(BOOL visible)
{
    // Compares truth values, because two different nonzero BOOLs both mean visible.
    if ((visible != FALSE) == (m_visible != FALSE))
        return;
    m_visible = visible;
    Invalidate();
}

void ThemeBtn::Invalidate()
{
    if (m_bar == nullptr)
        return;
    for (const CRect* rect : {&m_imageRect, &m_labelRect, &m_frameRect})
        if (!rect->IsRectEmpty())
            m_bar->InvalidateBarRect(*rect);
}

// Each call draws one layer: the frame in the frame pass, otherwise the picture and then the
// label, which therefore lies on top where they overlap.
void ThemeBtn::Paint(CDC* dc, BOOL framePass, const CRect& clip)
{
    if (dc == nullptr)
        return;
    if (framePass) {
        DrawFrame(dc, clip);
    } else {
        DrawImage(dc, clip);
        DrawLabel(dc, clip);
    }
}

void ThemeBtn::DrawLabel(CDC* dc, const CRect& clip)
{
    (void)clip;
    if (m_label.IsEmpty())
        return;
    const COLORREF oldColour = dc->SetTextColor(GetSysColor(HasState(StateDisabled) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CFont* oldFont = m_font.m_hObject != nullptr ? dc->SelectObject(&m_font) : nullptr;
    CRect area = m_labelRect;
    dc->DrawText(m_label, &area, DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS | (m_wrap ? DT_WORDBREAK : DT_SINGLELINE));
    if (oldFont != nullptr)
        dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
}

void ThemeBtn::DrawFrame(CDC* dc, const CRect& clip)
{
    if (m_frameRect.IsRectEmpty())
        return;
    if (m_bar != nullptr && m_bar->GetTheme() != nullptr) {
        // The order ranks the states: disabled hides all others, pressed comes before hot and
        // checked, and the combined hot and checked test has to precede the single ones or it
        // would never be reached.
        const int state = HasState(StateDisabled)                          ? TS_DISABLED
                          : HasState(StatePressed)                         ? TS_PRESSED
                          : HasState(StateHot) && HasState(StateChecked)   ? TS_HOTCHECKED
                          : HasState(StateHot)                             ? TS_HOT
                          : HasState(StateChecked)                         ? TS_CHECKED
                                                                           : TS_NORMAL;
        ::DrawThemeBackground(m_bar->GetTheme(), dc->m_hDC, TP_BUTTON, state, &m_frameRect, &clip);
        return;
    }
    // Classic look: nothing while disabled, sunken while pressed or checked, raised while hot.
    if (HasState(StateDisabled))
        return;
    // Draw3dRect takes the top left colour first and the bottom right one second, so swapping the
    // two turns a raised edge into a sunken one.
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    if (HasState(StatePressed | StateChecked))
        dc->Draw3dRect(&m_frameRect, shadow, highlight);
    else if (HasState(StateHot))
        dc->Draw3dRect(&m_frameRect, highlight, shadow);
}

void ThemeBtn::DrawImage(CDC* dc, const CRect& clip)
{
    int x = m_imageRect.left, y = m_imageRect.top;
    // Shifts the picture by a pixel to look pushed in: to the right always, and down as well only
    // when the bar has no theme.
    if (HasState(StatePressed | StateChecked)) {
        x += 1;
        if (m_bar == nullptr || !m_bar->HasTheme())
            y += 1;
    }
    DrawBitmapAt(dc, x, y, clip);
}

void ThemeBtn::DrawBitmapAt(CDC* dc, int x, int y, const CRect& clip)
{
    (void)clip;
    HBITMAP bitmap = nullptr;
    // Receives the place of the wanted picture inside the returned bitmap, which is why blending
    // starts at source and not at the corner.
    POINT source{0, 0};
    if (dc == nullptr || !GetStateBitmap(bitmap, source))
        return;
    const SIZE size = m_bitmaps->GetBitmapSize();
    HDC memory = ::CreateCompatibleDC(dc->m_hDC);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    // A constant alpha of 255 leaves the transparency to the alpha of each pixel.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    OUIAlphaBlend(dc->m_hDC, x, y, size.cx, size.cy, memory, source.x, source.y, size.cx, size.cy, blend);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
}

BOOL ThemeBtn::GetPictureVariant(int index, HBITMAP& bitmap, POINT& source) const
{
    if (!m_bitmaps)
        return FALSE;
    // Disabled outranks indeterminate when both bits are set.
    const auto variant = HasState(StateDisabled)        ? OUIBitmapManager::Variant::Disabled
                         : HasState(StateIndeterminate) ? OUIBitmapManager::Variant::Indeterminate
                                                        : OUIBitmapManager::Variant::Enabled;
    bitmap = m_bitmaps->GetBitmap(index, variant, source);
    return bitmap != nullptr ? TRUE : FALSE;
}

BOOL ThemeBtn::GetStateBitmap(HBITMAP& bitmap, POINT& source)
{
    return GetPictureVariant(0, bitmap, source);
}

// Sends the command the way a menu does, with a zero high word, but with the bar's window as
// LPARAM. SendMessage returns only after the parent has handled it.
void ThemeBtn::Execute()
{
    if (HasState(StateDisabled) || !m_visible || m_bar == nullptr)
        return;
    HWND window = m_bar->GetBarWnd();
    HWND parent = window != nullptr ? ::GetParent(window) : nullptr;
    if (parent != nullptr)
        ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(m_commandId, 0), reinterpret_cast<LPARAM>(window));
}

void ThemeBtn::OnMouseMessage(UINT message, UINT flags, CPoint point)
{
    (void)flags;
    if (m_bar == nullptr || m_bar->GetBarWnd() == nullptr)
        return;
    // While another button holds the capture this one ignores the mouse, so dragging across the
    // bar does not light it up.
    if (ThemeBtn* holder = m_bar->GetCaptureButton(); holder != nullptr && holder != this)
        return;
    switch (message) {
    case WM_MOUSEMOVE: {
        // TrackCursor takes screen coordinates, because the hover timer calls it with a screen
        // position too.
        POINT screen{point.x, point.y};
        ::ClientToScreen(m_bar->GetBarWnd(), &screen);
        TrackCursor(CPoint(screen.x, screen.y));
        break;
    }
    case WM_LBUTTONDOWN:
        if (HitTest(point) && !HasState(StateDisabled)) {
            ChangeState(StatePressed, StateHot);
            m_bar->SetCaptureButton(this);
        }
        break;
    case WM_LBUTTONUP:
        if (HasState(StateDisabled))
            break;
        // The capture is given up before Execute, so the command handler does not run with the
        // mouse still captured by this button.
        m_bar->ReleaseCaptureButton(this);
        if (HitTest(point)) {
            ChangeState(StateHot, 0);
            Execute();
        } else {
            ChangeState(0, StateHot);
        }
        // Pressed is cleared only after Execute, so the button keeps that state while its command
        // runs.
        ChangeState(0, StatePressed);
        break;
    default: break;
    }
}

void ThemeBtn::TrackCursor(CPoint screenPoint)
{
    if (m_bar == nullptr || m_bar->GetBarWnd() == nullptr)
        return;
    POINT client{screenPoint.x, screenPoint.y};
    ::ScreenToClient(m_bar->GetBarWnd(), &client);
    const BOOL inside = HitTest(CPoint(client.x, client.y));
    ThemeBtn* holder = m_bar->GetCaptureButton();
    // While the mouse is held, the captured button is pressed with the pointer over it and merely
    // hot when the pointer slides off, which shows that the press can still be resumed. With no
    // capture the pointer only switches the hot bit.
    if (holder == this && (::GetKeyState(VK_LBUTTON) & 0x8000) != 0) {
        if (inside)
            ChangeState(StatePressed, StateHot);
        else
            ChangeState(StateHot, StatePressed);
    } else if (holder == nullptr) {
        if (inside)
            ChangeState(StateHot, 0);
        else
            ChangeState(0, StateHot);
    }
}

// Intentionally draws nothing: this button shows its state by its choice of picture.
void ThemeCheckBtn::DrawFrame(CDC* dc, const CRect& clip)
{
    (void)dc;
    (void)clip;
}

void ThemeCheckBtn::DrawImage(CDC* dc, const CRect& clip)
{
    DrawBitmapAt(dc, m_imageRect.left, m_imageRect.top, clip);
}

BOOL ThemeCheckBtn::GetStateBitmap(HBITMAP& bitmap, POINT& source)
{
    // Checked and pressed come before hot, so a checked button under the pointer keeps picture 1.
    const int index = HasState(StateChecked | StatePressed) ? 1 : HasState(StateHot) ? 2 : 0;
    return GetPictureVariant(index, bitmap, source);
}

void ThemeBtnCmdUI::Enable(BOOL on)
{
    m_bEnabled = on;
    if (m_pButton != nullptr) {
        const UINT state = m_pButton->GetState();
        m_pButton->SetState(on ? state & ~ThemeBtn::StateDisabled : state | ThemeBtn::StateDisabled);
    }
    // Tells CCmdUI::DoUpdate that the enabled state has been decided; otherwise it would go on to
    // set it by whether the command has a handler.
    m_bEnableChanged = TRUE;
}

// Every nonzero value counts as checked, so 2 sets the same bit as 1, and StateIndeterminate is
// left as it is.
void ThemeBtnCmdUI::SetCheck(int check)
{
    m_nCheck = check;
    if (m_pButton != nullptr) {
        const UINT state = m_pButton->GetState();
        m_pButton->SetState(check != 0 ? state | ThemeBtn::StateChecked : state & ~ThemeBtn::StateChecked);
    }
}

void ThemeBtnCmdUI::SetText(LPCTSTR text)
{
    // Passing the button's own face and size changes only the words, and an unchanged text returns
    // early in ThemeBtn::SetText, so repeated updates cause no repaint.
    if (m_pButton != nullptr)
        m_pButton->SetText(CString(text), m_pButton->GetFontFace(), m_pButton->GetPointSize());
}

namespace {

CFrameWnd* CommandFrameOf(CWnd* window)
{
    // A floating bar sits in a small frame of its own; its commands belong to the frame it docks in.
    if (auto* bar = dynamic_cast<CControlBar*>(window))
        if (CFrameWnd* site = bar->GetDockingFrame())
            return site;
    // The owner is tried before the parents. If it is no frame, the cast gives null and the search
    // climbs the parent chain to the nearest frame.
    if (auto* owner = dynamic_cast<CFrameWnd*>(window->GetOwner()))
        return owner;
    for (CWnd* parent = window->GetParent(); parent != nullptr; parent = parent->GetParent())
        if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
            return frame;
    return nullptr;
}

} // namespace

void UpdateThemeBtnCmdUI(CWnd* window, ThemeBtn* button, int index, int count)
{
    if (window == nullptr || button == nullptr)
        return;
    CFrameWnd* target = CommandFrameOf(window);
    if (target == nullptr)
        return;
    ThemeBtnCmdUI state;
    state.m_nID = button->GetCommandId();
    state.m_nIndex = static_cast<UINT>(index);
    state.m_nIndexMax = static_cast<UINT>(count);
    state.m_pOther = window;
    state.m_pButton = button;
    // TRUE makes DoUpdate disable the button when the target has no handler for the command.
    state.DoUpdate(target, TRUE);
}
