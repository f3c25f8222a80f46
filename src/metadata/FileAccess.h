#pragma once
// File locking and safe replacement shared by the Exiv2 and the JPEG XMP write paths, so that
// saves of one file exclude each other and a failed save never leaves a damaged file.
#include <functional>
#include <string>

#include <sys/types.h>

namespace ImageMetaData::FileAccess {

// Opens the path and takes a non-blocking flock (LOCK_SH or LOCK_EX); -1 when the open or the
// lock fails, or when the path stopped naming the locked file before the lock was taken.
int OpenLocked(const std::string& path, int openFlags, int lockOperation);

// Builds a new version of `path` in an exclusive temporary file beside it: `fill` writes the
// content, the file gets `mode`, is locked, flushed to disk and renamed over `path`.
// Returns the new file's descriptor (locked, at offset 0) or -1, leaving `path` untouched.
int ReplaceFile(const std::string& path, mode_t mode, const std::function<bool(int fd)>& fill);

// write(2) until everything is written; false on any failure.
bool WriteAll(int fd, const void* data, size_t size);

// Two names of the same file: equal texts, or the same device and inode.
bool SameFile(const std::string& first, const std::string& second);

} // namespace ImageMetaData::FileAccess
