#pragma once
// A folder that stands in for the one fixed drive the backup and restore dialogs offer: a mount
// table of its own names it, and no label service is asked.
#include <filesystem>
#include <fstream>

#include "platform/core/Drives.h"
#include "src/controls/ArchiveDrivePickerListBox.h"

namespace TestSupport {

// The mount table is written into scratch; the drive is the folder given.
inline void InstallBackupDrive(const std::filesystem::path& scratch, const std::filesystem::path& drive)
{
    std::ofstream(scratch / "mountinfo") << "30 1 8:17 / " << drive.string() << " rw - ext4 /dev/sdb1 rw\n";
    Drives::DriveRoots roots;
    roots.mountInfoFile = (scratch / "mountinfo").string();
    roots.blockFolder = (scratch / "block").string();
    roots.labelLinkFolder = (scratch / "by-label").string();
    roots.askLabelService = false;
    ArchiveDrivePickerListBox::SetDriveRoots(roots);
}

} // namespace TestSupport
