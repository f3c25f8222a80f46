// Arbitrary bytes as a picture on a camera, card or USB drive, shown in the device thumbnail
// dialog: its metadata read, the thumbnail embedded in its EXIF data decoded, else the picture
// itself at the thumbnail's size.
// Reaches: LtUserMemBitmap::LoadFromMemory, LoadPosterFrameThumbnails
#include "ScratchFile.h"
#include "src/import/CmdUSBItemThumbnailStatusRefresh.h"
#include "src/metadata/MetaDataCollection.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Camera pictures' metadata and embedded thumbnails lie in their first kilobytes; the seeds are
    // small photos.
    CString name;
    if (!FuzzScratch::WriteScratchInput("DSC_0001.JPG", data, size, 1u << 20, name))
        return 0;
    CmdUSBItemThumbnailStatusInfo device(nullptr);
    ImageMetaData::MetaDataCollection metaData;
    metaData.Create(name);
    device.LoadExifThumbnail(metaData.GetExifMetaData());
    device.LoadThumbnail(name, metaData, CSize(80, 80), nullptr);
    return 0;
}
