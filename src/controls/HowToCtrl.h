#pragma once
// HowToCtrl: the How-To pane of the studios, a bar with Home, Back and Forward over a browser of
// the program's own help pages. It starts at, and Home returns to, the page it was made with;
// Back and Forward walk the page's own history. A page's window.external.DoIt runs its text
// through RunHelpCommands.
#include "platform/uihost/controls/HelpBrowserCtrl.h"
#include "src/controls/ThemeBtnBarWnd.h"

#include <memory>

#define WM_HOWTO_CREATEBROWSER 1300

class HowToCtrl : public CWnd {
public:
    static constexpr UINT ControlId = 3714;
    static constexpr UINT BrowserId = 9999;
    static constexpr int BarHeight = 30;

    // The page is a file name inside the folder of How-To pages.
    HowToCtrl(const CString& page, const CString& folder);
    ~HowToCtrl() override;

    void GoHome();
    void GoBack();
    void GoForward();
    void Layout();

    CHelpBrowserCtrl* GetBrowser() const { return m_pBrowser.get(); }
    ThemeBtnBarWnd& GetButtonBar() { return m_wndButtonBar; }

protected:
    int OnCreate(LPCREATESTRUCT createStruct);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnCreateBrowser(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    int m_nBarHeight = BarHeight;
    ThemeBtnBarWnd m_wndButtonBar;
    CString m_strPage;
    CString m_folder;
    std::unique_ptr<CHelpBrowserCtrl> m_pBrowser;
};

// The commands of a help page, split at ";" (empty pieces skipped): each names its command by
// its first word. No command is known, so each shows that it was not recognised.
void RunHelpCommands(const CString& commands);

// The registry key, below the user's root, whose values the help browser takes as its options:
// the program's key followed by "\IE Overrides"; empty when it would be longer than 639 characters.
CString GetOptionKeyPath(const CString& programKey);
