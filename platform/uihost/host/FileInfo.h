#pragma once
// The folder opener of the desktop's file manager, and (through ShellFileInfo) the icons and
// names the desktop shows for files and folders.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "platform/uihost/host/ShellFileInfo.h"

// Shows the folder in the desktop's file manager, passed as a local-file address (never to a
// shell): FALSE when it is no folder or nothing took it.
BOOL OpenFolderInFileManager(const CString& path);
