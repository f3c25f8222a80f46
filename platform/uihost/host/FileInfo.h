#pragma once
// The desktop's small and large icons of files and folders, from the icon theme, and the folder
// opener of the desktop's file manager.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#define SHGFI_ICON 0x000000100u
#define SHGFI_LARGEICON 0x000000000u
#define SHGFI_SMALLICON 0x000000001u

struct SHFILEINFO {
    HICON hIcon = nullptr;
    int iIcon = 0;
    DWORD dwAttributes = 0;
    TCHAR szDisplayName[260] = {};
    TCHAR szTypeName[80] = {};
};

// With SHGFI_ICON: a new icon of the path (16 pixels with SHGFI_SMALLICON, else 32), which the
// caller destroys, and its display name. 0 when the path does not exist or the theme has no icon.
DWORD_PTR SHGetFileInfo(LPCTSTR path, DWORD fileAttributes, SHFILEINFO* info, UINT size, UINT flags);

// Shows the folder in the desktop's file manager, passed as a local-file address (never to a
// shell): FALSE when it is no folder or nothing took it.
BOOL OpenFolderInFileManager(const CString& path);
