#pragma once
// PostSlideShowMovieActionDlg: what to do with a slideshow movie just written: open it, show
// its folder, and whether to import it into the album (remembered in the user's settings).
#include "outside/ui/Dialog.h"
#include "resources/ResourceIds.h"

class PostSlideShowMovieActionDlg : public OUIDialog {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_POST_SLIDESHOW_MOVIE };

    explicit PostSlideShowMovieActionDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    INT_PTR DoModal() override;

    BOOL GetImportIntoAlbum() const { return m_import; }
    BOOL GetOpen() const { return m_open; }
    BOOL GetOpenFolder() const { return m_openFolder; }

protected:
    void OnOpen();
    void OnOpenFolder();

private:
    BOOL m_import = FALSE;
    BOOL m_open = FALSE;
    BOOL m_openFolder = FALSE;
};
