#pragma once
// A folder in which no file can be made while the object lives, for tests of writes that fail.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

namespace TestSupport {

// A folder nothing can be added to while the object lives: no write permission, and for a
// test run as root, whom permissions do not stop, the file system's immutable flag.
class UnwritableFolder {
public:
    explicit UnwritableFolder(std::filesystem::path folder) : m_folder(std::move(folder))
    {
        ::chmod(m_folder.c_str(), 0555);
        if (::geteuid() == 0)
            m_immutable = SetImmutable(true);
    }
    ~UnwritableFolder() { Restore(); }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    // Whether a file can really not be made in it now.
    bool Holds() const
    {
        const std::filesystem::path probe = m_folder / ".probe";
        const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY | O_EXCL, 0600);
        if (fd < 0)
            return true;
        ::close(fd);
        ::unlink(probe.c_str());
        return false;
    }
    void Restore()
    {
        if (m_immutable)
            SetImmutable(false);
        m_immutable = false;
        ::chmod(m_folder.c_str(), 0755);
    }

private:
    bool SetImmutable(bool on) const
    {
        const int fd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    std::filesystem::path m_folder;
    bool m_immutable = false;
};

} // namespace TestSupport
