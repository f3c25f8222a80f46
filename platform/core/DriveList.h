#pragma once
// The drives a user imports from: each mounted file system with its kind, its label and the name
// it is shown by, the optical drives of the machine, and the files below a drive's folder. Every
// reader takes the roots it reads (mount table, sysfs block folder, label links) as arguments, so
// a test hands it canned ones.
#include "platform/core/WinTypes.h"

#include <string>
#include <vector>

namespace Drives {

// Where the drive readers look.
struct DriveRoots {
    std::string mountInfoFile = "/proc/self/mountinfo";
    std::string blockFolder = "/sys/block";
    std::string labelLinkFolder = "/dev/disk/by-label";
    // FALSE keeps the desktop's disk service out (tests read only their canned roots).
    bool askLabelService = true;
};

struct Drive {
    std::string mountPoint;
    std::string device; // the mount table's source, e.g. /dev/sr0
    std::string fileSystemType;
    UINT kind = 0;      // DRIVE_REMOVABLE, DRIVE_FIXED, DRIVE_CDROM, DRIVE_REMOTE ...
    std::string label;  // empty when the file system has none
    std::string displayName; // the label, else the mount point's last part
};

// The user's mounts (as UserMounts chooses them), in mount-table order.
std::vector<Drive> ListDrives();
std::vector<Drive> ListDrives(const DriveRoots& roots);

// The label of a mounted device: the disk service's (when one answers), else the label link that
// leads to the device, else the ISO 9660 or Joliet volume id on the device itself.
std::string DriveLabel(const std::string& device, const std::string& fileSystemType, const DriveRoots& roots);
// The name of the link in the folder that resolves to the device, with udev's \xNN escapes undone.
std::string LabelFromLinks(const std::string& labelLinkFolder, const std::string& device);
// The volume id of an ISO 9660 image or disc: the Joliet one when the disc has it, else the
// primary descriptor's, trailing blanks removed; empty when the file holds no such volume.
std::string ReadVolumeId(const std::string& deviceOrImage);

// The desktop's disk service: the label it knows for a device, or empty. Installed by the
// program when the system bus is there; null by default.
using LabelService = std::string (*)(const std::string& device);
void SetLabelService(LabelService service);

// The optical drives (sr devices, or SCSI type 5) of the block folder, counted whether or not a
// disc is in them.
int CountOpticalDrives(const std::string& blockFolder = "/sys/block");
// Their device files ("/dev/sr0"), in the block folder's order.
std::vector<std::string> ListOpticalDrives(const std::string& blockFolder = "/sys/block");

// Every regular file (or link to one) below the folder, depth first, names sorted;
// links to folders are never followed, so a loop on a card or disc cannot trap the walk.
// FALSE when the folder cannot be read.
bool ListFilesUnder(const std::string& folder, std::vector<std::string>& files);

} // namespace Drives
