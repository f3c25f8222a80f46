#pragma once
// YouTubeBaseLoginDlg: "YouTube Login", the account name and password form of the video service.
// Alone it only logs in (its caller reads the name, password and token); YouTubeLoginDlg also
// starts the upload.
#include "resources/ResourceIds.h"
#include "src/actions/upload/UploadLoginDlg.h"

class YouTubeBaseLoginDlg : public UploadLoginDlg {
public:
    static constexpr UINT IDD = IDD_YOUTUBE_LOGIN;
    static constexpr const char16_t* HelpTopic = u"::/Lumivault/youtube.htm>ContextWindow";

    YouTubeBaseLoginDlg(CurrentUser& user, const LocalMachine& machine, CWnd* parent = nullptr);
    YouTubeBaseLoginDlg(CurrentUser& user, const LocalMachine& machine,
                        const CTypedPtrArray<CPtrArray, AlbumItem*>& items, Cmd* pathChanges, ASyncExecute* queue,
                        CWnd* parent);
    ~YouTubeBaseLoginDlg() override;

    BOOL OnInitDialog() override;
    void SetCaption() override;
    void LoadUserName() override;
    void LoadPassword() override;
    void SaveUserName() override;
    // With "Remember password" cleared the stored password is emptied.
    void SavePassword() override;
    void SetSignUpLink() override;
    void SetForgotLink() override;
    BOOL Login() override;
    BOOL ShowDialog() override { return TRUE; }
    BOOL StartUpload() override { return TRUE; }

    const CString& GetAuthToken() const { return m_authToken; }

protected:
    CString GetHelpTopic() const override { return HelpTopic; }

    CString m_authToken;
};
