#pragma once
// Compression of whole buffers (OCCompressor) and of files written and read as a stream of
// compressed blocks (OCCompressionFile), both with zstd.
#include "platform/archive/File.h"
#include "platform/core/WinTypes.h"

#include <memory>
#include <vector>

struct ZSTD_CCtx_s;
struct ZSTD_DCtx_s;

// A compressor of whole buffers; get one with Create, end it with Destroy.
class OCCompressor {
public:
    // The library's levels: 1 is fastest, 12 smallest; others are taken as the nearest of these.
    // Streams of any level read back alike.
    using Level = int;
    enum Method : UINT { methodZstd = 2 };

    // Null for a method other than zstd.
    static OCCompressor* Create(UINT method, Level level);
    void Destroy();

    void SetLevel(Level level);
    Level GetLevel() const { return m_level; }

    // A new buffer holding the compressed bytes, released with Free; null on failure.
    BYTE* Compress(const BYTE* source, UINT length, UINT* compressedLength);
    // Fills destination with exactly destinationLength bytes; FALSE when the data is damaged or
    // decodes to any other length. Never writes past destinationLength.
    BOOL Decompress(const BYTE* source, UINT length, BYTE* destination, UINT destinationLength);
    static void Free(BYTE* buffer);

    // The largest compressed form a block of length bytes can take.
    static UINT CompressedBound(UINT length);

private:
    explicit OCCompressor(Level level);
    ~OCCompressor();
    OCCompressor(const OCCompressor&) = delete;
    OCCompressor& operator=(const OCCompressor&) = delete;

    Level m_level;
    int m_zstdLevel = 1;
    ZSTD_CCtx_s* m_compress = nullptr;
    ZSTD_DCtx_s* m_decompress = nullptr;
};

// A file whose writes go compressed into an inner file and whose reads decompress from it.
// The stream is a header (magic, version, block size), blocks (compressed size, raw size,
// data) and an end marker; a stream without its end marker reads as damaged.
// Damaged or truncated data throws CArchiveException.
class OCCompressionFile : public CFile {
    DECLARE_DYNAMIC(OCCompressionFile)
public:
    // With autoDelete the inner file is closed and deleted with this one.
    OCCompressionFile(CFile* inner, BOOL autoDelete, UINT blockSize = 524288);
    ~OCCompressionFile() override;

    // nOpenFlags is CFile::modeRead or CFile::modeWrite.
    using CFile::Open;
    BOOL Open(UINT nOpenFlags);
    void SetCompressLevel(OCCompressor::Level level);
    CFile* GetInnerFile() const { return m_inner; }

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    // Only the current position can be sought.
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    // When reading, the decompressed length, found from the block headers.
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetPosition() const override { return m_position; }
    // Compresses what is buffered into a block of its own and flushes the inner file.
    void Flush() override;
    // When writing, the last block and the end marker go out.
    void Close() override;
    // Stops without the end marker, so a half-written stream never reads as complete.
    void Abort() override;

    // The largest block size a stream may declare.
    static constexpr UINT MaxBlockSize = 16u << 20;

private:
    enum class State { Closed, Reading, Writing };

    void WriteBlock();
    void ReadHeader();
    bool NextBlock();
    // Reads a block's sizes and checks them against the block size; false at the end marker.
    bool ReadBlockSizes(DWORD blockSize, DWORD& compressed, DWORD& raw) const;
    // Reads and decompresses the block the inner file stands at into raw; false at the end marker.
    bool ReadBlock(std::vector<BYTE>& packed, std::vector<BYTE>& raw) const;
    // A stream of more than one block has the next one decompressed on a thread of its own
    // while the caller reads this one.
    struct ReadAhead;
    void StartReadAhead();
    void StopReadAhead();
    // The read-ahead thread: blocks, then the end or the first failure, one at a time.
    void ReadAheadBlocks(ReadAhead& ahead) const;
    // The block the thread read next into m_buffer; false at the end; throws its failure.
    bool TakeBlockReadAhead();
    void ReadExactly(void* buffer, UINT count) const;
    void EndInner(bool abort);
    ULONGLONG MeasureLength() const;

    CFile* m_inner;
    BOOL m_autoDelete;
    UINT m_blockSize;
    State m_state = State::Closed;
    OCCompressor* m_compressor;
    std::vector<BYTE> m_buffer; // raw bytes of the current block
    std::vector<BYTE> m_packed; // the compressed bytes of a block read here
    std::unique_ptr<ReadAhead> m_ahead;
    size_t m_offset = 0;        // read position inside m_buffer
    bool m_headerRead = false;
    bool m_ended = false;
    ULONGLONG m_position = 0;
    ULONGLONG m_innerStart = 0; // where the stream begins in the inner file
    mutable ULONGLONG m_length = ~0ull;
};
