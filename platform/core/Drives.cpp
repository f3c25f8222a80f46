/*
 * Finds the file system a path lies on, the kind of drive behind it and its free space, and gives
 * the answers in Windows terms. Each mount query reads the mount table afresh and parses it into
 * Mount records, from which one function picks the record covering a path and others build lists.
 * The functions ending in In work on text handed to them; their counterparts read the configured
 * file first. The two configured paths are shared state behind one mutex. Free space comes
 * straight from statvfs, without the table.
 */
#include "platform/core/Drives.h"

#include "platform/core/FileSystem.h"
#include "platform/core/Unicode.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

namespace Drives {

namespace {

struct Sources {
    std::mutex lock;
    std::string mountInfoFile = "/proc/self/mountinfo";
    std::string blockDeviceFolder = "/sys/dev/block";
};

// A function-local static is built on first use, so a call made during another file's static
// initialisation still finds it ready.
Sources& TheSources()
{
    static Sources sources;
    return sources;
}

// Returns a copy, because a reference would outlive the guard and could be read while SetSources
// replaces the string.
std::string MountInfoFile()
{
    std::lock_guard<std::mutex> guard(TheSources().lock);
    return TheSources().mountInfoFile;
}

std::string BlockDeviceFolder()
{
    std::lock_guard<std::mutex> guard(TheSources().lock);
    return TheSources().blockDeviceFolder;
}

// The mount table escapes space, tab, newline and backslash as three octal digits.
std::string Unescape(const std::string& field)
{
    std::string result;
    for (size_t i = 0; i < field.size(); ++i) {
        // Three characters must follow the backslash: for \040 at index 0 the size is 4, and 0 + 3
        // < 4 holds. A shorter tail is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.size() == 3 && digits.find_first_not_of("01234567") == std::string::npos) {
                // Octal 040 is 32, a space, and 134 is 92, the backslash. Output is not scanned
                // again, so \134040 gives the plain text \040.
                result += static_cast<char>(std::stoi(digits, nullptr, 8));
                i += 3;
                continue;
            }
        }
        result += field[i];
    }
    return result;
}

// Whole path parts must match: /media/a covers /media/a/x but not /media/ab. The root is tested
// apart because it already ends in the slash that the last comparison looks for.
bool Covers(const std::string& mountPoint, const std::string& path)
{
    if (mountPoint == "/")
        return true;
    return path.compare(0, mountPoint.size(), mountPoint) == 0
        && (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

// Gives the first line without its newline. A file that cannot be read gives an empty string,
// which KindOf takes as the flag being absent.
std::string ReadSmallFile(const std::string& path)
{
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    return text;
}

bool IsOneOf(const std::string& type, std::initializer_list<const char*> types)
{
    for (const char* candidate : types)
        if (type == candidate)
            return true;
    return false;
}

// Every well-formed line of a mount table, in its order.
std::vector<Mount> ParseMountInfo(const std::string& mountInfo)
{
    std::vector<Mount> mounts;
    std::istringstream lines(mountInfo);
    std::string line;
    while (std::getline(lines, line)) {
        // id parent major:minor root mount-point options [optional fields] - type source super-options
        std::istringstream fields(line);
        std::string id, parent, device, root, mountPoint, field;
        if (!(fields >> id >> parent >> device >> root >> mountPoint))
            continue;
        // The optional fields vary in number, so the lone dash marks where the type follows.
        // Without a dash the stream runs dry, the read of the type fails and the line is dropped.
        while (fields >> field && field != "-") {
        }
        std::string type, source;
        if (!(fields >> type))
            continue;
        fields >> source;
        unsigned major = 0, minor = 0;
        if (std::sscanf(device.c_str(), "%u:%u", &major, &minor) != 2)
            continue;
        // Unescaping waits until the fields are split, or /media/My\040Card would break in two at
        // its space.
        mounts.push_back(Mount{Unescape(mountPoint), type, major, minor, Unescape(source)});
    }
    return mounts;
}

// A network type absent from this list has two effects when its major is 0: UserMountsIn leaves
// the mount out, and KindOf calls it fixed.
bool IsRemoteType(const std::string& type)
{
    return IsOneOf(type, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "ceph", "glusterfs", "9p",
                          "fuse.sshfs", "fuse.rclone", "davfs", "fuse.davfs2", "lustre"});
}

bool IsSystemFolder(const std::string& mountPoint)
{
    // Must come before the loop, since /run covers /run/media as well: /run/media/user/CARD is
    // kept, while /run/user/1000 counts as a system folder.
    if (Covers("/run/media", mountPoint))
        return false;
    for (const char* folder : {"/boot", "/efi", "/proc", "/sys", "/dev", "/run", "/snap", "/usr", "/var", "/etc"})
        if (Covers(folder, mountPoint))
            return true;
    return false;
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

bool FindMountIn(const std::string& mountInfo, const std::string& path, Mount& mount)
{
    bool found = false;
    // With mounts at / and /media/a, both cover /media/a/x and the longer one replaces the
    // shorter. When nothing covers the path, the caller's mount is left untouched.
    for (Mount& each : ParseMountInfo(mountInfo)) {
        // Later mounts stack over earlier ones at the same point, so the last longest wins.
        if (!Covers(each.mountPoint, path) || (found && each.mountPoint.size() < mount.mountPoint.size()))
            continue;
        mount = std::move(each);
        found = true;
    }
    return found;
}

std::vector<Mount> MountsIn(const std::string& mountInfo)
{
    std::vector<Mount> mounts;
    for (Mount& each : ParseMountInfo(mountInfo)) {
        // Erasing and then appending puts a remounted point at its later place in the order. The
        // move below must follow, as this comparison still needs the mount point.
        std::erase_if(mounts, [&](const Mount& earlier) { return earlier.mountPoint == each.mountPoint; });
        mounts.push_back(std::move(each));
    }
    return mounts;
}

std::vector<Mount> Mounts()
{
    return MountsIn(ReadWholeFile(MountInfoFile()));
}

std::vector<Mount> UserMountsIn(const std::string& mountInfo)
{
    std::vector<Mount> mounts;
    for (Mount& each : ParseMountInfo(mountInfo)) {
        if (each.mountPoint == "/" || IsSystemFolder(each.mountPoint))
            continue;
        if (each.major == 0 && !IsRemoteType(each.fileSystemType))
            continue; // tmpfs, proc, cgroup, overlay and the like have no device of their own
        // A file system mounted again over the same point hides the one before.
        std::erase_if(mounts, [&](const Mount& earlier) { return earlier.mountPoint == each.mountPoint; });
        mounts.push_back(std::move(each));
    }
    return mounts;
}

std::vector<Mount> UserMounts()
{
    return UserMountsIn(ReadWholeFile(MountInfoFile()));
}

bool FindMount(const std::string& path, Mount& mount)
{
    char resolved[PATH_MAX];
    // Resolving first judges a symbolic link by where it leads, and makes a path that does not
    // exist fail here.
    if (path.empty() || !realpath(path.c_str(), resolved))
        return false;
    return FindMountIn(ReadWholeFile(MountInfoFile()), resolved, mount);
}

// Type names are judged before device numbers, so an ISO image on a loop device counts as an
// optical disc and a network share with major 0 is not taken for a fixed drive.
UINT KindOf(const Mount& mount)
{
    const std::string& type = mount.fileSystemType;
    if (IsRemoteType(type))
        return DRIVE_REMOTE;
    if (IsOneOf(type, {"iso9660", "udf"}))
        return DRIVE_CDROM;
    if (IsOneOf(type, {"tmpfs", "ramfs"}))
        return DRIVE_RAMDISK;
    if (mount.major == 0)
        return DRIVE_FIXED; // overlay, proc and other file systems without a device of their own
    constexpr unsigned kScsiCdromMajor = 11;
    if (mount.major == kScsiCdromMajor)
        return DRIVE_CDROM;
    // The device's sysfs folder: a partition's flag sits on its disk, one folder up.
    const std::string link = BlockDeviceFolder() + "/" + std::to_string(mount.major) + ":" + std::to_string(mount.minor);
    char resolved[PATH_MAX];
    if (!realpath(link.c_str(), resolved))
        return DRIVE_FIXED;
    const std::string device = resolved;
    // The resolved path runs through the parent devices, so the bus shows in it even for a USB
    // disk whose own removable flag reads 0.
    if (device.find("/usb") != std::string::npos || device.find("/mmc") != std::string::npos)
        return DRIVE_REMOVABLE;
    std::string removable = ReadSmallFile(device + "/removable");
    // A partition such as sdb1 has no flag file of its own, so the read comes back empty and the
    // folder above, sdb, is tried.
    if (removable.empty())
        removable = ReadSmallFile(FileSystem::ParentOf(device) + "/removable");
    return removable == "1" ? DRIVE_REMOVABLE : DRIVE_FIXED;
}

void SetSources(const std::string& mountInfoFile, const std::string& blockDeviceFolder)
{
    std::lock_guard<std::mutex> guard(TheSources().lock);
    TheSources().mountInfoFile = mountInfoFile.empty() ? "/proc/self/mountinfo" : mountInfoFile;
    TheSources().blockDeviceFolder = blockDeviceFolder.empty() ? "/sys/dev/block" : blockDeviceFolder;
}

} // namespace Drives

UINT GetDriveType(LPCTSTR path)
{
    std::string native = FileSystem::NativePath(path);
    // An empty path is taken as the current folder.
    if (native.empty())
        native = ".";
    Drives::Mount mount;
    if (!Drives::FindMount(native, mount))
        return DRIVE_NO_ROOT_DIR;
    return Drives::KindOf(mount);
}

BOOL GetVolumePathName(LPCTSTR path, LPTSTR buffer, DWORD bufferLength)
{
    Drives::Mount mount;
    if (!Drives::FindMount(FileSystem::NativePath(path), mount))
        return LastError::Fail(ERROR_PATH_NOT_FOUND);
    std::u16string point = Unicode::Utf8ToUtf16(mount.mountPoint);
    // Turns /media/a into /media/a/ and leaves / as it is.
    if (point.empty() || point.back() != u'/')
        point += u'/';
    if (FileSystem::CopyToBuffer(point, buffer, bufferLength) != point.size())
        return LastError::Fail(ERROR_FILENAME_EXCED_RANGE);
    return TRUE;
}

BOOL GetDiskFreeSpaceEx(LPCTSTR path, PULARGE_INTEGER freeToCaller, PULARGE_INTEGER total, PULARGE_INTEGER totalFree)
{
    std::string native = FileSystem::NativePath(path);
    if (native.empty())
        native = ".";
    struct statvfs info {};
    if (::statvfs(native.c_str(), &info) != 0)
        return LastError::FailFromErrno();
    // statvfs counts blocks in fragment units, so 1000 blocks of 4096 make 4096000 bytes; the
    // block size steps in only when the fragment size is 0.
    const ULONGLONG unit = info.f_frsize ? info.f_frsize : info.f_bsize;
    // Leaves out the blocks reserved for privileged users, so this can be smaller than totalFree.
    if (freeToCaller)
        freeToCaller->QuadPart = static_cast<ULONGLONG>(info.f_bavail) * unit;
    if (total)
        total->QuadPart = static_cast<ULONGLONG>(info.f_blocks) * unit;
    if (totalFree)
        totalFree->QuadPart = static_cast<ULONGLONG>(info.f_bfree) * unit;
    return TRUE;
}
