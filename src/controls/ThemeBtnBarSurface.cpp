/*
 * Carries a bar's painting from background to window through two off-screen surfaces. Resize makes
 * both; PaintGradient, or a painter using the back buffer directly, fills the 24-bit back buffer;
 * PaintButtons copies that to the shown copy and draws the buttons there; Present blits the shown
 * copy to the window. Without a back buffer these three paint methods do nothing. ButtonAt serves
 * both the tooltip and the command id query, so they agree on which button lies under a point.
 */
#include "src/controls/ThemeBtnBarSurface.h"

#include "platform/gdi/DC.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/controls/LumivaultStatusBar.h"
#include "src/controls/ThemeBtn.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/TransformBlit.h"

// Only stores the references, since a window may pass itself while it is still being constructed.
// Both must outlive this object.
ThemeBtnBarSurface::ThemeBtnBarSurface(CWnd& window, ThemeBtnBar& bar, std::function<UINT(int)> hitParts)
    : m_window(window), m_bar(bar), m_hitParts(std::move(hitParts))
{
}

ThemeBtnBarSurface::~ThemeBtnBarSurface()
{
    if (m_toolTip.m_hWnd != nullptr)
        m_toolTip.DestroyWindow();
}

void ThemeBtnBarSurface::CreateToolTip()
{
    if (m_toolTip.Create(&m_window, 0x40000000)) {
        m_toolTip.SetMaxTipWidth(32767);
        m_toolTip.Activate(TRUE);
    }
}

void ThemeBtnBarSurface::Resize(int cx, int cy)
{
    // A smaller client area keeps the buffers, and so does a minimised window. New ones take the
    // asked size exactly: 300 by 40 followed by 200 by 60 gives 200 by 60.
    if (m_backBuffer && m_backBuffer->GetWidth() >= cx && m_backBuffer->GetHeight() >= cy)
        return;
    m_backBuffer = nullptr;
    // The DC goes first, as GDI does not delete a bitmap that is still selected into one.
    m_shown.DeleteDC();
    m_shownBitmap.DeleteObject();
    if (cx <= 0 || cy <= 0)
        return;
    Kernel::CPtr<LtUserMemBitmap> grown(new LtUserMemBitmap);
    if (!grown->Create(CSize(cx, cy), 24, Kernel::kColourOrderBGR, 1))
        return;
    CClientDC window(&m_window);
    // The bitmap is made compatible with the window's DC because a new memory DC holds a
    // monochrome bitmap, and the result would be monochrome too.
    if (!m_shown.CreateCompatibleDC(&window) || !m_shownBitmap.CreateCompatibleBitmap(&window, cx, cy)) {
        m_shown.DeleteDC();
        m_shownBitmap.DeleteObject();
        return;
    }
    m_shown.SelectObject(&m_shownBitmap);
    // Set last, so that a back buffer implies a DC with its bitmap; PaintGradient, PaintButtons
    // and Present test nothing else.
    m_backBuffer = grown;
}

void ThemeBtnBarSurface::ShowBackground(const CRect& clip)
{
    m_backBuffer->Paint(m_shown.m_hDC, &clip, &clip, SRCCOPY);
    for (const SharperPicture& shown : m_sharperPictures)
        shown.picture->Paint(m_shown.m_hDC, nullptr, nullptr, &shown.place, &clip, SRCCOPY);
    // The pictures belong to one paint; kept, they would cover the background of the next.
    m_sharperPictures.clear();
}

void ThemeBtnBarSurface::ShowSharperPicture(LtUserMemBitmap* picture, const CRect& place)
{
    if (picture == nullptr || picture->GetSharperPicture() == nullptr || m_shown.m_hDC == nullptr ||
        GetDevicePixelRatio(m_shown.m_hDC) != 2)
        return;
    if (picture->GetBitsPerPixel() == 24) {
        m_sharperPictures.push_back(SharperPicture{picture, place});
    } else if (picture->GetBitsPerPixel() == 32 && m_backBuffer) {
        if (Kernel::CPtr<LtUserMemBitmap> blended = BlendOverGround(m_backBuffer.GetPtr(), place, picture))
            m_sharperPictures.push_back(SharperPicture{blended, place});
    }
}

void ThemeBtnBarSurface::PaintGradient(const CRect& clip, BOOL leftEdge, BOOL rightEdge)
{
    if (!m_backBuffer)
        return;
    CRect client;
    m_window.GetClientRect(&client);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF top = AdjustColourLuminance(face, 20) | 0xFF000000;
    const COLORREF bottom = AdjustColourLuminance(face, -10) | 0xFF000000;
    m_bar.RenderBackground(CRect(0, 0, client.Width(), client.Height()), leftEdge, rightEdge, top, bottom, top,
                           m_background);
    if (m_background)
        CopyBitmapRect(m_backBuffer.GetPtr(), clip, m_background.GetPtr(), clip);
}

void ThemeBtnBarSurface::PaintButtons(const CRect& clip)
{
    if (!m_backBuffer)
        return;
    ShowBackground(clip);
    // The first pass ends for all buttons before the second starts, so a button's frame pass
    // cannot cover what a neighbour draws in the second.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < m_bar.GetButtonCount(); ++i)
            m_bar.PaintButton(m_bar.GetButtonAt(i), pass == 0 ? TRUE : FALSE, &m_shown, clip);
    m_buttonsShown = true;
}

void ThemeBtnBarSurface::Present(CDC& paint, const CRect& clip)
{
    if (!m_backBuffer)
        return;
    CRect client, area;
    m_window.GetClientRect(&client);
    area.IntersectRect(&clip, &client);
    // A window that draws no buttons shows its back buffer as it is.
    if (!m_buttonsShown)
        ShowBackground(area);
    // Cleared for the next paint. While it is set, copying the background again would wipe out the
    // buttons.
    m_buttonsShown = false;
    paint.BitBlt(area.left, area.top, area.Width(), area.Height(), &m_shown, area.left, area.top, SRCCOPY);
}

ThemeBtn* ThemeBtnBarSurface::ButtonAt(CPoint point, int* index) const
{
    for (int i = 0; i < m_bar.GetButtonCount(); ++i)
        if (ThemeBtn* button = m_bar.GetButtonAt(i); button->GetRect(m_hitParts(i)).PtInRect(point)) {
            if (index != nullptr)
                *index = i;
            return button;
        }
    return nullptr;
}

LRESULT ThemeBtnBarSurface::AnswerCmdIdFromPoint(WPARAM wParam, LPARAM lParam) const
{
    // Both parameters are addresses in this process: wParam receives the id and lParam points to a
    // client point. The answer is the id, 0 for no button; the return value carries nothing.
    auto* id = reinterpret_cast<UINT*>(wParam);
    const auto* point = reinterpret_cast<const POINT*>(lParam);
    if (id == nullptr)
        return 0;
    const ThemeBtn* button = point != nullptr ? ButtonAt(CPoint(point->x, point->y)) : nullptr;
    *id = button != nullptr ? button->GetCommandId() : 0;
    return 0;
}

void ThemeBtnBarSurface::UpdateToolTip()
{
    // The position is in screen coordinates, packed as two signed 16-bit halves. The macros keep
    // the sign, so a pointer at -20 on a monitor left of the primary one stays at -20.
    const DWORD position = ::GetMessagePos();
    POINT point{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    m_window.ScreenToClient(&point);
    int index = 0;
    ThemeBtn* button = ButtonAt(CPoint(point.x, point.y), &index);
    if (button == nullptr)
        return;
    const CString entry = LoadResString(button->GetCommandId(), TRUE);
    if (entry.IsEmpty())
        return;
    // The tip is the text after the line break: "Open a file\nOpen" gives "Open". An entry without
    // a break is used whole, and one that ends at the break leaves the tool as it was.
    const int lineBreak = entry.Find(u'\n');
    const CString text = lineBreak >= 0 ? entry.Mid(lineBreak + 1) : entry;
    if (!text.IsEmpty())
        SetToolTip(text, button->GetRect(m_hitParts(index)));
}

void ThemeBtnBarSurface::SetToolTip(const CString& text, const CRect& rect)
{
    if (m_toolTip.m_hWnd == nullptr)
        return;
    // Mouse moves over one button repeat the same values, so the single tool is updated only where
    // its text or rectangle has changed.
    if (m_toolTip.GetToolCount() > 0) {
        if (!(rect == m_toolTipRect))
            m_toolTip.SetToolRect(&m_window, ToolId, &rect);
        if (text != m_toolTipText)
            m_toolTip.UpdateTipText(text, &m_window, ToolId);
    } else {
        m_toolTip.AddTool(&m_window, text, &rect, ToolId);
    }
    m_toolTipText = text;
    m_toolTipRect = rect;
}

void ThemeBtnBarSurface::RelayToolTipEvent(MSG* message)
{
    if (m_toolTip.m_hWnd != nullptr && message != nullptr && message->message >= WM_MOUSEFIRST &&
        message->message <= WM_MOUSELAST)
        m_toolTip.RelayEvent(message);
}

void ThemeBtnBarSurface::ShowPromptForPointer()
{
    // Every bar hears each idle pass: the hidden ones and those away from the pointer stop here,
    // before the pointer's position is asked of the display and the status bar is searched for.
    if (m_window.m_hWnd == nullptr || !m_window.IsWindowVisible())
        return;
    POINT cursor;
    RECT window;
    if (!GetCursorPos(&cursor))
        return;
    m_window.GetWindowRect(&window);
    if (!PtInRect(&window, cursor))
        return;
    CWnd* main = AfxGetMainWnd();
    CWnd* found = main != nullptr ? main->GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE) : nullptr;
    // The cast gives null both for a missing status bar and for one of another class, and then no
    // prompt is asked for.
    if (auto* statusBar = dynamic_cast<LumivaultStatusBar*>(found))
        statusBar->ShowPromptForPointer(&m_window);
}
