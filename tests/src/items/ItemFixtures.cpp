/*
 * Makes the pictures the item tests use by drawing a pattern into an LtUserMemBitmap, encoding it
 * in memory and, for some JPEGs, wrapping EXIF data around the result. Encoded does the drawing
 * for the JPEG and PNG functions alike and gives an empty string when a step fails.
 */
#include "tests/src/items/ItemFixtures.h"

#include "platform/core/FileSystem.h"
#include "platform/imaging/RasterFile.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/metadata/MetaDataCollection.h"
#include "tests/support/ExifBlocks.h"

namespace ItemFixtures {

namespace {

using ExifBlocks::Entry;
using ExifBlocks::Put16;
using ExifBlocks::Put32;

// A picture whose pixels depend on its size, so that pictures of different sizes differ.
std::string Encoded(int width, int height, bool jpeg)
{
    LtUserMemBitmap bitmap;
    if (!bitmap.Create(CSize(width, height), 24, 0, 0))
        return {};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* pixel = bitmap.GetScanLine(y) + 3 * x;
            pixel[0] = static_cast<BYTE>(x * 255 / width);
            pixel[1] = static_cast<BYTE>(y * 255 / height);
            // The sum wraps at 256: 400x200 gives 600, stored as 88.
            pixel[2] = static_cast<BYTE>(width + height);
        }
    std::vector<BYTE> out;
    const bool done = jpeg ? Imaging::EncodeJpeg(*bitmap.GetHandle(), 90, out) : Imaging::EncodePng(*bitmap.GetHandle(), out);
    return done ? std::string(out.begin(), out.end()) : std::string();
}

} // namespace

std::string Jpeg(int width, int height, int orientation, const std::string& dateTaken)
{
    std::string encoded = Encoded(width, height, true);
    // Without an orientation no EXIF is written at all, so dateTaken is dropped too.
    if (orientation <= 0)
        return encoded;
    return ExifBlocks::WithExif(encoded, ExifBlocks::OrientationAndDate(orientation, dateTaken));
}

std::string JpegWithThumbnail(int width, int height, int thumbnailWidth, int thumbnailHeight)
{
    std::string encoded = Encoded(width, height, true);
    const std::string thumbnail = Encoded(thumbnailWidth, thumbnailHeight, true);
    if (encoded.size() < 2 || thumbnail.empty())
        return encoded;
    // IFD0 with the orientation, then IFD1 naming the embedded JPEG that follows it.
    std::string tiff = "II*";
    // Added on its own, since a zero inside the literal would end the string there.
    tiff += '\0';
    // Offsets count from the start of tiff. IFD0 lies at 8 and takes 2 + 12 + 4 bytes, so IFD1
    // starts at 26; its 2 + 3 * 12 + 4 bytes end at 68, where the thumbnail begins. Adding an
    // entry moves the later offsets by 12.
    Put32(tiff, 8, false);
    Put16(tiff, 1, false);
    Entry(tiff, 0x0112, 3, 1, 1);
    Put32(tiff, 26, false);
    Put16(tiff, 3, false);
    Entry(tiff, 0x0103, 3, 1, 6);
    Entry(tiff, 0x0201, 4, 1, 68);
    Entry(tiff, 0x0202, 4, 1, static_cast<unsigned>(thumbnail.size()));
    Put32(tiff, 0, false);
    tiff += thumbnail;
    return ExifBlocks::WithExif(encoded, tiff);
}

std::string Png(int width, int height) { return Encoded(width, height, false); }

CString PathOf(const std::filesystem::path& path) { return FileSystem::FromNative(path.string()); }

CString DateTakenOf(const CString& path)
{
    ImageMetaData::MetaDataCollection values;
    values.Create(path);
    ImageMetaData::ExifRecord taken;
    CString date;
    if (values.GetExifMetaData().GetRecord(CString(u"Exif.Photo.DateTimeOriginal"), taken) == 1 && taken.GetDatum())
        taken.GetDatum()->GetValue(date);
    return date;
}

} // namespace ItemFixtures
