/*
 * Settles a default folder and album name, then lets the user open an existing album or edit both
 * for a new one. The constructor computes the values before any window exists, and OnInitDialog
 * puts them into the controls. After that the members follow the controls only through
 * UpdateData(TRUE), so the getters are as fresh as the last exchange. A click on either choice
 * runs such an exchange and enables or greys the fields and the wizard's Next button.
 */
#include "src/dialogs/StartupLocDlg.h"

#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/core/ShellFolders.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "src/controls/BrowseForFolder.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/TempFolder.h"

BEGIN_MESSAGE_MAP(StartupLocDlg, StartupPageDlg)
ON_BN_CLICKED(IDC_STARTUP_OPEN_EXISTING, OnChoiceClicked)
ON_BN_CLICKED(IDC_STARTUP_CREATE_NEW, OnChoiceClicked)
ON_BN_CLICKED(IDC_STARTUP_BROWSE, OnBrowse)
END_MESSAGE_MAP()

namespace {

// Where a new album goes at first: "SaveDir", or on a first start without one the documents
// folder, made when it is missing (an empty folder would put the album at the root).
CString StartFolder(CurrentUser& user)
{
    const auto isFull = [](const CString& path) { return !path.IsEmpty() && path[0] == u'/'; };
    const CString folder = PathWithoutTrailingSeparator(user.GetSaveDir());
    // A saved folder that exists ends the search here, before the documents folder is looked up or
    // made.
    if (isFull(folder) && PathFileExists(folder))
        return folder;
    CString documents = PathWithoutTrailingSeparator(user.GetDocumentsFolder());
    if (!isFull(documents)) {
        // A home without a documents folder yet: the desktop names it, and it is made.
        TCHAR path[MAX_PATH] = {};
        if (SHGetFolderPath(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, 0, path) == S_OK)
            documents = PathWithoutTrailingSeparator(CString(path));
    }
    if (isFull(documents) && !PathFileExists(documents))
        SHCreateDirectoryEx(nullptr, documents, nullptr);
    // A full saved path wins even when it is missing at the moment; documents is returned only
    // when the saved one is empty or relative.
    return isFull(folder) ? folder : documents;
}

} // namespace

StartupLocDlg::StartupLocDlg(CurrentUser& user, const CString& documentName, const CString& extension)
    : StartupPageDlg(IDD), m_folderEdit(user.GetProfileFolder())
{
    // The folder must be set first, since the default name depends on which names are free in it.
    m_folder = StartFolder(user);
    m_name = MakeDefaultAlbumName(m_folder, documentName, extension);
}

CString StartupLocDlg::MakeDefaultAlbumName(const CString& folder, const CString& documentName,
                                            const CString& extension)
{
    const CString path = TempFolder::Instance().GetFreeFileName(PathJoin(folder, documentName + extension), FALSE);
    // Only the last part is kept, because GetAlbumPath joins the name to the folder again.
    return PathFileName(path);
}

BOOL StartupLocDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    m_folderEdit.SubclassDlgItem(IDC_STARTUP_FOLDER, this);
    m_folderEdit.SetPath(m_folder);
    // The controls must be filled before UpdateControls, which reads them back into the members: a
    // blank name box would wipe out the default name.
    UpdateData(FALSE);
    UpdateControls();
    return TRUE;
}

void StartupLocDlg::DoDataExchange(CDataExchange* dx)
{
    OUIDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_STARTUP_ALBUM_NAME, m_name);
    DDX_Radio(dx, IDC_STARTUP_OPEN_EXISTING, m_choice);
    // Only a full path is a folder to save in: a relative one would land wherever the program runs.
    if (dx->m_bSaveAndValidate && m_folderEdit.GetSafeHwnd()) {
        // Typing "/home/a/Albums/" stores "/home/a/Albums", while empty or relative text leaves
        // the last accepted folder in m_folder.
        const CString typed = PathWithoutTrailingSeparator(m_folderEdit.GetPath());
        if (!typed.IsEmpty() && typed[0] == u'/')
            m_folder = typed;
    }
}

CString StartupLocDlg::GetAlbumPath() const
{
    return PathWithoutTrailingSeparator(m_folder) + u"/" + m_name;
}

void StartupLocDlg::UpdateControls()
{
    if (!GetSafeHwnd())
        return;
    // Without this exchange m_choice would still hold the choice from before the click.
    UpdateData(TRUE);
    const BOOL create = m_choice == CreateNew ? TRUE : FALSE;
    for (int id : {IDC_STARTUP_NAME_LABEL, IDC_STARTUP_ALBUM_NAME, IDC_STARTUP_FOLDER_LABEL, IDC_STARTUP_FOLDER,
                   IDC_STARTUP_BROWSE})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(create);
    // The button belongs to the parent, so it is looked up there and not among the page's own
    // controls.
    if (CWnd* wizard = GetParent())
        if (CWnd* next = wizard->GetDlgItem(IDC_STARTUP_NEXT))
            next->EnableWindow(create);
}

void StartupLocDlg::OnChoiceClicked()
{
    UpdateControls();
}

BOOL StartupLocDlg::ChooseFolder(const CString& start, CString& chosen)
{
    BrowseForFolder browse(IDS_CHOOSE_NEW_ALBUM_LOCATION);
    // On cancel the caller's string is left untouched.
    if (!browse.Browse(AfxGetMainWnd(), start))
        return FALSE;
    chosen = browse.GetPath();
    return TRUE;
}

void StartupLocDlg::OnBrowse()
{
    CString chosen;
    // Browsing starts from the text in the edit, which may be newer than m_folder.
    if (!ChooseFolder(m_folderEdit.GetPath(), chosen))
        return;
    m_folder = PathWithoutTrailingSeparator(chosen);
    // The edit has to follow the member, as the next exchange takes the folder from the edit.
    m_folderEdit.SetPath(m_folder);
}
