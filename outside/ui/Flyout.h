#pragma once
// OUIFlyout: a small pop-up frame that opens at a point over its owner and tracks modally until
// it closes: on Escape, on a press outside it, or when it closes itself.
//
// While it tracks, before a press inside the flyout is handled, the flyout is asked
// WM_OUI_FLYOUTHITTEST (0x50B) with lParam pointing to the press's screen point (a POINT),
// wParam 0. Answer 1 (the default, for content) and the press is handled as any other. Answer 0
// for a frame part that tracks the button itself, such as a scroll bar: until that button is
// released the flyout does not close, so Escape reaches the part (and ends its drag) and a
// second press elsewhere during the drag is not taken for a press outside.
#include "platform/ui/Wnd.h"

#define WM_OUI_FLYOUTHITTEST 0x50B

class OUIFlyout : public CWnd {
public:
    // The flyout's size; its position comes from TrackFlyout.
    void SetSizeRect(const CRect& rect) { m_sizeRect = rect; }
    CRect GetSizeRect() const { return m_sizeRect; }

    // Opens the flyout with its top left at (x, y) on the screen, moved as far as needed to lie
    // inside the work area of the monitor nearest that point, and returns once it has closed.
    // A press outside it closes it and goes no further, as with menus.
    virtual void TrackFlyout(int x, int y, CWnd* owner);
    // Closes a tracking flyout.
    void EndFlyout();

protected:
    CRect m_sizeRect{0, 0, 100, 100};
    BOOL m_bTracking = FALSE;

    // A press at this screen point lands on the flyout.
    BOOL HoldsScreenPoint(POINT point) const;
    // The flyout's answer to WM_OUI_FLYOUTHITTEST for the point.
    BOOL AsksToTrackPress(POINT point);
    // Content everywhere, unless a flyout answers otherwise.
    LRESULT OnFlyoutHitTest(WPARAM, LPARAM) { return 1; }
    DECLARE_MESSAGE_MAP()
};
