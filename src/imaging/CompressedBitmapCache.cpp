/*
 * Keeps compressed thumbnails in one file: a mapped data area holds their bytes and a tail behind
 * it holds the index that names them. In memory the entries stand in m_itemsByOffset, sorted by
 * offset, and m_lookup finds them by key. A store copies its bytes into a free range first and
 * adds the entry afterwards; a background thread later writes the index, first to a file beside
 * the cache and then into the cache itself, so that a crash leaves a usable index. Locks are taken
 * in one order: layout mutex, items lock, then the copy, checkpoint or file lock.
 */
#include "src/imaging/CompressedBitmapCache.h"

#include "outside/common/CompressionFile.h"
#include "platform/archive/File.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Drives.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/imaging/RasterFile.h"
#include "platform/ui/MessageQueue.h"
#include "src/imaging/CompressedBitmapCacheLoader.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/imaging/WorkerThread.h"
#include "src/settings/CurrentUser.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <filesystem>

namespace {

constexpr int kAttempts = 2;

// Runs the operation again if it returned false or threw, and swallows the exception either way.
// The operation must therefore be able to start over after a failed first run.
template <typename Operation>
bool TryTwice(Operation&& operation)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        try {
            if (operation())
                return true;
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
    }
    return false;
}

bool ReadWholeFile(const CString& path, std::vector<BYTE>& bytes, ULONGLONG limit)
{
    bytes.clear();
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone))
            return false;
        // The limit is checked before the buffer is sized, so an oversized file costs no memory.
        // An empty file counts as read, with no bytes.
        const ULONGLONG length = file.GetLength();
        if (length > limit)
            return false;
        bytes.resize(size_t(length));
        return length == 0 || file.Read(bytes.data(), UINT(length)) == length;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

// Free bytes for the caller in the folder that holds path, less the reserve kept free.
LONGLONG FreeSpaceBeside(const CString& path)
{
    // A path without a separator lies in the current folder. The result is negative when less than
    // the reserve is free, which the signed comparison in CreateCache counts as no room.
    const int separator = PathLastSeparator(path);
    const CString folder = separator >= 0 ? path.Left(separator + 1) : CString(u".");
    ULARGE_INTEGER available{};
    if (!GetDiskFreeSpaceEx(folder, &available, nullptr, nullptr))
        return 0;
    return LONGLONG(available.QuadPart) - LONGLONG(MemoryMappedFile::FreeSpaceReserve);
}

// Makes a record for an index with a different offset and leaves the live item alone. Compaction
// needs this: until the new file is in place, the live items must go on pointing into the old one.
CompressedBitmapCacheItemPtr CopyRecord(const CompressedBitmapCacheItem& item, LONGLONG offset)
{
    CompressedBitmapCacheItemPtr record = new CompressedBitmapCacheItem;
    record->m_key = item.m_key;
    record->m_offset = offset;
    record->m_length = item.m_length;
    record->m_format = item.m_format;
    record->m_size = item.m_size;
    record->m_bitsPerPixel = item.m_bitsPerPixel;
    return record;
}

} // namespace

// Reads the packed bytes through the cache and unpacks them by format. A failed read, check or
// decode gives a null pointer, not a half-filled bitmap.
Kernel::CPtr<LtUserMemBitmap> CompressedBitmapCacheItem::GetBitmap() const
{
    std::vector<BYTE> bytes;
    if (!m_cache || !m_cache->ReadData(m_offset, m_length, bytes))
        return nullptr;
    Kernel::CPtr<LtUserMemBitmap> bitmap = new LtUserMemBitmap;
    if (m_format == FormatJpeg) {
        // The stream must describe the picture the record names before it is decoded.
        Imaging::RasterFileInfo info;
        if (!Imaging::ReadRasterInfo(bytes.data(), bytes.size(), info) || info.width != m_size.cx ||
            info.height != m_size.cy)
            return nullptr;
        if (!TryTwice([&] { return bitmap->LoadFromMemory(bytes.data(), bytes.size()) != FALSE; }))
            return nullptr;
        // The decoded bitmap is measured as well, since the check above saw only what the stream
        // says about itself.
        if (bitmap->GetWidth() != m_size.cx || bitmap->GetHeight() != m_size.cy)
            return nullptr;
        return bitmap;
    }
    // The packed bytes hold pixel data alone, so the bitmap is first created from the recorded
    // size and depth and then unpacked straight into its buffer.
    if (!bitmap->Create(m_size, m_bitsPerPixel, Imaging::kOrderBGR, Imaging::kTopLeft))
        return nullptr;
    OCCompressor* compressor = OCCompressor::Create(2, 2);
    if (!compressor)
        return nullptr;
    bitmap->Lock();
    LtBitmapHandle* handle = bitmap->GetHandle();
    // The compressor takes lengths as UINT; longer buffers are refused before the casts could cut
    // them short.
    const bool unpacked = handle->data && bytes.size() <= UINT_MAX && handle->bufferLength <= UINT_MAX &&
                          TryTwice([&] {
                              return compressor->Decompress(bytes.data(), UINT(bytes.size()), handle->data,
                                                            UINT(handle->bufferLength)) != FALSE;
                          });
    bitmap->Unlock();
    compressor->Destroy();
    return unpacked ? bitmap : nullptr;
}

CompressedBitmapCache::CompressedBitmapCache()
    : m_itemDimensions(CompressedBitmapCacheHdr::DefaultDimension, CompressedBitmapCacheHdr::DefaultDimension),
      m_requestedDimensions(m_itemDimensions), m_uiThread(GetCurrentThreadId())
{
}

// The settings are copied once, so the loader thread never reads the settings object.
CompressedBitmapCache::CompressedBitmapCache(const CurrentUser& user) : CompressedBitmapCache()
{
    m_checkLimit = user.GetContiguousDefragLimitCheck() != 0;
    // The setting is a percentage and is kept as a fraction, so 30 becomes 0.3; NeedsCompaction
    // compares it with a ratio.
    m_contiguityLimit = std::clamp(user.GetLargestContiguousDefragLimit(), 0, 100) / 100.0;
    // The configured size is taken only when both sides lie between 1 and MaxThumbnailSide;
    // otherwise both defaults stay.
    const CSize dimensions(user.GetNewCompressedBitmapCacheMaxDimX(), user.GetNewCompressedBitmapCacheMaxDimY());
    if (dimensions.cx > 0 && dimensions.cy > 0 && dimensions.cx <= CompressedBitmapCacheHdr::MaxThumbnailSide &&
        dimensions.cy <= CompressedBitmapCacheHdr::MaxThumbnailSide)
        m_itemDimensions = m_requestedDimensions = dimensions;
    m_jpegQuality = std::clamp(user.GetLowResCacheJPGSaveQuality(), 1, 100);
}

CompressedBitmapCache::~CompressedBitmapCache()
{
    Close();
}

BOOL CompressedBitmapCache::OpenOrCreate(const CString& path)
{
    // A file that does not open is replaced by an empty cache, and its thumbnails go with it.
    return OpenCache(path) || CreateCache(path);
}

CString CompressedBitmapCache::GetIndexPath(const CString& cachePath)
{
    return cachePath + CString(u".index");
}

BOOL CompressedBitmapCache::OpenCache(const CString& path)
{
    Close();
    // Each problem is reported once per opening, so a new opening starts with none reported.
    m_reportedProblems = 0;
    if (!PathFileExists(path))
        return FALSE;
    // A converted file is opened by the conversion itself.
    if (ConvertLegacyFormat(path))
        return TRUE;
    if (!OpenCurrentFormat(path))
        return FALSE;
    // The threads start, and stores are let in, only after the entries and the mapping are
    // complete.
    StartLoader();
    StartCheckpoints();
    AcceptThumbnails();
    return TRUE;
}

// Picks the index to trust, opens the file, maps the data area and fills the entries. It starts no
// threads, and on a mapping failure it closes the file again.
BOOL CompressedBitmapCache::OpenCurrentFormat(const CString& path)
{
    CompressedBitmapCacheHdr header;
    const CString indexPath = GetIndexPath(path);
    bool fromIndexFile = false;
    std::vector<BYTE> tail;
    if (PathFileExists(indexPath)) {
        // An index beside the file is newer than the file's own: a crash came while the file's
        // index was rewritten. It goes back into the file; until that works it is used as it is.
        fromIndexFile = ReadWholeFile(indexPath, tail, CompressedBitmapCacheHdr::MaxIndexBytes) &&
                        header.ReadTail(tail.data(), tail.size());
        // The index file is deleted when it is unreadable or safely back in the cache file. If
        // writing it back fails it stays, as the only place where the newer index is stored.
        if (!fromIndexFile || WriteFileTail(path, header.m_headerOffset, tail))
            DeleteFile(indexPath);
    }
    if (!fromIndexFile) {
        tail.clear();
        if (!header.Read(path, &tail))
            return FALSE;
    }
    {
        CSingleLock fileLock(&m_fileLock, TRUE);
        if (!Open(path))
            return FALSE;
    }
    CSingleLock lock(&m_itemsLock, TRUE);
    m_itemDimensions = header.m_itemDimensions;
    m_requestedDimensions = header.m_requestedDimensions;
    // An index that claims a larger data area than the file holds cannot be used. The items lock
    // is dropped before Close, which waits for threads that may need it.
    if (header.m_headerOffset > GetSize() || !MapDataArea(header.m_headerOffset)) {
        lock.Unlock();
        Close();
        return FALSE;
    }
    if (m_itemDimensions != m_requestedDimensions) {
        // Every thumbnail is made again at the new size; the whole file is free space, and the
        // first growth writes an index of the new size.
        m_itemDimensions = m_requestedDimensions;
        // m_storedTail is still empty from Close at this point. That is what makes MoveIndex write
        // a fresh index at the first growth instead of moving the old one.
        return TRUE;
    }
    m_storedTail = std::move(tail);
    m_storedDataAreaSize = header.m_headerOffset;
    // The first record of a key wins. The range of a later duplicate is held back, not free,
    // because the index on disk still names it.
    for (const auto& item : header.m_items) {
        if (m_lookup.count(item->m_key)) {
            m_heldRanges.push_back({item->m_offset, item->m_length});
            continue;
        }
        InsertItem(item);
    }
    return TRUE;
}

// Replaces the view and marks the free space as unknown, to be rebuilt on demand. An area of size
// 0 has no view, which is a valid state for a cache just being created.
BOOL CompressedBitmapCache::MapDataArea(ULONGLONG dataAreaSize)
{
    m_dataAreaSize = dataAreaSize;
    m_dataView = nullptr;
    m_freeSpaceValid = false;
    if (dataAreaSize == 0)
        return TRUE;
    Kernel::CPtr<MemoryMappedView> view;
    view.Attach(MapView(0, LONGLONG(dataAreaSize)));
    m_dataView = view;
    return view != nullptr;
}

void CompressedBitmapCache::StartLoader()
{
    StopLoader();
    // The window comes first, as the loader is given its handle to post to.
    m_notifyWindow = std::make_unique<CompressedBitmapCacheNotify>(this);
    m_notifyHandle = m_notifyWindow->GetSafeHwnd();
    m_loader = std::make_unique<CompressedBitmapCacheLoader>();
    m_loader->Start(this, m_notifyWindow->GetSafeHwnd(), TRUE, LoaderThrottleMs);
}

// The loader's destruction stops its thread and waits for it.
void CompressedBitmapCache::StopLoader()
{
    // The reverse of the start: once the loader is gone and the handle cleared, the window can be
    // destroyed.
    m_loader.reset();
    m_notifyHandle = nullptr;
    m_notifyWindow.reset();
}

void CompressedBitmapCache::StartCheckpoints()
{
    StopCheckpoints();
    {
        // The flags are reset before the thread exists, so that it does not see the stop request
        // of the thread before it.
        std::lock_guard<std::mutex> hold(m_checkpointMutex);
        m_stopCheckpoints = false;
        m_changePending = false;
    }
    m_checkpointThread = StartBelowNormalThread(&CompressedBitmapCache::CheckpointMain, this);
}

// Before the items lock is taken: the thread may be waiting for it.
void CompressedBitmapCache::StopCheckpoints()
{
    if (!m_checkpointThread)
        return;
    {
        // The flag is set under the mutex; otherwise the thread could test it, miss the wake-up
        // and sleep on.
        std::lock_guard<std::mutex> hold(m_checkpointMutex);
        m_stopCheckpoints = true;
    }
    m_checkpointWake.notify_all();
    WaitForSingleObject(m_checkpointThread->m_hThread, INFINITE);
    m_checkpointThread.reset();
}

UINT CompressedBitmapCache::CheckpointMain(LPVOID self)
{
    static_cast<CompressedBitmapCache*>(self)->RunCheckpoints();
    return 0;
}

// Waits for a change, then until it is due, then writes the index. The mutex is released during
// the write, so NoteChange, which is called under the items lock, never waits for the disk.
void CompressedBitmapCache::RunCheckpoints()
{
    std::unique_lock<std::mutex> hold(m_checkpointMutex);
    while (!m_stopCheckpoints) {
        if (!m_changePending) {
            m_checkpointWake.wait(hold);
            continue;
        }
        const ULONGLONG now = GetTickCount64();
        // Each further change pushes the write back by the quiet time, but never beyond the busy
        // time counted from the first change, so a steady stream of stores cannot put it off for
        // ever.
        const ULONGLONG due = std::min(m_lastChange + QuietCheckpointMs, m_firstChange + BusyCheckpointMs);
        if (now < due) {
            m_checkpointWake.wait_for(hold, std::chrono::milliseconds(due - now));
            // The wait may end early, or more changes may have come, so the due time is worked out
            // anew.
            continue;
        }
        // Cleared before the write: a change that comes during it sets the flag again and gets a
        // write of its own. After a failed write m_changed stays set, and the next change or Close
        // tries again.
        m_changePending = false;
        hold.unlock();
        Checkpoint();
        hold.lock();
    }
}

// Under the items lock, after every change of the entries.
void CompressedBitmapCache::NoteChange()
{
    m_changed = true;
    bool wake = false;
    {
        // Only the first change of a series wakes the thread. Later ones just move m_lastChange,
        // which the thread reads when its wait runs out.
        std::lock_guard<std::mutex> hold(m_checkpointMutex);
        wake = !m_changePending;
        m_changePending = true;
        m_lastChange = GetTickCount64();
        if (wake)
            m_firstChange = m_lastChange;
    }
    if (wake)
        m_checkpointWake.notify_one();
}

Kernel::CPtr<AsyncImageLoaderItem> CompressedBitmapCache::CreateLoaderItem()
{
    // The loader exists only while the cache is open; without it these calls do nothing or return
    // an empty result.
    return m_loader ? m_loader->CreateItem() : nullptr;
}

void CompressedBitmapCache::RequestLoad(const Kernel::CPtr<AsyncImageLoaderItem>& request, int queue)
{
    if (m_loader)
        m_loader->QueueRequest(queue, request);
}

BOOL CompressedBitmapCache::CancelLoad(const GUID& key)
{
    return m_loader ? m_loader->CancelRequest(key) : FALSE;
}

Kernel::CPtr<AsyncImageLoaderItem> CompressedBitmapCache::FindLoad(const GUID& key, const int* queue, int& state)
{
    // Set first, so the caller has a defined state even when there is no loader.
    state = AsyncImageLoader::kStateNone;
    return m_loader ? m_loader->FindRequest(key, queue, state) : nullptr;
}

void CompressedBitmapCache::OnThumbnailsLoaded()
{
    // ReportProblem posts the same message as the loader does, so problems are fetched before the
    // finished loads.
    DeliverProblems();
    if (!m_loader)
        return;
    AsyncImageLoaderItems done;
    AsyncImageLoaderItems failed;
    m_loader->TakeResults(done, failed);
    // Sends the keys of one result list as a single hint, and none for an empty list.
    const auto announce = [this](int hintId, const AsyncImageLoaderItems& requests) {
        if (requests.empty() || !m_hintSink)
            return;
        CArray<GUID> keys;
        for (const auto& request : requests)
            keys.Add(request->GetKey());
        m_hintSink(hintId, keys);
    };
    announce(HintCompressedCacheLoaded, done);
    announce(HintCompressedCacheFailed, failed);
}

void CompressedBitmapCache::ReportProblem(int problem)
{
    // fetch_or returns the bits as they were before, so of several threads reporting the same
    // problem exactly one goes on.
    if (m_reportedProblems.fetch_or(problem) & problem)
        return;
    m_pendingProblems.fetch_or(problem);
    // The sink is called on the constructing thread only. Another thread leaves the bit pending
    // and posts a message; if there is no window any more, Close delivers it.
    if (GetCurrentThreadId() == m_uiThread)
        DeliverProblems();
    else if (HWND window = m_notifyHandle.load())
        PostMessage(window, WM_ASYNCIMAGELOADED, 0, 0);
}

void CompressedBitmapCache::DeliverProblems()
{
    if (GetCurrentThreadId() != m_uiThread)
        return;
    // The exchange takes all pending bits at once, so a problem cannot be delivered twice.
    const int problems = m_pendingProblems.exchange(0);
    for (const int problem : {ProblemNotCreated, ProblemNotKept}) {
        if ((problems & problem) && m_problemSink)
            m_problemSink(problem);
    }
}

BOOL CompressedBitmapCache::CreateCache(const CString& path)
{
    Close();
    m_reportedProblems = 0;
    // An old index beside the new file would be taken for the newer one at the next opening.
    DeleteFile(GetIndexPath(path));
    // The data area is a hole until thumbnails fill it, yet its first step must fit on the
    // disk as every later one must; creation backs off to the smallest size.
    const LONGLONG free = FreeSpaceBeside(path);
    ULONGLONG size = PreferredFileSize;
    // Steps down from the preferred size until the data area fits on the disk or the smallest size
    // is reached; whether even that fits is tested below.
    while (size > SmallestFileSize && free < LONGLONG(size))
        size = std::max(size - GrowthStep, SmallestFileSize);
    CompressedBitmapCacheHdr header;
    header.m_itemDimensions = m_itemDimensions;
    header.m_requestedDimensions = m_requestedDimensions;
    // The empty cache takes the path whole, so no moment shows a file that does not open.
    std::vector<BYTE> tail;
    BOOL created = free >= LONGLONG(size) && header.WriteTail(0, tail) &&
                   ReplaceWholeFile(path, [&](const WriteBytes& write) { return write(tail.data(), tail.size()); });
    if (created) {
        CSingleLock fileLock(&m_fileLock, TRUE);
        created = Open(path);
    }
    if (created) {
        CSingleLock lock(&m_itemsLock, TRUE);
        // The file begins with a data area of size 0 and is enlarged by an ordinary index write,
        // which also maps the new area.
        created = MapDataArea(0) && WriteCheckpoint(size);
    }
    if (!created) {
        // A half-made cache is removed with its index file, so that the next opening begins from
        // nothing.
        Close();
        DeleteFile(path);
        DeleteFile(GetIndexPath(path));
        ReportProblem(ProblemNotCreated);
        return FALSE;
    }
    StartLoader();
    StartCheckpoints();
    AcceptThumbnails();
    return TRUE;
}

// Shuts down in a fixed order: refuse new stores, stop the loader and the checkpoint thread, wait
// for running stores, write the last changes, then release the mapping and the file. It is
// harmless when nothing is open, and each opening begins with it.
BOOL CompressedBitmapCache::Close()
{
    {
        std::lock_guard<std::mutex> hold(m_copyMutex);
        m_acceptsThumbnails = false;
    }
    StopLoader();
    StopCheckpoints();
    {
        // Waits before the layout mutex and the items lock are taken, because the running stores
        // need both to finish.
        std::unique_lock<std::mutex> hold(m_copyMutex);
        m_copyDone.wait(hold, [this] { return m_storing == 0; });
    }
    {
        std::lock_guard<std::mutex> layout(m_layoutMutex);
        CSingleLock lock(&m_itemsLock, TRUE);
        // The checkpoint thread may have been stopped with a write still due; this one makes up
        // for it.
        if (IsOpen() && m_changed)
            WriteCheckpoint(m_dataAreaSize);
        ClearItems();
        m_dataView = nullptr;
        m_dataAreaSize = 0;
        m_heldRanges.clear();
        m_storedTail.clear();
        m_changed = false;
    }
    CSingleLock fileLock(&m_fileLock, TRUE);
    const BOOL closed = CloseFile();
    fileLock.Unlock();
    DeliverProblems();
    return closed;
}

void CompressedBitmapCache::ClearItems()
{
    // A store that is copying its bytes without the lock compares this number afterwards and drops
    // its result when the entries were cleared meanwhile.
    ++m_generation;
    m_itemsByOffset.clear();
    m_lookup.clear();
    m_freeSpaceValid = false;
    m_freeByOffset.clear();
    m_freeByLength.clear();
}

// Keeps m_itemsByOffset sorted by offset, which the free-range walk and the searches depend on.
// spaceTaken says that the caller has already removed the range from the free space.
void CompressedBitmapCache::InsertItem(const CompressedBitmapCacheItemPtr& item, bool spaceTaken)
{
    CSingleLock lock(&m_itemsLock, TRUE);
    item->m_cache = this;
    // New thumbnails mostly go behind the last one.
    if (m_itemsByOffset.empty() || m_itemsByOffset.back()->m_offset < item->m_offset) {
        m_itemsByOffset.push_back(item);
    } else {
        int position = 0;
        CompressedBitmapCacheItemVectorInsertionSearch search;
        search.SearchByOffset(TRUE, m_itemsByOffset, item->m_offset, position);
        m_itemsByOffset.insert(m_itemsByOffset.begin() + position, item);
    }
    // The lookup is given the bare pointer, so an entry must leave both containers together, as in
    // EraseItem and ClearItems.
    m_lookup[item->m_key] = item.GetPtr();
    if (m_freeSpaceValid && !spaceTaken)
        TakeFreeSpace(item->m_offset, item->m_length);
}

// The item's range becomes free at once unless the index on disk still names it.
void CompressedBitmapCache::EraseItem(const CompressedBitmapCacheItemPtr& item)
{
    int byOffset = 0;
    CompressedBitmapCacheItemVectorSearch search;
    if (search.SearchByOffset(TRUE, m_itemsByOffset, item->m_offset, byOffset))
        m_itemsByOffset.erase(m_itemsByOffset.begin() + byOffset);
    m_lookup.erase(item->m_key);
    // Were a range that the index on disk names reused at once, a crash would bring back an entry
    // whose bytes belong to another thumbnail. Held ranges are freed when the next index is in
    // place.
    if (item->m_stored)
        m_heldRanges.push_back({item->m_offset, item->m_length});
    else if (m_freeSpaceValid)
        AddFreeSpace(item->m_offset, item->m_length);
}

CompressedBitmapCacheItemPtr CompressedBitmapCache::FindItem(const GUID& key)
{
    CSingleLock lock(&m_itemsLock, TRUE);
    const auto found = m_lookup.find(key);
    return found != m_lookup.end() ? CompressedBitmapCacheItemPtr(found->second) : nullptr;
}

CompressedBitmapCacheItemPtr CompressedBitmapCache::GetItemAt(int index)
{
    CSingleLock lock(&m_itemsLock, TRUE);
    // The order is that of the offsets in the file; an index out of range gives a null pointer.
    return index >= 0 && size_t(index) < m_itemsByOffset.size() ? m_itemsByOffset[size_t(index)] : nullptr;
}

int CompressedBitmapCache::GetItemCount()
{
    CSingleLock lock(&m_itemsLock, TRUE);
    return int(m_itemsByOffset.size());
}

void CompressedBitmapCache::GetKeys(CArray<GUID>& keys)
{
    CSingleLock lock(&m_itemsLock, TRUE);
    keys.RemoveAll();
    std::vector<GUID> sorted;
    sorted.reserve(m_lookup.size());
    for (const auto& entry : m_lookup)
        sorted.push_back(entry.first);
    // Sorted, so the result does not depend on the order of the lookup.
    std::sort(sorted.begin(), sorted.end());
    // Size 0 with a growth step of the full count lets the first Add make room for all keys.
    keys.SetSize(0, INT_PTR(sorted.size()));
    for (const GUID& key : sorted)
        keys.Add(key);
}

BOOL CompressedBitmapCache::RemoveItem(const GUID& key)
{
    CSingleLock lock(&m_itemsLock, TRUE);
    const auto found = m_lookup.find(key);
    if (found == m_lookup.end())
        return FALSE;
    // Holds a reference of its own, since EraseItem takes the item out of the list and still reads
    // its key and range afterwards.
    const CompressedBitmapCacheItemPtr item = found->second;
    EraseItem(item);
    NoteChange();
    return TRUE;
}

BOOL CompressedBitmapCache::AcceptsThumbnails()
{
    return m_acceptsThumbnails ? TRUE : FALSE;
}

void CompressedBitmapCache::AcceptThumbnails()
{
    std::lock_guard<std::mutex> hold(m_copyMutex);
    m_acceptsThumbnails = true;
}

// Takes its own reference to the view under the lock and reads without it. A remapping meanwhile
// replaces m_dataView, but this read finishes on the old view.
BOOL CompressedBitmapCache::ReadData(LONGLONG offset, LONGLONG length, std::vector<BYTE>& bytes)
{
    Kernel::CPtr<MemoryMappedView> view;
    {
        CSingleLock lock(&m_itemsLock, TRUE);
        view = m_dataView;
    }
    if (!view || length < 0)
        return FALSE;
    bytes.resize(size_t(length));
    return view->ReadAt(offset, bytes.data(), length);
}

// Walks the entries in offset order and collects the gaps. With a size of 100 and entries at 10
// (length 20) and 50 (length 10) the ranges are 0 to 10, 30 to 50 and 60 to 100. Held and reserved
// ranges count as free here; RebuildFreeSpace takes them out.
std::vector<CompressedBitmapCache::FreeRange> CompressedBitmapCache::GetFreeRanges()
{
    CSingleLock lock(&m_itemsLock, TRUE);
    std::vector<FreeRange> ranges;
    const auto size = LONGLONG(m_dataAreaSize);
    if (size == 0)
        return ranges;
    LONGLONG position = 0;
    for (const auto& item : m_itemsByOffset) {
        if (item->m_offset > position)
            ranges.push_back({position, item->m_offset - position});
        // The maximum keeps the position from moving back should an entry lie inside the one
        // before it.
        position = std::max(position, item->m_offset + item->m_length);
    }
    if (position < size)
        ranges.push_back({position, size - position});
    return ranges;
}

void CompressedBitmapCache::RebuildFreeSpace()
{
    m_freeByOffset.clear();
    m_freeByLength.clear();
    for (const FreeRange& range : GetFreeRanges()) {
        m_freeByOffset.emplace(range.offset, range.length);
        m_freeByLength.emplace(range.length, range.offset);
    }
    m_freeSpaceValid = true;
    for (const std::vector<FreeRange>* taken : {&m_heldRanges, &m_reservedRanges}) {
        for (const FreeRange& range : *taken)
            TakeFreeSpace(range.offset, range.length);
    }
    m_freeSpaceValid = true;
}

// The free space is kept twice, by offset for merging and by length for searching, and both must
// change together. Neighbours are merged: with 0 to 10 and 30 to 50 free, adding 10 to 30 leaves
// one range, 0 to 50.
void CompressedBitmapCache::AddFreeSpace(LONGLONG offset, LONGLONG length)
{
    auto next = m_freeByOffset.lower_bound(offset);
    if (next != m_freeByOffset.begin()) {
        auto previous = std::prev(next);
        if (previous->first + previous->second == offset) {
            offset = previous->first;
            length += previous->second;
            m_freeByLength.erase({previous->second, previous->first});
            m_freeByOffset.erase(previous);
        }
    }
    if (next != m_freeByOffset.end() && offset + length == next->first) {
        length += next->second;
        m_freeByLength.erase({next->second, next->first});
        m_freeByOffset.erase(next);
    }
    m_freeByOffset.emplace(offset, length);
    m_freeByLength.emplace(length, offset);
}

// Cuts a range out of the free range that contains it and puts back what remains on either side:
// taking 20 to 50 out of 0 to 100 leaves 0 to 20 and 50 to 100. A range not wholly inside a free
// one marks the maps invalid, and the next search rebuilds them.
void CompressedBitmapCache::TakeFreeSpace(LONGLONG offset, LONGLONG length)
{
    auto containing = m_freeByOffset.upper_bound(offset);
    if (containing == m_freeByOffset.begin()) {
        m_freeSpaceValid = false;
        return;
    }
    --containing;
    // Copied, not referenced, because the entry is erased before the remainders are computed.
    const auto [start, size] = *containing;
    if (offset + length > start + size) {
        m_freeSpaceValid = false;
        return;
    }
    m_freeByLength.erase({size, start});
    m_freeByOffset.erase(containing);
    if (offset > start) {
        m_freeByOffset.emplace(start, offset - start);
        m_freeByLength.emplace(offset - start, start);
    }
    if (start + size > offset + length) {
        m_freeByOffset.emplace(offset + length, start + size - offset - length);
        m_freeByLength.emplace(start + size - offset - length, offset + length);
    }
}

BOOL CompressedBitmapCache::FindFreeRange(LONGLONG length, FreeRange& range)
{
    CSingleLock lock(&m_itemsLock, TRUE);
    if (!m_freeSpaceValid)
        RebuildFreeSpace();
    // Best fit: the shortest range that is long enough, and the lowest offset among equals. With
    // lengths 10, 40 and 200 free, a request for 30 gets the one of 40. The range is only found
    // here; the caller takes it while it still holds the lock.
    const auto best = m_freeByLength.lower_bound({length, LLONG_MIN});
    if (best == m_freeByLength.end())
        return FALSE;
    range = {best->second, length};
    return TRUE;
}

CompressedBitmapCacheItemPtr CompressedBitmapCache::AddItem(const GUID& key, const LtUserMemBitmap* bitmap,
                                                            const std::vector<BYTE>& data, int format)
{
    // Closing waits for every store that began before it.
    {
        // Counted under the same mutex under which Close withdraws the permission, so a store is
        // either refused or waited for.
        std::lock_guard<std::mutex> hold(m_copyMutex);
        if (!m_acceptsThumbnails)
            return nullptr;
        ++m_storing;
    }
    // The destructor lowers the count on every way out. It is declared before the locks, so these
    // are released first and a waiting Close finds them free.
    const struct StoreEnd {
        CompressedBitmapCache& cache;
        ~StoreEnd()
        {
            {
                std::lock_guard<std::mutex> hold(cache.m_copyMutex);
                --cache.m_storing;
            }
            cache.m_copyDone.notify_all();
        }
    } storeEnd{*this};
    CSingleLock lock(&m_itemsLock, TRUE);
    const auto length = LONGLONG(data.size());
    if (!IsOpen() || !bitmap || length == 0)
        return nullptr;
    FreeRange range{};
    std::unique_lock<std::mutex> layout(m_layoutMutex, std::defer_lock);
    // The layout mutex comes before the items lock in the order, so the items lock has to be let
    // go first.
    if (!FindFreeRange(length, range)) {
        // Growth rewrites what follows the data area, as an index write under way does: it waits
        // for that outside the items lock, then looks for room again, as another store may
        // have grown the file meanwhile.
        lock.Unlock();
        layout.lock();
        lock.Lock();
        if (!IsOpen())
            return nullptr;
    }
    // If the first search succeeded, this one does too, as the lock was held throughout. Growth is
    // therefore reached only with the layout mutex held.
    if (!FindFreeRange(length, range)) {
        // A step of a quarter of the data area keeps the index writes of growth rare as the
        // cache fills; a disk without room for it still gets the smallest step.
        const ULONGLONG growth = std::max<ULONGLONG>(GrowthStep, 2 * ULONGLONG(length));
        const ULONGLONG largerGrowth = std::max(growth, m_dataAreaSize / 4);
        // Growing may release the items lock for a while, so the range is searched again rather
        // than assumed.
        if (!(GrowDataArea(largerGrowth, lock) || (largerGrowth > growth && GrowDataArea(growth, lock))) ||
            !FindFreeRange(length, range)) {
            ReportProblem(ProblemNotKept);
            return nullptr;
        }
    }
    if (layout.owns_lock())
        layout.unlock();
    const Kernel::CPtr<MemoryMappedView> view = m_dataView;
    if (!view) {
        ReportProblem(ProblemNotKept);
        return nullptr;
    }
    // The range is set aside while the bytes are copied without the lock, so that storing
    // threads do not wait for each other's copies and page faults.
    TakeFreeSpace(range.offset, range.length);
    // While reserved, the range stays out of the free space even if the maps are rebuilt during
    // the copy.
    m_reservedRanges.push_back(range);
    const int generation = m_generation;
    {
        // Raised while the items lock is held, so Save, which holds that lock, sees no new copy
        // begin while it waits for the running ones.
        std::lock_guard<std::mutex> hold(m_copyMutex);
        ++m_copying;
    }
    lock.Unlock();
    const bool written = view->WriteAt(range.offset, data.data(), length);
    {
        // Lowered before the items lock is taken again: Save waits for zero with that lock held,
        // and the other order would block both.
        std::lock_guard<std::mutex> hold(m_copyMutex);
        --m_copying;
    }
    m_copyDone.notify_all();
    lock.Lock();
    m_reservedRanges.erase(std::find(m_reservedRanges.begin(), m_reservedRanges.end(), range));
    // The maps may have been rebuilt with this range set aside, so they are marked invalid.
    if (generation != m_generation) {
        // Closed, compacted or saved meanwhile: the range belongs to a file that is gone.
        m_freeSpaceValid = false;
        return nullptr;
    }
    if (!written) {
        if (m_freeSpaceValid)
            AddFreeSpace(range.offset, range.length);
        ReportProblem(ProblemNotKept);
        return nullptr;
    }
    CompressedBitmapCacheItemPtr item = new CompressedBitmapCacheItem;
    item->m_key = key;
    item->m_offset = range.offset;
    item->m_length = length;
    item->m_format = format;
    item->m_size = CSize(bitmap->GetWidth(), bitmap->GetHeight());
    item->m_bitsPerPixel = bitmap->GetBitsPerPixel();
    // Looked up only now, as another thread may have stored the same key during the copy. The old
    // thumbnail stays in use until the new one is complete, and a failed store leaves it
    // untouched.
    const auto existing = m_lookup.find(key);
    if (existing != m_lookup.end()) {
        const CompressedBitmapCacheItemPtr replaced = existing->second;
        EraseItem(replaced);
    }
    InsertItem(item, true);
    NoteChange();
    return item;
}

BOOL CompressedBitmapCache::GrowDataArea(ULONGLONG bytes, CSingleLock& itemsLock)
{
    const auto free = LONGLONG(GetFreeDiskSpace(TRUE));
    // The step is compared alone first, so that the sum cannot wrap around.
    if (bytes > CompressedBitmapCacheHdr::MaxDataAreaBytes ||
        m_dataAreaSize + bytes > CompressedBitmapCacheHdr::MaxDataAreaBytes || free < LONGLONG(bytes))
        return FALSE;
    return MoveIndex(m_dataAreaSize + bytes, itemsLock);
}

BOOL CompressedBitmapCache::AddCompressed(const GUID& key, const LtUserMemBitmap* bitmap,
                                          const std::vector<BYTE>& data, int format)
{
    return AddItem(key, bitmap, data, format) != nullptr;
}

// Picks the format by depth: up to 24 bits as JPEG, deeper bitmaps with the general compressor, as
// JPEG carries no alpha channel. It uses none of the shared entries and needs no lock.
BOOL CompressedBitmapCache::CompressThumbnail(const LtUserMemBitmap* bitmap, std::vector<BYTE>& data,
                                              int& format) const
{
    data.clear();
    if (!bitmap || !bitmap->IsValid())
        return FALSE;
    const LtBitmapHandle* handle = bitmap->GetHandle();
    if (bitmap->GetBitsPerPixel() < 25) {
        format = CompressedBitmapCacheItem::FormatJpeg;
        return TryTwice([&] { return Imaging::EncodeJpeg(*handle, m_jpegQuality, data); });
    }
    format = CompressedBitmapCacheItem::FormatCompressed;
    if (!handle->data || handle->bufferLength > UINT_MAX)
        return FALSE;
    OCCompressor* compressor = OCCompressor::Create(2, 2);
    if (!compressor)
        return FALSE;
    const bool packed = TryTwice([&] {
        UINT packedLength = 0;
        BYTE* bytes = compressor->Compress(handle->data, UINT(handle->bufferLength), &packedLength);
        if (!bytes)
            return false;
        // The bytes are copied into the caller's vector before the compressor's buffer is
        // released.
        data.assign(bytes, bytes + packedLength);
        OCCompressor::Free(bytes);
        return true;
    });
    compressor->Destroy();
    return packed;
}

BOOL CompressedBitmapCache::Checkpoint()
{
    // Keeps growth, compaction and closing from rewriting the file at the same time.
    // WriteSnapshotCheckpoint relies on its caller for this.
    std::lock_guard<std::mutex> layout(m_layoutMutex);
    return WriteSnapshotCheckpoint();
}

// Takes a snapshot under the items lock and does the slow part, flushing and writing, without it.
// The snapshot shares the items: a removed one stays alive in header.m_items, and offsets change
// only in compaction, which needs the layout mutex.
BOOL CompressedBitmapCache::WriteSnapshotCheckpoint()
{
    CompressedBitmapCacheHdr header;
    size_t heldBefore = 0;
    Kernel::CPtr<MemoryMappedView> view;
    ULONGLONG dataAreaSize = 0;
    {
        CSingleLock lock(&m_itemsLock, TRUE);
        if (!IsOpen())
            return FALSE;
        if (!m_changed)
            return TRUE;
        header.m_itemDimensions = m_itemDimensions;
        header.m_requestedDimensions = m_requestedDimensions;
        // Entries removed from here on keep their ranges until the index after this one, as
        // this one may name them; the ranges held so far stay held until it is in place. One
        // pass over the entries, as this one holds up lookups.
        header.m_items.reserve(m_itemsByOffset.size());
        for (const auto& item : m_itemsByOffset) {
            item->m_stored = true;
            header.m_items.push_back(item);
        }
        heldBefore = m_heldRanges.size();
        // Cleared with the snapshot, so a change during the write sets it again; a failed write
        // puts it back through keepChanged.
        m_changed = false;
        view = m_dataView;
        dataAreaSize = m_dataAreaSize;
    }
    const auto keepChanged = [this] {
        CSingleLock lock(&m_itemsLock, TRUE);
        m_changed = true;
    };
    // The thumbnails reach the disk before an index names them.
    if (view)
        view->Flush();
    std::vector<BYTE> tail;
    if (!header.WriteTail(dataAreaSize, tail)) {
        keepChanged();
        ReportProblem(ProblemNotKept);
        return FALSE;
    }
    const bool placed = PlaceTail(dataAreaSize, tail, true, [&] {
        CSingleLock lock(&m_itemsLock, TRUE);
        m_storedTail = tail;
        m_storedDataAreaSize = dataAreaSize;
        // New held ranges are appended, so the first heldBefore ones are those from before the
        // snapshot. With 3 held then and 2 added during the write, the 3 are freed and the 2 wait
        // for the next index.
        const auto releasedEnd = m_heldRanges.begin() + std::ptrdiff_t(heldBefore);
        if (m_freeSpaceValid) {
            for (auto range = m_heldRanges.begin(); range != releasedEnd; ++range)
                AddFreeSpace(range->offset, range->length);
        }
        m_heldRanges.erase(m_heldRanges.begin(), releasedEnd);
    });
    if (!placed)
        keepChanged();
    return placed;
}

// Writes the index with the items lock held throughout, for creation, closing, saving and a first
// growth. Unlike the snapshot version it can change the size of the data area and then maps the
// file again.
BOOL CompressedBitmapCache::WriteCheckpoint(ULONGLONG dataAreaSize)
{
    CompressedBitmapCacheHdr header;
    header.m_itemDimensions = m_itemDimensions;
    header.m_requestedDimensions = m_requestedDimensions;
    header.m_items = m_itemsByOffset;
    // The thumbnails reach the disk before an index names them.
    if (m_dataView)
        m_dataView->Flush();
    std::vector<BYTE> tail;
    if (!header.WriteTail(dataAreaSize, tail)) {
        ReportProblem(ProblemNotKept);
        return FALSE;
    }
    const bool placed = PlaceTail(dataAreaSize, tail, true, [&] {
        // From here a crash comes back to this index, so the ranges the old one named are free.
        m_storedTail = tail;
        m_storedDataAreaSize = dataAreaSize;
        for (const auto& item : m_itemsByOffset)
            item->m_stored = true;
        if (!m_heldRanges.empty()) {
            const std::vector<FreeRange> released = std::move(m_heldRanges);
            m_heldRanges.clear();
            if (m_freeSpaceValid) {
                for (const FreeRange& range : released)
                    AddFreeSpace(range.offset, range.length);
            }
        }
    });
    if (!placed)
        return FALSE;
    // Reached only when the index is also in the cache file; otherwise the change stays marked.
    m_changed = false;
    return RemapDataArea(dataAreaSize);
}

// Growth moves the stored index to the new end of the data area instead of building one from the
// entries. Thumbnails stored since the last checkpoint are not in it; they remain marked as
// changed and follow with the next one.
BOOL CompressedBitmapCache::MoveIndex(ULONGLONG dataAreaSize, CSingleLock& itemsLock)
{
    if (m_storedTail.empty())
        return WriteCheckpoint(dataAreaSize);
    // The index is copied and the files are written without the items lock: the layout mutex
    // keeps every other rewrite and the stored index's other users away, and lookups and stores
    // into the present data area need nothing that changes here.
    itemsLock.Unlock();
    if (m_growthWriteHook)
        m_growthWriteHook();
    std::vector<BYTE> tail = m_storedTail;
    CompressedBitmapCacheHdr::MoveTail(tail, dataAreaSize);
    bool besideComplete = false;
    const bool placed = PlaceTail(dataAreaSize, tail, false, [&] { besideComplete = true; });
    itemsLock.Lock();
    // Once the file beside the cache is complete, its index is the one a crash returns to, even if
    // the write into the cache file failed.
    if (besideComplete) {
        m_storedTail = std::move(tail);
        m_storedDataAreaSize = dataAreaSize;
    }
    return placed && IsOpen() && RemapDataArea(dataAreaSize);
}

// Writes the index in two steps, so that one complete copy exists at any time. Until the file
// beside is whole, the earlier index stands; while the cache file's tail is rewritten,
// OpenCurrentFormat can use the file beside. besideComplete runs between the two, from where the
// new index counts.
BOOL CompressedBitmapCache::PlaceTail(ULONGLONG dataAreaSize, const std::vector<BYTE>& tail, bool settle,
                                      const std::function<void()>& besideComplete)
{
    const CString path = GetPath();
    const CString indexPath = GetIndexPath(path);
    if (!ReplaceWholeFile(indexPath, [&](const WriteBytes& write) { return write(tail.data(), tail.size()); })) {
        ReportProblem(ProblemNotKept);
        return FALSE;
    }
    besideComplete();
    if (!WriteFileTail(path, dataAreaSize, tail, settle)) {
        ReportProblem(ProblemNotKept);
        return FALSE;
    }
    // Without settling, the tail was not flushed, so the file beside stays as the reliable copy
    // until a later checkpoint removes it.
    if (settle)
        DeleteFile(indexPath);
    return TRUE;
}

// Brings the cache file up to the stored index and removes the file beside it, or keeps that file
// if the write fails.
BOOL CompressedBitmapCache::SettleIndex()
{
    const CString path = GetPath();
    if (!WriteFileTail(path, m_storedDataAreaSize, m_storedTail))
        return FALSE;
    DeleteFile(GetIndexPath(path));
    return TRUE;
}

BOOL CompressedBitmapCache::RemapDataArea(ULONGLONG dataAreaSize)
{
    const ULONGLONG oldSize = m_dataAreaSize;
    if (dataAreaSize == oldSize)
        return TRUE;
    // MapDataArea clears the flag, so its old value is remembered here for the growth case below.
    const bool freeSpaceValid = m_freeSpaceValid;
    // A copy: opening closes first, which empties the file's own path.
    const CString path = GetPath();
    BOOL reopened = FALSE;
    {
        CSingleLock fileLock(&m_fileLock, TRUE);
        reopened = Open(path);
    }
    if (!reopened || !MapDataArea(dataAreaSize)) {
        ReportProblem(ProblemNotKept);
        return FALSE;
    }
    // Growth only adds free space at the end; walking every item for it would cost the count.
    if (freeSpaceValid && dataAreaSize > oldSize) {
        m_freeSpaceValid = true;
        AddFreeSpace(LONGLONG(oldSize), LONGLONG(dataAreaSize - oldSize));
    }
    return TRUE;
}

// The data area keeps its bytes; what follows it is replaced by the tail.
BOOL CompressedBitmapCache::WriteFileTail(const CString& path, ULONGLONG dataAreaSize, const std::vector<BYTE>& tail,
                                          bool flush)
{
    try {
        CFile file;
        if (!file.Open(path, CFile::modeReadWrite | CFile::shareDenyNone))
            return FALSE;
        // Cuts off the old tail or extends the data area, so the new tail begins exactly at
        // dataAreaSize.
        file.SetLength(dataAreaSize);
        file.Seek(LONGLONG(dataAreaSize), CFile::begin);
        size_t allowed = tail.size();
        // When the allowance runs out, the permitted part is still written and failure returned,
        // just as a disk filling up would leave the file.
        const bool whole = TakeWriteAllowance(allowed);
        file.Write(tail.data(), UINT(allowed));
        if (!whole)
            return FALSE;
        if (flush)
            file.Flush();
        file.Close();
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

// The callback writes the whole content through the function it is given and returns false to
// report failure. That function sets ENOSPC when the allowance is used up, so it looks like a full
// disk.
BOOL CompressedBitmapCache::ReplaceWholeFile(const CString& path, const std::function<bool(const WriteBytes&)>& writeFile)
{
    const std::filesystem::path target = FileSystem::NativePath(path);
    const int result = AtomicFile::ReplaceWith(
        target,
        [&](int fd) {
            const WriteBytes write = [&](const void* data, size_t length) {
                size_t allowed = length;
                const bool whole = TakeWriteAllowance(allowed);
                if (allowed > 0 && AtomicFile::WriteAll(fd, data, allowed) != 0)
                    return false;
                if (!whole)
                    errno = ENOSPC;
                return whole;
            };
            return writeFile(write);
        },
        AtomicFile::KeepMode);
    return result == 0;
}

bool CompressedBitmapCache::TakeWriteAllowance(size_t& length)
{
    // A negative limit means none. With 100 left, a request for 60 passes and leaves 40; a second
    // one for 60 is cut to 40 and returns false.
    if (m_writeLimit < 0)
        return true;
    const auto allowed = size_t(std::min<ULONGLONG>(length, ULONGLONG(m_writeLimit)));
    m_writeLimit -= LONGLONG(allowed);
    const bool whole = allowed == length;
    length = allowed;
    return whole;
}

// Says whether there are gaps between the thumbnails worth removing. Free space that begins behind
// the last one is no reason. The caller holds the items lock.
BOOL CompressedBitmapCache::NeedsCompaction(BOOL checkLimit)
{
    if (m_itemsByOffset.empty())
        return FALSE;
    const std::vector<FreeRange> ranges = GetFreeRanges();
    if (ranges.empty())
        return FALSE;
    const LONGLONG lastOffset = m_itemsByOffset.back()->m_offset;
    if (ranges.front().offset > lastOffset)
        return FALSE;
    LONGLONG position = 0;
    bool contiguous = true;
    for (const auto& item : m_itemsByOffset) {
        if (item->m_offset != position) {
            contiguous = false;
            break;
        }
        position += item->m_length;
    }
    if (contiguous)
        return FALSE;
    if (checkLimit) {
        LONGLONG largest = 0;
        LONGLONG sum = 0;
        // The last free range, as a rule the room at the end, is left out of the comparison.
        for (size_t i = 0; i + 1 < ranges.size(); ++i) {
            largest = std::max(largest, ranges[i].length);
            sum += ranges[i].length;
        }
        // A single range among the thumbnails is no room kept for new ones but space that
        // cutting the file never returns, so it is compacted away.
        const auto inner = std::count_if(ranges.begin(), ranges.end(),
                                         [lastOffset](const FreeRange& range) { return range.offset < lastOffset; });
        // One large gap is still useful for new thumbnails, many small ones are not. Gaps of 80,
        // 10 and 10 give 0.8 and are left alone at a limit of 0.7; gaps of 30, 30 and 40 give 0.4
        // and are compacted.
        if (inner > 1 && sum > 0 && m_contiguityLimit <= double(largest) / double(sum))
            return FALSE;
    }
    return TRUE;
}

BOOL CompressedBitmapCache::Compact(BOOL checkLimit)
{
    std::lock_guard<std::mutex> layout(m_layoutMutex);
    CSingleLock lock(&m_itemsLock, TRUE);
    // Having nothing to compact counts as success.
    return !NeedsCompaction(checkLimit) || RewriteCompacted();
}

// Writes all readable thumbnails back to back into a new file that replaces the old one, then
// moves the live items to their new offsets. The caller holds the layout mutex and the items lock,
// so no offset is read half changed.
BOOL CompressedBitmapCache::RewriteCompacted()
{
    const CString path = GetPath();
    // A crash must never pair the new file with an index written for the old one.
    if (PathFileExists(GetIndexPath(path)) && (m_storedTail.empty() || !SettleIndex()))
        return FALSE;
    CompressedBitmapCacheHdr header;
    header.m_itemDimensions = m_itemDimensions;
    header.m_requestedDimensions = m_requestedDimensions;
    CompressedBitmapCacheItems kept;
    ULONGLONG dataAreaSize = 0;
    std::vector<BYTE> tail;
    const auto writeFile = [&](const WriteBytes& write) {
        // Each run starts from nothing, so the records and the kept items always match the file
        // being written.
        header.m_items.clear();
        kept.clear();
        std::vector<BYTE> buffer;
        LONGLONG position = 0;
        for (const auto& item : m_itemsByOffset) {
            buffer.resize(size_t(item->m_length));
            // A thumbnail whose bytes cannot be read is dropped.
            if (!m_dataView || !m_dataView->ReadAt(item->m_offset, buffer.data(), item->m_length))
                continue;
            if (!write(buffer.data(), buffer.size()))
                return false;
            header.m_items.push_back(CopyRecord(*item, position));
            kept.push_back(item);
            position += item->m_length;
        }
        // The data area is padded with zeros to the minimum size. Thumbnails of 30 and 20 bytes
        // with a minimum of 100 lie at 0 and 30, followed by 50 bytes of padding, and the index
        // starts at 100.
        dataAreaSize = std::max(ULONGLONG(position), m_minimumFileSize);
        const std::vector<BYTE> padding(size_t(dataAreaSize - ULONGLONG(position)));
        return write(padding.data(), padding.size()) && header.WriteTail(dataAreaSize, tail) &&
               write(tail.data(), tail.size());
    };
    if (!ReplaceWholeFile(path, writeFile)) {
        ReportProblem(ProblemNotKept);
        return FALSE;
    }
    // From here the new file is in place. The entries are rebuilt from kept, whose references keep
    // the items alive, and the old held ranges mean nothing in the new layout.
    ClearItems();
    m_heldRanges.clear();
    m_storedTail = std::move(tail);
    m_storedDataAreaSize = dataAreaSize;
    for (size_t i = 0; i < kept.size(); ++i) {
        // Records and kept items were added in pairs, so the same position names the same
        // thumbnail. The offset must be set before InsertItem sorts by it.
        kept[i]->m_offset = header.m_items[i]->m_offset;
        kept[i]->m_stored = true;
        InsertItem(kept[i]);
    }
    m_changed = false;
    BOOL reopened = FALSE;
    {
        CSingleLock fileLock(&m_fileLock, TRUE);
        reopened = Open(path);
    }
    return reopened && MapDataArea(dataAreaSize);
}

// Drops the thumbnails whose keys are not in liveKeys, compacts or trims the file, and closes the
// cache. The result tells whether the index was written; the cache is closed afterwards in either
// case, except when it was not open to begin with.
BOOL CompressedBitmapCache::Save(const CArray<GUID>& liveKeys)
{
    // Stopped before the locks are taken, since the thread may be waiting for them in a
    // checkpoint.
    StopCheckpoints();
    std::unique_lock<std::mutex> layout(m_layoutMutex);
    CSingleLock lock(&m_itemsLock, TRUE);
    if (!IsOpen())
        return FALSE;
    // The file may shrink under a thumbnail being copied in: the copies end first, and what
    // they stored is not in the saved index.
    {
        std::unique_lock<std::mutex> hold(m_copyMutex);
        m_copyDone.wait(hold, [this] { return m_copying == 0; });
    }
    // Tells stores that were copying until now to discard their result.
    ++m_generation;
    std::vector<GUID> live(liveKeys.GetData(), liveKeys.GetData() + liveKeys.GetSize());
    std::sort(live.begin(), live.end());
    // Collected first and removed afterwards, because RemoveItem changes the list being walked.
    std::vector<GUID> dead;
    for (const auto& item : m_itemsByOffset) {
        if (!std::binary_search(live.begin(), live.end(), item->m_key))
            dead.push_back(item->m_key);
    }
    for (const GUID& key : dead)
        RemoveItem(key);
    BOOL written = NeedsCompaction(m_checkLimit) && RewriteCompacted();
    if (!written) {
        // Without a compaction the data area is still cut behind the last thumbnail, though not
        // below the minimum size. A failed compaction ends up here too.
        const ULONGLONG end = m_itemsByOffset.empty()
                                  ? 0
                                  : ULONGLONG(m_itemsByOffset.back()->m_offset + m_itemsByOffset.back()->m_length);
        written = WriteCheckpoint(std::max(end, m_minimumFileSize));
    }
    // Close takes the layout mutex itself and waits for stores that need both locks, so they are
    // released first.
    lock.Unlock();
    layout.unlock();
    Close();
    return written;
}
