#pragma once
// RestoreSet: one archive set a restore found on a medium or in a folder: the two objects of its
// catalogue (the album's backup history before this backup, and the backup's own session), its
// disc number and disc count from the info files, whether it is the set's final part, the album
// file it holds and the catalogue it was read from. The set's files are found whatever the letter
// case of their names, and no folder link is followed while looking. A part without its final
// info file is a disc of a larger set in a disc drive, or one numbered 2 or more; any other is
// what a backup into a folder leaves when it is stopped.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "src/archive/ArchiveHistory.h"
#include "src/archive/ArchiveSession.h"

#include <memory>

struct RestoreSet {
    std::unique_ptr<ArchiveHistory> history;
    std::unique_ptr<ArchiveSession> session;
    DWORD discCount = 0;
    DWORD discNumber = 0;
    BOOL isFinal = FALSE;
    CString albumFile;
    CString catalogPath;
    BOOL onDiscDrive = FALSE;

    // The catalogue read; null when it cannot be opened or read (a set not to list).
    static std::unique_ptr<RestoreSet> LoadCatalog(const CString& catalogPath);
    // The catalogue, the info files and the album file (its extension, dot included, matched
    // without regard to case) of the set of a catalogue path.
    static std::unique_ptr<RestoreSet> Load(const CString& catalogPath, const CString& albumExtension);
    // The folder that holds the catalogue, without a trailing separator.
    CString GetFolder() const;
    // A backup into a folder that ended before its last file, the final info file, was written: a
    // folder set is disc 1 of 1, so a later disc without it is a part of a disc set all the same.
    BOOL IsUnfinished() const { return !isFinal && !onDiscDrive && discNumber <= 1; }
    // The folders directly inside the location (not the location itself) that hold an unfinished
    // backup, in the order of their names.
    static CStringArray FindUnfinished(const CString& location);

    // The entries of folder (and, for depth 1, of its sub-folders too, and so on) whose name equals
    // name without regard to case, or every entry but "." and ".." for an empty name; folder links
    // are never entered.
    static void FindFiles(const CString& folder, int depth, const CString& name, CStringArray& out);
    // The path of the file of that name (letter case ignored) in the folder; empty for none.
    static CString FindFileNoCase(const CString& folder, const CString& name);
    // Every file below the folder, folder links not entered.
    static void CollectFilesBelow(const CString& folder, CStringArray& out);
};
