#include "src/fixphoto/BitmapWndTool.h"

#include "platform/ui/Window.h"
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
    if (m_capture)
        return;
    if (m_window && m_window->GetSafeHwnd())
        m_window->SetCapture();
    m_capture = TRUE;
    if (redraw)
        Invalidate(nullptr);
}

void BitmapWndTool::ReleaseCapture(BOOL redraw)
{
    if (!m_capture)
        return;
    // The capture change this causes is the tool's own and must not reset it.
    m_releasingCapture = TRUE;
    ::ReleaseCapture();
    m_releasingCapture = FALSE;
    m_capture = FALSE;
    if (redraw)
        Invalidate(nullptr);
}

BOOL BitmapWndTool::SetToolTipText(NMTTDISPINFO* info, const CString& text)
{
    return SetToolTipDisplayText(info, text, m_toolTipText);
}
