#pragma once
// AutoDeleteDateTimeCtrl: the base of the date editors laid over a date to edit it in place. It
// ends on every focus loss that does not go to its own drop-down calendar (a press elsewhere
// counts as one) and on Enter or Escape; the owner's subclass tells the owner.
#include "platform/uihost/controls/DateTimeCtrl.h"
#include "src/controls/AutoDeleteCtrlHook.h"

class AutoDeleteDateTimeCtrl : public CDateTimeCtrl {
public:
    AutoDeleteDateTimeCtrl();
    ~AutoDeleteDateTimeCtrl() override;

    // The owner may destroy the window and delete the editor before this returns.
    virtual void OnEndEdit();

    // A press at this screen point lands on the editor or on its open calendar.
    BOOL HoldsScreenPoint(POINT point) const;

protected:
    void OnKillFocus(CWnd* pNewWnd);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnCloseUp(NMHDR* pNotifyStruct, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

using AutoDeleteDateTimeCtrlHook = AutoDeleteCtrlHook<AutoDeleteDateTimeCtrl>;
