#include "src/views/BaseView.h"

#include "platform/gdi/DC.h"
#include "platform/uihost/host/SystemInfo.h"

IMPLEMENT_DYNCREATE(BaseView, CView)

BEGIN_MESSAGE_MAP(BaseView, CView)
ON_WM_PAINT()
END_MESSAGE_MAP()

void BaseView::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

void BaseView::OnBroadcast(UINT code, Hint* hint)
{
    if (code == HintBroadcastCode)
        OnHint(hint);
    else if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

BOOL BaseView::OnHint(Hint* hint)
{
    if (hint != nullptr && m_receiverKind != HintReceiverAlbumView && hint->Concerns(m_receiverKind, 1) &&
        GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
    return TRUE;
}

BOOL BaseView::IsHorzScrollBarVisible()
{
    if ((GetStyle() & WS_HSCROLL) == 0)
        return FALSE;
    CRect window;
    CRect client;
    GetWindowRect(&window);
    GetClientRect(&client);
    return window.Height() >= client.Height() + GetSystemMetrics(SM_CXVSCROLL) ? TRUE : FALSE;
}

BOOL BaseView::IsVertScrollBarVisible()
{
    if ((GetStyle() & WS_VSCROLL) == 0)
        return FALSE;
    CRect window;
    CRect client;
    GetWindowRect(&window);
    GetClientRect(&client);
    return window.Width() >= client.Width() + GetSystemMetrics(SM_CXVSCROLL) ? TRUE : FALSE;
}

void BaseView::SetHorzScrolling(BOOL scrolling)
{
    if (scrolling == m_horzScrolling)
        return;
    m_horzScrolling = scrolling;
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void BaseView::SetVertScrolling(BOOL scrolling)
{
    if (scrolling == m_vertScrolling)
        return;
    m_vertScrolling = scrolling;
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void BaseView::SetSizing(BOOL sizing)
{
    if (sizing == m_sizing)
        return;
    m_sizing = sizing;
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void BaseView::OnContextMenu(CMenu**, CWnd*, CPoint*, BOOL*, BOOL*) {}

void BaseView::OnContextMenuCommand(CMenu*, CPoint*, UINT) {}
