#include "outside/uigdi/AlbumWnd.h"

#include <algorithm>

#include "outside/ui/NotifyParent.h"
#include "outside/uigdi/AlbumContentHelper.h"
#include "outside/uigdi/AlbumRenderer.h"
#include "outside/uigdi/AlbumTool.h"
#include "outside/uigdi/PhotowellItem.h"
#include "outside/uigdi/PhotowellMode.h"
#include "platform/gdi/DC.h"
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/ScrollBars.h"
#include "platform/uihost/host/SystemInfo.h"

namespace UiGdi {

BEGIN_MESSAGE_MAP(AlbumWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
ON_WM_GETDLGCODE()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_NOTIFY_EX(TTN_NEEDTEXT, 0, OnToolTipText)
END_MESSAGE_MAP()

AlbumWnd::AlbumWnd(AlbumFactory* factory) : m_factory(factory ? factory : new AlbumFactory(1))
{
    m_mode.reset(m_factory->NewMode(this));
    m_contentHelper.reset(m_factory->NewContent(0));
    m_renderer.reset(m_factory->NewRenderer(this, m_mode.get()));
    m_selectTool.reset(m_factory->NewSelectTool(this, m_mode.get()));
    m_mode->SetContentHelper(m_contentHelper.get());
    m_mode->SetRenderer(m_renderer.get());
    m_mode->SetActiveTool(m_selectTool.get());
}

AlbumWnd::~AlbumWnd()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    m_mode->RemoveAll();
    if (m_contentHelper)
        m_contentHelper->TidyBitmaps();
}

BOOL AlbumWnd::Create(CWnd* parent, const RECT& rect, DWORD style, UINT id)
{
    LPCTSTR className = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr);
    return CWnd::CreateEx(0, className, u"", style | WS_CHILD | WS_VSCROLL, rect, parent, id);
}

int AlbumWnd::OnCreate(LPCREATESTRUCT)
{
    const int result = static_cast<int>(Default());
    m_selectTool->Init(0);
    m_contentHelper->CreateBitmaps();
    m_contentHelper->UpdateColours();
    if (m_toolTip.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX)) {
        // A rectangle tool asks this window for its text; larger than any window, so resizing
        // needs no update.
        const CRect everywhere(0, 0, 0x7FFF, 0x7FFF);
        m_toolTip.AddTool(this, LPSTR_TEXTCALLBACK, &everywhere, 0);
    }
    UpdateLayout();
    return result;
}

void AlbumWnd::OnDestroy()
{
    if (m_toolTip.GetSafeHwnd() != nullptr)
        m_toolTip.DestroyWindow();
    CWnd::OnDestroy();
}

void AlbumWnd::AddItems(const std::vector<PhotowellItem*>& items)
{
    for (PhotowellItem* item : items)
        m_mode->InsertItem(-1, item);
    UpdateLayout();
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void AlbumWnd::InsertItem(int index, PhotowellItem* item)
{
    m_mode->InsertItem(index, item);
    UpdateLayout();
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void AlbumWnd::DeleteByIndex(int index)
{
    if (index < 0 || index >= m_mode->GetItemCount())
        return;
    m_mode->RemoveItem(index);
    // The cell under the pointer may now be another.
    m_selectTool->HitTest(CPoint(-1, -1));
    UpdateLayout();
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void AlbumWnd::DeleteAll()
{
    m_mode->RemoveAll();
    m_selectTool->HitTest(CPoint(-1, -1));
    m_scrollTop = 0;
    UpdateLayout();
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

int AlbumWnd::GetItemCount() const
{
    return m_mode->GetItemCount();
}

void AlbumWnd::UpdateLayout()
{
    if (m_laying)
        return;
    m_laying = true;
    CRect client;
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&client);
    AlbumLayout* layout = m_mode->GetLayout();
    layout->Update(m_mode->GetItemCount(), client.Size(), m_scrollTop);
    const int maxTop = std::max(0, layout->GetContentHeight() - client.Height());
    m_scrollTop = std::clamp(m_scrollTop, 0, maxTop);
    layout->Update(m_mode->GetItemCount(), client.Size(), m_scrollTop);
    if (GetSafeHwnd() != nullptr) {
        SCROLLINFO info{};
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = 0;
        info.nMax = std::max(0, layout->GetContentHeight() - 1);
        info.nPage = static_cast<UINT>(std::max(0, client.Height()));
        info.nPos = m_scrollTop;
        ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
        // Showing or hiding the bar changes the client width, and with it the columns.
        CRect after;
        GetClientRect(&after);
        if (after.Width() != client.Width())
            layout->Update(m_mode->GetItemCount(), after.Size(), m_scrollTop);
    }
    m_laying = false;
}

void AlbumWnd::ScrollTo(int top)
{
    const int before = m_scrollTop;
    m_scrollTop = std::max(0, top);
    UpdateLayout();
    if (m_scrollTop == before)
        return;
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    PostScroll();
}

void AlbumWnd::EnsureVisible(int index)
{
    if (index < 0 || index >= m_mode->GetItemCount() || GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const CRect cell = UnitsToPixels(m_mode->GetLayout()->GetItemRect(index), GetUPP());
    if (cell.top < m_scrollTop)
        ScrollTo(cell.top);
    else if (cell.bottom > m_scrollTop + client.Height())
        ScrollTo(std::min<int>(cell.top, cell.bottom - client.Height()));
}

void AlbumWnd::InvalidateItem(int index)
{
    if (GetSafeHwnd() == nullptr || index < 0 || index >= m_mode->GetItemCount())
        return;
    CRect cell = UnitsToPixels(m_mode->GetLayout()->GetItemRect(index), GetUPP());
    cell.OffsetRect(0, -m_scrollTop);
    InvalidateRect(&cell, FALSE);
}

BOOL AlbumWnd::HasFocus() const
{
    return GetSafeHwnd() != nullptr && ::GetFocus() == m_hWnd;
}

void AlbumWnd::NotifyParent(UINT code)
{
    OUINotifyParent(this, code);
}

void AlbumWnd::OnHoverChanged()
{
    // A new cell has a new text: take the old tip down so the next one asks again.
    if (m_toolTip.GetSafeHwnd() != nullptr)
        m_toolTip.Pop();
}

void AlbumWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect clip;
    dc.GetClipBox(&clip);
    m_renderer->Render(&dc, clip);
}

BOOL AlbumWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void AlbumWnd::OnSize(UINT, int, int)
{
    Default();
    UpdateLayout();
    Invalidate(FALSE);
}

void AlbumWnd::OnVScroll(UINT code, UINT, CScrollBar*)
{
    CRect client;
    GetClientRect(&client);
    const int row = m_mode->GetLayout()->GetRowPitch();
    int top = m_scrollTop;
    switch (code) {
    case SB_LINEUP: top -= row; break;
    case SB_LINEDOWN: top += row; break;
    case SB_PAGEUP: top -= client.Height(); break;
    case SB_PAGEDOWN: top += client.Height(); break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = m_mode->GetLayout()->GetContentHeight(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info{};
        info.fMask = SIF_TRACKPOS;
        ::GetScrollInfo(m_hWnd, SB_VERT, &info);
        top = info.nTrackPos;
        break;
    }
    default: return;
    }
    ScrollTo(top);
}

BOOL AlbumWnd::OnMouseWheel(UINT, short delta, CPoint)
{
    ScrollTo(m_scrollTop - delta * m_mode->GetLayout()->GetRowPitch() / WHEEL_DELTA);
    return TRUE;
}

void AlbumWnd::OnMouseMove(UINT flags, CPoint point)
{
    if (m_toolTip.GetSafeHwnd() != nullptr) {
        if (const MSG* current = GetCurrentMessage()) {
            MSG relayed = *current;
            m_toolTip.RelayEvent(&relayed);
        }
    }
    m_selectTool->OnMouseMove(flags, point);
}

void AlbumWnd::OnLButtonDown(UINT flags, CPoint point)
{
    m_selectTool->OnLButtonDown(flags, point);
}

void AlbumWnd::OnLButtonUp(UINT flags, CPoint point)
{
    m_selectTool->OnLButtonUp(flags, point);
}

void AlbumWnd::OnLButtonDblClk(UINT flags, CPoint point)
{
    m_selectTool->OnLButtonDblClk(flags, point);
}

void AlbumWnd::OnKeyDown(UINT key, UINT, UINT flags)
{
    if (!m_selectTool->OnKeyDown(key, flags))
        Default();
}

UINT AlbumWnd::OnGetDlgCode()
{
    return DLGC_WANTARROWS;
}

void AlbumWnd::OnSetFocus(CWnd*)
{
    Default();
    InvalidateItem(m_mode->GetCurrentItem());
}

void AlbumWnd::OnKillFocus(CWnd*)
{
    Default();
    InvalidateItem(m_mode->GetCurrentItem());
}

BOOL AlbumWnd::OnToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    auto* info = reinterpret_cast<NMTTDISPINFO*>(header);
    m_toolTipText.Empty();
    if (PhotowellItem* item = m_mode->GetItem(m_selectTool->GetHitItem()); !item || !item->GetToolTip(m_toolTipText))
        m_toolTipText.Empty();
    info->lpszText = const_cast<LPTSTR>(static_cast<LPCTSTR>(m_toolTipText));
    if (result != nullptr)
        *result = 0;
    return TRUE;
}

} // namespace UiGdi
