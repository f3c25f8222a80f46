#pragma once
// OCFileName: a file path with the questions the program asks of it. Paths are native: "/" separates
// folders and names compare exactly.
#include "platform/core/CString.h"

class OCFileName {
public:
    OCFileName() = default;
    OCFileName(LPCTSTR path) : m_path(path ? path : u"") {}
    OCFileName(const CString& path) : m_path(path) {}

    const CString& GetFullPath() const { return m_path; }
    operator LPCTSTR() const { return m_path.GetString(); }

    // Whether anything (file or folder) is at the path, links followed.
    BOOL Exists() const { return Exists(m_path); }
    static BOOL Exists(LPCTSTR path);
    BOOL ExistsAsDir() const { return ExistsAsDir(m_path); }
    static BOOL ExistsAsDir(LPCTSTR path);
    // Deletes the folder with everything in it. Links inside are removed, never followed, and a
    // link given as the folder is removed itself; FALSE when something could not be deleted.
    static BOOL DeleteDirectory(LPCTSTR path);

    // The folder part, without a trailing "/" ("/" for a file at the top, empty for a bare name).
    CString GetPath() const;
    // The file's name without its folder and without its extension.
    CString GetName() const;

    // Ends the path with "/" unless it is empty or ends with one already.
    void AddBackslash() { m_path = AddBackslash(m_path); }
    static CString AddBackslash(LPCTSTR path);

private:
    CString m_path;
};
