#pragma once
// What the desktop shows for a file or folder: its display name and its small or large icon from
// the icon theme (the user's folders, the computer, drives by kind, folders and files).
#include "platform/core/CString.h"
#include "platform/uihost/host/ImageList.h"

#define SHGFI_LARGEICON 0x000000000
#define SHGFI_SMALLICON 0x000000001
#define SHGFI_PIDL 0x000000008
#define SHGFI_ICON 0x000000100
#define SHGFI_DISPLAYNAME 0x000000200

struct SHFILEINFO {
    HICON hIcon = nullptr;
    int iIcon = 0;
    DWORD dwAttributes = 0;
    TCHAR szDisplayName[MAX_PATH]{};
    TCHAR szTypeName[80]{};
};

// For an existing path (item lists are not taken: SHGFI_PIDL fails): with SHGFI_DISPLAYNAME the
// name the file manager shows (the root is the computer), with SHGFI_ICON a new 16 x 16
// (SHGFI_SMALLICON) or 32 x 32 icon the caller destroys, none when the theme has none. Zero
// for a path that does not exist.
DWORD_PTR SHGetFileInfo(LPCTSTR path, DWORD attributes, SHFILEINFO* info, UINT infoSize, UINT flags);
