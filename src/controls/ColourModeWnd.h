#pragma once
// ColourModeWnd: a thin strip showing the hue circle that the user picks a point on by clicking or
// dragging; the parent hears the point as a fraction of the strip's width.
#include "platform/gdi/DC.h"
#include "platform/ui/Wnd.h"

// Sent to the parent: wParam 0 while picking, 1 once when the pick ends; lParam points to the
// fraction (a double, 0 at the left end, 1 at the right), to be copied before returning.
#define WM_COLOURMODE_POSITION 1298

class ColourModeWnd : public CWnd {
public:
    enum { ModelHSL = 2, ChannelHue = 0 };

    ColourModeWnd();

    void SetColour(int value0, int value1, int value2, int value3, int colourModel, int channel);
    // Fills the client rectangle with the ramp; the painting covers every pixel.
    void Paint(CDC* dc, const CRect& client) const;
    // The colour of hue degrees at full saturation and half lightness.
    static COLORREF HueColour(double degrees);

protected:
    int m_values[4] = {};
    int m_colourModel = ModelHSL;
    int m_channel = ChannelHue;
    HCURSOR m_cursor = nullptr;
    BOOL m_bReleasingCapture = FALSE;

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnCaptureChanged(CWnd* pWnd);
    DECLARE_MESSAGE_MAP()

private:
    void SendPosition(CPoint point, WPARAM ended);
};
