#pragma once
// The files of an archive set that the backups write and the restore reads: the 5-byte info
// files ("Disc.dat", "Final.dat"), the catalogue "Archive.dat" (the album's backup history as it
// was, then the new session, compressed) and the stored path of a copied file (its bucket
// folder, a number, and its name).
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <memory>

class ArchiveHistory;
class ArchiveSession;
class CFile;

// Reads or writes an info file: the byte 1, then the value as 32-bit little-endian. FALSE when
// the file does not open or holds fewer than 5 bytes; never throws.
BOOL ArchiveInfoFile(const CString& path, BOOL read, DWORD& value);

// The bucket number and file name of a path ending in ".../<digits>/<name>"; FALSE without a
// name, without a folder before it, or when that folder is not all digits.
BOOL ParseStoredFilePath(const CString& path, int& bucket, CString& name);

// Writes the catalogue; FALSE when the file cannot be made or written.
BOOL WriteArchiveCatalogue(const CString& path, ArchiveHistory& history, ArchiveSession& session);

// The largest catalogue a reader inflates: a set's history of many sessions of a large album
// stays far below it.
constexpr unsigned long long ArchiveCatalogueMaxBytes = 1ull << 30;

// Reads a catalogue. A catalogue comes from removable media: a damaged one throws the
// CArchiveException or CFileException (as a CException*) that its caller catches, and gives
// nothing back.
void ReadArchiveCatalogue(const CString& path, std::unique_ptr<ArchiveHistory>& history,
                          std::unique_ptr<ArchiveSession>& session);
void ReadArchiveCatalogue(CFile& file, std::unique_ptr<ArchiveHistory>& history,
                          std::unique_ptr<ArchiveSession>& session);
