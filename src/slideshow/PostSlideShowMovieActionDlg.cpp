/*
 * Carries the user's import choice from the settings into the check box and back, and turns the
 * two open buttons into flags to be read once DoModal has returned. The constructor reads the
 * setting; DoModal writes it.
 */
#include "src/slideshow/PostSlideShowMovieActionDlg.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "src/controls/ProgramIcon.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"

BEGIN_MESSAGE_MAP(PostSlideShowMovieActionDlg, OUIDialog)
ON_BN_CLICKED(IDC_MOVIE_OPEN, OnOpen)
ON_BN_CLICKED(IDC_MOVIE_OPEN_FOLDER, OnOpenFolder)
END_MESSAGE_MAP()

PostSlideShowMovieActionDlg::PostSlideShowMovieActionDlg(CWnd* parent) : OUIDialog(IDD, parent)
{
    if (const CurrentUser* user = g_pAlbumDoc ? g_pAlbumDoc->GetUser() : nullptr)
        m_import = user->GetSlideShowImportMovie() != 0 ? TRUE : FALSE;
}

BOOL PostSlideShowMovieActionDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    UpdateData(FALSE);
    return TRUE;
}

void PostSlideShowMovieActionDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_MOVIE_IMPORT, m_import);
}

void PostSlideShowMovieActionDlg::OnOpen()
{
    // Set before OnOK ends the dialog, so the flag is there when DoModal returns.
    m_open = TRUE;
    OnOK();
}

void PostSlideShowMovieActionDlg::OnOpenFolder()
{
    m_openFolder = TRUE;
    OnOK();
}

INT_PTR PostSlideShowMovieActionDlg::DoModal()
{
    const INT_PTR result = OUIDialog::DoModal();
    // Any result but IDOK leaves the remembered choice as it was; without a document or a user
    // nothing is stored.
    if (result == IDOK)
        if (CurrentUser* user = g_pAlbumDoc ? g_pAlbumDoc->GetUser() : nullptr)
            user->SetSlideShowImportMovie(m_import ? 1 : 0);
    return result;
}
