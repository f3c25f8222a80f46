/*
 * Watches files on a worker thread and reports changed statuses from the UI thread.
 * SetWatchedItems copies paths and known file times out of the items, at once or in slices, and
 * hands the list over. The thread wakes on folder notifications, a new list or a timeout, compares
 * the disk with its copies and collects the status GUIDs of what differs. The timer in OnNotify
 * takes those GUIDs and broadcasts them in a hint. One mutex guards the list, the ignored items
 * and the collected changes, so the thread itself touches no AlbumItem.
 */
#include "src/items/AlbumItemWatcher.h"

#include "platform/core/DirectoryWatcher.h"
#include "platform/core/Sync.h"
#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemFiles.h"
#include "src/items/ItemHints.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace {

// How often files on folders that cannot be watched (a missing volume) are looked at again.
constexpr DWORD kPollInterval = 2000;

// What the thread knows of one watched file: a copy taken on the UI thread.
struct WatchedFile {
    // The item GUID is matched against the ignored set, while the status GUID identifies the entry
    // and is what gets reported.
    GUID itemId;
    GUID statusId;
    CString path;
    BOOL missing;
    COleDateTime created;
    COleDateTime written;
};

bool SameTime(const COleDateTime& a, const COleDateTime& b)
{
    // The status is compared along with the value, so an invalid date does not equal a valid one
    // that happens to hold the same number.
    return a.GetStatus() == b.GetStatus() && static_cast<DATE>(a) == static_cast<DATE>(b);
}

// The file's state now; returns whether it differs from what was known, and updates it.
bool CheckFile(WatchedFile& file)
{
    FILETIME created{}, written{};
    const BOOL present =
        GetFileTimeInfo(file.path, &created, nullptr, &written, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (!present) {
        // A file that stays missing is reported once: the next check finds missing already set and
        // returns false. The old times are kept.
        const bool changed = !file.missing;
        file.missing = TRUE;
        return changed;
    }
    const COleDateTime createdDate = FileTimeToDate(created), writtenDate = FileTimeToDate(written);
    // A file that comes back counts as changed even if its times are the same as before it went.
    const bool changed = file.missing || !SameTime(createdDate, file.created) || !SameTime(writtenDate, file.written);
    file.missing = FALSE;
    file.created = createdDate;
    file.written = writtenDate;
    return changed;
}

// The file of an item the thread can watch, appended to files; nothing for an item of a disc.
void AddWatchedFile(const AlbumItem* item, std::vector<WatchedFile>& files)
{
    const AlbumItemStatus* status = item ? item->GetStatus() : nullptr;
    if (!status || !status->GetCDLabel().IsEmpty())
        return;
    // Each path is put together once: a month of a large album is watched whole.
    CString path = status->GetFileName(FALSE);
    if (path.IsEmpty())
        return;
    // The times are the ones the status holds, not a fresh read, so a file altered since its
    // status was filled is found by the first check.
    files.push_back({item->GetID(), status->GetID(), std::move(path), status->IsMissing(),
                     status->GetDate(AlbumItemDateFileCreated), status->GetDate(AlbumItemDateFileModified)});
}

} // namespace

// Wraps the list so that the header can hold it by pointer without knowing WatchedFile, which is
// local to this file.
struct AlbumItemWatcher::WatchedFiles {
    std::vector<WatchedFile> files;
};

// The AlbumItemStatusWatcher thread: waits on change notifications of the watched folders
// (and a slow poll for those that cannot be watched), checks the files, collects changes.
class AlbumItemWatcher::StatusWatcher {
public:
    StatusWatcher()
        : m_stop(CreateEvent(nullptr, TRUE, FALSE, nullptr)), m_reload(CreateEvent(nullptr, FALSE, FALSE, nullptr)),
          m_thread([this] { Run(); })
    {
    }
    ~StatusWatcher()
    {
        SetEvent(m_stop);
        m_thread.join();
        CloseHandle(m_stop);
        CloseHandle(m_reload);
    }

    void SetFiles(std::vector<WatchedFile> files)
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_files = std::move(files);
            // Changes found for the old list and not yet taken are dropped with it. The ignored
            // set is kept, so locks outlive a change of list.
            m_changed.clear();
        }
        SetEvent(m_reload);
    }

    void SetIgnored(const GUID& itemId, bool ignored)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (ignored)
            m_ignored.insert(itemId);
        else
            m_ignored.erase(itemId);
    }

    bool HasChanges() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return !m_changed.empty();
    }

    CArray<GUID> TakeChanges()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        CArray<GUID> changed;
        for (const GUID& id : m_changed)
            changed.Add(id);
        m_changed.clear();
        return changed;
    }

private:
    void Run()
    {
        std::vector<HANDLE> notifications;
        for (;;) {
            std::vector<HANDLE> waits{m_stop, m_reload};
            waits.insert(waits.end(), notifications.begin(), notifications.end());
            const DWORD count = static_cast<DWORD>(std::min<std::size_t>(waits.size(), MAXIMUM_WAIT_OBJECTS));
            // When several handles are signalled the lowest index is returned, so stop comes
            // before reload and reload before the folders. With two folders watched, a result of
            // WAIT_OBJECT_0 + 3 means waits[3], the second folder.
            const DWORD woken = WaitForMultipleObjects(count, waits.data(), FALSE, kPollInterval);
            if (woken == WAIT_OBJECT_0)
                break;
            if (woken == WAIT_OBJECT_0 + 1) {
                CloseAll(notifications);
                notifications = WatchFolders();
            } else if (woken >= WAIT_OBJECT_0 + 2 && woken < WAIT_OBJECT_0 + count) {
                // The notification is armed again before the files are checked, so a change made
                // during the check wakes the thread once more.
                FindNextChangeNotification(waits[woken - WAIT_OBJECT_0]);
            }
            // Runs after a timeout too and covers the whole list, which is how files in folders
            // without a notification are noticed.
            CheckAll();
        }
        CloseAll(notifications);
    }

    std::vector<HANDLE> WatchFolders()
    {
        std::set<CString> folders;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            for (const WatchedFile& file : m_files)
                folders.insert(FolderPart(file.path));
        }
        std::vector<HANDLE> notifications;
        for (const CString& folder : folders) {
            // Two wait slots belong to the stop and reload events. With the limit of 64 handles,
            // 62 folders get a notification and the rest rely on the poll.
            if (notifications.size() + 2 >= MAXIMUM_WAIT_OBJECTS)
                break;
            const HANDLE handle = FindFirstChangeNotification(
                folder, FALSE,
                FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_ATTRIBUTES);
            // A folder that cannot be opened is skipped and stays on the poll until the next list
            // is set.
            if (handle != INVALID_HANDLE_VALUE)
                notifications.push_back(handle);
        }
        return notifications;
    }

    static void CloseAll(std::vector<HANDLE>& notifications)
    {
        for (HANDLE handle : notifications)
            FindCloseChangeNotification(handle);
        notifications.clear();
    }

    // The files are checked on copies, so the lock is never held while the disk is asked.
    void CheckAll()
    {
        std::vector<WatchedFile> files;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            files = m_files;
        }
        std::vector<std::size_t> changed;
        for (std::size_t i = 0; i < files.size(); ++i)
            if (CheckFile(files[i]))
                changed.push_back(i);
        if (changed.empty())
            return;
        std::lock_guard<std::mutex> guard(m_lock);
        for (std::size_t i : changed) {
            // The list may have been replaced meanwhile; only entries still watched count.
            auto it = std::find_if(m_files.begin(), m_files.end(),
                                   [&](const WatchedFile& file) { return file.statusId == files[i].statusId; });
            if (it == m_files.end())
                continue;
            *it = files[i];
            // The known state was updated just above even for an ignored item, so a write made
            // while it was locked is not reported after the unlock.
            if (m_ignored.count(it->itemId) == 0)
                m_changed.insert(it->statusId);
        }
    }

    mutable std::mutex m_lock;
    std::vector<WatchedFile> m_files;
    std::set<GUID> m_ignored;
    std::set<GUID> m_changed;
    HANDLE m_stop;
    HANDLE m_reload;
    // Declared last because members are built in this order: the thread starts running at once and
    // needs the mutex, the lists and both events ready.
    std::thread m_thread;
};

BEGIN_MESSAGE_MAP(AlbumItemWatcher, NotifyWnd)
ON_WM_DEVICECHANGE()
END_MESSAGE_MAP()

AlbumItemWatcher::AlbumItemWatcher(AlbumViewMode* mode) : m_mode(mode), m_thread(std::make_unique<StatusWatcher>())
{
    StartTimer(kTimerInterval, kTimerKey);
}

AlbumItemWatcher::~AlbumItemWatcher() { m_thread.reset(); }

void AlbumItemWatcher::SetWatchedItems(const CPtrArray& items)
{
    // Drops a long list that is still being read, so its remaining slices cannot replace the new
    // one.
    StopTimer(kSliceKey);
    m_unread.clear();
    m_nextUnread = 0;
    m_read.reset();
    if (items.GetSize() <= kSliceSize) {
        std::vector<WatchedFile> files;
        for (INT_PTR i = 0; i < items.GetSize(); ++i)
            AddWatchedFile(static_cast<const AlbumItem*>(items[i]), files);
        m_thread->SetFiles(std::move(files));
        return;
    }
    m_read = std::make_unique<WatchedFiles>();
    m_unread.reserve(static_cast<std::size_t>(items.GetSize()));
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        m_unread.emplace_back(static_cast<AlbumItem*>(items[i]));
    m_read->files.reserve(m_unread.size());
    // The first slice is read right away. A list of 10000 items takes 4096 here, then 4096 and
    // 1808 on two ticks. This call cannot finish the list, so starting the timer afterwards is
    // correct.
    ReadSlice();
    StartTimer(0, kSliceKey);
}

void AlbumItemWatcher::ReadSlice()
{
    const std::size_t end = std::min(m_unread.size(), m_nextUnread + static_cast<std::size_t>(kSliceSize));
    for (; m_nextUnread < end; ++m_nextUnread) {
        AddWatchedFile(m_unread[m_nextUnread].GetPtr(), m_read->files);
        // Lets go of the item as soon as its path is copied, rather than when the whole list is
        // done.
        m_unread[m_nextUnread] = nullptr;
    }
    if (m_nextUnread < m_unread.size())
        return;
    StopTimer(kSliceKey);
    m_unread.clear();
    m_nextUnread = 0;
    // The thread gets the list in one piece and keeps checking the previous one until this call.
    m_thread->SetFiles(std::move(m_read->files));
    m_read.reset();
}

void AlbumItemWatcher::UpdateLockedItems(const CPtrArray& items)
{
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        if (const auto* item = static_cast<const AlbumItem*>(items[i]))
            m_thread->SetIgnored(item->GetID(), (item->GetLockFlags() & AlbumItem::WriteLock) != 0);
}

BOOL AlbumItemWatcher::HasPendingChanges() const { return m_thread->HasChanges(); }

void AlbumItemWatcher::OnNotify(UINT key)
{
    NotifyWnd::OnNotify(key);
    // The check for unread items matters: with none left m_read is null, and a late slice tick
    // would make ReadSlice use it.
    if (key == kSliceKey && !m_unread.empty())
        ReadSlice();
    if (key != kTimerKey)
        return;
    // Taking empties the thread's set, so a change goes out in one hint, and several changes to
    // one status between ticks are merged.
    const CArray<GUID> changed = m_thread->TakeChanges();
    if (changed.IsEmpty())
        return;
    AlbumItemStatusHint hint(HintAlbumItemStatusChanged, 0, 0, 0);
    hint.SetGuids(changed);
    hint.SetWatcher(this);
    BroadcastHint(kBroadcastCode, &hint);
}

void AlbumItemWatcher::BroadcastHint(UINT code, Hint* hint)
{
    if (g_pAlbumDoc)
        g_pAlbumDoc->BroadcastHint(code, hint);
}

BOOL AlbumItemWatcher::OnDeviceChange(UINT event, DWORD_PTR data)
{
    (void)data;
    if ((event == DBT_DEVICEARRIVAL || event == DBT_DEVICEREMOVECOMPLETE) && m_onDeviceChange)
        m_onDeviceChange(0);
    return TRUE;
}
