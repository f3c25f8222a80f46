/*
 * Asks for the account, logs in and starts the upload, or starts it directly when ShowDialog says
 * no window is needed. OnInitDialog loads the stored values into members and then into the fields;
 * OnContinue reads them back, saves them around the login and closes with the result of
 * StartUpload. Meanwhile the dialog holds a reference on each item and looks after the path
 * changes, until QueueUpload passes them on with the action or the destructor undoes them.
 */
#include "src/actions/upload/UploadLoginDlg.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/actions/upload/UploadAlbumNameDlg.h"
#include "src/actions/upload/UploadText.h"
#include "src/base/AppHelpers.h"
#include "src/controls/ProgramIcon.h"
#include "src/document/Cmd.h"
#include "src/items/ASyncExecute.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"

BEGIN_MESSAGE_MAP(UploadLoginDlg, OUIDialog)
ON_BN_CLICKED(IDC_UPLOAD_CONTINUE, OnContinue)
ON_BN_CLICKED(IDC_UPLOAD_HELP, OnHelp)
END_MESSAGE_MAP()

namespace {

constexpr UINT SignUpLinkId = 1078;
constexpr UINT ForgotLinkId = 1079;
constexpr DWORD LinkStyleBit = 128;

} // namespace

UploadLoginDlg::UploadLoginDlg(UINT templateId, CurrentUser& user, const LocalMachine& machine,
                               const CTypedPtrArray<CPtrArray, AlbumItem*>& items, Cmd* pathChanges,
                               ASyncExecute* queue, CWnd* parent)
    : OUIDialog(templateId, parent), m_user(user), m_machine(machine), m_remember(user.GetUploadRememberPassword()),
      m_pathChanges(pathChanges), m_queue(queue)
{
    // The references keep the items alive as long as the dialog, whatever the caller does with its
    // array; the destructor gives them back.
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        items[i]->AddRef();
        m_items.Add(items[i]);
    }
}

UploadLoginDlg::~UploadLoginDlg()
{
    UploadText::Wipe(m_password);
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        m_items[i]->Release();
    // QueueUpload clears both the flag and the pointer, so changes are undone only when no upload
    // was queued with them.
    if (m_ownsPathChanges && m_pathChanges != nullptr) {
        m_pathChanges->Undo();
        m_pathChanges->Release();
    }
}

INT_PTR UploadLoginDlg::DoModal()
{
    if (ShowDialog())
        return OUIDialog::DoModal();
    // OnInitDialog does not run on this path, so StartUpload must manage without the values it
    // loads.
    StartUpload();
    return IDOK;
}

BOOL UploadLoginDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    SetCaption();
    LoadUserName();
    LoadPassword();
    LoadRemember();
    CreateLinks();
    // Has to follow the loads: it copies members to fields, which would otherwise show the values
    // from before.
    UpdateData(FALSE);
    return TRUE;
}

void UploadLoginDlg::CreateLinks()
{
    CWnd* signUpPlace = GetDlgItem(IDC_UPLOAD_SIGN_UP_PLACE);
    CWnd* forgotPlace = GetDlgItem(IDC_UPLOAD_FORGOT_PLACE);
    // A template that lacks either place gets neither link.
    if (signUpPlace == nullptr || forgotPlace == nullptr)
        return;
    const struct {
        CWnd* place;
        HyperlinkBtn& link;
        UINT textId;
        UINT id;
    } links[] = {{signUpPlace, m_signUpLink, IDS_SIGN_UP, SignUpLinkId}, {forgotPlace, m_forgotLink, IDS_FORGOT_PASSWORD, ForgotLinkId}};
    for (const auto& each : links) {
        CRect rect;
        // The rectangle comes in screen coordinates, while a child window is placed in its
        // parent's client coordinates.
        each.place->GetWindowRect(&rect);
        ScreenToClient(&rect);
        CString text;
        text.LoadString(each.textId);
        each.link.Create(text, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rect, this, each.id);
        // A window created at run time does not take over the dialog's font by itself. A zero
        // reply means the dialog set none, and the link keeps its default.
        if (const LRESULT font = SendMessage(WM_GETFONT))
            each.link.SendMessage(WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    }
    SetSignUpLink();
    SetForgotLink();
    m_signUpLink.ModifyLinkStyle(0, LinkStyleBit);
    m_forgotLink.ModifyLinkStyle(0, LinkStyleBit);
}

void UploadLoginDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    // A template may leave out any of the three fields. Exchanging data with a missing control
    // fails, so each is looked up first, and the member of an absent one keeps its value.
    if (GetDlgItem(IDC_UPLOAD_USER_NAME))
        DDX_Text(pDX, IDC_UPLOAD_USER_NAME, m_userName);
    if (GetDlgItem(IDC_UPLOAD_PASSWORD))
        DDX_Text(pDX, IDC_UPLOAD_PASSWORD, m_password);
    if (GetDlgItem(IDC_UPLOAD_REMEMBER_PASSWORD))
        DDX_Check(pDX, IDC_UPLOAD_REMEMBER_PASSWORD, m_remember);
}

void UploadLoginDlg::LoadRemember()
{
    m_remember = m_user.GetUploadRememberPassword();
}

void UploadLoginDlg::SaveRemember()
{
    m_user.SetUploadRememberPassword(m_remember);
}

void UploadLoginDlg::OnContinue()
{
    if (!UpdateData(TRUE))
        return;
    // The name and the check mark are saved even if the login then fails; SavePassword waits until
    // Login has accepted the password.
    SaveUserName();
    SaveRemember();
    if (!Login()) {
        CString text;
        CString caption;
        text.LoadString(IDS_LOGIN_INCORRECT);
        caption.LoadString(IDS_LOGIN);
        ::MessageBox(m_hWnd, text, caption, MB_ICONERROR);
        // The dialog stays open, so the user can correct the entries and try again.
        return;
    }
    SavePassword();
    // When StartUpload fails the dialog ends as cancelled, and path changes it still owns are
    // undone by the destructor.
    EndDialog(StartUpload() ? IDOK : IDCANCEL);
}

void UploadLoginDlg::OnHelp()
{
    ShowHelpTopicText(m_machine.GetHelpFile() + GetHelpTopic());
}

BOOL UploadLoginDlg::AskAlbumName(CString& name)
{
    UploadAlbumNameDlg dialog(this);
    // On cancel, name keeps what the caller had in it.
    if (dialog.DoModal() != IDOK)
        return FALSE;
    name = dialog.GetAlbumName();
    return TRUE;
}

ASyncExecute& UploadLoginDlg::GetUploadQueue()
{
    // Lives as long as the program: an upload may still run while it ends.
    static ASyncExecute* queue = new ASyncExecute;
    return *queue;
}

BOOL UploadLoginDlg::QueueUpload(Cmd* action, int actionId)
{
    // Given up before the request exists, so that the destructor cannot undo changes an upload is
    // relying on.
    m_ownsPathChanges = FALSE;
    // This reference keeps the action alive while the request is being built; what the request
    // needs later must be its own.
    action->AddRef();
    new ExecuteRequest(m_queue != nullptr ? m_queue : &GetUploadQueue(), action, actionId, m_pathChanges);
    action->Release();
    // Released without Undo, since the changes now go with the upload. The pointer is cleared next
    // because this dialog no longer holds a reference.
    if (m_pathChanges != nullptr)
        m_pathChanges->Release();
    m_pathChanges = nullptr;
    return TRUE;
}
