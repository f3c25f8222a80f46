/*
 * Splits the header part of a JPEG held in memory into segments, tells their kind from the marker
 * and the first bytes of data, and locates the XMP packet in a segment's data. ReadJpegSegments
 * yields offsets only, so KindOf needs the same bytes that were split. FindPacket's offsets count
 * from the start of the data it is given, not from the start of the file.
 */
#include "src/metadata/JpegSegments.h"

namespace ImageMetaData {

namespace {

constexpr std::string_view PacketId = "W5M0MpCehiHzreSzNTczkc9d";
constexpr std::string_view TrailerOpening = "<?xpacket";
constexpr std::string_view ExtensionSignature = "http://ns.adobe.com/xmp/extension/";
constexpr std::string_view ExifSignature{"Exif\0", 5};
constexpr std::string_view PhotoshopSignature{"Photoshop 3.0\0", 14};
// The header of a standard packet opens about 50 bytes before the end of its id.
constexpr size_t LookBack = 100;
constexpr int App1 = 0xE1, App13 = 0xED, Eoi = 0xD9, Sos = 0xDA;

bool HasNoLength(int marker) { return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01; }

} // namespace

bool ReadJpegSegments(std::string_view bytes, std::vector<JpegSegment>& segments, size_t& headerEnd)
{
    segments.clear();
    if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF || static_cast<unsigned char>(bytes[1]) != 0xD8)
        return false;
    size_t at = 2;
    for (;;) {
        JpegSegment segment;
        segment.start = at;
        // Stray bytes and 0xFF fill are stepped over after start was taken, so they stay inside
        // this segment and the segments join without gaps.
        while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) != 0xFF)
            ++at;
        while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF)
            ++at;
        if (at >= bytes.size())
            return false;
        segment.marker = static_cast<unsigned char>(bytes[at++]);
        if (segment.marker == Sos || segment.marker == Eoi) {
            headerEnd = segment.start;
            return true;
        }
        if (!HasNoLength(segment.marker)) {
            if (bytes.size() - at < 2)
                return false;
            // The big-endian length counts its own two bytes: 00 10 means 16, so 14 data bytes
            // follow and the position moves on by 16.
            const size_t length = (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]);
            if (length < 2 || bytes.size() - at < length)
                return false;
            segment.dataStart = at + 2;
            at += length;
        } else {
            segment.dataStart = at;
        }
        segment.end = at;
        segments.push_back(segment);
    }
}

bool IsStandardXmp(std::string_view data)
{
    if (data.starts_with(XmpSegmentSignature))
        return true;
    return !data.starts_with(ExifSignature) && !data.starts_with(ExtensionSignature)
        && data.find(PacketId) != std::string_view::npos;
}

JpegSegmentKind KindOf(std::string_view bytes, const JpegSegment& segment)
{
    const std::string_view data = bytes.substr(segment.dataStart, segment.end - segment.dataStart);
    if (segment.marker == App1 && data.starts_with(ExifSignature))
        return JpegSegmentKind::Exif;
    if (segment.marker == App1 && IsStandardXmp(data))
        return JpegSegmentKind::Xmp;
    if (segment.marker == App13 && data.starts_with(PhotoshopSignature))
        return JpegSegmentKind::Iptc;
    return JpegSegmentKind::Other;
}

bool FindPacket(std::string_view data, size_t& start, size_t& end)
{
    const size_t id = data.find(PacketId);
    if (id == std::string_view::npos) {
        if (!data.starts_with(XmpSegmentSignature))
            return false;
        start = data.find('<', XmpSegmentSignature.size());
        const size_t last = data.rfind('>');
        if (start == std::string_view::npos || last == std::string_view::npos || last < start)
            return false;
        end = last + 1;
        return true;
    }
    const size_t idEnd = id + PacketId.size();
    // The id has 24 characters. Found at 200, it ends at 224 and the search for "<?" goes back to
    // 124 at most; found at 60, it goes back to 0.
    const size_t windowStart = idEnd > LookBack ? idEnd - LookBack : 0;
    start = std::string_view::npos;
    for (size_t at = idEnd - 1; at > windowStart; --at) {
        if (data[at - 1] == '<' && data[at] == '?') {
            start = at - 1;
            break;
        }
    }
    if (start == std::string_view::npos)
        return false;
    end = data.size();
    // Searching from behind the id keeps the header's own opening from being taken for the
    // trailer. Without a complete trailer the packet runs to the end of the data.
    const size_t trailer = data.find(TrailerOpening, idEnd);
    if (trailer != std::string_view::npos) {
        const size_t close = data.find('>', trailer + TrailerOpening.size());
        end = close == std::string_view::npos ? data.size() : close + 1;
    }
    return true;
}

} // namespace ImageMetaData
