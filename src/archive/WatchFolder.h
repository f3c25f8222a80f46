#pragma once
// WatchFolder: one watched folder of the album and the low-priority thread that waits for its
// change records. The thread only gathers the names of new media files and, once the folder has
// been quiet for a while, posts the watched-folder message to the notification window; the UI
// takes the names from there.
#include "platform/core/CString.h"
#include "platform/core/Sync.h"
#include "platform/core/Threads.h"
#include "platform/ui/Window.h"
#include "src/archive/WatchFolderHolds.h"
#include "src/base/RefCount.h"

#include <vector>

class WatchFolder : public CWinThread, public RefCount {
public:
    static constexpr DWORD BufferSize = 102400;
    static constexpr DWORD ChangeFilter = 0x50; // creation and last write
    // The wait after a change, then the wait before the folder counts as settled, then idle.
    static constexpr DWORD WaitCycle[3] = {1000, 3000, INFINITE};

    WatchFolder();
    // Stops the thread.
    ~WatchFolder() override;
    WatchFolder(const WatchFolder&) = delete;
    WatchFolder& operator=(const WatchFolder&) = delete;

    // Takes the folder (in its long form) and the flag and watches it when it can be watched.
    // FALSE when it cannot: the folder is then kept but not watched.
    BOOL Start(HWND notifyWnd, const CString& path, BOOL includeSubFolders);
    // Halts the thread and forgets the folder.
    void Stop();
    // Stops the thread and waits for it; the folder and its pending names stay.
    void Halt();
    // The program is about to write the name (relative to the folder; empty for the whole
    // folder): its changes are dropped until the folder has settled after the matching Resume.
    // The folder goes on watching every other name meanwhile.
    void Suspend(const CString& name);
    void Resume(const CString& name);

    // The folder itself or, with sub-folders included, anything below it (names compared exactly).
    BOOL Covers(const CString& path) const;
    BOOL IsWatching() const;
    BOOL IsCollecting();
    // The pending names (relative to the folder), handed over and forgotten.
    void TakeChanges(std::vector<CString>& names);
    // Keeps the names of existing media files among these (relative names).
    void AddChanges(const std::vector<CString>& names);
    // Posts the watched-folder message when names are pending.
    void NotifySettled();

    // 0 the folder's path, 1 its display form.
    const CString& GetPath(int which = 0) const { return which == 1 ? m_displayPath : m_path; }
    BOOL GetIncludeSubFolders() const { return m_includeSubFolders; }

    // The names of the records of a change buffer, each record checked against the buffer's end.
    static std::vector<CString> ParseChangeBuffer(const BYTE* buffer, DWORD size, DWORD filled);

protected:
    BOOL InitInstance() override;

private:
    BOOL StartThread();
    // Every media file the folder holds, as relative names: what a lost record could have named.
    std::vector<CString> ListAllFiles() const;
    void WatchLoop(HANDLE folder);
    // Restarts the thread's wait for the folder to settle, so that released names come free.
    void Wake();

    CEvent m_stopEvent{FALSE, TRUE};
    HWND m_notifyHwnd = nullptr;
    CCriticalSection m_portLock;
    HANDLE m_port = nullptr;
    CString m_path;
    CString m_displayPath;
    BOOL m_includeSubFolders = FALSE;
    BOOL m_watchable = FALSE;
    CCriticalSection m_changeLock;
    WatchFolderHolds m_holds;
    BOOL m_collecting = FALSE;
    std::vector<CString> m_changes;
    CString m_extensions;
};
