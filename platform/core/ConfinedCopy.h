#pragma once
// Copies whose destinations come from outside the program (an archive set on a disc or in a
// folder): below a folder the caller trusts, every folder on the way is opened without following
// a link and a missing one is made; the copy is written under a temporary name in its folder and
// renamed onto its place only when whole, so that no link leads it elsewhere and no half-written
// file ever stands under the real name.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

namespace ConfinedCopy {

enum class Result {
    Copied,  // the file stands at its place
    Refused, // the place is not a plain file below the root, or a link or other kind is there
    Failed,  // reading or writing failed; nothing was left behind
};

// Makes and opens the folders of `folder` below `root`: FALSE when folder is not root or below
// it (whole components, no "." or ".." or empty ones), when a folder on the way is a link or not
// a folder, or when one cannot be made.
BOOL MakeFolders(const CString& root, const CString& folder);

// TRUE when a folder on the way from root to the file `path` is a link: a place that a copy
// would be refused, rather than one whose folder cannot be made.
BOOL LeadsThroughLink(const CString& root, const CString& path);

// Copies the regular file `source` (itself no link) to `target`, a file below `root`, with the
// source's access and modification times. A regular file already at the target is moved to the
// trash first, and the copy is flushed to disk before it takes that file's place; when the trash
// refuses it, nothing changes and the copy is refused.
Result Copy(const CString& source, const CString& root, const CString& target);

} // namespace ConfinedCopy
