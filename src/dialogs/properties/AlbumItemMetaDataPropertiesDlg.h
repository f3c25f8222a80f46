#pragma once
// AlbumItemMetaDataPropertiesDlg: the "Iptc/Exif Metadata" page of the item properties bar: the
// IPTC and EXIF records of one selected photo's file, read-only, on two tabs.
#include "platform/core/Collections.h"
#include "platform/core/Guid.h"
#include "src/dialogs/properties/AlbumItemPropertyTypeDlg.h"

class AlbumItemMetaDataPropertiesDlg : public AlbumItemPropertyTypeDlg {
public:
    static constexpr int PageId = 3;

    AlbumItemMetaDataPropertiesDlg();
    ~AlbumItemMetaDataPropertiesDlg() override;

    void Refresh() override;

    // Takes AlbumItem pointers; records are shown for exactly one photo.
    void UpdateMetaData(const CPtrArray& items);

    // A composer reads records.
    BOOL IsComposing() const;
    // The item whose records are read or shown; GUID_NULL when none.
    GUID GetShownItemId() const;
};
