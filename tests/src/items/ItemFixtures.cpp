#include "tests/src/items/ItemFixtures.h"

#include "platform/core/FileSystem.h"

IMPLEMENT_SERIAL(AlbumItemTag, CObject, 1)
IMPLEMENT_SERIAL(ImportSession, CObject, 1)
IMPLEMENT_SERIAL(SlideShow, CObject, 1)

void AlbumItemTag::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_name;
    else
        ar >> m_name;
}

void ImportSession::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_number;
    else
        ar >> m_number;
}

void SlideShow::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_slides;
    else
        ar >> m_slides;
}

namespace ItemFixtures {

namespace {

void Put16(std::string& out, unsigned value, bool big)
{
    if (big) {
        out += static_cast<char>(value >> 8);
        out += static_cast<char>(value & 0xFF);
    } else {
        out += static_cast<char>(value & 0xFF);
        out += static_cast<char>(value >> 8);
    }
}

void Put32(std::string& out, unsigned value, bool big)
{
    if (big) {
        Put16(out, value >> 16, true);
        Put16(out, value & 0xFFFF, true);
    } else {
        Put16(out, value & 0xFFFF, false);
        Put16(out, value >> 16, false);
    }
}

void Entry(std::string& out, unsigned tag, unsigned type, unsigned count, unsigned value)
{
    Put16(out, tag, false);
    Put16(out, type, false);
    Put32(out, count, false);
    Put32(out, value, false);
}

// A little-endian TIFF block: IFD0 with the orientation and a pointer to the EXIF IFD, which holds the date.
std::string ExifBlock(int orientation, const std::string& dateTaken)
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
    return std::string("Exif\0\0", 6) + tiff;
}

} // namespace

std::string Jpeg(int width, int height, int orientation, const std::string& dateTaken)
{
    std::string out = "\xFF\xD8";
    if (orientation > 0) {
        const std::string exif = ExifBlock(orientation, dateTaken);
        out += "\xFF\xE1";
        Put16(out, static_cast<unsigned>(exif.size() + 2), true);
        out += exif;
    }
    out += "\xFF\xC0";
    Put16(out, 17, true);
    out += '\x08';
    Put16(out, static_cast<unsigned>(height), true);
    Put16(out, static_cast<unsigned>(width), true);
    out += '\x03';
    for (int component = 1; component <= 3; ++component) {
        out += static_cast<char>(component);
        out += '\x11';
        out += '\0';
    }
    out += "\xFF\xD9";
    return out;
}

std::string Png(int width, int height)
{
    std::string out("\x89PNG\r\n\x1a\n", 8);
    Put32(out, 13, true);
    out += "IHDR";
    Put32(out, static_cast<unsigned>(width), true);
    Put32(out, static_cast<unsigned>(height), true);
    out += std::string("\x08\x02\x00\x00\x00", 5);
    Put32(out, 0, true);
    Put32(out, 0, true);
    out += "IEND";
    Put32(out, 0xAE426082u, true);
    return out;
}

CString PathOf(const std::filesystem::path& path) { return FileSystem::FromNative(path.string()); }

} // namespace ItemFixtures
