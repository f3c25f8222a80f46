#pragma once
// File locks: whether a process holds the exclusive lock of a lock file, as a running program's
// single-instance guard does for its whole run, and files opened under a lock of their own.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <cstdio>
#include <filesystem>

// TRUE while another open of the file holds its lock; FALSE for a missing file, a link or a
// file nobody locks. The file is neither made nor changed.
BOOL IsFileLockHeld(const CString& path);

// Opens a plain file for reading, or with forWriting for reading and writing, and takes its
// lock without waiting: shared, or with exclusive exclusive. The lock holds until the stream is
// closed. Null when the open or the lock fails, or when the path stopped naming the opened file
// before the lock was taken.
std::FILE* OpenLockedFile(const std::filesystem::path& path, BOOL forWriting, BOOL exclusive);
// The size of the file an open stream reads, after what the stream still holds is written; -1
// when it cannot be told.
LONGLONG GetStreamFileSize(std::FILE* file);

// What tells a file from another one put at its path: device, inode, size and modification time.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    LONGLONG size = -1;
    LONGLONG modifiedSeconds = 0;
    LONGLONG modifiedNanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
};
// The identity of the file an open stream reads, after what the stream still holds is written.
BOOL GetStreamFileIdentity(std::FILE* file, FileIdentity& identity);
// TRUE when the path, through its links, names a file of exactly this identity.
BOOL PathHasFileIdentity(const std::filesystem::path& path, const FileIdentity& identity);
// Puts what has been written through the descriptor on the disk.
BOOL FlushToDisk(int fd);
// Writes the bytes over the open stream's file at the offset and puts them on the disk before it
// answers; the file keeps its size beyond them. FALSE when the write or the flush failed.
BOOL OverwriteInPlace(std::FILE* file, LONGLONG offset, const void* data, size_t size);
