// Arbitrary bytes as the picture file a thumbnail is made of: JPEG, PNG, TIFF, GIF, JPEG 2000 and
// camera raw files, loaded as the album loads a thumbnail (the first page, scaled to the
// thumbnail's size), torn files allowed and refused. Each format has a largest input of its own,
// so that one slow decoder cannot take the run; other formats are left to the decoding fuzzer.
// Reaches: ReadFileBytes
#include "ScratchFile.h"
#include "platform/imaging/RasterFile.h"
#include "src/items/PosterFrames.h"

#include <cstddef>
#include <cstdint>

namespace {

struct Bound {
    int format;
    std::size_t largest;
};

constexpr Bound Bounds[] = {
    {Imaging::kFormatJpeg, 1u << 20}, {Imaging::kFormatPng, 1u << 20},      {Imaging::kFormatTiff, 1u << 20},
    {Imaging::kFormatGif, 1u << 20},  {Imaging::kFormatJp2, 256u << 10},    {Imaging::kFormatJ2k, 256u << 10},
    {Imaging::kFormatCameraRaw, 256u << 10},
};

bool Within(const std::uint8_t* data, std::size_t size)
{
    const int format = Imaging::DetectFormat(data, size);
    for (const Bound& bound : Bounds) {
        if (bound.format == format)
            return size <= bound.largest;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!Within(data, size))
        return 0;
    const CString name = FuzzScratch::WriteScratchFile("picture", data, size);
    LtUserMemBitmapArray bitmaps;
    LoadPosterFrameThumbnails(name, CSize(80, 80), nullptr, bitmaps);
    ImageLoader whole;
    whole.SetFileName(name).SetUseFile(TRUE).SetUsePageList(TRUE).SetPageList({0}).SetScaleToMaxDim(TRUE).SetMaxDim(
        150);
    whole.SetWholeOnly(TRUE).SetApplyExifOrientation(TRUE);
    whole.Load(bitmaps);
    return 0;
}
