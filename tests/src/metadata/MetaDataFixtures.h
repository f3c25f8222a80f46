#pragma once
// Small JPEG files made by the tests (libjpeg) and given metadata with the exiv2 tool.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/CString.h"

namespace MetaDataTest {

// A JPEG file (16 x 16 unless told); with jfif its first segment is a JFIF APP0, else no APPn at all.
void MakeJpeg(const std::filesystem::path& path, bool jfif = true, int width = 16, int height = 16);
// A JPEG file of noise at the highest quality, which makes it large for its size in pixels.
void MakeNoisyJpeg(const std::filesystem::path& path, int width, int height);
// Runs the exiv2 tool with the arguments before the file; its standard output.
std::string RunExiv2(const std::string& arguments, const std::filesystem::path& file);
// Whether the exiv2 tool is installed; tests that ask it for its view skip that part without it.
bool HaveExiv2Tool();
// A JPEG file of noise at the highest quality, which makes it large for its size in pixels.
void MakeNoisyJpeg(const std::filesystem::path& path, int width, int height);
// Runs the exiv2 tool as RunExiv2 does; what it writes to its standard error.
std::string Exiv2Errors(const std::string& arguments, const std::filesystem::path& file);
// The texts joined by "|".
std::string Join(const std::vector<CString>& texts);
std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
CString Wide(const std::filesystem::path& path);

struct Segment {
    int marker;
    size_t offset;
    size_t length;
    bool xmp;
};
// The segments of a JPEG file before its scan, in order.
std::vector<Segment> Segments(const std::string& jpeg);
// The JPEG with a new segment after its leading APP0 segments.
std::string WithSegment(const std::string& jpeg, int marker, const std::string& data);
// The data of a standard XMP segment that holds the packet.
std::string XmpSegmentData(const std::string& packet);
// EXIF of a Canon camera whose directory and maker note each repeat one tag with another value,
// with the orientation 6.
std::string ExifWithRepeatedTags();
// A Photoshop APP13 segment's data holding the IPTC datasets given as record, dataset, bytes.
struct IptcDataset {
    int record;
    int dataset;
    std::string value;
};
std::string IptcSegmentData(const std::vector<IptcDataset>& datasets);

} // namespace MetaDataTest
