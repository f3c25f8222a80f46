#pragma once
// Where a child window lies, in its parent's client coordinates, as a layout moves it from there;
// an empty rectangle for a child that does not exist.
#include "platform/ui/Wnd.h"

inline CRect ChildRect(const CWnd& parent, const CWnd* child)
{
    CRect rect(0, 0, 0, 0);
    if (child != nullptr && child->GetSafeHwnd() != nullptr) {
        child->GetWindowRect(&rect);
        parent.ScreenToClient(&rect);
    }
    return rect;
}
