/*
 * Builds the list of mounted drives, each with a kind, a label and a name to show, from a mount
 * table, a sysfs-style block folder and a folder of label links. ListDrives takes each mount
 * through KindOfDrive, which traces the mount's source to a disk, and then DriveLabel, which tries
 * its label sources in turn. The folders and files read come in as parameters, so the same code
 * runs on any tree laid out alike. Optical drives are found from the block folder alone, and
 * ListFilesUnder walks a folder independently of the rest. The only shared state is the atomic
 * label service pointer.
 */
#include "platform/core/DriveList.h"

#include "platform/core/Drives.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace Drives {

namespace {

// Null means no service is set, and DriveLabel goes straight to the label links.
std::atomic<LabelService> g_labelService{nullptr};

// A file that can't be opened reads as an empty string, the same as an empty file.
std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// getline drops the newline, so callers can compare a one-line attribute file directly with "1" or
// "5".
std::string FirstLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// lstat looks at the entry itself, so a link counts as existing even when its target is gone.
bool Exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Gives the absolute path with all links followed, or an empty string when any part of it doesn't
// exist. Callers must check for empty before comparing two results.
std::string Resolved(const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

// "/media/CARD/" gives "CARD"; a lone "/" gives an empty string.
std::string LastPart(const std::string& path)
{
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    const size_t slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

// A folder that can't be opened gives an empty list.
std::vector<std::string> EntriesOf(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.emplace_back(entry->d_name);
        ::closedir(dir);
    }
    // readdir promises no order; sorting makes the first match in DiskOf and LabelFromLinks
    // repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// The block folder's disk a device belongs to: the device itself (a whole disk), or the disk
// holding it as a partition; empty when the block folder knows neither.
std::string DiskOf(const std::string& blockFolder, const std::string& device)
{
    // Sources such as "tmpfs" are not device paths and have no disk.
    if (device.empty() || device[0] != '/')
        return std::string();
    // A device path may be a link to the real node, whose name is the one the block folder uses.
    // If it can't be resolved, the name is taken from the path as given.
    const std::string name = LastPart(Resolved(device).empty() ? device : Resolved(device));
    if (Exists(blockFolder + "/" + name))
        return name;
    // A partition is a folder inside its disk's folder: "sda1" is found as sda/sda1, which gives
    // "sda".
    for (const std::string& disk : EntriesOf(blockFolder))
        if (Exists(blockFolder + "/" + disk + "/" + name))
            return disk;
    return std::string();
}

bool IsOpticalDisk(const std::string& blockFolder, const std::string& disk)
{
    constexpr const char* kScsiTypeCdrom = "5";
    return disk.rfind("sr", 0) == 0 || FirstLine(blockFolder + "/" + disk + "/device/type") == kScsiTypeCdrom;
}

UINT KindOfDrive(const Mount& mount, const std::string& blockFolder)
{
    // Checked before the disk, so a mounted disc image counts as a disc although no optical drive
    // holds it.
    if (mount.fileSystemType == "iso9660" || mount.fileSystemType == "udf")
        return DRIVE_CDROM;
    const UINT byType = KindOf(Mount{mount.mountPoint, mount.fileSystemType, 0, 0, mount.source});
    if (byType == DRIVE_REMOTE || byType == DRIVE_RAMDISK)
        return byType;
    const std::string disk = DiskOf(blockFolder, mount.source);
    // A source with no known disk falls back to fixed.
    if (disk.empty())
        return DRIVE_FIXED;
    if (IsOpticalDisk(blockFolder, disk))
        return DRIVE_CDROM;
    // Card readers and USB sticks often say they are fixed; their bus says otherwise.
    const std::string where = Resolved(blockFolder + "/" + disk);
    // Block folder entries are links into the device tree, so the resolved path names the buses
    // the disk hangs on.
    if (FirstLine(blockFolder + "/" + disk + "/removable") == "1" || where.find("/usb") != std::string::npos ||
        where.find("/mmc") != std::string::npos)
        return DRIVE_REMOVABLE;
    return DRIVE_FIXED;
}

// The -1 lets UnescapeUdev check both digits before it consumes any of them.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// udev writes a label's blanks and other unsafe bytes as \xNN.
std::string UnescapeUdev(const std::string& name)
{
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        // Needs all four characters, so a cut-off or malformed escape is copied through unchanged.
        // "MY\x20CARD" becomes "MY CARD": 2 * 16 + 0 is 32, a blank.
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' && HexValue(name[i + 2]) >= 0 &&
            HexValue(name[i + 3]) >= 0) {
            out += static_cast<char>(HexValue(name[i + 2]) * 16 + HexValue(name[i + 3]));
            i += 3;
            continue;
        }
        out += name[i];
    }
    return out;
}

// Volume ids are padded to a fixed width; only the end is trimmed, and blanks inside the name
// stay.
std::string TrimBlanks(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
        text.pop_back();
    return text;
}

// UCS-2 big-endian, as Joliet stores it, to UTF-8 (no surrogates in a volume id).
std::string Ucs2BigEndianToUtf8(const unsigned char* bytes, size_t count)
{
    std::string out;
    for (size_t i = 0; i + 1 < count; i += 2) {
        // Bytes 00 E9 make code 0xE9, which the two-byte branch below writes as C3 A9.
        const unsigned code = (bytes[i] << 8) | bytes[i + 1];
        if (code == 0)
            break;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

// Appends the regular files below the folder, with their paths starting with the folder as given.
// False means this folder itself couldn't be read or lies too deep; the recursive call ignores
// that result, so a bad sub-folder is skipped and the walk goes on.
bool WalkFolder(const std::string& folder, std::vector<std::string>& files, int depth)
{
    // Deeper than any real card or disc; a bound keeps a hostile tree from exhausting the stack.
    constexpr int kMaxDepth = 64;
    if (depth > kMaxDepth)
        return false;
    // The folder asked for may be a link; below it, the entries were checked not to be, and
    // O_NOFOLLOW keeps one swapped in meanwhile from being followed.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (depth > 0 ? O_NOFOLLOW : 0));
    if (fd < 0)
        return false;
    // On success the stream owns fd and closedir closes it; only the failure branch closes it
    // directly.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    // Entries are gathered first and the stream closed before going deeper, so the walk holds one
    // descriptor open at a time, whatever the depth.
    std::vector<std::pair<std::string, bool>> entries;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        struct stat own {};
        // Looks the name up relative to the open folder, without following a link. An entry that
        // has vanished since readdir is skipped.
        if (::fstatat(fd, entry->d_name, &own, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(own.st_mode)) {
            entries.emplace_back(entry->d_name, true);
        } else if (S_ISREG(own.st_mode)) {
            entries.emplace_back(entry->d_name, false);
        } else if (S_ISLNK(own.st_mode)) {
            // A link to a regular file is listed as a file; links to folders and dangling links
            // are left out.
            struct stat target {};
            if (::fstatat(fd, entry->d_name, &target, 0) == 0 && S_ISREG(target.st_mode))
                entries.emplace_back(entry->d_name, false);
        }
    }
    ::closedir(dir);
    // Sorted by name with files and folders mixed, so a sub-folder's files appear at the place of
    // its own name.
    std::sort(entries.begin(), entries.end());
    // back() needs a non-empty folder, which ListFilesUnder ensures.
    const std::string prefix = folder.back() == '/' ? folder : folder + "/";
    for (const auto& [name, isFolder] : entries) {
        if (isFolder)
            WalkFolder(prefix + name, files, depth + 1);
        else
            files.push_back(prefix + name);
    }
    return true;
}

} // namespace

void SetLabelService(LabelService service)
{
    g_labelService = service;
}

std::string LabelFromLinks(const std::string& labelLinkFolder, const std::string& device)
{
    const std::string target = Resolved(device);
    // Without this check, a dangling link, which also resolves to an empty string, would match a
    // missing device.
    if (target.empty())
        return std::string();
    for (const std::string& name : EntriesOf(labelLinkFolder))
        if (Resolved(labelLinkFolder + "/" + name) == target)
            return UnescapeUdev(name);
    return std::string();
}

// Reads the volume descriptors of an ISO 9660 disc or image and prefers the Joliet name to the
// primary one. Gives an empty string if the file can't be opened or holds no such descriptors.
std::string ReadVolumeId(const std::string& deviceOrImage)
{
    constexpr off_t kSectorSize = 2048;
    constexpr int kFirstDescriptor = 16;
    constexpr int kMaxDescriptors = 32;
    const int fd = ::open(deviceOrImage.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::string();
    std::string primary, joliet;
    unsigned char sector[kSectorSize];
    // Starts at sector 16, byte 32768, and stops after 32 sectors even if no terminator turns up.
    for (int index = kFirstDescriptor; index < kFirstDescriptor + kMaxDescriptors; ++index) {
        // A read error or an image ending here stops the scan, but names already found are still
        // used.
        if (::pread(fd, sector, sizeof(sector), index * kSectorSize) != kSectorSize)
            break;
        if (std::memcmp(sector + 1, "CD001", 5) != 0)
            break;
        const unsigned type = sector[0];
        constexpr unsigned kTerminator = 255, kPrimary = 1, kSupplementary = 2;
        if (type == kTerminator)
            break;
        // The volume id: 32 bytes at 40; Joliet marks its descriptor with an escape at 88.
        if (type == kPrimary && primary.empty()) {
            primary = TrimBlanks(std::string(reinterpret_cast<const char*>(sector + 40), 32));
        } else if (type == kSupplementary && sector[88] == '%' && sector[89] == '/' &&
                   (sector[90] == '@' || sector[90] == 'C' || sector[90] == 'E')) {
            joliet = TrimBlanks(Ucs2BigEndianToUtf8(sector + 40, 32));
        }
    }
    ::close(fd);
    return joliet.empty() ? primary : joliet;
}

// The first non-empty answer wins: the label service if allowed and set, then the label links,
// then the disc itself for iso9660.
std::string DriveLabel(const std::string& device, const std::string& fileSystemType, const DriveRoots& roots)
{
    if (roots.askLabelService)
        if (const LabelService service = g_labelService.load())
            if (std::string label = service(device); !label.empty())
                return label;
    if (std::string label = LabelFromLinks(roots.labelLinkFolder, device); !label.empty())
        return label;
    if (fileSystemType == "iso9660")
        return ReadVolumeId(device);
    return std::string();
}

std::vector<Drive> ListDrives(const DriveRoots& roots)
{
    std::vector<Drive> drives;
    for (const Mount& mount : UserMountsIn(ReadWhole(roots.mountInfoFile))) {
        Drive drive;
        drive.mountPoint = mount.mountPoint;
        drive.device = mount.source;
        drive.fileSystemType = mount.fileSystemType;
        drive.kind = KindOfDrive(mount, roots.blockFolder);
        // Network mounts skip the label lookups and are shown under the last part of their mount
        // point.
        if (drive.kind != DRIVE_REMOTE)
            drive.label = DriveLabel(mount.source, mount.fileSystemType, roots);
        drive.displayName = drive.label.empty() ? LastPart(mount.mountPoint) : drive.label;
        drives.push_back(std::move(drive));
    }
    return drives;
}

std::vector<Drive> ListDrives()
{
    return ListDrives(DriveRoots());
}

// Works from the block folder, not the mounts, so a drive with no disc mounted is listed too.
std::vector<std::string> ListOpticalDrives(const std::string& blockFolder)
{
    std::vector<std::string> devices;
    for (const std::string& disk : EntriesOf(blockFolder))
        if (IsOpticalDisk(blockFolder, disk))
            devices.push_back("/dev/" + disk);
    return devices;
}

int CountOpticalDrives(const std::string& blockFolder)
{
    return static_cast<int>(ListOpticalDrives(blockFolder).size());
}

bool ListFilesUnder(const std::string& folder, std::vector<std::string>& files)
{
    // Cleared before any check, so a false result leaves the list empty rather than holding old
    // entries.
    files.clear();
    if (folder.empty())
        return false;
    return WalkFolder(folder, files, 0);
}

} // namespace Drives
