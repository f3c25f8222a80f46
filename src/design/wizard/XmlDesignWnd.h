#pragma once
// XmlDesignWnd: the window a design page is shown and edited in. It fits the page into its client
// area with a margin, asks its own background renderer for pictures of the page and shows the
// newest one stretched to the page's present place until a newer one arrives, framed and
// shadowed, with the editing tool's overlay on top (on a screen of twice the density drawn from
// its art at twice the size); pointer and key messages go to that tool.
// Which page, when it is ready and how it renders are the subclass's. Commands, its keys' among
// them, go first to the command groups it joins.
#include "outside/2d/O2DLt.h"
#include "outside/ui/CmdGrpMgr.h"
#include "platform/ui/Wnd.h"
#include "src/design/render/XmlDesignASyncRenderer.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/imaging/Shadow.h"
#include "src/views/tools/ToolRoutingWnd.h"

#include <map>
#include <memory>
#include <vector>

class XmlDesignLayout;
class XmlDesignWizardPage;
class XmlDesignWndTool;

class XmlDesignWnd : public ToolRoutingWnd<CWnd>, public OUIBroadcast {
    DECLARE_DYNAMIC(XmlDesignWnd)

public:
    XmlDesignWnd();
    ~XmlDesignWnd() override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    virtual void OnDraw(CDC* dc);
    virtual void RequestRender(int async);
    // From the layout's design units (72000 an inch) to client pixels; the identity without one.
    virtual void GetViewTransform(const XmlDesignLayout* layout, O2DLtGeneral& transform);
    virtual bool PrepareRender(XmlDesignASyncRenderer*& renderer, XmlDesignRendererInfo& info, INT_PTR& key);
    virtual void DiscardRenderedPage();
    virtual HWND GetCanvasHwnd() { return m_hWnd; }
    virtual XmlDesignWizardPage* GetPage() = 0;
    virtual void Initialise();
    virtual void OnResize(CSize size);
    virtual void DrawPage(XmlDesignWizardPage* page, const CRect& clip);
    virtual void DrawPageFrame(XmlDesignWizardPage* page, const CRect& clip);
    // Where the tool drew its overlay onto the sharper buffer too (see XmlDesignWndTool::RenderOverlay).
    virtual std::vector<CRect> DrawToolOverlay(XmlDesignWizardPage* page, const CRect& clip,
                                               LtUserMemBitmap* sharperBuffer = nullptr);
    virtual void AdjustRenderRequest(XmlDesignASyncRendererRequest* request);
    virtual bool IsReady() = 0;
    virtual void OnPagesResized() = 0;
    virtual int GetResampleMode() = 0;
    virtual int GetPhotoQuality(int stage) = 0;
    // 1 while something is dragged over the canvas.
    virtual int IsDragOver() { return 0; }

    void CreateTool();
    void DestroyTools();
    // For the dialog's message pre-translation: the canvas's keys, when it has a table.
    bool TranslateAccelerators(MSG* message);
    // The photo placeholder (an image item index) under a screen point.
    bool HitTestPlaceholderAt(int screenX, int screenY, int* itemIndex);
    bool HitTestPhotoPlaceholder(const CPoint& point, int* itemIndex);
    // An equal stamp is not newer: the first of two results of one stamp is the one shown.
    bool IsNewerResult(INT_PTR key, std::uint64_t timeStamp) const;
    void RecordResultTime(INT_PTR key, std::uint64_t timeStamp);

    // The page's rectangle in client pixels for the view transform; empty without a layout.
    CRect GetPageRect(const XmlDesignLayout* layout);
    XmlDesignWndTool* GetCurrentTool() const { return m_currentTool; }
    Tool* GetRoutedTool() const override;
    XmlDesignASyncRenderer& GetRenderer() { return *m_renderer; }
    LtUserMemBitmap* GetBackBuffer() const { return m_backBuffer.GetPtr(); }
    LtUserMemBitmap* GetRenderedPage() const { return m_renderedPage.GetPtr(); }
    int GetPageMargin() const { return m_pageMargin; }
    void SetRerenderOnResize(int rerender) { m_rerenderOnResize = rerender; }
    void SetAsyncPhotoLoading(int async) { m_asyncPhotoLoading = async; }

protected:
    int OnCreate(LPCREATESTRUCT createStruct);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnRenderDone(WPARAM success, LPARAM key);
    LRESULT OnWheelQuery(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    HACCEL m_accelerators = nullptr;

private:
    // Twice the back buffer's size each way, made again when that changes.
    LtUserMemBitmap* FitSharperBackBuffer();

    int m_asyncPhotoLoading = 1;
    LtUserMemBitmapPtr m_backBuffer;
    LtUserMemBitmapPtr m_sharperBackBuffer;
    int m_pageMargin = 5;
    Shadow m_pageShadow;
    std::unique_ptr<XmlDesignASyncRenderer> m_renderer;
    LtUserMemBitmapPtr m_renderedPage;
    int m_rerenderOnResize = 1;
    std::map<INT_PTR, std::uint64_t> m_resultTimes;
    std::vector<std::unique_ptr<XmlDesignWndTool>> m_tools;
    XmlDesignWndTool* m_currentTool = nullptr;
};
