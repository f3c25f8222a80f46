#pragma once
// WatchedFolders: the album's list of folders watched for new pictures, with the choice between
// telling the user and adding them at once. Each folder's thread gathers the new media files;
// once every folder has settled, the UI collects them and hands them on through the sink.
#include "platform/archive/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/Object.h"
#include "platform/core/Sync.h"
#include "src/archive/WatchFolder.h"
#include "src/base/CountedList.h"

#include <memory>
#include <vector>

class WatchedFoldersNotifyWnd;
class WatchedFoldersSink;

enum WatchedFoldersMode { WatchedFoldersAddAutomatically = 0, WatchedFoldersNotify = 1 };

// One row of the settings: a folder's path and its display form.
struct WatchedFolderEntry {
    CString path;
    CString displayPath;
};

class WatchedFolders : public CObject {
    DECLARE_SERIAL(WatchedFolders)

public:
    static constexpr UINT TimerInterval = 500;

    WatchedFolders();
    ~WatchedFolders() override;
    WatchedFolders(const WatchedFolders&) = delete;
    WatchedFolders& operator=(const WatchedFolders&) = delete;

    void Serialize(CArchive& ar) override;

    // Replaces the list: the paths in order, without kept originals' backup names, each watched
    // when it can be. A folder that cannot be watched is refused unless the list held it already.
    void SetFolders(int mode, BOOL includeSubFolders, const CStringArray& paths);
    // The include flag is the first folder's, 0 with no folder.
    void GetSettings(int& mode, BOOL& includeSubFolders, std::vector<WatchedFolderEntry>& entries);
    int GetMode() const { return m_mode; }
    int GetFolderCount();
    // The listed folder at the index (held by the list), or null.
    WatchFolder* GetFolderAt(int index);

    // Whether a listed folder covers the path.
    BOOL IsWatched(const CString& path);
    BOOL IsWatchedFolderOfFile(const CString& filePath);
    // The program writes these paths (files, or folders with all below them): the folders that
    // cover them drop their changes until they have settled after ResumeFor, and go on
    // reporting every other file.
    void SuspendFor(const CStringArray& paths);
    void ResumeFor(const CStringArray& paths);

    // A folder settled with new files: collect on the next free timer ticks.
    void OnChangesReported();
    void OnTimer(UINT key);
    // Hands the settled folders' new files that the album does not hold to the sink. FALSE while
    // the user interface is busy or a folder is still collecting, so the timer tries again.
    BOOL CollectChanges(int mode);

    WatchedFoldersNotifyWnd* GetNotifyWnd() const { return m_notifyWnd.get(); }
    // The application's sink; without one the user interface counts as free and files go nowhere.
    static void SetSink(WatchedFoldersSink* sink);

private:
    WatchFolder* MakeFolder(const CString& path, BOOL includeSubFolders);
    // Each listed folder that covers a path or the path's folder, with the path's name
    // relative to it (empty for the folder itself).
    struct CoveredPath {
        WatchFolder* folder;
        CString name;
    };
    std::vector<CoveredPath> FoldersCovering(const CStringArray& paths);

    CCriticalSection m_lock;
    int m_mode = WatchedFoldersNotify;
    CountedList<WatchFolder> m_folders;
    std::unique_ptr<WatchedFoldersNotifyWnd> m_notifyWnd;
};
