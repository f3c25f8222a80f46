#pragma once
// CHelpBrowserCtrl: a child window that shows the program's own HTML pages in a web engine. Only
// pages inside its page folder load; a link elsewhere goes to the desktop's browser. A page's
// script reaches the program through window.external.DoIt(text), which hands the text to the
// command handler. The engine shows no context menu of its own, no script error and takes no
// drops. Without the visible host it keeps the page it was sent to and shows nothing.
#include <functional>
#include <memory>

#include "platform/core/CString.h"
#include "platform/ui/Wnd.h"

class CHelpBrowserCtrl : public CWnd {
public:
    using CommandHandler = std::function<void(const CString& commands)>;

    CHelpBrowserCtrl();
    ~CHelpBrowserCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    using CWnd::Create;

    // The folder whose pages, and the files below it, may load; nothing loads before it is set.
    void SetPageFolder(const CString& folder);
    // Opens a page file as a new entry of the page's history.
    void Navigate(const CString& path);
    // Runs a line of script in the page shown; its outcome is not looked at.
    void ExecScript(const CString& script);
    // The page file shown; empty before the first Navigate.
    CString GetLocation() const;
    // Whether the page shown has finished loading.
    BOOL IsPageLoaded() const;
    void SetCommandHandler(CommandHandler handler) { m_commandHandler = std::move(handler); }
    // The registry key below HKEY_CURRENT_USER whose values the engine takes as its options.
    void SetOptionKeyPath(const CString& key) { m_optionKeyPath = key; }

    struct View;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CString m_location;
    CString m_optionKeyPath;
    CommandHandler m_commandHandler;
    std::unique_ptr<View> m_view;
};
