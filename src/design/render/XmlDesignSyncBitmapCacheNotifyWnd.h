#pragma once
// XmlDesignSyncBitmapCacheNotifyWnd: the hidden window of a design bitmap cache. Loader results
// (1289) and replaced loads (1290) are collected on the UI thread; when the cache is busy for more
// than 10 ms a timer (380, 381) tries again every 200 ms.
#include "src/base/NotifyWnd.h"

class XmlDesignSyncBitmapCache;

class XmlDesignSyncBitmapCacheNotifyWnd : public NotifyWnd {
public:
    static constexpr UINT LoadedTimer = 380;
    static constexpr UINT CancelledTimer = 381;
    static constexpr UINT RetryMs = 200;
    static constexpr DWORD LockWaitMs = 10;

    explicit XmlDesignSyncBitmapCacheNotifyWnd(XmlDesignSyncBitmapCache& owner);

    void OnNotify(UINT key) override;
    using NotifyWnd::OnNotify;

protected:
    LRESULT OnLoaded(WPARAM wParam, LPARAM lParam);
    LRESULT OnCancelled(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void Collect(UINT timer);

    XmlDesignSyncBitmapCache& m_owner;
};
