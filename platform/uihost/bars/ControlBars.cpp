// Tool bar and status bar: layout, painting with the drawing layer, clicks as commands, and the
// command-UI objects through which update handlers set their items' state.
#include "platform/uihost/bars/ControlBars.h"

#include <algorithm>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/ThinEdge.h"

// Lays out, paints and updates the bars on a frame's edges. RepositionFrameBars sends
// WM_SIZEPARENT to the bars in turn; each takes its strip from one shared rectangle, and the
// client window gets the remainder. At idle time WM_IDLEUPDATECMDUI makes a bar walk its items
// with a command-UI object, whose setters write style bits back through the bar and repaint only
// on a change. Tool-bar clicks travel the other way, as WM_COMMAND posted to the frame. The frame
// is remembered by handle and looked up on each use, so a bar can outlive it.
IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

// Added once to the text width, so centred text has 7 pixels on either side.
constexpr int kButtonPadding = 14;
constexpr int kButtonHeight = 22;
constexpr int kSeparatorWidth = 8;
constexpr int kPaneGap = 2;
constexpr int kProgressWidth = 150;

} // namespace

SIZE MeasureBarText(const CString& text)
{
    SIZE size{0, 0};
    // A device context of its own lets texts be measured before the bar has a window, as
    // SetButtons and SetIndicators may need.
    HDC dc = CreateTargetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    GetTextExtentPoint32(dc, text, text.GetLength(), &size);
    // The font is taken out again before the device context is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    return size;
}

namespace {

// The rectangle is passed by value because DrawText takes a pointer it may write through.
void Text(HDC dc, const CString& text, RECT rect, UINT format, int colourIndex)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(colourIndex));
    DrawText(dc, text, text.GetLength(), &rect, format | DT_SINGLELINE | DT_VCENTER);
}

bool Inside(const RECT& r, CPoint p)
{
    // Left and top belong to the rectangle, right and bottom do not, so a point on a shared border
    // hits one item, not two.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Sets a tool-bar button's state for its update handler.
class CToolCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        // This override replaces the base method, so it must itself record that a handler has
        // decided the state.
        m_bEnableChanged = TRUE;
        Change(TBBS_DISABLED, !bOn);
    }
    void SetCheck(int nCheck) override
    {
        // 1 is checked and 2 is indeterminate; setting one clears the other, and 0 clears both.
        Change(TBBS_CHECKED, nCheck == 1);
        Change(TBBS_INDETERMINATE, nCheck == 2);
    }
    // Changes this button alone. The others in a radio group are cleared by their own update
    // handlers.
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    // Button texts come from SetButtonText; an update handler cannot change them.
    void SetText(LPCTSTR) override {}

    CToolBar* m_pBar = nullptr;

private:
    void Change(UINT bit, bool on)
    {
        // Reads the current style and changes a single bit, so the separator, group and pressed
        // bits survive an update.
        const UINT style = m_pBar->GetButtonStyle(static_cast<int>(m_nIndex));
        m_pBar->SetButtonStyle(static_cast<int>(m_nIndex), on ? (style | bit) : (style & ~bit));
    }
};

// Sets a status-bar pane's state: a disabled pane shows no text.
class CStatusCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        const UINT style = m_pBar->GetPaneStyle(static_cast<int>(m_nIndex));
        m_pBar->SetPaneStyle(static_cast<int>(m_nIndex), bOn ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED));
    }
    void SetCheck(int nCheck) override
    {
        const UINT style = m_pBar->GetPaneStyle(static_cast<int>(m_nIndex));
        // Any value but 0 pops the pane out, so an indeterminate state looks the same as a checked
        // one.
        m_pBar->SetPaneStyle(static_cast<int>(m_nIndex), nCheck != 0 ? (style | SBPS_POPOUT) : (style & ~SBPS_POPOUT));
    }
    void SetText(LPCTSTR lpszText) override { m_pBar->SetPaneText(static_cast<int>(m_nIndex), lpszText); }

    CStatusBar* m_pBar = nullptr;
};

} // namespace

// --- CControlBar ---

CControlBar::~CControlBar()
{
    if (m_pDockBar != nullptr)
        RemoveFromDockBar();
    // The frame may be going away itself; its handle then maps to no object any more.
    if (auto* site = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(m_hWndDockSite))) {
        // Without this the frame's list would keep a pointer to a destroyed bar.
        auto& bars = site->m_listControlBars;
        bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
    }
}

BOOL CControlBar::CreateBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // The width of 100 is provisional; the next WM_SIZEPARENT stretches a docked bar along its
    // edge.
    return CreateBarWindow(pParentWnd, dwStyle, nID, u"", RECT{0, 0, 100, GetBarHeight()});
}

BOOL CControlBar::CreateBarWindow(CWnd* pParentWnd, DWORD dwStyle, UINT nID, LPCTSTR lpszTitle, const RECT& rect)
{
    // One argument carries both kinds of style. The bar's own bits are kept here and removed from
    // the window style, where the same bits would mean something else.
    m_dwStyle = dwStyle & CBRS_ALL;
    const DWORD windowStyle = (dwStyle & ~static_cast<DWORD>(CBRS_ALL)) | WS_CHILD;
    LPCTSTR className = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
    if (auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd)) {
        // Set before CreateEx, so that code run by messages during creation can already find the
        // frame. The search below keeps a bar that is created again from being listed twice.
        m_hWndDockSite = frame->m_hWnd;
        if (std::find(frame->m_listControlBars.begin(), frame->m_listControlBars.end(), this) ==
            frame->m_listControlBars.end())
            frame->m_listControlBars.push_back(this);
    }
    return CreateEx(0, className, lpszTitle, windowStyle, rect, pParentWnd, nID);
}

CCmdTarget* CControlBar::GetCommandTarget() const
{
    // A bar whose parent is not a CFrameWnd has no docking frame and sends its commands to the
    // parent window.
    if (CFrameWnd* frame = GetDockingFrame())
        return frame;
    return GetParent();
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    return dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(m_hWndDockSite));
}

BOOL CControlBar::IsVisible() const
{
    // Looks at the bar's own style bit and not at its parents, so bars can be laid out while the
    // frame is still hidden.
    return m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) != 0 ? TRUE : FALSE;
}

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    const int thickness = GetBarHeight();
    // 32767 stands for as long as the edge allows. A stretched bar 28 thick is 32767 by 28 when
    // horizontal and 28 by 32767 when vertical. OnSizeParent uses the thickness and takes the
    // length from the free area.
    const int length = bStretch ? 32767 : 0;
    return bHorz ? CSize(length, thickness) : CSize(thickness, length);
}

CSize CControlBar::CalcDynamicLayout(int, DWORD dwMode)
{
    // The requested length is ignored here; a bar that can wrap or resize overrides this.
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
}

void CControlBar::OnSizeParent(AFX_SIZEPARENTPARAMS* layout)
{
    const DWORD align = m_dwStyle & CBRS_ALIGN_ANY;
    // A hidden, floating or unaligned bar leaves the area as it is, so its neighbours close the
    // gap.
    if (!IsVisible() || align == 0 || (m_dwStyle & CBRS_FLOATING) != 0)
        return;
    RECT& area = layout->rect;
    const int width = std::max(0, static_cast<int>(area.right - area.left));
    const int height = std::max(0, static_cast<int>(area.bottom - area.top));
    const bool horz = (align & CBRS_ORIENT_HORZ) != 0;
    CSize size = (m_dwStyle & CBRS_SIZE_DYNAMIC) != 0
                     ? CalcDynamicLayout(-1, horz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK)
                     : CalcFixedLayout(layout->bStretch, horz ? TRUE : FALSE);
    if (horz) {
        // Limited to what is left, so that the area never turns inside out in a small frame.
        const int cy = std::clamp(static_cast<int>(size.cy), 0, height);
        const bool top = (align & CBRS_ALIGN_TOP) != 0;
        // In an area of 800 by 600, a top bar 28 high is placed at 0 and moves area.top to 28. A
        // bottom bar 22 high is then placed at 578, and area.bottom becomes 578 for the bars that
        // follow.
        MoveWindow(area.left, top ? area.top : area.bottom - cy, width, cy);
        (top ? area.top : area.bottom) += top ? cy : -cy;
    } else {
        const int cx = std::clamp(static_cast<int>(size.cx), 0, width);
        const bool left = (align & CBRS_ALIGN_LEFT) != 0;
        MoveWindow(left ? area.left : area.right - cx, area.top, cx, height);
        (left ? area.left : area.right) += left ? cx : -cx;
    }
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Both messages are handled ahead of the message map, so derived bars get them without map
    // entries and need only override the virtual methods.
    if (message == WM_IDLEUPDATECMDUI) {
        // A bar that cannot be seen skips the command route, which saves that work at idle time.
        if (CCmdTarget* target = GetCommandTarget(); target != nullptr && IsWindowVisible())
            OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
        return 0;
    }
    if (message == WM_SIZEPARENT) {
        // lParam is a pointer to the sender's structure, which OnSizeParent changes in place, so
        // the message must be sent and not posted.
        if (lParam != 0)
            OnSizeParent(reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam));
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// --- CToolBar ---

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateBar(pParentWnd, dwStyle, nID);
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0 || (lpIDArray == nullptr && nIDCount > 0))
        return FALSE;
    // Old buttons go completely, texts and states included, so SetButtonText has to be called
    // after this.
    m_buttons.assign(static_cast<size_t>(nIDCount), Button{});
    for (int i = 0; i < nIDCount; ++i) {
        m_buttons[static_cast<size_t>(i)].id = lpIDArray[i];
        m_buttons[static_cast<size_t>(i)].style = lpIDArray[i] == ID_SEPARATOR ? TBBS_SEPARATOR : TBBS_BUTTON;
    }
    Layout();
    return TRUE;
}

BOOL CToolBar::SetButtonText(int nIndex, LPCTSTR lpszText)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    m_buttons[static_cast<size_t>(nIndex)].text = lpszText != nullptr ? lpszText : u"";
    // A new text can change the button's width and so shift the buttons after it.
    Layout();
    return TRUE;
}

CString CToolBar::GetButtonText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].text : CString();
}

UINT CToolBar::GetItemID(int nIndex) const
{
    // The 0 for a bad index equals ID_SEPARATOR, so callers cannot tell the two apart by the id.
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].id : 0;
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    // The first match wins; looking for ID_SEPARATOR finds the first separator.
    for (int i = 0; i < GetCount(); ++i)
        if (m_buttons[static_cast<size_t>(i)].id == nIDFind)
            return i;
    return -1;
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].style : 0;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    // Idle updates set the same style again and again; stopping here keeps them from repainting
    // the button each time.
    if (nIndex < 0 || nIndex >= GetCount() || m_buttons[static_cast<size_t>(nIndex)].style == nStyle)
        return;
    Button& button = m_buttons[static_cast<size_t>(nIndex)];
    button.style = nStyle;
    if (m_hWnd != nullptr)
        InvalidateRect(&button.rect, TRUE);
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (lpRect != nullptr)
        *lpRect = nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].rect : RECT{0, 0, 0, 0};
}

void CToolBar::Layout()
{
    int x = 4;
    const int top = (GetBarHeight() - kButtonHeight) / 2;
    for (Button& button : m_buttons) {
        // A text 30 wide gives a button of 44, from 4 to 48, and the next one starts at 49. A text
        // 5 wide would give 19 and is raised to 24, so short or empty texts still leave something
        // to click.
        const int width = (button.style & TBBS_SEPARATOR) != 0 ? kSeparatorWidth
                                                               : std::max(24, static_cast<int>(MeasureBarText(button.text).cx) + kButtonPadding);
        button.rect = RECT{x, top, x + width, top + kButtonHeight};
        x += width + 1;
    }
    if (m_hWnd != nullptr)
        Invalidate();
}

int CToolBar::HitTest(CPoint point) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const Button& button = m_buttons[static_cast<size_t>(i)];
        // Separators are never hit, and neither is the one-pixel gap between buttons.
        if ((button.style & TBBS_SEPARATOR) == 0 && Inside(button.rect, point))
            return i;
    }
    return -1;
}

void CToolBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    // One object serves all the buttons; index and id are set anew before each DoUpdate, and its
    // setters use the index to find the button.
    CToolCmdUI state;
    state.m_pBar = this;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        // A separator has no command to ask about.
        if ((m_buttons[static_cast<size_t>(i)].style & TBBS_SEPARATOR) != 0)
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = m_buttons[static_cast<size_t>(i)].id;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

void CToolBar::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    FillSysColour(dc.m_hDC, client, COLOR_BTNFACE);
    FillSysColour(dc.m_hDC, RECT{client.left, client.bottom - 1, client.right, client.bottom}, COLOR_BTNSHADOW);
    HGDIOBJ old = SelectObject(dc.m_hDC, GetStockObject(DEFAULT_GUI_FONT));
    for (int i = 0; i < GetCount(); ++i) {
        const Button& button = m_buttons[static_cast<size_t>(i)];
        const RECT& r = button.rect;
        if ((button.style & TBBS_SEPARATOR) != 0) {
            // A dark line beside a light one looks like a groove in the middle of the separator.
            const int middle = (r.left + r.right) / 2;
            FillSysColour(dc.m_hDC, RECT{middle - 1, r.top + 2, middle, r.bottom - 2}, COLOR_BTNSHADOW);
            FillSysColour(dc.m_hDC, RECT{middle, r.top + 2, middle + 1, r.bottom - 2}, COLOR_BTNHIGHLIGHT);
            continue;
        }
        // Checked and pressed buttons both look sunk; the lighter fill below tells a checked one
        // apart.
        const bool down = (button.style & (TBBS_CHECKED | TBBS_PRESSED)) != 0;
        if ((button.style & TBBS_CHECKED) != 0)
            FillSysColour(dc.m_hDC, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, COLOR_3DLIGHT);
        DrawThinEdge(dc.m_hDC, r, down);
        RECT textRect = r;
        // The text moves with the sunk face.
        if (down)
            OffsetRect(&textRect, 1, 1);
        const bool disabled = (button.style & TBBS_DISABLED) != 0;
        Text(dc.m_hDC, button.text, textRect, DT_CENTER, disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    }
    SelectObject(dc.m_hDC, old);
}

void CToolBar::OnLButtonDown(UINT, CPoint point)
{
    const int index = HitTest(point);
    if (index < 0 || (GetButtonStyle(index) & TBBS_DISABLED) != 0)
        return;
    m_pressed = index;
    SetButtonStyle(index, GetButtonStyle(index) | TBBS_PRESSED);
    // With the capture, the release reaches the bar even when the mouse has left it, so the button
    // does not stay pressed.
    SetCapture();
}

void CToolBar::OnLButtonUp(UINT, CPoint point)
{
    if (m_pressed < 0)
        return;
    // The pressed state is cleared before the capture is released, since ReleaseCapture can send
    // messages back to this bar.
    const int pressed = m_pressed;
    m_pressed = -1;
    SetButtonStyle(pressed, GetButtonStyle(pressed) & ~TBBS_PRESSED);
    if (GetCapture() == this)
        ReleaseCapture();
    // The command goes out only when the button is released over the one that was pressed, so
    // sliding off cancels the click. The index is still valid for GetItemID because it is the
    // saved copy, not m_pressed.
    if (CWnd* owner = dynamic_cast<CWnd*>(GetCommandTarget()); HitTest(point) == pressed && owner != nullptr)
        owner->PostMessage(WM_COMMAND, MAKEWPARAM(GetItemID(pressed), 0), reinterpret_cast<LPARAM>(m_hWnd));
}

// --- CStatusBar ---

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
ON_WM_PAINT()
ON_WM_SIZE()
ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    // The bar's text is its message pane's, the one without an indicator id.
    const int pane = CommandToIndex(ID_SEPARATOR);
    // Without such a pane there is nowhere to show the text, and the sender gets FALSE.
    if (pane < 0)
        return FALSE;
    return SetPaneText(pane, reinterpret_cast<LPCTSTR>(lParam));
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateBar(pParentWnd, dwStyle, nID);
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0 || (lpIDArray == nullptr && nIDCount > 0))
        return FALSE;
    m_panes.assign(static_cast<size_t>(nIDCount), Pane{});
    for (int i = 0; i < nIDCount; ++i) {
        Pane& pane = m_panes[static_cast<size_t>(i)];
        pane.id = lpIDArray[i];
        // A pane with ID_SEPARATOR has no string to load and starts empty.
        if (pane.id != ID_SEPARATOR)
            pane.text.LoadString(pane.id);
        pane.style = i == 0 ? SBPS_STRETCH | SBPS_NOBORDERS : SBPS_NORMAL;
        // The 8 pixels are the margins of 4 that OnPaint leaves on either side. A text 50 wide
        // gives 58; one 30 wide gives 38 and is raised to 40. The first pane's width stays 0
        // because GetItemRect works it out.
        pane.width = i == 0 ? 0 : std::max(40, static_cast<int>(MeasureBarText(pane.text).cx) + 8);
    }
    if (m_hWnd != nullptr)
        Invalidate();
    return TRUE;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].id : 0;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_panes[static_cast<size_t>(i)].id == nIDFind)
            return i;
    return -1;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    const CString text(lpszNewText != nullptr ? lpszNewText : u"");
    // Setting the same text again counts as success and repaints nothing.
    if (pane.text == text)
        return TRUE;
    pane.text = text;
    // With bUpdate FALSE the text is stored and appears whenever the pane is next painted.
    if (bUpdate && m_hWnd != nullptr) {
        RECT rect;
        GetItemRect(nIndex, &rect);
        InvalidateRect(&rect, TRUE);
    }
    return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].text : CString();
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    pane.id = nID;
    pane.style = nStyle;
    pane.width = std::max(cxWidth, 0);
    // A new width or style can move the other panes, so the whole bar is repainted.
    if (m_hWnd != nullptr)
        Invalidate();
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    nID = GetItemID(nIndex);
    nStyle = GetPaneStyle(nIndex);
    // For a bad index all three outputs become 0, so they are set in every case.
    cxWidth = nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].width : 0;
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].style : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= GetCount() || m_panes[static_cast<size_t>(nIndex)].style == nStyle)
        return;
    m_panes[static_cast<size_t>(nIndex)].style = nStyle;
    if (m_hWnd != nullptr) {
        RECT rect;
        GetItemRect(nIndex, &rect);
        InvalidateRect(&rect, TRUE);
    }
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (lpRect == nullptr)
        return;
    *lpRect = RECT{0, 0, 0, 0};
    // Pane positions depend on the client width, so without a window the rectangle stays empty.
    if (nIndex < 0 || nIndex >= GetCount() || m_hWnd == nullptr)
        return;
    RECT client;
    GetClientRect(&client);
    // Fixed panes from the right edge leftwards; the stretching pane takes what is left.
    int right = client.right - 2;
    // In a client area 600 wide, with a stretching pane and fixed ones of 40 and 58, fixed comes
    // to 42 + 60 = 102 and stretch to 600 - 4 - 102 = 494. The panes then span 2 to 496, 498 to
    // 538 and 540 to 598.
    std::vector<RECT> rects(m_panes.size());
    int fixed = 0;
    for (const Pane& pane : m_panes)
        if ((pane.style & SBPS_STRETCH) == 0)
            fixed += pane.width + kPaneGap;
    int left = 2;
    // The 4 is a margin of 2 at either end. In a narrow window the stretching pane shrinks to
    // nothing before the fixed ones are cut. At most one pane should stretch, since each
    // stretching pane is given the whole remainder.
    const int stretch = std::max(0, static_cast<int>(client.right) - 4 - fixed);
    for (size_t i = 0; i < m_panes.size(); ++i) {
        const int width = (m_panes[i].style & SBPS_STRETCH) != 0 ? stretch : m_panes[i].width;
        rects[i] = RECT{left, client.top + 2, std::min(left + width, right), client.bottom - 1};
        left += width + kPaneGap;
    }
    *lpRect = rects[static_cast<size_t>(nIndex)];
}

void CStatusBar::ShowProgress(BOOL bShow)
{
    if (m_progressShown == (bShow != FALSE))
        return;
    m_progressShown = bShow != FALSE;
    if (m_hWnd != nullptr)
        Invalidate();
}

void CStatusBar::SetProgressPos(int nPercent)
{
    // OnPaint relies on this range to keep the filled part inside the progress area.
    nPercent = std::clamp(nPercent, 0, 100);
    if (m_progress == nPercent)
        return;
    m_progress = nPercent;
    // While hidden, the position is just stored; ShowProgress repaints the bar when the area
    // appears.
    if (m_hWnd != nullptr && m_progressShown) {
        RECT rect;
        GetProgressRect(&rect);
        // No erasing is asked for because OnPaint fills the progress area itself, which avoids
        // flicker as the position moves.
        InvalidateRect(&rect, FALSE);
    }
}

void CStatusBar::GetProgressRect(LPRECT lpRect) const
{
    if (lpRect == nullptr)
        return;
    RECT first;
    GetItemRect(0, &first);
    // At most half of the first pane is used, so that its text keeps some room. A first pane from
    // 2 to 496 gives an area from 342 to 492; one that is 200 wide gives an area of 100.
    const int width = std::min(kProgressWidth, static_cast<int>(first.right - first.left) / 2);
    *lpRect = RECT{first.right - width - 4, first.top + 3, first.right - 4, first.bottom - 3};
}

void CStatusBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL)
{
    CStatusCmdUI state;
    state.m_pBar = this;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = GetItemID(i);
        // Panes are indicators, not commands: one without a command handler stays enabled. The
        // first pane holds the prompt and help texts.
        if (i > 0 && state.m_nID != ID_SEPARATOR)
            state.DoUpdate(pTarget, FALSE);
    }
}

void CStatusBar::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    FillSysColour(dc.m_hDC, client, COLOR_BTNFACE);
    FillSysColour(dc.m_hDC, RECT{client.left, client.top, client.right, client.top + 1}, COLOR_BTNHIGHLIGHT);
    HGDIOBJ old = SelectObject(dc.m_hDC, GetStockObject(DEFAULT_GUI_FONT));
    for (int i = 0; i < GetCount(); ++i) {
        const Pane& pane = m_panes[static_cast<size_t>(i)];
        RECT rect;
        GetItemRect(i, &rect);
        // A pane normally looks sunk; SBPS_POPOUT makes it look raised.
        if ((pane.style & SBPS_NOBORDERS) == 0)
            DrawThinEdge(dc.m_hDC, rect, (pane.style & SBPS_POPOUT) == 0);
        // The edge is already drawn, so a disabled pane keeps its frame and loses only its text.
        if ((pane.style & SBPS_DISABLED) != 0)
            continue;
        RECT textRect{rect.left + 4, rect.top, rect.right - 4, rect.bottom};
        Text(dc.m_hDC, pane.text, textRect, DT_LEFT | DT_END_ELLIPSIS, COLOR_BTNTEXT);
    }
    // Drawn after the panes, because it lies on top of the first one and must cover any long text
    // there.
    if (m_progressShown) {
        RECT bar;
        GetProgressRect(&bar);
        FillSysColour(dc.m_hDC, bar, COLOR_WINDOW);
        DrawThinEdge(dc.m_hDC, bar, true);
        const int inner = static_cast<int>(bar.right - bar.left) - 2;
        // Multiplying before dividing keeps the fraction: in an area 150 wide, inner is 148 and a
        // position of 50 fills 74 pixels. Dividing first would give 0 for anything below 100.
        FillSysColour(dc.m_hDC, RECT{bar.left + 1, bar.top + 1, bar.left + 1 + inner * m_progress / 100, bar.bottom - 1},
             COLOR_HIGHLIGHT);
    }
    SelectObject(dc.m_hDC, old);
}

void CStatusBar::OnSize(UINT, int, int)
{
    // The fixed panes move with the right edge, so a strip along the border would not be enough to
    // repaint.
    Invalidate();
}

void RepositionFrameBars(CWnd* pFrame, CWnd* pClient)
{
    if (pFrame == nullptr || pFrame->m_hWnd == nullptr)
        return;
    AFX_SIZEPARENTPARAMS layout;
    // Starts as the whole client area; the bars cut their strips from it one after another.
    pFrame->GetClientRect(&layout.rect);
    std::vector<CControlBar*> bars;
    for (CWnd* child = pFrame->GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        // Earlier bars get the outer strips, so the menu bar goes to the front and stays above a
        // tool bar on the same edge. The others keep the order in which the windows are stacked.
        if (auto* bar = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(child->m_hWnd)))
            bars.insert(bar->GetDlgCtrlID() == AFX_IDW_MENUBAR ? bars.begin() : bars.end(), bar);
    }
    // Each send returns only after the bar has reduced the rectangle, which the next bar then
    // starts from.
    for (CControlBar* bar : bars)
        bar->SendMessage(WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    const RECT& area = layout.rect;
    // The client window is optional; without one the bars are still placed.
    if (pClient != nullptr && pClient->m_hWnd != nullptr)
        pClient->MoveWindow(area.left, area.top, std::max(0, static_cast<int>(area.right - area.left)),
                            std::max(0, static_cast<int>(area.bottom - area.top)));
}
