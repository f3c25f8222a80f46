/*
 * Measures labels, prepares colours and pictures, works the scroll bars and paints for owner-drawn
 * trees. A paint runs through PaintFromBuffer: the caller's paintInto fills the back buffer, may
 * hand glyphs to TakePicture and text to DrawLabels, and Present then copies the result to the
 * window. The order matters, because the labels' pass uses up the taken pictures and leaves a flag
 * that Present reads and clears. FitBackBuffer and ShownSurface::Fit size the two bitmaps this
 * needs. ToClient ties drawing to scrolling by subtracting the window's scroll positions from
 * content coordinates.
 */
#include "src/views/trees/TreeRowParts.h"

#include <algorithm>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObjects.h"
#include "outside/ui/MenuMgr.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/controls/ThemeBtnBarBkGnd.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/BitmapRect.h"

namespace TreeRowParts {

CSize SizeOf(const LtUserMemBitmap* bitmap)
{
    return bitmap != nullptr ? CSize(bitmap->GetWidth(), bitmap->GetHeight()) : CSize(0, 0);
}

CSize MeasureLabel(const CString& text)
{
    // Both are static because the font stays selected in the context between calls. The font's
    // arguments must match those in DrawLabelsOn, or the measured widths no longer fit the drawn
    // text.
    static CDC dc;
    static CFont font;
    if (dc.m_hDC == nullptr) {
        dc.CreateCompatibleDC(nullptr);
        font.CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0, u"Arial");
        ::SelectObject(dc.m_hDC, font.GetSafeHandle());
    }
    CRect rect(0, 0, 0, 0);
    // DT_CALCRECT draws nothing and only stretches the rectangle to the text.
    DrawText(dc.m_hDC, text, text.GetLength(), &rect, DT_CALCRECT | DT_SINGLELINE);
    return rect.Size();
}

Kernel::CPtr<LtUserMemBitmap> RenderHighlight(ThemeBtnBarBkGnd& painter, CSize size, COLORREF top, COLORREF bottom)
{
    if (size.cx <= 0 || size.cy <= 0)
        return nullptr;
    const COLORREF base = AdjustColourLuminance(GetSysColor(COLOR_BTNFACE), 20) | 0xFF000000;
    Kernel::CPtr<LtUserMemBitmap> rendered;
    painter.Render(CRect(0, 0, size.cx, size.cy), FALSE, FALSE, top, bottom, base, rendered);
    Kernel::CPtr<LtUserMemBitmap> picture = new LtUserMemBitmap;
    if (!picture->Create(size, 32, Kernel::kColourOrderBGR, 1))
        return nullptr;
    // Zero when the painter gave no picture. The test for at least 3 bytes then fails first, so
    // the null picture is never dereferenced below.
    const int sourceBytes = rendered ? rendered->GetBitsPerPixel() / 8 : 0;
    for (int y = 0; y < size.cy; ++y) {
        BYTE* pixel = picture->GetScanLine(y);
        const BYTE* source = sourceBytes >= 3 && y < rendered->GetHeight() ? rendered->GetScanLine(y) : nullptr;
        for (int x = 0; x < size.cx; ++x, pixel += 4) {
            if (source != nullptr && x < rendered->GetWidth()) {
                pixel[0] = source[x * sourceBytes];
                pixel[1] = source[x * sourceBytes + 1];
                pixel[2] = source[x * sourceBytes + 2];
            }
            // Written after the gradient so that the frame replaces it; a picture one or two
            // pixels wide is all frame.
            if (x == 0 || y == 0 || x == size.cx - 1 || y == size.cy - 1)
                pixel[0] = pixel[1] = pixel[2] = 0xC0;
            pixel[3] = 180;
        }
    }
    return picture;
}

COLORREF EmptyBarColour()
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    COLORREF out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        // Adding 0.5 before the cast rounds to nearest. A face channel of 240 and a shadow channel
        // of 160 give 48 + 128 = 176.
        const double value = 0.2 * ((face >> shift) & 0xFF) + 0.8 * ((shadow >> shift) & 0xFF);
        out |= static_cast<COLORREF>(std::min(255, static_cast<int>(value + 0.5))) << shift;
    }
    return out | 0xFF000000;
}

void RecolourGlyphs(std::initializer_list<LtUserMemBitmap*> glyphs, COLORREF& key)
{
    RecolourGlyphs(glyphs, key, GetSysColor(COLOR_BTNSHADOW));
}

// The key is the colour the glyphs hold now, so glyphs that share a key must come in one call: a
// second call with the updated key would return at once and leave its glyphs in the old colour.
// The top byte takes no part in the comparison, and null glyphs are skipped.
void RecolourGlyphs(std::initializer_list<LtUserMemBitmap*> glyphs, COLORREF& key, COLORREF shadow)
{
    shadow &= 0xFFFFFF;
    if (shadow == (key & 0xFFFFFF))
        return;
    for (LtUserMemBitmap* glyph : glyphs)
        for (LtUserMemBitmap* picture : {glyph, glyph != nullptr ? glyph->GetSharperPicture() : nullptr})
            if (picture != nullptr)
                ReplaceColour32(picture, nullptr, key & 0xFFFFFF, shadow);
    key = shadow;
}

BOOL ScrollTarget(UINT code, const SCROLLINFO& info, int lineStep, int& position)
{
    // nMax is inclusive, hence the + 1. Content 500 high has nMax 499, and with a page of 200 the
    // last position is 300; a page down from 250 reaches 450 and is clamped to 300. Content
    // smaller than the page gives 0.
    const int last = std::max(0, info.nMax - static_cast<int>(info.nPage) + 1);
    const int page = static_cast<int>(info.nPage);
    int pos = info.nPos;
    switch (code) {
    case SB_LINEUP: pos -= lineStep; break;
    case SB_LINEDOWN: pos += lineStep; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBPOSITION:
    // Both thumb requests read nTrackPos, so the caller must have filled it in; nPos is not used
    // for them.
    case SB_THUMBTRACK: pos = info.nTrackPos; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = last; break;
    default: return FALSE;
    }
    position = std::clamp(pos, 0, last);
    return TRUE;
}

BOOL IsScrollBarShown(const CWnd& window, int bar)
{
    return (window.GetStyle() & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0 ? TRUE : FALSE;
}

void FitScrollBars(CWnd& window, const CRect& extent)
{
    CRect client;
    window.GetClientRect(&client);
    for (int bar : {SB_HORZ, SB_VERT}) {
        const BOOL needed = bar == SB_HORZ ? client.Width() < extent.Width() : client.Height() < extent.Height();
        if (needed && !IsScrollBarShown(window, bar)) {
            ShowScrollBar(window.GetSafeHwnd(), bar, TRUE);
            // A bar that appears takes room from the other direction, so the client area is read
            // again before the vertical bar is decided. With a client of 300 by 200 and content of
            // 320 by 190, a horizontal bar 17 high leaves 183, and the vertical bar is then needed
            // too.
            window.GetClientRect(&client);
        } else if (!needed && IsScrollBarShown(window, bar)) {
            // ToClient reads the position even of a hidden bar, so a leftover value would keep the
            // content shifted.
            SetScrollPos(window.GetSafeHwnd(), bar, 0, TRUE);
            ShowScrollBar(window.GetSafeHwnd(), bar, FALSE);
            window.GetClientRect(&client);
        }
    }
    if (!IsScrollBarShown(window, SB_HORZ) && !IsScrollBarShown(window, SB_VERT))
        return;
    SCROLLINFO info{};
    info.fMask = SIF_PAGE | SIF_RANGE;
    info.nMin = 0;
    info.nPage = static_cast<UINT>(client.Width());
    info.nMax = extent.Width() - 1;
    SetScrollInfo(window.GetSafeHwnd(), SB_HORZ, &info, TRUE);
    info.nPage = static_cast<UINT>(client.Height());
    info.nMax = extent.Height() - 1;
    SetScrollInfo(window.GetSafeHwnd(), SB_VERT, &info, TRUE);
}

void FitBackBuffer(Kernel::CPtr<LtUserMemBitmap>& buffer, CSize client)
{
    // The buffer only grows, so a pane dragged back and forth does not reallocate.
    if (buffer && (buffer->GetWidth() < client.cx || buffer->GetHeight() < client.cy))
        buffer = nullptr;
    if (!buffer && client.cx > 0 && client.cy > 0) {
        buffer = new LtUserMemBitmap;
        // A failed creation leaves the buffer null, which PaintFromBuffer takes as nothing to
        // paint.
        if (!buffer->Create(client, 24, Kernel::kColourOrderBGR, 1))
            buffer = nullptr;
    }
}

CRect ToClient(const CWnd& window, const CRect& rect)
{
    // A window without a handle counts as not scrolled.
    const int x = window.GetSafeHwnd() != nullptr ? GetScrollPos(window.GetSafeHwnd(), SB_HORZ) : 0;
    const int y = window.GetSafeHwnd() != nullptr ? GetScrollPos(window.GetSafeHwnd(), SB_VERT) : 0;
    return CRect(rect.left - x, rect.top - y, rect.right - x, rect.bottom - y);
}

void ShownSurface::Fit(CWnd& window, CSize client)
{
    if (m_dc.m_hDC != nullptr && m_size.cx >= client.cx && m_size.cy >= client.cy)
        return;
    // The context goes first because GDI does not delete a bitmap that is still selected into one.
    m_dc.DeleteDC();
    m_bitmap.DeleteObject();
    m_size = CSize(0, 0);
    m_dense = false;
    m_taken.clear();
    if (client.cx <= 0 || client.cy <= 0 || window.GetSafeHwnd() == nullptr)
        return;
    CClientDC shown(&window);
    // The bitmap is made compatible with the window's context, since a new memory context holds a
    // monochrome bitmap and would yield another. On failure both objects are dropped, and the null
    // context sends DrawLabels and Present down their paths without a surface.
    if (!m_dc.CreateCompatibleDC(&shown) || !m_bitmap.CreateCompatibleBitmap(&shown, client.cx, client.cy)) {
        m_dc.DeleteDC();
        m_bitmap.DeleteObject();
        return;
    }
    m_dc.SelectObject(&m_bitmap);
    m_size = client;
    m_dense = GetDevicePixelRatio(m_dc.m_hDC) > 1;
}

namespace {

void DrawLabelsOn(CDC& dc, const CRect& clip, const std::function<void(CDC&)>& draw)
{
    CFont font;
    font.CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0, u"Arial");
    const HGDIOBJ previousFont = ::SelectObject(dc.m_hDC, font.GetSafeHandle());
    // Saved after the font is selected, so RestoreDC undoes the clip and background mode but keeps
    // this font. The previous font must then be selected back before the local one is destroyed.
    const int savedClip = ::SaveDC(dc.m_hDC);
    ::SetBkMode(dc.m_hDC, TRANSPARENT);
    ::IntersectClipRect(dc.m_hDC, clip.left, clip.top, clip.right, clip.bottom);
    draw(dc);
    ::RestoreDC(dc.m_hDC, savedClip);
    ::SelectObject(dc.m_hDC, previousFont);
}

} // namespace

void ShownSurface::DrawLabels(LtUserMemBitmap* buffer, const CRect& clip, const std::function<void(CDC&)>& draw)
{
    // The list is emptied on every pass, even without a buffer, so that no picture is blended
    // again in a later one.
    const std::vector<TakenPicture> taken = std::move(m_taken);
    m_taken.clear();
    if (buffer == nullptr)
        return;
    if (m_dc.m_hDC != nullptr) {
        buffer->Paint(m_dc.m_hDC, &clip, &clip, SRCCOPY);
        DrawLabelsOn(m_dc, clip, [&](CDC& dc) {
            for (const TakenPicture& one : taken)
                one.picture->Blend(dc.m_hDC, one.place);
            draw(dc);
        });
        // Tells Present that the surface already holds the buffer's pixels; copying them again
        // would wipe out the labels.
        m_labelled = true;
        return;
    }
    // No taken picture is lost on this path: Fit sets m_dense only once the context exists, so
    // TakePicture has refused them all.
    HDC hdc = buffer->CreateDC();
    if (hdc == nullptr)
        return;
    CDC dc;
    dc.Attach(hdc);
    DrawLabelsOn(dc, clip, draw);
    // Detached so that the CDC's destructor does not delete a handle that the buffer has to
    // release.
    dc.Detach();
    buffer->ReleaseDC(hdc, TRUE);
}

bool ShownSurface::TakePicture(LtUserMemBitmap* picture, const CRect& place)
{
    if (!m_dense || picture == nullptr || picture->GetSharperPicture() == nullptr)
        return false;
    m_taken.push_back({picture, place});
    return true;
}

void ShownSurface::Present(CDC& paint, LtUserMemBitmap* buffer, const CRect& clip)
{
    if (m_dc.m_hDC == nullptr) {
        buffer->Paint(paint.m_hDC, &clip, &clip, SRCCOPY);
        return;
    }
    // Without a labels' pass the surface still shows an earlier paint, so the buffer is copied on
    // first.
    if (!m_labelled)
        buffer->Paint(m_dc.m_hDC, &clip, &clip, SRCCOPY);
    m_labelled = false;
    paint.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), &m_dc, clip.left, clip.top, SRCCOPY);
}

void PaintFromBuffer(CWnd& window, LtUserMemBitmap* buffer, ShownSurface& shown,
                     const std::function<void(const CRect&)>& paintInto)
{
    // Constructed before any return because it validates the update region; otherwise WM_PAINT
    // would keep coming.
    CPaintDC paint(&window);
    CRect clip;
    paint.GetClipBox(&clip);
    CRect client;
    window.GetClientRect(&client);
    clip.IntersectRect(&clip, &client);
    if (buffer == nullptr || clip.IsRectEmpty())
        return;
    paintInto(clip);
    shown.Present(paint, buffer, clip);
}

void TrackContextMenu(CWnd& tree, CPoint screen, LPCTSTR menuName)
{
    CPoint client = screen;
    tree.ScreenToClient(&client);
    CRect area;
    tree.GetClientRect(&area);
    if (!area.PtInRect(client))
        return;
    OUIMenuMgr* menus = OUIMenuMgr::Instance();
    CMenu* menu = menus != nullptr ? menus->GetDefaultMenu(menuName) : nullptr;
    CWnd* frame = AfxGetMainWnd();
    if (menu == nullptr || menu->GetMenuItemCount() < 1 || frame == nullptr)
        return;
    // TPM_RETURNCMD makes the call return the chosen command instead of posting it, and 0 when the
    // menu is dismissed.
    const UINT command =
        static_cast<UINT>(menu->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, frame));
    if (command != 0)
        frame->SendMessage(WM_COMMAND, command, 0);
}

// What was last sent is remembered here and not read back from the control, so one Tip must stay
// with the control, owner and id of its first successful call. A call before the control has a
// window records nothing, and a later one still adds the tool.
void Tip::Set(CToolTipCtrl& control, CWnd* owner, UINT toolId, const CRect& rect, const CString& text)
{
    if (control.GetSafeHwnd() == nullptr)
        return;
    if (!m_added) {
        control.AddTool(owner, text, &rect, toolId);
        m_added = TRUE;
        m_rect = rect;
        m_text = text;
        return;
    }
    if (rect != m_rect) {
        control.SetToolRect(owner, toolId, &rect);
        m_rect = rect;
    }
    if (text != m_text) {
        control.UpdateTipText(text, owner, toolId);
        m_text = text;
    }
}

} // namespace TreeRowParts
