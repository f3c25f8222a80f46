#pragma once
// The drop-down list of a combo box: a popup under the box listing its items. Opening sends
// CBN_DROPDOWN, whether the user or CB_SHOWDROPDOWN opens it; a choice sends CBN_SELCHANGE
// (when it changed), CBN_SELENDOK and CBN_CLOSEUP; a close without a choice sends
// CBN_SELENDCANCEL and CBN_CLOSEUP.
#include "platform/ui/Window.h"

#define CB_GETDROPPEDCONTROLRECT 0x0152
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETDROPPEDSTATE 0x0157
#define CBN_SELENDCANCEL 10

// The arrow button at the right end of a drop-down combo box.
constexpr int ComboArrowWidth = 16;

// The combo box's own procedure offers each message here first; true when it was the drop-down's.
bool ComboDropDownMessage(HWND combo, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
// The open list's window, or nullptr.
HWND GetComboDropDown(HWND combo);
