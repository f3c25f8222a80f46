// Camera raw files over LibRaw: the embedded JPEG preview when it is large enough for the requested
// size, else a full development (at half size when that still covers the request). Pixels stay
// in the sensor's orientation; the file's orientation tag turns them, as for JPEG.
#include "platform/imaging/RasterFile.h"

// LibRaw declares integer names of its own that the platform types already use.
#define INT64 LibRawInt64
#define UINT64 LibRawUInt64
#include <libraw/libraw.h>
#undef INT64
#undef UINT64

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Imaging {
namespace {

std::uint32_t Read16(const BYTE* p, bool big) { return big ? (p[0] << 8) | p[1] : p[0] | (p[1] << 8); }
std::uint32_t Read32(const BYTE* p, bool big)
{
    return big ? (Read16(p, true) << 16) | Read16(p + 2, true) : Read16(p, false) | (Read16(p + 2, false) << 16);
}

// Entries of a TIFF file's first directory: whether it has the tag.
bool FirstDirectoryHas(const BYTE* bytes, std::size_t length, std::uint32_t tag)
{
    if (length < 8)
        return false;
    const bool big = bytes[0] == 'M';
    const std::uint64_t directory = Read32(bytes + 4, big);
    if (directory + 2 > length)
        return false;
    const std::uint32_t count = std::min<std::uint32_t>(Read16(bytes + directory, big), 4096);
    for (std::uint32_t i = 0; i < count && directory + 2 + (i + 1) * 12 <= length; ++i)
        if (Read16(bytes + directory + 2 + i * 12, big) == tag)
            return true;
    return false;
}

struct ProcessedImage {
    libraw_processed_image_t* image = nullptr;
    ~ProcessedImage()
    {
        if (image)
            LibRaw::dcraw_clear_mem(image);
    }
};

int Progress(void* user, LibRaw_progress, int, int)
{
    // Non-zero stops the development.
    return Detail::IsCancelled(*static_cast<const DecodeRequest*>(user)) ? 1 : 0;
}

// Opens the file and checks its sizes before anything large is allocated.
std::unique_ptr<LibRaw> Open(const BYTE* bytes, std::size_t length)
{
    std::unique_ptr<LibRaw> raw;
    try {
        raw = std::make_unique<LibRaw>(LIBRAW_OPIONS_NO_MEMERR_CALLBACK | LIBRAW_OPIONS_NO_DATAERR_CALLBACK);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (raw->open_buffer(const_cast<BYTE*>(bytes), length) != LIBRAW_SUCCESS)
        return nullptr;
    const libraw_image_sizes_t& sizes = raw->imgdata.sizes;
    if (!IsAcceptableSize(sizes.raw_width, sizes.raw_height) || !IsAcceptableSize(sizes.width, sizes.height))
        return nullptr;
    return raw;
}

// The picture as 24-bit blue, green, red from LibRaw's RGB rows.
Page FromRgb(const BYTE* rgb, std::size_t length, int width, int height, int colours)
{
    if ((colours != 3 && colours != 1) || !IsAcceptableSize(width, height) ||
        length < static_cast<std::size_t>(width) * height * colours)
        return nullptr;
    auto page = std::make_unique<LtBitmapHandle>();
    if (!page->Allocate(width, height, 24))
        return nullptr;
    for (int y = 0; y < height; ++y) {
        const BYTE* source = rgb + static_cast<std::size_t>(y) * width * colours;
        BYTE* target = page->Row(y);
        for (int x = 0; x < width; ++x, source += colours, target += 3) {
            target[0] = source[colours - 1];
            target[1] = source[colours / 2];
            target[2] = source[0];
        }
    }
    return page;
}

// The embedded JPEG preview, when it covers the requested size and has the picture's
// proportions. Only a JPEG preview that lies inside the file is unpacked: LibRaw's readers of
// the other preview kinds trust sizes they do not check.
Page DecodePreview(LibRaw& raw, const BYTE* bytes, std::size_t length, const DecodeRequest& request)
{
    const std::int64_t offset = raw.get_internal_data_pointer()->internal_data.toffset;
    const std::uint64_t size = raw.imgdata.thumbnail.tlength;
    if (!raw.is_jpeg_thumb() || offset <= 0 || size < 4 || static_cast<std::uint64_t>(offset) + size > length ||
        bytes[offset] != 0xFF || bytes[offset + 1] != 0xD8)
        return nullptr;
    if (raw.unpack_thumb() != LIBRAW_SUCCESS)
        return nullptr;
    const libraw_thumbnail_t& thumb = raw.imgdata.thumbnail;
    if (!thumb.thumb || thumb.tformat != LIBRAW_THUMBNAIL_JPEG || thumb.tlength == 0)
        return nullptr;
    const auto* data = reinterpret_cast<const BYTE*>(thumb.thumb);
    RasterFileInfo info;
    if (!Detail::JpegInfo(data, thumb.tlength, info))
        return nullptr;
    const libraw_image_sizes_t& sizes = raw.imgdata.sizes;
    const double proportion =
        static_cast<double>(info.width) * sizes.height / (static_cast<double>(info.height) * sizes.width);
    if (info.width < request.minWidth || info.height < request.minHeight || std::abs(proportion - 1.0) > 0.03)
        return nullptr;
    DecodeRequest preview = request;
    preview.pages.clear();
    std::vector<Page> pages = Detail::DecodeJpeg(data, thumb.tlength, preview);
    return pages.empty() ? nullptr : std::move(pages.front());
}

} // namespace

namespace Detail {

bool IsTiffCameraRaw(const BYTE* bytes, std::size_t length)
{
    constexpr std::uint32_t kMake = 271, kDngVersion = 50706;
    if (length >= 10 && bytes[8] == 'C' && bytes[9] == 'R')
        return true;
    if (FirstDirectoryHas(bytes, length, kDngVersion))
        return true;
    // Ordinary TIFF pictures may name a scanner or camera too: only LibRaw can tell.
    return FirstDirectoryHas(bytes, length, kMake) && Open(bytes, length) != nullptr;
}

bool RawInfo(const BYTE* bytes, std::size_t length, RasterFileInfo& info)
{
    std::unique_ptr<LibRaw> raw = Open(bytes, length);
    if (!raw)
        return false;
    info.format = kFormatCameraRaw;
    info.width = raw->imgdata.sizes.width;
    info.height = raw->imgdata.sizes.height;
    info.bitsPerPixel = 24;
    info.pageCount = 1;
    return true;
}

std::vector<Page> DecodeRaw(const BYTE* bytes, std::size_t length, const DecodeRequest& request)
{
    std::vector<Page> pages;
    if (!IsWanted(request, 0) || IsCancelled(request))
        return pages;
    std::unique_ptr<LibRaw> raw = Open(bytes, length);
    if (!raw)
        return pages;
    const bool reduced = request.minWidth > 0 || request.minHeight > 0;
    if (reduced) {
        if (Page preview = DecodePreview(*raw, bytes, length, request)) {
            pages.push_back(std::move(preview));
            return pages;
        }
    }
    libraw_output_params_t& params = raw->imgdata.params;
    params.output_bps = 8;
    params.use_camera_wb = 1;
    params.user_flip = 0;
    const libraw_image_sizes_t& sizes = raw->imgdata.sizes;
    params.half_size = reduced && sizes.width / 2 >= request.minWidth && sizes.height / 2 >= request.minHeight;
    // No raw coding stores more than 16 samples in a byte: data too short for the sensor it
    // claims is refused before LibRaw makes a buffer for it.
    if (std::uint64_t{sizes.raw_width} * sizes.raw_height > std::uint64_t{length} * 16)
        return pages;
    raw->set_progress_handler(Progress, const_cast<DecodeRequest*>(&request));
    if (raw->unpack() != LIBRAW_SUCCESS || raw->dcraw_process() != LIBRAW_SUCCESS)
        return pages;
    int error = 0;
    ProcessedImage processed{raw->dcraw_make_mem_image(&error)};
    const libraw_processed_image_t* image = processed.image;
    if (!image || image->type != LIBRAW_IMAGE_BITMAP || image->bits != 8)
        return pages;
    if (Page page = FromRgb(image->data, image->data_size, image->width, image->height, image->colors))
        pages.push_back(std::move(page));
    return pages;
}

} // namespace Detail

} // namespace Imaging
