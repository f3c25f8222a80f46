#include "src/views/AlbumModeNotifyWnd.h"

#include "src/views/AlbumViewMode.h"

IMPLEMENT_DYNAMIC(AlbumModeNotifyWnd, NotifyWnd)

void AlbumModeNotifyWnd::OnNotify(UINT key)
{
    NotifyWnd::OnNotify(key);
    if (m_mode != nullptr)
        m_mode->OnNotify(key);
}
