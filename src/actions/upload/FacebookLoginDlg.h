#pragma once
// FacebookLoginDlg: "Facebook Login", the photo service's login page; once the user logged in
// there, Continue opens the session, asks the destination album and starts the upload.
#include "resources/ResourceIds.h"
#include "src/actions/upload/FacebookAlbumChoice.h"
#include "src/actions/upload/WebLoginDlg.h"

class FacebookLoginDlg : public WebLoginDlg {
public:
    static constexpr UINT IDD = IDD_FACEBOOK_LOGIN;
    static constexpr const char16_t* HelpTopic = u"::/Lumivault/Facebook.htm>ContextWindow";

    FacebookLoginDlg(CurrentUser& user, const LocalMachine& machine, const CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                     Cmd* pathChanges, ASyncExecute* queue, CWnd* parent);

    // Succeeds only once the user logged in on the page.
    BOOL Login() override;
    BOOL StartUpload() override;

    // The login page's address for the token: always https, on the configured login server.
    static CString BuildLoginUrl(const LocalMachine& machine, const CString& authToken);

protected:
    BOOL PrepareLoginPage(CString& url) override;
    CString GetLoginHostSetting() const override;
    UINT GetPlacementNameId() const override { return IDS_SOCIAL_SITE_LOGIN; }
    UINT GetUnreachableId() const override { return IDS_SOCIAL_SITE_UNREACHABLE; }
    CString GetHelpTopic() const override { return HelpTopic; }

private:
    FacebookAlbumChoice m_albumChoice;
    CString m_authToken;
    CString m_userId;
    CString m_sessionKey;
    CString m_sessionSecret;
};
