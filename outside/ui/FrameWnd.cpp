// The UI library's frame over the layer's frame window: resources by id, accelerators, title,
// the close question and self-deletion; when the application's main frame goes the program
// leaves its message loop.
#include "outside/ui/FrameWnd.h"

#include <set>

#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Icons.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/menus/Accelerators.h"
#include "platform/uihost/menus/Menu.h"

IMPLEMENT_DYNAMIC(OUIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(OUIFrameWnd, CFrameWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

OUIFrameWnd::~OUIFrameWnd()
{
    // The table is held for the frame's whole life, since PreTranslateMessage uses it for each key
    // message.
    if (m_hAccelTable != nullptr)
        DestroyAcceleratorTable(m_hAccelTable);
}

BOOL OUIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // Set before the base call below, because the window is created in there and OnCreate reads
    // this id to load the menu.
    m_nIDResource = nIDResource;
    // A table already loaded is kept, so a repeated call does not leak it.
    if (m_hAccelTable == nullptr)
        m_hAccelTable = LoadAccelerators(nullptr, MAKEINTRESOURCE(nIDResource));
    if (m_strTitle.LoadString(nIDResource)) {
        // Only the first line of the string serves as title: "Name\nType" becomes "Name".
        const int end = m_strTitle.Find(u'\n');
        if (end >= 0)
            m_strTitle = m_strTitle.Left(end);
    }
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // The frame shows the icon of its resource id, big and small.
    HINSTANCE module = AfxGetInstanceHandle();
    SetIcon(LoadIcon(module, MAKEINTRESOURCE(nIDResource)), TRUE);
    // LR_SHARED leaves the icon to the system, so the frame must not destroy it.
    SetIcon(static_cast<HICON>(LoadImage(module, MAKEINTRESOURCE(nIDResource), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                         GetSystemMetrics(SM_CYSMICON), LR_SHARED)),
            FALSE);
    return TRUE;
}

LPCTSTR OUIFrameWnd::RegisterFrameClass(LPCTSTR className)
{
    // The set keeps each name for the rest of the program, and its elements never move, so the
    // returned pointer stays valid. A repeated name gives the same pointer.
    static std::set<CString> names;
    if (className == nullptr || *className == 0)
        return nullptr;
    const CString& name = *names.insert(CString(className)).first;
    WNDCLASS info;
    if (!GetClassInfo(nullptr, name, &info)) {
        // Copies the settings of a general window class and registers them again under the wanted
        // name.
        GetClassInfo(nullptr, AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                                  GetSysColorBrush(COLOR_BTNFACE)), &info);
        info.lpszClassName = name;
        RegisterClass(&info);
    }
    return name;
}

BOOL OUIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // With a table and a window, key messages end here: one that matches no accelerator returns
    // FALSE without going to the base class. Other messages take the base path.
    if (pMsg != nullptr && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable != nullptr &&
        m_hWnd != nullptr)
        return TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg) != 0 ? TRUE : FALSE;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

void OUIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // Either the style or the argument is enough to go on; the title is left alone only when both
    // are missing.
    if ((GetStyle() & FWS_ADDTOTITLE) == 0 && !bAddToTitle)
        return;
    UpdateFrameTitleForDocument(nullptr);
}

void OUIFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString title = m_strTitle;
    // Document "Plan" and application title "Name" give "Plan - Name"; a null or empty document
    // name gives "Name".
    if (lpszDocName != nullptr && *lpszDocName != 0)
        title = CString(lpszDocName) + u" - " + m_strTitle;
    CString current;
    GetWindowText(current);
    // Idle updates come through here again and again, so the window text is set only when it
    // differs.
    if (current != title)
        SetWindowText(title);
}

int OUIFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // The menu is there before anything created below looks at it.
    if (m_nIDResource != 0 && ::GetMenu(m_hWnd) == nullptr)
        if (HMENU menu = ::LoadMenu(nullptr, MAKEINTRESOURCE(m_nIDResource)))
            ::SetMenu(m_hWnd, menu);
    return CFrameWnd::OnCreate(lpcs);
}

void OUIFrameWnd::OnDestroy()
{
    // The menu is detached before it is destroyed, because a window destroys the menu still
    // attached to it and this one would go twice.
    if (HMENU menu = ::GetMenu(m_hWnd)) {
        ::SetMenu(m_hWnd, nullptr);
        ::DestroyMenu(menu);
    }
    Default();
}

BOOL OUIFrameWnd::CanCloseFrame()
{
    return TRUE;
}

void OUIFrameWnd::OnClose()
{
    // A refusal simply returns; the base handler is not called, so the window stays.
    if (!CanCloseFrame())
        return;
    DestroyWindow();
}

LRESULT OUIFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    if ((GetStyle() & FWS_ADDTOTITLE) != 0)
        OnUpdateFrameTitle(TRUE);
    return CFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
}

void OUIFrameWnd::PostNcDestroy()
{
    // The application's pointer is cleared before the object may be deleted below, so it never
    // points at a dead frame. Other frames close without ending the message loop.
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // Has to stay the last step, as no member may be touched afterwards. With m_bAutoDelete set
    // the frame must have been made with new; clear it for a frame owned elsewhere.
    if (m_bAutoDelete)
        delete this;
}
