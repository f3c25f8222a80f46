/*
 * Assembles pictures that a device sends in bands, in memory, and hands each finished one to the
 * caller's array. BandedDataCallback is the entry: a data header sets the format and may reserve
 * the size, data messages grow and fill m_stream, and a new page or the termination lets
 * FinishPicture complete the bitmap headers and move the stream out. m_stream, m_capacity and
 * m_headerGap describe the picture in progress and have to agree. The WiaBitmap functions do the
 * size arithmetic on header bytes from the device, which they read only through ReadFields and its
 * length checks.
 */
#include "src/dialogs/WIACallback.h"

#include <cstring>
#include <limits>
#include <new>

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/document/LumivaultDoc.h"

namespace {

using U64 = std::uint64_t;

constexpr DWORD CoreHeaderSize = 12;
constexpr DWORD InfoHeaderSize = 40;
constexpr DWORD V4HeaderSize = 108;
constexpr DWORD V5HeaderSize = 124;
// With an InfoHeaderSize header this compression means that three 4-byte colour masks follow it,
// the 12 bytes added below; the longer headers hold the masks themselves.
constexpr DWORD BitFields = 3;

DWORD ReadU32(const BYTE* p)
{
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

WORD ReadU16(const BYTE* p)
{
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

void WriteU32(BYTE* p, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(v >> (8 * i));
}

void WriteU16(BYTE* p, WORD v)
{
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
}

// The fields of a known info header, read within its length; valid is false for an unknown
// size, a header cut short, more than 32 bits per pixel or a negative width.
struct BitmapFields {
    bool valid = false;
    DWORD size = 0;
    // Wider than the header's 32 bits, so that Magnitude can negate the smallest height. A
    // negative height means rows stored from the top down.
    std::int64_t width = 0;
    std::int64_t height = 0;
    DWORD bits = 0;
    DWORD compression = 0;
    DWORD imageSize = 0;
    DWORD coloursUsed = 0;
    DWORD profileData = 0;
    DWORD profileSize = 0;
};

BitmapFields ReadFields(const BYTE* header, U64 length)
{
    BitmapFields f;
    if (header == nullptr || length < 4)
        return f;
    f.size = ReadU32(header);
    if (f.size != CoreHeaderSize && f.size != InfoHeaderSize && f.size != V4HeaderSize && f.size != V5HeaderSize)
        return f;
    if (length < f.size)
        return f;
    if (f.size == CoreHeaderSize) {
        f.width = ReadU16(header + 4);
        f.height = ReadU16(header + 6);
        f.bits = ReadU16(header + 10);
    } else {
        f.width = static_cast<std::int32_t>(ReadU32(header + 4));
        f.height = static_cast<std::int32_t>(ReadU32(header + 8));
        f.bits = ReadU16(header + 14);
        f.compression = ReadU32(header + 16);
        f.imageSize = ReadU32(header + 20);
        f.coloursUsed = ReadU32(header + 32);
        if (f.size == V5HeaderSize) {
            f.profileData = ReadU32(header + 112);
            f.profileSize = ReadU32(header + 116);
        }
    }
    f.valid = f.bits <= 32 && f.width >= 0;
    return f;
}

// Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 gives 8 units, so
// 32 bytes.
U64 LineBytes(const BitmapFields& f)
{
    return ((U64(f.width) * f.bits + 31) / 32) * 4;
}

// Entries take 3 bytes after the short header and 4 after the others, so 8 bits give 768 or 1024
// bytes. A count in coloursUsed overrides the depth, even above 8 bits.
U64 Palette(const BitmapFields& f)
{
    if (f.size == CoreHeaderSize)
        return f.bits <= 8 ? 3 * (U64(1) << f.bits) : 0;
    if (f.coloursUsed != 0)
        return U64(f.coloursUsed) * 4;
    return f.bits <= 8 ? 4 * (U64(1) << f.bits) : 0;
}

U64 Magnitude(std::int64_t value)
{
    return value < 0 ? U64(-value) : U64(value);
}

} // namespace

BOOL WIAPictureStream::SetSize(U64 size)
{
    if (size > WIACallback::MaxPictureSize)
        return FALSE;
    try {
        m_bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    // Keeps m_position within the data; Write and Read subtract it from the size and would wrap
    // around otherwise.
    if (m_position > size)
        m_position = size;
    return TRUE;
}

BOOL WIAPictureStream::Seek(U64 position)
{
    if (position > m_bytes.size())
        return FALSE;
    m_position = position;
    return TRUE;
}

// Writes all or nothing and never enlarges the stream; Reserve has to make the room first.
BOOL WIAPictureStream::Write(const BYTE* data, U64 length)
{
    if (length > m_bytes.size() - m_position)
        return FALSE;
    if (length > 0)
        std::memcpy(m_bytes.data() + m_position, data, static_cast<std::size_t>(length));
    m_position += length;
    return TRUE;
}

U64 WIAPictureStream::Read(BYTE* data, U64 length)
{
    const U64 count = std::min<U64>(length, m_bytes.size() - m_position);
    if (count > 0)
        std::memcpy(data, m_bytes.data() + m_position, static_cast<std::size_t>(count));
    m_position += count;
    return count;
}

// The size from the info header to the end of the pixels and profile, or 0 if it can't be told. A
// 40-byte header with 10 by -2 pixels at 24 bits and imageSize 0 gives 40 + 2 * 32 = 104.
U64 WiaBitmap::WholeSize(const BYTE* header, U64 length)
{
    const BitmapFields f = ReadFields(header, length);
    if (!f.valid)
        return 0;
    if (f.size == CoreHeaderSize)
        return CoreHeaderSize + Palette(f) + LineBytes(f) * U64(f.height);
    U64 size = f.size + Palette(f);
    if (f.imageSize != 0)
        size += f.imageSize;
    else if (f.compression == 0 || f.compression == BitFields)
        size += LineBytes(f) * Magnitude(f.height);
    else
        return 0;
    if (f.size == InfoHeaderSize && f.compression == BitFields)
        size += 12;
    if (f.size == V5HeaderSize) {
        size = std::max<U64>(size, f.profileData);
        size += f.profileSize;
    }
    return size;
}

U64 WiaBitmap::PixelOffset(const BYTE* header, U64 length)
{
    const BitmapFields f = ReadFields(header, length);
    if (!f.valid)
        return 0;
    U64 offset = f.size + Palette(f);
    if (f.size == InfoHeaderSize && f.compression == BitFields)
        offset += 12;
    // A profile that starts at or before the end of the palette pushes the pixels back: 124 bytes
    // of header and a 500-byte profile at 124 give 624. A profile behind the pixels changes
    // nothing.
    if (f.size == V5HeaderSize && offset >= f.profileData)
        offset += f.profileSize;
    return offset;
}

// Fills in a height of 0 from the bytes received and leaves any other height alone. With a 40-byte
// header, 32-byte rows and size 360, 320 bytes remain, which give 10 rows, stored as -10 if
// topDown. An incomplete last row is not counted.
BOOL WiaBitmap::FixHeight(BYTE* header, U64 size, BOOL topDown)
{
    const BitmapFields f = ReadFields(header, size);
    if (!f.valid || f.height != 0)
        return FALSE;
    const U64 line = LineBytes(f);
    if (line == 0)
        return FALSE;
    U64 rest = size - f.size;
    if (f.size == CoreHeaderSize) {
        const U64 palette = Palette(f);
        if (rest < palette)
            return FALSE;
        const U64 lines = (rest - palette) / line;
        if (lines > 0xFFFF)
            return FALSE;
        WriteU16(header + 6, static_cast<WORD>(lines));
        return TRUE;
    }
    U64 imageSize = f.imageSize;
    if (imageSize == 0) {
        U64 taken = Palette(f);
        if (f.size == InfoHeaderSize && f.compression == BitFields)
            taken += 12;
        if (f.size == V5HeaderSize)
            taken += f.profileSize;
        if (rest < taken)
            return FALSE;
        imageSize = rest - taken;
        if (imageSize > std::numeric_limits<DWORD>::max())
            return FALSE;
        // Written back so that WholeSize, as used by WriteFileHeader, counts the pixels.
        WriteU32(header + 20, static_cast<DWORD>(imageSize));
    }
    const U64 lines = imageSize / line;
    if (lines > U64(std::numeric_limits<std::int32_t>::max()))
        return FALSE;
    const std::int32_t height = topDown ? -static_cast<std::int32_t>(lines) : static_cast<std::int32_t>(lines);
    WriteU32(header + 8, static_cast<DWORD>(height));
    return TRUE;
}

// Needs 14 writable bytes at fileHeader. Both values count from the start of the file, hence the
// 14 added: 104 bytes with pixels at 40 become 118 and 54.
BOOL WiaBitmap::WriteFileHeader(BYTE* fileHeader, const BYTE* header, U64 length)
{
    const U64 whole = WholeSize(header, length);
    const U64 offset = PixelOffset(header, length);
    if (whole == 0 || offset == 0 || whole + 14 > std::numeric_limits<DWORD>::max())
        return FALSE;
    WriteU16(fileHeader, 0x4D42);
    WriteU32(fileHeader + 2, static_cast<DWORD>(whole + 14));
    WriteU16(fileHeader + 6, 0);
    WriteU16(fileHeader + 8, 0);
    WriteU32(fileHeader + 10, static_cast<DWORD>(offset + 14));
    return TRUE;
}

WIACallback::WIACallback(LONG* pictureCount, WIAPictureStreamArray* pictures, LONG total)
    : m_total(total), m_pictureCount(pictureCount), m_pictures(pictures)
{
}

HRESULT WIACallback::QueryInterface(REFIID iid, void** out)
{
    if (out == nullptr)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IWiaUnknown) || IsEqualIID(iid, IID_IWiaDataCallback)) {
        *out = static_cast<IWiaDataCallback*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG WIACallback::AddRef()
{
    return static_cast<ULONG>(++m_references);
}

ULONG WIACallback::Release()
{
    const LONG count = --m_references;
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

HRESULT WIACallback::Reserve(U64 size)
{
    if (size > MaxPictureSize)
        return E_OUTOFMEMORY;
    if (!m_stream)
        m_stream = std::make_unique<WIAPictureStream>();
    if (!m_stream->SetSize(size))
        return E_OUTOFMEMORY;
    m_capacity = size;
    return S_OK;
}

void WIACallback::ReportProgress(LONG done, LONG percentComplete)
{
    CString text;
    text.Format(LoadResString(IDS_FETCHING_PHOTO), static_cast<long>(done), static_cast<long>(m_total));
    // Each picture counts 100 steps: with 5 in total, 2 finished and 40 percent of the next, the
    // position is 240 of 500. The 64-bit values are limited to the int range afterwards.
    const long long high = static_cast<long long>(m_total) * 100;
    const long long position = static_cast<long long>(m_pictureCount ? *m_pictureCount : 0) * 100 + percentComplete;
    const auto clamp = [](long long v) {
        return static_cast<int>(std::min<long long>(std::max<long long>(v, 0), std::numeric_limits<int>::max()));
    };
    const StatusInfo info(this, 1, 0, clamp(high), clamp(position), text, CString());
    if (m_statusSink)
        m_statusSink(info);
    else if (g_pAlbumDoc != nullptr)
        g_pAlbumDoc->ReportStatus(info);
}

HRESULT WIACallback::OnHeader(LONG length, const BYTE* buffer)
{
    // A header cut short says nothing reliable about the picture.
    if (buffer == nullptr || length < WiaDataCallbackHeaderSize)
        return E_INVALIDARG;
    GUID format;
    format.Data1 = ReadU32(buffer + 4);
    format.Data2 = ReadU16(buffer + 8);
    format.Data3 = ReadU16(buffer + 10);
    std::memcpy(format.Data4, buffer + 12, 8);
    const auto bufferSize = static_cast<std::int32_t>(ReadU32(buffer + 20));
    if (bufferSize < 0)
        return E_INVALIDARG;
    m_bitmapTransfer = format == WiaImgFmt_MEMORYBMP || format == WiaImgFmt_BMP ? TRUE : FALSE;
    // A memory bitmap arrives without a file header, so room is left in front for FinishPicture to
    // write one.
    m_headerGap = format == WiaImgFmt_MEMORYBMP ? FileHeaderGap : 0;
    if (bufferSize != 0)
        return Reserve(U64(m_headerGap) + U64(bufferSize));
    return S_OK;
}

HRESULT WIACallback::OnData(LONG percentComplete, LONG offset, LONG length, const BYTE* buffer)
{
    ReportProgress((m_pictureCount ? *m_pictureCount : 0) + 1, percentComplete);
    if (offset < 0 || length < 0 || (buffer == nullptr && length > 0))
        return E_INVALIDARG;
    if (!m_stream && offset == 0 && m_bitmapTransfer) {
        // The first band starts with the info header, which gives the whole size at once.
        const BitmapFields f = ReadFields(buffer, U64(length));
        if (!f.valid)
            return E_INVALIDARG;
        const U64 whole = WiaBitmap::WholeSize(buffer, U64(length));
        if (whole != 0)
            if (const HRESULT hr = Reserve(U64(m_headerGap) + whole); FAILED(hr))
                return hr;
    }
    // Three values that are not negative, added in 64 bits, can't overflow; a band past the limit
    // is refused before memory is reserved for it.
    const U64 end = U64(offset) + U64(m_headerGap) + U64(length);
    if (end > MaxPictureSize)
        return E_OUTOFMEMORY;
    // Covers transfers whose size was not known or was stated too small; Reserve keeps the bytes
    // of earlier bands.
    if (!m_stream || m_capacity < end)
        if (const HRESULT hr = Reserve(end); FAILED(hr))
            return hr;
    if (!m_stream->Seek(U64(offset) + U64(m_headerGap)) || !m_stream->Write(buffer, U64(length)))
        return E_FAIL;
    return S_OK;
}

HRESULT WIACallback::FinishPicture()
{
    // A termination after a new page finds the stream already moved out and adds nothing.
    if (!m_stream)
        return S_OK;
    if (m_bitmapTransfer && m_capacity > U64(m_headerGap)) {
        BYTE* block = m_stream->GetData();
        BYTE* info = block + m_headerGap;
        const U64 infoSize = m_capacity - U64(m_headerGap);
        // Measured from the info header: the file header's room holds no pixels.
        WiaBitmap::FixHeight(info, infoSize, TRUE);
        // After FixHeight, because the file size is computed from the corrected header.
        if (m_headerGap != 0)
            WiaBitmap::WriteFileHeader(block, info, infoSize);
    }
    if (m_pictures == nullptr || m_pictureCount == nullptr)
        return E_POINTER;
    try {
        // The room is made first, so that push_back can't fail halfway and lose the picture; on
        // error the stream stays here.
        m_pictures->reserve(m_pictures->size() + 1);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    m_stream->Seek(0);
    m_pictures->push_back(std::move(m_stream));
    ++*m_pictureCount;
    // The format and header gap stay set, so a further page without its own header is read the
    // same way.
    m_capacity = 0;
    return S_OK;
}

HRESULT WIACallback::BandedDataCallback(LONG message, LONG status, LONG percentComplete, LONG offset, LONG length,
                                        LONG reserved, LONG reservedLength, BYTE* buffer)
{
    (void)status;
    (void)reserved;
    (void)reservedLength;
    switch (message) {
    case IT_MSG_DATA_HEADER:
        return OnHeader(length, buffer);
    case IT_MSG_DATA:
        return OnData(percentComplete, offset, length, buffer);
    case IT_MSG_STATUS:
        // Reports the finished count, while OnData adds 1 for the picture under way.
        ReportProgress(m_pictureCount ? *m_pictureCount : 0, percentComplete);
        return S_OK;
    case IT_MSG_TERMINATION:
    case IT_MSG_NEW_PAGE:
        return FinishPicture();
    default:
        return S_OK;
    }
}
