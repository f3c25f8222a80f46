#pragma once
// BaseView: the base of the document's views. It gives each view the kind of hint receiver it
// is, the scroll-tracking and sizing flags that the renderers read to draw quickly while the user
// scrolls or sizes, and the hooks through which the main frame's context menu reaches the view.
#include "platform/ui/DocView.h"
#include "src/document/Hint.h"
#include "src/document/HintReceiver.h"

class CMenu;

class BaseView : public CView, public HintReceiver {
    DECLARE_DYNCREATE(BaseView)
public:
    BaseView() = default;

    // HintBroadcastCode hands the hint to OnHint; any other code repaints the whole view.
    void OnBroadcast(UINT code, Hint* hint) override;
    // Repaints a view that is not an album view when the hint concerns its kind; TRUE.
    virtual BOOL OnHint(Hint* hint);
    virtual BOOL IsHorzScrollBarVisible();
    virtual BOOL IsVertScrollBarVisible();
    // Each setter repaints the view when the value changes.
    virtual void SetHorzScrolling(BOOL scrolling);
    virtual void SetVertScrolling(BOOL scrolling);
    virtual BOOL IsHorzScrolling() { return m_horzScrolling; }
    virtual BOOL IsVertScrolling() { return m_vertScrolling; }
    virtual void SetSizing(BOOL sizing);
    // The main frame's context menu: the view may replace the menu and clear the two flags.
    virtual void OnContextMenu(CMenu** menu, CWnd* window, CPoint* screenPoint, BOOL* show, BOOL* sendCommand);
    virtual void OnContextMenuCommand(CMenu* menu, CPoint* screenPoint, UINT command);
    virtual void OnContextMenuClosed() {}

    BOOL IsSizing() const { return m_sizing; }
    int GetReceiverKind() const { return m_receiverKind; }

protected:
    // Painting contexts belong to the layer above the view classes, so the view's painting
    // reaches OnDraw from here.
    void OnPaint();
    DECLARE_MESSAGE_MAP()

    BOOL m_vertScrolling = FALSE;
    BOOL m_horzScrolling = FALSE;
    BOOL m_sizing = FALSE;
    int m_receiverKind = HintReceiverDefault;
};
