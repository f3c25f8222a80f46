#pragma once
// LumivaultView: the album's view, in the main frame and in every swatch. It hosts one view mode
// at a time, chosen by its id; passes the window's input to the mode's active tool and its
// scrolling, sizing, focus, tool-tips, context menus and the document's hints to the mode; and
// keeps the back buffer that the mode's renderer draws in: the size of the whole virtual desktop
// in the main frame, only as big as the view has been in a swatch.
#include "platform/uihost/controls/ToolTip.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/views/BaseView.h"
#include "src/views/tools/ToolRoutingWnd.h"

class AlbumItem;
class AlbumViewMode;
class RefCount;
class Tool;

class LumivaultView : public ToolRoutingWnd<BaseView> {
    DECLARE_DYNCREATE(LumivaultView)
public:
    // The view's one tool-tip tool.
    static constexpr UINT_PTR ModeToolTipId = 260;
    // The wheel router's query, which the album view and several other windows answer with 1.
    static constexpr UINT ViewQueryMessage = WM_APP + 0x457;
    // The in-place server's Esc key.
    static constexpr UINT CancelInPlaceEditCommand = 141;

    LumivaultView();
    ~LumivaultView() override;

    virtual BOOL GetToolTipText(NMTTDISPINFO* info);

    // Replaces the mode by a new one of the id. The id shown already keeps its mode; an id that
    // makes no mode leaves everything as it is.
    void SetMode(int modeId);
    AlbumViewMode* GetMode() const { return m_mode; }
    // A new reference; empty before the first paint and after a failed allocation.
    LtUserMemBitmapPtr GetBackBuffer() const { return m_backBuffer; }
    // The back buffer has the virtual desktop's size: it is made anew only when that size changed.
    // A view whose buffer follows its client area grows it to the client size and never shrinks it.
    void EnsureBackBuffer();
    void SetBufferFollowsClient(BOOL follows) { m_bufferFollowsClient = follows; }

    BOOL OnHint(Hint* hint) override;
    void SetSizing(BOOL sizing) override;
    void OnContextMenu(CMenu** menu, CWnd* window, CPoint* screenPoint, BOOL* show, BOOL* sendCommand) override;
    void OnContextMenuCommand(CMenu* menu, CPoint* screenPoint, UINT command) override;
    void OnContextMenuClosed() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

    CToolTipCtrl& GetToolTip() { return m_toolTip; }
    // The mode's active tool.
    Tool* GetRoutedTool() const override;

    // Printing (src/views/ViewPrinting.h): the selected items or a print project, with the print
    // dialog or straight to the printer; the two lists are the items the dialog may offer.
    using ItemList = CTypedPtrArray<CPtrArray, AlbumItem*>;
    void PrintItems(BOOL showSheet, const ItemList& items, const ItemList& shown, const ItemList& all);
    void PrintItemsWithDialog(const ItemList& items, const ItemList& shown, const ItemList& all)
    {
        PrintItems(TRUE, items, shown, all);
    }
    void PrintItemsDirect(const ItemList& items, const ItemList& shown, const ItemList& all)
    {
        PrintItems(FALSE, items, shown, all);
    }
    void PrintProject(BOOL showSheet, AlbumItem* project, const ItemList& shown, const ItemList& all);
    // The design of the open design wizard, through the design print sheet.
    void PrintDesign(int designKind);
    void PrintProjectWithDialog(AlbumItem* project, const ItemList& shown, const ItemList& all)
    {
        PrintProject(TRUE, project, shown, all);
    }
    void PrintProjectDirect(AlbumItem* project, const ItemList& shown, const ItemList& all)
    {
        PrintProject(FALSE, project, shown, all);
    }
    // The print job of the running print operation, counted; null between operations.
    RefCount* GetPrintInfo() const { return m_printJob; }
    void SetPrintInfo(RefCount* job);
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    // GetSystemMetrics' virtual desktop; tests give other sizes.
    virtual CSize GetVirtualDesktopSize() const;
    void PostNcDestroy() override { delete this; }

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // The tool's, then the tool-tip follows the pointer.
    void OnMouseMove(UINT nFlags, CPoint point) override;
    // The tool's, then a scroll the capture ended is over.
    void OnCaptureChanged(CWnd* pWnd) override;
    void OnSetFocus(CWnd* pOldWnd);
    // The mode hears of it before its tool.
    void OnKillFocus(CWnd* pNewWnd) override;
    LRESULT OnViewQuery(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnCancelInPlaceEdit();
    DECLARE_MESSAGE_MAP()

private:
    void CreateToolTip();
    void UpdateToolTip();

    AlbumViewMode* m_mode = nullptr;
    // A view made while the frame's initial update walks its windows (a swatch's) has its mode
    // activated by SetMode already; activating it again would build its cells anew and lose the
    // selection its restored state put back.
    BOOL m_modeActivated = FALSE;
    LtUserMemBitmapPtr m_backBuffer;
    BOOL m_bufferFollowsClient = FALSE;
    CToolTipCtrl m_toolTip;
    RefCount* m_printJob = nullptr;
    CString m_toolTipText;
    CRect m_toolTipRect;
};
