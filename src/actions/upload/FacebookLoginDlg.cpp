#include "src/actions/upload/FacebookLoginDlg.h"

#include "src/actions/ActionState.h"
#include "src/actions/upload/FacebookAlbumDlg.h"
#include "src/actions/upload/FacebookAuthenticateRequest.h"
#include "src/actions/upload/FacebookCreateSessionRequest.h"
#include "src/actions/upload/FacebookUploadAction.h"
#include "src/actions/upload/ServiceLink.h"
#include "src/actions/upload/UploadText.h"
#include "src/settings/LocalMachine.h"

FacebookLoginDlg::FacebookLoginDlg(CurrentUser& user, const LocalMachine& machine,
                                   const CTypedPtrArray<CPtrArray, AlbumItem*>& items, Cmd* pathChanges,
                                   ASyncExecute* queue, CWnd* parent)
    : WebLoginDlg(IDD, user, machine, items, pathChanges, queue, parent)
{
}

CString FacebookLoginDlg::BuildLoginUrl(const LocalMachine& machine, const CString& authToken)
{
    return u"https://" + ServiceLink::HostOf(machine.GetFacebookLoginServer()) + machine.GetFacebookLoginServlet() + u"?" +
           machine.GetFacebookApiKey() + u"=" + UploadText::PercentEncode(machine.GetFacebookApplicationKey()) + u"&" +
           machine.GetFacebookVersion() + u"=" + machine.GetFacebookVersionNumber() + u"&" +
           machine.GetFacebookAuthToken() + u"=" + UploadText::PercentEncode(authToken);
}

BOOL FacebookLoginDlg::PrepareLoginPage(CString& url)
{
    FacebookAuthenticateRequest request(m_machine);
    if (!request.Perform())
        return FALSE;
    m_authToken = request.m_authToken;
    url = BuildLoginUrl(m_machine, m_authToken);
    return TRUE;
}

CString FacebookLoginDlg::GetLoginHostSetting() const
{
    return m_machine.GetFacebookLoginServer();
}

BOOL FacebookLoginDlg::Login()
{
    FacebookCreateSessionRequest request(m_machine, m_authToken);
    if (!request.Perform())
        return FALSE;
    m_userId = request.m_userId;
    m_sessionKey = request.m_sessionKey;
    m_sessionSecret = request.m_sessionSecret;
    return TRUE;
}

BOOL FacebookLoginDlg::StartUpload()
{
    FacebookAlbumDlg album(this, m_user, m_machine, m_userId, m_sessionKey, m_sessionSecret);
    if (album.DoModal() != IDOK)
        return FALSE;
    m_albumChoice = album.GetAlbumChoice();
    return QueueUpload(new FacebookUploadAction(m_items, m_machine, m_sessionKey, m_sessionSecret, m_albumChoice),
                       ActionUploadToFacebook);
}
