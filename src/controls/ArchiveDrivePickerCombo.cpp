/*
 * Adapts the drive picker combo to archive locations by supplying its own list, default choice and
 * browse title. ArchiveList casts m_list without a check, so CreateDriveList must go on creating
 * that same type.
 */
#include "src/controls/ArchiveDrivePickerCombo.h"

#include "platform/core/Drives.h"
#include "resources/ResourceIds.h"
#include "src/controls/ArchiveDrivePickerListBox.h"

ArchiveDrivePickerCombo::ArchiveDrivePickerCombo() : DrivePickerCombo(CString(), CString()) {}

ArchiveDrivePickerListBox* ArchiveDrivePickerCombo::ArchiveList() const
{
    return static_cast<ArchiveDrivePickerListBox*>(m_list.get());
}

void ArchiveDrivePickerCombo::CreateDriveList()
{
    m_list = std::make_unique<ArchiveDrivePickerListBox>();
    m_list->ReloadEntries();
}

void ArchiveDrivePickerCombo::SelectDefaultDrive()
{
    // The first match ends the loop: kinds DRIVE_CDROM, DRIVE_FIXED, DRIVE_FIXED select 1. Without
    // a list or a fixed drive, Select gets -1.
    int index = -1;
    for (int i = 0; ArchiveList() != nullptr && i < ArchiveList()->GetEntryCount() && index < 0; ++i)
        if (ArchiveList()->GetEntryKind(i) == DRIVE_FIXED)
            index = i;
    Select(index);
}

UINT ArchiveDrivePickerCombo::GetBrowseTitleId()
{
    return IDS_CHOOSE_ARCHIVE_LOCATION;
}

UINT ArchiveDrivePickerCombo::GetSelectedKind() const
{
    return ArchiveList() != nullptr ? ArchiveList()->GetEntryKind(GetSelectedIndex()) : 0;
}
