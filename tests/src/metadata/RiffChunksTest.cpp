// RIFF files whose chunks claim more than the file holds are refused before Exiv2 reads them,
// since its RIFF reader walks a cut file without end; whole files are read as before.
#include <gtest/gtest.h>

#include "src/metadata/ExivMetaData.h"
#include "tests/src/metadata/MetaDataFixtures.h"
#include "tests/support/TestFolder.h"

#include <cstdint>
#include <string>

using namespace ImageMetaData;
using namespace MetaDataTest;

namespace {

// Writes the least significant byte first, as RIFF stores its numbers: 0x10 becomes the bytes 10
// 00 00 00. The braces build the string from four single characters, so zero bytes count towards
// its length and do not end it.
std::string Little32(std::uint32_t value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
            static_cast<char>((value >> 16) & 0xFF), static_cast<char>(value >> 24)};
}

// A claimed size of 0 means the true one, so a false size of zero cannot be asked for. The claim
// changes only the number in the header, never the bytes that follow.
std::string Chunk(const std::string& code, const std::string& body, std::uint32_t claimed = 0)
{
    std::string chunk = code + Little32(claimed != 0 ? claimed : static_cast<std::uint32_t>(body.size())) + body;
    // The pad byte is written but not counted in the size: "abc" claims 3 bytes and takes 4.
    if (body.size() % 2 != 0)
        chunk += '\0';
    return chunk;
}

// The four letters of the type belong to the body, so a claimed size has to cover them too.
std::string List(const std::string& code, const std::string& type, const std::string& children,
                 std::uint32_t claimed = 0)
{
    return Chunk(code, type + children, claimed);
}

// A main AVI header: 100 ms a frame, one frame of 16 x 8.
std::string MainHeader()
{
    // Ten numbers fill 40 bytes; the resize below brings the body to the 56 bytes of the full
    // header.
    std::string body = Little32(100000) + Little32(0) + Little32(0) + Little32(0x10) + Little32(1) + Little32(0) +
                       Little32(1) + Little32(0) + Little32(16) + Little32(8);
    body.resize(56, '\0');
    return Chunk("avih", body);
}

std::string Avi(const std::string& header, const std::string& movie)
{
    return List("RIFF", "AVI ", List("LIST", "hdrl", header) + movie);
}

} // namespace

TEST(RiffChunks, FilesWhoseChunksReachPastTheirListOrTheFileAreRefused)
{
    // 21 bytes make the frame odd, so it takes 8 + 21 + 1 = 30 bytes, and cutting 6 from the end
    // of the file removes the pad byte and five bytes of the frame.
    const std::string frame = Chunk("00dc", std::string(21, 'x'));
    const std::string whole = Avi(MainHeader(), List("LIST", "movi", frame));
    const std::string movieList = List("LIST", "movi", frame);
    // In the case of the header longer than its list, the list claims 20 bytes: 4 for its type and
    // 8 for the chunk's header leave 8 for a body of 56. The zeros after it keep the file long
    // enough, so only the list's bound is broken.
    const struct {
        const char* what;
        std::string bytes;
        bool read;
    } cases[] = {
        {"a whole file", whole, true},
        {"an odd-sized chunk with its pad byte, and bytes after the RIFF chunk",
         Avi(MainHeader() + Chunk("JUNK", "abc"), movieList) + "trailing", true},
        {"cut where the samples begin", whole.substr(0, whole.find("movi") + 4), false},
        {"cut inside a frame", whole.substr(0, whole.size() - 6), false},
        {"a header chunk longer than its list",
         List("RIFF", "AVI ", List("LIST", "hdrl", MainHeader(), 20) + std::string(80, '\0') + movieList), false},
        {"a list that claims four gigabytes", List("RIFF", "AVI ", List("LIST", "hdrl", MainHeader(), 0xFFFFFFF0u)),
         false},
    };
    TestSupport::TestFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = folder.Write("clip.avi", c.bytes);
        ExifMetaData exif;
        const MetaData::CreateResult result = exif.Create(Wide(file));
        if (c.read)
            EXPECT_EQ(result, MetaData::CreateSuccess);
        else
            EXPECT_EQ(result, MetaData::CreateFailure);
    }
}
