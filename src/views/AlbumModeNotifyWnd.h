#pragma once
// AlbumModeNotifyWnd: the hidden window that gives a view mode its keyed timers.
#include "src/base/NotifyWnd.h"

class AlbumViewMode;

class AlbumModeNotifyWnd : public NotifyWnd {
    DECLARE_DYNAMIC(AlbumModeNotifyWnd)
public:
    explicit AlbumModeNotifyWnd(AlbumViewMode* mode) : m_mode(mode) {}

    // Each tick goes to the mode's OnNotify with its key.
    void OnNotify(UINT key) override;
    using NotifyWnd::OnNotify;

private:
    AlbumViewMode* m_mode;
};
