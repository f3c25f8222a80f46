/*
 * Runs the shell's modal folder dialog and turns the choice into a file-system path. Browse hands
 * this object to the dialog as callback data, so the static callback can preselect the initial
 * folder and store each reported selection in m_path while the dialog is open. When the dialog
 * closes, Browse reads m_path and asks the returned item for its path if the callback stored
 * nothing.
 */
#include "src/controls/BrowseForFolder.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/dialogs/CommonDialogs.h"

#include <memory>

BrowseForFolder::BrowseForFolder(UINT titleStringId) : m_title(LoadResString(titleStringId)) {}

BrowseForFolder::BrowseForFolder(const CString& title) : m_title(title) {}

int BrowseForFolder::BrowseCallback(HWND hwnd, UINT message, LPARAM lParam, LPARAM data)
{
    auto* self = reinterpret_cast<BrowseForFolder*>(data);
    if (message == BFFM_INITIALIZED) {
        self->m_dialogWnd = hwnd;
        if (self->m_initialFolder != nullptr)
            ::SendMessage(hwnd, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(self->m_initialFolder));
    } else if (message == BFFM_SELCHANGED) {
        char16_t path[MAX_PATH] = {};
        if (SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), path))
            self->m_path = path;
    }
    return 0;
}

BOOL BrowseForFolder::Browse(CWnd* owner, const char16_t* initialFolder)
{
    // A path left from an earlier call would otherwise pass for the new choice.
    m_path.Empty();
    m_initialFolder = initialFolder;
    char16_t displayName[MAX_PATH] = {};
    BROWSEINFO info;
    info.hwndOwner = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
    info.pszDisplayName = displayName;
    info.lpszTitle = m_title;
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_EDITBOX | BIF_NEWDIALOGSTYLE;
    info.lpfn = BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(this);
    const std::unique_ptr<ITEMIDLIST, void (*)(PIDLIST_ABSOLUTE)> chosen(SHBrowseForFolder(&info), ILFree);
    m_dialogWnd = nullptr;
    // After a cancel m_path may still hold the last folder highlighted, so the return value
    // decides whether it counts.
    if (chosen == nullptr)
        return FALSE;
    // No reported selection: the returned item names the folder itself.
    if (m_path.IsEmpty()) {
        char16_t path[MAX_PATH] = {};
        if (SHGetPathFromIDListW(chosen.get(), path))
            m_path = path;
    }
    return !m_path.IsEmpty();
}
