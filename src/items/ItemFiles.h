#pragma once
// File helpers of the album items: file times, kept-original ("_BAK_") names and item folders.
#include "platform/core/CString.h"
#include "platform/core/OleDateTime.h"
#include "platform/core/WinTypes.h"

// The times in UTC (a missing creation or access time takes the last-write time), the same
// in local time, the size's low 32 bits and the attributes. FALSE, leaving the outputs as
// they were, for an empty path, one of 260 characters or more, or no such file.
BOOL GetFileTimeInfo(const CString& path, FILETIME* created, FILETIME* accessed, FILETIME* written,
                     FILETIME* localCreated, FILETIME* localAccessed, FILETIME* localWritten, DWORD* size,
                     DWORD* attributes);

// Whether the file name without its folder and extension is longer than four characters and
// ends in "_BAK_" (letter case counts).
BOOL IsBackupFileName(const CString& path);
// The kept-original path for a file: in its folder, its title without any "_BAK_" part, then
// "_BAK_" and the extension (without a dot), numbered " (n)" when taken. FALSE for an empty name.
BOOL MakeBackupFileName(const CString& path, const CString& extension, CString& backupPath);

// The folder part of a path with one trailing '/': an existing directory is its own folder,
// a path without an extension counts as a folder; "" for "".
CString FolderOfPath(const CString& path);
// The folder part of a path up to and with its last '/', and the parts after it.
CString FolderPart(const CString& path);
CString TitlePart(const CString& path);
CString ExtensionPart(const CString& path);
// A UTC file time as a date, and a date as a UTC file time.
COleDateTime FileTimeToDate(const FILETIME& time);
FILETIME DateToFileTime(const COleDateTime& date);
