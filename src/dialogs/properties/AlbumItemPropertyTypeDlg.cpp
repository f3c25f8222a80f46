/*
 * Routes the commands of a properties page and works out whether that page is on display. For that
 * the bar must be visible, its dialog must exist, and the dialog's current page id must equal the
 * page's own.
 */
#include "src/dialogs/properties/AlbumItemPropertyTypeDlg.h"

#include "src/dialogs/properties/AlbumItemPropertiesBar.h"
#include "src/dialogs/properties/AlbumItemPropertiesDlg.h"
#include "src/dialogs/properties/AlbumItemPropertiesSelection.h"

AlbumItemPropertyTypeDlg::AlbumItemPropertyTypeDlg(UINT templateId) : OUIDialog(templateId), m_templateId(templateId) {}

AlbumItemPropertyTypeDlg::~AlbumItemPropertyTypeDlg() = default;

void AlbumItemPropertyTypeDlg::UpdateCmdUI(CCmdTarget*, BOOL) {}

BOOL AlbumItemPropertyTypeDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The reflected handlers get the command first; one that none of them takes goes on to the
    // dialog's routing.
    if (ReflectOnCmdMsg(nID, nCode, pExtra, pHandlerInfo, this))
        return TRUE;
    return OUIDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL AlbumItemPropertyTypeDlg::IsShown() const
{
    if (!IsPropertiesBarVisible())
        return FALSE;
    AlbumItemPropertiesDlg* dialog = GetPropertiesDialog();
    return dialog != nullptr && dialog->GetCurrentPageId() == m_pageId ? TRUE : FALSE;
}
