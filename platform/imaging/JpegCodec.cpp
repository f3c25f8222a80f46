// JPEG decoding at a size, encoding and lossless transforms over libjpeg-turbo.
#include "platform/imaging/RasterFile.h"

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>
// The layer's WinTypes.h already names INT32; XMD_H keeps libjpeg from naming it again.
#define XMD_H
#include <jpeglib.h>
#include <jerror.h>
#include <turbojpeg.h>

namespace Imaging {
namespace {

// Decoders may use this much working memory at most (the coefficient buffers of a
// progressive picture are the large part).
constexpr long kMaxJpegWorkingMemory = 768L << 20;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    // The data ran out (the source then feeds an end marker), a scan lacked data it needed, and
    // the data held codes its tables do not have or lost its restart markers.
    bool dataEnded;
    bool scanCut;
    bool corrupt;
};

[[noreturn]] void OnError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return;
    auto* error = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (cinfo->err->msg_code == JWRN_JPEG_EOF)
        error->dataEnded = true;
    else if (cinfo->err->msg_code == JWRN_HIT_MARKER)
        error->scanCut = true;
    else if (cinfo->err->msg_code == JWRN_HUFF_BAD_CODE || cinfo->err->msg_code == JWRN_ARITH_BAD_CODE ||
             cinfo->err->msg_code == JWRN_MUST_RESYNC)
        error->corrupt = true;
}

// A progressive picture whose data ended between two scans lacks the later scans' detail;
// one that lost only its end marker has every coefficient at full precision.
bool LacksRefinement(const jpeg_decompress_struct& cinfo)
{
    if (!cinfo.progressive_mode || !cinfo.coef_bits)
        return false;
    for (int c = 0; c < cinfo.num_components; ++c)
        for (int k = 0; k < DCTSIZE2; ++k)
            if (cinfo.coef_bits[c][k] != 0)
                return true;
    return false;
}

// Ends a decode whose scan count shows a crafted progressive file.
void OnProgress(j_common_ptr cinfo)
{
    if (cinfo->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxJpegScans)
        cinfo->err->error_exit(cinfo);
}

// Adobe CMYK files store inverted values; the product with K gives the colour.
void CmykRowToBgr(const BYTE* cmyk, BYTE* bgr, int width)
{
    for (int x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        const int k = cmyk[3];
        bgr[0] = static_cast<BYTE>(cmyk[2] * k / 255);
        bgr[1] = static_cast<BYTE>(cmyk[1] * k / 255);
        bgr[2] = static_cast<BYTE>(cmyk[0] * k / 255);
    }
}

// One libjpeg decompression, kept off the stack frame that calls setjmp.
struct Decompressor {
    jpeg_decompress_struct cinfo{};
    ErrorManager error{};
    jpeg_progress_mgr progress{};
    std::vector<BYTE> cmykRow;
    Page page;

    Decompressor()
    {
        cinfo.err = jpeg_std_error(&error.base);
        error.base.error_exit = OnError;
        error.base.emit_message = OnMessage;
        jpeg_create_decompress(&cinfo);
        progress.progress_monitor = OnProgress;
        cinfo.progress = &progress;
        cinfo.mem->max_memory_to_use = kMaxJpegWorkingMemory;
    }
    ~Decompressor() { jpeg_destroy_decompress(&cinfo); }
};

bool ReadHeader(Decompressor& d, const BYTE* bytes, std::size_t length)
{
    if (setjmp(d.error.jump))
        return false;
    jpeg_mem_src(&d.cinfo, bytes, static_cast<unsigned long>(length));
    return jpeg_read_header(&d.cinfo, TRUE) == JPEG_HEADER_OK &&
           IsAcceptableSize(d.cinfo.image_width, d.cinfo.image_height);
}

void SetResolution(const jpeg_decompress_struct& cinfo, LtBitmapHandle& bitmap)
{
    if (cinfo.density_unit == 1 && cinfo.X_density && cinfo.Y_density) {
        bitmap.xResolution = cinfo.X_density;
        bitmap.yResolution = cinfo.Y_density;
    } else if (cinfo.density_unit == 2 && cinfo.X_density && cinfo.Y_density) {
        bitmap.xResolution = static_cast<int>(cinfo.X_density * 2.54 + 0.5);
        bitmap.yResolution = static_cast<int>(cinfo.Y_density * 2.54 + 0.5);
    }
}

// Returns true when at least the header was read and the picture made; rows not reached
// because the data ended or was damaged stay as they were, and the page says it is incomplete.
bool DecodeWithLibjpeg(Decompressor& d, const BYTE* bytes, std::size_t length, const DecodeRequest& request)
{
    if (!ReadHeader(d, bytes, length))
        return false;
    if (setjmp(d.error.jump)) {
        if (!d.page || d.cinfo.output_scanline == 0)
            return false;
        d.page->incomplete = d.page->incomplete || d.error.scanCut || d.error.corrupt ||
                             d.cinfo.output_scanline < d.cinfo.output_height;
        return true;
    }
    jpeg_decompress_struct& cinfo = d.cinfo;
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    const int depth = request.wantAlpha && !cmyk ? 32 : 24;
    cinfo.out_color_space = cmyk ? JCS_CMYK : (depth == 32 ? JCS_EXT_BGRA : JCS_EXT_BGR);
    cinfo.scale_num = static_cast<unsigned>(
        ChooseJpegScale(cinfo.image_width, cinfo.image_height, request.minWidth, request.minHeight));
    cinfo.scale_denom = 8;
    jpeg_calc_output_dimensions(&cinfo);
    d.page = std::make_unique<LtBitmapHandle>();
    if (!d.page->Allocate(cinfo.output_width, cinfo.output_height, depth)) {
        d.page.reset();
        return false;
    }
    SetResolution(cinfo, *d.page);
    if (cmyk)
        d.cmykRow.resize(static_cast<std::size_t>(cinfo.output_width) * 4);
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
        if (Detail::IsCancelled(request)) {
            jpeg_abort_decompress(&cinfo);
            return false;
        }
        BYTE* row = d.page->Row(cinfo.output_scanline);
        if (cmyk) {
            JSAMPROW sample = d.cmykRow.data();
            jpeg_read_scanlines(&cinfo, &sample, 1);
            CmykRowToBgr(d.cmykRow.data(), row, cinfo.output_width);
        } else {
            JSAMPROW sample = row;
            jpeg_read_scanlines(&cinfo, &sample, 1);
        }
    }
    // The coefficients' precision is gone once the decompression finishes.
    d.page->incomplete = d.error.scanCut || d.error.corrupt || (d.error.dataEnded && LacksRefinement(cinfo));
    jpeg_finish_decompress(&cinfo);
    return true;
}

// Whether the libjpeg engine, decoding at the smallest scale, finds the picture incomplete or
// damaged; a picture it cannot decode at all counts as damaged.
bool LibjpegFindsIncomplete(const BYTE* bytes, std::size_t length)
{
    DecodeRequest smallest;
    smallest.minWidth = smallest.minHeight = 1;
    auto d = std::make_unique<Decompressor>();
    return !DecodeWithLibjpeg(*d, bytes, length, smallest) || !d->page || d->page->incomplete;
}

struct TurboHandle {
    tjhandle handle;
    explicit TurboHandle(tjhandle h) : handle(h) {}
    ~TurboHandle()
    {
        if (handle)
            tjDestroy(handle);
    }
};

Page DecodeWithTurbo(const BYTE* bytes, std::size_t length, const DecodeRequest& request)
{
    TurboHandle turbo(tjInitDecompress());
    if (!turbo.handle)
        return nullptr;
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(turbo.handle, bytes, static_cast<unsigned long>(length), &width, &height,
                            &subsampling, &colourspace) != 0 ||
        !IsAcceptableSize(width, height))
        return nullptr;
    const int scale = ChooseJpegScale(width, height, request.minWidth, request.minHeight);
    const tjscalingfactor factor{scale, 8};
    const int outWidth = TJSCALED(width, factor);
    const int outHeight = TJSCALED(height, factor);
    auto page = std::make_unique<LtBitmapHandle>();
    if (!page->Allocate(outWidth, outHeight, 24))
        return nullptr;
    const bool cmyk = colourspace == TJCS_CMYK || colourspace == TJCS_YCCK;
    std::vector<BYTE> cmykPixels;
    BYTE* target = page->data;
    int pitch = page->bytesPerLine;
    if (cmyk) {
        cmykPixels.resize(static_cast<std::size_t>(outWidth) * 4 * outHeight);
        target = cmykPixels.data();
        pitch = outWidth * 4;
    }
    const int result = tjDecompress2(turbo.handle, bytes, static_cast<unsigned long>(length), target, outWidth,
                                     pitch, outHeight, cmyk ? TJPF_CMYK : TJPF_BGR, TJFLAG_LIMITSCANS);
    if (result != 0 && tjGetErrorCode(turbo.handle) != TJERR_WARNING)
        return nullptr;
    // TurboJPEG gives one warning for data that ended, data that was corrupt and a file that lost
    // only its end marker; the libjpeg engine tells which, so both engines call the same files whole.
    if (result != 0)
        page->incomplete = LibjpegFindsIncomplete(bytes, length);
    if (cmyk)
        for (int y = 0; y < outHeight; ++y)
            CmykRowToBgr(cmykPixels.data() + static_cast<std::size_t>(y) * pitch, page->Row(y), outWidth);
    return page;
}

void FreeTurboBuffer(unsigned char* buffer)
{
    if (buffer)
        tjFree(buffer);
}

} // namespace

int ChooseJpegScale(int width, int height, int minWidth, int minHeight)
{
    for (int scale = 1; scale < 8; ++scale) {
        const long long scaledWidth = (static_cast<long long>(width) * scale + 7) / 8;
        const long long scaledHeight = (static_cast<long long>(height) * scale + 7) / 8;
        if ((minWidth > 0 || minHeight > 0) && scaledWidth >= minWidth && scaledHeight >= minHeight)
            return scale;
    }
    return 8;
}

namespace Detail {

bool JpegInfo(const BYTE* bytes, std::size_t length, RasterFileInfo& info)
{
    Decompressor d;
    if (!ReadHeader(d, bytes, length))
        return false;
    info.format = kFormatJpeg;
    info.width = static_cast<int>(d.cinfo.image_width);
    info.height = static_cast<int>(d.cinfo.image_height);
    info.bitsPerPixel = d.cinfo.num_components == 1 ? 8 : 24;
    info.pageCount = 1;
    LtBitmapHandle resolution;
    SetResolution(d.cinfo, resolution);
    info.xResolution = resolution.xResolution;
    info.yResolution = resolution.yResolution;
    return true;
}

std::vector<Page> DecodeJpeg(const BYTE* bytes, std::size_t length, const DecodeRequest& request)
{
    std::vector<Page> pages;
    if (!IsWanted(request, 0))
        return pages;
    if (request.jpegEngine == JpegEngine::Turbo) {
        if (Page page = DecodeWithTurbo(bytes, length, request))
            pages.push_back(std::move(page));
        return pages;
    }
    auto d = std::make_unique<Decompressor>();
    if (DecodeWithLibjpeg(*d, bytes, length, request) && d->page)
        pages.push_back(std::move(d->page));
    return pages;
}

} // namespace Detail

namespace {

struct Compressor {
    jpeg_compress_struct cinfo{};
    ErrorManager error{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;

    Compressor()
    {
        cinfo.err = jpeg_std_error(&error.base);
        error.base.error_exit = OnError;
        error.base.emit_message = OnMessage;
        jpeg_create_compress(&cinfo);
    }
    ~Compressor()
    {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
    }
};

using Detail::JpegSampling;

// The settings every band of one picture shares; the band's height and restart interval come
// with the call.
void SetUpCompress(jpeg_compress_struct& cinfo, const LtBitmapHandle& bitmap, int quality, JpegSampling sampling)
{
    cinfo.image_width = static_cast<JDIMENSION>(bitmap.width);
    cinfo.image_height = static_cast<JDIMENSION>(bitmap.height);
    const bool rgb = bitmap.colourOrder == kOrderRGB;
    if (bitmap.bitsPerPixel == 32) {
        cinfo.input_components = 4;
        cinfo.in_color_space = rgb ? JCS_EXT_RGBX : JCS_EXT_BGRX;
    } else {
        cinfo.input_components = 3;
        cinfo.in_color_space = rgb ? JCS_EXT_RGB : JCS_EXT_BGR;
    }
    jpeg_set_defaults(&cinfo);
    if (sampling == JpegSampling::Grey) {
        jpeg_set_colorspace(&cinfo, JCS_GRAYSCALE);
    } else if (sampling != JpegSampling::Colour420) {
        cinfo.comp_info[0].h_samp_factor = sampling == JpegSampling::Colour422 ? 2 : 1;
        cinfo.comp_info[0].v_samp_factor = 1;
    }
    jpeg_set_quality(&cinfo, quality < 1 ? 1 : (quality > 100 ? 100 : quality), TRUE);
    cinfo.density_unit = 1;
    cinfo.X_density = static_cast<UINT16>(bitmap.xResolution > 0 ? bitmap.xResolution : 96);
    cinfo.Y_density = static_cast<UINT16>(bitmap.yResolution > 0 ? bitmap.yResolution : 96);
}

// Encodes rows first .. first + count - 1 (top first) as a picture of its own.
bool Compress(Compressor& c, const LtBitmapHandle& bitmap, int quality, JpegSampling sampling, int first, int count,
              unsigned restartInterval)
{
    if (setjmp(c.error.jump))
        return false;
    jpeg_compress_struct& cinfo = c.cinfo;
    jpeg_mem_dest(&cinfo, &c.buffer, &c.size);
    SetUpCompress(cinfo, bitmap, quality, sampling);
    cinfo.image_height = static_cast<JDIMENSION>(count);
    cinfo.restart_interval = restartInterval;
    jpeg_start_compress(&cinfo, TRUE);
    // Handed over a band of rows a call, as libjpeg works through one MCU row at a time.
    constexpr int kRowsPerCall = 16;
    JSAMPROW rows[kRowsPerCall];
    while (cinfo.next_scanline < cinfo.image_height) {
        const int next = static_cast<int>(cinfo.next_scanline);
        const int take = std::min(kRowsPerCall, count - next);
        for (int i = 0; i < take; ++i) {
            const int y = first + next + i;
            rows[i] = bitmap.Row(bitmap.viewPerspective == kBottomLeft ? bitmap.height - 1 - y : y);
        }
        jpeg_write_scanlines(&cinfo, rows, static_cast<JDIMENSION>(take));
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

// The MCU's size in pixels for the sampling SetUpCompress gives; a grey picture's scan has one
// block an MCU.
void McuSize(JpegSampling sampling, int& width, int& height)
{
    width = sampling == JpegSampling::Colour420 || sampling == JpegSampling::Colour422 ? 2 * DCTSIZE : DCTSIZE;
    height = sampling == JpegSampling::Colour420 ? 2 * DCTSIZE : DCTSIZE;
}

// Where a band's own file has its frame height and its entropy-coded data; false when the
// bytes are not laid out as libjpeg writes them.
struct BandLayout {
    std::size_t heightAt = 0;
    std::size_t dataBegin = 0;
    std::size_t dataEnd = 0;
};

bool FindBandLayout(const unsigned char* bytes, std::size_t size, BandLayout& layout)
{
    if (size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[size - 2] != 0xFF || bytes[size - 1] != 0xD9)
        return false;
    std::size_t at = 2;
    while (at + 4 <= size && bytes[at] == 0xFF) {
        const BYTE marker = bytes[at + 1];
        const std::size_t length = static_cast<std::size_t>(bytes[at + 2]) << 8 | bytes[at + 3];
        if (marker == 0xC0 || marker == 0xC1)
            layout.heightAt = at + 5;
        if (marker == 0xDA) {
            layout.dataBegin = at + 2 + length;
            layout.dataEnd = size - 2;
            return layout.heightAt != 0 && layout.dataBegin <= layout.dataEnd;
        }
        at += 2 + length;
    }
    return false;
}

// Pictures below this many pixels are encoded on the calling thread alone.
constexpr std::int64_t kParallelJpegPixels = std::int64_t{1} << 21;
// Bands a thread, so that a thread given plain rows takes another band while one with detail
// is still working.
constexpr int kBandsPerThread = 3;

// Each band is encoded as a picture of its own whose restart interval is the band's MCU count:
// its data then ends padded as the encoder pads before a restart, with the DC predictions
// starting afresh, so the bands' data joined by RSTn markers is the one picture's.
bool EncodeInBands(const LtBitmapHandle& bitmap, int quality, JpegSampling sampling, int bandRows,
                   unsigned restartInterval, std::vector<BYTE>& out)
{
    const int bands = (bitmap.height + bandRows - 1) / bandRows;
    std::vector<std::unique_ptr<Compressor>> encoded(static_cast<std::size_t>(bands));
    std::vector<char> done(static_cast<std::size_t>(bands), 0);
    std::atomic<int> nextBand{0};
    auto work = [&] {
        for (int band = nextBand++; band < bands; band = nextBand++) {
            auto c = std::make_unique<Compressor>();
            const int first = band * bandRows;
            done[static_cast<std::size_t>(band)] = Compress(*c, bitmap, quality, sampling, first,
                                                            std::min(bandRows, bitmap.height - first), restartInterval);
            encoded[static_cast<std::size_t>(band)] = std::move(c);
        }
    };
    const int cores = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    std::vector<std::thread> helpers;
    try {
        for (int i = 1; i < std::min(cores, bands); ++i)
            helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: the bands not taken are encoded here.
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();

    std::vector<BandLayout> layouts(static_cast<std::size_t>(bands));
    std::size_t total = 2;
    for (int band = 0; band < bands; ++band) {
        const Compressor& c = *encoded[static_cast<std::size_t>(band)];
        BandLayout& layout = layouts[static_cast<std::size_t>(band)];
        if (!done[static_cast<std::size_t>(band)] || !FindBandLayout(c.buffer, c.size, layout))
            return false;
        total += (band == 0 ? layout.dataEnd : layout.dataEnd - layout.dataBegin + 2);
    }
    out.clear();
    out.reserve(total);
    const Compressor& top = *encoded[0];
    out.assign(top.buffer, top.buffer + layouts[0].dataEnd);
    out[layouts[0].heightAt] = static_cast<BYTE>(bitmap.height >> 8);
    out[layouts[0].heightAt + 1] = static_cast<BYTE>(bitmap.height & 0xFF);
    for (int band = 1; band < bands; ++band) {
        const Compressor& c = *encoded[static_cast<std::size_t>(band)];
        const BandLayout& layout = layouts[static_cast<std::size_t>(band)];
        out.push_back(0xFF);
        out.push_back(static_cast<BYTE>(JPEG_RST0 + (band - 1) % 8));
        out.insert(out.end(), c.buffer + layout.dataBegin, c.buffer + layout.dataEnd);
    }
    out.push_back(0xFF);
    out.push_back(static_cast<BYTE>(JPEG_EOI));
    return true;
}

} // namespace

namespace Detail {

bool EncodeJpeg(const LtBitmapHandle& bitmap, int quality, JpegSampling sampling, int bandMcuRows,
                std::vector<BYTE>& out)
{
    out.clear();
    if (!bitmap.data || (bitmap.bitsPerPixel != 24 && bitmap.bitsPerPixel != 32))
        return false;
    int mcuWidth = 0, mcuHeight = 0;
    McuSize(sampling, mcuWidth, mcuHeight);
    const long long mcusPerRow = std::max(1, (bitmap.width + mcuWidth - 1) / mcuWidth);
    // The restart interval, the MCUs of a band, is a 16-bit count.
    const int bandRows = static_cast<int>(std::min<long long>(bandMcuRows, 0xFFFF / mcusPerRow)) * mcuHeight;
    if (bandRows > 0 && bandRows < bitmap.height)
        return EncodeInBands(bitmap, quality, sampling, bandRows,
                             static_cast<unsigned>(mcusPerRow * (bandRows / mcuHeight)), out);
    auto c = std::make_unique<Compressor>();
    if (!Compress(*c, bitmap, quality, sampling, 0, bitmap.height, 0))
        return false;
    out.assign(c->buffer, c->buffer + c->size);
    return true;
}

} // namespace Detail

bool EncodeJpeg(const LtBitmapHandle& bitmap, int quality, std::vector<BYTE>& out)
{
    const JpegSampling sampling = JpegSampling::Colour420;
    int bandMcuRows = 0;
    if (static_cast<std::int64_t>(bitmap.width) * bitmap.height >= kParallelJpegPixels) {
        const int cores = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
        int mcuWidth = 0, mcuHeight = 0;
        McuSize(sampling, mcuWidth, mcuHeight);
        const int mcuRows = (bitmap.height + mcuHeight - 1) / mcuHeight;
        if (cores > 1)
            bandMcuRows = std::max(1, (mcuRows + cores * kBandsPerThread - 1) / (cores * kBandsPerThread));
    }
    return Detail::EncodeJpeg(bitmap, quality, sampling, bandMcuRows, out);
}

bool TransformJpeg(const BYTE* bytes, std::size_t length, JpegTransform transform, bool trimPartialBlocks,
                   std::vector<BYTE>& out)
{
    out.clear();
    TurboHandle turbo(tjInitTransform());
    if (!turbo.handle || !bytes)
        return false;
    tjtransform operation{};
    switch (transform) {
    case JpegTransform::None: operation.op = TJXOP_NONE; break;
    case JpegTransform::Rotate90: operation.op = TJXOP_ROT90; break;
    case JpegTransform::Rotate180: operation.op = TJXOP_ROT180; break;
    case JpegTransform::Rotate270: operation.op = TJXOP_ROT270; break;
    case JpegTransform::FlipHorizontal: operation.op = TJXOP_HFLIP; break;
    case JpegTransform::FlipVertical: operation.op = TJXOP_VFLIP; break;
    case JpegTransform::Transpose: operation.op = TJXOP_TRANSPOSE; break;
    case JpegTransform::Transverse: operation.op = TJXOP_TRANSVERSE; break;
    }
    operation.options = trimPartialBlocks ? TJXOPT_TRIM : TJXOPT_PERFECT;
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(turbo.handle, bytes, static_cast<unsigned long>(length), &width, &height,
                            &subsampling, &colourspace) != 0 ||
        !IsAcceptableSize(width, height))
        return false;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int result = tjTransform(turbo.handle, bytes, static_cast<unsigned long>(length), 1, &buffer, &size,
                                   &operation, TJFLAG_LIMITSCANS);
    if (result != 0 || !buffer) {
        FreeTurboBuffer(buffer);
        return false;
    }
    out.assign(buffer, buffer + size);
    FreeTurboBuffer(buffer);
    return true;
}

} // namespace Imaging
