/*
 * Moves files and folders into a freedesktop trash, lists what the user's trash folders hold and
 * puts entries back. An item is moved by rename, so it has to go to a trash on its own file
 * system: the home trash when the device numbers match, else one at the top of its mount. The
 * record in info/ is written before the item moves into files/ and removed after it has left, and
 * both listing and restoring interpret it through ReadInfo. TrashFolders fills two parallel
 * vectors, the folders and the mount tops their relative paths start from, and Restore accepts no
 * folder outside them.
 */
#include "platform/core/Trash.h"

#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "platform/core/ShellFolders.h"
#include "platform/core/Unicode.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Trash {

namespace {

constexpr const char* kInfoSuffix = ".trashinfo";
// A record of more than 65536 bytes is refused by ReadInfo instead of being parsed.
constexpr size_t kMaximumInfoSize = 64 * 1024;

bool ParseInfoText(const std::string& text, std::string& originalPath, SYSTEMTIME& deleted);

// A trash folder must be the user's own real folder: someone else's (or a link) at that
// place could read or swap what is put there.
bool MakePrivateFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) == 0)
        return true;
    struct stat st {};
    // mkdir's errno is tested first because the lstat call may overwrite it. lstat does not follow
    // links, so a link to a directory fails S_ISDIR.
    return errno == EEXIST && ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid();
}

bool MakeTrashFolders(const std::string& trash)
{
    if (SHCreateDirectoryEx(nullptr, FileSystem::FromNative(FileSystem::ParentOf(trash)), nullptr) != ERROR_SUCCESS
        && GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    // The order matters: mkdir creates a single level, so the trash itself must exist before
    // files/ and info/ can be made in it.
    return MakePrivateFolder(trash) && MakePrivateFolder(trash + "/files") && MakePrivateFolder(trash + "/info");
}

// The trash at the top of a mount: .Trash/<uid> when an administrator made a sticky .Trash
// there (not a link), else .Trash-<uid>.
std::string TopTrash(const std::string& top)
{
    // A root mount becomes an empty prefix, which gives "/.Trash" and not "//.Trash".
    const std::string base = top == "/" ? std::string() : top;
    const std::string uid = std::to_string(getuid());
    struct stat st {};
    if (::lstat((base + "/.Trash").c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
        const std::string shared = base + "/.Trash/" + uid;
        // When the shared folder cannot be made or is not the user's own, the choice falls through
        // to the .Trash-<uid> form.
        if (MakeTrashFolders(shared))
            return shared;
    }
    // This path is only named here, not created; MoveToTrash runs MakeTrashFolders on the result
    // either way.
    return base + "/.Trash-" + uid;
}

std::string LocalTimeText(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

bool ParseTime(const std::string& text, SYSTEMTIME& time)
{
    unsigned year, month, day, hour, minute, second;
    char tail = 0;
    // All six numbers must convert; the optional seventh conversion takes a character after the
    // seconds, so trailing text does not fail the parse.
    if (std::sscanf(text.c_str(), "%4u-%2u-%2uT%2u:%2u:%2u%c", &year, &month, &day, &hour, &minute, &second, &tail) < 6)
        return false;
    // A second of 60 is let through, which leaves room for a leap second.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return false;
    std::tm parts{};
    // struct tm counts years from 1900 and months from 0, so month 5 is stored as 4, while
    // SYSTEMTIME below takes the parsed numbers unchanged.
    parts.tm_year = static_cast<int>(year) - 1900;
    parts.tm_mon = static_cast<int>(month) - 1;
    parts.tm_mday = static_cast<int>(day);
    // A negative value lets mktime work out whether daylight saving time applies.
    parts.tm_isdst = -1;
    std::mktime(&parts); // for the day of the week
    time = SYSTEMTIME{static_cast<WORD>(year), static_cast<WORD>(month), static_cast<WORD>(parts.tm_wday),
                      static_cast<WORD>(day), static_cast<WORD>(hour), static_cast<WORD>(minute),
                      static_cast<WORD>(second), 0};
    return true;
}

bool WriteInfo(int fd, const std::string& recordedPath)
{
    const std::string text = "[Trash Info]\nPath=" + EncodePath(recordedPath) + "\nDeletionDate="
        + LocalTimeText(std::time(nullptr)) + "\n";
    // A short write counts as failure just like an error. The fsync makes the record reach the
    // disk before the caller moves the item.
    return ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
}

bool HasParentStep(const std::string& path)
{
    // Splitting at slashes compares whole components: "a/../b" has a parent step, "a..b" has none.
    std::istringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part == "..")
            return true;
    return false;
}

// Reads one .trashinfo; false for anything that is not a well-formed one. A trash at a mount's
// top records paths relative to that top; none may climb out with "..".
bool ReadInfo(const std::string& infoPath, const std::string& top, std::string& originalPath, SYSTEMTIME& deleted)
{
    std::ifstream in(infoPath, std::ios::binary);
    // The buffer is one byte larger than the limit, so a read that fills it proves the file is too
    // long without asking for its size. A file that cannot be opened yields zero bytes and then
    // fails in ParseInfoText.
    std::string text(kMaximumInfoSize + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.gcount() > static_cast<std::streamsize>(kMaximumInfoSize))
        return false;
    text.resize(static_cast<size_t>(in.gcount()));
    // The ".." test runs on the decoded path, so an escaped "%2E%2E" step is caught as well.
    if (!ParseInfoText(text, originalPath, deleted) || HasParentStep(originalPath))
        return false;
    // Indexing is valid because ParseInfoText fails on an empty path. With top "/media/usb", a
    // recorded "a/b.txt" becomes "/media/usb/a/b.txt"; with no top, as for the home trash, a
    // relative path is refused.
    if (originalPath[0] != '/') {
        if (top.empty())
            return false;
        originalPath = (top == "/" ? std::string() : top) + "/" + originalPath;
    }
    return true;
}

// The user's own trash folders that exist at the top of a mount, made by nobody else.
std::vector<std::string> ExistingTopTrashes(const std::string& top, std::vector<std::string>& tops)
{
    const std::string base = top == "/" ? std::string() : top;
    const std::string uid = std::to_string(getuid());
    std::vector<std::string> found;
    // Both forms are looked for, since TopTrash may have chosen either one depending on whether a
    // usable .Trash existed at the time.
    for (const std::string& candidate : {base + "/.Trash/" + uid, base + "/.Trash-" + uid}) {
        struct stat st {};
        if (::lstat(candidate.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid()) {
            found.push_back(candidate);
            tops.push_back(top);
        }
    }
    return found;
}

// Every trash folder of the user with the mount top its paths are relative to (empty for the
// user's own trash, whose paths are absolute).
void TrashFolders(std::vector<std::string>& folders, std::vector<std::string>& tops)
{
    const std::string home = HomeTrash();
    // The home trash goes first with an empty top, and it is listed even when it does not exist
    // yet; ListTrash then finds no directory and adds nothing.
    folders.push_back(home);
    tops.emplace_back();
    for (const Drives::Mount& mount : Drives::Mounts()) {
        // This test has to come before ExistingTopTrashes, whose lstat calls would touch the
        // mount.
        if (!MayHoldTrash(mount))
            continue;
        std::vector<std::string> mountTops;
        for (const std::string& folder : ExistingTopTrashes(mount.mountPoint, mountTops))
            if (folder != home && std::find(folders.begin(), folders.end(), folder) == folders.end()) {
                // The two pushes must stay together: Restore finds a folder's top by its position.
                // The search above keeps a folder from being listed twice when a mount point
                // occurs more than once.
                folders.push_back(folder);
                tops.push_back(mount.mountPoint);
            }
    }
}

} // namespace

bool MayHoldTrash(const Drives::Mount& mount)
{
    static const char* const kernelOwn[] = {"proc", "sysfs", "cgroup", "cgroup2", "devpts", "devtmpfs", "mqueue",
                                            "debugfs", "tracefs", "securityfs", "pstore", "bpf", "configfs",
                                            "fusectl", "binfmt_misc", "efivarfs", "selinuxfs", "hugetlbfs", "nsfs",
                                            "rpc_pipefs", "autofs"};
    // The list names what is excluded, so a file system type that is not in it counts as able to
    // hold a trash.
    return std::find(std::begin(kernelOwn), std::end(kernelOwn), mount.fileSystemType) == std::end(kernelOwn);
}

bool ParseInfo(const std::string& text, std::string& originalPath, SYSTEMTIME& deleted)
{
    // A relative path is well formed for ParseInfoText but refused here, because this function is
    // given no mount top to complete it with.
    return ParseInfoText(text, originalPath, deleted) && originalPath[0] == '/';
}

namespace {

bool ParseInfoText(const std::string& text, std::string& originalPath, SYSTEMTIME& deleted)
{
    std::istringstream lines(text);
    std::string line;
    bool inGroup = false, hasPath = false, hasDate = false;
    while (std::getline(lines, line)) {
        // getline removes only the "\n", so the "\r" of a CRLF line end is dropped here.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '[') {
            // Another group header turns the flag off again, so keys of other groups are skipped.
            inGroup = line == "[Trash Info]";
            continue;
        }
        if (!inGroup)
            continue;
        // The first Path= that decodes wins and later ones are ignored. One that fails to decode
        // leaves hasPath false, so a later line may still supply it; DeletionDate= works the same
        // way.
        if (line.compare(0, 5, "Path=") == 0 && !hasPath)
            hasPath = DecodePath(line.substr(5), originalPath);
        else if (line.compare(0, 13, "DeletionDate=") == 0 && !hasDate)
            hasDate = ParseTime(line.substr(13), deleted);
    }
    return hasPath && hasDate && !originalPath.empty();
}

} // namespace

std::string HomeTrash()
{
    return ShellFolders::DataHome() + "/Trash";
}

std::string EncodePath(const std::string& path)
{
    static const char* hex = "0123456789ABCDEF";
    std::string result;
    for (const unsigned char c : path) {
        // Slashes stay as they are, so the recorded path keeps its visible structure.
        if (std::isalnum(c) || std::strchr("-_.!~*'()/", c))
            result += static_cast<char>(c);
        else {
            result += '%';
            // Each other byte becomes two upper-case hex digits, high half first: a space (0x20)
            // gives "%20", and the two UTF-8 bytes C3 A9 give "%C3%A9".
            result += hex[c >> 4];
            result += hex[c & 15];
        }
    }
    return result;
}

bool DecodePath(const std::string& text, std::string& path)
{
    path.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            path += text[i];
            continue;
        }
        // Both digits must lie inside the text: for "%41" at i = 0 the last index used is 2 and
        // the size is 3, while "%4" fails. Checking the digits first also keeps stoi from
        // throwing.
        if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1]))
            || !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
            return false;
        const char value = static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
        if (value == 0)
            return false;
        path += value;
        // Together with the loop's own step this passes the three characters of the escape.
        i += 2;
    }
    return true;
}

BOOL MoveToTrash(LPCTSTR path, Entry* made)
{
    const std::string native = FileSystem::NativePath(path);
    if (native.empty())
        return LastError::Fail(ERROR_PATH_NOT_FOUND);
    // The path is normalised as text only, without resolving links, so a link is moved itself and
    // not its target.
    const std::string full = std::filesystem::absolute(native).lexically_normal().string();
    struct stat item {}, home {};
    if (::lstat(full.c_str(), &item) != 0)
        return LastError::FailFromErrno();

    std::string trash = HomeTrash();
    std::string recorded = full;
    // Equal device numbers are required because rename cannot cross file systems. Any failure to
    // prepare the home trash leads into the same fallback as a different device.
    if (!MakeTrashFolders(trash) || ::stat(trash.c_str(), &home) != 0 || home.st_dev != item.st_dev) {
        // Another file system: its own trash at its top, with the path recorded from there.
        Drives::Mount mount;
        // The mount is looked up for the parent folder. An item that is itself a mount point has
        // another device number than the trash found this way, so the check below refuses it.
        if (!Drives::FindMount(FileSystem::ParentOf(full), mount))
            return LastError::Fail(ERROR_PATH_NOT_FOUND);
        if (!MayHoldTrash(mount))
            return LastError::Fail(ERROR_ACCESS_DENIED);
        trash = TopTrash(mount.mountPoint);
        if (!MakeTrashFolders(trash) || ::stat(trash.c_str(), &home) != 0 || home.st_dev != item.st_dev)
            return LastError::Fail(ERROR_ACCESS_DENIED);
        // The separator after the mount point is dropped too: for "/media/usb" (10 characters) and
        // "/media/usb/a/b.txt", substr(11) gives "a/b.txt".
        recorded = mount.mountPoint == "/" ? full.substr(1) : full.substr(mount.mountPoint.size() + 1);
    }

    const std::string base = FileSystem::NameOf(full);
    for (int attempt = 1; attempt < 10000; ++attempt) {
        // Names go "a.txt", "a.txt.2", "a.txt.3" and so on, up to the suffix 9999, after which the
        // move fails with ERROR_FILE_EXISTS.
        const std::string name = attempt == 1 ? base : base + "." + std::to_string(attempt);
        const std::string info = trash + "/info/" + name + kInfoSuffix;
        const std::string stored = trash + "/files/" + name;
        // The info file is made first and exclusively: it reserves the name.
        const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return LastError::FailFromErrno();
        struct stat st {};
        // Something without a record already sits in files/ under this name. The rename could
        // replace it, so the reservation is given up and the next name is tried.
        if (::lstat(stored.c_str(), &st) == 0) {
            ::close(fd);
            ::unlink(info.c_str());
            continue;
        }
        const bool written = WriteInfo(fd, recorded);
        ::close(fd);
        // The item moves only once its record is complete; if either step fails, the record is
        // removed and the item stays where it was.
        if (!written || ::rename(full.c_str(), stored.c_str()) != 0) {
            // The error is saved before unlink, which may change errno.
            const DWORD error = written ? LastError::FromErrno(errno) : ERROR_WRITE_FAULT;
            ::unlink(info.c_str());
            return LastError::Fail(error);
        }
        if (made != nullptr) {
            std::string original; // only the deletion time is read back here
            made->trashName = FileSystem::FromNative(name);
            made->name = FileSystem::FromNative(base);
            made->originalFolder = FileSystem::FromNative(FileSystem::ParentOf(full));
            made->trashFolder = FileSystem::FromNative(trash);
            // Passing "/" as the top lets a relative record pass ReadInfo; the path built from it
            // is discarded.
            ReadInfo(info, "/", original, made->deleted);
        }
        return TRUE;
    }
    return LastError::Fail(ERROR_FILE_EXISTS);
}

BOOL MoveFilesToTrash(const std::vector<CString>& paths, std::vector<CString>& refused)
{
    // Paths left in the vector from an earlier call would otherwise make the result FALSE.
    refused.clear();
    for (const CString& path : paths)
        if (!MoveToTrash(path))
            refused.push_back(path);
    return refused.empty() ? TRUE : FALSE;
}

namespace {

void ListTrash(const std::string& trash, const std::string& top, std::vector<Entry>& entries)
{
    DIR* dir = ::opendir((trash + "/info").c_str());
    if (!dir)
        return;
    const std::string suffix = kInfoSuffix;
    // Remembers where this trash's entries begin, so that the sort leaves those of earlier folders
    // in place.
    const size_t first = entries.size();
    while (const dirent* item = ::readdir(dir)) {
        const std::string file = item->d_name;
        // A file called just ".trashinfo" is skipped because no entry name would remain;
        // "a.txt.trashinfo" gives "a.txt".
        if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string name = file.substr(0, file.size() - suffix.size());
        std::string original;
        Entry entry;
        struct stat st {};
        // An entry needs both halves: a readable record and an item in files/. lstat accepts a
        // stored link even when its target is gone.
        if (!ReadInfo(trash + "/info/" + file, top, original, entry.deleted)
            || ::lstat((trash + "/files/" + name).c_str(), &st) != 0)
            continue;
        entry.trashName = FileSystem::FromNative(name);
        entry.name = FileSystem::FromNative(FileSystem::NameOf(original));
        entry.originalFolder = FileSystem::FromNative(FileSystem::ParentOf(original));
        entry.trashFolder = FileSystem::FromNative(trash);
        entries.push_back(entry);
    }
    ::closedir(dir);
    std::sort(entries.begin() + static_cast<std::ptrdiff_t>(first), entries.end(),
              [](const Entry& a, const Entry& b) { return a.trashName.Str() < b.trashName.Str(); });
}

} // namespace

std::vector<Entry> List()
{
    std::vector<Entry> entries;
    std::vector<std::string> folders, tops;
    TrashFolders(folders, tops);
    for (size_t i = 0; i < folders.size(); ++i)
        ListTrash(folders[i], tops[i], entries);
    return entries;
}

BOOL Restore(const Entry& entry)
{
    const std::string name = entry.trashName.ToUtf8();
    // The name is joined into paths below, so it must be a single component that cannot lead out
    // of info/ or files/.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return LastError::Fail(ERROR_INVALID_PARAMETER);
    // Only a trash folder of the user's own: never one a caller names.
    std::vector<std::string> folders, tops;
    TrashFolders(folders, tops);
    // An entry without a trash folder is taken to belong to the home trash.
    const std::string wanted = entry.trashFolder.IsEmpty() ? HomeTrash() : entry.trashFolder.ToUtf8();
    const auto known = std::find(folders.begin(), folders.end(), wanted);
    if (known == folders.end())
        return LastError::Fail(ERROR_ACCESS_DENIED);
    const std::string trash = *known;
    const std::string& top = tops[static_cast<size_t>(known - folders.begin())];
    const std::string info = trash + "/info/" + name + kInfoSuffix;
    std::string original;
    SYSTEMTIME deleted{};
    // The place comes from the info file itself, not from what the caller kept.
    if (!ReadInfo(info, top, original, deleted))
        return LastError::Fail(ERROR_FILE_NOT_FOUND);
    struct stat st {};
    // lstat also sees a dangling link at the destination, which counts as occupied.
    if (::lstat(original.c_str(), &st) == 0)
        return LastError::Fail(ERROR_ALREADY_EXISTS);
    const int made = SHCreateDirectoryEx(nullptr, FileSystem::FromNative(FileSystem::ParentOf(original)), nullptr);
    if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS)
        return LastError::Fail(static_cast<DWORD>(made));
    const std::string stored = trash + "/files/" + name;
    // RENAME_NOREPLACE makes the kernel refuse an existing destination. EINVAL is the answer where
    // the file system does not support the flag, and only then is a plain rename tried. The record
    // is unlinked after success, so a failed restore keeps the entry.
    if (renameat2(AT_FDCWD, stored.c_str(), AT_FDCWD, original.c_str(), RENAME_NOREPLACE) != 0
        && (errno != EINVAL || ::rename(stored.c_str(), original.c_str()) != 0))
        return LastError::FailFromErrno();
    ::unlink(info.c_str());
    return TRUE;
}

} // namespace Trash
