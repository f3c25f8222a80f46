// Picture decoding from untrusted bytes: information, full decodes with both JPEG decoders and
// decodes at a reduced size must end cleanly whatever the input.
#include "platform/imaging/RasterFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Imaging::RasterFileInfo info;
    Imaging::ReadRasterInfo(data, size, info);
    Imaging::DecodeRequest request;
    Imaging::DecodeRaster(data, size, request);
    request.jpegEngine = Imaging::JpegEngine::Turbo;
    request.minWidth = 16;
    request.minHeight = 16;
    request.pages = {0, 2};
    Imaging::DecodeRaster(data, size, request);
    std::vector<std::uint8_t> turned;
    Imaging::TransformJpeg(data, size, Imaging::JpegTransform::Rotate90, true, turned);
    return 0;
}
