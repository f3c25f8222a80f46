/*
 * Reads and writes the index at the end of a thumbnail cache file, in the current format and, for
 * reading only, in the older one. A current file ends in a compressed archive stream and a trailer
 * with the stream's offset and a marker, so reading starts at the end: marker, offset, bounds,
 * then unpacking and a check of the records. The older format keeps plain fixed-width entries and
 * finds them by their distance from the end. A failed read leaves no entries behind, while an
 * empty file counts as a valid cache without thumbnails. The comparisons at the end let items be
 * searched and sorted by key or by offset.
 */
#include "src/imaging/CompressedBitmapCacheFile.h"

#include "outside/common/CompressionFile.h"
#include "outside/common/SerializeSchema.h"
#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "platform/core/Exceptions.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_SERIAL(CompressedBitmapCacheItem, CObject, VERSIONABLE_SCHEMA | 1)

const GUID CompressedBitmapCacheHdr::Marker = {0x88F6A55D, 0x8110, 0x400F, {0x84, 0x9A, 0x85, 0xB7, 0x47, 0xDE, 0xB4, 0x34}};
const GUID LegacyCompressedBitmapCacheHdr::Marker = {
    0x7E20D6AF, 0xC562, 0x445E, {0x8E, 0x78, 0xCD, 0xF2, 0x45, 0xA3, 0x03, 0x82}};

namespace {

constexpr UINT kIndexBlockSize = 524288;
constexpr int kArchiveBuffer = 4096;
// Leads the stream. Raise it when the layout in Serialize changes, and keep the branches there
// that read lower versions.
constexpr int kIndexVersion = 2;
constexpr int kLegacyDimension = 160;
// Eight bytes for the index offset, lowest byte first, then the 16 of the marker.
constexpr int kTrailerBytes = 24;
// Version, distance to the index and marker.
constexpr int kLegacyTrailerBytes = 28;
constexpr int kMarkerBytes = 16;
// Records in one index at most; far more than an album holds.
constexpr int kMaxRecords = 16 << 20;
// The smallest a record can take in the stream: tag, schema, key, range, format, size, depth.
constexpr ULONGLONG kMinRecordBytes = 2 + 4 + 16 + 16 + 4 + 8 + 4;

// Writes the first three fields lowest byte first, so the marker on disk does not depend on how a
// GUID lies in memory: a Data2 of 0x8110 becomes 10 81.
void GuidToBytes(const GUID& guid, BYTE* out)
{
    for (int i = 0; i < 4; ++i)
        out[i] = BYTE(guid.Data1 >> (8 * i));
    out[4] = BYTE(guid.Data2);
    out[5] = BYTE(guid.Data2 >> 8);
    out[6] = BYTE(guid.Data3);
    out[7] = BYTE(guid.Data3 >> 8);
    std::memcpy(out + 8, guid.Data4, 8);
}

// Starts at the highest byte and shifts the others in below it, so 00 04 followed by six zero
// bytes gives 1024.
ULONGLONG ReadU64(const BYTE* bytes)
{
    ULONGLONG value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

DWORD ReadU32(const BYTE* bytes)
{
    return DWORD(bytes[0]) | DWORD(bytes[1]) << 8 | DWORD(bytes[2]) << 16 | DWORD(bytes[3]) << 24;
}

// end points just past the last byte, and the 16 bytes before it must be readable. Callers compare
// the length with the trailer size first.
bool HasMarker(const BYTE* end, const GUID& marker)
{
    BYTE expected[kMarkerBytes];
    GuidToBytes(marker, expected);
    return std::memcmp(end - kMarkerBytes, expected, kMarkerBytes) == 0;
}

// Goes field by field in the same order both ways. A key cut short throws, which ParseIndex turns
// into a failed read.
void SerializeKey(CArchive& ar, GUID& key)
{
    if (ar.IsStoring()) {
        ar << DWORD(key.Data1) << WORD(key.Data2) << WORD(key.Data3);
        ar.Write(key.Data4, 8);
    } else {
        DWORD data1 = 0;
        WORD data2 = 0;
        WORD data3 = 0;
        ar >> data1 >> data2 >> data3;
        key.Data1 = data1;
        key.Data2 = data2;
        key.Data3 = data3;
        if (ar.Read(key.Data4, 8) != 8)
            AfxThrowArchiveException(CArchiveException::endOfFile);
    }
}

bool IsSide(LONG side)
{
    return side > 0 && side <= CompressedBitmapCacheHdr::MaxThumbnailSide;
}

} // namespace

// The order of the fields is the file format, so both branches must change together. m_stored is
// not part of it; ParseIndex sets that flag.
void CompressedBitmapCacheItem::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, 1);
    SerializeKey(ar, m_key);
    if (ar.IsStoring()) {
        ar << m_offset << m_length << m_format << int(m_size.cx) << int(m_size.cy) << m_bitsPerPixel;
    } else {
        int width = 0;
        int height = 0;
        ar >> m_offset >> m_length >> m_format >> width >> height >> m_bitsPerPixel;
        m_size = CSize(width, height);
    }
}

CompressedBitmapCacheHdr::CompressedBitmapCacheHdr()
    : m_itemDimensions(DefaultDimension, DefaultDimension), m_requestedDimensions(DefaultDimension, DefaultDimension)
{
}

// The stream holds version, count, records and then four dimensions. Loading appends to m_items,
// so the callers clear it first, and damage is reported by throwing.
void CompressedBitmapCacheHdr::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kIndexVersion << int(m_items.size());
        for (const auto& item : m_items)
            ar.WriteObject(item.GetPtr());
        ar << int(m_itemDimensions.cx) << int(m_itemDimensions.cy) << int(m_requestedDimensions.cx)
           << int(m_requestedDimensions.cy);
        return;
    }
    int version = 0;
    int count = 0;
    ar >> version >> count;
    // A negative count would turn into a huge size in the reserve below, so it is refused before
    // any memory is asked for.
    if (count < 0 || count > kMaxRecords)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // Each record takes at least 54 bytes, so a count of 1000 stands for 54,000 bytes or more of
    // stream. This comes before the reserve so that a damaged count does not get to size the
    // allocation first.
    ar.RequireBytes(ULONGLONG(count), kMinRecordBytes);
    m_items.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        CObject* object = ar.ReadObject(RUNTIME_CLASS(CompressedBitmapCacheItem));
        // A null object is passed over, so m_items can end up shorter than count.
        if (object)
            m_items.emplace_back(static_cast<CompressedBitmapCacheItem*>(object));
    }
    // Version 1 ends after the records; its dimensions are taken to be 160 by 160.
    if (version > 1) {
        int dimensions[4] = {};
        for (int& dimension : dimensions)
            ar >> dimension;
        m_itemDimensions = CSize(dimensions[0], dimensions[1]);
        m_requestedDimensions = CSize(dimensions[2], dimensions[3]);
    } else {
        m_itemDimensions = m_requestedDimensions = CSize(kLegacyDimension, kLegacyDimension);
    }
}

// tailRead receives the raw index with its trailer, and only after the index has parsed. On
// failure, and for an empty file, it keeps what it held before.
BOOL CompressedBitmapCacheHdr::Read(const CString& path, std::vector<BYTE>* tailRead)
{
    m_items.clear();
    m_headerOffset = 0;
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone))
            return FALSE;
        const ULONGLONG length = file.GetLength();
        if (length == 0)
            return TRUE;
        if (length < kTrailerBytes)
            return FALSE;
        BYTE trailer[kTrailerBytes];
        file.Seek(LONGLONG(length - kTrailerBytes), CFile::begin);
        if (file.Read(trailer, kTrailerBytes) != kTrailerBytes || !HasMarker(trailer + kTrailerBytes, Marker))
            return FALSE;
        const ULONGLONG headerOffset = ReadU64(trailer);
        // The first comparison keeps the subtraction in the second from wrapping. In a file of
        // 2000 bytes the offset can be 1976 at most, and an offset of 1024 makes a tail of 976
        // bytes.
        if (headerOffset > length - kTrailerBytes || length - headerOffset > MaxIndexBytes)
            return FALSE;
        std::vector<BYTE> tail(size_t(length - headerOffset));
        file.Seek(LONGLONG(headerOffset), CFile::begin);
        if (file.Read(tail.data(), UINT(tail.size())) != tail.size())
            return FALSE;
        file.Close();
        if (!ParseIndex(tail.data(), tail.size(), headerOffset))
            return FALSE;
        if (tailRead)
            tailRead->swap(tail);
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        m_items.clear();
        return FALSE;
    }
}

// Makes the same checks as Read on a file already in memory. bytes must start at the file's first
// byte, because the stored offset counts from there.
BOOL CompressedBitmapCacheHdr::ReadBytes(const BYTE* bytes, ULONGLONG length)
{
    m_items.clear();
    m_headerOffset = 0;
    if (length == 0)
        return TRUE;
    if (!bytes || length < kTrailerBytes || !HasMarker(bytes + length, Marker))
        return FALSE;
    const ULONGLONG headerOffset = ReadU64(bytes + length - kTrailerBytes);
    if (headerOffset > length - kTrailerBytes || length - headerOffset > MaxIndexBytes)
        return FALSE;
    return ParseIndex(bytes + headerOffset, length - headerOffset, headerOffset);
}

// Here bytes begin at the index itself, so the stored offset is no position in the buffer. It
// serves only as the end of the data area that the records must fit, and is therefore held against
// MaxDataAreaBytes instead of length.
BOOL CompressedBitmapCacheHdr::ReadTail(const BYTE* bytes, ULONGLONG length)
{
    m_items.clear();
    m_headerOffset = 0;
    if (!bytes || length < kTrailerBytes || length > MaxIndexBytes || !HasMarker(bytes + length, Marker))
        return FALSE;
    const ULONGLONG headerOffset = ReadU64(bytes + length - kTrailerBytes);
    if (headerOffset > MaxDataAreaBytes)
        return FALSE;
    return ParseIndex(bytes, length, headerOffset);
}

// length includes the trailer, and the callers have held it to MaxIndexBytes before the cast to
// UINT. The const_cast is there because the memory file takes a writable pointer, though it is
// only read.
BOOL CompressedBitmapCacheHdr::ParseIndex(const BYTE* stream, ULONGLONG length, ULONGLONG headerOffset)
{
    m_items.clear();
    try {
        CMemFile memory(const_cast<BYTE*>(stream), UINT(length));
        OCCompressionFile compressed(&memory, FALSE, kIndexBlockSize);
        if (!compressed.Open(CFile::modeRead))
            return FALSE;
        CArchive ar(&compressed, CArchive::load, kArchiveBuffer);
        Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        m_items.clear();
        return FALSE;
    }
    // One bad record rejects the whole index. m_headerOffset is set only past this point, so it
    // stays 0 after a failure.
    if (!IsConsistent(headerOffset)) {
        m_items.clear();
        return FALSE;
    }
    m_headerOffset = headerOffset;
    // These records came from an index on disk, so they are marked as listed there.
    for (const auto& item : m_items)
        item->m_stored = true;
    return TRUE;
}

// Records must describe thumbnails that lie inside the data area without overlapping, in
// offset order, with sizes a thumbnail can have; anything else is a damaged file.
BOOL CompressedBitmapCacheHdr::IsConsistent(ULONGLONG dataAreaEnd) const
{
    if (!IsSide(m_itemDimensions.cx) || !IsSide(m_itemDimensions.cy) || !IsSide(m_requestedDimensions.cx) ||
        !IsSide(m_requestedDimensions.cy))
        return FALSE;
    // The end of the previous record. Gaps are allowed and overlaps are not: after a record
    // covering 0 to 300, the next may start at 300 or 400 but not at 250.
    ULONGLONG position = 0;
    for (const auto& item : m_items) {
        // The length is compared with dataAreaEnd before it is subtracted from it. With an end of
        // 1024, a length of 2000 fails there instead of wrapping the subtraction to a huge limit.
        if (item->m_offset < 0 || item->m_length <= 0 || ULONGLONG(item->m_offset) < position ||
            ULONGLONG(item->m_length) > dataAreaEnd || ULONGLONG(item->m_offset) > dataAreaEnd - ULONGLONG(item->m_length))
            return FALSE;
        if (item->m_format != CompressedBitmapCacheItem::FormatJpeg &&
            item->m_format != CompressedBitmapCacheItem::FormatCompressed)
            return FALSE;
        if (!IsSide(item->m_size.cx) || !IsSide(item->m_size.cy) || item->m_bitsPerPixel <= 0 ||
            item->m_bitsPerPixel > 32)
            return FALSE;
        // Cannot overflow, as the sum was just shown to be no more than dataAreaEnd.
        position = ULONGLONG(item->m_offset + item->m_length);
    }
    return TRUE;
}

// Appends the index, so the file must end exactly where its data area ends: that length is stored
// as the index offset and becomes the limit for every record when the file is read.
BOOL CompressedBitmapCacheHdr::Write(CFile& file) const
{
    try {
        const ULONGLONG headerOffset = file.SeekToEnd();
        std::vector<BYTE> tail;
        if (!WriteTail(headerOffset, tail))
            return FALSE;
        file.Write(tail.data(), UINT(tail.size()));
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

// Changes only the eight offset bytes of a finished tail. Records count their offsets from the
// start of the file, so the same index can go behind a larger data area without being built again.
// An offset of 1024 is written as 00 04 and six zeros.
void CompressedBitmapCacheHdr::MoveTail(std::vector<BYTE>& tail, ULONGLONG headerOffset)
{
    if (tail.size() < kTrailerBytes)
        return;
    BYTE* trailer = tail.data() + tail.size() - kTrailerBytes;
    for (int i = 0; i < 8; ++i)
        trailer[i] = BYTE(headerOffset >> (8 * i));
}

// The tail is the compressed stream plus 24 bytes: a stream of 500 bytes gives 524, with the
// offset at 500 and the marker at 508. The records are not checked here, so they must already be
// in offset order and clear of each other, or reading refuses the file.
BOOL CompressedBitmapCacheHdr::WriteTail(ULONGLONG headerOffset, std::vector<BYTE>& tail) const
{
    tail.clear();
    try {
        // Grown in large steps: the index of a large cache runs to megabytes.
        CMemFile memory(1u << 20);
        {
            OCCompressionFile compressed(&memory, FALSE, kIndexBlockSize);
            if (!compressed.Open(CFile::modeWrite))
                return FALSE;
            CArchive ar(&compressed, CArchive::store, kArchiveBuffer);
            // Serialize serves both directions and so is not const; when storing it leaves the
            // header unchanged.
            const_cast<CompressedBitmapCacheHdr*>(this)->Serialize(ar);
            // The order matters: closing the archive passes its buffered bytes to the compressor,
            // and closing the compressor finishes the stream in memory. The length is taken only
            // after both, or the end of the index would be missing.
            ar.Close();
            compressed.Close();
        }
        const auto streamLength = size_t(memory.GetLength());
        tail.resize(streamLength + kTrailerBytes);
        memory.SeekToBegin();
        if (memory.Read(tail.data(), UINT(streamLength)) != streamLength)
            return FALSE;
        GuidToBytes(Marker, tail.data() + streamLength + 8);
        MoveTail(tail, headerOffset);
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        tail.clear();
        return FALSE;
    }
}

// The keys, ranges and packed lengths it fills belong together by position, so a failure clears
// all three.
BOOL LegacyCompressedBitmapCacheHdr::Read(const CString& path)
{
    m_version = 2;
    m_keys.clear();
    m_ranges.clear();
    m_packedLengths.clear();
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone))
            return FALSE;
        const ULONGLONG length = file.GetLength();
        if (length == 0)
            return TRUE;
        if (length < kLegacyTrailerBytes)
            return FALSE;
        BYTE trailer[kLegacyTrailerBytes];
        file.Seek(LONGLONG(length - kLegacyTrailerBytes), CFile::begin);
        if (file.Read(trailer, kLegacyTrailerBytes) != kLegacyTrailerBytes ||
            !HasMarker(trailer + kLegacyTrailerBytes, Marker))
            return FALSE;
        // Only the index is read, once its distance from the end fits the file.
        const ULONGLONG distance = ReadU64(trailer + 4);
        // The least distance is 32: the trailer and the four bytes of the count. ParseIndex relies
        // on it when it reads the count and subtracts both sizes.
        if (distance < kLegacyTrailerBytes + 4 || distance > length || distance > MaxIndexBytes)
            return FALSE;
        std::vector<BYTE> tail(static_cast<size_t>(distance));
        file.Seek(LONGLONG(length - distance), CFile::begin);
        if (file.Read(tail.data(), UINT(tail.size())) != tail.size())
            return FALSE;
        // The full file length goes along because entry ranges are measured against the whole
        // file, not the tail.
        return ParseIndex(tail.data(), tail.size(), length);
    } catch (CException* e) {
        e->Delete();
        m_keys.clear();
        m_ranges.clear();
        m_packedLengths.clear();
        return FALSE;
    }
}

BOOL LegacyCompressedBitmapCacheHdr::ReadBytes(const BYTE* bytes, ULONGLONG length)
{
    m_version = 2;
    m_keys.clear();
    m_ranges.clear();
    m_packedLengths.clear();
    if (length == 0)
        return TRUE;
    if (!bytes || length < kLegacyTrailerBytes || !HasMarker(bytes + length, Marker))
        return FALSE;
    // The distance follows the four version bytes, so it starts 24 bytes before the end of the
    // 28-byte trailer.
    const ULONGLONG distance = ReadU64(bytes + length - 24);
    if (distance < kLegacyTrailerBytes + 4 || distance > length || distance > MaxIndexBytes)
        return FALSE;
    return ParseIndex(bytes + (length - distance), distance, length);
}

// tail holds the last bytes of the file from the index to the end, trailer included.
BOOL LegacyCompressedBitmapCacheHdr::ParseIndex(const BYTE* tail, ULONGLONG tailLength, ULONGLONG fileLength)
{
    // Needed before the entries are walked, because the version decides how wide they are.
    m_version = int(ReadU32(tail + tailLength - kLegacyTrailerBytes));
    const ULONGLONG count = ReadU32(tail);
    // 52 bytes, or 60 below version 2, whose entries have one more 8-byte field.
    const ULONGLONG entryBytes = 4 + 16 + 8 + 8 + (m_version < 2 ? 8 : 0) + 8 + 8;
    // Dividing the room avoids a product of count and size. A tail of 188 bytes leaves 156 for
    // entries, so at version 2 a count of 3 passes and 4 fails.
    if (count > (tailLength - kLegacyTrailerBytes - 4) / entryBytes)
        return FALSE;
    const BYTE* entry = tail + 4;
    for (ULONGLONG i = 0; i < count; ++i, entry += entryBytes) {
        GUID key{};
        key.Data1 = ReadU32(entry + 4);
        key.Data2 = WORD(entry[8] | entry[9] << 8);
        key.Data3 = WORD(entry[10] | entry[11] << 8);
        std::memcpy(key.Data4, entry + 12, 8);
        // The key fills bytes 4 to 19 of the entry; the length follows at 20 and the offset at 28.
        const BYTE* field = entry + 20;
        const auto entryLength = LONGLONG(ReadU64(field));
        const auto offset = LONGLONG(ReadU64(field + 8));
        // Steps over length, offset and the unused fields to the packed length, the last 8 bytes
        // of the entry: at 44 of 52, or at 52 of 60 below version 2.
        field += 16 + (m_version < 2 ? 8 : 0) + 8;
        // Not checked here; ConvertLegacyItem compares it with the bytes the entry really has.
        const auto packed = LONGLONG(ReadU64(field));
        if (offset < 0 || entryLength < 0 || ULONGLONG(entryLength) > fileLength ||
            ULONGLONG(offset) > fileLength - ULONGLONG(entryLength)) {
            m_keys.clear();
            m_ranges.clear();
            m_packedLengths.clear();
            return FALSE;
        }
        m_keys.push_back(key);
        m_ranges.push_back({offset, entryLength});
        m_packedLengths.push_back(packed);
    }
    return TRUE;
}

namespace {

using Order = CompressedBitmapCacheItemOrder;

// Key and offset both come in, and order picks the one that counts. Equal values are neither below
// nor above.
BOOL IsBelow(Order order, const CompressedBitmapCacheItem& a, const GUID& key, LONGLONG offset)
{
    return order == Order::Key ? a.m_key < key : order == Order::Offset ? a.m_offset < offset : TRUE;
}

BOOL IsAbove(Order order, const CompressedBitmapCacheItem& a, const GUID& key, LONGLONG offset)
{
    return order == Order::Key ? a.m_key > key : order == Order::Offset ? a.m_offset > offset : TRUE;
}

} // namespace

// The comparison callbacks receive only an element, so the order and the wanted value are kept in
// the object before Search runs. One object can therefore serve only one search at a time.
BOOL CompressedBitmapCacheItemVectorSearch::SearchByKey(BOOL ascending, const CompressedBitmapCacheItems& items,
                                                        const GUID& key, int& result)
{
    m_mode = Order::Key;
    m_key = key;
    return Search(ascending, items, result);
}

BOOL CompressedBitmapCacheItemVectorSearch::SearchByOffset(BOOL ascending, const CompressedBitmapCacheItems& items,
                                                           LONGLONG offset, int& result)
{
    m_mode = Order::Offset;
    m_offset = offset;
    return Search(ascending, items, result);
}

BOOL CompressedBitmapCacheItemVectorSearch::IsLess(const CompressedBitmapCacheItemPtr& element)
{
    return IsBelow(m_mode, *element, m_key, m_offset);
}

BOOL CompressedBitmapCacheItemVectorSearch::IsGreater(const CompressedBitmapCacheItemPtr& element)
{
    return IsAbove(m_mode, *element, m_key, m_offset);
}

// Keeps its order and value in the object like the plain search. Both compare through IsBelow and
// IsAbove, so a place found for insertion agrees with what a later lookup expects.
BOOL CompressedBitmapCacheItemVectorInsertionSearch::SearchByKey(BOOL ascending, const CompressedBitmapCacheItems& items,
                                                                 const GUID& key, int& result)
{
    m_mode = Order::Key;
    m_key = key;
    return Search(ascending, items, result);
}

BOOL CompressedBitmapCacheItemVectorInsertionSearch::SearchByOffset(BOOL ascending,
                                                                    const CompressedBitmapCacheItems& items,
                                                                    LONGLONG offset, int& result)
{
    m_mode = Order::Offset;
    m_offset = offset;
    return Search(ascending, items, result);
}

BOOL CompressedBitmapCacheItemVectorInsertionSearch::IsLess(const CompressedBitmapCacheItemPtr& element)
{
    return IsBelow(m_mode, *element, m_key, m_offset);
}

BOOL CompressedBitmapCacheItemVectorInsertionSearch::IsGreater(const CompressedBitmapCacheItemPtr& element)
{
    return IsAbove(m_mode, *element, m_key, m_offset);
}

// m_mode must be set before Sort, since IsLess and IsGreater read it for each pair.
void CompressedBitmapCacheItemVectorSort::SortByKey(BOOL ascending, CompressedBitmapCacheItems& items)
{
    m_mode = Order::Key;
    Sort(ascending, items);
}

// Gives the offset order that IsConsistent requires of the records in an index.
void CompressedBitmapCacheItemVectorSort::SortByOffset(BOOL ascending, CompressedBitmapCacheItems& items)
{
    m_mode = Order::Offset;
    Sort(ascending, items);
}

// Both values of b are handed over and m_mode selects one, so sorting uses the same rule as the
// searches.
BOOL CompressedBitmapCacheItemVectorSort::IsLess(const CompressedBitmapCacheItemPtr& a,
                                                 const CompressedBitmapCacheItemPtr& b)
{
    return IsBelow(m_mode, *a, b->m_key, b->m_offset);
}

BOOL CompressedBitmapCacheItemVectorSort::IsGreater(const CompressedBitmapCacheItemPtr& a,
                                                    const CompressedBitmapCacheItemPtr& b)
{
    return IsAbove(m_mode, *a, b->m_key, b->m_offset);
}
