/*
 * Offers the stored wallpaper layout as radio buttons: the constructor reads it from the user,
 * DoDataExchange moves it between m_layout and the buttons, and DoModal stores it after OK.
 */
#include "src/dialogs/DesktopWallpaperDlg.h"

#include "platform/ui/Resources.h"
#include "src/controls/ProgramIcon.h"
#include "src/settings/CurrentUser.h"

DesktopWallpaperDlg::DesktopWallpaperDlg(CurrentUser& user, CWnd* parent)
    : OUIDialog(IDD, parent), m_user(user), m_layout(user.GetDesktopWallpaperLayout())
{
    // A stored value from elsewhere that names no radio shows the first one.
    if (m_layout < 0 || m_layout > 3)
        m_layout = 0;
}

BOOL DesktopWallpaperDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    UpdateData(FALSE);
    return TRUE;
}

void DesktopWallpaperDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    // The index counts from this first button of the group, so the layout numbers follow the order
    // of the radios in the template.
    DDX_Radio(pDX, IDC_WALLPAPER_ACTUAL_SIZE, m_layout);
}

INT_PTR DesktopWallpaperDlg::DoModal()
{
    const INT_PTR result = OUIDialog::DoModal();
    if (result == IDOK)
        m_user.SetDesktopWallpaperLayout(m_layout);
    return result;
}
