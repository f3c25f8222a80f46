#pragma once
// AlbumItemWatcher: watches the files of a view mode's items from its own thread (woken by
// folder change notifications) and reports changed statuses with hint 312 on its timer.
#include "platform/core/Collections.h"
#include "platform/core/Guid.h"
#include "src/base/NotifyWnd.h"

#include <functional>
#include <memory>

#ifndef DBT_DEVICEARRIVAL
#define DBT_DEVICEARRIVAL 0x8000u
#define DBT_DEVICEREMOVECOMPLETE 0x8004u
#endif

class AlbumViewMode;
class Hint;

class AlbumItemWatcher : public NotifyWnd {
public:
    static constexpr UINT kTimerKey = 116;
    static constexpr UINT kTimerInterval = 2000;
    static constexpr UINT kBroadcastCode = 257;

    explicit AlbumItemWatcher(AlbumViewMode* mode);
    // Stops and joins the thread, then destroys the window.
    ~AlbumItemWatcher() override;

    AlbumViewMode* GetMode() const { return m_mode; }
    // Called with 0 when a device arrives or goes; the mode passes its OnDeviceChange.
    void SetDeviceChangeHandler(std::function<void(int)> handler) { m_onDeviceChange = std::move(handler); }

    // Replaces the watched items (AlbumItem pointers); an empty list stops the watching.
    void SetWatchedItems(const CPtrArray& items);
    // Write-locked items are ignored until they are unlocked again.
    void UpdateLockedItems(const CPtrArray& items);
    // Whether the thread found changes that the next tick reports.
    BOOL HasPendingChanges() const;

    void OnNotify(UINT key) override;

protected:
    // Sends the hint through the open album; tests catch it here.
    virtual void BroadcastHint(UINT code, Hint* hint);
    BOOL OnDeviceChange(UINT event, DWORD_PTR data);
    DECLARE_MESSAGE_MAP()

private:
    class StatusWatcher;

    AlbumViewMode* m_mode;
    std::function<void(int)> m_onDeviceChange;
    std::unique_ptr<StatusWatcher> m_thread;
};
