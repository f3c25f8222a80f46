#pragma once
// Drives as Linux has them: the kind of the file system a path lies on (from the mount table
// and the block device's removable flag), its mount point and its free space.
#include "platform/core/FileHandle.h"
#include "platform/core/WinTypes.h"

#include <string>
#include <vector>

#define DRIVE_UNKNOWN 0u
#define DRIVE_NO_ROOT_DIR 1u
#define DRIVE_REMOVABLE 2u
#define DRIVE_FIXED 3u
#define DRIVE_REMOTE 4u
#define DRIVE_CDROM 5u
#define DRIVE_RAMDISK 6u

// The kind of drive a path lies on; DRIVE_NO_ROOT_DIR for a path that does not exist.
UINT GetDriveType(LPCTSTR path);
// The mount point the path lies under, ending in "/".
BOOL GetVolumePathName(LPCTSTR path, LPTSTR buffer, DWORD bufferLength);
// Bytes free for this user, in all, and free in all, on the path's file system.
BOOL GetDiskFreeSpaceEx(LPCTSTR path, PULARGE_INTEGER freeToCaller, PULARGE_INTEGER total, PULARGE_INTEGER totalFree);

inline BOOL GetDiskFreeSpaceExW(LPCTSTR path, PULARGE_INTEGER freeToCaller, PULARGE_INTEGER total, PULARGE_INTEGER totalFree)
{
    return GetDiskFreeSpaceEx(path, freeToCaller, total, totalFree);
}

namespace Drives {

struct Mount {
    std::string mountPoint;
    std::string fileSystemType;
    unsigned major = 0;
    unsigned minor = 0;
    std::string source; // the mount table's source field: the device, or what stands for it
};

// The mount of a native path, from /proc/self/mountinfo (or the given text of that form);
// false when the path does not exist or no mount covers it.
bool FindMount(const std::string& path, Mount& mount);
bool FindMountIn(const std::string& mountInfo, const std::string& path, Mount& mount);
// Every mounted file system, in mount-table order, one a mount point: a later mount over the same
// point hides the one before.
std::vector<Mount> Mounts();
std::vector<Mount> MountsIn(const std::string& mountInfo);
// The mounted file systems a user browses, in mount-table order, one a mount point: those on a
// device of their own or shared over the network, leaving out the root itself, the system's own
// folders (/boot, /proc, /sys, /dev, /run apart from /run/media, /snap, /usr, /var, /etc)
// and memory and pseudo file systems.
std::vector<Mount> UserMounts();
std::vector<Mount> UserMountsIn(const std::string& mountInfo);
// The drive kind of a mount, from its file system type and, for block devices, sysfs.
UINT KindOf(const Mount& mount);
// Where the mount table and the block devices' sysfs folders are read from, so a test can give
// canned ones; empty texts return to the system's own (/proc/self/mountinfo, /sys/dev/block).
void SetSources(const std::string& mountInfoFile, const std::string& blockDeviceFolder);

} // namespace Drives
