// JPEG 2000 files and codestreams over libopenjp2, decoded at the smallest resolution level
// that still covers the requested size.
#include "platform/imaging/RasterFile.h"

#include <openjpeg.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Imaging {
namespace {

// The decoder keeps a 32-bit sample per component and pixel: that many samples at most.
constexpr std::int64_t kMaxSamples = std::int64_t{1} << 28;

// A read position over the caller's bytes, which are neither copied nor freed here. The three
// callbacks below keep position between 0 and length, and their subtractions rely on that.
struct MemoryStream {
    const BYTE* bytes;
    std::size_t length;
    std::size_t position = 0;
};

OPJ_SIZE_T ReadProc(void* buffer, OPJ_SIZE_T size, void* user)
{
    auto* stream = static_cast<MemoryStream*>(user);
    // OpenJPEG expects the end of the data as -1 in its unsigned size type, not as a count of 0.
    if (stream->position >= stream->length)
        return static_cast<OPJ_SIZE_T>(-1);
    const std::size_t count = std::min<std::size_t>(size, stream->length - stream->position);
    std::memcpy(buffer, stream->bytes + stream->position, count);
    stream->position += count;
    return count;
}

// Moves by as much of the request as fits and returns the distance really moved. At position 10 of
// 100 bytes, a skip of 200 moves 90 and a skip of -20 moves -10.
OPJ_OFF_T SkipProc(OPJ_OFF_T size, void* user)
{
    auto* stream = static_cast<MemoryStream*>(user);
    const auto remaining = static_cast<OPJ_OFF_T>(stream->length - stream->position);
    const OPJ_OFF_T step = std::clamp<OPJ_OFF_T>(size, -static_cast<OPJ_OFF_T>(stream->position), remaining);
    stream->position = static_cast<std::size_t>(static_cast<OPJ_OFF_T>(stream->position) + step);
    return step;
}

OPJ_BOOL SeekProc(OPJ_OFF_T offset, void* user)
{
    auto* stream = static_cast<MemoryStream*>(user);
    // The negative test has to come first, since the cast would make a negative offset look huge.
    // An offset equal to the length is accepted and leaves nothing to read.
    if (offset < 0 || static_cast<std::uint64_t>(offset) > stream->length)
        return OPJ_FALSE;
    stream->position = static_cast<std::size_t>(offset);
    return OPJ_TRUE;
}

void Quiet(const char*, void*) {}

// The decoder, its input and the picture it read, released together.
class Jp2Reader {
public:
    // Only reads the header; the pixels wait for Decode. Any failure leaves m_ready false, and the
    // destructor then frees whatever had been created.
    Jp2Reader(const BYTE* bytes, std::size_t length) : m_input{bytes, length}
    {
        const bool boxed = DetectFormat(bytes, length) == kFormatJp2;
        m_codec = opj_create_decompress(boxed ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
        m_stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
        if (!m_codec || !m_stream)
            return;
        // The stream gets the address of m_input and no release function, as the bytes belong to
        // the caller. The length and callbacks must be set before opj_read_header starts reading.
        opj_stream_set_user_data(m_stream, &m_input, nullptr);
        opj_stream_set_user_data_length(m_stream, length);
        opj_stream_set_read_function(m_stream, ReadProc);
        opj_stream_set_skip_function(m_stream, SkipProc);
        opj_stream_set_seek_function(m_stream, SeekProc);
        opj_set_error_handler(m_codec, Quiet, nullptr);
        opj_set_warning_handler(m_codec, Quiet, nullptr);
        opj_set_info_handler(m_codec, Quiet, nullptr);
        opj_dparameters_t parameters;
        opj_set_default_decoder_parameters(&parameters);
        m_ready = opj_setup_decoder(m_codec, &parameters) && opj_read_header(m_stream, m_codec, &m_image) &&
                  m_image && CheckHeader();
    }
    // Each pointer is tested by itself because the constructor may have stopped with only some of
    // them set.
    ~Jp2Reader()
    {
        if (m_image)
            opj_image_destroy(m_image);
        if (m_stream)
            opj_stream_destroy(m_stream);
        if (m_codec)
            opj_destroy_codec(m_codec);
    }
    Jp2Reader(const Jp2Reader&) = delete;
    Jp2Reader& operator=(const Jp2Reader&) = delete;

    // Has to be true before the size, component and decode methods are called, since they use
    // m_image without testing it.
    bool Ready() const { return m_ready; }
    int Width() const { return static_cast<int>(m_image->x1 - m_image->x0); }
    int Height() const { return static_cast<int>(m_image->y1 - m_image->y0); }
    int Components() const { return static_cast<int>(m_image->numcomps); }
    // Speaks for the first component only; the others may have a different depth, which Sample
    // takes into account one by one.
    int Precision() const { return static_cast<int>(m_image->comps[0].prec); }

    // Resolution levels the codestream holds; each halves the size.
    int Levels() const
    {
        opj_codestream_info_v2_t* codestream = opj_get_cstr_info(m_codec);
        if (!codestream)
            return 1;
        int levels = 1;
        // The count includes the full size, so 6 resolutions allow a reduction of at most 5. It is
        // taken from the first component of the default tile settings.
        if (codestream->m_default_tile_info.tccp_info)
            levels = static_cast<int>(codestream->m_default_tile_info.tccp_info[0].numresolutions);
        opj_destroy_cstr_info(&codestream);
        return std::max(levels, 1);
    }

    // Decodes at 1 / 2^reduce of the full size; false when nothing could be decoded.
    bool Decode(int reduce)
    {
        // Halving rounds up: a width of 1001 with reduce 2 gives (1000 >> 2) + 1 = 251.
        const std::int64_t width = ((std::int64_t{Width()} - 1) >> reduce) + 1;
        const std::int64_t height = ((std::int64_t{Height()} - 1) >> reduce) + 1;
        // Tested before opj_decode allocates its sample buffers. With three components the limit
        // is reached at about 89 million pixels.
        if (width * height * Components() > kMaxSamples)
            return false;
        // The factor has to be set between reading the header and decoding.
        if (reduce > 0 && !opj_set_decoded_resolution_factor(m_codec, static_cast<OPJ_UINT32>(reduce)))
            return false;
        // Strict reading: a damaged or truncated codestream fails cleanly, where the lenient mode
        // would trust tile lengths it cannot check and ask for gigabytes.
        opj_decoder_set_strict_mode(m_codec, OPJ_TRUE);
        if (!opj_decode(m_codec, m_stream, m_image))
            return false;
        opj_end_decompress(m_codec, m_stream);
        // A decode can succeed and still leave a component without samples. Sample indexes up to w
        // - 1 and h - 1, so empty components have to be refused here.
        for (OPJ_UINT32 c = 0; c < m_image->numcomps; ++c)
            if (!m_image->comps[c].data || m_image->comps[c].w == 0 || m_image->comps[c].h == 0)
                return false;
        return true;
    }

    const opj_image_t& Image() const { return *m_image; }

private:
    bool CheckHeader() const
    {
        // The coordinates are unsigned, so their order is checked before Width and Height subtract
        // them; a reversed pair would wrap to a huge value.
        if (m_image->x1 <= m_image->x0 || m_image->y1 <= m_image->y0 || m_image->numcomps < 1 ||
            m_image->numcomps > 4 || !m_image->comps)
            return false;
        // Sample divides by dx and dy and shifts by the precision, so it depends on these limits.
        for (OPJ_UINT32 c = 0; c < m_image->numcomps; ++c)
            if (m_image->comps[c].prec < 1 || m_image->comps[c].prec > 16 || m_image->comps[c].dx == 0 ||
                m_image->comps[c].dy == 0)
                return false;
        return IsAcceptableSize(std::int64_t{m_image->x1} - m_image->x0, std::int64_t{m_image->y1} - m_image->y0);
    }

    // m_stream holds this member's address, which is one reason the class cannot be copied.
    MemoryStream m_input;
    opj_codec_t* m_codec = nullptr;
    opj_stream_t* m_stream = nullptr;
    opj_image_t* m_image = nullptr;
    bool m_ready = false;
};

// One component's sample at a pixel of the first component's grid, brought to 0..255.
int Sample(const opj_image_comp_t& component, const opj_image_comp_t& grid, int x, int y)
{
    // A component with dx 2 beside a first component with dx 1 is read at column 3 for x = 6 and x
    // = 7. The minimum keeps the last columns inside a component that is narrower than the
    // division suggests.
    const int cx = std::min<int>(static_cast<int>(std::int64_t{x} * grid.dx / component.dx), component.w - 1);
    const int cy = std::min<int>(static_cast<int>(std::int64_t{y} * grid.dy / component.dy), component.h - 1);
    std::int64_t value = component.data[static_cast<std::size_t>(cy) * component.w + cx];
    // Signed samples are moved up by half their range, so at 8 bits -128 becomes 0 and 127 becomes
    // 255.
    if (component.sgnd)
        value += std::int64_t{1} << (component.prec - 1);
    const std::int64_t top = (std::int64_t{1} << component.prec) - 1;
    value = std::clamp<std::int64_t>(value, 0, top);
    // Deep samples lose their low bits: 4095 at 12 bits becomes 255. Shallow ones are stretched
    // over the full range: 7 at 4 bits becomes 7 * 255 / 15 = 119.
    return static_cast<int>(component.prec >= 8 ? value >> (component.prec - 8) : value * 255 / top);
}

// Limits the value before narrowing it, as the colour conversion can go below 0 or above 255 and
// would otherwise wrap.
BYTE Clamp255(double value) { return static_cast<BYTE>(std::clamp(std::lround(value), 0L, 255L)); }

} // namespace

namespace Detail {

bool Jp2Info(const BYTE* bytes, std::size_t length, RasterFileInfo& info)
{
    Jp2Reader reader(bytes, length);
    if (!reader.Ready())
        return false;
    info.format = DetectFormat(bytes, length);
    info.width = reader.Width();
    info.height = reader.Height();
    // Depth is counted as decoded, with at most 8 bits a component: three components of 12 bits
    // report 24.
    info.bitsPerPixel = reader.Components() * std::min(reader.Precision(), 8);
    info.pageCount = 1;
    return true;
}

std::vector<Page> DecodeJp2(const BYTE* bytes, std::size_t length, const DecodeRequest& request)
{
    std::vector<Page> pages;
    if (!IsWanted(request, 0) || IsCancelled(request))
        return pages;
    Jp2Reader reader(bytes, length);
    if (!reader.Ready())
        return pages;
    int reduce = 0;
    if (request.minWidth > 0 || request.minHeight > 0) {
        // Takes the next halving only while both sides still cover the request. At 4000 pixels
        // wide, with a minimum width of 900, no minimum height and 6 levels, it passes 2000 and
        // 1000 and stops before 500, giving reduce 2. The limit of 30 keeps the shifts within an
        // int.
        while (reduce + 1 < reader.Levels() && reduce < 30 &&
               ((reader.Width() - 1) >> (reduce + 1)) + 1 >= request.minWidth &&
               ((reader.Height() - 1) >> (reduce + 1)) + 1 >= request.minHeight)
            ++reduce;
    }
    if (!reader.Decode(reduce))
        return pages;
    const opj_image_t& image = reader.Image();
    const opj_image_comp_t* comps = image.comps;
    const int components = static_cast<int>(image.numcomps);
    const bool colour = components >= 3;
    // With 2 or 4 components the last one is alpha, after grey or after three colours.
    const bool alpha = components == 2 || components == 4;
    // Subsampled colour without a stated colour space is YCbCr, as it nearly always is.
    const bool ycc = colour && (image.color_space == OPJ_CLRSPC_SYCC ||
                                (image.color_space == OPJ_CLRSPC_UNSPECIFIED && (comps[1].dx > 1 || comps[1].dy > 1)));
    auto page = std::make_unique<LtBitmapHandle>();
    // The page takes the first component's decoded size, which already includes the reduction;
    // Width and Height describe the reference grid instead. Sample maps the other components onto
    // this size.
    if (!page->Allocate(static_cast<int>(comps[0].w), static_cast<int>(comps[0].h), alpha ? 32 : 24))
        return pages;
    const int channels = alpha ? 4 : 3;
    for (int y = 0; y < page->height; ++y) {
        if (IsCancelled(request))
            return {};
        BYTE* target = page->Row(y);
        for (int x = 0; x < page->width; ++x, target += channels) {
            const int first = Sample(comps[0], comps[0], x, y);
            // A grey picture keeps these three equal values, so it comes out as 24 or 32 bits like
            // a colour one.
            int r = first, g = first, b = first;
            if (colour) {
                g = Sample(comps[1], comps[0], x, y);
                b = Sample(comps[2], comps[0], x, y);
            }
            if (ycc) {
                // The chroma values are taken out of g and b before those are overwritten. They
                // are centred on 128: luma 100 with 128 and 228 gives red 240, green 29 and blue
                // 100.
                const double luma = first, cb = g - 128.0, cr = b - 128.0;
                r = Clamp255(luma + 1.402 * cr);
                g = Clamp255(luma - 0.344136 * cb - 0.714136 * cr);
                b = Clamp255(luma + 1.772 * cb);
            }
            target[0] = static_cast<BYTE>(b);
            target[1] = static_cast<BYTE>(g);
            target[2] = static_cast<BYTE>(r);
            if (alpha)
                target[3] = static_cast<BYTE>(Sample(comps[components - 1], comps[0], x, y));
        }
    }
    pages.push_back(std::move(page));
    return pages;
}

} // namespace Detail

} // namespace Imaging
