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
// The older index carries no dimensions, so a converted cache gets this side for both its item and
// its requested dimensions.
constexpr int kLegacyDimension = 160;

// Reads a little-endian value whatever the alignment: A0 00 00 00 gives 160. It does no bounds
// check, so the caller must have made sure that four bytes follow at.
int Int32At(const std::vector<BYTE>& bytes, size_t at)
{
    return int(DWORD(bytes[at]) | DWORD(bytes[at + 1]) << 8 | DWORD(bytes[at + 2]) << 16 | DWORD(bytes[at + 3]) << 24);
}

} // namespace

// Returns null for an entry that cannot be read, decoded or compressed again. Appending to
// dataArea is the last step, so a failed entry leaves no bytes behind and the caller simply goes
// on without that thumbnail.
CompressedBitmapCacheItemPtr CompressedBitmapCache::ConvertLegacyItem(MemoryMappedFile& olderFile,
                                                                      const LegacyCompressedBitmapCacheHdr& olderIndex,
                                                                      size_t i, std::vector<BYTE>& dataArea)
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
    // Only the low 32 bits count, so the UINT cast below loses nothing. The subtraction cannot
    // wrap, as at least 156 bytes were read: an entry of 1000 bytes has room for at most 844
    // packed ones.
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
    // A failed decompression is tried once more. A pixel buffer too long for a UINT skips the
    // loop, which leaves unpacked false and drops the entry after the bitmap and the compressor
    // were released.
    for (int attempt = 0; attempt < 2 && !unpacked && handle->bufferLength <= UINT_MAX; ++attempt)
        unpacked = compressor->Decompress(bytes.data() + kLegacyHeaderBytes, UINT(packed), handle->data,
                                          UINT(handle->bufferLength)) != FALSE;
    bitmap->Unlock();
    compressor->Destroy();
    std::vector<BYTE> data;
    int format = 0;
    if (!unpacked || !CompressThumbnail(bitmap, data, format) || data.empty())
        return nullptr;
    CompressedBitmapCacheItemPtr item = new CompressedBitmapCacheItem;
    item->m_key = olderIndex.m_keys[i];
    // Taken before the bytes are appended, so thumbnails lie end to end in ascending offsets, as
    // IsConsistent demands. Lengths of 300 and 500 give offsets 0 and 300, and the next one starts
    // at 800.
    item->m_offset = LONGLONG(dataArea.size());
    item->m_length = LONGLONG(data.size());
    item->m_format = format;
    item->m_size = CSize(width, height);
    item->m_bitsPerPixel = bitsPerPixel;
    dataArea.insert(dataArea.end(), data.begin(), data.end());
    return item;
}

BOOL CompressedBitmapCache::ConvertLegacyFormat(const CString& path)
{
    LegacyCompressedBitmapCacheHdr olderIndex;
    if (!olderIndex.Read(path))
        return FALSE;
    MTMemoryMappedFile olderFile;
    if (!olderFile.Open(path))
        return FALSE;
    m_itemDimensions = m_requestedDimensions = CSize(kLegacyDimension, kLegacyDimension);
    CompressedBitmapCacheHdr header;
    header.m_itemDimensions = m_itemDimensions;
    header.m_requestedDimensions = m_requestedDimensions;
    std::vector<BYTE> dataArea;
    for (size_t i = 0; i < olderIndex.m_keys.size(); ++i) {
        if (CompressedBitmapCacheItemPtr item = ConvertLegacyItem(olderFile, olderIndex, i, dataArea))
            header.m_items.push_back(item);
    }
    // Everything needed is in dataArea by now. The mapping has to go first, because Windows does
    // not let a file be replaced while it is mapped.
    olderFile.Close();
    // The converted cache replaces the old file whole, so a crash leaves one or the other.
    dataArea.resize(size_t(std::max<ULONGLONG>(dataArea.size(), m_minimumFileSize)));
    std::vector<BYTE> tail;
    // The index offset is the padded size, not the end of the last thumbnail: 300 bytes of
    // thumbnails with a minimum of 1024 put the index at 1024. The path is not touched if the
    // index cannot be built.
    const BOOL written = header.WriteTail(dataArea.size(), tail) && ReplaceWholeFile(path, [&](const WriteBytes& write) {
        return write(dataArea.data(), dataArea.size()) && write(tail.data(), tail.size());
    });
    return written && OpenCache(path);
}
