#include "src/dialogs/properties/AlbumItemGeneralPropertiesDlg.h"

#include "resources/ResourceIds.h"

AlbumItemGeneralPropertiesDlg::AlbumItemGeneralPropertiesDlg() : AlbumItemPropertyTypeDlg(IDD_ITEM_GENERAL_PROPERTIES)
{
    m_pageId = PageId;
}

AlbumItemGeneralPropertiesDlg::~AlbumItemGeneralPropertiesDlg() = default;

void AlbumItemGeneralPropertiesDlg::UpdateCmdUI(CCmdTarget*, BOOL) {}
void AlbumItemGeneralPropertiesDlg::Refresh() {}
void AlbumItemGeneralPropertiesDlg::UpdateFileFields(const CPtrArray&) {}
void AlbumItemGeneralPropertiesDlg::UpdateTitle(const CPtrArray&) {}
void AlbumItemGeneralPropertiesDlg::UpdateSubject(const CPtrArray&) {}
void AlbumItemGeneralPropertiesDlg::UpdateAuthors(const CPtrArray&) {}
void AlbumItemGeneralPropertiesDlg::UpdateCopyright(const CPtrArray&) {}
void AlbumItemGeneralPropertiesDlg::UpdateComment(const CPtrArray&) {}
void AlbumItemGeneralPropertiesDlg::UpdateTags(const CPtrArray&) {}
BOOL AlbumItemGeneralPropertiesDlg::IsEditing() const { return FALSE; }
AlbumItemTagListBox* AlbumItemGeneralPropertiesDlg::GetTagList() { return nullptr; }
ThemeBtnBarWnd* AlbumItemGeneralPropertiesDlg::GetTagButtonBar() { return nullptr; }
