#pragma once
// The bars along a frame's edges: a tool bar of text buttons and the status bar with panes and
// a progress area. Both take their items' state from ON_UPDATE_COMMAND_UI at idle time.
#include <vector>

#include "platform/core/CString.h"
#include "platform/ui/DocView.h"
#include "platform/ui/Wnd.h"

#define ID_SEPARATOR 0
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_DIALOGBAR 0xE805
#define AFX_IDW_MENUBAR 0xE810
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F

// Bar styles: the edge a bar sits on, the edges it draws, and how it sizes and floats. They
// share the style word with the window styles, below them.
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_FLOATING 0x0001L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_BORDER_3D 0x0080L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ALL 0x0040FFFFL
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#define CBRS_TOP CBRS_ALIGN_TOP
#define CBRS_BOTTOM CBRS_ALIGN_BOTTOM
#define CBRS_LEFT CBRS_ALIGN_LEFT
#define CBRS_RIGHT CBRS_ALIGN_RIGHT

// What CalcDynamicLayout is asked for.
#define LM_STRETCH 0x01
#define LM_HORZ 0x02
#define LM_MRUWIDTH 0x04
#define LM_HORZDOCK 0x08
#define LM_VERTDOCK 0x10
#define LM_LENGTHY 0x20
#define LM_COMMIT 0x40

// Tool-bar button styles and states.
#define TBBS_BUTTON 0x0000
#define TBBS_SEPARATOR 0x0001
#define TBBS_CHECKBOX 0x0002
#define TBBS_GROUP 0x0004
#define TBBS_CHECKGROUP (TBBS_GROUP | TBBS_CHECKBOX)
#define TBBS_CHECKED 0x00010000
#define TBBS_PRESSED 0x00020000
#define TBBS_DISABLED 0x00040000
#define TBBS_INDETERMINATE 0x00100000

// Status-bar pane styles.
#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS 0x0100
#define SBPS_POPOUT 0x0200
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000

class CDockBar;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    ~CControlBar() override;
    // Asks the command route of `pTarget` for the state of every item.
    virtual void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) = 0;
    // The height the bar takes along its edge.
    virtual int GetBarHeight() const = 0;
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle & CBRS_ALL; }

    // The size the bar wants docked along a horizontal (bHorz) or vertical edge; with bStretch
    // it spans the whole edge.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // The same for bars that size themselves (LM_* modes); nLength is the length asked for, or -1.
    virtual CSize CalcDynamicLayout(int nLength, DWORD dwMode);

    // The edges (CBRS_ALIGN_*) the bar may dock on; 0 keeps it floating or where it is.
    void EnableDocking(DWORD dwDockStyle);
    DWORD GetDockStyle() const { return m_dwDockStyle; }
    BOOL IsFloating() const;
    virtual BOOL IsDockBar() const { return FALSE; }
    // The dock bar holding the bar, or nullptr.
    CDockBar* GetDockBar() const { return m_pDockBar; }
    // The frame the bar belongs to, whether docked or floating.
    CFrameWnd* GetDockingFrame() const;
    BOOL IsVisible() const;

    DWORD m_dwDockStyle = 0;
    CDockBar* m_pDockBar = nullptr;
    HWND m_hWndDockSite = nullptr;

protected:
    BOOL CreateBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    // Makes the window of a bar whose class and size the caller chose.
    BOOL CreateBarWindow(CWnd* pParentWnd, DWORD dwStyle, UINT nID, LPCTSTR lpszTitle, const RECT& rect);
    // The frame whose commands the bar shows and sends.
    CCmdTarget* GetCommandTarget() const;
    // Leaves the dock bar holding it (defined with the dock bars).
    void RemoveFromDockBar();
    // Takes the bar's share of the frame's layout rectangle along its edge.
    virtual void OnSizeParent(AFX_SIZEPARENTPARAMS* layout);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DWORD m_dwStyle = 0;
};

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    using CControlBar::Create;
    // ID_SEPARATOR entries become separators.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    BOOL SetButtonText(int nIndex, LPCTSTR lpszText);
    CString GetButtonText(int nIndex) const;
    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetItemRect(int nIndex, LPRECT lpRect) const;

    void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) override;
    int GetBarHeight() const override { return 28; }

protected:
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    struct Button {
        UINT id = 0;
        UINT style = 0;
        CString text;
        RECT rect{};
    };
    void Layout();
    int HitTest(CPoint point) const;
    std::vector<Button> m_buttons;
    int m_pressed = -1;
};

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);
    using CControlBar::Create;
    // The first pane stretches; each other pane is as wide as its id's string, which it shows.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    void GetItemRect(int nIndex, LPRECT lpRect) const;

    // The progress area sits at the right of the first pane while shown; 0 to 100.
    void ShowProgress(BOOL bShow);
    void SetProgressPos(int nPercent);
    int GetProgressPos() const { return m_progress; }
    BOOL IsProgressShown() const { return m_progressShown ? TRUE : FALSE; }
    void GetProgressRect(LPRECT lpRect) const;

    void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) override;
    int GetBarHeight() const override { return 22; }

protected:
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    // The frame's message text goes to the message pane.
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    struct Pane {
        UINT id = 0;
        UINT style = 0;
        int width = 0;
        CString text;
    };
    std::vector<Pane> m_panes;
    int m_progress = 0;
    bool m_progressShown = false;
};

// The size of a text in the bars' font.
SIZE MeasureBarText(const CString& text);

// Puts the frame's control bars along their edges (its menu bar first) and the client window in what is left.
void RepositionFrameBars(CWnd* pFrame, CWnd* pClient);
