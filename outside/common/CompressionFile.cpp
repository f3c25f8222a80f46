/*
 * Packs buffers with zstd and stores a file as a chain of such blocks inside another CFile.
 * Written bytes gather in m_buffer until WriteBlock sends them out, and Close adds the end marker.
 * Reads drain m_buffer, and NextBlock refills it, either directly or from a second thread that
 * works one block ahead. While that thread runs, the inner file's position and the decompression
 * context are its own, so Close and Abort join it before they go on.
 */
#include "outside/common/CompressionFile.h"

#include <zstd.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

// ---- OCCompressor ----

namespace {

// The library's levels 1 (fastest) to 12 (smallest) as zstd levels. zstd's own levels above 3
// cost several times the time for a few per cent: the album's 11 has to cost about what writing
// the file does, and the thumbnails' 2 as little as can be.
constexpr int ZstdLevels[] = {1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 5};
constexpr int MaxLevel = int(sizeof ZstdLevels / sizeof ZstdLevels[0]);

} // namespace

OCCompressor::OCCompressor(Level level)
    : m_level(level), m_compress(ZSTD_createCCtx()), m_decompress(ZSTD_createDCtx())
{
}

OCCompressor::~OCCompressor()
{
    ZSTD_freeCCtx(m_compress);
    ZSTD_freeDCtx(m_decompress);
}

OCCompressor* OCCompressor::Create(UINT method, Level level)
{
    if (method != methodZstd)
        return nullptr;
    auto* compressor = new OCCompressor(level);
    // The destructor copes with a single missing context, as zstd's free functions accept null.
    if (!compressor->m_compress || !compressor->m_decompress) {
        delete compressor;
        return nullptr;
    }
    compressor->SetLevel(level);
    return compressor;
}

void OCCompressor::Destroy() { delete this; }

void OCCompressor::SetLevel(Level level)
{
    // Level 11 picks index 10, zstd level 3; level 0 is taken as 1, and level 20 as 12, which
    // gives zstd level 5.
    m_level = std::clamp(level, 1, MaxLevel);
    m_zstdLevel = ZstdLevels[m_level - 1];
}

UINT OCCompressor::CompressedBound(UINT length) { return UINT(ZSTD_compressBound(length)); }

BYTE* OCCompressor::Compress(const BYTE* source, UINT length, UINT* compressedLength)
{
    *compressedLength = 0;
    // The bound exceeds the length, so an input close to 4 GiB could give a size that no longer
    // fits the UINT result.
    const size_t bound = ZSTD_compressBound(length);
    if (ZSTD_isError(bound) || bound > 0xFFFFFFFFu)
        return nullptr;
    // The reset also drops the parameters, so the level and the checksum flag have to be set after
    // it on each call.
    ZSTD_CCtx_reset(m_compress, ZSTD_reset_session_and_parameters);
    ZSTD_CCtx_setParameter(m_compress, ZSTD_c_compressionLevel, m_zstdLevel);
    // The frame's checksum lets damage that still decodes be noticed.
    ZSTD_CCtx_setParameter(m_compress, ZSTD_c_checksumFlag, 1);
    auto* out = new (std::nothrow) BYTE[bound];
    if (!out)
        return nullptr;
    const size_t size = ZSTD_compress2(m_compress, out, bound, source, length);
    if (ZSTD_isError(size)) {
        delete[] out;
        return nullptr;
    }
    *compressedLength = UINT(size);
    return out;
}

BOOL OCCompressor::Decompress(const BYTE* source, UINT length, BYTE* destination, UINT destinationLength)
{
    // The frame's own length is compared before decoding. A frame that does not state one is let
    // through here and judged by the decoded size below.
    const unsigned long long declared = ZSTD_getFrameContentSize(source, length);
    if (declared == ZSTD_CONTENTSIZE_ERROR || (declared != ZSTD_CONTENTSIZE_UNKNOWN && declared != destinationLength))
        return FALSE;
    // zstd stops with an error when the output would pass destinationLength; the size test then
    // catches data that decodes to less.
    const size_t size = ZSTD_decompressDCtx(m_decompress, destination, destinationLength, source, length);
    return !ZSTD_isError(size) && size == destinationLength;
}

void OCCompressor::Free(BYTE* buffer) { delete[] buffer; }

// ---- OCCompressionFile ----

IMPLEMENT_DYNAMIC(OCCompressionFile, CFile)

namespace {

constexpr BYTE Magic[4] = {'L', 'V', 'Z', 'B'};
constexpr DWORD FormatVersion = 1;
constexpr UINT HeaderSize = 12;
constexpr UINT BlockHeaderSize = 8;

// Lowest byte first: the bytes 0, 0, 8, 0 give 8 << 16 = 524288. The top byte is widened to DWORD
// before its shift, so it cannot run into an int's sign bit.
DWORD Get32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (DWORD(p[3]) << 24); }
void Put32(BYTE* p, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = BYTE(v >> (8 * i));
}

[[noreturn]] void ThrowDamaged() { AfxThrowArchiveException(CArchiveException::genericException); }
[[noreturn]] void ThrowTruncated() { AfxThrowArchiveException(CArchiveException::endOfFile); }

// The block size a stream header declares.
DWORD CheckHeader(const BYTE* header)
{
    const DWORD blockSize = Get32(header + 8);
    if (std::memcmp(header, Magic, 4) != 0 || Get32(header + 4) != FormatVersion || blockSize == 0 ||
        blockSize > OCCompressionFile::MaxBlockSize)
        ThrowDamaged();
    return blockSize;
}

// Sizes are checked before anything is allocated for the block.
void CheckBlock(DWORD compressed, DWORD raw, DWORD blockSize)
{
    // Anything the writer makes passes: it skips empty blocks, fills none beyond blockSize, and
    // zstd's output stays within its bound. Two zero sizes are the end marker and are sorted out
    // before this call.
    if (raw == 0 || raw > blockSize || compressed == 0 || compressed > OCCompressor::CompressedBound(blockSize))
        ThrowDamaged();
}

// A failure no reader will see; the exceptions the library throws are its to delete.
void DeleteFailure(const std::exception_ptr& failure)
{
    // Rethrowing an empty exception_ptr is not allowed, so it has to be sorted out first.
    if (!failure)
        return;
    try {
        std::rethrow_exception(failure);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
}

// A stream whose writer sets no level: zstd's 3.
constexpr OCCompressor::Level DefaultLevel = 8;

} // namespace

// The block size is clamped to the range CheckHeader accepts, so a stream written here can be read
// again. It matters for writing only; a reader takes the size from the header.
OCCompressionFile::OCCompressionFile(CFile* inner, BOOL autoDelete, UINT blockSize)
    : m_inner(inner), m_autoDelete(autoDelete), m_blockSize(std::clamp<UINT>(blockSize, 1, MaxBlockSize)),
      m_compressor(OCCompressor::Create(OCCompressor::methodZstd, DefaultLevel))
{
    if (!m_compressor)
        AfxThrowMemoryException();
}

// A writer destroyed without Close leaves its stream without an end marker. Abort also joins the
// read-ahead thread, which must happen before the compressor it uses is destroyed.
OCCompressionFile::~OCCompressionFile()
{
    Abort();
    m_compressor->Destroy();
}

BOOL OCCompressionFile::Open(UINT nOpenFlags)
{
    if (m_state != State::Closed || !m_inner)
        return FALSE;
    // Reading is what remains when neither write bit is set, as modeRead is 0.
    const UINT access = nOpenFlags & (modeWrite | modeReadWrite);
    if (access == modeReadWrite)
        return FALSE;
    m_buffer.clear();
    m_offset = 0;
    m_position = 0;
    m_headerRead = m_ended = false;
    // All bits set means the length has not been measured yet.
    m_length = ~0ull;
    // A writer's header goes out at once, so a failing inner file can throw from Open already; the
    // state changes only after that write.
    if (access == modeWrite) {
        BYTE header[HeaderSize];
        std::memcpy(header, Magic, 4);
        Put32(header + 4, FormatVersion);
        Put32(header + 8, m_blockSize);
        m_inner->Write(header, HeaderSize);
        m_buffer.reserve(m_blockSize);
        m_state = State::Writing;
    } else {
        // The header is checked on the first read, so opening a damaged stream succeeds and the
        // damage shows up as an exception where the caller reads.
        m_innerStart = m_inner->GetPosition();
        m_state = State::Reading;
    }
    return TRUE;
}

void OCCompressionFile::SetCompressLevel(OCCompressor::Level level) { m_compressor->SetLevel(level); }

// An inner file may return fewer bytes than asked, so reading goes on until count is reached; a
// read of 0 bytes means the stream broke off.
void OCCompressionFile::ReadExactly(void* buffer, UINT count) const
{
    UINT done = 0;
    while (done < count) {
        const UINT n = m_inner->Read(static_cast<BYTE*>(buffer) + done, count - done);
        if (n == 0)
            ThrowTruncated();
        done += n;
    }
}

void OCCompressionFile::ReadHeader()
{
    BYTE header[HeaderSize];
    ReadExactly(header, HeaderSize);
    m_blockSize = CheckHeader(header);
    m_headerRead = true;
}

bool OCCompressionFile::ReadBlockSizes(DWORD blockSize, DWORD& compressed, DWORD& raw) const
{
    BYTE sizes[BlockHeaderSize];
    ReadExactly(sizes, BlockHeaderSize);
    compressed = Get32(sizes);
    raw = Get32(sizes + 4);
    // Both sizes 0 mark the end of the stream; a single 0 goes on to CheckBlock and counts as
    // damage.
    if (compressed == 0 && raw == 0)
        return false;
    CheckBlock(compressed, raw, blockSize);
    return true;
}

// The caller supplies both vectors, so the read-ahead thread can work in its own while Read copies
// out of m_buffer.
bool OCCompressionFile::ReadBlock(std::vector<BYTE>& packed, std::vector<BYTE>& raw) const
{
    DWORD compressedSize = 0, rawSize = 0;
    if (!ReadBlockSizes(m_blockSize, compressedSize, rawSize))
        return false;
    packed.resize(compressedSize);
    ReadExactly(packed.data(), compressedSize);
    raw.resize(rawSize);
    if (!m_compressor->Decompress(packed.data(), compressedSize, raw.data(), rawSize))
        ThrowDamaged();
    return true;
}

// One block waits decompressed while the caller reads the one before; what went wrong reading
// it waits in its place and is thrown where the caller reaches it.
struct OCCompressionFile::ReadAhead {
    // Guards the block, the flags and the failure below. changed is signalled both when a block is
    // put there and when it is taken.
    std::mutex lock;
    std::condition_variable changed;
    std::vector<BYTE> block;
    bool waiting = false; // a block, the end or a failure is there to take
    bool ended = false;
    bool stop = false;
    std::exception_ptr failure;
    std::thread thread;
};

// Called right after ReadHeader, since it needs the stream's block size and the inner file
// standing at the first block.
void OCCompressionFile::StartReadAhead()
{
    // The length is known before the thread starts: measuring it moves the inner file.
    try {
        // With blocks of 524288, a stream of 600000 bytes gets a thread and one of 500000 does
        // not.
        if (GetLength() <= m_blockSize)
            return;
    } catch (CException* e) {
        // Failing to measure the stream is not reported here: GetLength has put the inner file
        // back, and the reader meets the damage itself when it gets there.
        e->Delete();
        return;
    }
    auto ahead = std::make_unique<ReadAhead>();
    try {
        ahead->thread = std::thread(&OCCompressionFile::ReadAheadBlocks, this, std::ref(*ahead));
    } catch (const std::system_error&) {
        // A system out of threads leaves the reader reading each block itself.
        return;
    }
    // The thread holds a reference to the ReadAhead object; moving the pointer does not move the
    // object, so the reference stays good.
    m_ahead = std::move(ahead);
}

void OCCompressionFile::ReadAheadBlocks(ReadAhead& ahead) const
{
    std::vector<BYTE> packed, raw;
    for (;;) {
        bool more = false;
        std::exception_ptr failure;
        try {
            // The block is read and decompressed without the lock, so the reader can take the
            // waiting one meanwhile.
            more = ReadBlock(packed, raw);
        } catch (...) {
            failure = std::current_exception();
        }
        std::unique_lock guard(ahead.lock);
        // Sleeps until the previous block has been taken or StopReadAhead asks for the end.
        ahead.changed.wait(guard, [&] { return !ahead.waiting || ahead.stop; });
        if (ahead.stop) {
            guard.unlock();
            DeleteFailure(failure);
            return;
        }
        // The swap hands over the new block and gets back the memory of a used one for the next
        // round.
        ahead.block.swap(raw);
        ahead.waiting = true;
        ahead.ended = !more;
        ahead.failure = failure;
        ahead.changed.notify_all();
        // A failure leaves more false as well, so the thread ends after handing over either the
        // end or an exception.
        if (!more)
            return;
    }
}

void OCCompressionFile::StopReadAhead()
{
    if (!m_ahead)
        return;
    {
        std::lock_guard guard(m_ahead->lock);
        // Set under the lock, so the thread cannot miss it between testing its condition and going
        // to sleep.
        m_ahead->stop = true;
    }
    m_ahead->changed.notify_all();
    // After the join nobody else touches the ReadAhead object, so the failure can be read without
    // the lock.
    m_ahead->thread.join();
    // A failure met ahead of the reader that never reached it.
    DeleteFailure(m_ahead->failure);
    m_ahead.reset();
}

// Replaces the used-up m_buffer with the next block. At the end, offset and buffer size are both
// 0, so each later Read asks again and gets false from m_ended.
bool OCCompressionFile::NextBlock()
{
    if (m_ended)
        return false;
    m_offset = 0;
    bool more = false;
    try {
        if (!m_headerRead) {
            // The header must come first: it sets the block size by which the blocks are checked
            // and the read-ahead is decided.
            ReadHeader();
            StartReadAhead();
        }
        more = m_ahead ? TakeBlockReadAhead() : ReadBlock(m_packed, m_buffer);
    } catch (...) {
        // A damaged stream throws once, where it is damaged; after that it reads as ended.
        m_ended = true;
        m_buffer.clear();
        throw;
    }
    if (!more) {
        m_ended = true;
        m_buffer.clear();
    }
    return more;
}

bool OCCompressionFile::TakeBlockReadAhead()
{
    std::unique_lock guard(m_ahead->lock);
    m_ahead->changed.wait(guard, [&] { return m_ahead->waiting; });
    // The failure is taken out as it is thrown. The catcher now has to delete it, and
    // StopReadAhead must not find it again.
    if (m_ahead->failure)
        std::rethrow_exception(std::exchange(m_ahead->failure, nullptr));
    if (m_ahead->ended)
        return false;
    // Clearing waiting after the swap frees the slot, and the thread can put the next block there.
    m_buffer.swap(m_ahead->block);
    m_ahead->waiting = false;
    m_ahead->changed.notify_all();
    return true;
}

UINT OCCompressionFile::Read(void* lpBuf, UINT nCount)
{
    if (m_state != State::Reading)
        AfxThrowArchiveException(CArchiveException::writeOnly);
    UINT done = 0;
    while (done < nCount) {
        // Blocks are joined without a seam: with blocks of 524288, a read of 600000 copies 524288
        // bytes, then 75712 from the next block. A result below nCount means the end of the
        // stream.
        if (m_offset == m_buffer.size() && !NextBlock())
            break;
        const UINT n = UINT(std::min<size_t>(nCount - done, m_buffer.size() - m_offset));
        std::memcpy(static_cast<BYTE*>(lpBuf) + done, m_buffer.data() + m_offset, n);
        m_offset += n;
        done += n;
    }
    m_position += done;
    return done;
}

void OCCompressionFile::WriteBlock()
{
    // A block of raw size 0 would be rejected as damage when read back.
    if (m_buffer.empty())
        return;
    UINT compressed = 0;
    BYTE* packed = m_compressor->Compress(m_buffer.data(), UINT(m_buffer.size()), &compressed);
    if (!packed)
        AfxThrowMemoryException();
    BYTE sizes[BlockHeaderSize];
    Put32(sizes, compressed);
    Put32(sizes + 4, DWORD(m_buffer.size()));
    try {
        m_inner->Write(sizes, BlockHeaderSize);
        m_inner->Write(packed, compressed);
    } catch (...) {
        // The packed buffer is freed on both paths. m_buffer is cleared only once both writes have
        // succeeded.
        OCCompressor::Free(packed);
        throw;
    }
    OCCompressor::Free(packed);
    m_buffer.clear();
}

void OCCompressionFile::Write(const void* lpBuf, UINT nCount)
{
    if (m_state != State::Writing)
        AfxThrowArchiveException(CArchiveException::readOnly);
    const BYTE* bytes = static_cast<const BYTE*>(lpBuf);
    while (nCount > 0) {
        // Starting from an empty buffer and blocks of 524288, a write of 600000 sends out one
        // block and keeps 75712 bytes waiting.
        const UINT n = std::min<UINT>(nCount, m_blockSize - UINT(m_buffer.size()));
        m_buffer.insert(m_buffer.end(), bytes, bytes + n);
        bytes += n;
        nCount -= n;
        m_position += n;
        if (m_buffer.size() == m_blockSize)
            WriteBlock();
    }
}

ULONGLONG OCCompressionFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // A negative offset from the beginning turns into a huge unsigned value and so never matches.
    // Seeking from the end is refused even when it would lead to the current position.
    const bool stays = (nFrom == current && lOff == 0) || (nFrom == begin && ULONGLONG(lOff) == m_position);
    if (!stays)
        AfxThrowFileException(CFileException::badSeek);
    return m_position;
}

ULONGLONG OCCompressionFile::GetLength() const
{
    if (m_state != State::Reading)
        return m_position;
    // The read-ahead thread starts only after this value is known, so a later call returns here
    // and does not move the inner file under the thread.
    if (m_length != ~0ull)
        return m_length;
    // Walks the block headers without decompressing, then returns to where reading stands.
    const ULONGLONG resume = m_inner->GetPosition();
    try {
        m_length = MeasureLength();
    } catch (CException*) {
        m_inner->Seek(LONGLONG(resume), begin);
        throw;
    }
    m_inner->Seek(LONGLONG(resume), begin);
    return m_length;
}

ULONGLONG OCCompressionFile::MeasureLength() const
{
    // The stream need not begin at the inner file's start, so measuring goes back to where Open
    // found it.
    m_inner->Seek(LONGLONG(m_innerStart), begin);
    BYTE header[HeaderSize];
    ReadExactly(header, HeaderSize);
    const DWORD blockSize = CheckHeader(header);
    const ULONGLONG innerLength = m_inner->GetLength();
    ULONGLONG length = 0;
    for (;;) {
        DWORD compressed = 0, raw = 0;
        if (!ReadBlockSizes(blockSize, compressed, raw))
            return length;
        // Seeking past the end may succeed, so the new position is compared with the file's
        // length. A block that ends exactly there passes, and the missing end marker is then
        // noticed by the next ReadBlockSizes.
        if (m_inner->Seek(compressed, current) > innerLength)
            ThrowTruncated();
        length += raw;
    }
}

void OCCompressionFile::SetLength(ULONGLONG) { AfxThrowNotSupportedException(); }

void OCCompressionFile::Flush()
{
    if (m_state != State::Writing)
        return;
    // This may end a block early, which readers accept because each block carries its raw size;
    // frequent flushes cost compression.
    WriteBlock();
    m_inner->Flush();
}

// If one of the writes throws, the state stays Writing and the inner file is kept; the
// destructor's Abort then ends it.
void OCCompressionFile::Close()
{
    StopReadAhead();
    if (m_state == State::Writing) {
        WriteBlock();
        // Eight zero bytes: a compressed size and a raw size of 0.
        const BYTE end[BlockHeaderSize] = {};
        m_inner->Write(end, BlockHeaderSize);
        m_inner->Flush();
    }
    m_state = State::Closed;
    EndInner(false);
}

// Buffered bytes are dropped, not written.
void OCCompressionFile::Abort()
{
    StopReadAhead();
    m_state = State::Closed;
    m_buffer.clear();
    EndInner(true);
}

// Without autoDelete the inner file is left open for its owner.
void OCCompressionFile::EndInner(bool abort)
{
    if (!m_autoDelete || !m_inner)
        return;
    CFile* inner = m_inner;
    // Cleared before the inner file is closed, so the destructor's Abort does not end it twice.
    // The local owner deletes it even when Close throws, and Open returns FALSE from then on.
    m_inner = nullptr;
    std::unique_ptr<CFile> owner(inner);
    if (abort)
        inner->Abort();
    else
        inner->Close();
}
