/*
 * Runs each test through Update, which keeps the old kind, calls the virtual HitTest, reports a
 * change through OnHitChanged and starts or stops the timer, whose ticks come back to Update.
 * HitTest here only settles whether the owner is really under the pointer; subclasses add the
 * geometry.
 */
#include "src/views/tools/HitTestTracker.h"

#include "platform/ui/Window.h"
#include "platform/uihost/host/WindowFromPoint.h"

IMPLEMENT_DYNAMIC(HitTestTracker, CWnd)

BEGIN_MESSAGE_MAP(HitTestTracker, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

HitTestTracker::HitTestTracker()
{
    CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr);
}

HitTestTracker::~HitTestTracker()
{
    StopTimer();
    if (::IsWindow(m_hWnd))
        DestroyWindow();
}

void HitTestTracker::SetWindow(HWND owner, UINT intervalMs)
{
    m_owner = owner;
    m_interval = intervalMs;
}

void HitTestTracker::Update(const CPoint& point)
{
    m_previousHitKind = m_hitKind;
    int kind = HitNone;
    // Overrides compare with m_hitKind, so it must hold the old kind during the test and the new
    // one before OnHitChanged, which may read it.
    const int changed = HitTest(point, kind);
    m_changed = changed != 0 ? TRUE : FALSE;
    m_hitKind = kind;
    if (changed != 0)
        OnHitChanged();
    if (m_hitKind != HitNone)
        StartTimer();
    else
        StopTimer();
}

void HitTestTracker::StopTimer()
{
    if (m_timerId == 0)
        return;
    if (::IsWindow(m_hWnd))
        ::KillTimer(m_hWnd, m_timerId);
    m_timerId = 0;
}

void HitTestTracker::StartTimer()
{
    // A running timer keeps its period, so a stream of moves does not postpone the next test.
    if (m_timerId != 0 || !::IsWindow(m_hWnd))
        return;
    m_timerId = ::SetTimer(m_hWnd, TimerId, m_interval, nullptr);
}

int HitTestTracker::HitTest(const CPoint& point, int&)
{
    if (m_owner == nullptr || !::IsWindow(m_owner))
        return 0;
    POINT screen = point;
    ::MapWindowPoints(m_owner, nullptr, &screen, 1);
    // This finds the topmost window, so a point inside the owner but covered by an unrelated
    // window counts as a miss.
    const HWND under = ::WindowFromPoint(screen);
    if (under == nullptr || (under != m_owner && !::IsChild(m_owner, under)))
        return 0;
    return ::IsWindowEnabled(under) ? 1 : 0;
}

CPoint HitTestTracker::GetMessagePointInOwner() const
{
    const MSG* message = CWnd::GetCurrentMessage();
    if (m_owner == nullptr || message == nullptr)
        return CPoint(0, 0);
    POINT point = message->pt;
    ::MapWindowPoints(nullptr, m_owner, &point, 1);
    return point;
}

void HitTestTracker::OnTimer(UINT_PTR)
{
    Default();
    Update(GetPointerPosition());
}
