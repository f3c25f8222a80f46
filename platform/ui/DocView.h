#pragma once
// The document, view and frame classes as far as command routing needs them: a command goes to
// the frame's active view, then its document, then the frame, then the application.
#include <vector>

#include "platform/ui/FrameworkIds.h"
#include "platform/ui/Wnd.h"

class CControlBar;
class CDockBar;
class CDocument;
class CFrameWnd;
class CView;

// What a frame's creation hands on to the window it makes for its document: the view's class
// and the document it shows.
struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// The frame's title shows the document's name.
#define FWS_ADDTOTITLE 0x00008000L

// The frame's message line is the child with this id (its status bar).
#define AFX_IDW_STATUS_BAR 0xE801

// Asks each child bar of a frame to take its share of the rectangle left; the rest goes to the view.
#define WM_SIZEPARENT 0x0361
struct AFX_SIZEPARENTPARAMS {
    RECT rect{};
    SIZE sizeTotal{};
    BOOL bStretch = TRUE;
};
#define AFX_IDW_PANE_FIRST 0xE900

class CMenu;

// The menu and bar layers belong to the visible host, which installs these so that a frame's
// pop-up menus and bar commands reach them; without them both do nothing.
struct FrameHostServices {
    // Brings each command item of the pop-up up to date through the frame's command route; with
    // autoEnable an item that no update handler sets is enabled exactly when a handler exists.
    void (*updatePopup)(CFrameWnd& frame, CMenu* popup, BOOL autoEnable) = nullptr;
    // -1 when the frame has no bar of that id, else whether the bar is visible.
    int (*barVisibility)(const CFrameWnd& frame, UINT id) = nullptr;
    void (*showBar)(CFrameWnd& frame, UINT id, BOOL show) = nullptr;
};
// Sets the services that are given (non-null), keeping the others.
void SetFrameHostServices(const FrameHostServices& services);

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    const std::vector<CView*>& GetViews() const { return m_viewList; }

private:
    std::vector<CView*> m_viewList;
};

class CDC;
class CPrintInfo;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // The view, then its document.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // WM_INITIALUPDATE, once the document is loaded: the whole view is repainted.
    virtual void OnInitialUpdate();
    // Paints the view into the device context; views that paint call it from their WM_PAINT,
    // since painting contexts belong to the layer above this one.
    virtual void OnDraw(CDC* pDC) { (void)pDC; }

    // A click in the view gives it the focus, so that the keys follow what the user clicked.
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);

    // The print protocol that OnFilePrint runs: preparing gives the pages and the printer's
    // context (FALSE prints nothing); then each page of the range is prepared and printed.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo) { (void)pInfo; return FALSE; }
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) { (void)pDC; (void)pInfo; }
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) { (void)pDC; (void)pInfo; }
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo) { (void)pInfo; OnDraw(pDC); }
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) { (void)pDC; (void)pInfo; }
    // Prints the pages on the printer the preparation chose (platform/uihost/printing/ViewPrinting.h).
    // FALSE when nothing or not every page was printed.
    BOOL OnFilePrint();

protected:
    friend class CDocument;
    LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);
    CDocument* m_pDocument = nullptr;
    DECLARE_MESSAGE_MAP()
};

class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd() = default;

    // Creates the frame window titled with the first line of string nIDResource; the context
    // reaches OnCreateClient, which makes the view. Hosts with menus add them in overrides.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    // Makes the view of the context as the first view; FALSE when that fails.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    // After the document is loaded: the first view becomes active, the views get
    // WM_INITIALUPDATE and, with bMakeVisible, the frame is shown.
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew) { m_pViewActive = pViewNew; }
    CDocument* GetActiveDocument() const;
    // The active view (and through it the document), then the frame, then the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Places the bars along the edges (the menu bar first, then the others in creation order)
    // and the AFX_IDW_PANE_FIRST child in what is left.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // Docking; these belong to the host's bar layer, which defines them.
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = 0x2000L);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    CControlBar* GetControlBar(UINT nID) const;
    void SaveBarState(LPCTSTR lpszProfileName) const;
    void LoadBarState(LPCTSTR lpszProfileName);

    // Makes the dock bars of EnableDocking; nullptr gives the host's own.
    virtual CDockBar* NewDockBar() { return nullptr; }

    // The message line: the prompt of the menu item under the pointer, the idle text otherwise.
    // Both send WM_SETMESSAGESTRING: a text, or the id of a string whose first line is shown.
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    // The status bar child that shows the messages, or nullptr.
    virtual CWnd* GetMessageBar();
    // The first line of string nID: the line before its first line break.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    // The string id the message line should show (0: an empty line), and the one it shows;
    // idle time brings the line up to date when they differ.
    UINT m_nIDTracking = 0;
    UINT m_nIDLastMessage = 0;

    // The bars made for this frame, docked, floating or neither.
    std::vector<CControlBar*> m_listControlBars;
    DWORD m_dwDockStyle = 0;
    // The class of the small frames that floating bars sit in; nullptr gives the host's own.
    CRuntimeClass* m_pFloatingFrameClass = nullptr;
    BOOL m_bInRecalcLayout = FALSE;
    // Menu items whose command no target on the route handles are disabled before they show,
    // unless an update handler decides.
    BOOL m_bAutoMenuEnable = TRUE;

protected:
    // wParam: a string id or 0; lParam: the text itself, taking precedence. Returns the id shown before.
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    // A menu item highlighted shows its prompt; a pop-up or separator an empty line; the menu
    // closed (flags 0xFFFF without a menu) the idle text again.
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT nType, int cx, int cy);
    int OnCreate(LPCREATESTRUCT lpcs);
    // A pop-up of the frame's menus is about to show: its items take their command states.
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    // The standard bar commands show or hide the bar of their id, checked while it is visible;
    // without such a bar the command goes on along the route.
    BOOL OnBarCheck(UINT nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CView* m_pViewActive = nullptr;
};
