// The UI library's control bar, dock bar and floating frame.
#include "outside/ui/ControlBar.h"

#include <algorithm>

#include "platform/gdi/DC.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/ThinEdge.h"

IMPLEMENT_DYNAMIC(OUIControlBar, CControlBar)
IMPLEMENT_DYNCREATE(OUIDockBar, CDockBar)
IMPLEMENT_DYNCREATE(OUIMiniDockFrameWnd, CMiniDockFrameWnd)

BEGIN_MESSAGE_MAP(OUIControlBar, CControlBar)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()

BOOL OUIControlBar::Create(UINT nID, LPCTSTR lpszTitle, CWnd* pParentWnd, CSize size, int sizable, int reserved1,
                           int reserved2, DWORD dwStyle)
{
    // A bar gets one window; a second call fails and leaves the stored sizes alone.
    if (m_hWnd != nullptr || pParentWnd == nullptr)
        return FALSE;
    // Negative sides become 0, so the layout sums never start from a negative size.
    m_sizeDocked = CSize(std::max(0, static_cast<int>(size.cx)), std::max(0, static_cast<int>(size.cy)));
    m_nSizable = sizable;
    m_reserved1 = reserved1;
    m_reserved2 = reserved2;
    const RECT rect{0, 0, m_sizeDocked.cx, m_sizeDocked.cy};
    // WS_CLIPCHILDREN keeps the background fill in OnPaint from drawing over child windows.
    return CreateBarWindow(pParentWnd, dwStyle | WS_CLIPCHILDREN, nID, lpszTitle != nullptr ? lpszTitle : u"", rect);
}

void OUIControlBar::SetDrawBorders(bool bDraw)
{
    // Returning early when nothing changed avoids a needless repaint and layout notice. A real
    // change moves the contents edges, so ClientAreaChanged must run as well as the repaint.
    if (m_bDrawBorders == bDraw)
        return;
    m_bDrawBorders = bDraw;
    if (m_hWnd != nullptr) {
        Invalidate();
        ClientAreaChanged(GetContentsRect());
    }
}

// The one source of border widths for layout, contents and painting, so the three agree. Each side
// is 0 or 1 pixel.
RECT OUIControlBar::BorderWidths() const
{
    // A floating bar's frame is its border.
    if (!m_bDrawBorders || (m_dwStyle & CBRS_FLOATING) != 0)
        return RECT{0, 0, 0, 0};
    return RECT{(m_dwStyle & CBRS_BORDER_LEFT) != 0 ? 1 : 0, (m_dwStyle & CBRS_BORDER_TOP) != 0 ? 1 : 0,
                (m_dwStyle & CBRS_BORDER_RIGHT) != 0 ? 1 : 0, (m_dwStyle & CBRS_BORDER_BOTTOM) != 0 ? 1 : 0};
}

CRect OUIControlBar::GetContentsRect() const
{
    RECT client{0, 0, 0, 0};
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    const RECT b = BorderWidths();
    // The maxima stop the rectangle from turning inside out: a client 1 pixel wide with both side
    // borders gives left 1 and right 1, which is empty, instead of right 0.
    return CRect(client.left + b.left, client.top + b.top, std::max(client.left + b.left, client.right - b.right),
                 std::max(client.top + b.top, client.bottom - b.bottom));
}

CSize OUIControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // A length of -1 cannot pass the commit test in CalcDynamicLayout, so this query never changes
    // the floating size.
    return CalcDynamicLayout(-1, (bStretch ? LM_STRETCH : 0) | (bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK));
}

// Stores a committed length first, then answers for a horizontal dock, a vertical dock or
// floating, in that order. Stored sizes exclude the borders and returned sizes include them.
CSize OUIControlBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    const RECT b = BorderWidths();
    const int borderX = b.left + b.right, borderY = b.top + b.bottom;
    if ((dwMode & LM_COMMIT) != 0 && nLength > 0) {
        // The floating frame was sized: the bar floats at that length from now on.
        if (m_sizeFloating.cx <= 0 || m_sizeFloating.cy <= 0)
            m_sizeFloating = m_sizeDocked;
        // LM_LENGTHY says that the length is a height, otherwise it is a width. With borderX 2, a
        // length of 200 stores 198. The other side keeps its value, which is why the first commit
        // starts from a copy of the docked size.
        if ((dwMode & LM_LENGTHY) != 0)
            m_sizeFloating.cy = std::max(nLength - borderY, 1);
        else
            m_sizeFloating.cx = std::max(nLength - borderX, 1);
    }
    // When docked, only the thickness comes from m_sizeDocked; the bar reports 32767 along the
    // dock.
    if ((dwMode & LM_HORZDOCK) != 0)
        return CSize(32767, m_sizeDocked.cy + borderY);
    if ((dwMode & LM_VERTDOCK) != 0)
        return CSize(m_sizeDocked.cx + borderX, 32767);
    // Until a floating size has been stored, the bar floats at its docked size.
    const CSize floating = m_sizeFloating.cx > 0 && m_sizeFloating.cy > 0 ? m_sizeFloating : m_sizeDocked;
    return CSize(floating.cx + borderX, floating.cy + borderY);
}

LRESULT OUIControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // Hidden bars and bars without a command target skip the update.
    if (CCmdTarget* target = GetCommandTarget(); target != nullptr && IsVisible())
        OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
    return 0;
}

void OUIControlBar::OnUpdateCmdUI(CCmdTarget*, BOOL) {}

// The common path for OnSize and SetDrawBorders, which both pass the rectangle inside the borders.
void OUIControlBar::ClientAreaChanged(CRect rect)
{
    OnClientAreaChanged(rect);
}

void OUIControlBar::OnClientAreaChanged(CRect) {}

void OUIControlBar::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    // The face colour goes down first over the whole client area, then the border lines on top.
    // Right and bottom are exclusive edges, so the last column starts at right - 1.
    FillSysColour(dc.m_hDC, client, COLOR_BTNFACE);
    const RECT b = BorderWidths();
    if (b.left != 0)
        FillSysColour(dc.m_hDC, RECT{client.left, client.top, client.left + 1, client.bottom}, COLOR_BTNSHADOW);
    if (b.top != 0)
        FillSysColour(dc.m_hDC, RECT{client.left, client.top, client.right, client.top + 1}, COLOR_BTNSHADOW);
    if (b.right != 0)
        FillSysColour(dc.m_hDC, RECT{client.right - 1, client.top, client.right, client.bottom}, COLOR_BTNSHADOW);
    if (b.bottom != 0)
        FillSysColour(dc.m_hDC, RECT{client.left, client.bottom - 1, client.right, client.bottom}, COLOR_BTNSHADOW);
}

void OUIControlBar::OnSize(UINT, int, int)
{
    // The whole area is repainted because the right and bottom lines move with the edges;
    // otherwise an enlarged bar could keep an old line in its middle.
    Invalidate();
    ClientAreaChanged(GetContentsRect());
}

void OUIControlBar::OnSettingChange(UINT, LPCTSTR)
{
    m_bMetricsValid = FALSE;
    // This handler takes the message in the map, so Default is what passes it on to the standard
    // processing.
    Default();
}

LRESULT OUIControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The idle update is answered here, before the base class sees it; all other messages take the
    // base route.
    if (message == WM_IDLEUPDATECMDUI)
        return OnIdleUpdateCmdUI(wParam, lParam);
    return CControlBar::WindowProc(message, wParam, lParam);
}
