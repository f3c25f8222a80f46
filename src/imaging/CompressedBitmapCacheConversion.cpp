// Conversion of a thumbnail cache file of the older format into the current one, in place.
#include "outside/common/CompressionFile.h"
#include "platform/core/FileSystem.h"
#include "platform/imaging/RasterBitmap.h"
#include "src/imaging/CompressedBitmapCache.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <algorithm>
#include <climits>

namespace {

// The older entries begin with a bitmap header of this many bytes.
constexpr size_t kLegacyHeaderBytes = 156;
constexpr int kLegacyDimension = 160;

int Int32At(const std::vector<BYTE>& bytes, size_t at)
{
    return int(DWORD(bytes[at]) | DWORD(bytes[at + 1]) << 8 | DWORD(bytes[at + 2]) << 16 | DWORD(bytes[at + 3]) << 24);
}

} // namespace

CompressedBitmapCacheItemPtr CompressedBitmapCache::ConvertLegacyItem(MemoryMappedFile& olderFile,
                                                                      const LegacyCompressedBitmapCacheHdr& olderIndex,
                                                                      size_t i)
{
    const auto& range = olderIndex.m_ranges[i];
    Kernel::CPtr<MemoryMappedView> view;
    view.Attach(olderFile.MapView(range.offset, range.length));
    std::vector<BYTE> bytes(size_t(range.length));
    if (!view || !view->Read(bytes.data(), range.length) || bytes.size() < kLegacyHeaderBytes)
        return nullptr;
    view = nullptr;
    const int width = Int32At(bytes, 8);
    const int height = Int32At(bytes, 12);
    const int bitsPerPixel = Int32At(bytes, 16);
    const int perspective = Int32At(bytes, 44);
    const int order = Int32At(bytes, 48);
    // Only what a thumbnail can be is decoded; the rest is damage.
    if (width <= 0 || height <= 0 || width > CompressedBitmapCacheHdr::MaxThumbnailSide ||
        height > CompressedBitmapCacheHdr::MaxThumbnailSide || (bitsPerPixel != 24 && bitsPerPixel != 32) ||
        (order != Imaging::kOrderRGB && order != Imaging::kOrderBGR) ||
        (perspective != Imaging::kTopLeft && perspective != Imaging::kBottomLeft))
        return nullptr;
    const ULONGLONG packed = ULONGLONG(olderIndex.m_packedLengths[i]) & 0xFFFFFFFFull;
    if (packed > bytes.size() - kLegacyHeaderBytes)
        return nullptr;
    Kernel::CPtr<LtUserMemBitmap> bitmap = new LtUserMemBitmap;
    if (!bitmap->Create(CSize(width, height), bitsPerPixel, order, perspective))
        return nullptr;
    OCCompressor* compressor = OCCompressor::Create(2, 2);
    if (!compressor)
        return nullptr;
    LtBitmapHandle* handle = bitmap->GetHandle();
    bitmap->Lock();
    bool unpacked = false;
    for (int attempt = 0; attempt < 2 && !unpacked && handle->bufferLength <= UINT_MAX; ++attempt)
        unpacked = compressor->Decompress(bytes.data() + kLegacyHeaderBytes, UINT(packed), handle->data,
                                          UINT(handle->bufferLength)) != FALSE;
    bitmap->Unlock();
    compressor->Destroy();
    std::vector<BYTE> data;
    int format = 0;
    if (!unpacked || !CompressThumbnail(bitmap, data, format))
        return nullptr;
    return AddItem(olderIndex.m_keys[i], bitmap, data, format);
}

BOOL CompressedBitmapCache::ConvertLegacyFormat(const CString& path)
{
    LegacyCompressedBitmapCacheHdr olderIndex;
    if (!olderIndex.Read(path))
        return FALSE;
    MTMemoryMappedFile olderFile;
    if (!olderFile.Open(path))
        return FALSE;
    // Beside the old file, so that the finished cache replaces it by a rename.
    const CString converted = path + CString(u".converting");
    if (!Create(converted, m_minimumFileSize))
        return FALSE;
    {
        CSingleLock lock(&m_itemsLock, TRUE);
        m_itemDimensions = m_requestedDimensions = CSize(kLegacyDimension, kLegacyDimension);
        for (size_t i = 0; i < olderIndex.m_keys.size(); ++i)
            ConvertLegacyItem(olderFile, olderIndex, i);
    }
    CompressedBitmapCacheHdr header;
    header.m_itemDimensions = m_itemDimensions;
    header.m_requestedDimensions = m_requestedDimensions;
    ULONGLONG end = 0;
    {
        CSingleLock lock(&m_itemsLock, TRUE);
        header.m_items = m_itemsByOffset;
        if (!m_itemsByOffset.empty())
            end = ULONGLONG(m_itemsByOffset.back()->m_offset + m_itemsByOffset.back()->m_length);
    }
    SetDeleteOnClose(FALSE);
    Close();
    olderFile.Close();
    const BOOL written = WriteSavedFile(converted, path, std::max(end, m_minimumFileSize), header);
    DeleteFile(converted);
    return written && OpenCache(path);
}
