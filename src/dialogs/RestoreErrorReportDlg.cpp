#include "src/dialogs/RestoreErrorReportDlg.h"

#include "platform/gdi/DC.h"
#include "platform/ui/Resources.h"
#include "src/controls/ProgramIcon.h"

#include <algorithm>

RestoreErrorReportDlg::RestoreErrorReportDlg(CWnd* parent, const CStringArray& paths)
    : OUIDialog(IDD, parent), m_hint(LoadResString(IDS_RESTORE_SKIPPED_PHOTOS))
{
    m_paths.Copy(paths);
}

INT_PTR RestoreErrorReportDlg::DoModal()
{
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
    UpdateHorizontalExtent();
    return TRUE;
}

void RestoreErrorReportDlg::UpdateHorizontalExtent()
{
    CClientDC dc(&m_list);
    HGDIOBJ old = SelectObject(dc.m_hDC, reinterpret_cast<HGDIOBJ>(m_list.SendMessage(WM_GETFONT)));
    int widest = 0;
    for (int i = 0; i < m_list.GetCount(); ++i) {
        CString text;
        m_list.GetText(i, text);
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(text).cx));
    }
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    SelectObject(dc.m_hDC, old);
    m_horizontalExtent = widest + metrics.tmAveCharWidth;
}
