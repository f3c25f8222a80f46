/*
 * Round-trips bytes through OCCompressionFile and checks how it treats damaged streams, wrong use
 * and compression levels. Compress writes raw bytes through the file into a CMemFile and returns
 * the packed stream; Decompress feeds such a stream back and collects what can be read. The damage
 * tests patch a packed stream at offsets taken from its layout, so a change of that layout has to
 * be carried into Patch32's callers and BlockDataOffset. The last test calls OCCompressor
 * directly, without a file or blocks around it.
 */
#include "outside/common/CompressionFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <random>

namespace {

// The fixed seed gives mt19937 the same sequence on each run, so a failure can be repeated. Such
// bytes hardly compress at all.
std::vector<BYTE> RandomBytes(size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<BYTE> bytes(size);
    for (auto& b : bytes)
        b = BYTE(random());
    return bytes;
}

std::vector<BYTE> Contents(CMemFile& file)
{
    // GetLength is the whole length wherever the position stands; the rewind is needed because
    // writing leaves the position at the end.
    std::vector<BYTE> bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

// Writes the bytes compressed in uneven pieces and returns the compressed stream.
std::vector<BYTE> Compress(const std::vector<BYTE>& raw, UINT blockSize = 524288, OCCompressor::Level level = 11)
{
    CMemFile inner;
    OCCompressionFile file(&inner, FALSE, blockSize);
    // EXPECT here and in Decompress, because gtest's ASSERT macros only compile in functions that
    // return void.
    EXPECT_TRUE(file.Open(CFile::modeWrite));
    file.SetCompressLevel(level);
    // Pieces grow as 1, 4, 13, 40, 121, 364 and so on, so writes both fall inside a block and
    // cross its edge. For 1000 bytes the first six make 543, and the seventh, 1093, is cut to the
    // 457 that remain. An empty input writes nothing at all.
    for (size_t done = 0, piece = 1; done < raw.size(); done += piece, piece = piece * 3 + 1) {
        piece = std::min(piece, raw.size() - done);
        file.Write(raw.data() + done, UINT(piece));
    }
    // While writing, the position counts raw bytes, not the compressed ones that reached inner.
    EXPECT_EQ(file.GetPosition(), raw.size());
    // Close has to come before Contents: a file that is destroyed without it leaves a stream that
    // counts as damaged.
    file.Close();
    return Contents(inner);
}

// Reads a compressed stream to its end; throws what the file throws.
std::vector<BYTE> Decompress(const std::vector<BYTE>& packed)
{
    CMemFile inner;
    inner.Write(packed.data(), UINT(packed.size()));
    inner.SeekToBegin();
    // No block size is given, though callers pack with sizes from 4096 to 524288; the stream's
    // header carries its own at offset 8.
    OCCompressionFile file(&inner, FALSE);
    EXPECT_TRUE(file.Open(CFile::modeRead));
    std::vector<BYTE> out;
    BYTE buffer[70000];
    // Reads ask for 5, 11, 23, 47 bytes and so on. The remainder plus one stays within 1 to 69999,
    // so a request is never zero and always fits the buffer. A short read means the end; when the
    // data ends exactly with a piece, the next read returns 0 and stops the loop.
    for (UINT piece = 5;; piece = piece * 2 % 69999 + 1) {
        const UINT n = file.Read(buffer, piece);
        out.insert(out.end(), buffer, buffer + n);
        if (n < piece)
            break;
    }
    // Reading again after the end of an intact stream gives 0 bytes and does not throw.
    EXPECT_EQ(file.Read(buffer, 10), 0u);
    file.Close();
    return out;
}

TEST(CompressionFileTest, BytesReadBackUnchanged)
{
    // The sizes sit around the default block of 524288 bytes: nothing, less than a block, exactly
    // one, one byte more, and 3 MiB, which is six full blocks.
    for (size_t size : {size_t(0), size_t(1), size_t(1000), size_t(524288), size_t(524289), size_t(3u << 20)}) {
        SCOPED_TRACE(size);
        const auto raw = RandomBytes(size, unsigned(size));
        EXPECT_EQ(Decompress(Compress(raw)), raw);
    }
}

TEST(CompressionFileTest, SmallBlocksAndRepetitiveData)
{
    std::vector<BYTE> raw(200000);
    // The index runs from 0 to 5, so the literal's terminating null is not used.
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = BYTE("album "[i % 6]);
    // 200000 bytes in blocks of 4096 make 49 blocks, and even with the sizes stored for each of
    // them the result must stay under 20000 bytes.
    const auto packed = Compress(raw, 4096);
    EXPECT_LT(packed.size(), raw.size() / 10);
    EXPECT_EQ(Decompress(packed), raw);
}

TEST(CompressionFileTest, LengthWhileReadingIsTheDecompressedLength)
{
    const auto raw = RandomBytes(1234567, 3);
    const auto packed = Compress(raw, 100000);
    CMemFile inner;
    inner.Write(packed.data(), UINT(packed.size()));
    inner.SeekToBegin();
    OCCompressionFile file(&inner, FALSE);
    ASSERT_TRUE(file.Open(CFile::modeRead));
    BYTE buffer[1000];
    ASSERT_EQ(file.Read(buffer, sizeof buffer), sizeof buffer);
    // Only 1000 bytes of the first 100000-byte block have been read here, so the length has to be
    // found from blocks the reader has not reached, without moving its position.
    EXPECT_EQ(file.GetLength(), raw.size());
    ASSERT_EQ(file.Read(buffer, sizeof buffer), sizeof buffer); // reading goes on where it was
    EXPECT_EQ(0, std::memcmp(buffer, raw.data() + 1000, sizeof buffer));
    EXPECT_EQ(file.GetPosition(), 2000u);
}

TEST(CompressionFileTest, FailedLengthLeavesReadingWhereItWas)
{
    const auto raw = RandomBytes(1000, 4);
    auto packed = Compress(raw);
    packed.resize(packed.size() - 8); // no end marker
    CMemFile inner;
    inner.Write(packed.data(), UINT(packed.size()));
    inner.SeekToBegin();
    OCCompressionFile file(&inner, FALSE);
    ASSERT_TRUE(file.Open(CFile::modeRead));
    // The length cannot be known without the end marker, so this throws. The failure must not use
    // up the stream: the 1000 bytes are then still read from the start.
    EXPECT_THROW(file.GetLength(), CArchiveException*);
    std::vector<BYTE> back(raw.size());
    ASSERT_EQ(file.Read(back.data(), UINT(back.size())), raw.size());
    EXPECT_EQ(back, raw);
    BYTE more = 0;
    // The data is used up but no marker says so, hence an exception where an intact stream would
    // return 0.
    EXPECT_THROW(file.Read(&more, 1), CArchiveException*);
}

TEST(CompressionFileTest, StreamWithoutEndMarkerIsDamaged)
{
    CMemFile inner;
    {
        // The inner scope destroys the file before inner is examined. Flush alone does not
        // complete a stream; only Close does.
        OCCompressionFile file(&inner, FALSE);
        ASSERT_TRUE(file.Open(CFile::modeWrite));
        const auto raw = RandomBytes(100, 1);
        file.Write(raw.data(), 100);
        file.Flush();
        // destroyed without Close, as when saving stops on an exception
    }
    EXPECT_THROW(Decompress(Contents(inner)), CArchiveException*);
}

// Overwrites four bytes, lowest first: 999 (0x3E7) becomes E7 03 00 00. The caller must make sure
// that at + 4 is within the vector.
void Patch32(std::vector<BYTE>& bytes, size_t at, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = BYTE(value >> (8 * i));
}

// One way to spoil a packed copy of 1000 raw bytes. With the layout below, data begins at 20, so
// byte 40 lies inside it, and size - 12 is the first of the last four bytes before the 8-byte end
// marker.
struct Damage {
    const char* name;
    std::function<void(std::vector<BYTE>&)> apply;
};

// The stream: 12 header bytes, then the first block's compressed and raw sizes at 12 and 16.
const std::vector<Damage> Damages = {
    {"empty", [](auto& b) { b.clear(); }},
    {"cut inside the header", [](auto& b) { b.resize(7); }},
    {"cut inside a block", [](auto& b) { b.resize(b.size() / 2); }},
    {"end marker missing", [](auto& b) { b.resize(b.size() - 8); }},
    {"wrong magic", [](auto& b) { b[0] ^= 0xFF; }},
    {"unknown version", [](auto& b) { Patch32(b, 4, 7); }},
    {"huge block size", [](auto& b) { Patch32(b, 8, 0xFFFFFFFF); }},
    {"block claims a huge raw size", [](auto& b) { Patch32(b, 16, 0x7FFFFFFF); }},
    {"block claims a huge compressed size", [](auto& b) { Patch32(b, 12, 0x7FFFFFFF); }},
    {"raw size off by one", [](auto& b) { Patch32(b, 16, 999); }},
    {"flipped byte in the data", [](auto& b) { b[40] ^= 0x10; }},
    {"flipped byte near the block end", [](auto& b) { b[b.size() - 12] ^= 0x01; }},
};

TEST(CompressionFileTest, DamagedStreamsThrow)
{
    // The "raw size off by one" entry writes 999, which is only off by one while this stays at
    // 1000 bytes.
    const auto packed = Compress(RandomBytes(1000, 5));
    for (const auto& damage : Damages) {
        SCOPED_TRACE(damage.name);
        auto bytes = packed;
        damage.apply(bytes);
        // MFC exceptions are thrown by pointer, so the handler calls Delete. An exception of
        // another type is not caught here and fails the test.
        try {
            Decompress(bytes);
            ADD_FAILURE() << "no exception";
        } catch (CArchiveException* e) {
            e->Delete();
        }
    }
}

// Where the n-th block's compressed data begins in a stream.
size_t BlockDataOffset(const std::vector<BYTE>& packed, int block)
{
    // Blocks count from 0. If the first block has 100 compressed bytes, block 1 starts at 12 + 8 +
    // 100 = 120 and its data at 128.
    size_t at = 12;
    // Steps over the two size fields and the compressed bytes. The top byte is widened before its
    // shift, since 0x80 or more shifted by 24 would not fit an int.
    for (int i = 0; i < block; ++i)
        at += 8 + (packed[at] | packed[at + 1] << 8 | packed[at + 2] << 16 | size_t(packed[at + 3]) << 24);
    // Callers reach the block's own fields backwards from here: raw size at minus 4, compressed
    // size at minus 8.
    return at + 8;
}

struct LaterDamage {
    const char* name;
    std::function<void(std::vector<BYTE>&)> apply;
    // The m_cause expected: genericException for bytes that are wrong, endOfFile for a stream that
    // stops too early.
    int cause;
    UINT blocksBefore = 5; // read whole before the damage
};

// Each in the sixth of ten blocks of 4096 bytes, or at the stream's end.
const std::vector<LaterDamage> LaterDamages = {
    {"flipped byte in the data", [](auto& b) { b[BlockDataOffset(b, 5) + 100] ^= 0x10; },
     CArchiveException::genericException},
    {"raw size the data does not have", [](auto& b) { Patch32(b, BlockDataOffset(b, 5) - 4, 999); },
     CArchiveException::genericException},
    {"huge compressed size", [](auto& b) { Patch32(b, BlockDataOffset(b, 5) - 8, 0x7FFFFFFF); },
     CArchiveException::genericException},
    {"cut inside the block", [](auto& b) { b.resize(BlockDataOffset(b, 5) + 100); }, CArchiveException::endOfFile},
    {"cut before the block", [](auto& b) { b.resize(BlockDataOffset(b, 5) - 8); }, CArchiveException::endOfFile},
    {"end marker missing", [](auto& b) { b.resize(b.size() - 8); }, CArchiveException::endOfFile, 10},
};

// Blocks may be decompressed ahead of the reader: damage throws once, at the first byte the reader
// cannot have, after every byte before it; a reader that stops first, however it stops, never
// sees it.
TEST(CompressionFileTest, DamageInALaterBlockThrowsOnlyWhereTheReaderReachesIt)
{
    const auto raw = RandomBytes(10 * 4096, 6);
    const auto intact = Compress(raw, 4096);
    enum class End { ReadToDamage, Close, Abort, Destroy };
    for (const auto& damage : LaterDamages)
        for (const End end : {End::ReadToDamage, End::Close, End::Abort, End::Destroy}) {
            SCOPED_TRACE(damage.name);
            SCOPED_TRACE(int(end));
            auto packed = intact;
            damage.apply(packed);
            // Reading up to the damage takes 5 * 4096 = 20480 bytes, or all 40960 when only the
            // end marker is gone. The other endings stop after 100 bytes, well inside the first
            // block.
            const UINT readFirst = end == End::ReadToDamage ? damage.blocksBefore * 4096 : 100;
            CMemFile inner;
            inner.Write(packed.data(), UINT(packed.size()));
            inner.SeekToBegin();
            auto file = std::make_unique<OCCompressionFile>(&inner, FALSE);
            ASSERT_TRUE(file->Open(CFile::modeRead));
            std::vector<BYTE> back(readFirst);
            ASSERT_EQ(file->Read(back.data(), readFirst), readFirst);
            EXPECT_TRUE(std::equal(back.begin(), back.end(), raw.begin()));
            BYTE more = 0;
            switch (end) {
            case End::ReadToDamage:
                try {
                    file->Read(&more, 1);
                    ADD_FAILURE() << "no exception";
                } catch (CArchiveException* e) {
                    EXPECT_EQ(e->m_cause, damage.cause);
                    e->Delete();
                }
                // The exception is reported once; afterwards the file behaves as if at its end.
                EXPECT_EQ(file->Read(&more, 1), 0u);
                file->Close();
                break;
            case End::Close:
                file->Close();
                break;
            case End::Abort:
                file->Abort();
                break;
            case End::Destroy:
                break;
            }
            // For End::Destroy this is the only ending the file gets: its destructor runs with
            // neither Close nor Abort before it, while inner still exists.
            file.reset();
        }
}

TEST(CompressionFileTest, WrongDirectionAndSeeksThrow)
{
    CMemFile inner;
    OCCompressionFile file(&inner, FALSE);
    ASSERT_TRUE(file.Open(CFile::modeWrite));
    BYTE byte = 0;
    EXPECT_THROW(file.Read(&byte, 1), CArchiveException*);
    // Asking for the current position is the seek that is allowed; a real move throws
    // CFileException, unlike the CArchiveException for reading in write mode.
    EXPECT_EQ(file.Seek(0, CFile::current), 0u);
    EXPECT_THROW(file.Seek(10, CFile::begin), CFileException*);
    EXPECT_FALSE(file.Open(CFile::modeWrite)) << "already open";
    file.Close();
}

TEST(CompressionFileTest, EveryLevelReadsBackAndLevelsOutsideTheScaleTakeTheNearest)
{
    std::vector<BYTE> raw = RandomBytes(200000, 4);
    // Every third byte follows a slow pattern from 0 to 199 and the rest stay random, so the data
    // compresses only in part.
    for (size_t i = 0; i < raw.size(); i += 3)
        raw[i] = BYTE(i / 1000);
    // Levels are held to 1 through 12: -4 becomes 1 and 19 becomes 12.
    const struct {
        OCCompressor::Level asked;
        OCCompressor::Level kept;
    } cases[] = {{-4, 1}, {0, 1}, {1, 1}, {2, 2}, {11, 11}, {12, 12}, {19, 12}, {1000, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        OCCompressor* compressor = OCCompressor::Create(OCCompressor::methodZstd, c.asked);
        ASSERT_NE(compressor, nullptr);
        EXPECT_EQ(compressor->GetLevel(), c.kept);
        compressor->Destroy();
        // The level is passed as asked, not as kept, so SetCompressLevel has to cope with values
        // outside the scale too.
        EXPECT_EQ(Decompress(Compress(raw, 65536, c.asked)), raw);
    }
}

TEST(CompressorTest, DecompressFillsExactlyTheKnownLength)
{
    OCCompressor* compressor = OCCompressor::Create(2, 2);
    ASSERT_NE(compressor, nullptr);
    const auto raw = RandomBytes(5000, 9);
    UINT packedLength = 0;
    BYTE* packed = compressor->Compress(raw.data(), UINT(raw.size()), &packedLength);
    ASSERT_NE(packed, nullptr);

    // The 64 extra bytes of 0xAA show any write past the length given, and leave room for the
    // request of 5001 bytes.
    std::vector<BYTE> out(raw.size() + 64, 0xAA);
    EXPECT_TRUE(compressor->Decompress(packed, packedLength, out.data(), UINT(raw.size())));
    EXPECT_TRUE(std::equal(raw.begin(), raw.end(), out.begin()));
    // The length must match exactly: 4999, 5001 and 0 all fail, and nothing from that length
    // onwards may be touched.
    for (UINT length : {UINT(raw.size() - 1), UINT(raw.size() + 1), 0u}) {
        SCOPED_TRACE(length);
        std::fill(out.begin(), out.end(), 0xAA);
        EXPECT_FALSE(compressor->Decompress(packed, packedLength, out.data(), length));
        EXPECT_TRUE(std::all_of(out.begin() + length, out.end(), [](BYTE b) { return b == 0xAA; }))
            << "wrote past the given length";
    }
    packed[packedLength / 2] ^= 0x40;
    EXPECT_FALSE(compressor->Decompress(packed, packedLength, out.data(), UINT(raw.size())));
    EXPECT_FALSE(compressor->Decompress(packed, 3, out.data(), UINT(raw.size())));
    // Two separate releases: the buffer returned by Compress goes to the static Free, the
    // compressor to its own Destroy.
    OCCompressor::Free(packed);
    compressor->Destroy();
    // Method 2 was accepted above; for method 1 Create returns null.
    EXPECT_EQ(OCCompressor::Create(1, 2), nullptr);
}

} // namespace
