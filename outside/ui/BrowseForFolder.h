#pragma once
// OUIBrowseForFolder: the UI library's folder picker, within an optional root folder and with
// a folder selected when it opens.
#include "platform/core/CString.h"
#include "platform/ui/Wnd.h"

class OUIBrowseForFolder {
public:
    // A null or empty root browses every folder.
    OUIBrowseForFolder(CWnd* owner, LPCTSTR root, LPCTSTR title);

    void SetInitialSelection(LPCTSTR folder);
    // TRUE when a folder was chosen.
    BOOL SelectFolder();
    CString GetSelectedFolder() const { return m_selected; }

private:
    static int Callback(HWND hwnd, UINT message, LPARAM lParam, LPARAM data);

    CWnd* m_owner;
    CString m_root;
    CString m_title;
    CString m_initial;
    CString m_selected;
};
