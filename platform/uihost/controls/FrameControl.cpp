/*
 * Draws a size grip's diagonal lines with two temporary system-coloured pens, and returns FALSE
 * before drawing for other requests.
 */
#include "platform/uihost/controls/FrameControl.h"

#include "platform/gdi/Gdi.h"
#include "platform/uihost/host/SystemInfo.h"

#include <algorithm>

BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state)
{
    if (dc == nullptr || rect == nullptr || type != DFC_SCROLL || (state & DFCS_SCROLLSIZEGRIP) == 0)
        return FALSE;
    // Three pairs of diagonal lines, a light one above a dark one, towards the corner.
    const int size = std::min(rect->right - rect->left, rect->bottom - rect->top);
    HPEN light = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN dark = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    // Keeps the caller's pen, which must be selected again before the two pens are deleted.
    HGDIOBJ old = ::SelectObject(dc, dark);
    // A size of 13 gives steps 3, 7 and 11; 3 or less draws nothing.
    for (int step = 3; step < size; step += 4) {
        for (int line = 0; line < 2; ++line) {
            ::SelectObject(dc, line == 0 ? light : dark);
            // LineTo leaves out its end point, so x stops at right - 1.
            const int offset = step + line;
            ::MoveToEx(dc, rect->right - offset, rect->bottom - 1, nullptr);
            ::LineTo(dc, rect->right, rect->bottom - 1 - offset);
        }
    }
    ::SelectObject(dc, old);
    ::DeleteObject(light);
    ::DeleteObject(dark);
    return TRUE;
}
