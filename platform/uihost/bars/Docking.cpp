// Dock bars, floating frames, dialog bars, and the frame's docking operations with the bar
// state that the profile keeps.
#include "platform/uihost/bars/Docking.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "platform/core/Unicode.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/bars/BarState.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/SystemInfo.h"

// Lets control bars dock along a frame's edges, float in small frames of their own, and come back
// where the profile left them. A bar is held by at most one CDockBar list at a time, and its
// m_pDockBar points back to that holder; the two must change together. A floating bar uses the
// same mechanism, since its CMiniDockFrameWnd carries a dock bar marked m_bFloating. CFrameWnd's
// docking calls move a bar between holders, destroy a floating frame left empty, and then lay the
// frame out again. EnableDocking has to come first, because docking only looks up dock bars that
// already exist. Saving captures the bars as text entries, and loading parses them and replays the
// docking.
IMPLEMENT_DYNCREATE(CDockBar, CControlBar)
IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CFrameWnd)
IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

namespace {

// These two tables and the zones in DockBarUnder share one index, so an edge must keep the same
// place in all three. The order is also the preference order: top, bottom, left, right.
constexpr UINT kDockBarIds[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                AFX_IDW_DOCKBAR_RIGHT};
constexpr DWORD kDockBarAligns[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
// How far inside the frame's client area an edge takes a floating bar moved onto it.
constexpr int kDockZone = 24;

// The frame's dock bar along the edge that the screen rectangle lies over and where the bar
// may dock; 0 when none.
UINT DockBarUnder(const CFrameWnd& frame, const CControlBar& bar, const CRect& rect)
{
    // Everything is compared in screen coordinates, as the floating frame's rectangle is. With a
    // client area from 100,100 to 900,700 the top zone covers y 100 to 124 and the right zone x
    // 876 to 900.
    CRect client;
    frame.GetClientRect(&client);
    frame.ClientToScreen(&client);
    const CRect zones[] = {{client.left, client.top, client.right, client.top + kDockZone},
                           {client.left, client.bottom - kDockZone, client.right, client.bottom},
                           {client.left, client.top, client.left + kDockZone, client.bottom},
                           {client.right - kDockZone, client.top, client.right, client.bottom}};
    for (size_t i = 0; i < std::size(kDockBarIds); ++i) {
        CRect overlap;
        // The zones overlap in the corners, where the first match wins: a bar dropped at the top
        // left docks on top if it may, otherwise on the left. An edge without a dock bar window is
        // passed over.
        if ((bar.m_dwDockStyle & kDockBarAligns[i]) != 0 && overlap.IntersectRect(&zones[i], &rect) &&
            ::GetDlgItem(frame.m_hWnd, static_cast<int>(kDockBarIds[i])) != nullptr)
            return kDockBarIds[i];
    }
    return 0;
}

// The size a bar takes docked along an edge of that orientation, or floating.
CSize BarSize(CControlBar* bar, bool horz, bool floating)
{
    // Bars that size themselves are asked with -1, so they choose their own length; floating,
    // LM_MRUWIDTH asks for the size last used. Other bars stretch when docked and take their
    // natural size when floating.
    if ((bar->GetBarStyle() & CBRS_SIZE_DYNAMIC) != 0) {
        const DWORD mode = floating ? (LM_MRUWIDTH | (horz ? LM_HORZ : 0)) : (horz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK);
        return bar->CalcDynamicLayout(-1, mode);
    }
    return bar->CalcFixedLayout(floating ? FALSE : TRUE, horz ? TRUE : FALSE);
}

CMiniDockFrameWnd* FloatingFrameOf(const CControlBar* bar)
{
    // Gives nullptr for a bar that is docked to an edge or held by no dock bar, so callers use it
    // as the test for floating as well.
    CDockBar* dock = bar->GetDockBar();
    if (dock == nullptr || !dock->m_bFloating)
        return nullptr;
    return dynamic_cast<CMiniDockFrameWnd*>(dock->GetParent());
}

// Takes a bar out of wherever it is docked; an emptied floating frame goes away.
void Undock(CControlBar* bar)
{
    CDockBar* dock = bar->GetDockBar();
    if (dock == nullptr)
        return;
    // The floating frame has to be looked up before the removal, because RemoveControlBar clears
    // the pointer that leads to it.
    CMiniDockFrameWnd* mini = FloatingFrameOf(bar);
    dock->RemoveControlBar(bar);
    if (mini != nullptr && mini->m_wndDockBar.GetDockedBars().empty())
        mini->DestroyWindow();
}

// The frames' standard bar commands, which name a bar by its id.
int BarVisibility(const CFrameWnd& frame, UINT id)
{
    // Answers -1 for an unknown bar, 1 for a shown one and 0 for a hidden one. It reads the bar's
    // own style bit, so a bar whose parent is hidden still counts as shown.
    const CControlBar* bar = frame.GetControlBar(id);
    if (bar == nullptr)
        return -1;
    return (bar->GetStyle() & WS_VISIBLE) != 0 ? 1 : 0;
}

void ShowBar(CFrameWnd& frame, UINT id, BOOL show)
{
    if (CControlBar* bar = frame.GetControlBar(id))
        frame.ShowControlBar(bar, show, FALSE);
}

// The variable exists only for its initialiser, which registers the two functions during static
// initialisation; the comma expression gives it a value to hold.
const bool g_barCommandsInstalled = (SetFrameHostServices(FrameHostServices{nullptr, &BarVisibility, &ShowBar}), true);

} // namespace

BOOL CControlBar::IsFloating() const
{
    return m_pDockBar != nullptr && m_pDockBar->m_bFloating ? TRUE : FALSE;
}

void CControlBar::RemoveFromDockBar()
{
    // RemoveControlBar already clears the pointer when it finds the bar in its list; the
    // assignment below covers a bar that was not listed there.
    if (m_pDockBar != nullptr)
        m_pDockBar->RemoveControlBar(this);
    m_pDockBar = nullptr;
}

// --- CDockBar ---

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateBarWindow(pParentWnd, dwStyle | WS_CLIPCHILDREN, nID, u"", RECT{0, 0, 0, 0});
}

bool CDockBar::IsHorz() const
{
    // Tells the orientation by the edge in the dock bar's own style. A floating dock bar is laid
    // out by its first bar's style instead, as PlaceBars does.
    return (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
}

int CDockBar::FindBar(const CControlBar* pBar) const
{
    const auto found = std::find(m_bars.begin(), m_bars.end(), pBar);
    return found == m_bars.end() ? -1 : static_cast<int>(found - m_bars.begin());
}

// Puts a bar into this dock bar's list, takes over its window and places all the rows again. Row 0
// lies at the outer edge and higher rows further in. Without a rectangle, or in a floating dock
// bar, the bar becomes the last row. An emptied floating frame is left for the caller to destroy.
void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect)
{
    if (pBar == nullptr || pBar == this || pBar->m_hWnd == nullptr)
        return;
    // The bar leaves its old holder first, so that it is never listed in two dock bars and the old
    // one closes the gap.
    if (pBar->m_pDockBar != nullptr && pBar->m_pDockBar != this)
        pBar->m_pDockBar->RemoveControlBar(pBar);
    // A bar docked again in the same dock bar is taken out before the rows are measured; otherwise
    // it would be listed twice and its own thickness would shift the result.
    if (FindBar(pBar) >= 0)
        m_bars.erase(m_bars.begin() + FindBar(pBar));
    size_t row = m_bars.size();
    if (lpRect != nullptr && !m_bFloating) {
        // The row whose middle lies past the rectangle's (towards the inside) comes after it.
        POINT corner{lpRect->left, lpRect->top};
        // The rectangle is in screen coordinates, and only its top left corner decides the row.
        ScreenToClient(&corner);
        const bool horz = IsHorz();
        const bool fromFar = (m_dwStyle & (CBRS_ALIGN_BOTTOM | CBRS_ALIGN_RIGHT)) != 0;
        RECT client;
        GetClientRect(&client);
        // Distances run from the outer edge inwards, so at the bottom and right they are measured
        // back from the far side. In a bottom dock bar 56 high, a corner at y 30 is 26 from the
        // edge.
        const int edgeDistance = horz ? (fromFar ? client.bottom - corner.y : corner.y)
                                      : (fromFar ? client.right - corner.x : corner.x);
        int offset = 0;
        row = 0;
        for (CControlBar* bar : m_bars) {
            // A hidden bar takes no room: the new one goes before it when dropped at its place.
            const CSize size = bar->IsVisible() ? BarSize(bar, horz, false) : CSize(0, 0);
            const int thickness = horz ? size.cy : size.cx;
            // With two bars 28 thick, a distance of 10 is below 14 and gives row 0; 20 passes the
            // first middle but is below 28 + 14 = 42, which gives row 1, between them. A hidden
            // bar has no middle, so the second test stops at it when the distance is no more than
            // the offset reached.
            if (edgeDistance < offset + thickness / 2 || (thickness == 0 && edgeDistance <= offset))
                break;
            offset += thickness;
            ++row;
        }
    }
    m_bars.insert(m_bars.begin() + static_cast<std::ptrdiff_t>(row), pBar);
    pBar->m_pDockBar = this;
    if (CFrameWnd* frame = GetDockingFrame())
        pBar->m_hWndDockSite = frame->m_hWnd;
    // Docked, the bar takes over the edge of this dock bar and loses CBRS_FLOATING. Floating, it
    // keeps its own edge bits, because those tell whether it is laid out horizontally or
    // vertically.
    DWORD style = pBar->GetBarStyle() & ~static_cast<DWORD>(CBRS_ALIGN_ANY | CBRS_FLOATING);
    style |= m_bFloating ? (CBRS_FLOATING | (pBar->GetBarStyle() & CBRS_ALIGN_ANY)) : (m_dwStyle & CBRS_ALIGN_ANY);
    pBar->SetBarStyle(style);
    // The window must move under this one before PlaceBars, whose coordinates are relative to this
    // dock bar's client area.
    if (pBar->GetParent() != this)
        ::SetParent(pBar->m_hWnd, m_hWnd);
    PlaceBars();
}

BOOL CDockBar::RemoveControlBar(CControlBar* pBar)
{
    // Only the list and the back pointer change: the bar's window stays a child of this one until
    // it is docked elsewhere. Returns FALSE, changing nothing, when the bar is not held here.
    const int row = FindBar(pBar);
    if (row < 0)
        return FALSE;
    m_bars.erase(m_bars.begin() + row);
    pBar->m_pDockBar = nullptr;
    PlaceBars();
    return TRUE;
}

int CDockBar::GetDockedVisibleCount() const
{
    return static_cast<int>(std::count_if(m_bars.begin(), m_bars.end(), [](CControlBar* bar) { return bar->IsVisible(); }));
}

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // Rows add up across the edge and the longest one sets the length: visible bars of 300 by 28
    // and 200 by 22 give 300 by 50 on a horizontal edge. Hidden bars count for nothing.
    CSize total(0, 0);
    for (CControlBar* bar : m_bars) {
        if (!bar->IsVisible())
            continue;
        const CSize size = BarSize(bar, bHorz != FALSE, m_bFloating != FALSE);
        if (bHorz) {
            total.cx = std::max(total.cx, size.cx);
            total.cy += size.cy;
        } else {
            total.cx += size.cx;
            total.cy = std::max(total.cy, size.cy);
        }
    }
    // Only a dock bar with something to show is stretched; an empty one stays 0 by 0 and so takes
    // no room in the frame.
    if (bStretch && total.cx + total.cy > 0)
        (bHorz ? total.cx : total.cy) = 32767;
    return total;
}

int CDockBar::GetBarHeight() const
{
    // The cast is needed because CalcFixedLayout is not const; it changes nothing in the dock bar
    // itself.
    return static_cast<int>(const_cast<CDockBar*>(this)->CalcFixedLayout(TRUE, TRUE).cy);
}

void CDockBar::OnSizeParent(AFX_SIZEPARENTPARAMS* layout)
{
    // The base class places the dock bar first, as the rows are cut from its new client area.
    // PlaceBars is called here too because WM_SIZE comes only when the size changes, while the
    // rows may have changed without that.
    CControlBar::OnSizeParent(layout);
    PlaceBars();
}

void CDockBar::OnSize(UINT, int, int)
{
    PlaceBars();
}

// Lays the visible bars out in list order from the outer edge inwards. Each spans the full length
// of the dock bar, so only the thickness of its wanted size is used.
void CDockBar::PlaceBars()
{
    if (m_hWnd == nullptr)
        return;
    RECT client;
    GetClientRect(&client);
    // A floating dock bar follows its first bar's edge bits and is horizontal when it holds none.
    const bool horz = m_bFloating ? (m_bars.empty() || (m_bars.front()->GetBarStyle() & CBRS_ORIENT_VERT) == 0) : IsHorz();
    const bool fromFar = (m_dwStyle & (CBRS_ALIGN_BOTTOM | CBRS_ALIGN_RIGHT)) != 0 && !m_bFloating;
    int offset = 0;
    for (CControlBar* bar : m_bars) {
        if (!bar->IsVisible())
            continue;
        const CSize size = BarSize(bar, horz, m_bFloating != FALSE);
        // Floating, a bar gets the whole client area, so that it fills a frame the user has sized.
        const int thickness = m_bFloating ? (horz ? client.bottom : client.right) : (horz ? size.cy : size.cx);
        RECT r = horz ? RECT{client.left, offset, client.right, offset + thickness}
                      : RECT{offset, client.top, offset + thickness, client.bottom};
        // Rows at the bottom and right count back from the far side: in a client area 50 high,
        // bars 28 and 22 thick lie at 22 to 50 and 0 to 22.
        if (fromFar) {
            if (horz)
                r = RECT{client.left, client.bottom - offset - thickness, client.right, client.bottom - offset};
            else
                r = RECT{client.right - offset - thickness, client.top, client.right - offset, client.bottom};
        }
        bar->MoveWindow(&r);
        offset += thickness;
    }
}

void CDockBar::PostNcDestroy()
{
    // The bar objects may outlive this one, so their back pointers are cleared before it goes.
    // Nothing may touch the object after the delete, which is for dock bars made on the heap, as
    // EnableDocking makes them.
    for (CControlBar* bar : m_bars)
        bar->m_pDockBar = nullptr;
    m_bars.clear();
    if (m_bAutoDelete)
        delete this;
}

// --- CMiniDockFrameWnd ---

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CFrameWnd)
ON_WM_CLOSE()
ON_WM_SIZE()
ON_WM_EXITSIZEMOVE()
END_MESSAGE_MAP()

BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle)
{
    LPCTSTR className = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
    // A bar that sizes itself floats in a frame the user can size.
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_MOVEFRAME |
                        ((dwBarStyle & CBRS_SIZE_DYNAMIC) != 0 ? WS_THICKFRAME : 0);
    // The size of 100 by 100 is provisional; RecalcLayout fits the frame to its bar once one is
    // docked.
    if (!CreateEx(WS_EX_TOOLWINDOW | m_dwExtraExStyle, className, u"", style, 0, 0, 100, 100, pParent != nullptr ? pParent->m_hWnd : nullptr,
                  nullptr))
        return FALSE;
    if (auto* owner = dynamic_cast<CFrameWnd*>(pParent))
        m_wndDockBar.m_hWndDockSite = owner->m_hWnd;
    if (!m_wndDockBar.Create(this, WS_CHILD | WS_VISIBLE | (dwBarStyle & CBRS_ALIGN_ANY), AFX_IDW_DOCKBAR_FLOAT)) {
        DestroyWindow();
        return FALSE;
    }
    // The owner's frame, not this one, is where the floating bar's commands go.
    if (auto* owner = dynamic_cast<CFrameWnd*>(pParent))
        m_wndDockBar.m_hWndDockSite = owner->m_hWnd;
    return TRUE;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL)
{
    if (m_hWnd == nullptr || m_wndDockBar.m_hWnd == nullptr || m_bInRecalcLayout)
        return;
    // SetWindowPos sends WM_SIZE before it returns. The flag lets OnSize tell that from the user's
    // sizing; without it, the bar would commit a size that was only being applied.
    m_bInRecalcLayout = TRUE;
    const auto& bars = m_wndDockBar.GetDockedBars();
    CSize size(0, 0);
    if (!bars.empty()) {
        CControlBar* bar = bars.front();
        size = BarSize(bar, (bar->GetBarStyle() & CBRS_ORIENT_VERT) == 0, true);
        CString title;
        bar->GetWindowText(title);
        SetWindowText(title);
    }
    RECT window;
    GetWindowRect(&window);
    // The size is kept at 1 by 1 or more, since an empty or hidden content can ask for 0.
    SetWindowPos(nullptr, 0, 0, std::max(1, static_cast<int>(size.cx)), std::max(1, static_cast<int>(size.cy)),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndDockBar.MoveWindow(0, 0, size.cx, size.cy);
    m_wndDockBar.PlaceBars();
    m_bInRecalcLayout = FALSE;
}

void CMiniDockFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    // A frame without a sizing border has nothing for the user to size, so the normal frame
    // handling is enough.
    if ((GetStyle() & WS_THICKFRAME) == 0) {
        CFrameWnd::OnSize(nType, cx, cy);
        return;
    }
    Default();
    if (m_bInRecalcLayout || m_wndDockBar.m_hWnd == nullptr || cx <= 0 || cy <= 0 || nType == SIZE_MINIMIZED)
        return;
    // The user sized the frame: its bar keeps that size from now on and fills it.
    for (CControlBar* bar : m_wndDockBar.GetDockedBars()) {
        // Width and height are committed in two calls, as CalcDynamicLayout takes one length at a
        // time; LM_LENGTHY marks the second as a height. For a client area of 240 by 180 the bar
        // gets 240, then 180. RecalcLayout later asks for the size with LM_MRUWIDTH.
        bar->CalcDynamicLayout(cx, LM_HORZ | LM_COMMIT);
        bar->CalcDynamicLayout(cy, LM_HORZ | LM_LENGTHY | LM_COMMIT);
    }
    m_wndDockBar.MoveWindow(0, 0, cx, cy);
    m_wndDockBar.PlaceBars();
}

void CMiniDockFrameWnd::OnClose()
{
    // Closing a floating bar hides it; it comes back where it was.
    const auto bars = m_wndDockBar.GetDockedBars();
    // The window is hidden and not destroyed, so the bar stays in its dock bar and ShowControlBar
    // can bring the same frame back. The list is copied because showing and hiding runs other code
    // while the loop goes on.
    CFrameWnd* site = m_wndDockBar.GetDockingFrame();
    for (CControlBar* bar : bars) {
        if (site != nullptr)
            site->ShowControlBar(bar, FALSE, FALSE);
        else
            bar->ShowWindow(SW_HIDE);
    }
    ShowWindow(SW_HIDE);
}

void CMiniDockFrameWnd::OnExitSizeMove()
{
    // Compares where the frame was last placed with where it is now. The new place is stored
    // before any docking, because docking its only bar destroys this frame.
    CRect now;
    GetWindowRect(&now);
    const CRect before = m_rectPlaced;
    m_rectPlaced = now;
    // Only a move docks: a frame sized from any of its edges stays afloat.
    CFrameWnd* site = m_wndDockBar.GetDockingFrame();
    const auto& bars = m_wndDockBar.GetDockedBars();
    if (site == nullptr || bars.empty() || before.TopLeft() == now.TopLeft() || before.Size() != now.Size())
        return;
    CControlBar* bar = bars.front();
    const UINT dockId = DockBarUnder(*site, *bar, now);
    // The bar docks only when the move brought it onto an edge it was not over before. A frame
    // already lying over the top zone can therefore be moved along it without docking.
    if (dockId != 0 && DockBarUnder(*site, *bar, before) != dockId)
        site->DockControlBar(bar, dockId);
}

void CMiniDockFrameWnd::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

// --- CDialogBar ---

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    DialogText::Template dialogTemplate;
    if (!LoadDialogTemplate(nullptr, MAKEINTRESOURCE(nIDTemplate), dialogTemplate))
        return FALSE;
    return CreateFromTemplate(pParentWnd, dialogTemplate, nStyle, nID);
}

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID)
{
    DialogText::Template dialogTemplate;
    if (!LoadDialogTemplate(nullptr, lpszTemplateName, dialogTemplate))
        return FALSE;
    return CreateFromTemplate(pParentWnd, dialogTemplate, nStyle, nID);
}

BOOL CDialogBar::CreateFromTemplate(CWnd* pParentWnd, const DialogText::Template& t, UINT nStyle, UINT nID)
{
    if (m_hWnd != nullptr || pParentWnd == nullptr)
        return FALSE;
    // The control classes have to be registered before the template's controls are created from
    // them.
    RegisterStandardControls();
    m_font = CreateDialogFont(t);
    const SIZE base = GetDialogBaseUnitsOfFont(m_font);
    // Turns dialog units into pixels, rounding halves away from zero: 50 units with a base of 7
    // and a divisor of 4 are 350 / 4 = 87.5, computed as 352 / 4 = 88. The product is taken in 64
    // bits so that it can't overflow.
    auto scale = [](int units, int unit, int divisor) {
        return static_cast<int>((static_cast<long long>(units) * unit + (units >= 0 ? divisor / 2 : -divisor / 2)) /
                                divisor);
    };
    // This is kept as the bar's natural size, which CalcFixedLayout reports from now on.
    m_sizeDefault = CSize(scale(t.cx, base.cx, 4), scale(t.cy, base.cy, 8));
    const RECT rect{0, 0, m_sizeDefault.cx, m_sizeDefault.cy};
    if (!CreateBarWindow(pParentWnd, nStyle | WS_CHILD, nID, CString(Unicode::Utf8ToUtf16(t.caption)), rect))
        return FALSE;
    std::vector<HWND> order;
    for (const DialogText::Control& c : t.controls) {
        const int x = scale(c.x, base.cx, 4), y = scale(c.y, base.cy, 8);
        HWND control = ::CreateWindowEx(0, CString(Unicode::Utf8ToUtf16(c.className)), CString(Unicode::Utf8ToUtf16(c.text)), c.style, x, y, scale(c.cx, base.cx, 4),
                                        scale(c.cy, base.cy, 8), m_hWnd,
                                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(c.id)), nullptr, nullptr);
        // One failed control fails the whole bar; destroying its window takes the controls made so
        // far with it.
        if (control == nullptr) {
            DestroyWindow();
            return FALSE;
        }
        order.push_back(control);
        ::SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    }
    SetChildrenOrder(m_hWnd, order);
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    if (!bStretch)
        return m_sizeDefault;
    // 32767 stands for the whole edge; only the other dimension carries the template's size.
    return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
}

void CDialogBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    // A control enabled or disabled by its command's update handler.
    class ControlCmdUI : public CCmdUI {
    public:
        void Enable(BOOL bOn) override
        {
            m_bEnableChanged = TRUE;
            m_pOther->EnableWindow(bOn);
        }
        void SetCheck(int nCheck) override { m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck), 0); }
        void SetText(LPCTSTR lpszText) override { m_pOther->SetWindowText(lpszText); }
    };
    ControlCmdUI state;
    // Goes through the direct children and reuses one state object, so the id and the control must
    // both be set before each DoUpdate.
    for (CWnd* child = GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        const int id = child->GetDlgCtrlID();
        if (id <= 0 || id == IDC_STATIC)
            continue;
        state.m_nID = static_cast<UINT>(id);
        state.m_pOther = child;
        // Static texts and group boxes are not commands; only buttons and fields follow handlers.
        TCHAR name[64] = {};
        ::GetClassName(child->m_hWnd, name, 64);
        if (std::u16string_view(name) == u"Static")
            continue;
        // Only buttons are disabled for want of a handler; an edit field or list stays usable
        // without one. The class names are compared exactly, with case.
        state.DoUpdate(pTarget, bDisableIfNoHndler && std::u16string_view(name) == u"Button");
    }
}

BOOL CDialogBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The controls' commands and notifications go to the frame, as a dialog's go to the dialog.
    if (CFrameWnd* frame = GetDockingFrame())
        return static_cast<BOOL>(frame->SendMessage(WM_COMMAND, wParam, lParam) == 0 ? TRUE : TRUE);
    // Reached only when the bar belongs to no frame.
    return CControlBar::OnCommand(wParam, lParam);
}

// --- The frame's docking ---

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
    for (size_t i = 0; i < std::size(kDockBarIds); ++i) {
        // An edge that already has its dock bar is skipped, so the call may be repeated:
        // CBRS_ALIGN_TOP first and CBRS_ALIGN_ANY later adds the other three. Edges left out of a
        // later call keep their dock bars.
        if ((m_dwDockStyle & kDockBarAligns[i]) == 0 || GetDlgItem(static_cast<int>(kDockBarIds[i])) != nullptr)
            continue;
        // A derived frame may supply its own kind of dock bar here; nullptr means the standard
        // one.
        CDockBar* dock = NewDockBar();
        if (dock == nullptr)
            dock = new CDockBar;
        // No pointer to the dock bar is kept, as it is found by its id, so it must delete itself
        // when its window goes.
        dock->m_bAutoDelete = TRUE;
        if (!dock->Create(this, WS_CHILD | WS_VISIBLE | kDockBarAligns[i], kDockBarIds[i]))
            delete dock;
    }
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return;
    CDockBar* dock = nullptr;
    // A given id is taken as it is, without checking the bar's m_dwDockStyle. With 0, the first
    // edge in table order that the bar allows and that has a dock bar is used.
    if (nDockBarID != 0) {
        dock = dynamic_cast<CDockBar*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(nDockBarID))));
    } else {
        for (size_t i = 0; i < std::size(kDockBarIds) && dock == nullptr; ++i) {
            if ((pBar->m_dwDockStyle & kDockBarAligns[i]) != 0)
                dock = dynamic_cast<CDockBar*>(
                    CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(kDockBarIds[i]))));
        }
    }
    // Leaves the bar where it is, with nothing changed yet.
    if (dock == nullptr)
        return;
    // The list is what GetControlBar and the saving of bar state go through, so a bar is entered
    // once, at its first docking or floating.
    if (std::find(m_listControlBars.begin(), m_listControlBars.end(), pBar) == m_listControlBars.end())
        m_listControlBars.push_back(pBar);
    pBar->m_hWndDockSite = m_hWnd;
    // The old floating frame is noted before docking, which clears the link to it, and destroyed
    // only afterwards: the bar's window has by then moved out, and destroying a window destroys
    // its children.
    CMiniDockFrameWnd* oldFrame = FloatingFrameOf(pBar);
    dock->DockControlBar(pBar, lpRect);
    if (oldFrame != nullptr && oldFrame->m_wndDockBar.GetDockedBars().empty())
        oldFrame->DestroyWindow();
    RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return;
    if (std::find(m_listControlBars.begin(), m_listControlBars.end(), pBar) == m_listControlBars.end())
        m_listControlBars.push_back(pBar);
    pBar->m_hWndDockSite = m_hWnd;
    // Without an edge the bar would have no orientation to float in, so it is laid out as if from
    // the top.
    if ((dwStyle & CBRS_ALIGN_ANY) == 0)
        dwStyle |= CBRS_ALIGN_TOP;
    // A bar that already floats keeps its frame and is only moved; dwStyle then has no effect.
    CMiniDockFrameWnd* mini = FloatingFrameOf(pBar);
    if (mini == nullptr) {
        if (m_pFloatingFrameClass != nullptr) {
            // The frame class can be replaced by the application. An object of an unrelated type
            // is deleted and the standard frame used instead.
            CObject* made = m_pFloatingFrameClass->CreateObject();
            mini = dynamic_cast<CMiniDockFrameWnd*>(made);
            if (mini == nullptr)
                delete made;
        }
        if (mini == nullptr)
            mini = new CMiniDockFrameWnd;
        // The new frame is created before the bar leaves its dock bar, so that a failure leaves
        // the bar docked as it was. The bar's CBRS_SIZE_DYNAMIC decides whether the frame can be
        // sized.
        if (!mini->Create(this, dwStyle | (pBar->GetBarStyle() & CBRS_SIZE_DYNAMIC))) {
            delete mini;
            return;
        }
        Undock(pBar);
        // The edge bits have to be set before docking, because a floating dock bar keeps those it
        // finds on the bar.
        pBar->SetBarStyle((pBar->GetBarStyle() & ~static_cast<DWORD>(CBRS_ALIGN_ANY)) | (dwStyle & CBRS_ALIGN_ANY));
        mini->m_wndDockBar.DockControlBar(pBar);
    }
    // The frame is sized before it is placed, and its final rectangle is then stored as the
    // starting point that OnExitSizeMove compares with.
    mini->RecalcLayout();
    // The point is where the floating frame begins, its title bar included.
    PlaceWindowFrameAt(mini->m_hWnd, point);
    mini->GetWindowRect(&mini->m_rectPlaced);
    if (pBar->IsVisible())
        mini->ShowWindow(SW_SHOWNOACTIVATE);
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return;
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    // A floating frame is shown only while at least one bar in it is visible, so hiding the last
    // one doesn't leave an empty frame on the screen.
    if (CMiniDockFrameWnd* mini = FloatingFrameOf(pBar)) {
        mini->RecalcLayout();
        mini->ShowWindow(mini->m_wndDockBar.GetDockedVisibleCount() > 0 ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
    RecalcLayout();
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const
{
    for (CControlBar* bar : m_listControlBars) {
        // Bars without a window are passed over, as they have no id to compare.
        if (bar->m_hWnd != nullptr && static_cast<UINT>(bar->GetDlgCtrlID()) == nID)
            return bar;
    }
    return nullptr;
}

void CFrameWnd::SaveBarState(LPCTSTR lpszProfileName) const
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr || lpszProfileName == nullptr)
        return;
    // Writes the number of entries as "Bars" and each entry as "Bar0", "Bar1" and so on. Entries
    // left from a longer earlier list stay in the profile, but LoadBarState reads only as many as
    // the count says.
    const std::vector<BarStateEntry> entries = CaptureBarState(*this);
    app->WriteProfileInt(lpszProfileName, u"Bars", static_cast<int>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
        app->WriteProfileString(lpszProfileName, BarStateEntryName(static_cast<int>(i)),
                                FormatBarStateEntry(entries[i]));
}

void CFrameWnd::LoadBarState(LPCTSTR lpszProfileName)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr || lpszProfileName == nullptr)
        return;
    // The stored count is capped, and a negative one reads nothing.
    const int count = std::min(static_cast<int>(app->GetProfileInt(lpszProfileName, u"Bars", 0)), kMaxBarStateEntries);
    std::vector<BarStateEntry> entries;
    for (int i = 0; i < count; ++i) {
        BarStateEntry entry;
        // An entry that can't be parsed is dropped alone; the others are still applied.
        if (ParseBarStateEntry(app->GetProfileString(lpszProfileName, BarStateEntryName(i)), entry))
            entries.push_back(entry);
    }
    ApplyBarState(*this, entries);
}

void UpdateFloatingBarsCmdUI(CFrameWnd* pFrame, BOOL bDisableIfNoHndler)
{
    if (pFrame == nullptr)
        return;
    // Works on a copy, because an update handler may dock or float a bar and so add to the list
    // during the loop.
    const auto bars = pFrame->m_listControlBars;
    for (CControlBar* bar : bars) {
        if (bar->m_hWnd != nullptr && bar->IsFloating() && bar->IsVisible())
            bar->SendMessage(WM_IDLEUPDATECMDUI, static_cast<WPARAM>(bDisableIfNoHndler), 0);
    }
}

// --- Bar state ---

std::vector<BarStateEntry> CaptureBarState(const CFrameWnd& frame)
{
    std::vector<BarStateEntry> entries;
    for (CControlBar* bar : frame.m_listControlBars) {
        // Dock bars are left out because EnableDocking makes them, and bars with id 0 because they
        // could not be found again by id.
        if (bar->m_hWnd == nullptr || bar->IsDockBar() || bar->GetDlgCtrlID() == 0)
            continue;
        BarStateEntry entry;
        entry.id = static_cast<UINT>(bar->GetDlgCtrlID());
        entry.visible = bar->IsVisible() != FALSE;
        if (CMiniDockFrameWnd* mini = FloatingFrameOf(bar)) {
            entry.floating = true;
            RECT r;
            mini->GetWindowRect(&r);
            const RECT frame = GetWindowFrameMargins(mini->m_hWnd);
            // Saves the outer corner, title bar included, which is the point FloatControlBar
            // expects; a window at 208,231 with margins of 8 and 31 is saved as 200,200. Without
            // this the bar would shift with each save and load.
            entry.x = r.left - frame.left;
            entry.y = r.top - frame.top;
        } else if (CDockBar* dock = bar->GetDockBar()) {
            entry.dockBarId = static_cast<UINT>(dock->GetDlgCtrlID());
            // The row counts hidden bars too, so they keep their place among the others.
            entry.row = dock->FindBar(bar);
        }
        entry.align = bar->GetBarStyle() & CBRS_ALIGN_ANY;
        entries.push_back(entry);
    }
    return entries;
}

int ApplyBarState(CFrameWnd& frame, const std::vector<BarStateEntry>& entries)
{
    // Docked bars go back row by row, so each finds its neighbours from the edge inwards.
    std::vector<BarStateEntry> ordered = entries;
    // Docking without a rectangle appends, so the rows come back right only when added in
    // ascending order: a bar saved in row 1 but listed first must wait for row 0. Bars the entries
    // don't name stay in front of the restored ones.
    std::stable_sort(ordered.begin(), ordered.end(), [](const BarStateEntry& a, const BarStateEntry& b) {
        return a.dockBarId != b.dockBarId ? a.dockBarId < b.dockBarId : a.row < b.row;
    });
    int applied = 0;
    for (const BarStateEntry& entry : ordered) {
        CControlBar* bar = frame.GetControlBar(entry.id);
        if (bar == nullptr)
            continue;
        // Visibility is set before docking or floating, since both measure and place only visible
        // bars.
        bar->ShowWindow(entry.visible ? SW_SHOWNOACTIVATE : SW_HIDE);
        if (entry.floating) {
            frame.FloatControlBar(bar, CPoint(entry.x, entry.y), entry.align != 0 ? entry.align : CBRS_ALIGN_TOP);
        } else if (entry.dockBarId != 0) {
            auto* dock = dynamic_cast<CDockBar*>(
                CWnd::FromHandlePermanent(::GetDlgItem(frame.m_hWnd, static_cast<int>(entry.dockBarId))));
            // The frame has no such dock bar, so the bar stays where it is and isn't counted,
            // though its visibility has already been set.
            if (dock == nullptr)
                continue;
            CMiniDockFrameWnd* oldFrame = FloatingFrameOf(bar);
            dock->DockControlBar(bar);
            if (oldFrame != nullptr && oldFrame->m_wndDockBar.GetDockedBars().empty())
                oldFrame->DestroyWindow();
        }
        if (CMiniDockFrameWnd* mini = FloatingFrameOf(bar))
            mini->ShowWindow(entry.visible ? SW_SHOWNOACTIVATE : SW_HIDE);
        ++applied;
    }
    // The dock bars were filled directly, without CFrameWnd::DockControlBar, so the frame still
    // has to be laid out once for them all.
    frame.RecalcLayout();
    return applied;
}

CString BarStateEntryName(int index)
{
    CString name;
    name.Format(u"Bar%d", index);
    return name;
}

CString FormatBarStateEntry(const BarStateEntry& entry)
{
    CString text;
    // The order of the fields must match ParseBarStateEntry. A visible tool bar in row 0 of the
    // top dock bar gives "59392,1,0,59419,0,0,0,8192": id 0xE800, shown, not floating, dock bar
    // 0xE81B, row and position 0, edge 0x2000.
    text.Format(u"%u,%d,%d,%u,%d,%d,%d,%u", entry.id, entry.visible ? 1 : 0, entry.floating ? 1 : 0, entry.dockBarId,
                entry.row, entry.x, entry.y, static_cast<UINT>(entry.align));
    return text;
}

bool ParseBarStateEntry(const CString& text, BarStateEntry& entry)
{
    // Eight whole numbers separated by commas; anything else is refused whole.
    long long values[8] = {};
    int count = 0;
    const std::u16string& s = text.Str();
    size_t i = 0;
    while (count < 8) {
        bool negative = false;
        if (i < s.size() && s[i] == u'-') {
            negative = true;
            ++i;
        }
        const size_t start = i;
        long long value = 0;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9' && i - start < 10)
            value = value * 10 + (s[i++] - u'0');
        // At most ten digits are taken, which always fit in 64 bits. An empty field or an eleventh
        // digit refuses the entry.
        if (i == start || (i < s.size() && s[i] >= u'0' && s[i] <= u'9'))
            return false;
        values[count++] = negative ? -value : value;
        // After the eighth number the loop stops without consuming more, so the length check below
        // refuses anything that follows, even a single comma.
        if (i == s.size() || count == 8)
            break;
        if (s[i] != u',')
            return false;
        ++i;
    }
    if (count != 8 || i != s.size())
        return false;
    constexpr long long kCoordinateLimit = 1000000;
    // The ranges are checked on the wide values, before the casts could cut them down. The two
    // flags have no range: any number but 0 counts as set.
    if (values[0] <= 0 || values[0] > 0xFFFF || values[3] < 0 || values[3] > 0xFFFF || values[4] < 0 ||
        values[4] > kMaxBarStateEntries || values[5] < -kCoordinateLimit || values[5] > kCoordinateLimit ||
        values[6] < -kCoordinateLimit || values[6] > kCoordinateLimit || values[7] < 0 || values[7] > 0xFFFF)
        return false;
    // The result is written only once every check has passed, so a refused text leaves the
    // caller's entry as it was. Bits of the last field that name no edge are dropped.
    entry.id = static_cast<UINT>(values[0]);
    entry.visible = values[1] != 0;
    entry.floating = values[2] != 0;
    entry.dockBarId = static_cast<UINT>(values[3]);
    entry.row = static_cast<int>(values[4]);
    entry.x = static_cast<int>(values[5]);
    entry.y = static_cast<int>(values[6]);
    entry.align = static_cast<DWORD>(values[7]) & CBRS_ALIGN_ANY;
    return true;
}
