#include "platform/registry/HiveStorage.h"

#include "platform/registry/HiveFile.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/ErrorLog.h"
#include "platform/core/RegularFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

namespace Registry {
namespace {

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }
    int Release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

enum class ReadResult { Read, Missing, Unreadable, TooLarge };

ReadResult ReadWholeFile(const std::filesystem::path& file, std::string& text)
{
    FileDescriptor fd(RegularFile::Open(file.string(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return ReadResult::Unreadable;
    if (static_cast<std::uint64_t>(info.st_size) > MaxHiveFileSize)
        return ReadResult::TooLarge;
    char buffer[65536];
    while (true) {
        const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return ReadResult::Unreadable;
        if (count == 0)
            return ReadResult::Read;
        if (text.size() + static_cast<std::size_t>(count) > MaxHiveFileSize)
            return ReadResult::TooLarge;
        text.append(buffer, static_cast<std::size_t>(count));
    }
}

// Renames a damaged file to the first free name of file.bad, file.bad.2, ...
bool SetAside(const std::filesystem::path& file)
{
    for (int attempt = 1; attempt <= 100; ++attempt) {
        std::filesystem::path aside = file;
        aside += attempt == 1 ? ".bad" : ".bad." + std::to_string(attempt);
        std::error_code error;
        if (std::filesystem::exists(aside, error) || error)
            continue;
        if (std::rename(file.c_str(), aside.c_str()) != 0)
            return false;
        // Start-up goes on with default settings; only the log keeps where the old ones went.
        LogErrorMessage(CString::FromUtf8("the settings file " + file.string() + " was damaged and is kept as " +
                                          aside.string()));
        return true;
    }
    return false;
}

bool MakeFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    if (folder.empty() || std::filesystem::is_directory(folder, error))
        return true;
    if (!MakeFolder(folder.parent_path()))
        return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

} // namespace

LoadedHive LoadHiveFile(const std::filesystem::path& file, bool keepDamaged)
{
    LoadedHive loaded{std::make_shared<RegistryKey>(), false};
    std::string text;
    switch (ReadWholeFile(file, text)) {
    case ReadResult::Missing:
        return loaded;
    case ReadResult::Unreadable:
        loaded.saveBlocked = true;
        return loaded;
    case ReadResult::TooLarge:
        break;
    case ReadResult::Read:
        try {
            loaded.root = ReadHive(text);
            return loaded;
        } catch (const HiveFormatError&) {
        }
        break;
    }
    if (keepDamaged && !SetAside(file))
        loaded.saveBlocked = true;
    return loaded;
}

bool SaveHiveFile(const std::filesystem::path& file, const RegistryKey& root)
{
    const std::filesystem::path folder = file.parent_path();
    if (!MakeFolder(folder))
        return false;
    return AtomicFile::Replace(file, WriteHive(root), 0600) == 0;
}

} // namespace Registry
