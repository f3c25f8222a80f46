#pragma once
// Helpers shared by the album document and its file readers: checked reads of counts and objects
// from an album stream.
#include "platform/archive/Archive.h"
#include "platform/core/CString.h"
#include "platform/core/Exceptions.h"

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

} // namespace AlbumFileParts
