/*
 * Forwards timer keys and the posted message to m_owner and keeps no other state, so the owner
 * must outlive the window.
 */
#include "src/archive/WatchedFoldersNotifyWnd.h"

#include "src/archive/WatchedFolders.h"

BEGIN_MESSAGE_MAP(WatchedFoldersNotifyWnd, NotifyWnd)
ON_MESSAGE(WM_WATCHEDFOLDERS_NOTIFY, OnChangesReported)
END_MESSAGE_MAP()

void WatchedFoldersNotifyWnd::OnNotify(UINT key)
{
    m_owner->OnTimer(key);
}

LRESULT WatchedFoldersNotifyWnd::OnChangesReported(WPARAM, LPARAM)
{
    m_owner->OnChangesReported();
    return 0;
}
