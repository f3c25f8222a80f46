/*
 * Runs the e-mail dialog over its own copy of the user's settings. The constructor loads the
 * choices and overrides those that the items rule out; DoDataExchange carries them between members
 * and controls in both directions. A click on a size or output choice reads the controls first and
 * then enables the fields that go with it. DoModal writes the settings back after OK, so a
 * cancelled dialog leaves them alone.
 */
#include "src/actions/EmailDlg.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/controls/SpinButtonCtrl.h"
#include "src/archive/PathHelpers.h"
#include "src/base/AppHelpers.h"
#include "src/controls/BrowseForFolder.h"
#include "src/controls/ProgramIcon.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/FileType.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"

BEGIN_MESSAGE_MAP(EmailDlg, OUIDialog)
ON_BN_CLICKED(IDC_EMAIL_KEEP_SIZE, OnChoiceClicked)
ON_BN_CLICKED(IDC_EMAIL_LIMIT_SIZE, OnChoiceClicked)
ON_BN_CLICKED(IDC_EMAIL_ATTACH, OnChoiceClicked)
ON_BN_CLICKED(IDC_EMAIL_SAVE, OnChoiceClicked)
ON_BN_CLICKED(IDC_EMAIL_BROWSE, OnBrowse)
ON_BN_CLICKED(IDC_EMAIL_HELP, OnHelpTopic)
END_MESSAGE_MAP()

EmailDlg::EmailDlg(CurrentUser& user, const LocalMachine& machine, BOOL hasPictures, BOOL allJpeg, CWnd* parent)
    : OUIDialog(IDD, parent), m_user(user), m_machine(machine), m_hasPictures(hasPictures), m_allJpeg(allJpeg),
      m_sizeChoice(hasPictures ? user.GetEmailSizeType() : 0), m_fileTypeChoice(allJpeg ? 0 : user.GetEmailFileType()),
      m_outputChoice(user.GetEmailOutputType()), m_maximumSize(user.GetEmailSize()), m_folder(user.GetEmailOutput())
{
}

void EmailDlg::ReadPictureFacts(const CPtrArray& items, BOOL& hasPictures, BOOL& allJpeg)
{
    hasPictures = FALSE;
    // Stays TRUE when there is no picture at all, so the dialog then switches the conversion off
    // as well.
    allJpeg = TRUE;
    // Stops once both answers are final: hasPictures can only turn TRUE and allJpeg only FALSE, so
    // after a PNG photo no later item matters.
    for (INT_PTR i = 0; i < items.GetSize() && !(hasPictures && !allJpeg); ++i) {
        const AlbumItemStatus* status = static_cast<const AlbumItem*>(items[i])->GetStatus();
        if (status == nullptr)
            continue;
        const DWORD kind = status->GetKind();
        const int code = status->GetFileInfoCode();
        if ((kind & AlbumItemKind::Photo) != 0) {
            hasPictures = TRUE;
            allJpeg = allJpeg && (FileType::IsJpegFileFormat(code) || FileType::IsJ2kFileFormat(code));
        } else if ((kind & AlbumItemKind::Video) != 0 && status->GetPixelSize().cx > 0 && status->GetPixelSize().cy > 0) {
            // A video whose size is unknown could not be shrunk: it goes as it is.
            hasPictures = TRUE;
            allJpeg = FALSE;
        }
    }
}

BOOL EmailDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_EMAIL_SIZE_SPIN)))
        spin->SetRange32(1, MaxSize);
    // ApplyControlStates below does not undo this: without pictures m_sizeChoice is 0, which keeps
    // the size fields disabled too.
    if (!m_hasPictures)
        for (UINT id : {IDC_EMAIL_LIMIT_SIZE, IDC_EMAIL_SIZE, IDC_EMAIL_SIZE_SPIN, IDC_EMAIL_PIXELS})
            if (CWnd* control = GetDlgItem(id))
                control->EnableWindow(FALSE);
    if (m_allJpeg)
        if (CWnd* convert = GetDlgItem(IDC_EMAIL_CONVERT))
            convert->EnableWindow(FALSE);
    UpdateData(FALSE);
    ApplyControlStates();
    return TRUE;
}

void EmailDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    // Each radio call names the first button of its group and exchanges a zero-based index, so 0
    // keeps the size and 1 limits it. The order of the buttons in the dialog template therefore
    // fixes the meaning of the stored numbers.
    DDX_Radio(pDX, IDC_EMAIL_KEEP_SIZE, m_sizeChoice);
    DDX_Radio(pDX, IDC_EMAIL_KEEP_TYPE, m_fileTypeChoice);
    DDX_Radio(pDX, IDC_EMAIL_ATTACH, m_outputChoice);
    DDX_Text(pDX, IDC_EMAIL_SIZE, m_maximumSize);
    DDX_Text(pDX, IDC_EMAIL_FOLDER, m_folder);
}

void EmailDlg::ApplyControlStates()
{
    // Works from the members, not the controls, so callers bring the members up to date first.
    const BOOL limit = m_sizeChoice == 1 ? TRUE : FALSE;
    for (UINT id : {IDC_EMAIL_SIZE, IDC_EMAIL_SIZE_SPIN})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(limit);
    const BOOL folder = m_outputChoice == 1 ? TRUE : FALSE;
    for (UINT id : {IDC_EMAIL_FOLDER_LABEL, IDC_EMAIL_FOLDER, IDC_EMAIL_BROWSE})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(folder);
}

void EmailDlg::OnChoiceClicked()
{
    UpdateData(TRUE);
    ApplyControlStates();
}

BOOL EmailDlg::BrowseFolder(CString& folder)
{
    // The folder is passed in as the picker's starting value and is replaced only after a choice;
    // a cancel leaves it as it was.
    BrowseForFolder browser(IDS_SELECT_EMAIL_FOLDER);
    if (!browser.Browse(this, folder))
        return FALSE;
    folder = browser.GetPath();
    return TRUE;
}

void EmailDlg::OnBrowse()
{
    // Read first, because the UpdateData(FALSE) further down rewrites every exchanged control and
    // would wipe out a size typed since the last read.
    UpdateData(TRUE);
    CString folder = m_folder;
    if (!BrowseFolder(folder))
        return;
    m_folder = RemoveTrailingBackslash(folder);
    UpdateData(FALSE);
    ApplyControlStates();
}

void EmailDlg::OnHelpTopic()
{
    ShowHelpTopicText(m_machine.GetHelpFile() + HelpTopic);
}

INT_PTR EmailDlg::DoModal()
{
    // By the time this returns IDOK, the dialog's OK handling has read the controls into the
    // members, so the values stored below are the final ones.
    const INT_PTR result = OUIDialog::DoModal();
    if (result != IDOK)
        return result;
    m_user.SetEmailSizeType(m_sizeChoice);
    m_user.SetEmailFileType(m_fileTypeChoice);
    m_user.SetEmailOutputType(m_outputChoice);
    m_user.SetEmailSize(m_maximumSize);
    m_user.SetEmailOutput(m_folder);
    return result;
}
