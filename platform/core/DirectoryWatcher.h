#pragma once
// Folder change notification over inotify, in both Win32 shapes: a waitable change handle
// (FindFirstChangeNotification), and change records read into a buffer and completed through
// a completion port (ReadDirectoryChangesW). Sub-folders are watched when asked, including
// ones made later; links to folders are never followed.
#include "platform/core/FileHandle.h"
#include "platform/core/WinTypes.h"

#define FILE_NOTIFY_CHANGE_FILE_NAME 0x00000001u
#define FILE_NOTIFY_CHANGE_DIR_NAME 0x00000002u
#define FILE_NOTIFY_CHANGE_ATTRIBUTES 0x00000004u
#define FILE_NOTIFY_CHANGE_SIZE 0x00000008u
#define FILE_NOTIFY_CHANGE_LAST_WRITE 0x00000010u
#define FILE_NOTIFY_CHANGE_LAST_ACCESS 0x00000020u
#define FILE_NOTIFY_CHANGE_CREATION 0x00000040u
#define FILE_NOTIFY_CHANGE_SECURITY 0x00000100u

#define FILE_ACTION_ADDED 0x00000001u
#define FILE_ACTION_REMOVED 0x00000002u
#define FILE_ACTION_MODIFIED 0x00000003u
#define FILE_ACTION_RENAMED_OLD_NAME 0x00000004u
#define FILE_ACTION_RENAMED_NEW_NAME 0x00000005u

// One change record; records follow each other at NextEntryOffset (0 ends the list) and the
// name, relative to the watched folder with "/" between its folders, has FileNameLength
// bytes and no terminator.
struct FILE_NOTIFY_INFORMATION {
    DWORD NextEntryOffset;
    DWORD Action;
    DWORD FileNameLength;
    WCHAR FileName[1];
};
using PFILE_NOTIFY_INFORMATION = FILE_NOTIFY_INFORMATION*;

using LPOVERLAPPED_COMPLETION_ROUTINE = void (*)(DWORD errorCode, DWORD bytes, LPOVERLAPPED overlapped);
using PULONG_PTR = ULONG_PTR*;

// A handle that becomes signalled at the first matching change and stays so until
// FindNextChangeNotification; INVALID_HANDLE_VALUE on failure.
HANDLE FindFirstChangeNotification(LPCTSTR path, BOOL watchSubtree, DWORD filter);
BOOL FindNextChangeNotification(HANDLE notification);
BOOL FindCloseChangeNotification(HANDLE notification);

// With an OVERLAPPED the read is queued and completes through the port the folder handle is
// associated with; without one it waits for changes. A buffer too small for what happened
// completes with 0 bytes (look at the folder again), as on Windows.
BOOL ReadDirectoryChangesW(HANDLE folder, LPVOID buffer, DWORD bufferLength, BOOL watchSubtree, DWORD filter,
                           LPDWORD bytesReturned, LPOVERLAPPED overlapped, LPOVERLAPPED_COMPLETION_ROUTINE routine);

// A new port for INVALID_HANDLE_VALUE; else associates a folder handle with the given port
// (or a new one) under the key.
HANDLE CreateIoCompletionPort(HANDLE file, HANDLE existingPort, ULONG_PTR key, DWORD concurrentThreads);
// FALSE with a null *overlapped and WAIT_TIMEOUT when nothing completed in time.
BOOL GetQueuedCompletionStatus(HANDLE port, LPDWORD bytes, PULONG_PTR key, LPOVERLAPPED* overlapped, DWORD milliseconds);
BOOL PostQueuedCompletionStatus(HANDLE port, DWORD bytes, ULONG_PTR key, LPOVERLAPPED overlapped);

inline HANDLE FindFirstChangeNotificationW(LPCTSTR path, BOOL watchSubtree, DWORD filter)
{
    return FindFirstChangeNotification(path, watchSubtree, filter);
}
