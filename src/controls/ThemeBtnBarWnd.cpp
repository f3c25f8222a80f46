#include "src/controls/ThemeBtnBarWnd.h"

#include "platform/gdi/DC.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/controls/LumivaultStatusBar.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarBkGnd.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/BitmapRect.h"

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

ThemeBtnBarWnd::~ThemeBtnBarWnd()
{
    if (m_toolTip.m_hWnd != nullptr)
        m_toolTip.DestroyWindow();
    if (m_hWnd != nullptr)
        DestroyWindow();
}

LRESULT ThemeBtnBarWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    // After the move has reached the buttons, the tip follows the button now under the pointer.
    if (message == WM_MOUSEMOVE && m_hWnd != nullptr)
        UpdateToolTip();
    return result;
}

int ThemeBtnBarWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    if (m_toolTip.Create(this, 0x40000000)) {
        m_toolTip.SetMaxTipWidth(32767);
        m_toolTip.Activate(TRUE);
    }
    return 0;
}

void ThemeBtnBarWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (m_backBuffer && m_backBuffer->GetWidth() >= cx && m_backBuffer->GetHeight() >= cy)
        return;
    m_backBuffer = nullptr;
    if (cx <= 0 || cy <= 0)
        return;
    Kernel::CPtr<LtUserMemBitmap> grown(new LtUserMemBitmap);
    if (grown->Create(CSize(cx, cy), 24, Kernel::kColourOrderBGR, 1))
        m_backBuffer = grown;
}

BOOL ThemeBtnBarWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void ThemeBtnBarWnd::InvalidateBarRect(const CRect& rect)
{
    if (m_hWnd != nullptr)
        InvalidateRect(&rect, TRUE);
}

void ThemeBtnBarWnd::PaintBackground(const CRect& clip)
{
    if (m_plainBackground) {
        FillRect24(m_backBuffer.GetPtr(), &clip, GetSysColor(m_plainColourIndex));
        return;
    }
    CRect client;
    GetClientRect(&client);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF top = AdjustColourLuminance(face, 20), bottom = AdjustColourLuminance(face, -10);
    if (ThemeBtnBarBkGnd* renderer = GetBackgroundRenderer())
        renderer->Render(CRect(0, 0, client.Width(), client.Height()), FALSE, FALSE, top, bottom, top, m_background);
    if (m_background)
        CopyBitmapRect(m_backBuffer.GetPtr(), clip, m_background.GetPtr(), clip);
}

void ThemeBtnBarWnd::PaintButtons(const CRect& clip)
{
    HDC hdc = m_backBuffer->CreateDC();
    if (hdc == nullptr)
        return;
    CDC dc;
    dc.Attach(hdc);
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < GetButtonCount(); ++i)
            PaintButton(GetButtonAt(i), pass == 0 ? TRUE : FALSE, &dc, clip);
    dc.Detach();
    m_backBuffer->ReleaseDC(hdc, TRUE);
}

void ThemeBtnBarWnd::OnPaint()
{
    CPaintDC paint(this);
    CRect clip;
    paint.GetClipBox(&clip);
    CRect client;
    GetClientRect(&client);
    if (m_backBuffer) {
        CRect area;
        area.IntersectRect(&clip, &client);
        PaintBackground(area);
        PaintButtons(area);
        m_backBuffer->Paint(paint.m_hDC, &area, &area, SRCCOPY);
    }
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
    CWnd* main = AfxGetMainWnd();
    CWnd* found = main != nullptr ? main->GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE) : nullptr;
    if (auto* statusBar = dynamic_cast<LumivaultStatusBar*>(found))
        statusBar->ShowPromptForPointer(this);
}

ThemeBtn* ThemeBtnBarWnd::ButtonAt(CPoint point)
{
    for (int i = 0; i < GetButtonCount(); ++i)
        if (ThemeBtn* button = GetButtonAt(i); button->GetRect(GetHitParts(i)).PtInRect(point))
            return button;
    return nullptr;
}

LRESULT ThemeBtnBarWnd::OnGetCmdIdFromPoint(WPARAM wParam, LPARAM lParam)
{
    auto* id = reinterpret_cast<UINT*>(wParam);
    const auto* point = reinterpret_cast<const POINT*>(lParam);
    if (id == nullptr)
        return 0;
    const ThemeBtn* button = point != nullptr ? ButtonAt(CPoint(point->x, point->y)) : nullptr;
    *id = button != nullptr ? button->GetCommandId() : 0;
    return 0;
}

void ThemeBtnBarWnd::UpdateToolTip()
{
    const DWORD position = ::GetMessagePos();
    POINT point{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    ScreenToClient(&point);
    ThemeBtn* button = ButtonAt(CPoint(point.x, point.y));
    if (button == nullptr)
        return;
    const CString entry = LoadResString(button->GetCommandId(), TRUE);
    if (entry.IsEmpty())
        return;
    const int lineBreak = entry.Find(u'\n');
    const CString text = lineBreak >= 0 ? entry.Mid(lineBreak + 1) : entry;
    if (!text.IsEmpty())
        SetToolTip(text, button->GetRect(GetHitParts(0)));
}

void ThemeBtnBarWnd::SetToolTip(const CString& text, const CRect& rect)
{
    if (m_toolTip.m_hWnd == nullptr)
        return;
    if (m_toolTip.GetToolCount() > 0) {
        if (!(rect == m_toolTipRect))
            m_toolTip.SetToolRect(this, ToolId, &rect);
        if (text != m_toolTipText)
            m_toolTip.UpdateTipText(text, this, ToolId);
    } else {
        m_toolTip.AddTool(this, text, &rect, ToolId);
    }
    m_toolTipText = text;
    m_toolTipRect = rect;
}

BOOL ThemeBtnBarWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_toolTip.m_hWnd != nullptr && pMsg != nullptr && pMsg->message >= WM_MOUSEFIRST &&
        pMsg->message <= WM_MOUSELAST)
        m_toolTip.RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}
