#pragma once
// FacebookAlbumDlg: "Destination Album", which of the user's albums on the photo service takes
// the upload: an existing one, the program's default album, or a new one made when OK closes it.
#include "outside/ui/Dialog.h"
#include "platform/uihost/controls/ListBox.h"
#include "resources/ResourceIds.h"
#include "src/actions/upload/FacebookAlbumChoice.h"
#include "src/actions/upload/FacebookGetAlbumsRequest.h"

#include <vector>

class CurrentUser;
class LocalMachine;

class FacebookAlbumDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_FACEBOOK_ALBUM;
    enum Option { NewAlbum = 0, ExistingAlbum = 1 };

    // Asks the service for the user's albums; a failed request leaves the list empty.
    FacebookAlbumDlg(CWnd* parent, CurrentUser& user, const LocalMachine& machine, const CString& userId,
                     const CString& sessionKey, const CString& sessionSecret);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Either way out stores the choice; OK first makes the new album.
    void OnOK() override;
    void OnCancel() override;

    FacebookAlbumChoice GetAlbumChoice() const;
    const CString& GetChosenAlbumName() const { return m_chosenAlbumName; }
    const CString& GetChosenAlbumId() const { return m_chosenAlbumId; }
    const std::vector<FacebookAlbum>& GetAlbums() const { return m_albums; }

protected:
    void OnOptionClicked();
    DECLARE_MESSAGE_MAP()

private:
    void ApplyControlStates();
    void Close(BOOL ok);
    void Enable(int id, BOOL enabled);

    CurrentUser& m_user;
    const LocalMachine& m_machine;
    int m_option = ExistingAlbum;
    CListBox m_albumList;
    CString m_newAlbumName;
    int m_defaultAlbum = 1;
    CString m_hintText;
    CString m_sessionKey;
    CString m_sessionSecret;
    CString m_chosenAlbumName;
    CString m_chosenAlbumId;
    std::vector<FacebookAlbum> m_albums;
};
