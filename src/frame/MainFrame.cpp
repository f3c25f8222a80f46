// The main frame: creation in its fixed steps, broadcast-first command routing, placement kept
// in the registry, the close sequence and the desktop session's end.
#include "src/frame/MainFrame.h"

#include "src/frame/StatusNavigator.h"

#include <algorithm>
#include <cstring>

#include "outside/common/AppRegistry.h"
#include "outside/common/SingleInstance.h"
#include "outside/ui/MenuMgr.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/WindowPlacement.h"
#include "platform/uihost/menus/Accelerators.h"
#include "platform/uihost/menus/Menu.h"
#include "resources/ResourceIds.h"
#include "src/base/AppHelpers.h"
#include "src/document/CmdItemLock.h"
#include "src/document/DocManager.h"
#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/ContextControlBar.h"
#include "src/frame/StatusNavigator.h"
#include "src/settings/CurrentUser.h"
#include "src/items/AlbumItem.h"
#include "src/tags/menu/TagMenu.h"
#include "src/views/AlbumViews.h"
#include "src/views/BaseView.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"

IMPLEMENT_DYNCREATE(MainFrame, OUIFrameWnd)
IMPLEMENT_DYNCREATE(MainFrameDockBar, OUIDockBar)

BEGIN_MESSAGE_MAP(MainFrameDockBar, OUIDockBar)
ON_WM_PAINT()
END_MESSAGE_MAP()

void MainFrameDockBar::OnPaint()
{
    // Must be made even for a plain fill: it validates the update region, without which Windows
    // would go on sending WM_PAINT.
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    // A system colour brush belongs to the system and is not deleted.
    FillRect(dc.m_hDC, &client, GetSysColorBrush(COLOR_BTNFACE));
}

namespace {

// The frame constructed last. The destructor clears it only while it still points to the frame
// being destroyed.
MainFrame* g_pMainFrame = nullptr;
MainFrameAppSeam g_defaultSeam;
MainFrame::PropertiesBarMaker g_propertiesBarMaker = nullptr;
// Never null, because SetAppSeam puts the default in place of null; GetAppSeam relies on that and
// dereferences it unchecked.
MainFrameAppSeam* g_pAppSeam = &g_defaultSeam;

constexpr DWORD kLabelStyle = OUI_TBSTYLE_TEXT;
constexpr UINT kSysCommandMinimize = 0xF020;
constexpr UINT kSysCommandMaximize = 0xF030;
constexpr UINT kSysCommandRestore = 0xF120;
constexpr UINT kDebugMenuTextLimit = 1024;
// Windows keep their coordinates in 16 bits; a stored rectangle beyond that is not a placement.
constexpr LONG kLargestPlacementSide = 32767;

// The range takes in key presses, releases, characters and their system-key forms. A null message
// counts as no key.
bool IsKeyMessage(const MSG* pMsg)
{
    return pMsg != nullptr && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST;
}

} // namespace

// Only the buttons that carry a text are described here; back and forward appear in ToolBarEntries
// alone. The entry without a class closes the table.
const OUIBtnMapEntry MainToolBarButtons[] = {
    {RUNTIME_CLASS(OUISpecificTextToolBarButton), ID_GET_MEDIA, kLabelStyle, IDS_GET_MEDIA, {}},
    {RUNTIME_CLASS(OUISpecificTextToolBarButton), ID_FIX_AND_ENHANCE, kLabelStyle, IDS_FIX_AND_ENHANCE, {}},
    {RUNTIME_CLASS(OUISpecificTextToolBarButton), ID_CREATE_AND_SHARE, kLabelStyle, IDS_CREATE_AND_SHARE, {}},
    {RUNTIME_CLASS(OUISpecificTextToolBarButton), ID_PHOTO_SEARCH, kLabelStyle, IDS_SEARCH, {}},
    {RUNTIME_CLASS(OUISpecificTextToolBarButton), ID_DISPLAY_PROPERTIES, kLabelStyle, IDS_DISPLAY, {}},
    {RUNTIME_CLASS(OUISpecificTextToolBarButton), ID_EDIT_UNDO, kLabelStyle, IDS_UNDO, {}},
    {RUNTIME_CLASS(OUISpecificTextToolBarButton), ID_EDIT_REDO, kLabelStyle, IDS_REDO, {}},
    {nullptr, 0, 0, 0, {}},
};

// The index goes to RegisterDefaultMenu along with the name, so this order has to stay in step
// with the menus in IDR_CONTEXT_MENUS. Entries 0 and 1 are also fetched by position, for the
// frame's own menu and the album view's.
const char16_t* const MainFrame::ContextMenuName[MainFrame::ContextMenuCount] = {
    u"Frame",       u"View",        u"Sort",     u"SlideShow",         u"PhotowellItem",   u"Photowell",
    u"MonthMode",   u"TagCtrl",     u"AddPhotos", u"RichEditCtrl",     u"RichDiaryEditCtrl", u"DateCtrl",
    u"FullScreen",  u"DisplayMenu", u"FolderCtrl", u"FolderModeItem",  u"TimelineModeItem",
};

// Back and forward, then the task buttons, undo and redo, and the display button.
const UINT MainFrame::ToolBarEntries[MainFrame::ToolBarEntryCount] = {
    ID_VIEW_BACK, ID_VIEW_FORWARD, ID_SEPARATOR, ID_GET_MEDIA, ID_FIX_AND_ENHANCE, ID_CREATE_AND_SHARE, ID_PHOTO_SEARCH,
    ID_SEPARATOR, ID_EDIT_UNDO, ID_EDIT_REDO, ID_SEPARATOR, ID_DISPLAY_PROPERTIES};

// The developer commands are listed as several ranges because their ids are not treated as one
// block. The tag menu range runs to 999 past the first detach command, so ids lying between the
// two families get the same update handler.
BEGIN_MESSAGE_MAP(MainFrame, OUIFrameWnd)
ON_WM_DEVICECHANGE()
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_SYSCOLORCHANGE()
ON_WM_GETMINMAXINFO()
ON_WM_ENTERSIZEMOVE()
ON_WM_EXITSIZEMOVE()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_WM_CONTEXTMENU()
ON_WM_KILLFOCUS()
ON_WM_SYSCOMMAND()
ON_WM_QUERYENDSESSION()
ON_WM_ENDSESSION()
ON_COMMAND_RANGE(ID_DEBUG_TOGGLE_READ_LOCK, ID_DEBUG_TOGGLE_WRITE_LOCK, OnDeveloperCommand)
ON_COMMAND_RANGE(ID_DEBUG_XML_TO_AXML, ID_DEBUG_XML_TO_AXML, OnDeveloperCommand)
ON_COMMAND_RANGE(ID_DEBUG_DZC_OUTPUT, ID_DEBUG_DZC_OUTPUT, OnDeveloperCommand)
ON_COMMAND_RANGE(ID_DEBUG_DZC_VIEWPORT, ID_DEBUG_JPGLIB, OnDeveloperCommand)
ON_COMMAND_RANGE(ID_DEBUG_FILE, ID_DEBUG_FILE, OnDeveloperCommand)
ON_COMMAND_RANGE(ID_DEBUG_INIT, ID_DEBUG_DEFRAG, OnDeveloperCommand)
ON_UPDATE_COMMAND_UI_RANGE(TagMenuCommandFirst, TagDetachMenuCommandFirst + 999, OnUpdateTagMenuCommand)
END_MESSAGE_MAP()

MainFrame::MainFrame()
{
    // From here on GetMainFrame answers with this frame, though its window does not exist yet.
    g_pMainFrame = this;
    m_cmdGrpMgr.AddBroadcast(LoadResString(IDS_MENU_TOOLBAR_COMMAND_GROUP), this, 1);
}

MainFrame::~MainFrame()
{
    // Withdrawn first, so that the progress threads stop asking about a frame that is being taken
    // apart.
    m_progressSite.Detach();
    // The menus stop showing the frame's images before they go.
    if (OUIMenuMgr::Instance()->GetBitmapManager() == &m_menuBitmaps)
        OUIMenuMgr::Instance()->SetBitmapManager(nullptr);
    // The global host is released before its object goes, and only if it is still this one, so
    // another frame's registration survives.
    if (GetPropertiesBarHost() == this)
        SetPropertiesBarHost(nullptr);
    delete m_pPropertiesBar;
    m_pPropertiesBar = nullptr;
    // The cast needs the living object, so the comparison has to come before the delete. Without a
    // bar the cast gives null, and setting a null host to null again changes nothing.
    if (GetContextModeHost() == dynamic_cast<ContextModeHost*>(m_pContextBar))
        SetContextModeHost(nullptr);
    delete m_pContextBar;
    m_pContextBar = nullptr;
    // Targets still listed belong to the frame now; taking each out first keeps this loop finite
    // even for a target that does not remove itself.
    while (!m_commandTargets.empty()) {
        OUICmdTarget* target = m_commandTargets.front();
        m_commandTargets.erase(m_commandTargets.begin());
        delete target;
    }
    // Only a document that still reports to this frame is cut loose; one attached to another frame
    // since then keeps its links.
    if (m_pDocument != nullptr && m_pDocument->GetHintFrame() == this) {
        m_pDocument->SetHintFrame(nullptr);
        m_pDocument->SetStatusSink(nullptr);
    }
    if (g_pMainFrame == this)
        g_pMainFrame = nullptr;
}

MainFrame* MainFrame::GetMainFrame()
{
    return g_pMainFrame;
}

void MainFrame::SetAppSeam(MainFrameAppSeam* seam)
{
    g_pAppSeam = seam != nullptr ? seam : &g_defaultSeam;
}

MainFrameAppSeam& MainFrame::GetAppSeam()
{
    return *g_pAppSeam;
}

// --- command targets ---

BOOL MainFrame::AddCommandTarget(OUICmdTarget* target)
{
    // A target may be listed only once, because the destructor deletes what is listed and a second
    // entry would be deleted twice. Null and repeated targets are ignored, and the answer is TRUE
    // even so.
    if (target != nullptr && !HasCommandTarget(target))
        m_commandTargets.push_back(target);
    return TRUE;
}

// Taking a target out also takes it away from the destructor, so the caller has to see to its
// deletion. FALSE means it was not listed.
BOOL MainFrame::RemoveCommandTarget(OUICmdTarget* target)
{
    auto found = std::find(m_commandTargets.begin(), m_commandTargets.end(), target);
    if (found == m_commandTargets.end())
        return FALSE;
    m_commandTargets.erase(found);
    return TRUE;
}

BOOL MainFrame::HasCommandTarget(const OUICmdTarget* target) const
{
    return std::find(m_commandTargets.begin(), m_commandTargets.end(), target) != m_commandTargets.end() ? TRUE
                                                                                                           : FALSE;
}

BOOL MainFrame::CreateCommandTargets()
{
    return GetAppSeam().CreateCommandTargets(*this);
}

// --- routing and keys ---

BOOL MainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A command handled by the reflection ends here; the frame's ordinary route is tried only when
    // nobody took it.
    if (ReflectOnCmdMsg(nID, nCode, pExtra, pHandlerInfo, this))
        return TRUE;
    return OUIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// FALSE leaves the message to normal dispatch. Returning before the base class matters, as that is
// where keys would be turned into accelerator commands.
BOOL MainFrame::PreTranslateMessage(MSG* pMsg)
{
    // Keys go to the focused control untranslated while a dialog has the frame or a name is
    // edited in place.
    if (IsKeyMessage(pMsg) && (IsMainFrameDisabled() || GetAppSeam().IsInPlaceEditActive()))
        return FALSE;
    return OUIFrameWnd::PreTranslateMessage(pMsg);
}

// TRUE means the key has become a command and must not be dispatched as a key as well.
BOOL MainFrame::TranslateMainAccelerator(MSG* pMsg)
{
    if (!IsKeyMessage(pMsg) || !IsWindowEnabled() || GetAppSeam().IsInPlaceEditActive() ||
        GetDefaultAccelerator() == nullptr)
        return FALSE;
    return TranslateAccelerator(m_hWnd, GetDefaultAccelerator(), pMsg) != 0 ? TRUE : FALSE;
}

// The return value says whether there is a frame to ask, and the parameter carries the answer.
// Without a frame the parameter is left untouched; a failed placement query counts as not
// minimised.
BOOL MainFrame::IsMinimized(BOOL& minimized)
{
    if (g_pMainFrame == nullptr)
        return FALSE;
    WINDOWPLACEMENT placement;
    minimized = FALSE;
    if (::GetWindowPlacement(g_pMainFrame->m_hWnd, &placement))
        minimized = placement.showCmd == SW_SHOWMINIMIZED || placement.showCmd == SW_MINIMIZE ? TRUE : FALSE;
    return TRUE;
}

// --- window creation ---

CRect MainFrame::GetInitialRect()
{
    OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot);
    std::vector<BYTE> value;
    // SaveFrameState stores the raw structure, so only a value of exactly its size is read back.
    if (registry != nullptr && registry->Get(nullptr, LoadResString(IDS_MAINFRAME_PLACEMENT), value) &&
        value.size() == sizeof(WINDOWPLACEMENT)) {
        WINDOWPLACEMENT placement;
        std::memcpy(&placement, value.data(), sizeof(placement));
        const RECT& r = placement.rcNormalPosition;
        const LONG width = r.right - r.left;
        const LONG height = r.bottom - r.top;
        // Left 100 and right 1100 give a usable width of 1000, while equal or swapped edges give
        // zero or less. Any side out of range drops the whole stored value, its show command
        // included.
        if (width > 0 && height > 0 && width <= kLargestPlacementSide && height <= kLargestPlacementSide) {
            // Kept for InitialUpdateFrame, which uses it for the first showing of the frame.
            GetAppSeam().SetShowCommand(static_cast<int>(placement.showCmd));
            return CRect(r);
        }
    }
    // SM_CYFULLSCREEN measures the client area of a full-screen window, without its caption, so
    // the caption is added: 1017 + 23 gives a window 1040 high.
    return CRect(0, 0, GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN) + GetSystemMetrics(SM_CYCAPTION));
}

BOOL MainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // A second copy of the program finds this window by its class name.
    if (LPCTSTR className = RegisterFrameClass(OCSingleInstance::Instance()->GetClassName()))
        cs.lpszClass = className;
    const CRect rect = GetInitialRect();
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.Width();
    cs.cy = rect.Height();
    return OUIFrameWnd::PreCreateWindow(cs);
}

BOOL MainFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    // Attached before the base class makes the client window, so the document already knows its
    // frame when the views come up.
    if (pContext != nullptr)
        if (auto* document = dynamic_cast<LumivaultDoc*>(pContext->m_pCurrentDoc))
            AttachDocument(document);
    return OUIFrameWnd::OnCreateClient(lpcs, pContext);
}

void MainFrame::AttachDocument(LumivaultDoc* document)
{
    m_pDocument = document;
    document->SetHintFrame(this);
    // Loading and saving show their progress on the bar of whichever main frame there is then.
    document->SetStatusSink([](const StatusInfo& info) {
        // The callback holds no pointer to this frame; once no frame is left, a report is dropped.
        if (MainFrame* frame = GetMainFrame())
            frame->GetStatusBar()->SetStatus(info);
    });
}

// The steps stop at the first that fails, and -1 makes the window's creation fail with it. Nothing
// is undone here: bars and targets made so far are held in members and deleted by the destructor.
int MainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (OUIFrameWnd::OnCreate(lpcs) == -1 || !CreateCommandTargets() || !CreateStatusBar() || !CreateBars())
        return -1;
    RegisterContextMenus();
    RemoveDebugMenu();
    AddMenuBitmaps();
    ConnectPhotoEditor();
    // Has to follow CreateBars, since the stored state is applied to bars that exist.
    LoadBarState();
    m_progressSite.Attach(m_hWnd);
    return 0;
}

std::unique_ptr<CWnd> MainFrameStatusBar::CreateNavigator()
{
    return std::make_unique<StatusNavigator>();
}

BOOL MainFrame::CreateStatusBar()
{
    // A repeated call keeps the existing bar and counts as success.
    if (m_statusBar.m_hWnd != nullptr)
        return TRUE;
    return m_statusBar.Create(this);
}

BOOL MainFrame::CreateBars()
{
    EnableDocking(CBRS_ALIGN_ANY);
    m_toolBarBitmaps.AddToolbarBitmaps(IDR_MAINFRAME);
    m_toolBarManager.Create(this, MainToolBarButtons, 0, 1);
    m_toolBarManager.SetBitmapManager(&m_toolBarBitmaps);
    // The definition must come before CreateDefinedToolBars, which makes the bar from it;
    // GetToolBar can find it only after that.
    m_toolBarManager.DefineDefaultToolBar(ToolBarId, IDS_TOOLS_BAR, ToolBarEntryCount, ToolBarEntries, CBRS_ALIGN_ANY,
                                          AFX_IDW_DOCKBAR_TOP, {0, 1, 1, 1, 0, 1, 1});
    m_toolBarManager.CreateDefinedToolBars();
    OUIToolBar* toolBar = GetToolBar();
    if (toolBar == nullptr)
        return FALSE;
    toolBar->EnableFloating(FALSE);
    toolBar->SetDrawBorders(false);
    // Neither moves nor sizes the bar: SWP_FRAMECHANGED makes it work out its frame anew now that
    // the borders are off.
    toolBar->SetWindowPos(nullptr, 0, 0, 0, 0,
                          SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
    if (!CreateContextBar() || !CreatePropertiesBar())
        return FALSE;
    RecalcLayout(TRUE);
    return TRUE;
}

BOOL MainFrame::CreateContextBar()
{
    auto* bar = new ContextControlBar(m_nContextBarHeight);
    // Stored before Create is tried, so the destructor deletes the bar even when Create fails.
    m_pContextBar = bar;
    if (!bar->Create(ContextBarId, LoadResString(IDS_CONTEXT_TOOLS), this, CSize(0, m_nContextBarHeight), 0, 0, 0,
                     WS_CHILD | CBRS_TOP))
        return FALSE;
    bar->EnableFloating(FALSE);
    bar->EnableDocking(CBRS_ALIGN_TOP);
    DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
    // Context 0 shows no pages, and so no bar.
    ShowControlBar(bar, FALSE, FALSE);
    // Registered only after the bar has been created, so a failed bar never becomes the host.
    SetContextModeHost(bar);
    return TRUE;
}

void MainFrame::SetPropertiesBarMaker(PropertiesBarMaker maker)
{
    // Has to be set before the frame's window is created: CreatePropertiesBar reads it during
    // OnCreate and does not come back to it.
    g_propertiesBarMaker = maker;
}

BOOL MainFrame::CreatePropertiesBar()
{
    // Having no maker counts as success, so m_pPropertiesBar can stay null for the frame's whole
    // life and its users must check it.
    if (g_propertiesBarMaker == nullptr)
        return TRUE;
    OUIControlBar* bar = g_propertiesBarMaker();
    m_pPropertiesBar = bar;
    // Hidden until "Photo Information" shows it.
    if (!bar->Create(PropertiesBarId, LoadResString(IDS_PHOTO_INFORMATION), this, CSize(100, 75), 0, 0, 0,
                     WS_CHILD | CBRS_RIGHT | CBRS_SIZE_DYNAMIC))
        return FALSE;
    bar->EnableDocking(CBRS_ALIGN_RIGHT);
    DockControlBar(bar, AFX_IDW_DOCKBAR_RIGHT);
    ShowControlBar(bar, FALSE, FALSE);
    SetPropertiesBarHost(this);
    RecalcLayout(TRUE);
    return TRUE;
}

BOOL MainFrame::IsPropertiesBarShown() const
{
    // Tests the bar's own style bit, which stays set while the frame around it is hidden;
    // IsWindowVisible would say no then.
    return m_pPropertiesBar != nullptr && m_pPropertiesBar->GetSafeHwnd() != nullptr &&
                   (m_pPropertiesBar->GetStyle() & WS_VISIBLE) != 0
               ? TRUE
               : FALSE;
}

void MainFrame::ShowPropertiesBar(BOOL show)
{
    if (m_pPropertiesBar != nullptr)
        ShowControlBar(m_pPropertiesBar, show, FALSE);
}

void MainFrame::RegisterContextMenus()
{
    for (int i = 0; i < ContextMenuCount; ++i)
        OUIMenuMgr::Instance()->RegisterDefaultMenu(ContextMenuName[i], IDR_CONTEXT_MENUS, i);
}

void MainFrame::RemoveDebugMenu()
{
    // When no user is known, the menu is removed just as for a user without developer mode.
    CurrentUser* user = GetAppSeam().GetCurrentUser();
    if (user != nullptr && user->GetDevMode() != 0)
        return;
    HMENU menu = ::GetMenu(m_hWnd);
    // Gives -1 when the window has no menu, so the loop below does not run.
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        TCHAR text[kDebugMenuTextLimit + 1] = {};
        ::GetMenuString(menu, static_cast<UINT>(i), text, static_cast<int>(kDebugMenuTextLimit), MF_BYPOSITION);
        if (CString(text) == u"DEBUG") {
            // Removed, not deleted: the pop-up stays alive with the menu's other pop-ups gone.
            HMENU popup = ::GetSubMenu(menu, i);
            ::RemoveMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
            ::DestroyMenu(popup);
            ::DrawMenuBar(m_hWnd);
            // The removal has shifted the later positions and made count too large, so the search
            // must end here.
            return;
        }
    }
}

void MainFrame::AddMenuBitmaps()
{
    for (UINT id : MenuBitmapIds)
        m_menuBitmaps.AddToolbarBitmaps(id);
    // The menu manager is shared and now points at a member of this frame; the destructor takes
    // that pointer back.
    OUIMenuMgr::Instance()->SetBitmapManager(&m_menuBitmaps);
}

void MainFrame::ConnectPhotoEditor()
{
    // The link to the outside photo editor belongs to the graphics library, which has no such
    // editor here; nothing to start.
}

void MainFrame::LoadBarState()
{
    const BOOL restored =
        OUIControlBarMgr::LoadState(BarStateKey, BarStateSection, this, OUIControlBarMgrList{&m_toolBarManager}, 1);
    // With no stored state the bar is floated near the frame's upper right corner: a right edge of
    // 1200 and a top of 100 put it at (850, 150).
    if (!restored && m_pPropertiesBar != nullptr) {
        CRect window;
        GetWindowRect(&window);
        FloatControlBar(m_pPropertiesBar, CPoint(window.right - 350, window.top + 50), CBRS_ALIGN_TOP);
    }
}

CDockBar* MainFrame::NewDockBar()
{
    return new MainFrameDockBar;
}

void MainFrame::RecalcLayout(BOOL bNotify)
{
    // The docking farm places its floating panes first; its fields take their room as bars.
    m_dockFarm.DoRecalcLayout();
    OUIFrameWnd::RecalcLayout(bNotify);
    // The album view may have moved: the progress windows stack from its corner again.
    ProgressThreadRack::GetRack().RestackAll();
}

void MainFrame::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    LumivaultDoc* document = GetAlbumDocument();
    if (bAddToTitle && document != nullptr) {
        CString name = document->GetPathName();
        // For "/albums/summer.doc" the last slash is at 7 and Mid(8) leaves "summer.doc". Without
        // a slash the result is -1, and Mid(0) keeps the whole name. An empty path takes the
        // template's document name.
        const int slash = name.ReverseFind(u'/');
        name = name.IsEmpty() ? DocTemplate().GetDocString(DocTemplate::docName) : name.Mid(slash + 1);
        UpdateFrameTitleForDocument(name);
    } else {
        UpdateFrameTitleForDocument(nullptr);
    }
}

void MainFrame::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    if (GetActiveView() == nullptr)
        if (auto* view = dynamic_cast<CView*>(GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE)))
            SetActiveView(view);
    if (bMakeVisible) {
        // The views do their first update before the frame is shown, so they do not appear
        // unfilled.
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        int show = -1;
        if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this) {
            show = GetAppSeam().GetShowCommand();
            // The stored show command serves once; the -1 written here sends later calls to the
            // restore-or-show choice below.
            GetAppSeam().SetShowCommand(-1);
        }
        // -1 shows the frame as it was, restoring it from an icon.
        if (show == -1)
            show = ::IsIconic(m_hWnd) ? SW_RESTORE : SW_SHOW;
        ShowWindow(show);
    }
    // Serves a frame whose creation brought no document; one attached by OnCreateClient is left as
    // it is.
    if (auto* document = dynamic_cast<LumivaultDoc*>(pDoc); document != nullptr && m_pDocument == nullptr)
        AttachDocument(document);
    OnUpdateFrameTitle(TRUE);
    Invalidate(TRUE);
    UpdateWindow();
    if (CView* view = GetActiveView()) {
        view->Invalidate(TRUE);
        view->UpdateWindow();
    }
    // The progress windows are stacked again here once they exist.
}

// --- hints ---

LumivaultDoc* MainFrame::GetAlbumDocument() const
{
    // The active document comes first. The attached one answers when there is none, or when it is
    // of another class.
    if (auto* document = dynamic_cast<LumivaultDoc*>(GetActiveDocument()))
        return document;
    return m_pDocument;
}

void MainFrame::BroadcastFrameHint(int hintId)
{
    if (LumivaultDoc* document = GetAlbumDocument()) {
        // Lives on the stack, so receivers must not keep the pointer beyond the call.
        Hint hint(hintId, HintStepNone, HintReceiverAll);
        document->BroadcastHint(HintBroadcastCode, &hint);
    }
}

void MainFrame::GetHintPanes(std::vector<HintReceiver*>& panes)
{
    panes.clear();
    for (int i = 0; i < m_dockFarm.GetPaneCount(); ++i)
        panes.push_back(m_dockFarm.GetPane(i));
}

// Gathers only those command targets that are hint receivers too. The list is a snapshot of raw
// pointers, so it should be fetched anew after targets come or go.
void MainFrame::GetHintObservers(std::vector<HintReceiver*>& observers)
{
    observers.clear();
    for (OUICmdTarget* target : m_commandTargets)
        if (auto* receiver = dynamic_cast<HintReceiver*>(target))
            observers.push_back(receiver);
}

HintReceiver* MainFrame::GetHintContextBar()
{
    return dynamic_cast<HintReceiver*>(m_pContextBar);
}

std::vector<BaseView*> MainFrame::GetAlbumViews() const
{
    std::vector<BaseView*> views;
    if (LumivaultDoc* document = GetAlbumDocument())
        for (CView* view : document->GetViews())
            if (auto* baseView = dynamic_cast<BaseView*>(view))
                views.push_back(baseView);
    return views;
}

void MainFrame::SetAlbumViewsSizing(BOOL sizing)
{
    for (BaseView* view : GetAlbumViews())
        view->SetSizing(sizing);
}

// --- messages ---

LRESULT MainFrame::OnDeviceChange(UINT nEventType, DWORD_PTR)
{
    const LRESULT result = Default();
    constexpr UINT kDeviceArrival = 0x8000;
    constexpr UINT kDeviceRemoveComplete = 0x8004;
    // Only a finished arrival or removal is worth a hint; other device events get the default
    // handling alone.
    if (nEventType == kDeviceArrival || nEventType == kDeviceRemoveComplete)
        BroadcastFrameHint(HintDeviceChange);
    return result;
}

void MainFrame::OnSysColorChange()
{
    Default();
    BroadcastFrameHint(HintSysColorChange);
}

void MainFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // Written into the structure the message itself points at, before Default passes that message
    // on.
    if (lpMMI != nullptr)
        lpMMI->ptMinTrackSize = POINT{MinTrackWidth, MinTrackHeight};
    Default();
}

void MainFrame::OnEnterSizeMove()
{
    SetAlbumViewsSizing(TRUE);
}

void MainFrame::OnExitSizeMove()
{
    SetAlbumViewsSizing(FALSE);
}

LRESULT MainFrame::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = OUIFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
    // The docking farm has no idle message of its own here and is served along with the frame's
    // command update.
    m_dockFarm.OnIdle();
    return result;
}

void MainFrame::OnKillFocus(CWnd*)
{
    Default();
    // Ends the sizing state as well, so a drag broken off by the loss of focus does not leave the
    // views in it.
    SetAlbumViewsSizing(FALSE);
}

void MainFrame::OnSysCommand(UINT nID, LPARAM)
{
    // The command must have taken effect before IsMinimized is asked below, or it would report the
    // state from before.
    Default();
    // Windows uses the low four bits for itself: a value of 0xF032 becomes 0xF030 here and still
    // counts as maximising.
    const UINT command = nID & 0xFFF0;
    BOOL minimized = FALSE;
    if ((command == kSysCommandMinimize || command == kSysCommandMaximize || command == kSysCommandRestore) && IsMinimized(minimized)) {
        if (minimized)
            ProgressThreadRack::GetRack().HideAll();
        else
            ProgressThreadRack::GetRack().ShowAll();
    }
}

BOOL MainFrame::OnQueryEndSession()
{
    // A disabled frame means that a dialog has it, and the session's end is refused. An open file
    // dialog is the exception, because OnEndSession can cancel it.
    const BOOL allowed = GetAppSeam().HasOpenFileDialog() || IsWindowEnabled() ? TRUE : FALSE;
    m_bShutdownAllowed = allowed;
    if (!allowed)
        AfxMessageBox(IDS_END_SESSION_REFUSED, MB_OK);
    return allowed;
}

void MainFrame::OnEndSession(BOOL bEnding)
{
    // Windows sends this message with bEnding FALSE when the session goes on after all, and then
    // nothing may be cancelled.
    if (!bEnding || !m_bShutdownAllowed)
        return;
    m_bShutdownAccepted = TRUE;
    GetAppSeam().CancelFileDialog();
}

void MainFrame::OnDeveloperCommand(UINT nID)
{
    if (nID == ID_DEBUG_TOGGLE_READ_LOCK || nID == ID_DEBUG_TOGGLE_WRITE_LOCK) {
        ToggleSelectionLock(nID == ID_DEBUG_TOGGLE_READ_LOCK ? AlbumItem::ReadLock : AlbumItem::WriteLock);
        return;
    }
    // The other developer commands work on tools of the developer's machine, which this one
    // does not have.
    if (nID == ID_DEBUG_DZC_OUTPUT || nID == ID_DEBUG_DZC_VIEWPORT)
        GetAppSeam().RunDeepZoomCommand(nID, this);
}

// Flips the lock for each selected item by itself, so a mixed selection is swapped and not made
// uniform: an item holding the lock and one without it give take values of 0 and 1.
void MainFrame::ToggleSelectionLock(int lockKind)
{
    PhotowellMode* mode = GetActivePhotowellMode();
    if (mode == nullptr)
        return;
    PhotowellModeItemArray selected;
    mode->GetSelection().GetItems(selected);
    CPtrArray items;
    CArray<int, int> take;
    for (INT_PTR i = 0; i < selected.GetSize(); ++i) {
        AlbumItem* item = selected[i] != nullptr ? selected[i]->GetAlbumItem() : nullptr;
        // Skipped for both arrays, which must stay in step index by index.
        if (item == nullptr)
            continue;
        items.Add(item);
        take.Add((item->GetLockFlags() & static_cast<DWORD>(lockKind)) != 0 ? 0 : 1);
    }
    if (items.IsEmpty())
        return;
    // A lock held this way is the developer's to give back, so no undo step is left behind.
    Kernel::CPtr<CmdItemLock> lock = new CmdItemLock(IDS_SELECTION, FALSE, items, lockKind, take);
    lock->Do();
}

// --- context menus ---

void MainFrame::OnContextMenu(CWnd* pWnd, CPoint point)
{
    Default();
    if (RouteContextMenu(pWnd, point))
        return;
    // No album view takes keyboard-invoked menus yet, so the frame's own menu is the one.
    CMenu* menu = OUIMenuMgr::Instance()->GetDefaultMenu(ContextMenuName[0]);
    if (menu == nullptr)
        return;
    menu->DeleteMenu(0, MF_BYPOSITION);
    BuildFrameContextMenu(menu);
    // When the item deleted above was the only one, nothing is left to show.
    if (menu->GetMenuItemCount() == 0)
        return;
    // With TPM_RETURNCMD the chosen id comes back as the result, 0 when the menu is dismissed, and
    // no WM_COMMAND follows by itself; hence the explicit send below.
    const UINT command = static_cast<UINT>(
        menu->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, this));
    if (command != 0)
        SendMessage(WM_COMMAND, command, 0);
}

BOOL MainFrame::RouteContextMenu(CWnd* pWnd, CPoint point)
{
    // Windows marks a menu called up from the keyboard with the point (-1, -1). FALSE sends the
    // caller on to the frame's own menu, while TRUE means the request is dealt with, even if no
    // menu appeared.
    if (pWnd == nullptr || (point.x == -1 && point.y == -1))
        return FALSE;
    // A mouse-invoked menu belongs to the view under the pointer, which may change the menu or
    // decline to show it, else to the pane dialog whose control lies under it.
    BaseView* view = nullptr;
    for (BaseView* candidate : GetAlbumViews()) {
        if (candidate->GetSafeHwnd() == nullptr || !candidate->IsWindowVisible())
            continue;
        CRect client;
        candidate->GetClientRect(&client);
        // The point is in screen coordinates, so the client rectangle must be too before the test.
        candidate->ClientToScreen(&client);
        if (client.PtInRect(point)) {
            view = candidate;
            break;
        }
    }
    if (view == nullptr) {
        // Whatever the panes make of the click, it counts as handled, so the frame's own menu does
        // not open over them.
        m_dockFarm.RoutePaneContextMenu(pWnd, point);
        return TRUE;
    }
    CMenu* menu = OUIMenuMgr::Instance()->GetDefaultMenu(ContextMenuName[1]);
    if (menu != nullptr)
        menu->DeleteMenu(0, MF_BYPOSITION);
    BOOL show = TRUE;
    BOOL sendCommand = TRUE;
    // The view gets addresses and may exchange the menu, move the point or clear either flag,
    // which is why the menu is tested again afterwards.
    view->OnContextMenu(&menu, pWnd, &point, &show, &sendCommand);
    if (menu == nullptr || !show || menu->GetMenuItemCount() == 0)
        return TRUE;
    const UINT command =
        static_cast<UINT>(menu->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, this));
    // Sent and not posted, so the command has run by the time the view is told of it.
    if (command != 0 && sendCommand)
        SendMessage(WM_COMMAND, command, 0);
    // Also called with 0 when the menu was dismissed; a menu that was never shown returned earlier
    // and gets neither call.
    view->OnContextMenuCommand(menu, &point, command);
    view->OnContextMenuClosed();
    return TRUE;
}

void MainFrame::OnUpdateTagMenuCommand(CCmdUI* pCmdUI)
{
    // A view's tag menus run their commands themselves once the menu returns them; no handler
    // of the frame's route stands behind them, so they would show disabled.
    pCmdUI->Enable(TRUE);
}

void MainFrame::BuildFrameContextMenu(CMenu*)
{
    // The frame adds nothing of its own.
}

// --- closing ---

BOOL MainFrame::CanCloseFrame()
{
    LumivaultDoc* document = GetAlbumDocument();
    // Without a document there is nothing to save, and the frame may close.
    return document == nullptr || document->SaveModified() ? TRUE : FALSE;
}

// Returns FALSE only when the user cancels the question, and at that point neither the placement
// nor the bars have been stored.
BOOL MainFrame::SaveFrameState()
{
    LumivaultDoc* document = GetAlbumDocument();
    if (document != nullptr && GetAppSeam().IsStartedAsOleServer() && document->IsModified()) {
        CString name = document->GetPathName();
        name = name.IsEmpty() ? DocTemplate().GetDocString(DocTemplate::docName) : name.Mid(name.ReverseFind(u'/') + 1);
        CString question;
        AfxFormatString1(question, IDS_UPDATE_DOCUMENT, name);
        switch (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDCANCEL:
            return FALSE;
        case IDYES:
            // Asked again because messages are handled while the box is open, and the document's
            // state may have changed meanwhile.
            if (document->IsModified())
                GetAppSeam().NotifyAllItems(TRUE);
            break;
        default:
            // Declining drops the changes: with the flag cleared, the document no longer counts as
            // modified when the close goes on.
            document->SetModifiedFlag(FALSE);
            GetAppSeam().NotifyAllItems(FALSE);
            break;
        }
    }
    WINDOWPLACEMENT placement;
    // If the query fails, the placement stored earlier stays as it was.
    if (::GetWindowPlacement(m_hWnd, &placement)) {
        // A frame closed while minimised opens maximised next time.
        if (placement.showCmd == SW_SHOWMINIMIZED)
            placement.showCmd = SW_SHOWMAXIMIZED;
        if (OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot))
            registry->Set(nullptr, LoadResString(IDS_MAINFRAME_PLACEMENT), reinterpret_cast<const BYTE*>(&placement),
                          sizeof(placement));
    }
    // The saved layout never shows the context bar.
    if (m_pContextBar != nullptr)
        ShowControlBar(m_pContextBar, FALSE, TRUE);
    SaveBarState();
    return TRUE;
}

void MainFrame::SaveBarState()
{
    // What the store answers does not hold up the close.
    OUIControlBarMgr::SaveState(BarStateKey, BarStateSection, this, OUIControlBarMgrList{&m_toolBarManager}, 1);
}

void MainFrame::SaveDockLayout()
{
    m_dockFarm.SaveLayout();
}

void MainFrame::OnClose()
{
    MainFrameAppSeam& seam = GetAppSeam();
    // The order matters: a close refused while busy never reaches the question about the document,
    // and neither refusal leaves the window closed.
    if (!seam.ConfirmCloseWhileBusy() || !SaveFrameState())
        return;
    // Stored while the panes still exist, as the base class may destroy them along with the frame.
    SaveDockLayout();
    // Copied because this object may be gone after the next call; from there on only local
    // variables are used.
    const HWND window = m_hWnd;
    OUIFrameWnd::OnClose(); // may delete this
    // A window that still stands means the close was refused, and the program goes on using its
    // settings.
    if (!::IsWindow(window))
        seam.ReleaseSettings();
}
