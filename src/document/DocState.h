#pragma once
// DocState: a snapshot of the files the album holds, taken on the UI thread and read by one
// worker thread to skip files that are already in the album.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"

class DocState {
public:
    // Takes the snapshot of the open album; empty off the UI thread or without an album.
    DocState();
    DocState(const DocState& other);
    DocState& operator=(const DocState&) = delete;
    virtual ~DocState();

    void Clear();
    virtual void CopyFrom(const DocState& other);
    // Whether the album held that file (compared by long form, without regard to case).
    BOOL ContainsPath(const CString& path) const;
    int GetCount() const { return static_cast<int>(m_paths.GetSize()); }

    // The form paths are compared in: the long form lower-cased; a file that no longer exists
    // keeps its own name, so missing files never all compare equal.
    static CString ComparableForm(const CString& path);

private:
    CTypedPtrArray<CPtrArray, CString*> m_paths;
};
