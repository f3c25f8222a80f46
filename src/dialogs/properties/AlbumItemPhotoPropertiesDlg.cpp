#include "src/dialogs/properties/AlbumItemPhotoPropertiesDlg.h"

#include "resources/ResourceIds.h"

AlbumItemPhotoPropertiesDlg::AlbumItemPhotoPropertiesDlg() : AlbumItemPropertyTypeDlg(IDD_ITEM_PHOTO_PROPERTIES)
{
    m_pageId = PageId;
}

AlbumItemPhotoPropertiesDlg::~AlbumItemPhotoPropertiesDlg() = default;

void AlbumItemPhotoPropertiesDlg::Refresh() {}
void AlbumItemPhotoPropertiesDlg::UpdatePhotoFields(const CPtrArray&) {}
void AlbumItemPhotoPropertiesDlg::UpdateHistogram(const CPtrArray&) {}
BOOL AlbumItemPhotoPropertiesDlg::IsComposing() const { return FALSE; }
GUID AlbumItemPhotoPropertiesDlg::GetShownItemId() const { return GUID_NULL; }
