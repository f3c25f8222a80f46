/*
 * Ties a tool to its view and mode: it joins the mode's tools when built and leaves them when
 * destroyed, and its window calls do nothing while the view has no window.
 */
#include "src/views/tools/AlbumModeTool.h"

#include "platform/ui/Window.h"
#include "src/views/AlbumViewMode.h"
#include "src/views/BaseView.h"
#include "src/views/tools/ToolTipText.h"

AlbumModeTool::AlbumModeTool(CWnd* view, AlbumViewMode* mode) : m_view(view), m_mode(mode)
{
    // The destructor makes the same test, so adding and removing pair up. The mode must outlive
    // the tool, and during AddTool the derived part of the tool is not yet built.
    if (m_view != nullptr && m_mode != nullptr)
        m_mode->AddTool(this);
}

AlbumModeTool::~AlbumModeTool()
{
    if (m_view != nullptr && m_mode != nullptr)
        m_mode->RemoveTool(this);
}

HWND AlbumModeTool::GetWindow()
{
    return m_view != nullptr ? m_view->GetSafeHwnd() : nullptr;
}

void AlbumModeTool::Invalidate(const CRect* rect)
{
    // A null rectangle invalidates the whole client area.
    if (m_view != nullptr && m_view->GetSafeHwnd() != nullptr)
        m_view->InvalidateRect(rect, TRUE);
}

void AlbumModeTool::UpdateWindow()
{
    if (m_view != nullptr && m_view->GetSafeHwnd() != nullptr)
        m_view->UpdateWindow();
}

void AlbumModeTool::Capture(BOOL redraw)
{
    CaptureWindow(m_view, redraw);
}

void AlbumModeTool::ReleaseCapture(BOOL redraw)
{
    ReleaseWindowCapture(redraw);
}

BOOL AlbumModeTool::SetToolTipText(NMTTDISPINFO* info, const CString& text)
{
    return SetToolTipDisplayText(info, text, m_toolTipText);
}

IMPLEMENT_DYNAMIC(AlbumModeToolNotifyWnd, NotifyWnd)

void AlbumModeToolNotifyWnd::OnNotify(UINT key)
{
    // The notification key is passed on as the tool's timer id.
    NotifyWnd::OnNotify(key);
    if (m_tool != nullptr)
        m_tool->OnTimer(key);
}

BOOL AlbumModeTool::ShowsScrollBar(int bar) const
{
    // The cast also yields null for a null view.
    auto* view = dynamic_cast<BaseView*>(m_view);
    if (view == nullptr)
        return FALSE;
    return bar == SB_VERT ? view->IsVertScrollBarVisible() : view->IsHorzScrollBarVisible();
}
