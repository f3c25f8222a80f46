#pragma once
// CompressedBitmapCache: the album-wide store of poster-frame thumbnails in the mapped file
// beside the album, shared by the UI thread and the thread that stores finished thumbnails.
#include "platform/core/Collections.h"
#include "src/imaging/CompressedBitmapCacheFile.h"
#include "src/imaging/MemoryMappedFile.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class AsyncImageLoaderItem;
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

    CompressedBitmapCacheItemPtr FindItem(const GUID& key);
    CompressedBitmapCacheItemPtr GetItemAt(int index);
    int GetItemCount();
    void GetKeys(CArray<GUID>& keys);
    BOOL RemoveItem(const GUID& key);
    // Stores already compressed bytes of a thumbnail.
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

    // Turns a file of the older format at path into a cache of the current one, in place.
    BOOL ConvertLegacyFormat(const CString& path);
    CompressedBitmapCacheItemPtr ConvertLegacyItem(MemoryMappedFile& olderFile,
                                                   const LegacyCompressedBitmapCacheHdr& olderIndex, size_t i);

    void SetRequestedDimensions(CSize size) { m_requestedDimensions = size; }
    CSize GetRequestedDimensions() const { return m_requestedDimensions; }
    CSize GetItemDimensions() const { return m_itemDimensions; }

    // Free space of the data area in offset order.
    std::vector<FreeRange> GetFreeRanges();
    // The best-fitting free range for length bytes: the smallest one that holds them, the
    // earliest among equals.
    BOOL FindFreeRange(LONGLONG length, FreeRange& range);
    // Moves the thumbnails together when the free space between them is fragmented.
    BOOL Compact(BOOL checkLimit);

    static constexpr ULONGLONG PreferredFileSize = 52428800;
    static constexpr ULONGLONG SmallestFileSize = 10485760;
    static constexpr ULONGLONG GrowthStep = 10485760;
    static constexpr ULONGLONG MinimumFileSize = 1024;

private:
    BOOL OpenCurrentFormat(const CString& path);
    void StartLoader();
    void StopLoader();
    void InsertItem(const CompressedBitmapCacheItemPtr& item);
    void SortKeysIfDirty();
    void ClearItems();
    BOOL WriteSavedFile(const CString& source, const CString& target, ULONGLONG dataAreaSize,
                        const CompressedBitmapCacheHdr& header);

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
    CCriticalSection m_itemsLock;
    BOOL m_keyOrderDirty = FALSE;
    CompressedBitmapCacheItems m_itemsByOffset;
    CompressedBitmapCacheItems m_itemsByKey;

    std::unique_ptr<CompressedBitmapCacheLoader> m_loader;
    std::unique_ptr<CompressedBitmapCacheNotify> m_notifyWindow;
    HintSink m_hintSink;

    bool m_freeSpaceValid = false;
    std::map<LONGLONG, LONGLONG> m_freeByOffset;
    std::set<std::pair<LONGLONG, LONGLONG>> m_freeByLength;
};
