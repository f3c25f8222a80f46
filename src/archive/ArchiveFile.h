#pragma once
// ArchiveFile: one file a backup copies into its archive set: the file to copy (the item's own,
// a kept original, or a local copy of either) and the set's bucket folder it goes to.
#include "platform/core/CString.h"
#include "src/base/RefCount.h"

class ArchiveFile : public RefCount {
public:
    ArchiveFile() = default;
    ArchiveFile(const CString& sourcePath, const CString& storedFolder)
        : m_sourcePath(sourcePath), m_storedFolder(storedFolder)
    {
    }
    ~ArchiveFile() override = default;

    virtual void CopyFrom(const ArchiveFile& other);

    const CString& GetSourcePath() const { return m_sourcePath; }
    const CString& GetStoredFolder() const { return m_storedFolder; }
    // The bucket folder followed by the source's file name; empty without a bucket folder.
    CString GetStoredPath() const;

private:
    CString m_sourcePath;
    CString m_storedFolder;
};
