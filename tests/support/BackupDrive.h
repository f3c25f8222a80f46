#pragma once
// A folder that stands in for the one fixed drive the backup and restore dialogs offer: a mount
// table of its own names it, and no label service is asked.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Drives.h"
#include "src/controls/ArchiveDrivePickerListBox.h"

namespace TestSupport {

// A name as the mount table writes it: space, tab, newline and backslash as three octal digits,
// so a drive folder under a temporary folder with a space in its name is still found.
inline std::string MountTableName(const std::string& name)
{
    std::string escaped;
    for (const char c : name) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\\') {
            const unsigned code = static_cast<unsigned char>(c);
            escaped += {'\\', static_cast<char>('0' + (code >> 6)), static_cast<char>('0' + ((code >> 3) & 7)),
                        static_cast<char>('0' + (code & 7))};
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// The mount table is written into scratch; the drive is the folder given.
inline void InstallBackupDrive(const std::filesystem::path& scratch, const std::filesystem::path& drive)
{
    std::ofstream(scratch / "mountinfo") << "30 1 8:17 / " << MountTableName(drive.string())
                                         << " rw - ext4 /dev/sdb1 rw\n";
    Drives::DriveRoots roots;
    roots.mountInfoFile = (scratch / "mountinfo").string();
    roots.blockFolder = (scratch / "block").string();
    roots.labelLinkFolder = (scratch / "by-label").string();
    roots.askLabelService = false;
    ArchiveDrivePickerListBox::SetDriveRoots(roots);
}

} // namespace TestSupport
