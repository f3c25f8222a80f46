/*
 * Links documents, views and frames, routes commands among them, and runs the frame's layout and
 * message line. Creating a frame leads through OnCreate and OnCreateClient to CreateView, which
 * attaches the view to its document before making its window; InitialUpdateFrame then picks the
 * active view, where command routing starts. Document and view point at each other, and both
 * destructors undo the link. Menu and bar work goes through the functions held in g_frameServices,
 * which are shared by all frames.
 */
#include "platform/ui/DocView.h"

#include <algorithm>

#include "platform/ui/Activation.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

CDocument::~CDocument()
{
    // The views are not deleted here. Clearing their pointers keeps ~CView from calling into a
    // document that is gone.
    for (CView* view : m_viewList)
        view->m_pDocument = nullptr;
}

void CDocument::AddView(CView* pView)
{
    if (pView == nullptr || std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end())
        return;
    // A view belongs to one document at a time, so it leaves the old list before it joins the new
    // one.
    if (pView->m_pDocument != nullptr)
        pView->m_pDocument->RemoveView(pView);
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    auto found = std::find(m_viewList.begin(), m_viewList.end(), pView);
    if (found == m_viewList.end())
        return;
    m_viewList.erase(found);
    pView->m_pDocument = nullptr;
}

CView::~CView()
{
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

int CView::OnMouseActivate(CWnd*, UINT, UINT)
{
    // The default handling decides first; when it refuses activation, the focus stays where it is.
    const int answer = static_cast<int>(Default());
    if (answer == MA_NOACTIVATE || answer == MA_NOACTIVATEANDEAT)
        return answer;
    const HWND focus = ::GetFocus();
    // Focus already on a child of the view is kept, so a click does not take it from an inner
    // control.
    if (focus != m_hWnd && !::IsChild(m_hWnd, focus))
        SetFocus();
    return answer;
}

void CView::OnInitialUpdate()
{
    Invalidate(TRUE);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) ? TRUE : FALSE;
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    return m_pViewActive != nullptr ? m_pViewActive->GetDocument() : nullptr;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view passes the command on to its document itself, so the document comes before the
    // frame without being named here. The first target that handles the command ends the route.
    if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) ? TRUE : FALSE;
}

namespace {

FrameHostServices g_frameServices;

} // namespace

void SetFrameHostServices(const FrameHostServices& services)
{
    if (services.updatePopup != nullptr)
        g_frameServices.updatePopup = services.updatePopup;
    if (services.barVisibility != nullptr)
        g_frameServices.barVisibility = services.barVisibility;
    if (services.showBar != nullptr)
        g_frameServices.showBar = services.showBar;
}

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_MENUSELECT()
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_INITMENUPOPUP()
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
END_MESSAGE_MAP()

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    // The window menu's commands are the system's own.
    if (bSysMenu || pPopupMenu == nullptr || g_frameServices.updatePopup == nullptr)
        return;
    g_frameServices.updatePopup(*this, pPopupMenu, m_bAutoMenuEnable);
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    // Without the service the answer is -1, the same as for a frame that has no such bar. FALSE
    // then lets ON_COMMAND_EX pass the command on; otherwise the visibility is flipped.
    const int visible = g_frameServices.barVisibility != nullptr ? g_frameServices.barVisibility(*this, nID) : -1;
    if (visible < 0 || g_frameServices.showBar == nullptr)
        return FALSE;
    g_frameServices.showBar(*this, nID, visible == 0 ? TRUE : FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    const int visible =
        g_frameServices.barVisibility != nullptr ? g_frameServices.barVisibility(*this, pCmdUI->m_nID) : -1;
    if (visible < 0) {
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck(visible);
}

void CFrameWnd::OnSize(UINT nType, int, int)
{
    // A minimized frame has no useful client area, so the children keep their places until the
    // next other size.
    Default();
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving children can cause further size messages; the flag stops a nested call from laying
    // out again with the work half done.
    if (m_hWnd == nullptr || m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    AFX_SIZEPARENTPARAMS layout;
    GetClientRect(&layout.rect);
    std::vector<HWND> children;
    CWnd* leftOver = nullptr;
    constexpr int kMenuBarId = 0xE810;
    // The window order is kept, except that the menu bar goes to the front and the pane is set
    // aside: ids 0xE801, 0xE900, 0xE810 give the list 0xE810, 0xE801, with 0xE900 as leftOver. The
    // handles are collected first, so the walk is over before any bar is moved.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const int id = ::GetDlgCtrlID(child);
        if (id == AFX_IDW_PANE_FIRST)
            leftOver = CWnd::FromHandlePermanent(child);
        else
            children.insert(id == kMenuBarId ? children.begin() : children.end(), child);
    }
    // The bars share one layout structure, each taking its part from what the ones before it left,
    // so the order of the list decides who lies outermost.
    for (HWND child : children)
        ::SendMessage(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    if (leftOver != nullptr) {
        const RECT& r = layout.rect;
        // Bars may take more than there is: with left 120 and right 100 the width becomes 0, not
        // -20.
        leftOver->MoveWindow(r.left, r.top, std::max(0, static_cast<int>(r.right - r.left)),
                             std::max(0, static_cast<int>(r.bottom - r.top)));
    }
    m_bInRecalcLayout = FALSE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    CString title;
    if (title.LoadString(nIDResource)) {
        // Only the part before the first line break is the title: "Album\nPhoto" gives "Album".
        const int end = title.Find(u'\n');
        if (end >= 0)
            title = title.Left(end);
    }
    // PreCreateWindow overrides choose the real place and size.
    return CreateEx(0, nullptr, title, dwDefaultStyle, 0, 0, 640, 480, pParentWnd->GetSafeHwnd(),
                    nullptr, pContext);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (Default() == -1)
        return -1;
    // This is the pContext that LoadFrame gave to CreateEx; it may be null.
    auto* context = static_cast<CCreateContext*>(lpcs != nullptr ? lpcs->lpCreateParams : nullptr);
    if (!OnCreateClient(lpcs, context))
        return -1;
    // Posted: the message line is made after this, by the frame's own creation.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // A frame without a view class is valid and is created without a view, so this counts as
    // success.
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return TRUE;
    return CreateView(pContext) != nullptr ? TRUE : FALSE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    // The derivation check must come first, as the static_cast below relies on it.
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr ||
        !pContext->m_pNewViewClass->IsDerivedFrom(RUNTIME_CLASS(CWnd)))
        return nullptr;
    auto* view = static_cast<CWnd*>(pContext->m_pNewViewClass->CreateObject());
    if (view == nullptr)
        return nullptr;
    // Attached before Create, so that the view's creation handlers can already reach the document.
    // If Create fails, deleting the view takes it off the document's list again.
    if (auto* asView = dynamic_cast<CView*>(view); asView != nullptr && pContext->m_pCurrentDoc != nullptr)
        pContext->m_pCurrentDoc->AddView(asView);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, this, nID)) {
        delete view;
        return nullptr;
    }
    return view;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible)
{
    // An active view set earlier is kept; otherwise the pane child is taken if it is a CView.
    if (m_pViewActive == nullptr)
        if (auto* view = dynamic_cast<CView*>(GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE)))
            SetActiveView(view);
    if (bMakeVisible) {
        // The views update before the frame appears. With bMakeVisible FALSE neither step runs
        // here, and only the active view has been chosen.
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        ShowWindow(SW_SHOW);
    }
}

namespace {

// Menu item flags of WM_MENUSELECT that name no command.
constexpr UINT kMenuPopupFlag = 0x0010;
constexpr UINT kMenuSeparatorFlag = 0x0800;
constexpr UINT kMenuClosedFlags = 0xFFFF;

} // namespace

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    // Null becomes an empty text, because a zero lParam would mean that wParam names the string.
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText != nullptr ? lpszText : u""));
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SendMessage(WM_SETMESSAGESTRING, nID, 0);
}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    rMessage.Empty();
    if (!rMessage.LoadString(nID))
        return;
    const int lineBreak = rMessage.Find(u'\n');
    if (lineBreak >= 0)
        rMessage = rMessage.Left(lineBreak);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    const UINT previous = m_nIDLastMessage;
    if (CWnd* bar = GetMessageBar()) {
        CString text;
        if (lParam != 0)
            text = reinterpret_cast<LPCTSTR>(lParam);
        else if (wParam != 0)
            GetMessageString(static_cast<UINT>(wParam), text);
        bar->SetWindowText(text);
    }
    // Both ids are set together, so idle time sees no difference and leaves the new line alone.
    // For a text passed with wParam 0 both become 0, and the text stays until another message or a
    // menu selection replaces it. This happens even without a status bar.
    m_nIDLastMessage = static_cast<UINT>(wParam);
    m_nIDTracking = static_cast<UINT>(wParam);
    return previous;
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    // The closed case must be tested first: 0xFFFF also contains the bits 0x0010 and 0x0800 and
    // would otherwise count as a pop-up or separator, giving an empty line instead of the idle
    // text.
    if (nFlags == kMenuClosedFlags && hSysMenu == nullptr)
        m_nIDTracking = AFX_IDS_IDLEMESSAGE;
    else if (nItemID == 0 || (nFlags & (kMenuPopupFlag | kMenuSeparatorFlag)) != 0)
        m_nIDTracking = 0;
    else
        m_nIDTracking = nItemID;
    // The line follows the highlight at once, not only when the menu's loop next idles.
    if (m_nIDTracking != m_nIDLastMessage)
        SetMessageText(m_nIDTracking);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // Catches a change of m_nIDTracking made without sending the message; the handler then makes
    // the ids equal, so later idle calls do nothing.
    if (m_nIDTracking != m_nIDLastMessage)
        SetMessageText(m_nIDTracking);
    return 0;
}
