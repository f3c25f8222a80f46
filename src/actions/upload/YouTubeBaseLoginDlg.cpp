#include "src/actions/upload/YouTubeBaseLoginDlg.h"

#include "src/actions/upload/UploadText.h"
#include "src/actions/upload/YouTubeLoginRequest.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"

YouTubeBaseLoginDlg::YouTubeBaseLoginDlg(CurrentUser& user, const LocalMachine& machine, CWnd* parent)
    : UploadLoginDlg(IDD, user, machine, CTypedPtrArray<CPtrArray, AlbumItem*>(), nullptr, nullptr, parent)
{
}

YouTubeBaseLoginDlg::YouTubeBaseLoginDlg(CurrentUser& user, const LocalMachine& machine,
                                         const CTypedPtrArray<CPtrArray, AlbumItem*>& items, Cmd* pathChanges,
                                         ASyncExecute* queue, CWnd* parent)
    : UploadLoginDlg(IDD, user, machine, items, pathChanges, queue, parent)
{
}

YouTubeBaseLoginDlg::~YouTubeBaseLoginDlg() { UploadText::Wipe(m_authToken); }

BOOL YouTubeBaseLoginDlg::OnInitDialog()
{
    UploadLoginDlg::OnInitDialog();
    CString label;
    label.LoadString(IDS_USERNAME);
    SetDlgItemText(IDC_UPLOAD_USER_NAME_LABEL, label);
    return TRUE;
}

void YouTubeBaseLoginDlg::SetCaption()
{
    CString caption;
    caption.LoadString(IDS_VIDEO_SITE_LOGIN);
    SetWindowText(caption);
}

void YouTubeBaseLoginDlg::LoadUserName()
{
    m_userName = m_user.GetYouTubeUserName();
}

void YouTubeBaseLoginDlg::LoadPassword()
{
    m_password = m_user.GetYouTubePassword();
}

void YouTubeBaseLoginDlg::SaveUserName()
{
    m_user.SetYouTubeUserName(m_userName);
}

void YouTubeBaseLoginDlg::SavePassword()
{
    m_user.SetYouTubePassword(m_remember ? m_password : CString());
    m_user.StorePasswords();
}

void YouTubeBaseLoginDlg::SetSignUpLink()
{
    m_signUpLink.SetURL(m_machine.GetYouTubeSignUpUrl());
}

void YouTubeBaseLoginDlg::SetForgotLink()
{
    m_forgotLink.SetURL(m_machine.GetYouTubePasswordUrl());
}

BOOL YouTubeBaseLoginDlg::Login()
{
    YouTubeLoginRequest request(m_machine, m_userName, m_password);
    if (!request.Perform())
        return FALSE;
    m_authToken = request.m_authToken;
    return TRUE;
}
