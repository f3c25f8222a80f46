/*
 * Takes a copy of the caller's paths, decides from them whether a window is needed, and fills the
 * list box once as that window opens.
 */
#include "src/dialogs/RestoreErrorReportDlg.h"

#include "platform/ui/Resources.h"
#include "src/controls/ListBoxExtent.h"
#include "src/controls/ProgramIcon.h"

#include <algorithm>

RestoreErrorReportDlg::RestoreErrorReportDlg(CWnd* parent, const CStringArray& paths)
    : OUIDialog(IDD, parent), m_hint(LoadResString(IDS_RESTORE_SKIPPED_PHOTOS))
{
    m_paths.Copy(paths);
}

INT_PTR RestoreErrorReportDlg::DoModal()
{
    // An empty array gives FALSE too. With "" and "a.jpg" the window opens and shows one row.
    const BOOL anyPath = std::any_of(m_paths.begin(), m_paths.end(), [](const CString& path) { return !path.IsEmpty(); });
    return anyPath ? OUIDialog::DoModal() : IDOK;
}

void RestoreErrorReportDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_RESTORE_REPORT_HINT, m_hint);
}

BOOL RestoreErrorReportDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        m_list.SubclassDlgItem(IDC_RESTORE_REPORT_LIST, this);
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    for (const CString& path : m_paths)
        if (!path.IsEmpty())
            m_list.AddString(path);
    // Measured after the rows are in, because the widest path sets the scroll width.
    FitHorizontalExtent(m_list);
    return TRUE;
}
