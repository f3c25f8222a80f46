/*
 * Fills a list with one ticked row per camera picture and gives back the indexes of the rows still
 * ticked. Each row's item data holds its picture's index, which ties the row to the caller's array
 * from the filling to OnOK. Changes of the ticks run through UpdateOK, so the OK button is enabled
 * only while something is ticked.
 */
#include "src/dialogs/CameraPicturesDlg.h"

#include <algorithm>
#include <string>

#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "src/dialogs/ImportDialogs.h"

namespace {

constexpr int NameColumnWidth = 110;
constexpr int FolderColumnWidth = 200;
constexpr int SizeColumnWidth = 80;

// Size 0 gives an empty text. From 1024 bytes on the size is rounded up to whole KB: 1024 gives "1
// KB", 1025 gives (1025 + 1023) / 1024, so "2 KB".
CString SizeText(ULONGLONG size)
{
    if (size == 0)
        return CString();
    if (size < 1024)
        return CString::FromUtf8(std::to_string(size) + " B");
    return CString::FromUtf8(std::to_string((size + 1023) / 1024) + " KB");
}

} // namespace

BEGIN_MESSAGE_MAP(CameraPicturesDlg, OUIDialog)
ON_BN_CLICKED(IDC_SELECT_ALL, OnSelectAll)
ON_BN_CLICKED(IDC_DESELECT_ALL, OnDeselectAll)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_CAMERA_PICTURES, OnItemChanged)
END_MESSAGE_MAP()

CameraPicturesDlg::CameraPicturesDlg(const std::vector<CameraPicture>& pictures, CWnd* parent)
    : OUIDialog(IDD, parent), m_pictures(pictures)
{
}

void CameraPicturesDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CAMERA_PICTURES, m_list);
}

BOOL CameraPicturesDlg::OnInitDialog()
{
    OUIDialog::OnInitDialog();
    SetProgramIcon(*this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    m_list.InsertColumn(0, LoadResString(IDS_CAMERA_PICTURE_COLUMN), LVCFMT_LEFT, NameColumnWidth);
    m_list.InsertColumn(1, LoadResString(IDS_CAMERA_FOLDER_COLUMN), LVCFMT_LEFT, FolderColumnWidth);
    m_list.InsertColumn(2, LoadResString(IDS_CAMERA_SIZE_COLUMN), LVCFMT_RIGHT, SizeColumnWidth);
    for (int i = 0; i < static_cast<int>(m_pictures.size()); ++i) {
        const int row = m_list.InsertItem(LVIF_TEXT | LVIF_PARAM, i, m_pictures[i].name, 0, 0, 0, i);
        m_list.SetItemText(row, 1, m_pictures[i].folder);
        m_list.SetItemText(row, 2, SizeText(m_pictures[i].size));
    }
    // Has to follow the filling, since it ticks by row; its closing UpdateOK also disables OK for
    // an empty list, where no row changes.
    CheckAll(TRUE);
    if (!m_pictures.empty())
        m_list.SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    m_list.SetFocus();
    // FALSE keeps the focus just set on the list; TRUE would let the dialog manager move it to its
    // default control.
    return FALSE;
}

void CameraPicturesDlg::CheckAll(BOOL check)
{
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        m_list.SetCheck(i, check);
    UpdateOK();
}

void CameraPicturesDlg::UpdateOK()
{
    BOOL any = FALSE;
    for (int i = 0; i < m_list.GetItemCount() && !any; ++i)
        any = m_list.GetCheck(i);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(any);
}

void CameraPicturesDlg::OnSelectAll()
{
    CheckAll(TRUE);
}

void CameraPicturesDlg::OnDeselectAll()
{
    CheckAll(FALSE);
}

void CameraPicturesDlg::OnItemChanged(NMHDR*, LRESULT* result)
{
    UpdateOK();
    *result = 0;
}

void CameraPicturesDlg::OnOK()
{
    m_chosen.clear();
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        if (m_list.GetCheck(i))
            m_chosen.push_back(static_cast<int>(m_list.GetItemData(i)));
    // With nothing ticked the dialog stays open, because the base OnOK that closes it is not
    // reached.
    if (m_chosen.empty())
        return;
    // The indexes were gathered in row order; sorting gives the camera's order even if the rows
    // stand otherwise.
    std::sort(m_chosen.begin(), m_chosen.end());
    OUIDialog::OnOK();
}

BOOL ChooseCameraPictures(const std::vector<CameraPicture>& pictures, std::vector<int>& chosen)
{
    chosen.clear();
    CameraPicturesDlg dialog(pictures, AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    chosen = dialog.GetChosen();
    return chosen.empty() ? FALSE : TRUE;
}
