#pragma once
// The program's log of failures: standard error, which the desktop session keeps. It is also
// where exception reports go while no reporter is installed.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

// Writes the message to the log without showing it; returns 1 (IDOK).
int LogErrorMessage(const CString& message, UINT nType = 0);
