/*
 * Copies a file to a place below a root by walking there folder by folder on open descriptors
 * instead of handing the kernel one long path. ComponentsBelow first cuts the path into plain
 * names, OpenFolders turns the names into a descriptor of the last folder, and the temporary is
 * then created, renamed and removed relative to that descriptor. Copy holds the order together:
 * write the temporary, flush it if an old file must give way, move the old file to the trash, then
 * rename. An early end leaves the temporary to be unlinked.
 */
#include "platform/core/ConfinedCopy.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Trash.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ConfinedCopy {
namespace {

// Owns one file descriptor, with -1 standing for none. Copying is deleted because two owners would
// close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { Reset(-1); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    // The argument is evaluated before the old descriptor is closed, so a caller may open the next
    // folder relative to Get() and pass the result straight in, as LeadsThroughLink does.
    void Reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// The components of path below root; false unless path is root or lies below it, each component
// a plain name.
bool ComponentsBelow(const std::string& root, const std::string& path, std::vector<std::string>& parts)
{
    // Without its trailing slashes "/a/" compares as "/a", and the root "/" becomes an empty base
    // that is a prefix of any path.
    std::string base = root;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    if (root.empty() || root[0] != '/' || path.compare(0, base.size(), base) != 0)
        return false;
    // The prefix test alone would accept /a/bc below /a/b; the rest is then "c", which does not
    // begin with a slash and is turned away.
    const std::string rest = path.substr(base.size());
    if (!rest.empty() && rest[0] != '/')
        return false;
    parts.clear();
    // Each round starts on a slash: "/x/y" gives "x" from 0 to 2 and "y" from 2 to 4. A doubled or
    // trailing slash yields an empty part and fails.
    for (size_t at = 0; at < rest.size();) {
        const size_t end = std::min(rest.find('/', at + 1), rest.size());
        const std::string part = rest.substr(at + 1, end - at - 1);
        if (part.empty() || part == "." || part == ".." || part.find('\0') != std::string::npos)
            return false;
        parts.push_back(part);
        at = end;
    }
    return true;
}

// The folder root/parts[0]/.../parts[count-1] opened, each step without following a link and
// made first when missing and asked; -1 on failure.
int OpenFolders(const std::string& root, const std::vector<std::string>& parts, size_t count, bool make)
{
    // The root itself may be a link, since O_NOFOLLOW is asked for only on the folders below it.
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (size_t i = 0; fd >= 0 && i < count; ++i) {
        const char* name = parts[i].c_str();
        int next = ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // EEXIST means another process made the name in between; the second open still insists on
        // a real folder there.
        if (next < 0 && errno == ENOENT && make && (::mkdirat(fd, name, 0777) == 0 || errno == EEXIST))
            next = ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(fd);
        fd = next;
    }
    return fd;
}

// Copies inside the kernel while it can and finishes with reads and writes where it cannot. An
// empty file succeeds without either.
bool CopyData(int from, int to, off_t size)
{
    off_t left = size;
    while (left > 0) {
        // Null offsets make both descriptors advance their own positions, so the fallback goes on
        // writing where this loop stopped.
        const ssize_t moved = ::copy_file_range(from, nullptr, to, nullptr, static_cast<size_t>(left), 0);
        if (moved < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP))
            break;
        if (moved < 0 && errno == EINTR)
            continue;
        // Zero with bytes still left means the source became shorter than the size taken at the
        // start.
        if (moved <= 0)
            return false;
        left -= moved;
    }
    if (left == 0)
        return true;
    // File systems that cannot copy ranges take plain reads and writes from where it stopped.
    if (::lseek(from, size - left, SEEK_SET) < 0)
        return false;
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (AtomicFile::WriteAll(to, buffer.data(), static_cast<size_t>(got)) != 0)
            return false;
    }
}

// The name is cut to 200 bytes to leave room for the rest: 1 + 200 + 11 + 6 is 218 bytes at most,
// below the usual limit of 255.
std::string TemporaryName(const std::string& name)
{
    unsigned char bytes[6] = {};
    // Weaker numbers will do when getrandom fails, because Copy creates the file with O_EXCL and
    // tries another name on a clash.
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes))
        for (unsigned char& byte : bytes)
            byte = static_cast<unsigned char>(::rand());
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string text = "." + name.substr(0, 200) + ".lvrestore-";
    for (unsigned char byte : bytes)
        text += letters[byte % (sizeof letters - 1)];
    return text;
}

// Puts the temporary in the place of name, never over a file that came meanwhile.
bool RenameNoReplace(int folder, const std::string& temporary, const std::string& name)
{
    if (::renameat2(folder, temporary.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // These two errors say that the kernel or file system does not know the flag; others, such as
    // EEXIST, are final.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A hard link also fails when the name exists, so the promise holds; afterwards the temporary
    // is just a second name for the same file.
    if (::linkat(folder, temporary.c_str(), folder, name.c_str(), 0) != 0)
        return false;
    ::unlinkat(folder, temporary.c_str(), 0);
    return true;
}

} // namespace

BOOL MakeFolders(const CString& root, const CString& folder)
{
    std::vector<std::string> parts;
    const std::string base = FileSystem::NativePath(root);
    if (!ComponentsBelow(base, FileSystem::NativePath(folder), parts))
        return FALSE;
    // The descriptor is wanted only as proof that the whole chain could be opened. When folder is
    // root itself, parts is empty and opening root is enough.
    Descriptor opened(OpenFolders(base, parts, parts.size(), true));
    return opened.Get() >= 0 ? TRUE : FALSE;
}

BOOL LeadsThroughLink(const CString& root, const CString& path)
{
    std::vector<std::string> parts;
    const std::string base = FileSystem::NativePath(root);
    if (!ComponentsBelow(base, FileSystem::NativePath(path), parts))
        return FALSE;
    Descriptor folder(::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The last component is not looked at, since Copy judges the target itself. A folder that is
    // missing or cannot be read ends the walk with FALSE.
    for (size_t i = 0; folder.Get() >= 0 && i + 1 < parts.size(); ++i) {
        struct stat info {};
        if (::fstatat(folder.Get(), parts[i].c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return FALSE;
        if (S_ISLNK(info.st_mode))
            return TRUE;
        if (!S_ISDIR(info.st_mode))
            return FALSE;
        folder.Reset(::openat(folder.Get(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return FALSE;
}

Result Copy(const CString& source, const CString& root, const CString& target)
{
    std::vector<std::string> parts;
    const std::string base = FileSystem::NativePath(root);
    const std::string targetPath = FileSystem::NativePath(target);
    if (!ComponentsBelow(base, targetPath, parts) || parts.empty())
        return Result::Refused;
    Descriptor from(::open(FileSystem::NativePath(source).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    // Type, size and times are taken from the open descriptor, so they belong to the very file
    // that is read.
    struct stat sourceInfo {};
    if (from.Get() < 0 || ::fstat(from.Get(), &sourceInfo) != 0 || !S_ISREG(sourceInfo.st_mode))
        return Result::Failed;
    // parts is not empty here, so the subtraction cannot wrap.
    Descriptor folder(OpenFolders(base, parts, parts.size() - 1, true));
    if (folder.Get() < 0)
        return Result::Refused;
    const std::string& name = parts.back();
    struct stat existing {};
    const bool replaces = ::fstatat(folder.Get(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (replaces && !S_ISREG(existing.st_mode))
        return Result::Refused;

    std::string temporary;
    Descriptor to;
    // Only a name already in use is worth another try; a full disk or a missing permission would
    // fail the same way again.
    for (int attempt = 0; attempt < 16 && to.Get() < 0; ++attempt) {
        temporary = TemporaryName(name);
        to.Reset(::openat(folder.Get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (to.Get() < 0 && errno != EEXIST)
            break;
    }
    if (to.Get() < 0)
        return Result::Failed;
    // The times are set after the data because writing would move the modification time on.
    const timespec times[2] = {sourceInfo.st_atim, sourceInfo.st_mtim};
    bool written = CopyData(from.Get(), to.Get(), sourceInfo.st_size) && ::futimens(to.Get(), times) == 0;
    // A file that takes another's place is on the disk before that one goes.
    if (written && replaces)
        written = ::fsync(to.Get()) == 0;
    to.Reset(-1);
    Result result = written ? Result::Copied : Result::Failed;
    // The old file has to leave first, since RenameNoReplace will not put anything over an
    // existing name.
    if (written && replaces && !Trash::MoveToTrash(target))
        result = Result::Refused;
    if (result == Result::Copied && !RenameNoReplace(folder.Get(), temporary, name))
        result = Result::Failed;
    if (result != Result::Copied)
        ::unlinkat(folder.Get(), temporary.c_str(), 0);
    return result;
}

} // namespace ConfinedCopy
