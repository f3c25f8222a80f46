#pragma once
// ArchiveDrivePickerCombo: where a backup goes (and a restore looks): the drives of
// ArchiveDrivePickerListBox and folders chosen through "Browse...". The first fixed drive is
// chosen at first; WM_DRIVEPICKER_SELCHANGE tells the parent of every change.
#include "src/controls/DrivePicker.h"

class ArchiveDrivePickerListBox;

class ArchiveDrivePickerCombo : public DrivePickerCombo {
public:
    ArchiveDrivePickerCombo();

    void SelectDefaultDrive() override;
    void CreateDriveList() override;
    UINT GetBrowseTitleId() override;
    // The drive kind of the chosen entry (DRIVE_CDROM for a recorder); 0 for a browsed folder.
    UINT GetSelectedKind() const;

private:
    ArchiveDrivePickerListBox* ArchiveList() const;
};
