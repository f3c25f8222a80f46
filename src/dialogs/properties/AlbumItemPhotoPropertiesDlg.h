#pragma once
// AlbumItemPhotoPropertiesDlg: the "Photo Properties" page of the item properties bar: the pixel
// size, resolution and bit depth the selected photos and videos share, and the histogram of one.
#include "platform/core/Collections.h"
#include "platform/core/Guid.h"
#include "src/dialogs/properties/AlbumItemPropertyTypeDlg.h"

class AlbumItemPhotoPropertiesDlg : public AlbumItemPropertyTypeDlg {
public:
    static constexpr int PageId = 2;

    AlbumItemPhotoPropertiesDlg();
    ~AlbumItemPhotoPropertiesDlg() override;

    void Refresh() override;

    // Each takes AlbumItem pointers.
    void UpdatePhotoFields(const CPtrArray& items);
    void UpdateHistogram(const CPtrArray& items);

    // The histogram window has a composer running.
    BOOL IsComposing() const;
    // The item whose histogram was asked for; GUID_NULL when none.
    GUID GetShownItemId() const;
};
