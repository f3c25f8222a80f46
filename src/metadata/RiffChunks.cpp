#include "src/metadata/RiffChunks.h"

#include <cstdint>
#include <cstring>

namespace ImageMetaData {

namespace {

// Enough for any header; a file with more is not worth the metadata.
constexpr int kMaxChunks = 100000;
constexpr int kMaxDepth = 8;

struct ChunkWalk {
    Exiv2::BasicIo& io;
    int chunks = 0;

    // The eight-byte chunk head at pos: its four-character code and its body's size.
    bool ReadHead(std::uint64_t pos, char (&code)[4], std::uint64_t& size)
    {
        Exiv2::byte head[8];
        if (io.seek(static_cast<long>(pos), Exiv2::BasicIo::beg) != 0 || io.read(head, 8) != 8)
            return false;
        std::memcpy(code, head, 4);
        size = head[4] | (std::uint32_t(head[5]) << 8) | (std::uint32_t(head[6]) << 16) | (std::uint32_t(head[7]) << 24);
        return true;
    }

    bool ReadListType(std::uint64_t pos, char (&type)[4])
    {
        return io.seek(static_cast<long>(pos + 8), Exiv2::BasicIo::beg) == 0 &&
               io.read(reinterpret_cast<Exiv2::byte*>(type), 4) == 4;
    }

    // Every chunk from begin to end fits before end; lists are walked into, but not the media
    // data, whose many chunks Exiv2 does not read.
    bool Fits(std::uint64_t begin, std::uint64_t end, int depth, bool topLevel)
    {
        for (std::uint64_t pos = begin; pos + 8 <= end;) {
            char code[4];
            std::uint64_t size = 0;
            if (++chunks > kMaxChunks || !ReadHead(pos, code, size))
                return false;
            const bool riff = std::memcmp(code, "RIFF", 4) == 0;
            // Past the RIFF chunks a file may carry anything: Exiv2 reads no further.
            if (topLevel && !riff)
                return true;
            const std::uint64_t bodyEnd = pos + 8 + size;
            if (bodyEnd > end)
                return false;
            if ((riff || std::memcmp(code, "LIST", 4) == 0) && size >= 4) {
                char type[4];
                if (!ReadListType(pos, type))
                    return false;
                if (std::memcmp(type, "movi", 4) != 0 && (depth >= kMaxDepth || !Fits(pos + 12, bodyEnd, depth + 1, false)))
                    return false;
            }
            // Bodies of odd size are padded to an even length.
            pos = bodyEnd + (size & 1);
        }
        return true;
    }
};

} // namespace

bool RiffChunks::FitFile(Exiv2::BasicIo& io)
{
    Exiv2::byte magic[4];
    const bool riff = io.seek(0, Exiv2::BasicIo::beg) == 0 && io.read(magic, 4) == 4 && std::memcmp(magic, "RIFF", 4) == 0;
    ChunkWalk walk{io};
    const bool fits = !riff || walk.Fits(0, io.size(), 0, true);
    io.seek(0, Exiv2::BasicIo::beg);
    return fits;
}

} // namespace ImageMetaData
