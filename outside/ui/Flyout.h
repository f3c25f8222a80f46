#pragma once
// OUIFlyout: a small pop-up frame that opens at a point over its owner and tracks modally until
// it closes: on Escape, on a press outside it, or when it closes itself.
#include "platform/ui/Wnd.h"

class OUIFlyout : public CWnd {
public:
    // The flyout's size; its position comes from TrackFlyout.
    void SetSizeRect(const CRect& rect) { m_sizeRect = rect; }
    CRect GetSizeRect() const { return m_sizeRect; }

    // Opens the flyout with its top left at (x, y) on the screen and returns once it has closed.
    // A press outside it closes it and goes no further, as with menus.
    virtual void TrackFlyout(int x, int y, CWnd* owner);
    // Closes a tracking flyout.
    void EndFlyout();

protected:
    CRect m_sizeRect{0, 0, 100, 100};
    BOOL m_bTracking = FALSE;

    // A press at this screen point lands on the flyout.
    BOOL HoldsScreenPoint(POINT point) const;
};
