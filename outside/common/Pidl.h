#pragma once
// OCPidl: a shell item as the program holds it. Items here are plain paths, so the full parsing
// name is the path itself.
#include "platform/core/CString.h"

class OCPidl {
public:
    OCPidl() = default;
    explicit OCPidl(LPCTSTR path) : m_path(path ? path : u"") {}

    BOOL IsEmpty() const { return m_path.IsEmpty(); }
    CString GetFullParsePath() const { return m_path; }
    // The name the file manager shows: the last component of the path (a medium's mount folder
    // is named after its label). The flags are unused; empty for an empty item.
    CString GetName(int flags) const
    {
        (void)flags;
        CString path = m_path;
        path.TrimRight(u'/');
        const int slash = path.ReverseFind(u'/');
        return slash < 0 ? path : path.Mid(slash + 1);
    }

private:
    CString m_path;
};
