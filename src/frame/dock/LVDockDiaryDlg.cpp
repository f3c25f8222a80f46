/*
 * Hosts the diary editor as a child dialog: OnInitDialog creates it and LoadPaneContents gives it
 * the user's month date.
 */
#include "src/frame/dock/LVDockDiaryDlg.h"

#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"

LVDockDiaryDlg::LVDockDiaryDlg() : LVDockDialogBase(TemplateId) {}

LVDockDiaryDlg::~LVDockDiaryDlg()
{
    if (m_diary.GetSafeHwnd() != nullptr)
        m_diary.DestroyWindow();
}

BOOL LVDockDiaryDlg::OnInitDialog()
{
    LVDockDialogBase::OnInitDialog();
    SetProgramIcon();
    m_diary.Create(AlbumItemDiaryDlg::TemplateId, this);
    FillClient(this, &m_diary);
    return TRUE;
}

BOOL LVDockDiaryDlg::PreTranslateMessage(MSG* pMsg)
{
    // Calls CDialog directly, past the base classes between.
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL LVDockDiaryDlg::OnPaneContextMenu(CWnd*, CPoint)
{
    return SendContextMenuIfUnderCursor(m_diary.GetEditCtrl());
}

void LVDockDiaryDlg::LoadPaneContents(int)
{
    // Without a document, a user or an editor window the shown entry stays as it is.
    const CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
    if (user != nullptr && m_diary.GetSafeHwnd() != nullptr)
        m_diary.ShowEntry(user->GetMonthModeDate());
}
