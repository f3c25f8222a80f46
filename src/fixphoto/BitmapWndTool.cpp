/*
 * Ties a tool to the bitmap window it works in: the constructor registers it there, the destructor
 * takes it out, and repaint and capture requests go to that window. The notify window at the end
 * passes its notifications on to a tool.
 */
#include "src/fixphoto/BitmapWndTool.h"

#include "src/fixphoto/BitmapWnd.h"
#include "src/views/tools/ToolTipText.h"

BitmapWndTool::BitmapWndTool(BitmapWnd* window) : m_window(window)
{
    if (m_window)
        m_window->AddTool(this);
    SetKind(KindBitmapWndTool);
}

BitmapWndTool::~BitmapWndTool()
{
    // Uses the window, so the window must still exist when a tool is deleted; its own destructor
    // deletes the remaining tools first.
    if (m_window)
        m_window->RemoveTool(this);
}

void BitmapWndTool::OnMouseMove(UINT flags, const CPoint& point)
{
    Tool::OnMouseMove(flags, point);
}

HWND BitmapWndTool::GetWindow()
{
    return m_window ? m_window->GetSafeHwnd() : nullptr;
}

void BitmapWndTool::Invalidate(const CRect* rect)
{
    // A tool without a window, or whose window has no handle yet, skips the request.
    if (m_window && m_window->GetSafeHwnd())
        m_window->InvalidateRect(rect, TRUE);
}

void BitmapWndTool::UpdateWindow()
{
    if (m_window && m_window->GetSafeHwnd())
        m_window->UpdateWindow();
}

void BitmapWndTool::Capture(BOOL redraw)
{
    CaptureWindow(m_window, redraw);
}

void BitmapWndTool::ReleaseCapture(BOOL redraw)
{
    ReleaseWindowCapture(redraw);
}

BOOL BitmapWndTool::SetToolTipText(NMTTDISPINFO* info, const CString& text)
{
    return SetToolTipDisplayText(info, text, m_toolTipText);
}

void BitmapWndToolNotifyWnd::OnNotify(UINT key)
{
    if (m_tool != nullptr)
        m_tool->OnNotify(key);
}
