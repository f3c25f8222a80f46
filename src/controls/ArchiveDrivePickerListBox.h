#pragma once
// ArchiveDrivePickerListBox: the drop-down list of the backup and restore locations: the
// mounted removable, fixed and network drives this user can write to and the optical drives,
// each by its name, the recorders holding no mounted disc by their device, then "Browse...".
#include "platform/core/DriveList.h"
#include "src/controls/DrivePicker.h"

#include <vector>

class ArchiveDrivePickerListBox : public DrivePickerListBox {
public:
    void FillEntries(CArray<DrivePickerListBoxItem>& out, BOOL withBrowse) override;

    // The drive kind of a location entry (DRIVE_FIXED...); 0 for any other entry.
    UINT GetEntryKind(int index) const;

    // Where the drives are read from (tests give canned roots); the system's by default.
    static void SetDriveRoots(const Drives::DriveRoots& roots);

private:
    std::vector<UINT> m_kinds;
};
