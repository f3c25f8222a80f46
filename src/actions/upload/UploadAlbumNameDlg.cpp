/*
 * Offers the current date as the album name before the window exists, then exchanges it with the
 * edit field through DoDataExchange.
 */
#include "src/actions/upload/UploadAlbumNameDlg.h"

#include "platform/core/OleDateTime.h"
#include "platform/ui/Resources.h"
#include "src/controls/ProgramIcon.h"

UploadAlbumNameDlg::UploadAlbumNameDlg(CWnd* parent) : OUIDialog(IDD, parent)
{
    // A web album's name may not hold a path separator.
    m_albumName = COleDateTime::GetCurrentTime().Format(u"%x");
    // The %x format follows the locale, which may put slashes between day, month and year.
    m_albumName.Replace(u"/", u"-");
    m_albumName.Replace(u"\\", u"-");
}

BOOL UploadAlbumNameDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    return TRUE;
}

void UploadAlbumNameDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_UPLOAD_ALBUM_NAME, m_albumName);
}
