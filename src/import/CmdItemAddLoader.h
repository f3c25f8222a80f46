#pragma once
// CmdItemAddLoader: the worker of one add that turns its files and folders into album items off
// the UI thread, sorting every file into loaded, failed, refused or duplicate; the per-file work
// may be spread over several CmdItemAddLoaderCore threads.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/Sync.h"
#include "platform/core/Threads.h"
#include "src/controls/ProgressThread.h"
#include "src/document/DocState.h"
#include "src/import/ImportDialogRunners.h"

#include <memory>
#include <utility>
#include <vector>

class AlbumItem;
class AlbumLoadItems;
class CmdItemAdd;
class CmdItemAddLoader;
// Declared only, so that the metadata library's Exiv2 stays with the files that read metadata.
namespace ImageMetaData {
class MetaDataCollection;
}

using ItemMetaDataArray = CArray<ImageMetaData::MetaDataCollection>;


// One thread that loads a contiguous range of the loader's work list.
class CmdItemAddLoaderCore : public CWinThread {
public:
    CmdItemAddLoaderCore();
    ~CmdItemAddLoaderCore() override;

    // Stops an earlier run, then loads count files from first; returns the done event's handle.
    virtual HANDLE Start(int first, int count, HANDLE stopEvent, CmdItemAddLoader* owner);
    // Signals the stop event, waits for the thread and clears both events.
    virtual void Stop();

    BOOL InitInstance() override;

private:
    HANDLE m_stopEvent = nullptr;
    std::unique_ptr<CEvent> m_doneEvent;
    CmdItemAddLoader* m_owner = nullptr;
    int m_first = 0;
    int m_count = 0;
};

class CmdItemAddLoader : public ProgressThread {
public:
    // On the UI thread: takes a reference on the owner and the album's snapshot.
    explicit CmdItemAddLoader(CmdItemAdd* owner);
    ~CmdItemAddLoader() override;
    CmdItemAddLoader(const CmdItemAddLoader&) = delete;
    CmdItemAddLoader& operator=(const CmdItemAddLoader&) = delete;

    // The run: collect, claim, load, give the claims back; the thread then ends.
    BOOL InitInstance() override;

    virtual void Stop();
    void StopWork() override { Stop(); }
    void Cancel() override;
    BOOL IsCancelled() override;
    HANDLE GetCancelEvent() override;
    BOOL CanCancel() override { return HasCloseBox(); }
    virtual BOOL HasCloseBox() { return TRUE; }
    ProgressThreadBar* CreateBar() override;

    virtual BOOL Start();
    virtual void SetParameters(const CString& discLabel, const CStringArray& paths, BOOL allowRemovable,
                               BOOL allowBackups, BOOL includeSubFolders, const CString& filter);
    // Loads work-list file index; the item when it was loaded, else null. Any thread.
    virtual AlbumItem* LoadFile(int index);
    virtual void ReportProgress(AlbumItem* item);
    virtual AlbumItem* CreateItem();
    virtual void ShowScanning(const CString& folder);
    virtual BOOL IsInAlbum(const CString& path);

    // Read on the UI thread once the thread has ended; each empties its output and returns
    // FALSE when the load did not complete. Items come without new references.
    BOOL GetResults(CPtrArray& items, ItemMetaDataArray& metaData) const;
    BOOL GetDuplicates(DuplicateItemAddArray& duplicates) const;
    BOOL GetFailed(CPtrArray& items) const;
    BOOL GetRefused(CPtrArray& items) const;
    BOOL IsComplete() const { return m_complete; }
    int GetCandidateCount() const { return static_cast<int>(m_candidates.GetSize()); }

    // TRUE for an empty filter; FALSE for a name without extension; else whether "." and the
    // extension, lower-cased, occur in the lower-cased filter.
    static BOOL MatchesFilter(const CString& path, const CString& filter);
    // Ranges (first, count) of n files over c cores: n / c each, the last core the rest.
    static std::vector<std::pair<int, int>> SplitRanges(int fileCount, int coreCount);
    // The number of core threads: none below two processors, else the smaller of both.
    static int CountCores(int processors, int limit);

protected:
    void CollectFiles();
    void ScanFolder(const CString& folder, BOOL recurse, const CString& filter, CStringArray& candidates);
    // Keeps every path once, at its first position (exact text).
    void MakePathsUnique();
    void ClaimCandidates();
    void LoadWorkList();
    // The cores append as each file finishes; the results go back to the order of the walk.
    void PutLoadedInWorkListOrder();
    void ReleaseClaims();
    void AddDuplicate(AlbumItem* item, const CString& path, DWORD crc, BOOL byPath);

    std::unique_ptr<CEvent> m_stopEvent;
    mutable CCriticalSection m_lock;
    int m_processed = 0;
    CmdItemAdd* m_owner;
    BOOL m_includeSubFolders = FALSE;
    CString m_filter;
    BOOL m_complete = FALSE;
    CStringArray m_inputPaths;
    CStringArray m_candidates;
    ItemMetaDataArray m_metaData;
    CPtrArray m_loaded, m_failed, m_refused;
    // The work-list index of each loaded item.
    CArray<int> m_loadedIndices;
    DuplicateItemAddArray m_duplicates;
    DocState m_snapshot;
    BOOL m_allowRemovable = FALSE;
    BOOL m_allowBackups = FALSE;
    // Set by loaders of kept originals, which may name files that are gone.
    BOOL m_acceptMissingBackupNames = FALSE;
    CString m_discLabel;
    int m_coreLimit = 10;
    CStringArray m_workList;
    CDWordArray m_registeredCrcs;
    // The album's thumbnail checksums, sorted, taken with the snapshot.
    CDWordArray m_albumCrcs;
    AlbumLoadItems* m_loadItems = nullptr;
};
