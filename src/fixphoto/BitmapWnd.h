#pragma once
// BitmapWnd: a child window that shows one bitmap zoomed, scrolled and, through a transform of
// its owner's, turned or flipped. It paints through a back buffer and hands every pointer, key
// and capture message to its current tool.
#include "outside/2d/O2DLt.h"
#include "platform/core/Geometry.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/host/ScrollBars.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/views/tools/ToolRoutingWnd.h"

#include <climits>
#include <vector>

class BitmapWndTool;

class BitmapWnd : public ToolRoutingWnd<CWnd> {
    DECLARE_DYNAMIC(BitmapWnd)

public:
    // The smallest zoom stored: 2^-23.
    static constexpr float kMinZoom = 1.1920929e-7f;

    BitmapWnd();
    ~BitmapWnd() override;

    // Null shows only the background; zoom, user transform and scroll positions are kept.
    virtual void SetBitmap(LtUserMemBitmap* bitmap);
    // Tools register themselves when they are made with the window and leave when deleted.
    virtual int AddTool(BitmapWndTool* tool);
    virtual void RemoveTool(BitmapWndTool* tool);
    virtual void SetCurrentTool(BitmapWndTool* tool);
    // The new position, or 0 when that bar is not shown.
    virtual int DoVScroll(UINT code, const SCROLLINFO& info, BOOL update);
    virtual int DoHScroll(UINT code, const SCROLLINFO& info, BOOL update);
    virtual int SetHScrollPos(int position, BOOL update);
    virtual int SetVScrollPos(int position, BOOL update);
    virtual void RecalcTransform();
    // Scrolls so that the point, in bitmap coordinates, lands on the centre of the client area.
    virtual void ScrollToCenter(const CPoint& point);
    // Applied about the bitmap's centre before the zoom.
    virtual void SetUserTransform(const O2DLtGeneral& transform, BOOL keepCentre);
    virtual void SetZoom(float zoom, BOOL keepCentre);
    virtual void ZoomToFit();
    virtual void OnNotify(UINT key) { (void)key; }
    using ToolRoutingWnd<CWnd>::OnNotify;
    virtual void DrawBackground(LtUserMemBitmap* target, const CRect& clip);
    virtual void DrawBitmap(LtUserMemBitmap* target, const CRect& clip);
    virtual void DrawTool(LtUserMemBitmap* target, const CRect& clip);
    // The clip's preimage grown by a pixel and kept to the bitmap (bitmapRect), and that mapped
    // back into client coordinates (windowRect).
    virtual void GetDrawRects(const CRect& clip, CRect& windowRect, CRect& bitmapRect);

    void SetZoomAt(float zoom, BOOL recentre, const CPoint& point);
    // Draws source through the view into the clip of target; the worker of DrawBitmap, for
    // subclasses that draw bitmaps of their own.
    void PaintBitmap(LtUserMemBitmap* source, LtUserMemBitmap* target, const CRect& clip);
    // The picture from its sharper form where a screen of twice the density shows it unscaled.
    void PaintSharperBitmap(CDC& dc, const CRect& clip);

    LtUserMemBitmapPtr GetBitmap() const { return m_bitmap; }
    float GetZoom() const { return m_zoom; }
    const CRect& GetBitmapRect() const { return m_bitmapRect; }
    const CRect& GetViewRect() const { return m_viewRect; }
    const O2DLtGeneral& GetViewTransform() const { return m_viewTransform; }
    const O2DLtGeneral& GetInverseViewTransform() const { return m_inverseViewTransform; }
    const O2DLtGeneral& GetUserTransform() const { return m_userTransform; }
    BitmapWndTool* GetCurrentTool() const { return m_currentTool; }
    Tool* GetRoutedTool() const override;
    const std::vector<BitmapWndTool*>& GetTools() const { return m_tools; }
    LtUserMemBitmap* GetBackBuffer() const { return m_backBuffer.GetPtr(); }
    int GetMaxFilterSize() const { return m_maxFilterSize; }
    // 0 draws a reduced picture without averaging, for speed while the user drags.
    void SetMaxFilterSize(int size);
    void SetBackgroundColour(int systemColourIndex) { m_backgroundColour = systemColourIndex; }

    BOOL HasHScrollBar() const;
    BOOL HasVScrollBar() const;
    void UpdateScrollBars();
    // The client rectangle with the room of the scroll bars that show.
    void GetFullClientRect(CRect& rect) const;
    CRect GetVisibleBitmapRect();

    CRect BitmapToWindow(const CRect& rect) const { return m_viewTransform.ApplyTo(rect); }
    CRect WindowToBitmap(const CRect& rect) const { return m_inverseViewTransform.ApplyTo(rect); }
    CPoint BitmapToWindow(const CPoint& point) const { return MapPoint(m_viewTransform, point); }
    CPoint WindowToBitmap(const CPoint& point) const { return MapPoint(m_inverseViewTransform, point); }
    // Lengths: a turn leaves them as they are.
    CSize BitmapToWindow(const CSize& size) const { return MapSize(m_viewTransform, size); }
    CSize WindowToBitmap(const CSize& size) const { return MapSize(m_inverseViewTransform, size); }

    void DeleteTools();

protected:
    int OnCreate(LPCREATESTRUCT createStruct);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnHScroll(UINT code, UINT position, CScrollBar* scrollBar);
    void OnVScroll(UINT code, UINT position, CScrollBar* scrollBar);
    LRESULT OnWheelQuery(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    static CPoint MapPoint(const O2DLtBase& transform, const CPoint& point);
    static CSize MapSize(const O2DLtBase& transform, const CSize& size);
    // Appends a move and remaps the bitmap rectangle into the view rectangle.
    void AppendTranslation(double dx, double dy);
    int Scroll(int bar, UINT code, const SCROLLINFO& info, BOOL update);
    int SetScrollPosition(int bar, int position, BOOL update);

    LtUserMemBitmapPtr m_bitmap;
    int m_maxFilterSize = INT_MAX;
    std::vector<BitmapWndTool*> m_tools;
    BitmapWndTool* m_currentTool = nullptr;
    float m_zoom = 1.0f;
    BOOL m_recalcEnabled = TRUE;
    BOOL m_scrollBarsEnabled = TRUE;
    CRect m_bitmapRect;
    CRect m_viewRect;
    O2DLtGeneral m_viewTransform;
    O2DLtGeneral m_inverseViewTransform;
    O2DLtGeneral m_userTransform;
    int m_backgroundColour;
    // The bars the owner created the window with; no others are ever shown.
    DWORD m_scrollBarStyle = 0;
    LtUserMemBitmapPtr m_backBuffer;
};
