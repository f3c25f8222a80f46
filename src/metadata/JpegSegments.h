#pragma once
// The segments of a JPEG file's header part as offsets into its bytes, what each one holds, and
// where the XMP packet lies inside an XMP segment.
#include <string_view>
#include <vector>

namespace ImageMetaData {

struct JpegSegment {
    int marker = 0;
    size_t start = 0;      // where the previous segment ended: fill and stray bytes belong here
    size_t dataStart = 0;  // after the length bytes
    size_t end = 0;
};

// What a standard XMP segment's data begins with: the XMP basic namespace URI and a NUL.
constexpr std::string_view XmpSegmentSignature{"http://ns.adobe.com/xap/1.0/\0", 29};

enum class JpegSegmentKind { Other, Exif, Xmp, Iptc };

// The segments up to the scan (or the end of the image), which begins at headerEnd; false when
// the bytes are not a JPEG file or the header part is damaged.
bool ReadJpegSegments(std::string_view bytes, std::vector<JpegSegment>& segments, size_t& headerEnd);
JpegSegmentKind KindOf(std::string_view bytes, const JpegSegment& segment);
// A standard XMP segment: the XMP signature first, or the packet id in an APP1 segment that is
// neither EXIF nor an extension segment.
bool IsStandardXmp(std::string_view data);
// The packet inside the data of an XMP segment: from the header's "<?" through the trailer's
// ">", or, without the wrapper, from the first "<" after the signature through the last ">".
// False when there is none.
bool FindPacket(std::string_view data, size_t& start, size_t& end);

} // namespace ImageMetaData
