#pragma once
// CHelpBrowserCtrl: a child window that shows the program's own HTML pages, with its own history
// for Back and Forward. Links to local pages open in it; a "doit:" link hands its text to the
// command handler instead. It runs no script, shows no context menu and takes no drops. Without
// the visible host it keeps its page and history and shows nothing.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/CString.h"
#include "platform/ui/Wnd.h"

class CHelpBrowserCtrl : public CWnd {
public:
    using CommandHandler = std::function<void(const CString& commands)>;

    CHelpBrowserCtrl();
    ~CHelpBrowserCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Opens a page file as a new entry of the history; the entries after the current go.
    void Navigate(const CString& path);
    void GoBack();
    void GoForward();
    BOOL CanGoBack() const { return m_current > 0; }
    BOOL CanGoForward() const { return m_current + 1 < static_cast<int>(m_history.size()); }
    // The page file shown; empty before the first Navigate.
    CString GetLocation() const;
    // What a click on a link with this target does: a relative target is taken from the page shown.
    void FollowLink(const CString& href);
    void SetCommandHandler(CommandHandler handler) { m_commandHandler = std::move(handler); }

    struct View;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Show();

    std::vector<CString> m_history;
    int m_current = -1;
    CommandHandler m_commandHandler;
    std::unique_ptr<View> m_view;
};
