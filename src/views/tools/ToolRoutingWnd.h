#pragma once
// ToolRoutingWnd: the base of the windows whose input goes to a current tool (the album view, the
// studio's bitmap windows, the design canvas). Each pointer, key, capture and focus message gets
// the window's default processing and then goes to the tool the subclass names; the left-button
// and move messages are noted first, so that a press still waiting for its double-click time
// knows what followed it. A fresh wheel is first handed to the wheel router, which sends it to
// the window under the pointer. A subclass that does more on a message overrides its handler and
// calls this one.
#include "platform/ui/MessageMap.h"
#include "platform/ui/Wnd.h"
#include "src/views/BaseView.h"

class Tool;

template <typename Base>
class ToolRoutingWnd : public Base {
public:
    // The tool the window's input goes to; null when there is none.
    virtual Tool* GetRoutedTool() const = 0;

protected:
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonDblClk(UINT flags, CPoint point);
    virtual void OnMButtonDblClk(UINT flags, CPoint point);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnMButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    virtual void OnMButtonUp(UINT flags, CPoint point);
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    virtual void OnKeyDown(UINT key, UINT repeatCount, UINT keyFlags);
    virtual void OnKeyUp(UINT key, UINT repeatCount, UINT keyFlags);
    virtual void OnChar(UINT character, UINT repeatCount, UINT keyFlags);
    virtual void OnCaptureChanged(CWnd* window);
    virtual void OnKillFocus(CWnd* newFocus);
    DECLARE_MESSAGE_MAP()
};

extern template class ToolRoutingWnd<CWnd>;
extern template class ToolRoutingWnd<BaseView>;
