#pragma once
// WatchedFoldersNotifyWnd: the hidden window the watching threads post to; it hands their
// message and its collection timer to the album's WatchedFolders on the UI thread.
#include "src/base/NotifyWnd.h"

class WatchedFolders;

class WatchedFoldersNotifyWnd : public NotifyWnd {
public:
    static constexpr UINT CollectTimerKey = 388;

    explicit WatchedFoldersNotifyWnd(WatchedFolders* owner) : m_owner(owner) {}

    void OnNotify(UINT key) override;
    using NotifyWnd::OnNotify;

protected:
    LRESULT OnChangesReported(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    WatchedFolders* m_owner;
};
