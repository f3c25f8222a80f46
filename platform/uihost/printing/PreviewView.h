#pragma once
// CPreviewView: a view that previews another view's printout. The print view's print protocol
// runs on a preview context that maps the printer's pixels onto the screen (drawing code sees the
// printer's resolution and measures), one or two pages side by side when zoomed out, one page
// scrolled at two larger zooms. Owners that drive it themselves (a print dialog) call the
// operations below; the page changes by vertical scrolling when zoomed out.
#include "platform/ui/DocView.h"
#include "platform/uihost/printing/ViewPrinting.h"

#include <memory>

class CPreviewView : public CView {
    DECLARE_DYNAMIC(CPreviewView)
public:
    enum ZoomState : UINT { ZoomOut = 0, ZoomMiddle = 1, ZoomIn = 2 };
    // One shown page: where it stands in the client (scroll position included when zoomed in)
    // and its size at the screen's 96 pixels an inch.
    struct PageInfo {
        CRect rectScreen;
        CSize sizeUnscaled;
    };

    CPreviewView();
    ~CPreviewView() override;

    // Starts previewing the view's printout: a new preview record and printer context, the view's
    // OnPreparePrinting and OnBeginPrinting. FALSE when the view prepares nothing.
    BOOL SetPrintView(CView* printView);
    CView* GetPrintView() const { return m_pPrintView; }
    // Ends the preview of the print view (its OnEndPrinting) and drops the record and contexts.
    void ClosePreview();

    // The page shown first (1-based, clamped into the record's range).
    void SetCurrentPage(UINT page, BOOL clearRatios);
    void SetZoomState(UINT state, UINT page, CPoint point);
    // Lays the shown pages out again for the zoom state.
    void DoZoom(UINT page, CPoint point);
    // The screen rectangle of shown page `index` at the current zoom.
    void PositionPage(UINT index);
    // The shown page under the client point, which becomes a point of that page at 96 pixels an
    // inch; -1 when the point is on no page.
    int FindPageRect(CPoint& point) const;
    void HideScrollBars();

    UINT GetZoomState() const { return m_nZoomState; }
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    UINT GetPagesShown() const { return m_nPages; }
    void SetPagesShown(UINT pages) { m_nPages = pages; }
    UINT GetZoomOutPages() const { return m_nZoomOutPages; }
    void SetZoomOutPages(UINT pages) { m_nZoomOutPages = pages; }
    CPrintInfo* GetPreviewInfo() const { return m_pPreviewInfo.get(); }
    const PageInfo& GetPageInfo(UINT index) const { return m_pageInfo[index < 2 ? index : 0]; }
    CPoint GetScrollPosition() const { return m_scroll; }
    HDC GetPrinterDC() const;

    // The printed page `page` drawn into the rectangle of a context (the screen or a picture).
    void DrawPreviewPage(CDC* dc, const CRect& rect, UINT page);
    void OnDraw(CDC* pDC) override;

protected:
    // Tells the owner which page shows; nothing here.
    virtual void OnDisplayPageNumber(UINT page, UINT pagesShown);
    // The layout of the shown pages at the zoom state, and the scroll bars it needs.
    void LayOutPages();
    void ScrollTo(CPoint position);

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT type, int cx, int cy);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CView* m_pPrintView = nullptr;
    std::unique_ptr<CPrintInfo> m_pPreviewInfo;
    UINT m_nZoomState = ZoomOut;
    UINT m_nCurrentPage = 1;
    UINT m_nPages = 1;
    UINT m_nZoomOutPages = 1;
    PageInfo m_pageInfo[2];
    CPoint m_scroll{0, 0};
    CSize m_printerPage{0, 0};    // the paper in printer pixels
    CSize m_printerDpi{0, 0};
    CPoint m_printableOffset{0, 0};

private:
    // The paper's size on the screen at 96 pixels an inch.
    CSize UnscaledSize() const;
    // Screen pixels per printer pixel at the zoom state.
    double Scale(UINT state) const;
};
