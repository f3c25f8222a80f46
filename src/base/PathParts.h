#pragma once
// PathParts: a native path split into its folder (with the trailing separator), its file name
// without extension and its extension (from the last dot, dot included). Paths have no drive.
#include "platform/core/CString.h"

struct PathParts {
    explicit PathParts(const CString& path)
    {
        const int slash = path.ReverseFind(u'/');
        folder = path.Left(slash + 1);
        const CString file = path.Mid(slash + 1);
        const int dot = file.ReverseFind(u'.');
        name = dot >= 0 ? file.Left(dot) : file;
        extension = dot >= 0 ? file.Mid(dot) : CString();
    }

    CString drive;
    CString folder;
    CString name;
    CString extension;
};
