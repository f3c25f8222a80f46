#pragma once
// Helpers shared by the album document, its file readers and its manager: checked reads of
// counts and objects from an album stream, and the path pieces the album file names use.
#include "platform/archive/Archive.h"
#include "platform/core/CString.h"
#include "platform/core/Exceptions.h"

#include <algorithm>

namespace AlbumFileParts {

// A count read from the file: never negative.
inline int ReadCount(CArchive& ar)
{
    int n = 0;
    ar >> n;
    if (n < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return n;
}

// An object of that class, or null for the null tag; any other class is a damaged file.
template <class T>
T* ReadTyped(CArchive& ar)
{
    CObject* object = ar.ReadObject(T::GetThisClass());
    T* typed = dynamic_cast<T*>(object);
    if (object && !typed)
        AfxThrowArchiveException(CArchiveException::badClass);
    return typed;
}

inline int LastSeparator(const CString& path)
{
    return std::max(path.ReverseFind(u'/'), path.ReverseFind(u'\\'));
}

// The folder part without its trailing separator; empty when there is none.
inline CString FolderOf(const CString& path)
{
    const int sep = LastSeparator(path);
    return sep > 0 ? path.Left(sep) : CString();
}

inline CString RemoveTrailingSeparator(CString path)
{
    const int n = path.GetLength();
    if (n > 1 && (path[n - 1] == u'/' || path[n - 1] == u'\\'))
        path = path.Left(n - 1);
    return path;
}

} // namespace AlbumFileParts
