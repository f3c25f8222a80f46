#include "src/dialogs/properties/AlbumItemMetaDataPropertiesDlg.h"

#include "resources/ResourceIds.h"

AlbumItemMetaDataPropertiesDlg::AlbumItemMetaDataPropertiesDlg()
    : AlbumItemPropertyTypeDlg(IDD_ITEM_METADATA_PROPERTIES)
{
    m_pageId = PageId;
}

AlbumItemMetaDataPropertiesDlg::~AlbumItemMetaDataPropertiesDlg() = default;

void AlbumItemMetaDataPropertiesDlg::Refresh() {}
void AlbumItemMetaDataPropertiesDlg::UpdateMetaData(const CPtrArray&) {}
BOOL AlbumItemMetaDataPropertiesDlg::IsComposing() const { return FALSE; }
GUID AlbumItemMetaDataPropertiesDlg::GetShownItemId() const { return GUID_NULL; }
