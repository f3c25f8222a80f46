#pragma once
// RepairFile: one missing file of the album on its way to a new place. It is what the repair
// dialog hands its search and what the search hands back once a file of the same name is found.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class RepairFile {
public:
    // Old path = path, file name = its name and extension as spelled there, no new path.
    explicit RepairFile(const CString& path);
    RepairFile(const RepairFile& other);
    virtual ~RepairFile() = default;
    RepairFile& operator=(const RepairFile&) = delete;

    virtual void CopyFrom(const RepairFile& other);
    // File names compared with letter case counting.
    virtual BOOL IsLess(const RepairFile& other) const;
    virtual BOOL IsGreater(const RepairFile& other) const;

    const CString& GetOldPath() const { return m_oldPath; }
    const CString& GetFileName() const { return m_fileName; }
    const CString& GetNewPath() const { return m_newPath; }
    void SetNewPath(const CString& path) { m_newPath = path; }

private:
    CString m_oldPath;
    CString m_fileName;
    CString m_newPath;
};
