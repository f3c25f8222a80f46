// The UI library's folder picker over the platform's folder browser.
#include "outside/ui/BrowseForFolder.h"

#include "platform/uihost/dialogs/CommonDialogs.h"

// The owner is kept as a plain pointer and first used in SelectFolder, so it must still exist
// then.
OUIBrowseForFolder::OUIBrowseForFolder(CWnd* owner, LPCTSTR root, LPCTSTR title)
    : m_owner(owner), m_root(root != nullptr ? root : u""), m_title(title != nullptr ? title : u"")
{
}

void OUIBrowseForFolder::SetInitialSelection(LPCTSTR folder)
{
    m_initial = folder != nullptr ? folder : u"";
}

// A static function has no object, so SelectFolder passes `this` as lParam and it arrives here as
// `data`. The selection can be set only once the dialog exists; TRUE says that a path is sent, not
// an item list.
int OUIBrowseForFolder::Callback(HWND hwnd, UINT message, LPARAM, LPARAM data)
{
    const auto* self = reinterpret_cast<const OUIBrowseForFolder*>(data);
    if (message == BFFM_INITIALIZED && !self->m_initial.IsEmpty())
        ::SendMessage(hwnd, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(self->m_initial)));
    return 0;
}

BOOL OUIBrowseForFolder::SelectFolder()
{
    PIDLIST_ABSOLUTE root = m_root.IsEmpty() ? nullptr : ILCreateFromPath(m_root);
    BROWSEINFO info;
    info.hwndOwner = m_owner != nullptr ? m_owner->GetSafeHwnd() : nullptr;
    info.pidlRoot = root;
    info.lpszTitle = m_title;
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    info.lpfn = &OUIBrowseForFolder::Callback;
    info.lParam = reinterpret_cast<LPARAM>(this);
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolder(&info);
    // The dialog uses the root list while it is open, so it is freed only after the call returns.
    ILFree(root);
    if (chosen == nullptr)
        return FALSE;
    TCHAR path[MAX_PATH];
    const BOOL found = SHGetPathFromIDList(chosen, path);
    ILFree(chosen);
    if (!found)
        return FALSE;
    // Reached only on success; a cancelled dialog keeps the earlier selection.
    m_selected = path;
    return TRUE;
}
