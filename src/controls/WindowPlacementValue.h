#pragma once
// The 44-byte window placements dialogs keep in the per-user application registry: a dialog
// opens where and as large as it was when last closed.
#include "platform/core/CString.h"
#include "platform/ui/Window.h"

// Applies the named value to the window; FALSE (and nothing changes) when the value is missing
// or not exactly 44 bytes long.
BOOL RestoreWindowPlacementValue(HWND window, const CString& valueName);
// The same, with the window left hidden whatever the value's show state: maximised tells
// whether it was stored maximised, for the caller to maximise once the window is ready to show.
BOOL RestoreWindowPlacementHidden(HWND window, const CString& valueName, BOOL& maximised);
// Writes the window's placement under the name; a window closed while minimised is stored as
// maximised, so it never reopens as an icon.
BOOL SaveWindowPlacementValue(HWND window, const CString& valueName);
