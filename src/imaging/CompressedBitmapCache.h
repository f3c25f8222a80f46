#pragma once
// CompressedBitmapCache: the album-wide store of poster-frame thumbnails in the mapped file
// beside the album, shared by the UI thread and the threads that store finished thumbnails.
// The file on disk, together with the index file that lies beside it while an index is being
// rewritten and from a growth until the next checkpoint, always opens with every thumbnail of
// the last checkpoint.
#include "platform/core/Collections.h"
#include "src/imaging/CompressedBitmapCacheFile.h"
#include "src/imaging/MemoryMappedFile.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

class AsyncImageLoaderItem;
class CWinThread;
class CompressedBitmapCacheLoader;
class CompressedBitmapCacheNotify;
class CurrentUser;
class LtUserMemBitmap;

class CompressedBitmapCache : public MTMemoryMappedFile {
public:
    struct FreeRange {
        LONGLONG offset;
        LONGLONG length;
        bool operator==(const FreeRange&) const = default;
    };

    // Without a settings object the settings' defaults apply.
    CompressedBitmapCache();
    explicit CompressedBitmapCache(const CurrentUser& user);
    ~CompressedBitmapCache() override;

    BOOL OpenOrCreate(const CString& path);
    BOOL OpenCache(const CString& path);
    BOOL CreateCache(const CString& path);
    BOOL Close() override;
    // Keeps only the entries whose key is listed, compacts, writes the index and closes.
    BOOL Save(const CArray<GUID>& liveKeys);
    // Writes the index of every thumbnail stored so far, so that they survive a crash. It runs
    // by itself when adds have gone quiet, before the file grows and on closing.
    BOOL Checkpoint();
    // The file that holds the newest index while the cache file's own is rewritten.
    static CString GetIndexPath(const CString& cachePath);

    CompressedBitmapCacheItemPtr FindItem(const GUID& key);
    CompressedBitmapCacheItemPtr GetItemAt(int index);
    int GetItemCount();
    // Every key, in ascending order.
    void GetKeys(CArray<GUID>& keys);
    BOOL RemoveItem(const GUID& key);
    // Stores already compressed bytes of a thumbnail, in place of any entry of the same key.
    CompressedBitmapCacheItemPtr AddItem(const GUID& key, const LtUserMemBitmap* bitmap, const std::vector<BYTE>& data,
                                         int format);
    BOOL AddCompressed(const GUID& key, const LtUserMemBitmap* bitmap, const std::vector<BYTE>& data, int format);
    BOOL CompressThumbnail(const LtUserMemBitmap* bitmap, std::vector<BYTE>& data, int& format) const;

    // Load requests run on the cache's own loader thread; none without an open cache.
    Kernel::CPtr<AsyncImageLoaderItem> CreateLoaderItem();
    void RequestLoad(const Kernel::CPtr<AsyncImageLoaderItem>& request, int queue);
    BOOL CancelLoad(const GUID& key);
    Kernel::CPtr<AsyncImageLoaderItem> FindLoad(const GUID& key, const int* queue, int& state);
    // On the UI thread, when the loader posted WM_ASYNCIMAGELOADED.
    void OnThumbnailsLoaded();

    // Receives the hints that announce loaded (308) and failed (309) thumbnails; the album
    // document passes them on to its views.
    using HintSink = std::function<void(int hintId, const CArray<GUID>& keys)>;
    void SetHintSink(HintSink sink) { m_hintSink = std::move(sink); }
    static constexpr int HintCompressedCacheLoaded = 308;
    static constexpr int HintCompressedCacheFailed = 309;
    static constexpr UINT LoaderThrottleMs = 200;

    // Problems the album hears of once a session, on the UI thread: the file could not be
    // made, or thumbnails could not be kept in it (a full disk, a read-only folder).
    enum Problem { ProblemNotCreated = 1, ProblemNotKept = 2 };
    using ProblemSink = std::function<void(int problem)>;
    void SetProblemSink(ProblemSink sink) { m_problemSink = std::move(sink); }
    // Adds are quiet when none came for this long; then the index is written. Adds that never
    // go quiet have it written this long after the first of them all the same.
    static constexpr ULONGLONG QuietCheckpointMs = 2000;
    static constexpr ULONGLONG BusyCheckpointMs = 10000;
    // Lets tests fill the disk: once this many more bytes went to the cache's files, writes
    // fail as on a full disk. Negative lifts the limit.
    void SetWriteLimitForTesting(LONGLONG bytes) { m_writeLimit = bytes; }
    // Lets tests act while a growth writes its files, the items lock given up.
    void SetGrowthWriteHookForTesting(std::function<void()> hook) { m_growthWriteHook = std::move(hook); }
    // Whether thumbnails can be stored: the cache was opened and not closed since. Unlike
    // IsOpen it holds while the file is remapped for growth, so a storing thread never sees it
    // closed in passing, and it takes no lock.
    BOOL AcceptsThumbnails();
    // Reads bytes of the data area.
    BOOL ReadData(LONGLONG offset, LONGLONG length, std::vector<BYTE>& bytes);

    // Turns a file of the older format at path into a cache of the current one, in place.
    BOOL ConvertLegacyFormat(const CString& path);
    // Decodes entry i of an older file and appends its new form to the data area.
    CompressedBitmapCacheItemPtr ConvertLegacyItem(MemoryMappedFile& olderFile,
                                                   const LegacyCompressedBitmapCacheHdr& olderIndex, size_t i,
                                                   std::vector<BYTE>& dataArea);

    void SetRequestedDimensions(CSize size) { m_requestedDimensions = size; }
    CSize GetRequestedDimensions() const { return m_requestedDimensions; }
    CSize GetItemDimensions() const { return m_itemDimensions; }

    // Free space of the data area in offset order.
    std::vector<FreeRange> GetFreeRanges();
    // The best-fitting free range for length bytes: the smallest one that holds them, the
    // earliest among equals.
    BOOL FindFreeRange(LONGLONG length, FreeRange& range);
    // Moves the thumbnails together when the free space between them is fragmented, or
    // when it is a single range that cutting the file cannot remove. The compacted file
    // replaces the old one whole.
    BOOL Compact(BOOL checkLimit);
    // The end of the data area; the index follows it in the file.
    ULONGLONG GetDataAreaSize() const { return m_dataAreaSize; }

    static constexpr ULONGLONG PreferredFileSize = 52428800;
    static constexpr ULONGLONG SmallestFileSize = 10485760;
    static constexpr ULONGLONG GrowthStep = 10485760;
    static constexpr ULONGLONG MinimumFileSize = 1024;

private:
    using WriteBytes = std::function<bool(const void* data, size_t length)>;

    BOOL OpenCurrentFormat(const CString& path);
    void AcceptThumbnails();
    void StartLoader();
    void StopLoader();
    void StartCheckpoints();
    void StopCheckpoints();
    static UINT CheckpointMain(LPVOID self);
    void RunCheckpoints();
    void NoteChange();
    // spaceTaken: the item's range was taken from the free space when it was set aside.
    void InsertItem(const CompressedBitmapCacheItemPtr& item, bool spaceTaken = false);
    void EraseItem(const CompressedBitmapCacheItemPtr& item);
    void ClearItems();
    BOOL MapDataArea(ULONGLONG dataAreaSize);
    // Under the layout mutex and the items lock, which a growth gives up while it writes.
    BOOL GrowDataArea(ULONGLONG bytes, CSingleLock& itemsLock);
    // Writes the index for a data area of the given size: first beside the file, then into it.
    BOOL WriteCheckpoint(ULONGLONG dataAreaSize);
    // The same from a copy of the entries taken under the items lock, which the writing does not
    // hold, so that lookups and stores go on meanwhile.
    BOOL WriteSnapshotCheckpoint();
    // Puts the index of the last checkpoint behind a larger data area. It names only thumbnails
    // that reached the disk before it, so growth costs the same at any count: no new index and
    // no flush of the thumbnails; the index stays beside the file until the next checkpoint.
    BOOL MoveIndex(ULONGLONG dataAreaSize, CSingleLock& itemsLock);
    // Writes the bytes that follow the data area beside the file, then into it; besideComplete
    // runs once a crash would come back to them. Settled, the file's own reach the disk and the
    // ones beside it go.
    BOOL PlaceTail(ULONGLONG dataAreaSize, const std::vector<BYTE>& tail, bool settle,
                   const std::function<void()>& besideComplete);
    // Puts the index beside the file into it for good.
    BOOL SettleIndex();
    // Opens and maps the file again for a data area of another size.
    BOOL RemapDataArea(ULONGLONG dataAreaSize);
    BOOL WriteFileTail(const CString& path, ULONGLONG dataAreaSize, const std::vector<BYTE>& tail, bool flush = true);
    BOOL NeedsCompaction(BOOL checkLimit);
    // Replaces the file by one holding the thumbnails end to end; FALSE leaves the old one.
    BOOL RewriteCompacted();
    // Writes the whole file through a temporary that takes the path's place once complete.
    BOOL ReplaceWholeFile(const CString& path, const std::function<bool(const WriteBytes&)>& writeFile);
    // Shortens length to what the test limit lets through; false when that is not all of it.
    bool TakeWriteAllowance(size_t& length);
    void ReportProblem(int problem);
    void DeliverProblems();

    // The free ranges are also kept by length, so that finding room does not walk every item.
    void RebuildFreeSpace();
    void AddFreeSpace(LONGLONG offset, LONGLONG length);
    void TakeFreeSpace(LONGLONG offset, LONGLONG length);

    BOOL m_checkLimit = TRUE;
    double m_contiguityLimit = 0.40;
    ULONGLONG m_minimumFileSize = MinimumFileSize;
    CSize m_itemDimensions;
    CSize m_requestedDimensions;
    int m_jpegQuality = 80;
    // Held by whatever rewrites what follows the data area or replaces the file (index writes,
    // growth, compaction, closing), taken before the items lock: an index written without the
    // items lock meets no other change of the file's layout.
    std::mutex m_layoutMutex;
    CCriticalSection m_itemsLock;
    CompressedBitmapCacheItems m_itemsByOffset;
    // Lookups go through a hashed index, which costs the same at any count; key order is made
    // only when the keys are asked for, as no store or lookup needs it.
    std::unordered_map<GUID, CompressedBitmapCacheItem*> m_lookup;

    // The data area is mapped once for every size it takes; readers keep the view they took.
    ULONGLONG m_dataAreaSize = 0;
    Kernel::CPtr<MemoryMappedView> m_dataView;
    // Ranges of removed thumbnails that the index on disk still lists: reused only once a
    // checkpoint has dropped them, so a crash never finds other bytes under an old record.
    std::vector<FreeRange> m_heldRanges;
    // Ranges of thumbnails being copied in; the free space never offers them.
    std::vector<FreeRange> m_reservedRanges;
    // Counts the times the entries were cleared, when their file closed or was replaced; a copy
    // that began before belongs to a file that is gone.
    int m_generation = 0;
    // Copies running without the items lock, which a save waits for, and stores under way, which
    // closing waits for; the flag that lets stores begin changes under the same mutex.
    std::mutex m_copyMutex;
    std::condition_variable m_copyDone;
    int m_copying = 0;
    int m_storing = 0;
    std::atomic<bool> m_acceptsThumbnails{false};
    // What follows the data area on disk, the index of the last checkpoint with its trailer, and
    // the data area it ends; used only under the layout mutex once the cache is open.
    std::vector<BYTE> m_storedTail;
    ULONGLONG m_storedDataAreaSize = 0;
    bool m_changed = false;

    std::unique_ptr<CompressedBitmapCacheLoader> m_loader;
    std::unique_ptr<CompressedBitmapCacheNotify> m_notifyWindow;
    HintSink m_hintSink;
    ProblemSink m_problemSink;
    DWORD m_uiThread = 0;
    std::atomic<int> m_reportedProblems{0};
    std::atomic<HWND> m_notifyHandle{nullptr};
    std::atomic<int> m_pendingProblems{0};
    LONGLONG m_writeLimit = -1;
    std::function<void()> m_growthWriteHook;

    std::mutex m_checkpointMutex;
    std::condition_variable m_checkpointWake;
    bool m_changePending = false;
    bool m_stopCheckpoints = false;
    ULONGLONG m_lastChange = 0;
    ULONGLONG m_firstChange = 0;
    std::unique_ptr<CWinThread> m_checkpointThread;

    bool m_freeSpaceValid = false;
    std::map<LONGLONG, LONGLONG> m_freeByOffset;
    std::set<std::pair<LONGLONG, LONGLONG>> m_freeByLength;
};
