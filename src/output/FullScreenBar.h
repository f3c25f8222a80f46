#pragma once
// FullScreenBar: the full-screen viewer's floating bar, a top-most popup owned by the frame that
// shows the seven button pages side by side, as wide as their least widths together. Its place
// is kept between viewings.
#include "outside/ui/CmdGrpMgr.h"
#include "platform/ui/Wnd.h"
#include "src/frame/ContextBar.h"

class FullScreenFrame;

class FullScreenBar : public CWnd, public OUIBroadcast, public ContextBar {
public:
    static constexpr int ContextKey = FullScreenPages;
    static constexpr int BarHeight = 40;
    static constexpr int Margin = 1;
    static constexpr CPoint FirstPlace{25, 25};
    static constexpr const char16_t* PlacementValue = u"FullScreenBar";

    FullScreenBar(FullScreenFrame* owner, int height);
    ~FullScreenBar() override;

    // The popup over the frame's monitor, its pages made; not yet shown.
    BOOL CreateBar();
    // The sum of the least widths of the pages.
    int GetPagesMinWidth() const;
    FullScreenFrame* GetFrame() const { return m_frame; }

    virtual void DrawBorder(CDC* dc, const CRect& clip);
    void GetBarRect(CRect& rect) override;
    void LayoutPages(int key) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Keys pressed while the bar is active are the viewer's.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreatePages();
    CRect GetPagesRect() const;

    FullScreenFrame* m_frame;
};
