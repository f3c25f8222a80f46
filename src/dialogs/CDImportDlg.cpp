/*
 * Asks how photos on a disc are to be imported, remembers the answers in the current user's
 * settings and starts the import. The same dialog has two modes: given a list of files it imports
 * them after OK, and without one it edits the settings alone. Values go from the user's settings
 * into the members, through DoDataExchange to the controls and back, and are stored by DoModal
 * once the dialog was accepted. Cancelling stores and imports nothing.
 */
#include "src/dialogs/CDImportDlg.h"

#include "platform/core/PathNames.h"
#include "platform/ui/Resources.h"
#include "src/controls/BrowseForFolder.h"
#include "src/dialogs/AlbumHelpTopic.h"
#include "src/dialogs/ImportDialogs.h"
#include "src/document/LumivaultDoc.h"
#include "src/base/AppHelpers.h"
#include "src/import/CDImport.h"
#include "src/import/ImportDestinations.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"

BEGIN_MESSAGE_MAP(CDImportDlg, OUIDialog)
ON_BN_CLICKED(IDC_CD_COPY, OnCopyOrRenameClicked)
ON_BN_CLICKED(IDC_CD_RENAME, OnCopyOrRenameClicked)
ON_BN_CLICKED(IDC_CD_BROWSE, OnBrowse)
ON_BN_CLICKED(IDC_CD_HELP, OnHelp)
END_MESSAGE_MAP()

namespace {

constexpr const char16_t* HelpTopic = u"::/Lumivault/Bringing_Photos_into_your_Album.htm>ContextWindow";

CurrentUser* User()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
}

CString ProfileFolder()
{
    const CurrentUser* user = User();
    return user != nullptr ? user->GetProfileFolder() : CString();
}

} // namespace

CDImportDlg::CDImportDlg(const CStringArray& files, CWnd* parent)
    : OUIDialog(IDD, parent), m_settingsOnly(FALSE), m_folderEdit(ProfileFolder())
{
    // The dialog keeps its own copy of the list, because the import runs later, from DoModal.
    m_files.Copy(files);
    LoadSettings();
}

CDImportDlg::CDImportDlg(CWnd* parent) : OUIDialog(IDD, parent), m_settingsOnly(TRUE), m_folderEdit(ProfileFolder())
{
    LoadSettings();
}

// Relies on m_settingsOnly being set already. That mode forces copying on, so that the folder and
// naming fields can be edited; without a user, copying starts off in import mode.
void CDImportDlg::LoadSettings()
{
    const CurrentUser* user = User();
    if (user == nullptr) {
        m_copy = m_settingsOnly;
        return;
    }
    SetFolder(user->GetUSBTwainCDImportPath());
    m_name = user->GetUSBTwainCDImportName();
    m_copy = m_settingsOnly ? TRUE : user->GetCDImportCopyToHardDrive();
    m_keepFolders = user->GetCDImportMaintainDir();
    m_label = user->GetCDImportLabel();
    m_rename = user->GetCDImportRename();
}

void CDImportDlg::SetFolder(const CString& folder)
{
    m_folderEdit.SetPath(PathWithoutTrailingSeparator(folder));
}

void CDImportDlg::StoreSettings() const
{
    CurrentUser* user = User();
    if (user == nullptr)
        return;
    user->SetUSBTwainCDImportPath(GetFolder());
    user->SetUSBTwainCDImportName(m_name);
    // In settings mode m_copy was forced to TRUE and is not the user's choice, so storing it would
    // overwrite the real one.
    if (!m_settingsOnly)
        user->SetCDImportCopyToHardDrive(m_copy);
    user->SetCDImportMaintainDir(m_keepFolders);
    user->SetCDImportLabel(m_label);
    user->SetCDImportRename(m_rename);
}

BOOL CDImportDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    if (m_folderEdit.GetSafeHwnd() == nullptr) {
        // The path was set before the control existed. It is read out before subclassing and set
        // again afterwards, so that the control shows it.
        const CString folder = m_folderEdit.GetPath();
        m_folderEdit.SubclassDlgItem(IDC_CD_FOLDER, this);
        m_folderEdit.SetPath(folder);
    }
    UpdateControlStates();
    return TRUE;
}

void CDImportDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    // DDX_Check works on int variables, so the flags pass through locals. They start with the
    // members' values, which keeps the members right when data goes to the controls. The folder is
    // not exchanged here, as m_folderEdit holds it.
    int copy = m_copy, keep = m_keepFolders, rename = m_rename;
    DDX_Check(pDX, IDC_CD_COPY, copy);
    DDX_Check(pDX, IDC_CD_MAINTAIN_DIRECTORIES, keep);
    DDX_Check(pDX, IDC_CD_RENAME, rename);
    DDX_Text(pDX, IDC_CD_LABEL, m_label);
    DDX_Text(pDX, IDC_CD_NAME, m_name);
    m_copy = copy;
    m_keepFolders = keep;
    m_rename = rename;
}

// Copying and importing in place use opposite fields: with copy off the label is enabled and the
// folder is not. The name needs both copy and rename, so copy on with rename off leaves it
// disabled.
void CDImportDlg::UpdateControlStates()
{
    const BOOL copy = m_copy;
    const std::pair<int, BOOL> states[] = {
        {IDC_CD_COPY, !m_settingsOnly},   {IDC_CD_MAINTAIN_DIRECTORIES, copy},
        {IDC_CD_LABEL_TEXT, !copy},       {IDC_CD_LABEL, !copy},
        {IDC_CD_DESTINATION, copy},       {IDC_CD_NAME_TEXT, copy && m_rename},
        {IDC_CD_NAME, copy && m_rename},  {IDC_CD_FOLDER_TEXT, copy},
        {IDC_CD_FOLDER, copy},            {IDC_CD_BROWSE, copy},
        {IDC_CD_RENAME, copy},
    };
    for (const auto& [id, enabled] : states)
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(enabled ? TRUE : FALSE);
    // Writes the members back over the controls, so text typed since the last UpdateData(TRUE)
    // would be lost. OnCopyOrRenameClicked therefore reads the controls first.
    UpdateData(FALSE);
}

void CDImportDlg::OnCopyOrRenameClicked()
{
    UpdateData(TRUE);
    UpdateControlStates();
}

void CDImportDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // A disc is asked for by its label, and with copy on the label names a folder.
    const BOOL labelUnusable = m_copy ? !m_label.IsEmpty() && !IsOnePathComponent(m_label) : m_label.IsEmpty();
    if (labelUnusable) {
        ::MessageBox(m_hWnd, LoadResString(IDS_ENTER_VALID_CD_LABEL), LoadResString(IDS_CD_IMPORT), MB_OK);
        return;
    }
    EndDialog(IDOK);
}

// Settings are stored and the import runs after the modal loop has ended, so the dialog is closed
// by then.
INT_PTR CDImportDlg::DoModal()
{
    const INT_PTR result = OUIDialog::DoModal();
    if (result != IDOK)
        return result;
    StoreSettings();
    if (!m_settingsOnly)
        RunImport();
    return result;
}

void CDImportDlg::RunImport() const
{
    // With copy off the files are imported from the disc itself, and of the settings just the
    // label is passed on.
    if (!m_copy) {
        ImportDiscInPlace(m_files, m_label);
        return;
    }
    CDImportOptions options;
    options.folder = GetFolder();
    options.label = m_label;
    options.name = m_name;
    options.keepFolders = m_keepFolders;
    options.rename = m_rename;
    ImportDiscCopies(m_files, options);
}

void CDImportDlg::OnBrowse()
{
    BrowseForFolder picker(IDS_SELECT_CD_DESTINATION_FOLDER);
    const CString start = GetFolder();
    // If the picker is cancelled, the folder stays as it was.
    if (picker.Browse(this, start))
        SetFolder(picker.GetPath());
}

void CDImportDlg::OnHelp()
{
    ShowAlbumHelpTopic(HelpTopic);
}

// The caller is not told whether the user accepted or cancelled.
void RunCDImportDialog(const CStringArray& files)
{
    CDImportDlg dialog(files);
    dialog.DoModal();
}
