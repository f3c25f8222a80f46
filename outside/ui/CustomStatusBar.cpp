/*
 * Gives a status bar a least height, child windows that follow its panes, and a progress value
 * shown through the base bar. A resize reaches OnSize, which moves the registered windows into the
 * current rectangles of their panes. The progress range and position live in one record, and the
 * base class is given only the percentage worked out from them, so a new position has to go
 * through SetProgressPos to be seen.
 */
#include "outside/ui/CustomStatusBar.h"

#include <algorithm>

int OUIStatusBar::GetBarHeight() const
{
    return std::max(CStatusBar::GetBarHeight(), m_minHeight);
}

LRESULT OUIStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == SB_SETMINHEIGHT) {
        m_minHeight = std::clamp(static_cast<int>(wParam), 0, 1000);
        return TRUE;
    }
    return CStatusBar::WindowProc(message, wParam, lParam);
}

int OUIStatusProgress::GetPercent() const
{
    if (m_upper <= m_lower)
        return 0;
    // Widening before the subtraction keeps wide ranges from overflowing. A range of -50 to 150
    // with position 0 gives 50 * 100 / 200 = 25.
    const long long done = static_cast<long long>(std::clamp(m_position, m_lower, m_upper)) - m_lower;
    return static_cast<int>(done * 100 / (static_cast<long long>(m_upper) - m_lower));
}

BEGIN_MESSAGE_MAP(OUICustomStatusBar, OUIStatusBar)
ON_WM_SIZE()
END_MESSAGE_MAP()

OUICustomStatusBar::~OUICustomStatusBar() = default;

void OUICustomStatusBar::RegisterWndToPane(int nPane, CWnd* pWnd)
{
    if (pWnd == nullptr)
        m_paneWindows.erase(nPane);
    else if (nPane >= 0)
        m_paneWindows[nPane] = pWnd;
}

CWnd* OUICustomStatusBar::GetRegisteredWnd(int nPane) const
{
    const auto found = m_paneWindows.find(nPane);
    return found != m_paneWindows.end() ? found->second : nullptr;
}

void OUICustomStatusBar::ResizeAllRegWnd()
{
    if (m_hWnd == nullptr)
        return;
    for (const auto& [pane, window] : m_paneWindows) {
        // A window whose pane index is beyond the current count stays registered, and is placed by
        // a later call once such a pane exists.
        if (window == nullptr || window->m_hWnd == nullptr || pane >= GetCount())
            continue;
        RECT rect;
        GetItemRect(pane, &rect);
        window->MoveWindow(&rect, TRUE);
    }
}

BOOL OUICustomStatusBar::InitializeProgressControl(LPCTSTR, int nLower, int nUpper, int nPos, int nStep,
                                                   DWORD dwStyle, BYTE, BYTE, BYTE, bool)
{
    m_progress.m_lower = nLower;
    m_progress.m_upper = nUpper;
    m_progress.m_position = nPos;
    m_progress.m_step = nStep;
    m_progress.m_visible = (dwStyle & WS_VISIBLE) != 0;
    m_hasProgress = true;
    ShowProgress(m_progress.m_visible ? TRUE : FALSE);
    CStatusBar::SetProgressPos(m_progress.GetPercent());
    return TRUE;
}

void OUICustomStatusBar::UninitializeProgressControl()
{
    m_hasProgress = false;
    m_progress = OUIStatusProgress();
    ShowProgress(FALSE);
}

void OUICustomStatusBar::SetProgressPos(int nPos)
{
    if (!m_hasProgress)
        return;
    m_progress.m_position = nPos;
    CStatusBar::SetProgressPos(m_progress.GetPercent());
}

void OUICustomStatusBar::OnSize(UINT, int, int)
{
    Invalidate();
    ResizeAllRegWnd();
}
