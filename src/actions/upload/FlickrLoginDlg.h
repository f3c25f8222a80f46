#pragma once
// FlickrLoginDlg: "Flickr Login", the photo-sharing service's authorisation page; once the user
// granted access there, Continue fetches the upload token and starts the upload.
#include "resources/ResourceIds.h"
#include "src/actions/upload/WebLoginDlg.h"

class FlickrLoginDlg : public WebLoginDlg {
public:
    static constexpr UINT IDD = IDD_FLICKR_LOGIN;
    static constexpr const char16_t* HelpTopic = u"::/Lumivault/flickr.htm>ContextWindow";

    FlickrLoginDlg(CurrentUser& user, const LocalMachine& machine, const CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                   BOOL keepOriginal, int size, Cmd* pathChanges, ASyncExecute* queue, CWnd* parent);

    BOOL Login() override;
    BOOL StartUpload() override;

protected:
    BOOL PrepareLoginPage(CString& url) override;
    CString GetLoginHostSetting() const override;
    UINT GetPlacementNameId() const override { return IDS_PHOTO_SITE_LOGIN_POS; }
    UINT GetUnreachableId() const override { return IDS_PHOTO_SITE_UNREACHABLE; }
    CString GetHelpTopic() const override { return HelpTopic; }

private:
    CString m_frob;
    CString m_authToken;
    BOOL m_keepOriginal;
    int m_size;
};
