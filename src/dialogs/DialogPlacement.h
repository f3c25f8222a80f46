#pragma once
// Where a resizable dialog was and how it was shown, kept in the user's registry under a value
// named after the dialog as the 44-byte window placement.
#include "platform/core/CString.h"
#include "platform/ui/Wnd.h"

// Nothing unless the value exists and is exactly one placement long.
void RestoreDialogPlacement(CWnd* dialog, const CString& valueName);
// A dialog closed while minimised opens maximised next time.
void SaveDialogPlacement(CWnd* dialog, const CString& valueName);
