/*
 * Splits and joins paths as plain text, without looking at the disk; the splitting functions all
 * build on PathLastSeparator.
 */
#include "platform/core/PathNames.h"

CString PathJoin(const CString& folder, const CString& name)
{
    if (folder.IsEmpty())
        return name;
    return PathWithTrailingSeparator(folder) + name;
}

CString PathWithoutTrailingSeparator(const CString& path)
{
    const int length = path.GetLength();
    return length > 1 && path[length - 1] == PathSeparator ? path.Left(length - 1) : path;
}

CString PathWithTrailingSeparator(const CString& path)
{
    if (path.IsEmpty() || path[path.GetLength() - 1] == PathSeparator)
        return path;
    return path + PathSeparator;
}

int PathLastSeparator(const CString& path)
{
    return path.ReverseFind(PathSeparator);
}

CString PathFolder(const CString& path)
{
    const int separator = PathLastSeparator(path);
    // A separator at index 0 also gives an empty folder, so "/a" and "a" look alike here.
    return separator > 0 ? path.Left(separator) : CString();
}

CString PathFileName(const CString& path)
{
    return path.Mid(PathLastSeparator(path) + 1);
}

CString PathExtension(const CString& path)
{
    // Searching the name alone keeps a dot in a folder out: "a.b/c" has no extension.
    const CString name = PathFileName(path);
    const int dot = name.ReverseFind(u'.');
    return dot >= 0 ? name.Mid(dot) : CString();
}
