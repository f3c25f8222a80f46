// Arbitrary bytes as the files of a Deep Zoom export that the collection is built from: read as
// an image descriptor and as one of its JPEG tiles, from the file and from memory into a buffer
// of the picture's size.
// Reaches: JPEG::LoadFile, JPEGImpl::LoadFile, JPEGImpl::LoadFromMemory
#include "ScratchFile.h"
#include "platform/imaging/RasterFile.h"
#include "src/imaging/JPEG.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/output/DZC.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Descriptors are a few hundred bytes and tiles 258 pixels a side.
    CString name;
    if (!FuzzScratch::WriteScratchInput("photo.xml", data, size, 256u << 10, name))
        return 0;
    CString format;
    int width = 0;
    int height = 0;
    int tileSize = 0;
    DZC::ReadImageDescriptor(name, format, width, height, tileSize);
    Kernel::CPtr<LtUserMemBitmap> tile;
    DZC::LoadTile(name, tile, DZC::kFormatJpeg);
    Imaging::RasterFileInfo info;
    if (Imaging::ReadRasterInfo(data, size, info) && info.width > 0 && info.height > 0 && info.width <= 512 &&
        info.height <= 512) {
        const int bytesPerLine = info.width * 3;
        std::vector<BYTE> pixels(static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(info.height));
        JPEG(JPEGImplIJG).LoadFromMemory(data, size, 0, 0, pixels.data(), pixels.size(), info.width, info.height,
                                         bytesPerLine, 24);
    }
    return 0;
}
