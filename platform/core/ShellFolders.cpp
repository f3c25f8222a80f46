/*
 * Answers where the user's folders are and hands out temporary paths. SHGetFolderPath turns a
 * folder number into a path through KnownFolder, which draws on the XDG variables, the
 * user-dirs.dirs file and the home folder, and makes the folder only on request. The temporary
 * calls share the path built by PrivateTemporaryFolder: GetTempPath makes or checks that folder,
 * while IsInPrivateTemporaryFolder only compares names. GetTempFileName needs a folder that
 * exists, so GetTempPath comes first when its folder is to be used.
 */
#include "platform/core/ShellFolders.h"

#include "platform/core/FileSystem.h"
#include "platform/core/Unicode.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

namespace ShellFolders {

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    // A relative value counts as unset, so callers get an absolute path or an empty string.
    return value && *value == '/' ? std::string(value) : std::string();
}

// The value of one `KEY="value"` line of user-dirs.dirs, with $HOME expanded.
bool ParseUserDirsLine(const std::string& line, const std::string& key, std::string& value)
{
    if (line.compare(0, key.size() + 2, key + "=\"") != 0 || line.size() < key.size() + 3 || line.back() != '"')
        return false;
    std::string text = line.substr(key.size() + 2, line.size() - key.size() - 3);
    // Only a whole $HOME is expanded; "$HOMES/x" falls to the next branch and is refused for not
    // starting with a slash.
    if (text.compare(0, 5, "$HOME") == 0 && (text.size() == 5 || text[5] == '/'))
        text = HomeFolder() + text.substr(5);
    else if (text.empty() || text[0] != '/')
        return false;
    std::string unescaped;
    // A backslash gives way to the character after it; one at the very end has nothing to escape
    // and is kept.
    for (size_t i = 0; i < text.size(); ++i)
        unescaped += (text[i] == '\\' && i + 1 < text.size()) ? text[++i] : text[i];
    value = unescaped;
    return true;
}

} // namespace

std::string HomeFolder()
{
    // The variable wins over the password database, and "/" is the last resort, so the result is
    // never empty.
    std::string home = Environment("HOME");
    if (home.empty()) {
        if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
            home = entry->pw_dir;
    }
    return home.empty() ? std::string("/") : home;
}

std::string DataHome()
{
    const std::string data = Environment("XDG_DATA_HOME");
    return data.empty() ? HomeFolder() + "/.local/share" : data;
}

std::string UserDirectory(const char* key, const char* fallback)
{
    std::string config = Environment("XDG_CONFIG_HOME");
    if (config.empty())
        config = HomeFolder() + "/.config";
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line, value, found;
    // A user's own file, but still read with a bound: no line or file longer than reason.
    for (int count = 0; count < 1000 && std::getline(in, line); ++count) {
        // The last valid line for the key wins, as it would if a shell ran the file. Long or
        // malformed lines are passed over.
        if (line.size() < 4096 && ParseUserDirsLine(line, key, value))
            found = value;
    }
    // A missing file simply yields no lines and ends up at the fallback too.
    return found.empty() ? HomeFolder() + "/" + fallback : found;
}

} // namespace ShellFolders

namespace {

// The folder for a CSIDL, or empty when it is not a place on disk.
std::string KnownFolder(int folder)
{
    using namespace ShellFolders;
    // The create flag travels in the same number, so it is masked off before the comparison.
    switch (folder & ~CSIDL_FLAG_CREATE) {
    case CSIDL_PERSONAL: return UserDirectory("XDG_DOCUMENTS_DIR", "Documents");
    case CSIDL_MYPICTURES: return UserDirectory("XDG_PICTURES_DIR", "Pictures");
    case CSIDL_MYVIDEO: return UserDirectory("XDG_VIDEOS_DIR", "Videos");
    case CSIDL_MYMUSIC: return UserDirectory("XDG_MUSIC_DIR", "Music");
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY: return UserDirectory("XDG_DESKTOP_DIR", "Desktop");
    case CSIDL_TEMPLATES: return UserDirectory("XDG_TEMPLATES_DIR", "Templates");
    case CSIDL_APPDATA:
    case CSIDL_LOCAL_APPDATA: return DataHome();
    case CSIDL_INTERNET_CACHE: {
        const char* cache = std::getenv("XDG_CACHE_HOME");
        return cache && *cache == '/' ? std::string(cache) : HomeFolder() + "/.cache";
    }
    case CSIDL_COMMON_APPDATA: return "/usr/local/share";
    case CSIDL_PROGRAM_FILES: {
        // The installation prefix: the folder above the program's bin folder.
        char executable[PATH_MAX];
        const ssize_t length = readlink("/proc/self/exe", executable, sizeof executable - 1);
        if (length <= 0)
            return "/usr";
        executable[length] = 0;
        // "/opt/app/bin/program" gives "/opt/app".
        return FileSystem::ParentOf(FileSystem::ParentOf(executable));
    }
    case CSIDL_PROFILE: return HomeFolder();
    default: return {};
    }
}

bool IsDirectory(const std::string& path)
{
    struct stat st {};
    // stat follows links, so a folder the user has replaced with a link to another disk still
    // counts.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes or checks the private folder; false when what is there may not be used.
bool EnsurePrivateFolder(const std::string& path)
{
    // An existing entry is no failure yet; the checks below decide whether it may be used.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    // Opened without following a link, then checked through the descriptor, so nothing can
    // be swapped in between the check and the answer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    // Ownership is tested before the mode: a folder of another user is refused, not repaired. One
    // of the user's own with mode 0750 has 050 left after the mask and is narrowed to 0700.
    bool usable = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid();
    if (usable && (st.st_mode & 077) != 0)
        usable = ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return usable;
}

} // namespace

HRESULT SHGetFolderPath(HWND, int folder, HANDLE, DWORD, LPTSTR path)
{
    const std::string native = KnownFolder(folder);
    if (native.empty() || !path)
        return E_FAIL;
    const std::u16string text = Unicode::Utf8ToUtf16(native);
    // A text of exactly MAX_PATH units is refused as well, since the NUL needs a place.
    if (text.size() >= MAX_PATH)
        return E_FAIL;
    if (!IsDirectory(native)) {
        if (!(folder & CSIDL_FLAG_CREATE)) {
            // The path is filled in even though the folder is missing; S_FALSE tells the caller
            // so.
            FileSystem::CopyToBuffer(text, path, MAX_PATH);
            return S_FALSE;
        }
        if (SHCreateDirectoryEx(nullptr, CString(text), nullptr) != ERROR_SUCCESS)
            return E_FAIL;
    }
    FileSystem::CopyToBuffer(text, path, MAX_PATH);
    return S_OK;
}

BOOL SHGetSpecialFolderPath(HWND owner, LPTSTR path, int folder, BOOL create)
{
    // S_FALSE is not S_OK, so a missing folder gives FALSE here unless create was asked for.
    return SHGetFolderPath(owner, folder | (create ? CSIDL_FLAG_CREATE : 0), nullptr, 0, path) == S_OK;
}

namespace {

// The private temporary folder's path, without its trailing separator; not made here.
std::string PrivateTemporaryFolder()
{
    // Not the runtime folder: it is usually small and held in memory, and temporary copies of
    // photos and videos can be large.
    const char* temporary = std::getenv("TMPDIR");
    const std::string root = temporary && *temporary == '/' && IsDirectory(temporary) ? temporary : "/tmp";
    // The user id in the name keeps users who share /tmp apart.
    return root + "/lumivault-" + std::to_string(getuid());
}

} // namespace

bool IsInPrivateTemporaryFolder(const std::string& nativePath)
{
    if (nativePath.empty() || nativePath.front() != '/')
        return false;
    // Normalizing resolves ".." by text alone: for user 1000, "/tmp/lumivault-1000/../x" becomes
    // "/tmp/x" and is outside. The slash added to the folder keeps "/tmp/lumivault-10001/x" from
    // matching, and the folder itself does not count as inside.
    const std::string path = std::filesystem::path(nativePath).lexically_normal().string();
    const std::string folder = std::filesystem::path(PrivateTemporaryFolder()).lexically_normal().string() + "/";
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
}

DWORD GetTempPath(DWORD bufferLength, LPTSTR buffer)
{
    const std::string folder = PrivateTemporaryFolder();
    if (!EnsurePrivateFolder(folder)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    return FileSystem::CopyToBuffer(Unicode::Utf8ToUtf16(folder + "/"), buffer, bufferLength);
}

UINT GetTempFileName(LPCTSTR folder, LPCTSTR prefix, UINT unique, LPTSTR tempFileName)
{
    std::u16string base = folder ? std::u16string(folder) : std::u16string();
    if (base.empty() || !tempFileName || !IsDirectory(Unicode::Utf16ToUtf8(base))) {
        SetLastError(ERROR_DIRECTORY);
        return 0;
    }
    if (base.back() != u'/')
        base += u'/';
    // At most three characters of the prefix are used, so "photo" and number 26 give "pho1A.tmp".
    base += std::u16string(prefix ? prefix : u"").substr(0, 3);
    const auto nameFor = [&](UINT number) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%X.tmp", number & 0xFFFFu);
        return base + Unicode::Utf8ToUtf16(hex);
    };
    const auto store = [&](const std::u16string& name) {
        if (name.size() >= MAX_PATH)
            return false;
        FileSystem::CopyToBuffer(name, tempFileName, MAX_PATH);
        return true;
    };
    // A number chosen by the caller only forms a name: no file is made and none is looked for.
    // Just its low 16 bits count, so 0x1002A gives "2A.tmp" and returns 0x2A.
    if (unique != 0) {
        if (!store(nameFor(unique)))
            return LastError::Fail(ERROR_FILENAME_EXCED_RANGE);
        return unique & 0xFFFFu;
    }
    std::random_device seed;
    const UINT start = seed() & 0xFFFFu;
    for (UINT step = 0; step < 0xFFFFu; ++step) {
        // From a random start the steps visit each number once, wrapping at the top: start 65534
        // gives 65535, then 1.
        const UINT number = (start + step) % 0xFFFFu + 1; // 1..65535; 0 means "choose"
        const std::u16string name = nameFor(number);
        // O_EXCL makes the test for a free name and the creation one step, so two programs cannot
        // both get it. The empty file stays behind to hold the name for the caller.
        const int fd = ::open(Unicode::Utf16ToUtf8(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            LastError::FailFromErrno();
            return 0;
        }
        ::close(fd);
        // The caller never learns a name that does not fit, so its file is removed again.
        if (!store(name)) {
            ::unlink(Unicode::Utf16ToUtf8(name).c_str());
            return LastError::Fail(ERROR_FILENAME_EXCED_RANGE);
        }
        return number;
    }
    // Reached only when all 65535 names are taken.
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}
