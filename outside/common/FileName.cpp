/*
 * Answers questions about native paths and deletes whole folders. The path texts are converted to
 * UTF-8 for the system calls, while GetPath, GetName and AddBackslash only work on the string and
 * never touch the disk. DeleteDirectory opens the folder and lets EmptyFolder work down through
 * open descriptors, then removes the emptied folder itself.
 */
#include "outside/common/FileName.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Deeper folders than this are left alone rather than using up file descriptors.
constexpr int MaxFolderDepth = 256;

std::string Native(LPCTSTR path)
{
    return path ? CString(path).ToUtf8() : std::string();
}

// Null and empty paths count as missing. Links are followed, so one whose target is gone also
// counts as missing.
bool StatOf(LPCTSTR path, struct stat& info)
{
    const std::string native = Native(path);
    return !native.empty() && ::stat(native.c_str(), &info) == 0;
}

// Removes everything inside the open folder folderFd, which this call closes.
bool EmptyFolder(int folderFd, int depth)
{
    DIR* folder = ::fdopendir(folderFd);
    // Once fdopendir succeeds, closedir closes the descriptor as well; only on failure must it be
    // closed by hand.
    if (!folder) {
        ::close(folderFd);
        return false;
    }
    bool removed = true;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info {};
        // Looks at the entry itself, so a link to a folder is not taken for a folder and is
        // unlinked below like a file.
        if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            removed = false;
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            const int childFd = depth < MaxFolderDepth
                                    ? ::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                                    : -1;
            // The child must be emptied before it can be removed. The earlier result is tested
            // last, so that one failure does not stop the remaining entries from being deleted.
            removed = childFd >= 0 && EmptyFolder(childFd, depth + 1)
                      && ::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) == 0 && removed;
        } else {
            removed = ::unlinkat(folderFd, name.c_str(), 0) == 0 && removed;
        }
    }
    ::closedir(folder);
    return removed;
}

} // namespace

BOOL OCFileName::Exists(LPCTSTR path)
{
    struct stat info {};
    return StatOf(path, info);
}

BOOL OCFileName::ExistsAsDir(LPCTSTR path)
{
    struct stat info {};
    return StatOf(path, info) && S_ISDIR(info.st_mode);
}

// A plain file is refused and left in place. On FALSE, part of the contents may already be gone.
BOOL OCFileName::DeleteDirectory(LPCTSTR path)
{
    const std::string native = Native(path);
    struct stat info {};
    if (native.empty() || ::lstat(native.c_str(), &info) != 0)
        return FALSE;
    if (!S_ISDIR(info.st_mode))
        return S_ISLNK(info.st_mode) && ::unlink(native.c_str()) == 0;
    const int folderFd = ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderFd < 0)
        return FALSE;
    const bool emptied = EmptyFolder(folderFd, 0);
    return emptied && ::rmdir(native.c_str()) == 0;
}

// "/a/b.txt" gives "/a", "/b.txt" gives "/", and "b.txt" gives an empty string.
CString OCFileName::GetPath() const
{
    const int slash = m_path.ReverseFind(u'/');
    if (slash < 0)
        return CString();
    return slash == 0 ? CString(u"/") : m_path.Left(slash);
}

CString OCFileName::GetName() const
{
    // Without a slash ReverseFind gives -1, so Mid starts at 0 and takes the whole path.
    const CString name = m_path.Mid(m_path.ReverseFind(u'/') + 1);
    const int dot = name.ReverseFind(u'.');
    // Only the last extension goes: "a.tar.gz" gives "a.tar". A dot in first place starts the
    // name, so ".profile" stays whole.
    return dot > 0 ? name.Left(dot) : name;
}

CString OCFileName::AddBackslash(LPCTSTR path)
{
    CString result(path ? path : u"");
    // An empty path stays empty, as adding "/" would turn it into the root folder.
    if (!result.IsEmpty() && result[result.GetLength() - 1] != u'/')
        result += u'/';
    return result;
}
