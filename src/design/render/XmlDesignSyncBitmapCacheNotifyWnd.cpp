/*
 * Turns messages posted to a hidden window into collection calls on the cache. A message tries at
 * once; if the cache lock is busy, a timer takes over until a try succeeds, and messages of the
 * same kind arriving meanwhile are left to it.
 */
#include "src/design/render/XmlDesignSyncBitmapCacheNotifyWnd.h"

#include "src/design/render/XmlDesignSyncBitmapCache.h"

BEGIN_MESSAGE_MAP(XmlDesignSyncBitmapCacheNotifyWnd, NotifyWnd)
ON_MESSAGE(WM_XMLDESIGNSYNCBITMAP_NOTIFY1, OnLoaded)
ON_MESSAGE(WM_XMLDESIGNSYNCBITMAP_NOTIFY2, OnCancelled)
END_MESSAGE_MAP()

XmlDesignSyncBitmapCacheNotifyWnd::XmlDesignSyncBitmapCacheNotifyWnd(XmlDesignSyncBitmapCache& owner) : m_owner(owner)
{
}

LRESULT XmlDesignSyncBitmapCacheNotifyWnd::OnLoaded(WPARAM, LPARAM)
{
    // One pass takes all the finished items, so a running timer will collect this one too.
    if (!IsTimerRunning(LoadedTimer))
        Collect(LoadedTimer);
    return 0;
}

LRESULT XmlDesignSyncBitmapCacheNotifyWnd::OnCancelled(WPARAM, LPARAM)
{
    if (!IsTimerRunning(CancelledTimer))
        Collect(CancelledTimer);
    return 0;
}

void XmlDesignSyncBitmapCacheNotifyWnd::OnNotify(UINT key)
{
    if (key != LoadedTimer && key != CancelledTimer)
        return;
    const bool collected =
        key == LoadedTimer ? m_owner.ProcessLoaded(LockWaitMs) : m_owner.ProcessCancelled(LockWaitMs);
    // After a failed try the timer is left running, so the next tick tries again.
    if (collected)
        StopTimer(key);
}

void XmlDesignSyncBitmapCacheNotifyWnd::Collect(UINT timer)
{
    const bool collected =
        timer == LoadedTimer ? m_owner.ProcessLoaded(LockWaitMs) : m_owner.ProcessCancelled(LockWaitMs);
    if (!collected)
        StartTimer(RetryMs, timer);
}
