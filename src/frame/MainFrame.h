#pragma once
// MainFrame: the program's single top-level window. Every command it receives is offered to the
// command targets of its command groups first; it owns the tool bar, the status bar and the list
// of live command targets, registers the named context menus, keeps its placement in the
// registry and guards the end of the desktop session.
#include <memory>
#include <vector>

#include "outside/ui/BitmapManager.h"
#include "outside/ui/CmdGrpMgr.h"
#include "outside/ui/ControlBar.h"
#include "outside/ui/FrameWnd.h"
#include "outside/ui/ToolBarManager.h"
#include "platform/uihost/bars/ControlBars.h"
#include "resources/ResourceIds.h"
#include "src/controls/LumivaultStatusBar.h"
#include "src/document/HintReceiver.h"
#include "src/frame/FrameProgressSite.h"
#include "src/frame/MainFrameSeams.h"
#include "src/frame/dock/LVDockFarm.h"
#include "src/views/PropertiesBarHost.h"

class BaseView;
class CMenu;
class LumivaultDoc;

// MainFrameDockBar: the dock bars along the main frame's edges, filled with the face colour.
class MainFrameDockBar : public OUIDockBar {
    DECLARE_DYNCREATE(MainFrameDockBar)
public:
    MainFrameDockBar() = default;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};

// MainFrameStatusBar: the main frame's status bar, holding the status navigator.
class MainFrameStatusBar : public LumivaultStatusBar {
protected:
    std::unique_ptr<CWnd> CreateNavigator() override;
};

// The button map of the main tool bar: every command with a label of its own.
extern const OUIBtnMapEntry MainToolBarButtons[];

class MainFrame : public OUIFrameWnd, public OUIBroadcast, public HintFrame, public PropertiesBarHost {
    DECLARE_DYNCREATE(MainFrame)
public:
    static constexpr UINT ToolBarId = 59396;
    static constexpr int ContextBarHeight = 95;
    static constexpr UINT ContextBarId = 59397;
    static constexpr int MinTrackWidth = 740;
    static constexpr int MinTrackHeight = 384;
    static constexpr int ContextMenuCount = 17;
    static const char16_t* const ContextMenuName[ContextMenuCount];
    static constexpr UINT MenuBitmapIds[3] = {IDR_VIEW_MODE_IMAGES, IDR_ROTATE_FLIP_IMAGES, IDR_EDIT_IMAGES};
    static constexpr int ToolBarEntryCount = 12;
    static const UINT ToolBarEntries[ToolBarEntryCount];
    // The section under which the bar layout is kept.
    static constexpr const char16_t* BarStateKey = u"Lumivault";
    static constexpr const char16_t* BarStateSection = u"MainFrame Bar State";

    MainFrame();
    ~MainFrame() override;

    // The frame while it exists, else nullptr.
    static MainFrame* GetMainFrame();
    // The application's answers; the frame does not own them. Null puts the defaults back.
    static void SetAppSeam(MainFrameAppSeam* seam);
    static MainFrameAppSeam& GetAppSeam();

    LumivaultStatusBar* GetStatusBar() { return &m_statusBar; }
    // The item-properties and context bars come with their own subsystems; null until then.
    CControlBar* GetItemPropertiesBar() const { return m_pPropertiesBar; }
    // Makes the "Photo Information" bar, whose class lives above the frame; the program installs
    // it at start-up. Without one the frame has no such bar.
    using PropertiesBarMaker = OUIControlBar* (*)();
    static void SetPropertiesBarMaker(PropertiesBarMaker maker);
    static constexpr UINT PropertiesBarId = 315;
    BOOL IsPropertiesBarShown() const override;
    void ShowPropertiesBar(BOOL show) override;
    CControlBar* GetContextBar() const { return m_pContextBar; }
    OUICmdGrpMgr* GetCmdGrpMgr() { return &m_cmdGrpMgr; }
    OUIToolBarManager* GetToolBarManager() { return &m_toolBarManager; }
    OUIBitmapManager* GetMenuBitmaps() { return &m_menuBitmaps; }
    // The docking column beside the album view.
    LVDockFarm* GetDockFarm() { return &m_dockFarm; }
    OUIToolBar* GetToolBar() const { return m_toolBarManager.ToolBarFromID(ToolBarId); }

    // Appends the target unless it is listed already; TRUE.
    BOOL AddCommandTarget(OUICmdTarget* target);
    // Removes the first equal entry; FALSE when the target is not listed.
    BOOL RemoveCommandTarget(OUICmdTarget* target);
    BOOL HasCommandTarget(const OUICmdTarget* target) const;
    // The live targets in the order they were added.
    OUICmdTarget* const* GetCommandTargets() const { return m_commandTargets.data(); }
    int GetCommandTargetCount() const { return static_cast<int>(m_commandTargets.size()); }

    BOOL IsShuttingDown() const { return m_bShutdownAccepted; }
    BOOL IsShutdownAllowed() const { return m_bShutdownAllowed; }
    // Set by a window that answers the session's end while it is modal (the start-up wizard).
    void SetShutdownAllowed(BOOL allowed) { m_bShutdownAllowed = allowed; }
    void SetShuttingDown(BOOL accepted) { m_bShutdownAccepted = accepted; }
    // FALSE without a main frame; otherwise TRUE, with minimized set from its placement.
    static BOOL IsMinimized(BOOL& minimized);
    // The main accelerators for windows that pre-translate their own keys; TRUE when translated.
    BOOL TranslateMainAccelerator(MSG* pMsg);
    // The saved normal rectangle (taking the saved show command), else the full-screen one.
    static CRect GetInitialRect();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    CDockBar* NewDockBar() override;
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) override;
    // Makes the application-wide command targets; they list themselves.
    virtual BOOL CreateCommandTargets();

    // HintFrame
    void GetHintPanes(std::vector<HintReceiver*>& panes) override;
    void GetHintObservers(std::vector<HintReceiver*>& observers) override;
    HintReceiver* GetHintContextBar() override;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    BOOL CanCloseFrame() override;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnClose();
    LRESULT OnDeviceChange(UINT nEventType, DWORD_PTR dwData);
    void OnSysColorChange();
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnEnterSizeMove();
    void OnExitSizeMove();
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnKillFocus(CWnd* pNewWnd);
    void OnSysCommand(UINT nID, LPARAM lParam);
    BOOL OnQueryEndSession();
    void OnEndSession(BOOL bEnding);
    void OnDeveloperCommand(UINT nID);
    // Takes the lock of that kind on each selected item of the photowell that lacks it, and gives
    // it back on each that holds it: how a developer sets up a held item.
    void ToggleSelectionLock(int lockKind);
    void OnUpdateTagMenuCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    // The creation steps, in order.
    BOOL CreateStatusBar();
    BOOL CreateBars();
    BOOL CreateContextBar();
    BOOL CreatePropertiesBar();
    void RegisterContextMenus();
    void RemoveDebugMenu();
    void AddMenuBitmaps();
    void ConnectPhotoEditor();
    void LoadBarState();
    // The close steps.
    BOOL SaveFrameState();
    void SaveDockLayout();
    void SaveBarState();
    // Context menus.
    BOOL RouteContextMenu(CWnd* pWnd, CPoint point);
    virtual void BuildFrameContextMenu(CMenu* menu);

    LumivaultDoc* GetAlbumDocument() const;
    // The frame receives the album's hints and shows its load and save progress.
    void AttachDocument(LumivaultDoc* document);
    void BroadcastFrameHint(int hintId);
    // The album's views, in the album's order; the frame tells them when it is being sized.
    std::vector<BaseView*> GetAlbumViews() const;
    void SetAlbumViewsSizing(BOOL sizing);

private:
    std::vector<OUICmdTarget*> m_commandTargets;
    OUICmdGrpMgr m_cmdGrpMgr;
    OUIToolBarManager m_toolBarManager;
    OUIBitmapManager m_toolBarBitmaps;
    OUIBitmapManager m_menuBitmaps;
    CControlBar* m_pContextBar = nullptr;
    CControlBar* m_pPropertiesBar = nullptr;
    int m_nContextBarHeight = ContextBarHeight;
    MainFrameStatusBar m_statusBar;
    FrameProgressSite m_progressSite;
    BOOL m_bShutdownAccepted = FALSE;
    BOOL m_bShutdownAllowed = FALSE;
    LumivaultDoc* m_pDocument = nullptr;
    // After the command groups, which its panes' dialogs leave when it goes.
    LVDockFarm m_dockFarm{this};
};
