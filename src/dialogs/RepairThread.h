#pragma once
// RepairThread: the search behind "Find All..." of the Fix Links dialog. It walks the tree below
// a root folder on a thread of its own, below normal priority, and collects for each missing
// file the first file on disk with the same name (letter case counting). Sub-folders whose
// paths hold more of the names of the missing files' old folders are searched first. The
// owner polls the folder being listed and takes the matches in batches; the thread touches no
// window. Links to folders are not followed and every folder is listed once, so a link back
// into the tree cannot make the walk endless.
#include "platform/core/CString.h"
#include "platform/core/Sync.h"
#include "src/dialogs/RepairFile.h"
#include "src/settings/StoppableThread.h"

#include <set>
#include <utility>
#include <vector>

class RepairThread : public StoppableThread {
public:
    RepairThread();
    ~RepairThread() override;

    // Refused while the thread runs. Copies the records; the caller keeps its own.
    void Prepare(const CString& root, const std::vector<RepairFile*>& files);
    virtual void Start();
    virtual void Stop();
    BOOL InitInstance() override;

    // Hands over the matches found since the last call; the caller owns them then.
    void TakeFoundFiles(std::vector<RepairFile*>& found);
    void GetCurrentFolder(CString& folder);
    BOOL IsRunning() const;

    // One queued sub-folder.
    struct tagPriorityDir {
        CString path;
        int priority = 0;
    };

    // The names of a folder part: "/Photos/2007/Holiday/" gives Photos, 2007 and Holiday.
    static void SplitFolders(const CString& folderPart, std::vector<CString>& names);
    // How many names of the folder's path are among the old folders' names.
    int GetFolderPriority(const CString& path) const;
    const std::vector<CString*>& GetFolderNames() const { return m_folderNames; }
    int GetPendingCount() const { return static_cast<int>(m_pending.size()); }

protected:
    // Told of each folder as its listing begins, on the worker thread.
    virtual void OnFolderEntered(const CString&) {}

private:
    void ClearFiles();
    void ClearFound();
    void BuildFolderNames();
    void SearchFolder(const CString& folder);
    void CheckFile(const CString& path);
    BOOL IsStopped();

    CCriticalSection m_foundLock;
    CString m_root;
    std::vector<RepairFile*> m_pending;
    std::vector<RepairFile*> m_found;
    std::vector<CString*> m_folderNames;
    CCriticalSection m_folderLock;
    CString m_currentFolder;
    // Device and inode of every folder listed in this search.
    std::set<std::pair<ULONGLONG, ULONGLONG>> m_visited;
};
