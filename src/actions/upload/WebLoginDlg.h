#pragma once
// WebLoginDlg: the base of the login dialogs whose service logs the user in on its own web page.
// The page opens in the desktop's browser; the dialog keeps its buttons at the bottom right,
// remembers where it was, and asks before an upload is given up.
#include "src/actions/upload/CWebBrowser2.h"
#include "src/actions/upload/UploadLoginDlg.h"

#include <memory>

class WebLoginDlg : public UploadLoginDlg {
public:
    static constexpr UINT BrowserId = 0xE900;
    static constexpr int MinimumWidth = 400;
    static constexpr int MinimumHeight = 300;
    static constexpr int Gap = 10;

    using UploadLoginDlg::UploadLoginDlg;
    ~WebLoginDlg() override;

    BOOL OnInitDialog() override;
    void OnCancel() override;

    // The page's own form does what these do in the classic form.
    void SetCaption() override {}
    void LoadUserName() override {}
    void LoadPassword() override {}
    void SaveUserName() override {}
    void SavePassword() override {}
    void SetSignUpLink() override {}
    void SetForgotLink() override {}
    BOOL ShowDialog() override { return TRUE; }

    CWebBrowser2* GetBrowser() const { return m_browser.get(); }

protected:
    // Asks the service what the login page needs and gives the page's address; FALSE when the
    // service could not be reached.
    virtual BOOL PrepareLoginPage(CString& url) = 0;
    // The setting whose host the page must be on.
    virtual CString GetLoginHostSetting() const = 0;
    virtual UINT GetPlacementNameId() const = 0;
    virtual UINT GetUnreachableId() const = 0;

    void OnSize(UINT type, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void Layout();
    CString GetPlacementName() const;

    std::unique_ptr<CWebBrowser2> m_browser;
};
