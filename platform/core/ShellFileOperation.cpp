/*
 * Carries out one shell-style request to copy, move, rename or delete a list of paths.
 * SHFileOperation builds an Operation for the call, and Run splits the lists, checks that they fit
 * together, works out a target for each source and hands the pair to the matching step. Steps
 * return 0 or an error code, and Note keeps the first one while the loop goes on. Skipped targets
 * are not errors: they only set fAnyOperationsAborted in the caller's request. The progress maker
 * is the one piece of state shared between calls.
 */
#include "platform/core/ShellFileOperation.h"

#include "platform/core/FileSyncBatch.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Trash.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

std::atomic<ShellFileProgressMaker> g_progressMaker{nullptr};

// A double-NUL-terminated list, bounded so a missing final NUL cannot run on forever.
std::vector<std::string> SplitList(LPCTSTR list)
{
    std::vector<std::string> paths;
    constexpr size_t kMaximumListLength = 16u * 1024 * 1024;
    size_t total = 0;
    // Each item ends at its own NUL, and an empty item ends the list: "a", NUL, "b", NUL, NUL
    // gives two paths. A null list gives none.
    for (LPCTSTR item = list; item && *item && total < kMaximumListLength;) {
        const std::u16string text(item);
        paths.push_back(FileSystem::NativePath(text.c_str()));
        item += text.size() + 1;
        total += text.size() + 1;
    }
    return paths;
}

bool IsRealDirectory(const std::string& path)
{
    struct stat st {};
    // lstat looks at the link itself, so a link to a folder is no real directory here. RemoveTree
    // relies on this to unlink such a link instead of emptying the folder behind it.
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path)
{
    struct stat st {};
    // A link counts as existing even when what it points to is gone.
    return ::lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> Children(const std::string& folder)
{
    // The names are gathered and the folder closed before the caller works on them, so deleting
    // entries cannot disturb the listing and deep trees do not hold a descriptor open for each
    // level. A folder that cannot be opened gives an empty list.
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
    }
    return names;
}

DWORD ErrorNow()
{
    // A failure must never come out as 0, which the callers read as success.
    const DWORD error = GetLastError();
    return error ? error : ERROR_INVALID_FUNCTION;
}

// Removes a file, a link or a folder with everything in it (links are not followed).
DWORD RemoveTree(const std::string& path)
{
    if (IsRealDirectory(path)) {
        // Stops at the first entry that cannot be removed, since rmdir needs an empty folder; what
        // was removed before it stays removed.
        for (const std::string& name : Children(path))
            if (const DWORD error = RemoveTree(path + "/" + name))
                return error;
        return ::rmdir(path.c_str()) == 0 ? 0 : LastError::FromErrno(errno);
    }
    return ::unlink(path.c_str()) == 0 ? 0 : LastError::FromErrno(errno);
}

class Operation {
public:
    explicit Operation(SHFILEOPSTRUCT& request) : m_request(request) {}
    int Run();

private:
    bool Confirmed() const { return (m_request.fFlags & FOF_NOCONFIRMATION) != 0; }
    DWORD CopyTree(const std::string& from, const std::string& to);
    DWORD CopyOne(const std::string& from, const std::string& to);
    DWORD MoveOne(const std::string& from, const std::string& to);
    DWORD DeleteOne(const std::string& path);
    // Whether an existing target may be replaced; without confirmation it is skipped.
    bool MayReplace(const std::string& target);
    void Note(DWORD error)
    {
        if (error && !m_firstError)
            m_firstError = error;
    }

    SHFILEOPSTRUCT& m_request;
    DWORD m_firstError = 0;
    // A copy's new files wait for the disk together at its end; a move's copies do not, since
    // each source goes once its copy is there.
    FileSyncBatch m_copies;
};

bool Operation::MayReplace(const std::string& target)
{
    if (!Exists(target))
        return true;
    if (Confirmed())
        return true;
    // The callers then return 0, so a kept target shows up in this flag and not in the error code.
    m_request.fAnyOperationsAborted = TRUE;
    return false;
}

DWORD Operation::CopyTree(const std::string& from, const std::string& to)
{
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0)
        return LastError::FromErrno(errno);
    if (S_ISLNK(st.st_mode)) {
        char target[PATH_MAX];
        // readlink adds no NUL, so one byte is kept free for it.
        const ssize_t length = ::readlink(from.c_str(), target, sizeof target - 1);
        if (length < 0)
            return LastError::FromErrno(errno);
        target[length] = 0;
        if (!MayReplace(to))
            return 0;
        ::unlink(to.c_str());
        // symlink fails when the name is taken, hence the unlink just before. The link's text is
        // kept as it is, so a relative link is resolved from its new place.
        return ::symlink(target, to.c_str()) == 0 ? 0 : LastError::FromErrno(errno);
    }
    if (!S_ISDIR(st.st_mode)) {
        if (!MayReplace(to))
            return 0;
        // A confirmed replace overwrites a read-only copy as the shell does.
        struct stat existing {};
        if (::lstat(to.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) && !(existing.st_mode & S_IWUSR))
            ::chmod(to.c_str(), existing.st_mode | S_IWUSR);
        const CString source = FileSystem::FromNative(from), target = FileSystem::FromNative(to);
        const BOOL copied = m_request.wFunc == FO_COPY ? CopyFileInBatch(source, target, FALSE, m_copies)
                                                        : CopyFile(source, target, FALSE);
        return copied ? 0 : ErrorNow();
    }
    // A folder already there is merged into without asking MayReplace; only the files and links
    // inside are asked about, one by one.
    if (!IsRealDirectory(to) && ::mkdir(to.c_str(), 0777) != 0)
        return LastError::FromErrno(errno);
    if (m_request.fFlags & FOF_NORECURSION)
        return 0;
    DWORD first = 0;
    // A failed child does not stop its siblings; the first error is what the folder reports.
    for (const std::string& name : Children(from)) {
        const DWORD error = CopyTree(from + "/" + name, to + "/" + name);
        if (error && !first)
            first = error;
    }
    return first;
}

DWORD Operation::CopyOne(const std::string& from, const std::string& to)
{
    if (!Exists(from))
        return ERROR_FILE_NOT_FOUND;
    // The slash is part of the comparison: from "/a/b" refuses "/a/b/c" but allows "/a/bc".
    if (IsRealDirectory(from) && (to == from || to.compare(0, from.size() + 1, from + "/") == 0))
        return ERROR_INVALID_PARAMETER; // a folder into itself would never end
    return CopyTree(from, to);
}

DWORD Operation::MoveOne(const std::string& from, const std::string& to)
{
    if (!Exists(from))
        return ERROR_FILE_NOT_FOUND;
    if (!MayReplace(to))
        return 0;
    const DWORD flags = MOVEFILE_COPY_ALLOWED | (Confirmed() ? MOVEFILE_REPLACE_EXISTING : 0);
    if (MoveFileEx(FileSystem::FromNative(from), FileSystem::FromNative(to), flags))
        return 0;
    // Only a move between file systems goes on to copy and remove; any other failure is reported
    // with the source left alone.
    if (GetLastError() != ERROR_NOT_SAME_DEVICE)
        return ErrorNow();
    // A folder on another file system: copied whole, and removed only once the copy is complete.
    if (const DWORD error = CopyOne(from, to))
        return error;
    return RemoveTree(from);
}

DWORD Operation::DeleteOne(const std::string& path)
{
    if (!Exists(path))
        return ERROR_FILE_NOT_FOUND;
    // When the trash refuses the item, the error is returned; it is not deleted for good instead.
    if (m_request.fFlags & FOF_ALLOWUNDO)
        return Trash::MoveToTrash(FileSystem::FromNative(path)) ? 0 : ErrorNow();
    return RemoveTree(path);
}

int Operation::Run()
{
    const std::vector<std::string> sources = SplitList(m_request.pFrom);
    const std::vector<std::string> targets = SplitList(m_request.pTo);
    const bool multiple = (m_request.fFlags & FOF_MULTIDESTFILES) != 0;
    if (sources.empty())
        return static_cast<int>(ERROR_INVALID_PARAMETER);
    const bool needsTargets = m_request.wFunc != FO_DELETE;
    // With FOF_MULTIDESTFILES the lists are paired by index, so their lengths must match for
    // targets[i] to exist.
    if (needsTargets && (targets.empty() || (multiple && targets.size() != sources.size())))
        return static_cast<int>(ERROR_INVALID_PARAMETER);
    if (m_request.wFunc == FO_RENAME && (sources.size() != 1 || targets.size() != 1))
        return static_cast<int>(ERROR_INVALID_PARAMETER);

    std::unique_ptr<ShellFileProgress> progress;
    // Loaded once, so the test and the call below use the same pointer even if another thread
    // swaps the maker.
    const ShellFileProgressMaker maker = g_progressMaker.load();
    if (maker && !(m_request.fFlags & FOF_SILENT))
        progress.reset(maker(m_request.hwnd, m_request.wFunc, sources.size()));
    for (size_t i = 0; i < sources.size(); ++i) {
        const std::string& source = sources[i];
        // Asked before each item, so a stop leaves the earlier items done and this one untouched.
        if (progress && !progress->Step(i, sources.size(), FileSystem::FromNative(source))) {
            m_request.fAnyOperationsAborted = TRUE;
            break;
        }
        // One target folder for all sources (each keeps its name), unless a single source
        // names its new path directly or every source has its own target.
        std::string target;
        if (needsTargets) {
            target = multiple ? targets[i] : targets[0];
            // A single source "/p/a.jpg" with target "/q" becomes "/q/a.jpg" when "/q" is a
            // folder; otherwise "/q" is itself the new path. With two or more sources the name is
            // always added.
            if (!multiple && m_request.wFunc != FO_RENAME && (sources.size() > 1 || IsRealDirectory(target)))
                target += "/" + FileSystem::NameOf(source);
            if (m_request.wFunc != FO_RENAME)
                SHCreateDirectoryEx(nullptr, FileSystem::FromNative(FileSystem::ParentOf(target)), nullptr);
        }
        switch (m_request.wFunc) {
        case FO_COPY: Note(CopyOne(source, target)); break;
        case FO_MOVE: Note(MoveOne(source, target)); break;
        case FO_DELETE: Note(DeleteOne(source)); break;
        case FO_RENAME:
            // rename would silently replace an existing file, so a taken name is refused first,
            // even with FOF_NOCONFIRMATION.
            if (Exists(target))
                Note(ERROR_ALREADY_EXISTS);
            else
                Note(::rename(source.c_str(), target.c_str()) == 0 ? 0 : LastError::FromErrno(errno));
            break;
        default: return static_cast<int>(ERROR_INVALID_PARAMETER);
        }
    }
    // Reached after a stop as well, so the files already copied are still finished. A failure here
    // counts only if no item failed before.
    if (!m_copies.Finish())
        Note(ErrorNow());
    return static_cast<int>(m_firstError);
}

} // namespace

ShellFileProgressMaker SetShellFileProgressMaker(ShellFileProgressMaker maker)
{
    // The exchange is one atomic step, and the previous maker it returns lets a caller put it back
    // later.
    return g_progressMaker.exchange(maker);
}

ShellFileProgress* MakeShellFileProgress(HWND owner, UINT operation, size_t count)
{
    const ShellFileProgressMaker maker = g_progressMaker.load();
    return maker ? maker(owner, operation, count) : nullptr;
}

int SHFileOperation(LPSHFILEOPSTRUCT operation)
{
    if (!operation)
        return static_cast<int>(ERROR_INVALID_PARAMETER);
    operation->fAnyOperationsAborted = FALSE;
    return Operation(*operation).Run();
}
