/*
 * Wraps the file work of the program: deleting, copying and moving, attributes and times, making
 * folders, grouping paths and searching a tree by extension. Copies and moves hold a
 * SuspendedFileWatch around the write, which calls SuspendFor on the installed watch before it and
 * ResumeFor after it. Shell operations also disable their owner window while they run. The
 * functions that change files report success as a BOOL.
 */
#include "src/base/FileHelpers.h"

#include "outside/common/FileName.h"
#include "platform/archive/File.h"
#include "platform/core/Drives.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FileHandle.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "src/base/PathParts.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace {

// Paths each ended by a NUL, the list by one more, as the shell takes them.
std::u16string PathBlock(const CStringArray& paths, INT_PTR count)
{
    // The paths "a" and "b" become a, NUL, b, NUL, NUL. An empty list still ends in two NULs, the
    // one added below and the string's own terminator. The shell gets only a pointer into the
    // block, so the caller must keep it alive until the operation returns.
    std::u16string block;
    for (INT_PTR i = 0; i < count; ++i) {
        block += paths[i].Str();
        block += u'\0';
    }
    block += u'\0';
    return block;
}

// Runs the operation with the owner disabled, so no other command starts meanwhile.
int RunWithOwnerDisabled(SHFILEOPSTRUCT& operation)
{
    // Remembered so that an owner that was already disabled stays disabled afterwards.
    const BOOL wasEnabled = operation.hwnd && IsWindowEnabled(operation.hwnd);
    if (wasEnabled)
        EnableWindow(operation.hwnd, FALSE);
    const int result = SHFileOperation(&operation);
    // The state is read again because it may have changed while the shell ran; only a difference
    // from the starting state is put right.
    if (operation.hwnd && IsWindowEnabled(operation.hwnd) != wasEnabled)
        EnableWindow(operation.hwnd, wasEnabled);
    return result;
}

// Any attributes at all count, so a folder exists as well as a file.
BOOL Exists(const CString& path)
{
    return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES ? TRUE : FALSE;
}

// A time that cannot be converted comes back marked invalid. ToFileTime refuses such a date, so
// SetFileTimes then returns FALSE before it opens the file.
COleDateTime FromUtcFileTime(const FILETIME& time)
{
    SYSTEMTIME system {};
    if (!FileTimeToSystemTime(&time, &system)) {
        COleDateTime invalid;
        invalid.SetStatus(COleDateTime::invalid);
        return invalid;
    }
    return COleDateTime(system);
}

bool ToFileTime(const COleDateTime& date, FILETIME& time)
{
    SYSTEMTIME system {};
    return date.GetStatus() == COleDateTime::valid && date.GetAsSystemTime(system)
        && SystemTimeToFileTime(&system, &time);
}


// Walks the tree depth first. chain holds the folders from the root down to the current one,
// pushed on entry and popped on exit. With foldersAsEntries set, subfolders are reported and not
// entered, so the recursive call can pass FALSE.
void SearchMediaFiles(const CString& folder, const CString& pattern, BOOL foldersAsEntries, CStringArray& found,
                      std::vector<CString>& chain)
{
    chain.push_back(folder);
    CFileFind find;
    BOOL more = find.FindFile(PathJoin(folder, u"*"));
    while (more) {
        // Loads the entry read below and at the same time tells whether another follows, so the
        // last entry is still handled after more has turned FALSE.
        more = find.FindNextFile();
        if (find.IsDots())
            continue;
        const CString path = find.GetFilePath();
        if (find.IsDirectory()) {
            if (foldersAsEntries) {
                found.Add(path);
                continue;
            }
            // Entering a folder that is also its own ancestor, as a link can lead to, would
            // recurse without end. Only the open chain is checked, so a folder reached through two
            // separate branches is searched in both.
            const bool loops = std::any_of(chain.begin(), chain.end(),
                                           [&](const CString& ancestor) { return IsSameFile(ancestor, path); });
            if (!loops)
                SearchMediaFiles(path, pattern, FALSE, found, chain);
            continue;
        }
        // Only the extension is lowercased here; the pattern must arrive in lower case, as
        // FindMediaFiles passes it.
        CString extension = PathParts(find.GetFileName()).extension;
        extension.MakeLower();
        if (pattern.Find(extension) >= 0)
            found.Add(path);
    }
    chain.pop_back();
}

// Not owned here. Null means that there is no watch to suspend.
FileWriteWatch* g_writeWatch = nullptr;

} // namespace

void SetFileWriteWatch(FileWriteWatch* watch)
{
    g_writeWatch = watch;
}

// Keeps its own copy of the targets and the watch installed at this moment, so the destructor
// resumes the same paths even if the caller's list has changed.
SuspendedFileWatch::SuspendedFileWatch(const CStringArray& targets) : m_watch(g_writeWatch)
{
    m_targets.Copy(targets);
    if (m_watch != nullptr)
        m_watch->SuspendFor(m_targets);
}

SuspendedFileWatch::SuspendedFileWatch(LPCTSTR target) : m_watch(g_writeWatch)
{
    m_targets.Add(target ? target : u"");
    if (m_watch != nullptr)
        m_watch->SuspendFor(m_targets);
}

SuspendedFileWatch::~SuspendedFileWatch()
{
    // A watch that was replaced or cleared since construction may no longer exist, so it is called
    // only while it is still the installed one.
    if (m_watch != nullptr && m_watch == g_writeWatch)
        m_watch->ResumeFor(m_targets);
}

BOOL ShellDeleteFiles(HWND owner, const CStringArray& files, FILEOP_FLAGS flags)
{
    // Nothing to delete counts as success, without a call to the shell.
    if (files.IsEmpty())
        return TRUE;
    const std::u16string from = PathBlock(files, files.GetSize());
    SHFILEOPSTRUCT operation {owner, FO_DELETE, from.c_str(), nullptr, flags, FALSE, nullptr, nullptr};
    return RunWithOwnerDisabled(operation) == 0 ? TRUE : FALSE;
}

BOOL ShellCopyFiles(HWND owner, const CStringArray& sources, const CStringArray& targets, FILEOP_FLAGS flags,
                    BOOL deleteOnFailure, BOOL clearReadOnly)
{
    if (targets.IsEmpty())
        return FALSE;
    // A source without a target has nowhere to go: only the pairs both lists hold are copied.
    const INT_PTR count = std::min(sources.GetSize(), targets.GetSize());
    // A target that was there before is the user's file, not a partial copy, and stays.
    std::vector<bool> existedBefore;
    for (INT_PTR i = 0; i < count; ++i) {
        // Must be recorded before the copy: afterwards a partial target looks the same as a file
        // that was there all along.
        existedBefore.push_back(deleteOnFailure && Exists(targets[i]));
        EnsureFolderOfFile(targets[i]);
    }
    const std::u16string from = PathBlock(sources, count);
    const std::u16string to = PathBlock(targets, count);
    SHFILEOPSTRUCT operation {owner, FO_COPY, from.c_str(), to.c_str(), flags, FALSE, nullptr, nullptr};
    int result = 0;
    {
        // Only the targets that take part are suspended. The scope ends before the steps below, so
        // ResumeFor has already run when they clear attributes or delete files.
        CStringArray written;
        for (INT_PTR i = 0; i < count; ++i)
            written.Add(targets[i]);
        SuspendedFileWatch quiet(written);
        result = RunWithOwnerDisabled(operation);
    }
    // The shell can return 0 although the user cancelled part of the operation, so the abort flag
    // is tested too.
    if (result == 0 && !operation.fAnyOperationsAborted) {
        for (INT_PTR i = 0; clearReadOnly && i < count; ++i)
            ClearReadOnly(targets[i]);
        return TRUE;
    }
    // Removes the targets this call created, fully copied ones included. If the first of two
    // targets existed before and the second did not, only the second is deleted.
    for (INT_PTR i = 0; deleteOnFailure && i < count; ++i) {
        if (!existedBefore[i] && Exists(targets[i]))
            DeleteFile(targets[i]);
    }
    return FALSE;
}

BOOL CopyAlbumFile(LPCTSTR source, LPCTSTR target, BOOL failIfExists, BOOL clearReadOnly)
{
    BOOL copied = FALSE;
    {
        SuspendedFileWatch quiet(target);
        copied = CopyFile(source, target, failIfExists);
    }
    // A copy takes over the source's attributes, so the copy of a read-only file would otherwise
    // be read-only too. Whether clearing succeeds does not change the result.
    if (copied && clearReadOnly)
        ClearReadOnly(target);
    return copied;
}

BOOL MoveAlbumFile(LPCTSTR source, LPCTSTR target, BOOL clearReadOnly)
{
    BOOL moved = FALSE;
    {
        SuspendedFileWatch quiet(target);
        moved = MoveFile(source, target);
    }
    if (moved && clearReadOnly)
        ClearReadOnly(target);
    return moved;
}

BOOL ClearReadOnly(LPCTSTR path)
{
    const DWORD attributes = GetFileAttributesNormalised(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    // Clears that one bit and keeps the others. A file without it is not written to and counts as
    // success.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return SetFileAttributes(path, attributes & ~FILE_ATTRIBUTE_READONLY);
    return TRUE;
}

DWORD GetFileAttributesNormalised(LPCTSTR path)
{
    return GetFileAttributes(NormaliseLongPath(path));
}

CString NormaliseLongPath(LPCTSTR path)
{
    // Null is treated as an empty path. Blanks at both ends go first, so that a separator followed
    // by a blank is still seen as trailing.
    CString normal(path ? path : u"");
    normal.Trim();
    return PathWithoutTrailingSeparator(normal);
}

CString GetLongPathNameNormalised(const CString& path)
{
    std::u16string buffer(32767, u'\0');
    const DWORD length = GetLongPathName(NormaliseLongPath(path), buffer.data(), static_cast<DWORD>(buffer.size()));
    // The call returns 0 on failure and the size it needs when the buffer is too small, so a value
    // at or above the buffer's size holds no path.
    if (length == 0 || length >= buffer.size())
        return CString();
    buffer.resize(length);
    return CString(std::move(buffer));
}

CString GetLongPathForm(const CString& path)
{
    const CString normal = NormaliseLongPath(path);
    const CString resolved = FileSystem::RealPath(normal);
    // Falls back to the normalised path when nothing was resolved, where GetLongPathNameNormalised
    // returns an empty string on failure.
    return resolved.IsEmpty() ? normal : resolved;
}

// which is a bit mask: 1 sets the creation time, 2 the modification time, 3 both. The chosen dates
// must all convert before the file is touched; a date that is not chosen may be invalid and is
// passed on as null.
BOOL SetFileTimes(const CString& path, const COleDateTime& created, const COleDateTime& modified, int which)
{
    FILETIME creation {}, lastWrite {};
    if (((which & 1) && !ToFileTime(created, creation)) || ((which & 2) && !ToFileTime(modified, lastWrite)))
        return FALSE;
    return SetFileTimes(path, (which & 1) ? &creation : nullptr, (which & 2) ? &lastWrite : nullptr);
}

BOOL SetFileTimes(const CString& path, const FILETIME* created, const FILETIME* modified)
{
    HANDLE file = CreateFile(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FALSE;
    // The null in the middle is the last access time. A null time is left as it is on the file.
    const BOOL result = SetFileTime(file, created, nullptr, modified);
    CloseHandle(file);
    return result;
}

BOOL CopyFileTimes(const CString& source, const CString& target, int which)
{
    WIN32_FILE_ATTRIBUTE_DATA data {};
    if (!GetFileAttributesEx(source, GetFileExInfoStandard, &data))
        return FALSE;
    return SetFileTimes(target, FromUtcFileTime(data.ftCreationTime), FromUtcFileTime(data.ftLastWriteTime), which);
}

// Pairs the lists by position up to the shorter one. A pair that fails does not stop the rest and
// does not show in the result.
BOOL CopyFileTimesList(const CStringArray& sources, const CStringArray& targets, int which)
{
    const INT_PTR count = std::min(sources.GetSize(), targets.GetSize());
    for (INT_PTR i = 0; i < count; ++i)
        CopyFileTimes(sources[i], targets[i], which);
    return TRUE;
}

BOOL EnsureFolderOfFile(LPCTSTR path)
{
    const CString folder = OCFileName(path).GetPath();
    if (folder.IsEmpty())
        return FALSE;
    if (OCFileName::ExistsAsDir(folder))
        return TRUE;
    // Up to the nearest folder that exists, then down again making each missing one.
    std::vector<CString> missing{folder};
    // For /a/b/c/x.jpg with only /a present, missing becomes /a/b/c, /a/b.
    for (CString up = OCFileName(folder).GetPath(); !OCFileName::ExistsAsDir(up); up = OCFileName(up).GetPath()) {
        // An empty parent, or one equal to its child, means the top was reached without finding an
        // existing folder; going on would never end.
        if (up.IsEmpty() || up == missing.back())
            return FALSE;
        missing.push_back(up);
    }
    // Runs from the topmost missing folder down, because CreateDirectory makes a single level and
    // needs the parent to exist.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!CreateDirectory(*it, nullptr))
            return FALSE;
    }
    return TRUE;
}

UINT GetPathDriveType(LPCTSTR path)
{
    const CString root = PathWithTrailingSeparator(path ? path : u"");
    return root.IsEmpty() ? 0 : GetDriveType(root);
}

BOOL SetFileLength(const CString& path, ULONGLONG length)
{
    try {
        CFile file;
        if (!file.Open(path, CFile::modeReadWrite | CFile::typeBinary))
            return FALSE;
        file.SetLength(length);
        file.Close();
        return TRUE;
    } catch (CException* error) {
        // CFile reports a failed SetLength or Close by throwing a pointer, which the catcher has
        // to dispose of with Delete.
        error->Delete();
        return FALSE;
    }
}

void GroupPathsByFolder(const CStringArray& paths, CStringArray& folders, std::vector<StringArray>& groups)
{
    std::vector<PathParts> remaining;
    for (INT_PTR i = 0; i < paths.GetSize(); ++i)
        remaining.emplace_back(paths[i]);
    while (!remaining.empty()) {
        // Each round takes the first remaining path's drive and moves all paths on that drive,
        // compared without case, into one group. At least that first path leaves, so the loop
        // ends.
        const CString drive = remaining.front().drive;
        std::vector<PathParts> group;
        // Walking backwards keeps the indexes still to be visited valid after an erase. It also
        // leaves the group in reverse input order.
        for (auto i = remaining.size(); i-- > 0;) {
            if (remaining[i].drive.CompareNoCase(drive) == 0) {
                group.push_back(remaining[i]);
                remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        // Starts at the shortest folder's length, so that the index c below stays inside each
        // folder string.
        int common = group.front().folder.GetLength();
        for (const PathParts& entry : group)
            common = std::min(common, entry.folder.GetLength());
        for (int c = 0; c < common; ++c) {
            const char16_t ch = group.front().folder[c];
            if (std::any_of(group.begin(), group.end(), [&](const PathParts& e) { return e.folder[c] != ch; })) {
                common = c;
                break;
            }
        }
        folders.Add(drive + group.front().folder.Left(common));
        StringArray full;
        for (const PathParts& entry : group)
            full.Add(entry.drive + entry.folder + entry.name + entry.extension);
        groups.push_back(full);
    }
}

namespace {

CString MountPointOf(const CString& path)
{
    TCHAR buffer[4096] = {};
    // Paths whose volume cannot be found get an empty mount point, so GroupPathsByMountFolder puts
    // them in one group together.
    return GetVolumePathName(path, buffer, static_cast<DWORD>(std::size(buffer))) ? CString(buffer) : CString();
}

// The path up to and with its last separator.
CString FolderOf(const CString& path)
{
    const int slash = path.ReverseFind(u'/');
    return slash < 0 ? CString() : path.Left(slash + 1);
}

// The longest run of whole folder names both folders (each ending in a separator) begin with.
CString SharedFolder(const CString& a, const CString& b)
{
    // Moves forward only at a separator: /a/bc/ and /a/bd/ agree up to /a/b, but the result is
    // /a/.
    int shared = 0;
    for (int c = 0; c < a.GetLength() && c < b.GetLength() && a[c] == b[c]; ++c)
        if (a[c] == u'/')
            shared = c + 1;
    return a.Left(shared);
}

} // namespace

void GroupPathsByMountFolder(const CStringArray& paths, CStringArray& folders, std::vector<StringArray>& groups)
{
    std::vector<CString> mounts;
    // The output lists may already hold entries. These two offsets turn a mount's index into its
    // place behind them, so earlier entries stay untouched.
    const INT_PTR firstFolder = folders.GetSize();
    const std::size_t firstGroup = groups.size();
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
        const CString& path = paths[i];
        const CString mount = MountPointOf(path);
        const auto known = std::find(mounts.begin(), mounts.end(), mount);
        // For a new mount, known is the end, so this equals the index the push_back below fills.
        // It is computed first because push_back can invalidate the iterator.
        const std::size_t group = static_cast<std::size_t>(known - mounts.begin());
        if (known == mounts.end()) {
            mounts.push_back(mount);
            folders.Add(FolderOf(path));
            groups.emplace_back();
        } else {
            CString& folder = folders[firstFolder + static_cast<INT_PTR>(group)];
            // The folder only ever gets shorter: /m/a/x.jpg sets /m/a/, and a following /m/b/y.jpg
            // cuts it to /m/.
            folder = SharedFolder(folder, FolderOf(path));
        }
        groups[firstGroup + group].Add(path);
    }
}

void FindMediaFiles(const CString& folder, const CString& pattern, BOOL foldersAsEntries, CStringArray& found)
{
    const CString root = PathWithoutTrailingSeparator(folder);
    CString lowerPattern = pattern;
    lowerPattern.MakeLower();
    // Starts empty; the search pushes the root itself, so a link back to the root is caught as
    // well.
    std::vector<CString> chain;
    SearchMediaFiles(root, lowerPattern, foldersAsEntries, found, chain);
}
