#include "src/views/tools/AlbumModeTool.h"

#include "platform/ui/Window.h"
#include "src/views/AlbumViewMode.h"
#include "src/views/BaseView.h"

#include <algorithm>
#include <iterator>

AlbumModeTool::AlbumModeTool(CWnd* view, AlbumViewMode* mode) : m_view(view), m_mode(mode)
{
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
    if (m_capture)
        return;
    if (m_view != nullptr && m_view->GetSafeHwnd() != nullptr)
        m_view->SetCapture();
    m_capture = TRUE;
    if (redraw)
        Invalidate(nullptr);
}

void AlbumModeTool::ReleaseCapture(BOOL redraw)
{
    if (!m_capture)
        return;
    m_releasingCapture = TRUE;
    ::ReleaseCapture();
    m_releasingCapture = FALSE;
    m_capture = FALSE;
    if (redraw)
        Invalidate(nullptr);
}

BOOL AlbumModeTool::SetToolTipText(NMTTDISPINFO* info, const CString& text)
{
    m_toolTipText.reset();
    if (info == nullptr || text.IsEmpty())
        return FALSE;
    const int length = text.GetLength();
    const LPCTSTR source = static_cast<LPCTSTR>(text);
    if (length < static_cast<int>(std::size(info->szText))) {
        std::copy(source, source + length + 1, info->szText);
        return TRUE;
    }
    m_toolTipText = std::make_unique<TCHAR[]>(static_cast<size_t>(length) + 1);
    std::copy(source, source + length + 1, m_toolTipText.get());
    info->lpszText = m_toolTipText.get();
    return TRUE;
}

IMPLEMENT_DYNAMIC(AlbumModeToolNotifyWnd, NotifyWnd)

void AlbumModeToolNotifyWnd::OnNotify(UINT key)
{
    NotifyWnd::OnNotify(key);
    if (m_tool != nullptr)
        m_tool->OnTimer(key);
}

BOOL AlbumModeTool::ShowsScrollBar(int bar) const
{
    auto* view = dynamic_cast<BaseView*>(m_view);
    if (view == nullptr)
        return FALSE;
    return bar == SB_VERT ? view->IsVertScrollBarVisible() : view->IsHorzScrollBarVisible();
}
