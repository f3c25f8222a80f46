#pragma once
// Handing a document to the desktop's opener program.
#include "platform/core/WinTypes.h"

// Starts the desktop's opener (xdg-open, found on PATH) with the document as its one argument,
// never through a shell, so no character of the path has a meaning. TRUE when the program
// started. With pExitCode the call waits for it to end and gives its exit status; otherwise the
// program is left to run and is reaped when it ends.
BOOL LaunchDesktopOpener(LPCTSTR lpszDocument, DWORD* pExitCode = nullptr);
