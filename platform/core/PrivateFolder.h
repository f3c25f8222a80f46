#pragma once
// Folders private to the user, and a lease that several running copies of the program can
// hold on one such folder, so that only the last of them to leave removes it.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

// Makes the folder (mode 0700) when it is missing, else checks it: a real folder, not a link,
// owned by the user, its mode narrowed to 0700. FALSE when it may not be used.
BOOL CreatePrivateFolder(LPCTSTR path);

// Checks a folder without changing it: a real folder, not a link, owned by the user and open to
// nobody else. FALSE, with the reason in *problem, when it is not.
BOOL CheckPrivateFolder(LPCTSTR path, CString* problem = nullptr);

// The user's folder for sockets and locks: $XDG_RUNTIME_DIR when it passes CheckPrivateFolder,
// else "lumivault-runtime-<uid>" in $TMPDIR (or /tmp), made with mode 0700 when missing. Empty,
// with the reason in *problem, when that folder is a link, someone else's or open to others.
CString GetPrivateRuntimeFolder(CString* problem = nullptr);
// Points $XDG_RUNTIME_DIR at GetPrivateRuntimeFolder, before the toolkit starts and looks for
// it; FALSE, with the reason, when no private folder could be had.
BOOL UsePrivateRuntimeFolder(CString* problem = nullptr);

class FolderLease {
public:
    FolderLease() = default;
    ~FolderLease() { Release(); }
    FolderLease(const FolderLease&) = delete;
    FolderLease& operator=(const FolderLease&) = delete;

    // Holds the folder. alone is set when there was no other holder: the folder's contents are
    // then left-overs that nobody uses, and the hold stays exclusive until Share, so another
    // copy starting meanwhile waits. FALSE when the folder cannot be opened.
    BOOL Acquire(LPCTSTR folder, BOOL& alone);
    void Share();
    // TRUE when this is the only holder left; it then holds the folder alone until Release.
    BOOL IsLastHolder();
    void Release();
    BOOL IsHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
