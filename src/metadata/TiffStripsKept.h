#pragma once
// Writing a TIFF's new metadata without writing its picture again: Exiv2 lays a rewritten TIFF
// out as its header, its directories and their values, and then the strips of the first page. When
// the old file's strips begin after the room that front part needs (the room the program's TIFF
// encoder leaves), the front part alone, pointed at the old strips, makes the new file.
#include <string>

namespace ImageMetaData {

// The bytes to write over the start of the old file so that it reads as the rewritten one, or
// none when the rewritten file holds anything but that front part and the old file's strips, or
// the old file's bytes after its header up to the front part's end are not all zero (room that
// nothing uses). Only the first page's strip offsets differ from the rewritten file's. Written
// after the header first and the header last, the file reads as the old one until it reads as
// the new one.
std::string FrontOverKeptStrips(const std::string& old, const std::string& rewritten);

} // namespace ImageMetaData
