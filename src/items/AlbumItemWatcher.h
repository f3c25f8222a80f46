#pragma once
// AlbumItemWatcher: watches the files of a view mode's items from its own thread (woken by
// folder change notifications) and reports changed statuses with hint 312 on its timer. A long
// list reaches the thread after the UI thread has read its paths a slice a tick.
#include "platform/core/Collections.h"
#include "platform/core/Guid.h"
#include "outside/kernel/RefCount.h"
#include "src/base/NotifyWnd.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#ifndef DBT_DEVICEARRIVAL
#define DBT_DEVICEARRIVAL 0x8000u
#define DBT_DEVICEREMOVECOMPLETE 0x8004u
#endif

class AlbumItem;
class AlbumViewMode;
class Hint;

class AlbumItemWatcher : public NotifyWnd {
public:
    static constexpr UINT kTimerKey = 116;
    static constexpr UINT kTimerInterval = 2000;
    static constexpr UINT kBroadcastCode = 257;
    static constexpr UINT kSliceKey = 117;
    // Items whose paths are read in one tick: a month of a large album would stall input otherwise.
    static constexpr int kSliceSize = 4096;

    explicit AlbumItemWatcher(AlbumViewMode* mode);
    // Stops and joins the thread, then destroys the window.
    ~AlbumItemWatcher() override;

    AlbumViewMode* GetMode() const { return m_mode; }
    // Called with 0 when a device arrives or goes; the mode passes its OnDeviceChange.
    void SetDeviceChangeHandler(std::function<void(int)> handler) { m_onDeviceChange = std::move(handler); }

    // Replaces the watched items (AlbumItem pointers); an empty list stops the watching. A list
    // longer than a slice is held and read over the next ticks, the old one watched meanwhile.
    void SetWatchedItems(const CPtrArray& items);
    // Whether a long list is still being read.
    BOOL IsReadingItems() const { return m_unread.empty() ? FALSE : TRUE; }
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
    struct WatchedFiles;
    void ReadSlice();

    AlbumViewMode* m_mode;
    std::function<void(int)> m_onDeviceChange;
    std::unique_ptr<StatusWatcher> m_thread;
    // A long list's items not read yet, held so that none goes meanwhile, and the files read so far.
    std::vector<Kernel::CPtr<AlbumItem>> m_unread;
    std::size_t m_nextUnread = 0;
    std::unique_ptr<WatchedFiles> m_read;
};
