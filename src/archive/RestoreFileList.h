#pragma once
// RestoreFileList: the archived files of one part of a restore (one disc or one archive set) with
// the place each goes back to, read from either layout of a set: the bucket folders of the sets
// this program writes ("items/<n>/<name>", known through the session's file map) or the older
// layout of a folder named by the session's GUID that holds a folder a drive ("C") or "Network".
// The places come from the set, so only a plain absolute path to a media file is taken where it
// stands, and a path moved under a new folder must stay inside it.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <vector>

struct RestoreSet;

class RestoreFileList {
public:
    enum Layout { BucketLayout, GuidFolderLayout };

    struct Entry {
        CString source;      // the archived copy
        CString destination; // the original path the album knows
        CString rest;        // GUID-folder layout: the path below the GUID folder
        CString target;      // where it is written: the destination, or its place under a new folder
    };

    static Layout LayoutOf(const RestoreSet& set);

    // Fills the list with the archived files of the set that its session's file map knows
    // (bucket layout) or that lie below its GUID folder.
    void Collect(const RestoreSet& set);
    std::vector<Entry>& Entries() { return m_entries; }
    const std::vector<Entry>& Entries() const { return m_entries; }

    // The new place of the entry under newBase: the original path with its leading separator
    // dropped, or the GUID folder's rest; FALSE when that would not be a restorable path inside
    // newBase.
    BOOL Relocate(Entry& entry, const CString& newBase) const;
    // Whether the entry's destination may be written where it stands: the GUID-folder layout's
    // places name another system's drives and shares, which never do.
    BOOL RestoresInPlace(const Entry& entry) const;

    // A path a restore may write: absolute, without ".", ".." or empty components or NUL, naming a
    // file with one of the program's media extensions.
    static BOOL IsRestorableDestination(const CString& path);
    // TRUE when both files exist and have the same size (low 32 bits), or when the archived copy's
    // last write, in UTC or local time, equals the destination's in either.
    static BOOL IsAlreadyRestored(const CString& source, const CString& destination);
    // The number of leading targets, from the first, whose folder can be made without following a
    // link; it stops at the first that cannot.
    static int CountCreatableFolders(const std::vector<Entry>& entries);

private:
    void CollectBucketFiles(const RestoreSet& set);
    void CollectGuidFolderFiles(const RestoreSet& set);

    Layout m_layout = BucketLayout;
    std::vector<Entry> m_entries;
};
