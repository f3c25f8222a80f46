/*
 * Ties a window to the two halves of a button bar: mouse, capture and theme messages go to the
 * ThemeBtnBar side, while sizing, painting, tooltips and command queries go to m_surface. A
 * WM_MOUSEMOVE serves both, the buttons first and then the tip. Painting composes background and
 * buttons off screen and sends them to the window in one blit.
 */
#include "src/controls/ThemeBtnBarWnd.h"

#include "platform/gdi/DC.h"
#include "platform/ui/MessageQueue.h"
#include "src/imaging/BitmapFill.h"

BEGIN_MESSAGE_MAP(ThemeBtnBarWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_CAPTURECHANGED()
ON_WM_THEMECHANGED()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_MESSAGE(WM_GETCMDIDFROMPOINT, OnGetCmdIdFromPoint)
END_MESSAGE_MAP()

ThemeBtnBarWnd::ThemeBtnBarWnd() : m_surface(*this, *this, [this](int index) { return GetHitParts(index); }) {}

ThemeBtnBarWnd::~ThemeBtnBarWnd()
{
    // Done here, while the handlers and m_surface still exist, since destroying the window sends
    // messages back to this object.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

LRESULT ThemeBtnBarWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A handler may destroy the window during this call, hence the test of m_hWnd after it.
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    // After the move has reached the buttons, the tip follows the button now under the pointer.
    if (message == WM_MOUSEMOVE && m_hWnd != nullptr)
        m_surface.UpdateToolTip();
    return result;
}

int ThemeBtnBarWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The tooltip needs this window as its parent, so the base class comes first. A failure here
    // does not stop the window's creation.
    m_surface.CreateToolTip();
    return 0;
}

void ThemeBtnBarWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    m_surface.Resize(cx, cy);
}

BOOL ThemeBtnBarWnd::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the update area itself, so erasing it first would only cause flicker.
    return TRUE;
}

void ThemeBtnBarWnd::InvalidateBarRect(const CRect& rect)
{
    if (m_hWnd != nullptr)
        InvalidateRect(&rect, TRUE);
}

void ThemeBtnBarWnd::OnPaint()
{
    CPaintDC paint(this);
    CRect clip, client, area;
    paint.GetClipBox(&clip);
    GetClientRect(&client);
    area.IntersectRect(&clip, &client);
    if (m_plainBackground) {
        if (LtUserMemBitmap* buffer = m_surface.GetBackBuffer())
            FillRect24(buffer, &area, GetSysColor(m_plainColourIndex));
    } else {
        m_surface.PaintGradient(area, FALSE, FALSE);
    }
    m_surface.PaintButtons(area);
    m_surface.Present(paint, area);
    // The outline is drawn straight onto the window after the blit, which would otherwise cover
    // it.
    if (!m_plainBackground) {
        const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
        paint.Draw3dRect(&client, shadow, shadow);
    }
}

void ThemeBtnBarWnd::OnMouseMove(UINT flags, CPoint point) { OnBarMouseMove(flags, point); }

void ThemeBtnBarWnd::OnLButtonDown(UINT flags, CPoint point) { OnBarLButtonDown(flags, point); }

void ThemeBtnBarWnd::OnLButtonUp(UINT flags, CPoint point) { OnBarLButtonUp(flags, point); }

void ThemeBtnBarWnd::OnCaptureChanged(CWnd* pWnd) { OnBarCaptureChanged(pWnd); }

LRESULT ThemeBtnBarWnd::OnThemeChanged()
{
    OnBarThemeChanged();
    return 0;
}

LRESULT ThemeBtnBarWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    OnIdleUpdatePrompt();
    return 0;
}

void ThemeBtnBarWnd::OnIdleUpdatePrompt()
{
    m_surface.ShowPromptForPointer();
}

LRESULT ThemeBtnBarWnd::OnGetCmdIdFromPoint(WPARAM wParam, LPARAM lParam)
{
    return m_surface.AnswerCmdIdFromPoint(wParam, lParam);
}

BOOL ThemeBtnBarWnd::PreTranslateMessage(MSG* pMsg)
{
    // Relayed first, because the base class may consume the message.
    m_surface.RelayToolTipEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}
