/*
 * Hosts one view mode and turns window messages, document hints and print callbacks into calls on
 * it, on its active tool or on the printing helper. SetMode builds, attaches and activates a mode;
 * the initial update activates one that was not activated yet and, in the album view, restores the
 * user's last mode through a command. Painting makes sure of the back buffer first and then lets
 * the mode's renderer draw. The handlers test the mode for null, because the view can exist before
 * it has one. The sizing and scrolling flags are set around the calls into the mode, so their
 * order matters.
 */
#include "src/views/LumivaultView.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/base/RefCount.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"
#include "src/views/AlbumModeRenderer.h"
#include "src/views/AlbumViewMode.h"
#include "src/views/AlbumViews.h"
#include "src/views/ViewModeId.h"
#include "src/views/ViewModeFactory.h"
#include "src/views/ViewPrinting.h"
#include "src/views/commands/CmdAppMode.h"
#include "src/views/commands/CmdPhotowellInfoModeAreaType.h"
#include "src/views/tools/Tool.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(LumivaultView, BaseView)

BEGIN_MESSAGE_MAP(LumivaultView, ToolRoutingWnd<BaseView>)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_MESSAGE(LumivaultView::ViewQueryMessage, OnViewQuery)
ON_COMMAND(LumivaultView::CancelInPlaceEditCommand, OnCancelInPlaceEdit)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

LumivaultView::LumivaultView()
{
    m_receiverKind = HintReceiverAlbumView;
}

LumivaultView::~LumivaultView()
{
    // A mode that goes with its view is not detached first.
    delete m_mode;
    m_mode = nullptr;
    // Passing null gives back the view's reference to a job that is still set.
    SetPrintInfo(nullptr);
}

void LumivaultView::SetPrintInfo(RefCount* job)
{
    // The new job is counted before the old one is released, so setting the same job again cannot
    // drop its last reference in between.
    if (job != nullptr)
        job->AddRef();
    if (m_printJob != nullptr)
        m_printJob->Release();
    m_printJob = job;
}

void LumivaultView::PrintItems(BOOL showSheet, const ItemList& items, const ItemList& shown, const ItemList& all)
{
    if (ViewPrinting* printing = GetViewPrinting())
        printing->PrintItems(*this, showSheet, items, shown, all);
}

void LumivaultView::PrintProject(BOOL showSheet, AlbumItem* project, const ItemList& shown, const ItemList& all)
{
    if (ViewPrinting* printing = GetViewPrinting())
        printing->PrintProject(*this, showSheet, project, shown, all);
}

void LumivaultView::PrintDesign(int designKind)
{
    if (ViewPrinting* printing = GetViewPrinting())
        printing->PrintDesign(*this, designKind);
}

BOOL LumivaultView::OnPreparePrinting(CPrintInfo* pInfo)
{
    ViewPrinting* printing = GetViewPrinting();
    // Without a printing helper the answer is FALSE, which makes the framework give up the print
    // before OnBeginPrinting.
    return printing != nullptr ? printing->OnPreparePrinting(*this, pInfo) : FALSE;
}

void LumivaultView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (ViewPrinting* printing = GetViewPrinting())
        printing->OnBeginPrinting(*this, pDC, pInfo);
}

void LumivaultView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (ViewPrinting* printing = GetViewPrinting())
        printing->OnPrint(*this, pDC, pInfo);
}

void LumivaultView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (ViewPrinting* printing = GetViewPrinting())
        printing->OnEndPrinting(*this, pDC, pInfo);
}

Tool* LumivaultView::GetRoutedTool() const
{
    return m_mode != nullptr ? m_mode->GetActiveTool() : nullptr;
}

BOOL LumivaultView::GetToolTipText(NMTTDISPINFO* info)
{
    return m_mode != nullptr ? m_mode->GetToolTipText(info) : FALSE;
}

void LumivaultView::SetMode(int modeId)
{
    // Without an information mode in the table its photowell stands in for it.
    if (modeId == ViewModeId::PhotowellInfo && FindModeConstructor(modeId) == nullptr)
        modeId = ViewModeId::PhotowellInfoSwatch;
    if (m_mode != nullptr && m_mode->GetModeId() == modeId)
        return;
    const ModeConstructor construct = FindModeConstructor(modeId);
    if (construct == nullptr)
        return;
    AlbumViewMode* mode = construct();
    // The new mode attaches while the old one still is: its Attach must not lean on the old one.
    if (mode != nullptr)
        mode->Attach(this);
    if (m_mode != nullptr) {
        // The old mode is detached while it is still whole, then deleted, and the pointer is
        // cleared so that nothing reaches it before the new one is stored.
        m_mode->Detach();
        delete m_mode;
        m_mode = nullptr;
    }
    m_mode = mode;
    m_modeActivated = m_mode != nullptr ? TRUE : FALSE;
    if (m_mode != nullptr) {
        // Activation comes after m_mode is stored, so code that asks the view for its mode
        // meanwhile gets the new one. The layout follows, once the mode has been activated.
        m_mode->Activate();
        m_mode->RecalcLayout();
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

CSize LumivaultView::GetVirtualDesktopSize() const
{
    // The virtual desktop spans all monitors, so moving or enlarging the main window needs no new
    // buffer; only a change of the monitor arrangement does.
    return CSize(GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
}

void LumivaultView::EnsureBackBuffer()
{
    CSize size = GetVirtualDesktopSize();
    if (m_bufferFollowsClient) {
        CRect client(0, 0, 0, 0);
        if (GetSafeHwnd() != nullptr)
            GetClientRect(&client);
        size = client.Size();
        if (m_backBuffer) {
            // Each side grows on its own: a buffer of 800 by 600 and a client area of 500 by 700
            // give 800 by 700. A client area that fits inside the buffer gives the buffer's own
            // size, and the test below then keeps it.
            size.cx = std::max(size.cx, m_backBuffer->GetWidth());
            size.cy = std::max(size.cy, m_backBuffer->GetHeight());
        }
    }
    if (m_backBuffer && m_backBuffer->GetWidth() == size.cx && m_backBuffer->GetHeight() == size.cy)
        return;
    // The view lets go of its old buffer before asking for the new one, so it does not hold two
    // large bitmaps at once. A caller that still has a reference keeps the old one alive.
    m_backBuffer = nullptr;
    // A window without a client area, or no window yet, leaves the view with no buffer.
    if (size.cx <= 0 || size.cy <= 0)
        return;
    LtUserMemBitmapPtr buffer = new LtUserMemBitmap;
    // A failed allocation leaves the buffer empty; the next paint tries again.
    if (buffer->Create(size, 24, 1, 1))
        m_backBuffer = buffer;
}

void LumivaultView::OnDraw(CDC* pDC)
{
    // The buffer must be ready before the renderer runs, as the renderer draws in it.
    EnsureBackBuffer();
    if (m_mode != nullptr && m_mode->GetRenderer() != nullptr) {
        m_mode->GetRenderer()->Draw(pDC);
        return;
    }
    // This also covers a mode that has no renderer: OnEraseBkgnd leaves the background alone as
    // soon as there is a mode, so the client area has to be filled here.
    if (pDC != nullptr) {
        CRect client;
        GetClientRect(&client);
        FillRect(pDC->m_hDC, &client, GetSysColorBrush(COLOR_WINDOW));
    }
}

BOOL LumivaultView::OnHint(Hint* hint)
{
    // A hint the base turns down goes no further, and the caller gets FALSE.
    if (!BaseView::OnHint(hint))
        return FALSE;
    // Repainting and delivery are separate decisions: a hint that concerns this mode repaints the
    // view even when the mode does not want it, and a wanted hint is delivered even when it causes
    // no repaint here.
    if (m_mode != nullptr && hint != nullptr && hint->Concerns(HintReceiverAlbumView, m_mode->GetModeId()) &&
        GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
    if (m_mode != nullptr && m_mode->WantsHint(hint))
        m_mode->OnHint(hint);
    // Opening or creating an album does not update the views again the way the start does, so
    // the mode builds its items anew from the album now in the document.
    if (m_mode != nullptr && hint != nullptr &&
        (hint->GetHintId() == HintDocumentOpened || hint->GetHintId() == HintDocumentCreated)) {
        m_mode->Activate();
        m_mode->RecalcLayout();
        if (GetSafeHwnd() != nullptr)
            Invalidate(TRUE);
    }
    return TRUE;
}

void LumivaultView::SetSizing(BOOL sizing)
{
    // The comparison is made before the base call, so it is against the earlier state, and the
    // mode hears only of real changes.
    const BOOL changed = sizing != m_sizing ? TRUE : FALSE;
    BaseView::SetSizing(sizing);
    if (changed && m_mode != nullptr)
        m_mode->OnSizingChanged(sizing);
}

void LumivaultView::OnContextMenu(CMenu** menu, CWnd* window, CPoint* screenPoint, BOOL* show, BOOL* sendCommand)
{
    if (m_mode != nullptr)
        m_mode->OnContextMenu(menu, window, screenPoint, show, sendCommand);
    else if (show != nullptr)
        *show = FALSE;
}

void LumivaultView::OnContextMenuCommand(CMenu* menu, CPoint* screenPoint, UINT command)
{
    if (m_mode != nullptr)
        m_mode->OnContextMenuCommand(menu, screenPoint, command);
}

void LumivaultView::OnContextMenuClosed()
{
    if (m_mode != nullptr)
        m_mode->OnContextMenuClosed();
}

BOOL LumivaultView::PreCreateWindow(CREATESTRUCT& cs)
{
    const BOOL result = BaseView::PreCreateWindow(cs);
    // The style is removed after the base has filled in the structure, so an edge set there goes
    // too and the view has no sunken border.
    cs.dwExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    return result;
}

BOOL LumivaultView::PreTranslateMessage(MSG* pMsg)
{
    // The tool-tip control sees the mouse messages before the base, which may consume them.
    RelayToolTipEvent(pMsg, this, &m_toolTip);
    return BaseView::PreTranslateMessage(pMsg);
}

void LumivaultView::OnInitialUpdate()
{
    BaseView::OnInitialUpdate();
    if (m_mode != nullptr && !m_modeActivated)
        m_mode->Activate();
    m_modeActivated = m_mode != nullptr ? TRUE : FALSE;
    // Views other than the album view stop here; the rest restores the application's mode and must
    // run for one view only.
    if (GetAlbumView() != this)
        return;
    auto* document = dynamic_cast<LumivaultDoc*>(GetDocument());
    CurrentUser* user = document != nullptr ? document->GetUser() : nullptr;
    // Without a document of this type or without a user, the start falls back to the information
    // mode.
    const int modeId = user != nullptr ? user->GetLastAppMode() : ViewModeId::PhotowellInfo;
    Kernel::CPtr<CmdAppMode> command = new CmdAppMode(IDS_APP_MODE, FALSE, modeId);
    command->Do();
    // The Album view starts without an information area.
    if (modeId == ViewModeId::PhotowellInfo) {
        // The active information mode is asked for only after the mode command has run.
        Kernel::CPtr<CmdPhotowellInfoModeAreaType> area =
            new CmdPhotowellInfoModeAreaType(GetActiveInfoMode(), IDS_SET_INFO_AREA_TYPE, FALSE, 0);
        area->Do();
    }
    // The hint is sent last, when the starting mode and its area have been set.
    Hint initialised(HintViewInitialised, HintStepNone, HintReceiverAll, HintModesAny);
    if (document != nullptr)
        document->BroadcastHint(HintBroadcastCode, &initialised);
}

int LumivaultView::OnCreate(LPCREATESTRUCT lpcs)
{
    // The default handling runs first and its result is passed on, since -1 from WM_CREATE ends
    // the creation of the window.
    const int result = static_cast<int>(Default());
    (void)lpcs;
    CreateToolTip();
    return result;
}

void LumivaultView::CreateToolTip()
{
    // TTS_NOPREFIX keeps ampersands in the text as they are, so a caption with one shows in full.
    if (!m_toolTip.Create(this, WS_CHILD | TTS_NOPREFIX))
        return;
    // Long texts break into lines.
    m_toolTip.SetMaxTipWidth(0x7FFF);
    m_toolTip.Activate(TRUE);
}

void LumivaultView::UpdateToolTip()
{
    if (m_toolTip.GetSafeHwnd() == nullptr || m_mode == nullptr)
        return;
    int area = 0;
    CRect rect;
    // Where the mode names no area the tool stays as it is; its rectangle already limits where the
    // tip appears.
    if (!m_mode->GetToolTipArea(&area, &rect))
        return;
    NMTTDISPINFO info{};
    if (!m_mode->GetToolTipText(&info))
        return;
    // The text may come as a pointer or in the structure's own buffer, so both are tried, and it
    // is copied before it is compared and kept.
    const CString text = info.lpszText != nullptr ? CString(info.lpszText) : CString(info.szText);
    if (m_toolTip.GetToolCount() == 0) {
        // The stored text and rectangle change only on the update path, so the next move
        // sets both once more.
        m_toolTip.AddTool(this, text, &rect, ModeToolTipId);
        return;
    }
    // Rectangle and text are compared separately, so a pointer moving within one area does not
    // touch the control on every message.
    if (rect != m_toolTipRect) {
        m_toolTipRect = rect;
        m_toolTip.SetToolRect(this, ModeToolTipId, &rect);
    }
    if (text != m_toolTipText) {
        m_toolTipText = text;
        m_toolTip.UpdateTipText(text, this, ModeToolTipId);
    }
}

void LumivaultView::OnSize(UINT, int, int)
{
    Default();
    if (m_mode == nullptr)
        return;
    // The flag is on only while the mode lays itself out. The earlier value is put back rather
    // than FALSE, so a sizing that SetSizing started is still on afterwards.
    const BOOL previous = m_sizing;
    m_sizing = TRUE;
    m_mode->RecalcLayout();
    m_sizing = previous;
}

BOOL LumivaultView::OnEraseBkgnd(CDC*)
{
    // Claiming the background as erased avoids a flash of the window colour before OnDraw covers
    // it.
    if (m_mode != nullptr)
        return TRUE;
    return static_cast<BOOL>(Default());
}

void LumivaultView::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    Default();
    // Every scroll message sets the flag before the mode handles it, the closing SB_ENDSCROLL too,
    // so the mode still sees a scroll in progress during that last call. The flag goes off only
    // afterwards.
    SetHorzScrolling(TRUE);
    if (m_mode != nullptr)
        m_mode->OnHScroll(nSBCode);
    if (nSBCode == SB_ENDSCROLL)
        SetHorzScrolling(FALSE);
}

void LumivaultView::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    Default();
    // The same order as for the horizontal bar: on, the mode's turn, then off at the end of the
    // scroll.
    SetVertScrolling(TRUE);
    if (m_mode != nullptr)
        m_mode->OnVScroll(nSBCode);
    if (nSBCode == SB_ENDSCROLL)
        SetVertScrolling(FALSE);
}

LRESULT LumivaultView::OnViewQuery(WPARAM, LPARAM)
{
    return 1;
}

void LumivaultView::OnMouseMove(UINT nFlags, CPoint point)
{
    ToolRoutingWnd::OnMouseMove(nFlags, point);
    UpdateToolTip();
}

void LumivaultView::OnCaptureChanged(CWnd* pWnd)
{
    ToolRoutingWnd::OnCaptureChanged(pWnd);
    // A scroll cut short by the loss of capture may get no SB_ENDSCROLL, so both flags are cleared
    // here. The repaint then draws the view with scrolling off.
    if (m_horzScrolling || m_vertScrolling) {
        m_horzScrolling = FALSE;
        m_vertScrolling = FALSE;
        Invalidate(TRUE);
    }
}

void LumivaultView::OnCancelInPlaceEdit()
{
    // The album is not served in place to other programs here, so there is nothing to leave.
}

LRESULT LumivaultView::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    CString text;
    // Only a view whose direct parent is a frame window shows the mode's text; elsewhere the cast
    // gives null and the text is dropped.
    if (m_mode != nullptr && m_mode->GetStatusText(text))
        if (auto* frame = dynamic_cast<CFrameWnd*>(GetParent()))
            frame->SetMessageText(text);
    return 0;
}

void LumivaultView::OnSetFocus(CWnd* pOldWnd)
{
    Default();
    if (m_mode != nullptr)
        m_mode->OnSetFocus(pOldWnd);
}

void LumivaultView::OnKillFocus(CWnd* pNewWnd)
{
    Default();
    if (m_mode != nullptr)
        m_mode->OnKillFocus(pNewWnd);
    // The tool is looked up after the mode's turn, so if the mode changed its tool on losing
    // focus, the current one is told.
    if (Tool* tool = GetRoutedTool())
        tool->OnKillFocus(pNewWnd);
}
