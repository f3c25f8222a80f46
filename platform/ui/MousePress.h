#pragma once
// Which messages are presses of a mouse button, for hooks that watch every press.
#include "platform/ui/Messages.h"

// A press of any mouse button, in a window's client area or on its frame.
inline bool IsMouseButtonPress(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        return true;
    default:
        return false;
    }
}
