#pragma once
// PathParts: a native path split into its folder (with the trailing separator), its file name
// without extension and its extension (from the last dot, dot included). Paths have no drive.
#include "platform/core/CString.h"
#include "platform/core/PathNames.h"

struct PathParts {
    explicit PathParts(const CString& path)
    {
        folder = path.Left(PathLastSeparator(path) + 1);
        extension = PathExtension(path);
        const CString file = PathFileName(path);
        name = file.Left(file.GetLength() - extension.GetLength());
    }

    CString drive;
    CString folder;
    CString name;
    CString extension;
};
