#include "src/items/ItemSaves.h"

#include "platform/core/FileSystem.h"
#include "src/base/FileHelpers.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/FileType.h"
#include "src/metadata/MetaDataCollection.h"

namespace {

// Room for the EXIF and the IPTC a photo brings (each at most a JPEG segment of 64 KB), left in
// front of a large TIFF's picture: the metadata is then written into it in place, instead of the
// whole file a second time.
constexpr std::size_t kTiffMetaDataRoom = std::size_t{128} << 10;
// Below this many bytes of pixels writing the file again costs less than the room.
constexpr std::size_t kTiffRoomPictureBytes = std::size_t{8} << 20;

} // namespace

BOOL ResetExifOrientation(ImageMetaData::MetaDataCollection& collection)
{
    ImageMetaData::ExifMetaData exif = collection.GetExifMetaData();
    const CString key(u"Exif.Image.Orientation");
    ImageMetaData::ExifRecord record;
    if (!record.CreateEmpty(key) || !record.GetDatum()->SetValue(1L))
        return FALSE;
    exif.DeleteRecord(key, TRUE);
    if (!exif.AddRecord(record))
        return FALSE;
    collection.SetExifMetaData(exif);
    return TRUE;
}

BOOL SaveBitmapWithMetaData(const CString& path, LtUserMemBitmap* bitmap, ImageMetaData::MetaDataCollection* collection,
                            int bitsPerPixel, int format, int qualityFactor, int xDpi, int yDpi, int flags)
{
    (void)xDpi;
    (void)yDpi;
    if (!bitmap || path.IsEmpty())
        return FALSE;
    // A picture the program writes into a watched folder is its own, not a new arrival.
    SuspendedFileWatch quiet(path);
    const std::string native = FileSystem::NativePath(path);
    SaveFileOption options;
    if (collection && format == FILE_TIF &&
        static_cast<std::size_t>(bitmap->GetWidth()) * bitmap->GetHeight() * 3 >= kTiffRoomPictureBytes)
        options.metaDataRoom = kTiffMetaDataRoom;
    if (!bitmap->SaveFileWithOptions(native.c_str(), format, bitsPerPixel, qualityFactor, flags, 0, 0, &options))
        return FALSE;
    if (collection)
        collection->Save(path);
    return TRUE;
}

namespace {

// The raster format a type saves in, given the code of the file it replaces.
int SaveFormatFor(int typeNumber, int fileInfoCode)
{
    switch (typeNumber) {
    case 0: return FILE_BMP;
    case 1: return FileType::IsJpegFileFormat(fileInfoCode) ? fileInfoCode : FILE_JPEG;
    case 2: return FILE_PNG;
    case 3: return FileInfoCode::Gif;
    case 4: return FILE_TIF;
    default: return 0;
    }
}

} // namespace

BOOL FileType::SaveBitmaps(const AlbumItemStatus& status, const CString& path, const LtUserMemBitmapArray& bitmaps,
                           ImageMetaData::MetaDataCollection& collection) const
{
    const int format = SaveFormatFor(GetTypeNumber(), status.GetFileInfoCode());
    if (format == 0 || !AcceptsBitmapCount(static_cast<int>(bitmaps.GetSize())) || !bitmaps[0])
        return FALSE;
    // The raster layer writes one page; a list keeps its first picture.
    return SaveBitmapWithMetaData(path, bitmaps[0].GetPtr(), &collection, 0, format, 0, 0, 0, 0);
}
