/*
 * Paints the hue circle as a horizontal strip and reports mouse picks on it to the parent.
 * Pressing the button captures the mouse and sends the first position, moves send further ones,
 * and the pick ends either with the button's release or with the loss of the capture. Those paths
 * all go through SendPosition, which turns a client x into a fraction from 0 to 1.
 */
#include "src/controls/ColourModeWnd.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <cmath>

BEGIN_MESSAGE_MAP(ColourModeWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

ColourModeWnd::ColourModeWnd() : m_cursor(::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDCUR_COLOUR_PICKER))) {}

void ColourModeWnd::SetColour(int value0, int value1, int value2, int value3, int colourModel, int channel)
{
    m_values[0] = value0;
    m_values[1] = value1;
    m_values[2] = value2;
    m_values[3] = value3;
    m_colourModel = colourModel;
    m_channel = channel;
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

COLORREF ColourModeWnd::HueColour(double degrees)
{
    // HSL with saturation 1 and lightness 0.5: one channel full, one empty, one on the ramp.
    const double h = std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0) / 60.0;
    // The ramp rises and falls once per two sectors. At 90 degrees h is 1.5 and the ramp 0.5, so
    // case 1 gives RGB(128, 255, 0).
    const double ramp = 1.0 - std::fabs(std::fmod(h, 2.0) - 1.0);
    double red = 0, green = 0, blue = 0;
    switch (static_cast<int>(h)) {
    case 0: red = 1, green = ramp; break;
    case 1: red = ramp, green = 1; break;
    case 2: green = 1, blue = ramp; break;
    case 3: green = ramp, blue = 1; break;
    case 4: red = ramp, blue = 1; break;
    default: red = 1, blue = ramp; break;
    }
    const auto byte = [](double v) { return static_cast<BYTE>(std::lround(v * 255.0)); };
    return RGB(byte(red), byte(green), byte(blue));
}

void ColourModeWnd::Paint(CDC* dc, const CRect& client) const
{
    // Only the hue strip of the HSL model is ever configured.
    const int width = client.Width();
    // Dividing by the width keeps the hue below 360, and an empty client area skips the loop and
    // the division.
    for (int x = 0; x < width; ++x)
        dc->FillSolidRect(client.left + x, client.top, 1, client.Height(), HueColour(360.0 * x / width));
}

void ColourModeWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    Paint(&dc, client);
}

BOOL ColourModeWnd::OnEraseBkgnd(CDC*)
{
    // Paint covers every pixel, so erasing first would just add flicker.
    return TRUE;
}

void ColourModeWnd::SendPosition(CPoint point, WPARAM ended)
{
    CRect client;
    GetClientRect(&client);
    // The last pixel must give exactly 1: in a strip 101 wide, x 50 gives 0.5 and x 100 gives 1.
    // With the mouse captured x can lie outside the strip, hence the clamp.
    const int span = client.Width() - 1;
    double fraction = span > 0 ? static_cast<double>(point.x) / span : 0.0;
    fraction = std::clamp(fraction, 0.0, 1.0);
    // The message carries the address of a local variable, so it has to be sent, not posted.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COLOURMODE_POSITION, ended, reinterpret_cast<LPARAM>(&fraction));
}

void ColourModeWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
    if (::GetCapture() != m_hWnd)
        SetCapture();
    SendPosition(point, 0);
}

void ColourModeWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    CWnd::OnMouseMove(nFlags, point);
    ::SetCursor(m_cursor);
    if (::GetCapture() == m_hWnd && GetKeyState(VK_LBUTTON) < 0)
        SendPosition(point, 0);
}

void ColourModeWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonUp(nFlags, point);
    if (::GetCapture() == m_hWnd) {
        // ReleaseCapture sends WM_CAPTURECHANGED before it returns; the flag keeps that handler
        // from reporting the end of the pick a second time.
        m_bReleasingCapture = TRUE;
        ::ReleaseCapture();
        m_bReleasingCapture = FALSE;
    }
    SendPosition(point, 1);
}

void ColourModeWnd::OnCaptureChanged(CWnd* pWnd)
{
    CWnd::OnCaptureChanged(pWnd);
    if (m_bReleasingCapture)
        return;
    // The capture went elsewhere without a button release here. The message has no mouse position,
    // so the cursor's own is used to end the pick.
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    SendPosition(cursor, 1);
}
