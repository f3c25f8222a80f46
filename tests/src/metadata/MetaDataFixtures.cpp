#include "tests/src/metadata/MetaDataFixtures.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>


namespace MetaDataTest {

std::string RunExiv2(const std::string& arguments, const std::filesystem::path& file)
{
    const std::string command = "exiv2 -q " + arguments + " '" + file.string() + "' 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {};
    std::string output;
    char block[4096];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, pipe)) > 0)
        output.append(block, got);
    ::pclose(pipe);
    return output;
}

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

CString Wide(const std::filesystem::path& path) { return CString::FromUtf8(path.string()); }

std::vector<Segment> Segments(const std::string& jpeg)
{
    std::vector<Segment> segments;
    size_t at = 2;
    while (at + 4 <= jpeg.size() && static_cast<unsigned char>(jpeg[at]) == 0xFF) {
        const int marker = static_cast<unsigned char>(jpeg[at + 1]);
        if (marker == 0xDA || marker == 0xD9)
            break;
        const size_t length = (static_cast<unsigned char>(jpeg[at + 2]) << 8) | static_cast<unsigned char>(jpeg[at + 3]);
        const bool xmp = jpeg.compare(at + 4, 28, "http://ns.adobe.com/xap/1.0/") == 0;
        segments.push_back({marker, at, length, xmp});
        at += 2 + length;
    }
    return segments;
}

} // namespace MetaDataTest
