#pragma once
// Small JPEG files made by the tests (libjpeg) and given metadata with the exiv2 tool.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/CString.h"

namespace MetaDataTest {

// A JPEG file (16 x 16 unless told); with jfif its first segment is a JFIF APP0, else no APPn at all.
void MakeJpeg(const std::filesystem::path& path, bool jfif = true, int width = 16, int height = 16);
// Runs the exiv2 tool with the arguments before the file; its standard output.
std::string RunExiv2(const std::string& arguments, const std::filesystem::path& file);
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

} // namespace MetaDataTest
