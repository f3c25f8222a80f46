// The docking farm: panes, sheds, paddocks, fields, floating frames, the renderer, and the
// arrangement files.
#include "outside/ui/DockFarm.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "outside/ui/DockLayout.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/RegularFile.h"
#include "platform/core/Unicode.h"
#include "platform/gdi/Gdi.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/ThinEdge.h"
#include "platform/uihost/host/TrackingRect.h"

namespace OUI::Dock {

IMPLEMENT_DYNAMIC(Pane, CWnd)
IMPLEMENT_DYNAMIC(LimitPane, Pane)
IMPLEMENT_DYNAMIC(Shed, CWnd)
IMPLEMENT_DYNAMIC(LimitShed, Shed)
IMPLEMENT_DYNAMIC(Field, CControlBar)
IMPLEMENT_DYNAMIC(LimitFrame, CFrameWnd)

namespace {

// Width kept free at the right end of a shed's header. Tabs, header text, tooltips and the expand
// button are all measured from it, so a change here moves them together.
constexpr int kExpandButtonWidth = 21;
// Used both when a field lays out its sheds and when FloatingFrameSize works out the frame around
// them; the two must agree for a floated pane to get the size it wants.
constexpr int kFieldMargin = 2;
// How near its edge of the frame a drop must be to land in a field that holds no shed yet.
constexpr int kEdgeBand = 32;

// CS_DBLCLKS is what makes Windows send WM_LBUTTONDBLCLK, on which floating and docking by double
// click depend. Panes, sheds and floating frames share this class.
LPCTSTR PaneClass()
{
    return AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
}

// Hands a pane's window back to the frame, hidden, so that it outlives the shed it left.
void ParkPane(Pane* pane, Farm* farm)
{
    if (pane->m_hWnd == nullptr)
        return;
    pane->ShowWindow(SW_HIDE);
    // A child window is destroyed with its parent, so the pane has to move before the shed's
    // window goes. With no frame window to take it, the pane stays where it is.
    if (farm != nullptr && farm->GetFrameWnd() != nullptr && farm->GetFrameWnd()->m_hWnd != nullptr)
        ::SetParent(pane->m_hWnd, farm->GetFrameWnd()->m_hWnd);
}

CSize FloatingPaneSize(const Pane* pane)
{
    return pane->GetFloatSize().cx > 0 ? pane->GetFloatSize() : pane->GetBestSize();
}

} // namespace

// --- Pane ---

Pane::Pane(UINT id, DWORD flags, CSize minSize, CSize bestSize, CSize floatSize)
    : m_id(id), m_flags(flags), m_minSize(minSize), m_bestSize(bestSize), m_floatSize(floatSize)
{
}

// Leaving the shed lets it choose another front pane and lay out again; leaving the farm ends a
// drag of this pane. Both steps are needed so that neither keeps a pointer to the dying object.
Pane::~Pane()
{
    if (m_shed != nullptr)
        m_shed->RemovePane(this);
    if (m_farm != nullptr)
        m_farm->UnregisterPane(this);
}

// Makes the window hidden, since the style has no WS_VISIBLE; LayoutPanes shows it once the pane
// is the front one of a shed. Fails for a pane that already has a window or a parent that has
// none.
BOOL Pane::Create(CWnd* pParent)
{
    if (m_hWnd != nullptr || pParent == nullptr || pParent->m_hWnd == nullptr)
        return FALSE;
    return CreateEx(0, PaneClass(), u"", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, m_bestSize.cx,
                    m_bestSize.cy, pParent->m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(m_id)));
}

CString Pane::GetTitle() const
{
    CString title;
    if (m_hWnd != nullptr)
        GetWindowText(title);
    return title;
}

void Pane::OnUpdateCmdUI(CCmdTarget*, BOOL) {}

// Hiding takes effect on the pane's window at once, but showing is left to the shed's layout,
// which shows a pane only when it is in front. `update` asks for a layout of the whole farm as
// well.
void Pane::SetVisible(bool visible, bool update)
{
    m_visible = visible;
    if (!visible && m_hWnd != nullptr)
        ShowWindow(SW_HIDE);
    if (m_shed != nullptr) {
        if (!visible && m_shed->GetFrontPane() == this) {
            // m_visible is already cleared, so the list holds other panes only. When none is left
            // the hidden pane stays in front, and Paddock::Layout hides the shed because it has no
            // visible pane.
            const auto others = m_shed->GetVisiblePanes();
            m_shed->SetFrontPane(others.empty() ? this : others.front(), false);
        }
        m_shed->LayoutPanes();
    }
    if (update && m_farm != nullptr)
        m_farm->UpdateLayout();
}

void Pane::Detach()
{
    if (m_shed != nullptr)
        m_shed->RemovePane(this);
}

// --- Shed ---

BEGIN_MESSAGE_MAP(Shed, CWnd)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_CONTEXTMENU()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

Shed::~Shed()
{
    // The farm is reached through the field, so the field must still exist here. That is why sheds
    // are deleted before the field or frame that holds them.
    Farm* farm = GetFarm();
    for (Pane* pane : m_panes) {
        pane->m_shed = nullptr;
        ParkPane(pane, farm);
    }
    m_panes.clear();
}

BOOL Shed::CreateShedWindow(Field* field)
{
    // The field is set even when the window exists, which lets AddChild move a shed between fields
    // without making it again; AddChild then gives the window its new parent.
    m_field = field;
    if (m_hWnd != nullptr)
        return TRUE;
    if (!CreateEx(0, PaneClass(), u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 10, 10, field->m_hWnd, nullptr))
        return FALSE;
    m_toolTip.Create(this, TTS_ALWAYSTIP);
    for (Pane* pane : m_panes) {
        if (pane->m_hWnd != nullptr)
            ::SetParent(pane->m_hWnd, m_hWnd);
    }
    return TRUE;
}

Farm* Shed::GetFarm() const
{
    return m_field != nullptr ? m_field->GetFarm() : nullptr;
}

// Takes the pane from the shed it is in, this one included, so a repeated call reorders it.
// `before` names the pane to insert in front of; null, or one that is not in this shed, appends.
// The first pane of an empty shed becomes the front one.
void Shed::AddPane(Pane* pane, Pane* before, bool show, bool update)
{
    if (pane == nullptr)
        return;
    // This comes before the search for `before`, since removing a pane from this same shed would
    // invalidate the iterator.
    if (pane->m_shed != nullptr)
        pane->m_shed->RemovePane(pane);
    auto at = std::find(m_panes.begin(), m_panes.end(), before);
    m_panes.insert(before != nullptr ? at : m_panes.end(), pane);
    pane->m_shed = this;
    if (pane->m_farm == nullptr)
        pane->m_farm = GetFarm();
    if (m_hWnd != nullptr && pane->m_hWnd != nullptr)
        ::SetParent(pane->m_hWnd, m_hWnd);
    if (show)
        pane->m_visible = true;
    if (m_front == nullptr)
        m_front = pane;
    if (update)
        LayoutPanes();
}

// Neither the pane nor the shed is deleted: the pane's window is parked in the frame, and an
// emptied shed stays until Farm::UpdateLayout retires it. If the front pane leaves, the first
// visible pane takes over, then the first hidden one. A pane of another shed is ignored.
void Shed::RemovePane(Pane* pane)
{
    auto found = std::find(m_panes.begin(), m_panes.end(), pane);
    if (found == m_panes.end())
        return;
    m_panes.erase(found);
    pane->m_shed = nullptr;
    if (m_pressPane == pane)
        m_pressPane = nullptr;
    ParkPane(pane, GetFarm());
    if (m_front == pane) {
        const auto visible = GetVisiblePanes();
        m_front = !visible.empty() ? visible.front() : (m_panes.empty() ? nullptr : m_panes.front());
    }
    LayoutPanes();
}

void Shed::SetFrontPane(Pane* pane, bool update)
{
    if (std::find(m_panes.begin(), m_panes.end(), pane) == m_panes.end())
        return;
    m_front = pane;
    if (update)
        LayoutPanes();
}

std::vector<Pane*> Shed::GetVisiblePanes() const
{
    std::vector<Pane*> visible;
    for (Pane* pane : m_panes)
        if (pane->IsVisible())
            visible.push_back(pane);
    return visible;
}

int Shed::GetHeaderHeight() const
{
    Farm* farm = GetFarm();
    return farm != nullptr ? farm->GetRenderer()->GetHeaderHeight() : 25;
}

CRect Shed::GetTabsRect() const
{
    RECT client{0, 0, 0, 0};
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    return CRect(client.left, client.top, client.right, std::min(static_cast<int>(client.bottom), GetHeaderHeight()));
}

// Leaves out the header, a dividing line and one pixel on the other sides for the frame that
// OnPaint draws. With a header of 25, a client area of 100 by 100 gives (1, 26, 99, 99). The
// result is empty when the shed is collapsed or too small, which LayoutPanes takes as a sign to
// hide the pane.
CRect Shed::GetPaneRect() const
{
    RECT client{0, 0, 0, 0};
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    const int top = GetHeaderHeight() + 1;
    if (!IsExpanded() || client.bottom - 1 <= top || client.right <= 2)
        return CRect(0, 0, 0, 0);
    return CRect(client.left + 1, top, client.right - 1, client.bottom - 1);
}

CRect Shed::GetTabRect(int visibleIndex) const
{
    const auto visible = GetVisiblePanes();
    if (visibleIndex < 0 || visibleIndex >= static_cast<int>(visible.size()))
        return CRect(0, 0, 0, 0);
    const CRect tabs = GetTabsRect();
    const int width = std::max(0, static_cast<int>(tabs.Width()) - kExpandButtonWidth);
    const int count = static_cast<int>(visible.size());
    // Both edges come from the same formula, so neighbours meet without gaps: a header 221 wide
    // leaves 200, and three tabs run from 0 to 66, 66 to 133 and 133 to 200.
    const int left = tabs.left + width * visibleIndex / count;
    const int right = tabs.left + width * (visibleIndex + 1) / count;
    return CRect(left, tabs.top + 2, right, tabs.bottom);
}

int Shed::GetBestHeight() const
{
    const int pane = m_front != nullptr ? static_cast<int>(m_front->GetBestSize().cy) : 0;
    return GetHeaderHeight() + 2 + (IsExpanded() ? pane : 0);
}

// Shows at most one pane, the front one when it is visible and there is room, and hides the
// others. SW_SHOWNA leaves the activation alone. The tooltips are rebuilt each time, because their
// rectangles depend on the visible panes and the size of the shed.
void Shed::LayoutPanes()
{
    if (m_hWnd == nullptr)
        return;
    const CRect area = GetPaneRect();
    for (Pane* pane : m_panes) {
        if (pane->m_hWnd == nullptr)
            continue;
        if (pane == m_front && pane->IsVisible() && !area.IsRectEmpty()) {
            pane->MoveWindow(&area);
            pane->ShowWindow(SW_SHOWNA);
        } else {
            pane->ShowWindow(SW_HIDE);
        }
    }
    UpdateToolTips();
    Invalidate();
}

CString Shed::GetTooltipText(Pane* pane) const
{
    return pane != nullptr ? pane->GetTitle() : CString();
}

void Shed::UpdateToolTips()
{
    if (m_toolTip.m_hWnd == nullptr)
        return;
    // Tools have ids from 1 to m_toolCount, in the order of the visible panes. The old count is
    // still in place here, so tools of panes that have since gone are deleted too.
    for (int id = 1; id <= m_toolCount; ++id)
        m_toolTip.DelTool(this, static_cast<UINT_PTR>(id));
    const auto visible = GetVisiblePanes();
    m_toolCount = static_cast<int>(visible.size());
    const bool tabs = IsShowTabs();
    for (int i = 0; i < m_toolCount; ++i) {
        Pane* pane = visible[static_cast<size_t>(i)];
        CRect rect = tabs ? GetTabRect(i) : GetTabsRect();
        if (!tabs)
            rect.right = std::max(rect.left, rect.right - kExpandButtonWidth);
        const CString text = GetTooltipText(pane);
        if (!text.IsEmpty() && !rect.IsRectEmpty())
            m_toolTip.AddTool(this, text, &rect, static_cast<UINT_PTR>(i + 1));
    }
}

// A press on the header outside the tabs, or on a header without tabs, drags the front pane.
Pane* Shed::DragPaneAt(CPoint point) const
{
    if (Pane* pane = TabFromPoint(point))
        return pane;
    return m_front != nullptr && m_front->IsVisible() ? m_front : nullptr;
}

LRESULT Shed::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    RelayToToolTip(message, wParam, lParam);
    // Tracking sees a message before the handlers do. A release may drop the pane and empty this
    // shed, yet the call below still needs the object; Farm::UpdateLayout therefore only retires
    // the shed and leaves the deletion for later.
    TrackDragMouse(message, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

void Shed::RelayToToolTip(UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool mouse = message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP ||
                       message == WM_RBUTTONDOWN || message == WM_RBUTTONUP;
    if (!mouse || m_toolTip.m_hWnd == nullptr)
        return;
    if (GetFarm() != nullptr && GetFarm()->GetDraggedPane() != nullptr)
        return;
    MSG msg{};
    msg.hwnd = m_hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    m_toolTip.RelayEvent(&msg);
}

// A press on the header only notes the pane; a move past the drag rectangle starts the drag in the
// farm, later moves update it, and the release drops the pane. m_pressPane is set from the press
// to the release or cancel, and Farm::GetDraggedPane() tells whether the press has become a drag.
void Shed::TrackDragMouse(UINT message, WPARAM wParam, LPARAM lParam)
{
    Farm* farm = GetFarm();
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const auto giveUp = [this, farm] {
        // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED
        // straight back to this window, and that case must find nothing to cancel.
        m_pressPane = nullptr;
        if (farm != nullptr)
            farm->CancelPaneDrag();
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
    };
    switch (message) {
    case WM_LBUTTONDOWN: {
        m_pressPane = nullptr;
        auto* limit = dynamic_cast<LimitShed*>(this);
        if (farm == nullptr || !GetTabsRect().PtInRect(point) || (limit != nullptr && limit->IsExpandedBtnOver(point)))
            return;
        m_pressPane = DragPaneAt(point);
        m_pressPoint = point;
        // Capture keeps the moves and the release coming here once the mouse is outside the shed.
        if (m_pressPane != nullptr)
            ::SetCapture(m_hWnd);
        return;
    }
    case WM_MOUSEMOVE: {
        if (m_pressPane == nullptr || farm == nullptr)
            return;
        // The release went elsewhere, or Escape was pressed while the focus is in another window.
        if ((wParam & MK_LBUTTON) == 0 || GetKeyState(VK_ESCAPE) < 0) {
            giveUp();
            return;
        }
        if (farm->GetDraggedPane() != m_pressPane) {
            // A press becomes a drag only once the mouse has left the platform's drag rectangle.
            if (std::abs(point.x - m_pressPoint.x) <= GetSystemMetrics(SM_CXDRAG) &&
                std::abs(point.y - m_pressPoint.y) <= GetSystemMetrics(SM_CYDRAG))
                return;
            CPoint pressScreen = m_pressPoint;
            ClientToScreen(&pressScreen);
            m_toolTip.Pop();
            // The drag begins at the press point, not at the present one, so the mouse keeps hold
            // of the same spot of the header. m_pressPoint goes along unconverted as the offset
            // within the shed.
            farm->BeginPaneDrag(m_pressPane, pressScreen, m_pressPoint);
        }
        CPoint screen = point;
        ClientToScreen(&screen);
        farm->TrackPaneDrag(screen, (wParam & MK_CONTROL) != 0);
        return;
    }
    case WM_LBUTTONUP: {
        // Taken and cleared first, so the WM_CAPTURECHANGED that ReleaseCapture causes finds no
        // press. A press that never became a drag ends here without a drop.
        Pane* pane = std::exchange(m_pressPane, nullptr);
        if (pane != nullptr && farm != nullptr && farm->GetDraggedPane() == pane) {
            CPoint screen = point;
            ClientToScreen(&screen);
            farm->EndPaneDrag(screen, (wParam & MK_CONTROL) != 0);
        }
        if (pane != nullptr && ::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        return;
    }
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE && m_pressPane != nullptr)
            giveUp();
        return;
    case WM_CANCELMODE:
        if (m_pressPane != nullptr)
            giveUp();
        return;
    case WM_CAPTURECHANGED:
        // Another window has taken the capture, so the press ends without ReleaseCapture, which
        // would take it from its new owner.
        if (m_pressPane != nullptr && reinterpret_cast<HWND>(lParam) != m_hWnd) {
            m_pressPane = nullptr;
            if (farm != nullptr)
                farm->CancelPaneDrag();
        }
        return;
    default:
        return;
    }
}

Pane* Shed::TabFromPoint(CPoint point) const
{
    if (!IsShowTabs())
        return nullptr;
    const auto visible = GetVisiblePanes();
    for (int i = 0; i < static_cast<int>(visible.size()); ++i)
        if (GetTabRect(i).PtInRect(point))
            return visible[static_cast<size_t>(i)];
    return nullptr;
}

BOOL Shed::OnEraseBkgnd(CDC*)
{
    return TRUE; // painting covers everything
}

void Shed::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    FillSysColour(dc.m_hDC, client, COLOR_BTNFACE);
    SchemeRenderer* renderer = GetFarm() != nullptr ? GetFarm()->GetRenderer() : nullptr;
    if (renderer == nullptr)
        return;
    const CRect tabs = GetTabsRect();
    if (IsShowTabs()) {
        const auto visible = GetVisiblePanes();
        for (int i = 0; i < static_cast<int>(visible.size()); ++i)
            renderer->DrawShedTab(&dc, visible[static_cast<size_t>(i)], GetTabRect(i),
                                  visible[static_cast<size_t>(i)] == m_front);
    } else if (m_front != nullptr) {
        renderer->DrawHeaderText(&dc, CRect(tabs.left, tabs.top, tabs.right - kExpandButtonWidth, tabs.bottom),
                                 m_front->GetTitle());
    }
    CRect pane = GetPaneRect();
    if (!pane.IsRectEmpty()) {
        pane.InflateRect(1, 1);
        HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW);
        ::FrameRect(dc.m_hDC, &pane, shadow);
    }
    if (auto* limit = dynamic_cast<LimitShed*>(this))
        renderer->DrawExpandButton(&dc, limit->GetExpandBtnRect(), limit->IsExpanded(), limit->IsExpandedBtnOver());
}

void Shed::OnSize(UINT, int, int)
{
    LayoutPanes();
}

void Shed::OnLButtonDown(UINT, CPoint point)
{
    if (Pane* pane = TabFromPoint(point))
        SetFrontPane(pane, true);
}

void Shed::OnLButtonDblClk(UINT, CPoint point)
{
    // A double click on the header floats the front pane, or docks a floating one again.
    Farm* farm = GetFarm();
    if (farm == nullptr || m_front == nullptr || !GetTabsRect().PtInRect(point))
        return;
    if (auto* limit = dynamic_cast<LimitShed*>(this); limit != nullptr && limit->IsExpandedBtnOver(point))
        return;
    if (m_field != nullptr && m_field->IsFloating()) {
        farm->DockPane(m_front);
    } else {
        CPoint screen = point;
        ClientToScreen(&screen);
        farm->FloatPane(m_front, CPoint(screen.x + 20, screen.y + 20));
    }
}

void Shed::OnContextMenu(CWnd*, CPoint point)
{
    Farm* farm = GetFarm();
    if (farm == nullptr)
        return;
    // The base farm builds no menu, and a right click then does nothing. The menu is not deleted
    // here, so whoever built it has to keep it and free it.
    CMenu* menu = farm->BuildShedMenu(this);
    if (menu == nullptr)
        return;
    // Windows passes -1, -1 when the menu is asked for from the keyboard; it then opens below the
    // header's left end.
    if (point.x == -1 && point.y == -1) {
        const CRect tabs = GetTabsRect();
        point = CPoint(tabs.left + 12, tabs.bottom);
        ClientToScreen(&point);
    }
    // TPM_RETURNCMD gives back the chosen command instead of sending it, so the farm can tie it to
    // this shed; 0 means nothing was chosen.
    const UINT command = static_cast<UINT>(menu->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, this));
    if (command != 0)
        farm->OnShedMenuCommand(this, command);
}

// --- LimitShed ---

BEGIN_MESSAGE_MAP(LimitShed, Shed)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void LimitShed::Collapse()
{
    if (!m_expanded)
        return;
    m_expanded = false;
    // The pane is hidden before the field shrinks the shed. Expand works the other way round,
    // since the pane can be placed only once the field has given the shed its height.
    LayoutPanes();
    if (GetField() != nullptr)
        GetField()->UpdateLayout();
}

void LimitShed::Expand()
{
    if (m_expanded)
        return;
    m_expanded = true;
    if (GetField() != nullptr)
        GetField()->UpdateLayout();
    LayoutPanes();
}

CRect LimitShed::GetExpandBtnRect() const
{
    const CRect tabs = GetTabsRect();
    return CRect(tabs.right - kExpandButtonWidth, tabs.top + 3, tabs.right - 2, tabs.top + 21);
}

// Asks where the mouse is now, for painting; the mouse handlers pass the point of their own
// message, which may be older.
bool LimitShed::IsExpandedBtnOver() const
{
    POINT cursor{0, 0};
    if (m_hWnd == nullptr || !::GetCursorPos(&cursor))
        return false;
    ScreenToClient(&cursor);
    return IsExpandedBtnOver(CPoint(cursor));
}

bool LimitShed::IsExpandedBtnOver(CPoint point) const
{
    return GetExpandBtnRect().PtInRect(point) != FALSE;
}

int LimitShed::GetBestHeight() const
{
    return m_expanded ? Shed::GetBestHeight() : GetHeaderHeight();
}

void LimitShed::OnPaint()
{
    Shed::OnPaint();
}

void LimitShed::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (IsExpandedBtnOver(point)) {
        m_expanded ? Collapse() : Expand();
        return;
    }
    Shed::OnLButtonDown(nFlags, point);
}

// --- Paddock ---

void Paddock::AddChild(Shed* shed, Shed* neighbour, CSize size, bool update)
{
    if (shed == nullptr || m_field == nullptr || m_field->m_hWnd == nullptr)
        return;
    // The old field has to be read before CreateShedWindow sets the new one, or the shed would
    // stay in two paddocks.
    if (Field* old = shed->GetField(); old != nullptr && old != m_field)
        old->GetRootPaddock()->RemoveChild(shed);
    RemoveChild(shed);
    if (!shed->CreateShedWindow(m_field))
        return;
    if (shed->GetParent() != m_field)
        ::SetParent(shed->m_hWnd, m_field->m_hWnd);
    m_field->GetFarm()->m_sheds.push_back(shed);
    auto& owned = m_field->GetFarm()->m_sheds;
    owned.erase(std::unique(owned.begin(), owned.end()), owned.end());
    // The height is a share rather than a number of pixels: Layout weighs expanded sheds against
    // each other by it. The least value of 1 keeps the sum of their weights above zero.
    shed->m_nHeight = std::max(1, static_cast<int>(size.cy));
    auto at = std::find(m_children.begin(), m_children.end(), neighbour);
    m_children.insert(neighbour != nullptr ? at : m_children.end(), shed);
    if (update)
        m_field->UpdateLayout();
}

// Takes the shed out of the list only; its window, its field pointer and its ownership stay as
// they were.
void Paddock::RemoveChild(Shed* shed)
{
    m_children.erase(std::remove(m_children.begin(), m_children.end(), shed), m_children.end());
}

void Paddock::Layout(const CRect& area)
{
    std::vector<Shed*> shown;
    for (Shed* shed : m_children) {
        const bool show = !shed->GetVisiblePanes().empty();
        shed->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
        if (show)
            shown.push_back(shed);
    }
    if (shown.empty())
        return;
    // Collapsed sheds keep their header; expanded ones share the rest by their heights.
    int fixed = kGap * static_cast<int>(shown.size() - 1);
    long long weights = 0;
    for (Shed* shed : shown) {
        if (shed->IsExpanded())
            weights += shed->m_nHeight;
        else
            fixed += shed->GetHeaderHeight();
    }
    const int spare = std::max(0, static_cast<int>(area.Height()) - fixed);
    int y = area.top;
    long long weightSoFar = 0;
    int givenSoFar = 0;
    for (Shed* shed : shown) {
        int height = shed->GetHeaderHeight();
        if (shed->IsExpanded() && weights > 0) {
            weightSoFar += shed->m_nHeight;
            // Each bottom edge comes from the running total, so rounding errors do not add up and
            // the last expanded shed ends at the full height: 100 spare pixels over three equal
            // sheds give 33, 33 and 34. The product is 64 bits wide, so large heights do not
            // overflow it.
            const int upTo = static_cast<int>(spare * weightSoFar / weights);
            height = upTo - givenSoFar;
            givenSoFar = upTo;
        }
        shed->MoveWindow(area.left, y, area.Width(), std::max(0, height));
        shed->LayoutPanes();
        y += height + kGap;
    }
}

// --- Field ---

BEGIN_MESSAGE_MAP(Field, CControlBar)
ON_WM_SIZE()
END_MESSAGE_MAP()

Field::Field(Farm* farm, DWORD flags, LimitFrame* floatingFrame)
    : m_farm(farm), m_flags(flags), m_floatingFrame(floatingFrame)
{
}

Field::~Field()
{
    // The farm owns the sheds; their panes go back to the frame before this window goes.
    const auto sheds = m_paddock.GetChildren();
    // The loop runs over a copy, as DestroyShed takes each shed out of the paddock's own list.
    for (Shed* shed : sheds)
        m_farm->DestroyShed(shed);
}

BOOL Field::CreateField(CWnd* parent, DWORD dwStyle)
{
    return CreateBarWindow(parent, dwStyle, 0, u"", RECT{0, 0, 10, 10});
}

bool Field::HasVisibleShed() const
{
    for (Shed* shed : m_paddock.GetChildren())
        if (!shed->GetVisiblePanes().empty())
            return true;
    return false;
}

CSize Field::CalcFixedLayout(BOOL, BOOL bHorz)
{
    // A field without a visible shed gives up its room in the frame.
    if (!HasVisibleShed())
        return CSize(0, 0);
    const int across = m_farm->GetFieldHeight();
    // Only the size across the edge is the field's own: a field height of 200 gives 32767 by 200
    // along the top or bottom, and 200 by 32767 along a side.
    return bHorz ? CSize(32767, across) : CSize(across, 32767);
}

int Field::GetBarHeight() const
{
    return HasVisibleShed() ? m_farm->GetFieldHeight() : 0;
}

void Field::UpdateLayout()
{
    if (m_hWnd == nullptr)
        return;
    RECT client;
    GetClientRect(&client);
    CRect area(client);
    area.DeflateRect(kFieldMargin, kFieldMargin);
    m_paddock.Layout(area);
    Invalidate();
}

void Field::OnSize(UINT, int, int)
{
    UpdateLayout();
}

// --- LimitFrame ---

BEGIN_MESSAGE_MAP(LimitFrame, CFrameWnd)
ON_WM_CLOSE()
END_MESSAGE_MAP()

LimitFrame::~LimitFrame()
{
    // The field goes first, because its destructor has the farm destroy the sheds and park their
    // panes. Retired frames come here with m_farm null, being off the farm's list already.
    m_field.reset();
    if (m_farm != nullptr)
        m_farm->ForgetFrame(this);
}

BOOL LimitFrame::Create(CWnd* owner, DWORD dwStyle, const RECT& rect)
{
    if (m_hWnd != nullptr)
        return FALSE;
    // WS_VISIBLE is taken out so that the frame stays hidden until its sheds are in place;
    // FloatPane and Load show it afterwards.
    if (!CreateEx(WS_EX_TOOLWINDOW, PaneClass(), u"", dwStyle & ~static_cast<DWORD>(WS_VISIBLE), rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, owner != nullptr ? owner->m_hWnd : nullptr, nullptr))
        return FALSE;
    m_field = std::make_unique<Field>(m_farm, 0, this);
    if (!m_field->CreateField(this, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN)) {
        m_field.reset();
        DestroyWindow();
        return FALSE;
    }
    RecalcLayout();
    return TRUE;
}

void LimitFrame::RecalcLayout(BOOL)
{
    if (m_hWnd == nullptr || m_field == nullptr || m_field->m_hWnd == nullptr)
        return;
    RECT client;
    GetClientRect(&client);
    m_field->MoveWindow(&client);
    m_field->UpdateLayout();
    // The caption names the front pane of the first shed.
    const auto& sheds = m_field->GetRootPaddock()->GetChildren();
    if (!sheds.empty() && sheds.front()->GetFrontPane() != nullptr)
        SetWindowText(sheds.front()->GetFrontPane()->GetTitle());
}

void LimitFrame::OnClose()
{
    // Closing puts the panes back beside the frame's view, so none is lost from sight.
    if (m_farm == nullptr || m_field == nullptr)
        return;
    // The panes are collected first, since DockPane empties the sheds and takes them off the field
    // while it works. Once the last pane has left, UpdateLayout retires this frame. The window is
    // not destroyed here, so with no fixed field to dock in it stays open.
    std::vector<Pane*> panes;
    for (Shed* shed : m_field->GetRootPaddock()->GetChildren())
        for (Pane* pane : shed->GetPanes())
            panes.push_back(pane);
    for (Pane* pane : panes)
        m_farm->DockPane(pane);
}

// --- SchemeRenderer ---

void SchemeRenderer::DrawShedTab(CDC* pDC, Pane* pane, CRect rect, bool active)
{
    if (pDC == nullptr || pane == nullptr)
        return;
    FillSysColour(pDC->m_hDC, rect, active ? COLOR_WINDOW : COLOR_BTNFACE);
    ::FrameRect(pDC->m_hDC, &rect, GetSysColorBrush(COLOR_BTNSHADOW));
    CRect text(rect.left + 4, rect.top, rect.right - 2, rect.bottom);
    HGDIOBJ old = pDC->SelectObject(GetStockObject(DEFAULT_GUI_FONT));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    pDC->DrawText(pane->GetTitle(), &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SelectObject(old);
}

void SchemeRenderer::DrawExpandButton(CDC* pDC, CRect rect, bool expanded, bool hot)
{
    if (pDC == nullptr || rect.IsRectEmpty())
        return;
    if (hot)
        DrawThinEdge(pDC->m_hDC, rect, false);
    // A small triangle: pointing down while expanded, right while collapsed.
    const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    POINT points[3];
    // For a button at (179, 3, 198, 21) the centre is (188, 12), and the expanded triangle is
    // (184, 10), (192, 10), (188, 14).
    if (expanded) {
        points[0] = POINT{cx - 4, cy - 2};
        points[1] = POINT{cx + 4, cy - 2};
        points[2] = POINT{cx, cy + 2};
    } else {
        points[0] = POINT{cx - 2, cy - 4};
        points[1] = POINT{cx - 2, cy + 4};
        points[2] = POINT{cx + 2, cy};
    }
    HGDIOBJ oldBrush = pDC->SelectObject(GetSysColorBrush(COLOR_BTNTEXT));
    HGDIOBJ oldPen = pDC->SelectObject(GetStockObject(NULL_PEN));
    pDC->Polygon(points, 3);
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
}

void SchemeRenderer::DrawHeaderText(CDC* pDC, CRect rect, const CString& text)
{
    if (pDC == nullptr || text.IsEmpty())
        return;
    CRect area(rect.left + 12, rect.top + 2, rect.right, rect.bottom);
    HGDIOBJ old = pDC->SelectObject(GetStockObject(DEFAULT_GUI_FONT));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    pDC->DrawText(text, &area, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SelectObject(old);
}

// --- Farm ---

Farm::Farm(CFrameWnd* frame, bool flag1, bool flag2) : m_frame(frame), m_flag1(flag1), m_flag2(flag2) {}

Farm::~Farm()
{
    // Sheds and fields go while the panes still know the farm. The panes' pointers are cleared
    // after that, since the farm does not own its panes and they may outlive it.
    InitFields();
    for (Pane* pane : m_panes)
        pane->m_farm = nullptr;
}

void Farm::SetFieldHeight(int height)
{
    m_fieldHeight = std::clamp(height, 0, 4096);
}

void Farm::InitFields()
{
    // The sheds must go first, as they reach the farm through their fields; the fields'
    // destructors then find nothing left to destroy.
    ClearSheds();
    m_fixedFields.clear();
}

// Makes one field for each edge named in the flags, or a left one when none is named. The order
// left, top, right, bottom sets the indexes: left and bottom together become 0 and 1. DockPane
// uses index 0 and saved files hold the index, so a different set of edges can give an old file
// another meaning.
void Farm::AddFields(DWORD flags)
{
    if (m_frame == nullptr || m_frame->m_hWnd == nullptr)
        return;
    m_fieldFlags = flags;
    DWORD edges = flags & CBRS_ALIGN_ANY;
    if (edges == 0)
        edges = CBRS_ALIGN_LEFT;
    for (DWORD edge : {static_cast<DWORD>(CBRS_ALIGN_LEFT), static_cast<DWORD>(CBRS_ALIGN_TOP),
                       static_cast<DWORD>(CBRS_ALIGN_RIGHT), static_cast<DWORD>(CBRS_ALIGN_BOTTOM)}) {
        if ((edges & edge) == 0)
            continue;
        auto field = std::make_unique<Field>(this, (flags & ~static_cast<DWORD>(CBRS_ALIGN_ANY)) | edge, nullptr);
        if (field->CreateField(m_frame, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | edge))
            m_fixedFields.push_back(std::move(field));
    }
}

Field* Farm::GetFixedField(int index) const
{
    return index >= 0 && index < static_cast<int>(m_fixedFields.size()) ? m_fixedFields[static_cast<size_t>(index)].get()
                                                                          : nullptr;
}

void Farm::RegisterPane(Pane* pane)
{
    if (pane == nullptr)
        return;
    // The farm keeps only a pointer, until the pane's destructor unregisters it. Registering the
    // same pane twice adds it once.
    pane->m_farm = this;
    if (std::find(m_panes.begin(), m_panes.end(), pane) == m_panes.end())
        m_panes.push_back(pane);
}

void Farm::UnregisterPane(Pane* pane)
{
    if (m_dragPane == pane)
        CancelPaneDrag();
    m_panes.erase(std::remove(m_panes.begin(), m_panes.end(), pane), m_panes.end());
}

Pane* Farm::PaneFromId(UINT id) const
{
    for (Pane* pane : m_panes)
        if (pane->GetId() == id)
            return pane;
    return nullptr;
}

// Made on first use rather than in the constructor, where a virtual call would not reach a derived
// farm's CreateRenderer. If that gives null, the plain renderer is used.
SchemeRenderer* Farm::GetRenderer()
{
    if (m_renderer == nullptr)
        m_renderer.reset(CreateRenderer());
    if (m_renderer == nullptr)
        m_renderer = std::make_unique<SchemeRenderer>(this);
    return m_renderer.get();
}

Shed* Farm::CreateShed()
{
    return new LimitShed;
}

SchemeRenderer* Farm::CreateRenderer()
{
    return new SchemeRenderer(this);
}

LimitFrame* Farm::CreateFrame()
{
    return new LimitFrame(this);
}

CMenu* Farm::BuildShedMenu(Shed*)
{
    return nullptr;
}

// The two built-in commands act only on a LimitShed. Other commands are posted to the frame rather
// than sent, so they run after the shed's menu handler has returned.
void Farm::OnShedMenuCommand(Shed* shed, UINT command)
{
    auto* limit = dynamic_cast<LimitShed*>(shed);
    if (limit != nullptr && command == kCollapseCommand)
        limit->Collapse();
    else if (limit != nullptr && command == kExpandCommand)
        limit->Expand();
    else if (m_frame != nullptr && m_frame->m_hWnd != nullptr)
        m_frame->PostMessage(WM_COMMAND, command, 0);
}

// Deletes a shed that the farm still lists and ignores others, so a shed reached twice is deleted
// once. The object is gone on return, which rules this out for a shed whose own handler is
// running; Retire is for that.
void Farm::DestroyShed(Shed* shed)
{
    auto found = std::find(m_sheds.begin(), m_sheds.end(), shed);
    if (found == m_sheds.end())
        return;
    m_sheds.erase(found);
    if (Field* field = shed->GetField())
        field->GetRootPaddock()->RemoveChild(shed);
    delete shed;
}

void Farm::ForgetFrame(LimitFrame* frame)
{
    m_frames.erase(std::remove(m_frames.begin(), m_frames.end(), frame), m_frames.end());
}

void Farm::ClearSheds()
{
    // Retired sheds may still point at fields that are about to be deleted, so they go first.
    DeleteRetired();
    // A copy is walked, because each frame's destructor takes the frame off m_frames through
    // ForgetFrame.
    const auto frames = m_frames;
    for (LimitFrame* frame : frames) {
        frame->m_farm = this;
        delete frame;
    }
    m_frames.clear();
    const auto sheds = m_sheds;
    for (Shed* shed : sheds)
        DestroyShed(shed);
}

// Sheds go before frames: taking out an empty shed can leave a floating frame without any, and the
// later loop then retires that frame. Copies are walked because Retire edits the lists.
void Farm::UpdateLayout()
{
    const auto sheds = m_sheds;
    for (Shed* shed : sheds)
        if (shed->GetPanes().empty())
            Retire(shed);
    for (auto& field : m_fixedFields)
        field->UpdateLayout();
    const auto frames = m_frames;
    for (LimitFrame* frame : frames) {
        if (frame->GetField() == nullptr || frame->GetField()->GetRootPaddock()->GetChildren().empty())
            Retire(frame);
        else
            frame->RecalcLayout();
    }
}

// Takes an empty shed out of use but keeps the object, because the call can come from that shed's
// own mouse handler. OnIdle or ClearSheds deletes it later through DeleteRetired.
void Farm::Retire(Shed* shed)
{
    m_sheds.erase(std::remove(m_sheds.begin(), m_sheds.end(), shed), m_sheds.end());
    if (Field* field = shed->GetField())
        field->GetRootPaddock()->RemoveChild(shed);
    if (shed->m_hWnd != nullptr)
        shed->ShowWindow(SW_HIDE);
    m_retiredSheds.push_back(shed);
}

void Farm::Retire(LimitFrame* frame)
{
    ForgetFrame(frame);
    if (frame->m_hWnd != nullptr)
        frame->ShowWindow(SW_HIDE);
    m_retiredFrames.push_back(frame);
}

void Farm::DeleteRetired()
{
    // Sheds go before frames: a shed's destructor asks its field for the farm, and that field may
    // belong to a retired frame.
    const auto sheds = std::exchange(m_retiredSheds, {});
    for (Shed* shed : sheds)
        delete shed;
    const auto frames = std::exchange(m_retiredFrames, {});
    for (LimitFrame* frame : frames) {
        frame->m_farm = nullptr;
        delete frame;
    }
}

void Farm::DoRecalcLayout()
{
    for (LimitFrame* frame : m_frames)
        frame->RecalcLayout();
}

void Farm::OnIdle()
{
    DeleteRetired();
    for (Pane* pane : m_panes)
        if (pane->m_hWnd != nullptr && pane->IsVisible())
            pane->OnUpdateCmdUI(m_frame, FALSE);
}

CSize Farm::FloatingFrameSize(Pane* pane)
{
    const CSize size = FloatingPaneSize(pane);
    // Adds the field's margin on both sides, the header and the lines round the pane: with a
    // header of 25, a pane of 200 by 100 needs 206 by 132.
    return CSize(size.cx + 2 * kFieldMargin + 2, size.cy + GetRenderer()->GetHeaderHeight() + 2 * kFieldMargin + 3);
}

// Moves the pane into a new frame with one shed, at `point` in screen coordinates. The order
// matters: the frame has a field for the shed only after Create, and UpdateLayout has to wait
// until the pane is in, because it would retire an empty shed. If no frame can be made the result
// is null and the pane stays in its old shed.
LimitFrame* Farm::FloatPane(Pane* pane, CPoint point)
{
    if (pane == nullptr || m_frame == nullptr || m_frame->m_hWnd == nullptr)
        return nullptr;
    LimitFrame* frame = CreateFrame();
    if (frame == nullptr)
        return nullptr;
    frame->m_farm = this;
    const CSize size = FloatingPaneSize(pane);
    const CSize outer = FloatingFrameSize(pane);
    const RECT rect{point.x, point.y, point.x + outer.cx, point.y + outer.cy};
    if (!frame->Create(m_frame, LimitFrame::kDefaultStyle, rect)) {
        delete frame;
        return nullptr;
    }
    m_frames.push_back(frame);
    Shed* shed = CreateShed();
    frame->GetField()->GetRootPaddock()->AddChild(shed, nullptr, size, false);
    shed->AddPane(pane, nullptr, true, false);
    shed->SetFrontPane(pane, false);
    UpdateLayout();
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    // The field the pane came from may now be empty, and the main frame has to take back its room.
    m_frame->RecalcLayout();
    return frame;
}

// The pane does not return to the shed it once left; it gets a new one at the end of the first
// fixed field, with its best height as the share. Without a fixed field nothing happens.
void Farm::DockPane(Pane* pane)
{
    Field* field = GetFixedField(0);
    if (pane == nullptr || field == nullptr)
        return;
    Shed* shed = CreateShed();
    field->GetRootPaddock()->AddChild(shed, nullptr, CSize(0, pane->GetBestSize().cy), false);
    shed->AddPane(pane, nullptr, true, false);
    shed->SetFrontPane(pane, false);
    UpdateLayout();
    if (m_frame != nullptr)
        m_frame->RecalcLayout();
}

// Gives the strip of the main frame's client area, in screen coordinates, that lies along the
// field's edge. For a client area of (100, 100, 900, 700) and a depth of 32, the bottom edge gives
// (100, 668, 900, 700); a depth greater than the area stops at its far side. The caller must have
// checked m_frame.
CRect Farm::EdgeRoom(Field* field, int depth) const
{
    RECT client{0, 0, 0, 0};
    m_frame->GetClientRect(&client);
    CRect room(client);
    m_frame->ClientToScreen(&room);
    switch (field->GetFlags() & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_TOP:
        room.bottom = std::min(room.bottom, room.top + depth);
        break;
    case CBRS_ALIGN_RIGHT:
        room.left = std::max(room.left, room.right - depth);
        break;
    case CBRS_ALIGN_BOTTOM:
        room.top = std::max(room.top, room.bottom - depth);
        break;
    default:
        room.right = std::min(room.right, room.left + depth);
        break;
    }
    return room;
}

// Works out where a drop would land, and the rectangle to show for it, without moving anything.
// Tracking and the drop both use it, so the preview matches the result. Sheds are tried before
// fields and floating frames, because they lie inside them. Over none of these, or with
// `floatOnly`, the floating rectangle set first is kept.
Farm::DropTarget Farm::FindDropTarget(Pane* pane, CPoint screen, bool floatOnly)
{
    DropTarget target;
    if (pane == nullptr || m_frame == nullptr || m_frame->m_hWnd == nullptr)
        return target;
    // Floating, the shed sits in its frame's margin with the header where the mouse holds it.
    const CPoint corner(screen.x - m_dragGrab.x - kFieldMargin, screen.y - m_dragGrab.y - kFieldMargin);
    // With the header held at (30, 10) and the mouse at (500, 400), the corner is (468, 388).
    target.rect = CRect(corner, FloatingFrameSize(pane));
    if (floatOnly)
        return target;
    for (Shed* shed : m_sheds) {
        if (shed->m_hWnd == nullptr || !shed->IsWindowVisible() || shed->GetPanes().empty())
            continue;
        CRect r;
        shed->GetWindowRect(&r);
        if (!r.PtInRect(screen))
            continue;
        target.shed = shed;
        target.rect = r;
        const bool header = screen.y < r.top + shed->GetHeaderHeight() || !shed->IsExpanded();
        const bool own = shed == pane->GetShed();
        // On its own header, or in its own shed as the only pane, a drop would change nothing.
        // With other panes in the shed, a drop on the pane area splits this one off. A collapsed
        // shed counts as header over its whole height.
        if (own && (header || shed->GetPanes().size() == 1)) {
            target.kind = DropTarget::Stay;
        } else if (header) {
            target.kind = DropTarget::Tab;
        } else {
            // The upper half of the pane area puts it above the shed, the lower half below.
            const int middle = (r.top + shed->GetHeaderHeight() + r.bottom) / 2;
            // For a shed from 100 to 325 with a header of 25, the pane area starts at 125 and the
            // middle is 225.
            target.kind = screen.y < middle ? DropTarget::Before : DropTarget::After;
            (target.kind == DropTarget::Before ? target.rect.bottom : target.rect.top) = middle;
        }
        return target;
    }
    for (const auto& field : m_fixedFields) {
        CRect r;
        // A field with no visible shed has no size to hit, so the band along its edge stands in
        // for it; the preview then shows the full field height.
        if (field->HasVisibleShed())
            field->GetWindowRect(&r);
        else if (!EdgeRoom(field.get(), kEdgeBand).PtInRect(screen))
            continue;
        else
            r = EdgeRoom(field.get(), m_fieldHeight);
        if (!r.PtInRect(screen))
            continue;
        target.kind = DropTarget::End;
        target.field = field.get();
        target.rect = r;
        return target;
    }
    for (LimitFrame* frame : m_frames) {
        CRect r;
        frame->GetWindowRect(&r);
        if (frame->GetField() == nullptr || !frame->IsWindowVisible() || !r.PtInRect(screen))
            continue;
        target.kind = DropTarget::End;
        target.field = frame->GetField();
        target.rect = r;
        return target;
    }
    return target;
}

void Farm::BeginPaneDrag(Pane* pane, CPoint screen, CPoint grab)
{
    if (pane == nullptr || pane->GetFarm() != this)
        return;
    m_dragPane = pane;
    m_dragGrab = grab;
    TrackPaneDrag(screen, false);
}

void Farm::TrackPaneDrag(CPoint screen, bool floatOnly)
{
    if (m_dragPane != nullptr)
        ShowTrackingRect(FindDropTarget(m_dragPane, screen, floatOnly).rect);
}

void Farm::EndPaneDrag(CPoint screen, bool floatOnly)
{
    if (m_dragPane == nullptr)
        return;
    const DropTarget target = FindDropTarget(m_dragPane, screen, floatOnly);
    // The target is found while the drag is still on, and m_dragPane is cleared before DropPane:
    // moving windows about may lead back to CancelPaneDrag, which then returns at once.
    Pane* pane = std::exchange(m_dragPane, nullptr);
    HideTrackingRect();
    DropPane(pane, target);
}

void Farm::CancelPaneDrag()
{
    if (m_dragPane == nullptr)
        return;
    m_dragPane = nullptr;
    HideTrackingRect();
}

void Farm::DropPane(Pane* pane, const DropTarget& target)
{
    if (pane == nullptr || target.kind == DropTarget::Stay)
        return;
    Shed* from = pane->GetShed();
    Field* fromField = from != nullptr ? from->GetField() : nullptr;
    if (target.kind == DropTarget::Float) {
        // A pane alone in its floating frame moves with the frame.
        if (fromField != nullptr && fromField->IsFloating() && from->GetPanes().size() == 1 &&
            fromField->GetRootPaddock()->GetChildren().size() == 1) {
            fromField->GetFloatingFrame()->SetWindowPos(nullptr, target.rect.left, target.rect.top, 0, 0,
                                                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return;
        }
        FloatPane(pane, target.rect.TopLeft());
        return;
    }
    if (target.kind == DropTarget::Tab) {
        if (target.shed == nullptr)
            return;
        // AddPane also takes the pane out of its old shed; if that leaves the shed empty,
        // UpdateLayout below retires it.
        target.shed->AddPane(pane, nullptr, true, false);
        target.shed->SetFrontPane(pane, true);
        // The dropped pane is shown, so a collapsed shed opens for it.
        if (auto* limit = dynamic_cast<LimitShed*>(target.shed))
            limit->Expand();
    } else {
        Field* field = target.kind == DropTarget::End ? target.field : (target.shed ? target.shed->GetField() : nullptr);
        if (field == nullptr)
            return;
        Paddock* paddock = field->GetRootPaddock();
        Shed* neighbour = target.kind == DropTarget::Before ? target.shed : nullptr;
        // Sheds are inserted in front of a neighbour, so "after" means in front of the next one:
        // with A, B and C, after B is before C, and after C leaves the neighbour null, which
        // appends.
        if (target.kind == DropTarget::After) {
            const auto& children = paddock->GetChildren();
            auto at = std::find(children.begin(), children.end(), target.shed);
            if (at != children.end() && ++at != children.end())
                neighbour = *at;
        }
        Shed* shed = CreateShed();
        paddock->AddChild(shed, neighbour, CSize(0, pane->GetBestSize().cy), false);
        shed->AddPane(pane, nullptr, true, false);
        shed->SetFrontPane(pane, true);
    }
    UpdateLayout();
    if (m_frame != nullptr && m_frame->m_hWnd != nullptr)
        m_frame->RecalcLayout();
}

// Writes the fixed fields by index, empty ones included, and the floating frames that hold panes.
// Whether a pane is hidden is not kept; Load shows the panes it places.
bool Farm::Save(LPCTSTR path) const
{
    if (path == nullptr || *path == 0)
        return false;
    DockLayout layout;
    auto record = [](const Paddock& paddock, FieldRecord& field) {
        for (Shed* shed : paddock.GetChildren()) {
            if (shed->GetPanes().empty())
                continue;
            ShedRecord r;
            r.expanded = shed->IsExpanded();
            r.height = shed->m_nHeight;
            r.front = shed->GetFrontPane() != nullptr ? shed->GetFrontPane()->GetId() : shed->GetPanes().front()->GetId();
            for (Pane* pane : shed->GetPanes())
                r.panes.push_back(pane->GetId());
            field.sheds.push_back(r);
        }
    };
    for (size_t i = 0; i < m_fixedFields.size(); ++i) {
        FieldRecord field;
        field.fixedIndex = static_cast<int>(i);
        record(*m_fixedFields[i]->GetRootPaddock(), field);
        layout.fields.push_back(field);
    }
    for (LimitFrame* frame : m_frames) {
        if (frame->GetField() == nullptr)
            continue;
        FieldRecord field;
        field.floating = true;
        frame->GetWindowRect(&field.rect);
        record(*frame->GetField()->GetRootPaddock(), field);
        if (!field.sheds.empty())
            layout.fields.push_back(field);
    }
    // Panes that are in no shed are left out, and so a load of this file fails for them and
    // builds the default arrangement.
    return AtomicFile::Replace(Unicode::Utf16ToUtf8(path), FormatDockLayout(layout)) == 0;
}

bool Farm::Load(LPCTSTR path)
{
    if (path == nullptr || *path == 0 || m_frame == nullptr || m_frame->m_hWnd == nullptr)
        return false;
    std::string text;
    // One byte above the limit is asked for, so a file that is too long can be told from one that
    // just fits.
    if (!RegularFile::ReadStart(Unicode::Utf16ToUtf8(path), kMaxLayoutBytes + 1, text))
        return false;
    const std::optional<DockLayout> layout = ParseDockLayout(text);
    if (!layout)
        return false;
    // The file must name exactly the panes there are, in fields that exist.
    std::set<UINT> named;
    // These checks come before ClearSheds, so a false result leaves the present arrangement as it
    // was.
    for (const FieldRecord& field : layout->fields) {
        if (!field.floating && GetFixedField(field.fixedIndex) == nullptr)
            return false;
        for (const ShedRecord& shed : field.sheds)
            named.insert(shed.panes.begin(), shed.panes.end());
    }
    std::set<UINT> registered;
    for (Pane* pane : m_panes)
        registered.insert(pane->GetId());
    // The second test refuses panes that share an id, since PaneFromId would find only the first
    // of them.
    if (named != registered || registered.size() != m_panes.size())
        return false;

    ClearSheds();
    for (const FieldRecord& fieldRecord : layout->fields) {
        Field* field = nullptr;
        if (fieldRecord.floating) {
            LimitFrame* frame = CreateFrame();
            if (frame == nullptr)
                continue;
            frame->m_farm = this;
            if (!frame->Create(m_frame, LimitFrame::kDefaultStyle, fieldRecord.rect)) {
                delete frame;
                continue;
            }
            m_frames.push_back(frame);
            field = frame->GetField();
        } else {
            field = GetFixedField(fieldRecord.fixedIndex);
        }
        for (const ShedRecord& shedRecord : fieldRecord.sheds) {
            Shed* shed = CreateShed();
            field->GetRootPaddock()->AddChild(shed, nullptr, CSize(0, shedRecord.height), false);
            for (UINT id : shedRecord.panes)
                shed->AddPane(PaneFromId(id), nullptr, true, false);
            // Has to follow the loop above, because SetFrontPane ignores a pane the shed does not
            // hold. Without it the first pane added would stay in front.
            shed->SetFrontPane(PaneFromId(shedRecord.front), false);
            if (auto* limit = dynamic_cast<LimitShed*>(shed); limit != nullptr && !shedRecord.expanded)
                limit->Collapse();
        }
    }
    UpdateLayout();
    // The frames were made hidden, and are shown only now that their sheds are laid out.
    for (LimitFrame* frame : m_frames)
        frame->ShowWindow(SW_SHOWNOACTIVATE);
    return true;
}

} // namespace OUI::Dock
