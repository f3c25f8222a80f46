/*
 * Asks whether to search for media now, where, and for which kind of file. The constructor turns
 * the stored settings into starting values, OnInitDialog shows them, and each saving exchange
 * brings the choice and file type back into members. The folder takes no part in the exchange:
 * GetSearchPath asks the picker for it.
 */
#include "src/dialogs/StartupSearchDlg.h"

#include "platform/ui/Resources.h"
#include "src/settings/CurrentUser.h"

BEGIN_MESSAGE_MAP(StartupSearchDlg, StartupPageDlg)
ON_BN_CLICKED(IDC_STARTUP_SEARCH_NOW, OnChoiceClicked)
ON_BN_CLICKED(IDC_STARTUP_SEARCH_LATER, OnChoiceClicked)
END_MESSAGE_MAP()

StartupSearchDlg::StartupSearchDlg(CurrentUser& user)
    : StartupPageDlg(IDD), m_picker(user.GetImportSearchDir(), user.GetPicturesFolder())
{
    // A stored filter outside the list searches the common media files.
    m_fileType = user.GetImportFilter() - 1;
    // Stored filters count from 1 and list entries from 0: a stored 3 selects entry 2, while 0 or
    // 6 falls outside and becomes 0.
    if (m_fileType < 0 || m_fileType >= FileTypeCount)
        m_fileType = 0;
}

BOOL StartupSearchDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    m_picker.SubclassDlgItem(IDC_STARTUP_SEARCH_FOLDER, this);
    m_fileTypes.SubclassDlgItem(IDC_STARTUP_FILE_TYPE, this);
    // The entries must be there before UpdateData(FALSE), whose SetCurSel can only select an
    // existing one.
    FillFileTypes(m_fileTypes);
    UpdateData(FALSE);
    UpdateControls();
    return TRUE;
}

void StartupSearchDlg::FillFileTypes(CComboBox& combo)
{
    CString filter = LoadResString(IDS_MEDIA_FILTER_WITH_AUDIO);
    if (!filter.IsEmpty())
        filter = filter.Left(filter.GetLength() - 1);
    int start = 0;
    bool description = true;
    // Descriptions and patterns alternate between the bars, so the flag flips at each one.
    // "Photos|*.jpg|All (*.*)|*.*||" loses its last bar above and adds only "Photos".
    for (int bar = filter.Find(u'|'); bar >= 0; bar = filter.Find(u'|', start)) {
        const CString part = filter.Mid(start, bar - start);
        if (description && !part.IsEmpty() && part.Find(u"*.*") < 0)
            combo.AddString(part);
        description = !description;
        start = bar + 1;
    }
}

void StartupSearchDlg::DoDataExchange(CDataExchange* dx)
{
    OUIDialog::DoDataExchange(dx);
    DDX_Radio(dx, IDC_STARTUP_SEARCH_NOW, m_choice);
    // An exchange can arrive before OnInitDialog has attached the combo box.
    if (!m_fileTypes.GetSafeHwnd())
        return;
    // When saving, a combo box without a selection reports a negative index, and the earlier type
    // is kept.
    if (!dx->m_bSaveAndValidate)
        m_fileTypes.SetCurSel(m_fileType);
    else if (m_fileTypes.GetCurSel() >= 0)
        m_fileType = m_fileTypes.GetCurSel();
}

CString StartupSearchDlg::GetSearchPath() const
{
    // Read after the wizard has closed: the picker keeps its choice beyond its window.
    CString path;
    m_picker.GetSelectedPath(path);
    return path;
}

void StartupSearchDlg::SelectSearchNow()
{
    // The controls are read first, so that writing them back below does not undo a file type the
    // user has just picked.
    if (GetSafeHwnd())
        UpdateData(TRUE);
    m_choice = SearchNow;
    if (GetSafeHwnd())
        UpdateData(FALSE);
    UpdateControls();
}

void StartupSearchDlg::UpdateControls()
{
    if (!GetSafeHwnd())
        return;
    UpdateData(TRUE);
    const BOOL now = m_choice == SearchNow ? TRUE : FALSE;
    for (int id : {IDC_STARTUP_SEARCH_LABEL, IDC_STARTUP_SEARCH_FOLDER, IDC_STARTUP_FOR_LABEL, IDC_STARTUP_FILE_TYPE})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(now);
}

void StartupSearchDlg::OnChoiceClicked()
{
    UpdateControls();
}
