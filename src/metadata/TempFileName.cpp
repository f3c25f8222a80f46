#include "src/metadata/TempFileName.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/ShellFolders.h"
#include "platform/core/Unicode.h"
#include "src/metadata/TextConversion.h"

namespace ImageMetaData {

namespace {

const char FolderName[] = "{4108AC7F-0ED4-4835-AC70-01A11F669377}";

// The library's own folder inside the user's private temporary folder; refused unless it is a
// real folder owned by the user, mode 0700.
std::string PrivateFolder()
{
    TCHAR base[MAX_PATH];
    if (::GetTempPath(MAX_PATH, base) == 0)
        return {};
    const std::string folder = Unicode::Utf16ToUtf8(base) + FolderName;
    ::mkdir(folder.c_str(), 0700);
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid()
        || (status.st_mode & 077) != 0)
        return {};
    return folder;
}

} // namespace

CString TempFileName::MakeTempFileName(const CString& extension)
{
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    const std::string folder = PrivateFolder();
    if (folder.empty())
        return {};
    const std::string suffix = ToUtf8(extension);
    if (suffix.find('/') != std::string::npos)
        return {};
    static std::mt19937 numbers{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char number[16];
        std::snprintf(number, sizeof number, "%X", static_cast<unsigned>(numbers() & 0xFFFF));
        const std::string name = folder + "/" + suffix.substr(0, 3) + number + "." + suffix;
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return FromUtf8(name);
        }
        if (errno != EEXIST)
            return {};
    }
    return {};
}

} // namespace ImageMetaData
