#pragma once
// WatchedFolders: the album's list of folders watched for new pictures, with the choice between
// telling the user and adding them at once; WatchFolder is one entry of the list.
#include "platform/archive/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/Object.h"
#include "platform/core/Sync.h"
#include "src/base/CountedList.h"
#include "src/base/RefCount.h"

#include <vector>

enum WatchedFoldersMode { WatchedFoldersAddAutomatically = 0, WatchedFoldersNotify = 1 };

class WatchFolder : public RefCount {
public:
    WatchFolder(const CString& path, BOOL includeSubFolders);
    ~WatchFolder() override = default;
    WatchFolder(const WatchFolder&) = delete;
    WatchFolder& operator=(const WatchFolder&) = delete;

    // 0 the folder's path, 1 its display form.
    const CString& GetPath(int which = 0) const { return which == 1 ? m_displayPath : m_path; }
    BOOL GetIncludeSubFolders() const { return m_includeSubFolders; }

private:
    CString m_path;
    CString m_displayPath;
    BOOL m_includeSubFolders;
};

// One row of the settings: a folder's path and its display form.
struct WatchedFolderEntry {
    CString path;
    CString displayPath;
};

class WatchedFolders : public CObject {
    DECLARE_SERIAL(WatchedFolders)

public:
    static constexpr UINT TimerInterval = 500;

    WatchedFolders() = default;
    ~WatchedFolders() override;
    WatchedFolders(const WatchedFolders&) = delete;
    WatchedFolders& operator=(const WatchedFolders&) = delete;

    void Serialize(CArchive& ar) override;

    // Replaces the list: the paths in order, without kept originals' backup names.
    void SetFolders(int mode, BOOL includeSubFolders, const CStringArray& paths);
    // The include flag is the first folder's, 0 with no folder.
    void GetSettings(int& mode, BOOL& includeSubFolders, std::vector<WatchedFolderEntry>& entries);
    int GetMode() const { return m_mode; }
    int GetFolderCount();

private:

    CCriticalSection m_lock;
    int m_mode = WatchedFoldersNotify;
    CountedList<WatchFolder> m_folders;
};
