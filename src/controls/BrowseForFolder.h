#pragma once
// BrowseForFolder: the folder browser every "choose a folder" button of the program opens, with a
// title, a pre-selected folder and the chosen folder's path. Made on the stack by its user.
#include "platform/ui/Wnd.h"

class BrowseForFolder {
public:
    explicit BrowseForFolder(UINT titleStringId);
    explicit BrowseForFolder(const CString& title);
    virtual ~BrowseForFolder() = default;

    // TRUE when a folder with a file-system path was chosen; owner and initialFolder may be null.
    virtual BOOL Browse(CWnd* owner, const char16_t* initialFolder);
    const CString& GetPath() const { return m_path; }

protected:
    CString m_path;
    CString m_title;
    const char16_t* m_initialFolder = nullptr;
    HWND m_dialogWnd = nullptr;

private:
    static int BrowseCallback(HWND hwnd, UINT message, LPARAM lParam, LPARAM data);
};

// The same picker for the copy-to-folder and move-to-folder commands.
class MoveCopyBrowseForFolder : public BrowseForFolder {
public:
    explicit MoveCopyBrowseForFolder(UINT titleStringId) : BrowseForFolder(titleStringId) {}
};
