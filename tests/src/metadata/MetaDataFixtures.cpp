/*
 * Puts together EXIF, XMP and IPTC segment data byte by byte, so that a test knows exactly which
 * bytes it should find again, and places that data in a JPEG held as a string. Segments walks such
 * a string, and its offsets tell WithSegment where to insert and let tests compare files segment
 * by segment. RunExiv2 and Exiv2Errors share one helper that collects what a shell command prints.
 */
#include "tests/src/metadata/MetaDataFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>


namespace MetaDataTest {

namespace {

std::string OutputOf(const std::string& command)
{
    std::FILE* pipe = ::popen(command.c_str(), "r");
    // A text comes back here and not an empty string, since an empty result means that the tool
    // had nothing to say.
    if (!pipe)
        return "cannot run: " + command;
    std::string output;
    char block[4096];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, pipe)) > 0)
        output.append(block, got);
    ::pclose(pipe);
    return output;
}

} // namespace

std::string RunExiv2(const std::string& arguments, const std::filesystem::path& file)
{
    return OutputOf("exiv2 -q " + arguments + " '" + file.string() + "' 2>/dev/null");
}

bool HaveExiv2Tool() { return std::system("command -v exiv2 >/dev/null 2>&1") == 0; }

std::string Exiv2Errors(const std::string& arguments, const std::filesystem::path& file)
{
    // The order of the redirections matters: standard error is joined to the pipe first and then
    // standard output is dropped. The other way round both would be dropped.
    return OutputOf("exiv2 -q " + arguments + " '" + file.string() + "' 2>&1 >/dev/null");
}

std::string Join(const std::vector<CString>& texts)
{
    std::string joined;
    // An empty text at the front leaves no trace, so "" and "a" give "a".
    for (const CString& text : texts)
        joined += (joined.empty() ? "" : "|") + text.ToUtf8();
    return joined;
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
    // With the four bytes of marker and length present, the compare below starts within the string
    // and cannot throw.
    while (at + 4 <= jpeg.size() && static_cast<unsigned char>(jpeg[at]) == 0xFF) {
        const int marker = static_cast<unsigned char>(jpeg[at + 1]);
        if (marker == 0xDA || marker == 0xD9)
            break;
        const size_t length = (static_cast<unsigned char>(jpeg[at + 2]) << 8) | static_cast<unsigned char>(jpeg[at + 3]);
        const bool xmp = jpeg.compare(at + 4, 28, "http://ns.adobe.com/xap/1.0/") == 0;
        segments.push_back({marker, at, length, xmp});
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // is followed by one at 20.
        at += 2 + length;
    }
    return segments;
}

namespace {

std::string BigEndian16(size_t value) { return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)}; }
std::string BigEndian32(size_t value) { return BigEndian16(value >> 16) + BigEndian16(value & 0xFFFF); }
std::string Little16(unsigned value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }
std::string Little32(unsigned value) { return Little16(value & 0xFFFF) + Little16(value >> 16); }

std::string Entry(unsigned tag, unsigned type, unsigned count, const std::string& value)
{
    // The value field is four bytes wide, so longer data is stored elsewhere and its offset passed
    // here.
    return Little16(tag) + Little16(type) + Little32(count) + value;
}

std::string Directory(const std::vector<std::string>& entries)
{
    std::string directory = Little16(static_cast<unsigned>(entries.size()));
    for (const std::string& entry : entries)
        directory += entry;
    return directory + Little32(0);
}

} // namespace

std::string WithSegment(const std::string& jpeg, int marker, const std::string& data)
{
    size_t at = 2;
    for (const Segment& segment : Segments(jpeg)) {
        if (segment.marker != 0xE0)
            break;
        at = segment.offset + 2 + segment.length;
    }
    std::string segment = {static_cast<char>(0xFF), static_cast<char>(marker)};
    // The length field has 16 bits and counts itself, so the data can be at most 65533 bytes long.
    segment += BigEndian16(data.size() + 2) + data;
    return jpeg.substr(0, at) + segment + jpeg.substr(at);
}

std::string XmpSegmentData(const std::string& packet) { return std::string("http://ns.adobe.com/xap/1.0/\0", 29) + packet; }

std::string ExifWithRepeatedTags()
{
    const std::string make("Canon\0\0\0", 8);
    // Offsets count from the byte order mark, after the six bytes of the Exif identifier. Five
    // entries make a directory of 66 bytes, so the make lies at 74, the Exif directory at 82 and
    // the maker note at 100.
    const unsigned firstSize = 2 + 12 * 5 + 4;
    const unsigned makeAt = 8 + firstSize;
    const unsigned exifAt = makeAt + static_cast<unsigned>(make.size());
    const unsigned noteAt = exifAt + 2 + 12 + 4;
    const std::string note = Directory({Entry(0x0010, 4, 1, Little32(0x1111)), Entry(0x0010, 4, 1, Little32(0x2222))});
    const std::string first = Directory({Entry(0x010F, 2, 6, Little32(makeAt)), Entry(0x010E, 2, 4, std::string("AAA\0", 4)),
                                         Entry(0x010E, 2, 4, std::string("BBB\0", 4)), Entry(0x0112, 3, 1, Little32(6)),
                                         Entry(0x8769, 4, 1, Little32(exifAt))});
    const std::string exif = Directory({Entry(0x927C, 7, static_cast<unsigned>(note.size()), Little32(noteAt))});
    return std::string("Exif\0\0II*\0", 10) + Little32(8) + first + make + exif + note;
}

std::string IptcSegmentData(const std::vector<IptcDataset>& datasets)
{
    std::string iptc;
    for (const IptcDataset& dataset : datasets)
        iptc += std::string{0x1C, static_cast<char>(dataset.record), static_cast<char>(dataset.dataset)}
            + BigEndian16(dataset.value.size()) + dataset.value;
    // One dataset with 6 bytes of text takes 5 + 6 = 11 bytes and is padded to 12, which is also
    // the size written below.
    if (iptc.size() % 2)
        iptc += '\0';
    return std::string("Photoshop 3.0\0", 14) + "8BIM" + BigEndian16(0x0404) + std::string(2, '\0')
        + BigEndian32(iptc.size()) + iptc;
}

} // namespace MetaDataTest
