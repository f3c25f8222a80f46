#pragma once
// UploadAlbumNameDlg: "Album Name", the name of the web album an upload goes to, proposed as
// today's date with its slashes made dashes.
#include "outside/ui/Dialog.h"
#include "resources/ResourceIds.h"

class UploadAlbumNameDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_UPLOAD_ALBUM_NAME;

    explicit UploadAlbumNameDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    const CString& GetAlbumName() const { return m_albumName; }

private:
    CString m_albumName;
};
