/*
 * Keeps three parallel arrays, one entry per started timer, beside a popup window of zero size.
 * StartTimer appends to all three and StopTimer removes the same index from all three, so an index
 * means the same timer in each. A tick goes from the message map to OnTimer and on to the virtual
 * OnNotify, with the key as its argument.
 */
#include "src/base/NotifyWnd.h"

IMPLEMENT_DYNAMIC(NotifyWnd, CWnd)

BEGIN_MESSAGE_MAP(NotifyWnd, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

NotifyWnd::NotifyWnd()
{
    CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr);
}

NotifyWnd::~NotifyWnd()
{
    if (::IsWindow(m_hWnd)) {
        // Each StopTimer call removes the first entry, so the loop ends with an empty table, even
        // with repeated keys.
        while (m_timerKeys.GetSize() > 0)
            StopTimer(m_timerKeys.GetAt(0));
        DestroyWindow();
    }
    m_timerIds.RemoveAll();
    m_timerKeys.RemoveAll();
    m_timerIntervals.RemoveAll();
}

void NotifyWnd::StartTimer(UINT intervalMs, UINT key)
{
    // A failed SetTimer still makes its entry, with timer id 0.
    const auto id = static_cast<UINT>(::SetTimer(m_hWnd, key, intervalMs, nullptr));
    m_timerIds.Add(id);
    m_timerKeys.Add(key);
    m_timerIntervals.Add(static_cast<int>(intervalMs));
}

void NotifyWnd::StopTimer(UINT key)
{
    for (INT_PTR i = 0; i < m_timerKeys.GetSize(); ++i) {
        if (m_timerKeys.GetAt(i) != key)
            continue;
        // Without a window there is no timer to kill, but the entry still has to go.
        if (m_hWnd != nullptr)
            ::KillTimer(m_hWnd, m_timerIds.GetAt(i));
        m_timerIds.RemoveAt(i);
        m_timerKeys.RemoveAt(i);
        m_timerIntervals.RemoveAt(i);
        return;
    }
}

BOOL NotifyWnd::HasTimer(UINT key) const
{
    for (INT_PTR i = 0; i < m_timerKeys.GetSize(); ++i)
        if (m_timerKeys.GetAt(i) == key)
            return TRUE;
    return FALSE;
}

UINT NotifyWnd::GetTimerKey(int index) const
{
    return index >= 0 && index < m_timerKeys.GetSize() ? m_timerKeys.GetAt(index) : 0;
}

int NotifyWnd::GetTimerInterval(int index) const
{
    return index >= 0 && index < m_timerIntervals.GetSize() ? m_timerIntervals.GetAt(index) : 0;
}

void NotifyWnd::OnNotify(UINT)
{
}

void NotifyWnd::OnTimer(UINT_PTR nIDEvent)
{
    Default();
    OnNotify(static_cast<UINT>(nIDEvent));
}
