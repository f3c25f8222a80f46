#pragma once
// The EXIF data the tests write into the JPEG files they make: little-endian TIFF blocks and the
// APP1 segment that carries one, put right after the picture's start marker.
#include <string>

namespace ExifBlocks {

inline void Put16(std::string& out, unsigned value, bool big)
{
    if (big) {
        out += static_cast<char>(value >> 8);
        out += static_cast<char>(value & 0xFF);
    } else {
        out += static_cast<char>(value & 0xFF);
        out += static_cast<char>(value >> 8);
    }
}

inline void Put32(std::string& out, unsigned value, bool big)
{
    if (big) {
        Put16(out, value >> 16, true);
        Put16(out, value & 0xFFFF, true);
    } else {
        Put16(out, value & 0xFFFF, false);
        Put16(out, value >> 16, false);
    }
}

inline void Entry(std::string& out, unsigned tag, unsigned type, unsigned count, unsigned value)
{
    Put16(out, tag, false);
    Put16(out, type, false);
    Put32(out, count, false);
    Put32(out, value, false);
}

// IFD0 with the orientation and a pointer to the EXIF IFD, which holds the date taken
// ("YYYY:MM:DD HH:MM:SS").
inline std::string OrientationAndDate(int orientation, const std::string& dateTaken)
{
    std::string tiff = "II*";
    tiff += '\0';
    Put32(tiff, 8, false);
    Put16(tiff, 2, false);
    Entry(tiff, 0x0112, 3, 1, static_cast<unsigned>(orientation));
    Entry(tiff, 0x8769, 4, 1, 38);
    Put32(tiff, 0, false);
    Put16(tiff, 1, false);
    Entry(tiff, 0x9003, 2, 20, 56);
    Put32(tiff, 0, false);
    std::string date = dateTaken;
    date.resize(20, '\0');
    tiff += date;
    return tiff;
}

// The JPEG file's bytes with the TIFF block inserted as its EXIF segment.
inline std::string WithExif(std::string jpeg, const std::string& tiff)
{
    if (jpeg.size() < 2)
        return jpeg;
    const std::string exif = std::string("Exif\0\0", 6) + tiff;
    std::string segment = "\xFF\xE1";
    Put16(segment, static_cast<unsigned>(exif.size() + 2), true);
    return jpeg.insert(2, segment + exif);
}

} // namespace ExifBlocks
