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

#include "src/metadata/TextConversion.h"

namespace ImageMetaData {

namespace {

const char FolderName[] = "{4108AC7F-0ED4-4835-AC70-01A11F669377}";

// The user's private folder of the library: below $XDG_RUNTIME_DIR, else a per-user folder in
// the shared temporary folder; refused unless it is a real folder owned by the user, mode 0700.
std::string PrivateFolder()
{
    std::string base;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
        base = runtime;
    } else {
        const char* temporary = std::getenv("TMPDIR");
        base = std::string(temporary && *temporary == '/' ? temporary : "/tmp") + "/lumivault-"
            + std::to_string(::getuid());
        ::mkdir(base.c_str(), 0700);
    }
    const std::string folder = base + "/" + FolderName;
    ::mkdir(folder.c_str(), 0700);
    for (const std::string& checked : {base, folder}) {
        struct stat status {};
        if (::lstat(checked.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid()
            || (checked == folder && (status.st_mode & 077) != 0))
            return {};
    }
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
