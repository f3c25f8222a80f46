#include "src/actions/upload/FacebookAlbumDlg.h"

#include "platform/ui/Resources.h"
#include "src/actions/upload/FacebookCreateAlbumRequest.h"
#include "src/controls/ProgramIcon.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"

BEGIN_MESSAGE_MAP(FacebookAlbumDlg, OUIDialog)
ON_BN_CLICKED(IDC_FACEBOOK_NEW_ALBUM, OnOptionClicked)
ON_BN_CLICKED(IDC_FACEBOOK_EXISTING_ALBUM, OnOptionClicked)
ON_BN_CLICKED(IDC_FACEBOOK_DEFAULT_ALBUM, OnOptionClicked)
END_MESSAGE_MAP()

FacebookAlbumDlg::FacebookAlbumDlg(CWnd* parent, CurrentUser& user, const LocalMachine& machine,
                                   const CString& userId, const CString& sessionKey, const CString& sessionSecret)
    : OUIDialog(IDD, parent), m_user(user), m_machine(machine), m_newAlbumName(LoadResString(IDS_NEW_ALBUM)),
      m_defaultAlbum(user.GetFacebookDefaultAlbum() != 0 ? 1 : 0), m_hintText(LoadResString(IDS_SOCIAL_SITE_LOGGED_IN)),
      m_sessionKey(sessionKey), m_sessionSecret(sessionSecret)
{
    FacebookGetAlbumsRequest request(machine, userId, sessionKey, sessionSecret);
    if (!request.Perform())
        return;
    for (int i = 0; i < request.GetAlbumCount(); ++i) {
        FacebookAlbum album;
        if (request.GetAlbum(i, album))
            m_albums.push_back(album);
    }
}

BOOL FacebookAlbumDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    SetDlgItemText(IDC_FACEBOOK_HINT, m_hintText);
    if (!m_albums.empty()) {
        const CString& remembered = m_user.GetFacebookAlbum();
        int selected = 0;
        for (size_t i = 0; i < m_albums.size(); ++i) {
            const int entry = m_albumList.AddString(m_albums[i].name);
            m_albumList.SetItemData(entry, static_cast<DWORD_PTR>(i));
            if (m_albums[i].name.CompareNoCase(remembered) == 0 && selected == 0 && entry >= 0)
                selected = entry;
        }
        m_albumList.SetCurSel(selected);
    } else if (m_defaultAlbum == 0) {
        m_defaultAlbum = 1;
        UpdateData(FALSE);
    }
    ApplyControlStates();
    return TRUE;
}

void FacebookAlbumDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FACEBOOK_ALBUMS, m_albumList);
    DDX_Radio(pDX, IDC_FACEBOOK_NEW_ALBUM, m_option);
    DDX_Text(pDX, IDC_FACEBOOK_NAME, m_newAlbumName);
    DDX_Check(pDX, IDC_FACEBOOK_DEFAULT_ALBUM, m_defaultAlbum);
}

void FacebookAlbumDlg::Enable(int id, BOOL enabled)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enabled);
}

void FacebookAlbumDlg::ApplyControlStates()
{
    UpdateData(TRUE);
    const BOOL albums = m_albums.empty() ? FALSE : TRUE;
    const BOOL existing = m_option == ExistingAlbum ? TRUE : FALSE;
    Enable(IDC_FACEBOOK_NAME, !existing);
    Enable(IDC_FACEBOOK_NAME_LABEL, !existing);
    Enable(IDC_FACEBOOK_DEFAULT_ALBUM, existing);
    Enable(IDC_FACEBOOK_ALBUMS, albums && existing && m_defaultAlbum == 0);
}

void FacebookAlbumDlg::OnOptionClicked()
{
    ApplyControlStates();
}

void FacebookAlbumDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    Close(TRUE);
    EndDialog(IDOK);
}

void FacebookAlbumDlg::OnCancel()
{
    UpdateData(TRUE);
    Close(FALSE);
    OUIDialog::OnCancel();
}

void FacebookAlbumDlg::Close(BOOL ok)
{
    if (m_option == NewAlbum) {
        if (ok) {
            FacebookCreateAlbumRequest request(m_machine, m_sessionKey, m_sessionSecret, m_newAlbumName);
            if (request.Perform()) {
                m_chosenAlbumName = m_newAlbumName;
                m_chosenAlbumId = request.m_albumId;
            }
        }
    } else {
        const int selection = m_albumList.GetCurSel();
        if (selection >= 0) {
            const auto index = static_cast<size_t>(m_albumList.GetItemData(selection));
            if (index < m_albums.size()) {
                m_chosenAlbumName = m_albums[index].name;
                m_chosenAlbumId = m_albums[index].albumId;
            }
        }
    }
    m_user.SetFacebookAlbum(m_chosenAlbumName);
    m_user.SetFacebookDefaultAlbum(m_defaultAlbum);
}

FacebookAlbumChoice FacebookAlbumDlg::GetAlbumChoice() const
{
    FacebookAlbumChoice choice;
    choice.useAlbumId = m_option == ExistingAlbum && m_defaultAlbum != 0 ? FALSE : TRUE;
    choice.albumId = m_chosenAlbumId;
    return choice;
}
