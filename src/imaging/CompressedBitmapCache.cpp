#include "src/imaging/CompressedBitmapCache.h"

#include "outside/common/CompressionFile.h"
#include "platform/archive/File.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FileSystem.h"
#include "platform/imaging/RasterFile.h"
#include "src/imaging/CompressedBitmapCacheLoader.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/settings/CurrentUser.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int kAttempts = 2;

Kernel::CPtr<MemoryMappedView> MapRange(MemoryMappedFile& file, LONGLONG offset, LONGLONG length)
{
    Kernel::CPtr<MemoryMappedView> view;
    view.Attach(file.MapView(offset, length));
    return view;
}

bool ReadRange(MemoryMappedFile& file, LONGLONG offset, LONGLONG length, std::vector<BYTE>& bytes)
{
    const auto view = MapRange(file, offset, length);
    if (!view)
        return false;
    bytes.resize(size_t(length));
    return view->Read(bytes.data(), length);
}

bool WriteRange(MemoryMappedFile& file, LONGLONG offset, const BYTE* bytes, LONGLONG length)
{
    const auto view = MapRange(file, offset, length);
    return view && view->Write(bytes, length);
}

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

} // namespace

Kernel::CPtr<LtUserMemBitmap> CompressedBitmapCacheItem::GetBitmap() const
{
    std::vector<BYTE> bytes;
    if (!m_cache || !ReadRange(*m_cache, m_offset, m_length, bytes))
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
        if (bitmap->GetWidth() != m_size.cx || bitmap->GetHeight() != m_size.cy)
            return nullptr;
        return bitmap;
    }
    if (!bitmap->Create(m_size, m_bitsPerPixel, Imaging::kOrderBGR, Imaging::kTopLeft))
        return nullptr;
    OCCompressor* compressor = OCCompressor::Create(2, 2);
    if (!compressor)
        return nullptr;
    bitmap->Lock();
    LtBitmapHandle* handle = bitmap->GetHandle();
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
      m_requestedDimensions(m_itemDimensions)
{
}

// The settings are copied once, so the loader thread never reads the settings object.
CompressedBitmapCache::CompressedBitmapCache(const CurrentUser& user) : CompressedBitmapCache()
{
    m_checkLimit = user.GetContiguousDefragLimitCheck() != 0;
    m_contiguityLimit = std::clamp(user.GetLargestContiguousDefragLimit(), 0, 100) / 100.0;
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
    return OpenCache(path) || CreateCache(path);
}

BOOL CompressedBitmapCache::OpenCache(const CString& path)
{
    Close();
    if (!PathFileExists(path))
        return FALSE;
    // A converted file is opened by the conversion itself.
    if (ConvertLegacyFormat(path))
        return TRUE;
    if (!OpenCurrentFormat(path))
        return FALSE;
    StartLoader();
    return TRUE;
}

BOOL CompressedBitmapCache::OpenCurrentFormat(const CString& path)
{
    CompressedBitmapCacheHdr header;
    if (!header.Read(path) || !Open(path))
        return FALSE;
    CSingleLock lock(&m_itemsLock, TRUE);
    m_itemDimensions = header.m_itemDimensions;
    m_requestedDimensions = header.m_requestedDimensions;
    if (GetSize() < PreferredFileSize)
        Grow(PreferredFileSize - GetSize());
    if (m_itemDimensions != m_requestedDimensions) {
        // Every thumbnail is made again at the new size; the whole file is free space.
        m_itemDimensions = m_requestedDimensions;
        return TRUE;
    }
    for (const auto& item : header.m_items)
        InsertItem(item);
    return TRUE;
}

void CompressedBitmapCache::StartLoader()
{
    StopLoader();
    m_notifyWindow = std::make_unique<CompressedBitmapCacheNotify>(this);
    m_loader = std::make_unique<CompressedBitmapCacheLoader>();
    m_loader->Start(this, m_notifyWindow->GetSafeHwnd(), TRUE, LoaderThrottleMs);
}

// The loader's destruction stops its thread and waits for it.
void CompressedBitmapCache::StopLoader()
{
    m_loader.reset();
    m_notifyWindow.reset();
}

Kernel::CPtr<AsyncImageLoaderItem> CompressedBitmapCache::CreateLoaderItem()
{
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
    state = AsyncImageLoader::kStateNone;
    return m_loader ? m_loader->FindRequest(key, queue, state) : nullptr;
}

void CompressedBitmapCache::OnThumbnailsLoaded()
{
    if (!m_loader)
        return;
    AsyncImageLoaderItems done;
    AsyncImageLoaderItems failed;
    m_loader->TakeResults(done, failed);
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

BOOL CompressedBitmapCache::CreateCache(const CString& path)
{
    Close();
    ULONGLONG size = PreferredFileSize;
    for (;;) {
        if (PathFileExists(path))
            DeleteFile(path);
        if (Create(path, size)) {
            SetDeleteOnClose(FALSE);
            StartLoader();
            return TRUE;
        }
        if (size <= SmallestFileSize)
            return FALSE;
        size = std::max(size - GrowthStep, SmallestFileSize);
    }
}

BOOL CompressedBitmapCache::Close()
{
    StopLoader();
    {
        CSingleLock lock(&m_itemsLock, TRUE);
        ClearItems();
    }
    CSingleLock fileLock(&m_fileLock, TRUE);
    return CloseFile();
}

void CompressedBitmapCache::ClearItems()
{
    m_itemsByOffset.clear();
    m_itemsByKey.clear();
    m_keyOrderDirty = FALSE;
    m_freeSpaceValid = false;
    m_freeByOffset.clear();
    m_freeByLength.clear();
}

void CompressedBitmapCache::InsertItem(const CompressedBitmapCacheItemPtr& item)
{
    CSingleLock lock(&m_itemsLock, TRUE);
    item->m_cache = this;
    int position = 0;
    CompressedBitmapCacheItemVectorInsertionSearch search;
    search.SearchByOffset(TRUE, m_itemsByOffset, item->m_offset, position);
    m_itemsByOffset.insert(m_itemsByOffset.begin() + position, item);
    m_itemsByKey.push_back(item);
    m_keyOrderDirty = TRUE;
    if (m_freeSpaceValid)
        TakeFreeSpace(item->m_offset, item->m_length);
}

void CompressedBitmapCache::SortKeysIfDirty()
{
    CSingleLock lock(&m_itemsLock, TRUE);
    if (!m_keyOrderDirty)
        return;
    m_keyOrderDirty = FALSE;
    CompressedBitmapCacheItemVectorSort sort;
    sort.SortByKey(TRUE, m_itemsByKey);
}

CompressedBitmapCacheItemPtr CompressedBitmapCache::FindItem(const GUID& key)
{
    CSingleLock lock(&m_itemsLock, TRUE);
    SortKeysIfDirty();
    int index = 0;
    CompressedBitmapCacheItemVectorSearch search;
    return search.SearchByKey(TRUE, m_itemsByKey, key, index) ? m_itemsByKey[size_t(index)] : nullptr;
}

CompressedBitmapCacheItemPtr CompressedBitmapCache::GetItemAt(int index)
{
    CSingleLock lock(&m_itemsLock, TRUE);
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
    SortKeysIfDirty();
    keys.RemoveAll();
    for (const auto& item : m_itemsByKey)
        keys.Add(item->m_key);
}

BOOL CompressedBitmapCache::RemoveItem(const GUID& key)
{
    CSingleLock lock(&m_itemsLock, TRUE);
    const CompressedBitmapCacheItemPtr item = FindItem(key);
    if (!item)
        return FALSE;
    int byOffset = 0;
    int byKey = 0;
    CompressedBitmapCacheItemVectorSearch search;
    if (!search.SearchByOffset(TRUE, m_itemsByOffset, item->m_offset, byOffset) ||
        !search.SearchByKey(TRUE, m_itemsByKey, key, byKey))
        return FALSE;
    m_itemsByOffset.erase(m_itemsByOffset.begin() + byOffset);
    m_itemsByKey.erase(m_itemsByKey.begin() + byKey);
    if (m_freeSpaceValid)
        AddFreeSpace(item->m_offset, item->m_length);
    return TRUE;
}

std::vector<CompressedBitmapCache::FreeRange> CompressedBitmapCache::GetFreeRanges()
{
    CSingleLock lock(&m_itemsLock, TRUE);
    std::vector<FreeRange> ranges;
    const auto size = LONGLONG(GetSize());
    if (size == 0)
        return ranges;
    LONGLONG position = 0;
    for (const auto& item : m_itemsByOffset) {
        if (item->m_offset > position)
            ranges.push_back({position, item->m_offset - position});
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
}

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

void CompressedBitmapCache::TakeFreeSpace(LONGLONG offset, LONGLONG length)
{
    auto containing = m_freeByOffset.upper_bound(offset);
    if (containing == m_freeByOffset.begin()) {
        m_freeSpaceValid = false;
        return;
    }
    --containing;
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
    const auto best = m_freeByLength.lower_bound({length, LLONG_MIN});
    if (best == m_freeByLength.end())
        return FALSE;
    range = {best->second, length};
    return TRUE;
}

CompressedBitmapCacheItemPtr CompressedBitmapCache::AddItem(const GUID& key, const LtUserMemBitmap* bitmap,
                                                            const std::vector<BYTE>& data, int format)
{
    CSingleLock lock(&m_itemsLock, TRUE);
    const auto length = LONGLONG(data.size());
    if (!IsOpen() || !bitmap || length == 0)
        return nullptr;
    FreeRange range{};
    if (!FindFreeRange(length, range)) {
        const ULONGLONG growth = std::max<ULONGLONG>(GrowthStep, 2 * ULONGLONG(length));
        const BOOL grown = Grow(growth);
        m_freeSpaceValid = false;
        if (!grown || !FindFreeRange(length, range))
            return nullptr;
    }
    if (!WriteRange(*this, range.offset, data.data(), length))
        return nullptr;
    CompressedBitmapCacheItemPtr item = new CompressedBitmapCacheItem;
    item->m_key = key;
    item->m_offset = range.offset;
    item->m_length = length;
    item->m_format = format;
    item->m_size = CSize(bitmap->GetWidth(), bitmap->GetHeight());
    item->m_bitsPerPixel = bitmap->GetBitsPerPixel();
    InsertItem(item);
    return item;
}

BOOL CompressedBitmapCache::AddCompressed(const GUID& key, const LtUserMemBitmap* bitmap,
                                          const std::vector<BYTE>& data, int format)
{
    CSingleLock lock(&m_itemsLock, TRUE);
    return AddItem(key, bitmap, data, format) != nullptr;
}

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
        data.assign(bytes, bytes + packedLength);
        OCCompressor::Free(bytes);
        return true;
    });
    compressor->Destroy();
    return packed;
}

BOOL CompressedBitmapCache::Compact(BOOL checkLimit)
{
    CSingleLock lock(&m_itemsLock, TRUE);
    if (m_itemsByOffset.empty())
        return TRUE;
    const std::vector<FreeRange> ranges = GetFreeRanges();
    if (ranges.empty())
        return TRUE;
    const auto& last = m_itemsByOffset.back();
    if (ranges.front().offset > last->m_offset)
        return TRUE;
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
        return TRUE;
    if (checkLimit) {
        LONGLONG largest = 0;
        LONGLONG sum = 0;
        for (size_t i = 0; i + 1 < ranges.size(); ++i) {
            largest = std::max(largest, ranges[i].length);
            sum += ranges[i].length;
        }
        if (sum > 0 && m_contiguityLimit <= double(largest) / double(sum))
            return TRUE;
    }
    // Front to back through a buffer: the write position never passes the read position.
    CompressedBitmapCacheItems kept;
    std::vector<BYTE> buffer;
    LONGLONG writePosition = 0;
    for (const auto& item : m_itemsByOffset) {
        if (!ReadRange(*this, item->m_offset, item->m_length, buffer) ||
            !WriteRange(*this, writePosition, buffer.data(), item->m_length))
            continue;
        item->m_offset = writePosition;
        writePosition += item->m_length;
        kept.push_back(item);
    }
    m_itemsByOffset = kept;
    m_itemsByKey = kept;
    m_keyOrderDirty = TRUE;
    m_freeSpaceValid = false;
    return TRUE;
}

BOOL CompressedBitmapCache::Save(const CArray<GUID>& liveKeys)
{
    CSingleLock lock(&m_itemsLock, TRUE);
    if (!IsOpen())
        return FALSE;
    std::vector<GUID> live(liveKeys.GetData(), liveKeys.GetData() + liveKeys.GetSize());
    std::sort(live.begin(), live.end());
    std::vector<GUID> dead;
    for (const auto& item : m_itemsByOffset) {
        if (!std::binary_search(live.begin(), live.end(), item->m_key))
            dead.push_back(item->m_key);
    }
    for (const GUID& key : dead)
        RemoveItem(key);
    Compact(m_checkLimit);
    const ULONGLONG end =
        m_itemsByOffset.empty() ? 0 : ULONGLONG(m_itemsByOffset.back()->m_offset + m_itemsByOffset.back()->m_length);
    const ULONGLONG dataAreaSize = std::max(end, m_minimumFileSize);
    CompressedBitmapCacheHdr header;
    header.m_itemDimensions = m_itemDimensions;
    header.m_requestedDimensions = m_requestedDimensions;
    header.m_items = m_itemsByOffset;
    const CString path = GetPath();
    lock.Unlock();
    Close();
    return WriteSavedFile(path, path, dataAreaSize, header);
}

// The saved file is written beside the old one and replaces it only when it is complete, so an
// interrupted save leaves a file that either opens whole or is rebuilt.
BOOL CompressedBitmapCache::WriteSavedFile(const CString& source, const CString& target, ULONGLONG dataAreaSize,
                                           const CompressedBitmapCacheHdr& header)
{
    const CString temporary = target + CString(u".saving");
    bool written = false;
    try {
        CFile in;
        CFile out;
        if (in.Open(source, CFile::modeRead | CFile::shareDenyNone) &&
            out.Open(temporary, CFile::modeCreate | CFile::modeReadWrite)) {
            std::vector<BYTE> buffer(1 << 20);
            for (ULONGLONG left = dataAreaSize; left > 0;) {
                const UINT chunk = UINT(std::min<ULONGLONG>(left, buffer.size()));
                const UINT read = in.Read(buffer.data(), chunk);
                std::fill(buffer.begin() + read, buffer.begin() + chunk, BYTE(0));
                out.Write(buffer.data(), chunk);
                left -= chunk;
            }
            in.Close();
            written = header.Write(out) != FALSE;
            if (written)
                out.Flush();
            out.Close();
        }
    } catch (CException* e) {
        e->Delete();
        written = false;
    }
    if (!written || !MoveFileEx(temporary, target, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFile(temporary);
        return FALSE;
    }
    return TRUE;
}
