#pragma once
// The bytes of a thumbnail cache file: its index records, the index itself, the trailer that
// locates it, and the index of the older format that is converted on opening.
#include "outside/kernel/RefCount.h"
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Guid.h"
#include "platform/core/Object.h"
#include "src/base/ArraySort.h"

#include <vector>

class CArchive;
class CFile;
class CompressedBitmapCache;
class LtUserMemBitmap;

// One thumbnail of the cache: where its compressed bytes lie and what they decode to.
class CompressedBitmapCacheItem : public Kernel::CRefCount, public CObject {
    DECLARE_SERIAL(CompressedBitmapCacheItem)
public:
    enum Format { FormatJpeg = 1, FormatCompressed = 2 };

    CompressedBitmapCacheItem() = default;
    void Serialize(CArchive& ar) override;

    // A new bitmap with the decoded thumbnail, or null.
    Kernel::CPtr<LtUserMemBitmap> GetBitmap() const;

    CompressedBitmapCache* m_cache = nullptr;
    GUID m_key{};
    LONGLONG m_offset = 0;
    LONGLONG m_length = 0;
    int m_format = FormatJpeg;
    CSize m_size{0, 0};
    int m_bitsPerPixel = 0;
    // Whether the index on disk lists this thumbnail at its range (not stored in the file).
    bool m_stored = false;
};

using CompressedBitmapCacheItemPtr = Kernel::CPtr<CompressedBitmapCacheItem>;
using CompressedBitmapCacheItems = std::vector<CompressedBitmapCacheItemPtr>;

// The index of a saved cache file: the dimension pairs and the records in offset order.
class CompressedBitmapCacheHdr {
public:
    CompressedBitmapCacheHdr();
    virtual ~CompressedBitmapCacheHdr() = default;
    virtual void Serialize(CArchive& ar);

    // Reads the index of the file at path; FALSE when it is not a whole, consistent cache.
    // With tail, the bytes that follow the data area come back too.
    BOOL Read(const CString& path, std::vector<BYTE>* tail = nullptr);
    // Reads the index from the bytes of a whole cache file.
    BOOL ReadBytes(const BYTE* bytes, ULONGLONG length);
    // Reads the index from the bytes that follow the data area, trailer included, as the
    // cache keeps them beside its file; the header offset may lie beyond that file's end.
    BOOL ReadTail(const BYTE* bytes, ULONGLONG length);
    // Appends the index stream, the header offset and the marker at the end of file.
    BOOL Write(CFile& file) const;
    // The bytes that follow a data area of headerOffset bytes: index stream, offset, marker.
    BOOL WriteTail(ULONGLONG headerOffset, std::vector<BYTE>& tail) const;
    // Points a tail WriteTail made at the end of a data area of another size.
    static void MoveTail(std::vector<BYTE>& tail, ULONGLONG headerOffset);

    CSize m_itemDimensions;
    CSize m_requestedDimensions;
    CompressedBitmapCacheItems m_items;
    // Where the data area ends in the file that was read.
    ULONGLONG m_headerOffset = 0;

    static const GUID Marker;
    // Sides of a stored thumbnail and of the dimension pairs beyond this are damage.
    static constexpr int MaxThumbnailSide = 4096;
    // Index streams longer than this are not read into memory.
    static constexpr ULONGLONG MaxIndexBytes = 256ull << 20;
    // Files are mapped whole, so data areas stay below 4 GiB.
    static constexpr ULONGLONG MaxDataAreaBytes = 0xFFFFFFFFull;
    static constexpr int DefaultDimension = 80;

private:
    BOOL ParseIndex(const BYTE* stream, ULONGLONG length, ULONGLONG headerOffset);
    BOOL IsConsistent(ULONGLONG dataAreaEnd) const;
};

// The index of an older cache file, read only to convert it.
class LegacyCompressedBitmapCacheHdr {
public:
    struct Range {
        LONGLONG offset;
        LONGLONG length;
    };

    virtual ~LegacyCompressedBitmapCacheHdr() = default;
    // FALSE when the file is not of the older format or its index does not fit the file.
    BOOL Read(const CString& path);
    BOOL ReadBytes(const BYTE* bytes, ULONGLONG length);

    int m_version = 2;
    std::vector<GUID> m_keys;
    std::vector<Range> m_ranges;
    std::vector<LONGLONG> m_packedLengths;
    CSize m_itemDimensions{160, 160};

    static const GUID Marker;
    // Older indexes longer than this are not read.
    static constexpr ULONGLONG MaxIndexBytes = 256ull << 20;

private:
    BOOL ParseIndex(const BYTE* tail, ULONGLONG tailLength, ULONGLONG fileLength);
};

// Comparators of the cache's two item lists; with no order chosen both comparisons answer true.
enum class CompressedBitmapCacheItemOrder { None, Key, Offset };

class CompressedBitmapCacheItemVectorSearch : public VectorSearch<CompressedBitmapCacheItemPtr> {
public:
    BOOL SearchByKey(BOOL ascending, const CompressedBitmapCacheItems& items, const GUID& key, int& result);
    BOOL SearchByOffset(BOOL ascending, const CompressedBitmapCacheItems& items, LONGLONG offset, int& result);
    BOOL IsLess(const CompressedBitmapCacheItemPtr& element) override;
    BOOL IsGreater(const CompressedBitmapCacheItemPtr& element) override;

private:
    CompressedBitmapCacheItemOrder m_mode = CompressedBitmapCacheItemOrder::None;
    GUID m_key{};
    LONGLONG m_offset = 0;
};

class CompressedBitmapCacheItemVectorInsertionSearch : public VectorInsertionSearch<CompressedBitmapCacheItemPtr> {
public:
    BOOL SearchByKey(BOOL ascending, const CompressedBitmapCacheItems& items, const GUID& key, int& result);
    BOOL SearchByOffset(BOOL ascending, const CompressedBitmapCacheItems& items, LONGLONG offset, int& result);
    BOOL IsLess(const CompressedBitmapCacheItemPtr& element) override;
    BOOL IsGreater(const CompressedBitmapCacheItemPtr& element) override;

private:
    CompressedBitmapCacheItemOrder m_mode = CompressedBitmapCacheItemOrder::None;
    GUID m_key{};
    LONGLONG m_offset = 0;
};

class CompressedBitmapCacheItemVectorSort : public VectorSort<CompressedBitmapCacheItemPtr> {
public:
    void SortByKey(BOOL ascending, CompressedBitmapCacheItems& items);
    void SortByOffset(BOOL ascending, CompressedBitmapCacheItems& items);
    BOOL IsLess(const CompressedBitmapCacheItemPtr& a, const CompressedBitmapCacheItemPtr& b) override;
    BOOL IsGreater(const CompressedBitmapCacheItemPtr& a, const CompressedBitmapCacheItemPtr& b) override;

private:
    CompressedBitmapCacheItemOrder m_mode = CompressedBitmapCacheItemOrder::None;
};
