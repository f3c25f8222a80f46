#pragma once
// The Recycle Bin as the freedesktop Trash: files go to a trash folder's files/ with a
// .trashinfo beside them in info/, and can be listed and put back.
#include "platform/core/CString.h"
#include "platform/core/OleDateTime.h"
#include "platform/core/WinTypes.h"

#include <string>
#include <vector>

namespace Drives {
struct Mount;
}

namespace Trash {

struct Entry {
    CString trashName;      // the entry's name inside the trash folder (unique there)
    CString name;           // the deleted file's or folder's own name
    CString originalFolder; // where it was deleted from
    SYSTEMTIME deleted{};   // local time of the deletion
    CString trashFolder;    // the trash folder that holds it: the user's, or one at a mount's top
};

// Whether the top of a mount may hold a trash of the user's: every file system that keeps files
// may, whatever its device (tmpfs, overlay, btrfs, a share) and wherever it is mounted; the
// kernel's own (proc, sysfs, cgroup...) and automount points, which a look would mount, may not.
// MoveToTrash and List and Restore all keep to it, so whatever went to a trash can come back.
bool MayHoldTrash(const Drives::Mount& mount);
// Moves a file or folder (a link as itself) to the trash of its file system: the user's trash
// when it lies on the same one, else the trash at the top of its mount. Never deletes. The
// entry it made is described in `made` when given.
BOOL MoveToTrash(LPCTSTR path, Entry* made = nullptr);
// Moves each file to its trash as MoveToTrash does and lists, in order, those it could not move,
// which stay where they are. TRUE when none was refused.
BOOL MoveFilesToTrash(const std::vector<CString>& paths, std::vector<CString>& refused);
// The entries of the user's trash and of the user's trash folders at the tops of the mounts that
// may hold one, each trash's sorted by trash name; damaged entries are left out.
std::vector<Entry> List();
// Puts an entry back where it came from, making the folder when it is gone; fails when
// something is at that place now, or when the entry's trash folder is none of the user's.
BOOL Restore(const Entry& entry);

// The user's trash folder ($XDG_DATA_HOME/Trash).
std::string HomeTrash();
// Path= values are percent-encoded bytes; decoding fails on malformed escapes and NUL.
std::string EncodePath(const std::string& path);
bool DecodePath(const std::string& text, std::string& path);
// The original path and deletion time of a .trashinfo's text; false unless well formed with
// an absolute path.
bool ParseInfo(const std::string& text, std::string& originalPath, SYSTEMTIME& deleted);

} // namespace Trash
