#include "outside/uigdi/AlbumTool.h"

#include <algorithm>

#include "outside/uigdi/AlbumContentHelper.h"
#include "outside/uigdi/AlbumWnd.h"
#include "outside/uigdi/PhotowellMode.h"
#include "platform/ui/MessageQueue.h"
#include "platform/uihost/host/Input.h"

namespace UiGdi {

void PhotowellHitTest::Init(int flags, AlbumSelectTool* tool)
{
    m_flags = flags;
    m_tool = tool;
}

int PhotowellHitTest::HitTestClientPoint(const CPoint& client, int& index)
{
    index = -1;
    PhotowellMode* mode = m_wnd->GetMode();
    if (!mode)
        return HitNothing;
    CRect area;
    m_wnd->GetClientRect(&area);
    if (!area.PtInRect(client))
        return HitNothing;
    const CPoint content(client.x, client.y + m_wnd->GetScrollTop());
    const int found = mode->GetLayout()->ItemAtPixel(content);
    if (found < 0)
        return HitNothing;
    index = found;
    CRect cell = UnitsToPixels(mode->GetLayout()->GetItemRect(found), m_wnd->GetUPP());
    const int frame = mode->GetContentHelper() ? mode->GetContentHelper()->GetFrameWidth() : 0;
    cell.DeflateRect(frame, frame);
    return cell.PtInRect(content) ? HitItem : HitItemFrame;
}

void AlbumTool::OnLButtonDown(UINT, const CPoint&) {}
void AlbumTool::OnLButtonUp(UINT, const CPoint&) {}
void AlbumTool::OnLButtonDblClk(UINT, const CPoint&) {}
void AlbumTool::OnMouseMove(UINT, const CPoint&) {}

BOOL AlbumTool::OnKeyDown(UINT, UINT)
{
    return FALSE;
}

AlbumSelectTool::~AlbumSelectTool() = default;

void AlbumSelectTool::Init(int flags)
{
    m_flags = flags;
    CreateHitTest();
}

void AlbumSelectTool::CreateHitTest()
{
    m_hitTest = std::make_unique<PhotowellHitTest>(GetWnd());
    m_hitTest->Init(m_flags, this);
}

void AlbumSelectTool::HitTest()
{
    const DWORD position = ::GetMessagePos();
    CPoint point(static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position)));
    GetWnd()->ScreenToClient(&point);
    HitTest(point);
}

void AlbumSelectTool::HitTest(const CPoint& client)
{
    int index = -1;
    const int type = m_hitTest ? m_hitTest->HitTestClientPoint(client, index) : PhotowellHitTest::HitNothing;
    SetHitItem(type == PhotowellHitTest::HitItem ? index : -1);
}

void AlbumSelectTool::SetHitItem(int index)
{
    if (index == m_hitItem)
        return;
    GetWnd()->InvalidateItem(m_hitItem);
    m_hitItem = index;
    GetWnd()->InvalidateItem(m_hitItem);
    GetWnd()->OnHoverChanged();
}

void AlbumSelectTool::OnLButtonDown(UINT flags, const CPoint& point)
{
    GetWnd()->SetFocus();
    HitTest(point);
    if (m_hitItem >= 0)
        SelectByUser(m_hitItem, (flags & MK_CONTROL) != 0, (flags & MK_SHIFT) != 0);
}

void AlbumSelectTool::OnMouseMove(UINT, const CPoint& point)
{
    HitTest(point);
}

BOOL AlbumSelectTool::OnKeyDown(UINT key, UINT)
{
    PhotowellMode* mode = GetMode();
    const int count = mode->GetItemCount();
    if (count == 0)
        return FALSE;
    const int columns = mode->GetLayout()->GetColumnCount();
    const int from = mode->GetCurrentItem() >= 0 && mode->GetCurrentItem() < count ? mode->GetCurrentItem() : -1;
    int to = 0;
    switch (key) {
    case VK_LEFT: to = from - 1; break;
    case VK_RIGHT: to = from + 1; break;
    case VK_UP: to = from - columns; break;
    case VK_DOWN: to = from < 0 ? 0 : from + columns; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = count - 1; break;
    default: return FALSE;
    }
    to = std::clamp(to, 0, count - 1);
    SelectByUser(to, false, (::GetKeyState(VK_SHIFT) & 0x8000) != 0);
    return TRUE;
}

void AlbumSelectTool::SelectByUser(int index, bool toggle, bool span)
{
    PhotowellMode* mode = GetMode();
    AlbumWnd* wnd = GetWnd();
    const int anchor = mode->GetCurrentItem();
    if (span && anchor >= 0) {
        if (!toggle)
            mode->ClearSelection();
        for (int i = std::min(anchor, index); i <= std::max(anchor, index); ++i)
            if (i != index)
                mode->Select(i, TRUE);
        mode->Select(index, TRUE);
    } else if (toggle && mode->IsSelected(index)) {
        mode->Deselect(index);
        mode->SetCurrentItem(index);
    } else {
        mode->Select(index, toggle ? TRUE : FALSE);
    }
    wnd->EnsureVisible(index);
    wnd->Invalidate(FALSE);
    wnd->NotifyParent(AlbumWnd::AlbumSelChange);
}

} // namespace UiGdi
