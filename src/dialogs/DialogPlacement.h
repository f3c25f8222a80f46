#pragma once
// The window placement that a resizable dialog keeps between openings: a 44-byte value of the
// user's settings, named by a string of the program.
#include "platform/core/WinTypes.h"

class CWnd;

// Applies the stored placement when the value is exactly one placement long.
void RestoreDialogPlacement(CWnd& dialog, UINT nameId);
// Stores the window's placement; a window closed minimised opens maximised next time.
void SaveDialogPlacement(CWnd& dialog, UINT nameId);
