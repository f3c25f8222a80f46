#pragma once
// Window activation: each thread has one active top-level window, the one the user works in;
// the foreground window is the active window of the thread that was activated last. Moving
// activation sends WM_NCACTIVATE and WM_ACTIVATE to the window left and the window taken, and
// WM_ACTIVATEAPP when the program as a whole gains or loses it.
#include "platform/ui/Window.h"

#ifndef WM_NCACTIVATE
#define WM_NCACTIVATE 0x0086
#endif

#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

#define MA_ACTIVATE 1
#define MA_ACTIVATEANDEAT 2
#define MA_NOACTIVATE 3
#define MA_NOACTIVATEANDEAT 4

// Activates the top-level window of hwnd; gives the window that was active, or nullptr.
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND hwnd);
// Puts the window above its siblings; a top-level window is also activated.
BOOL BringWindowToTop(HWND hwnd);

// The user activated the window (WA_ACTIVE or WA_CLICKACTIVE), or, with nullptr, left the
// program for another one.
void ActivateFromUser(HWND hwnd, int how);
// A mouse button went down in hwnd: asks it with WM_MOUSEACTIVATE and activates its top-level
// window as it answers. FALSE when the press is to be dropped (the ...ANDEAT answers).
BOOL ActivateForMouse(HWND hwnd, UINT mouseMessage, UINT hitTest);

// The window layer's part: showing and hiding move activation as Windows does, a destroyed
// window lets it go, and the default handling of the activation messages.
void NoteWindowShown(HWND hwnd, int command, BOOL visible);
void ForgetActiveWindow(HWND hwnd);
BOOL DefActivationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
