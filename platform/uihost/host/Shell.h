#pragma once
// Opening documents and addresses the way the desktop does for them.
#include <functional>

#include "platform/core/CString.h"
#include "platform/ui/Messages.h"

// ShellExecute's answers below 32 are errors.
#define SE_ERR_FNF 2
#define SE_ERR_NOASSOC 31

// With the verb "open" (or none) hands the file or address to the desktop's opener for it: an
// address with a scheme as it is, a path as a local file. The parameters, the folder and the show
// command are the opened program's business and have no meaning here. A value above 32 when the
// desktop took it; SE_ERR_FNF for a local file that is not there, SE_ERR_NOASSOC otherwise.
HINSTANCE ShellExecute(HWND hwnd, LPCTSTR lpOperation, LPCTSTR lpFile, LPCTSTR lpParameters, LPCTSTR lpDirectory,
                       INT nShowCmd);

// Takes the addresses the desktop would open while set (tests): TRUE when it took one. Null
// puts the desktop back.
// Hands an address (with its scheme) to the desktop's opener; TRUE when it took it.
BOOL OpenDesktopUrl(const CString& url);

using DesktopOpener = std::function<BOOL(const CString& url)>;
void SetDesktopOpener(DesktopOpener opener);
