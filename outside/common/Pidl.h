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

private:
    CString m_path;
};
