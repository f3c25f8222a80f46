// TIFF pages over libtiff, read from memory.
#include "platform/imaging/RasterFile.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <tiffio.h>
#include <vector>

namespace Imaging {
namespace {

// Any one allocation libtiff makes for a page (strips, tiles, tables) stays below this.
constexpr tmsize_t kMaxTiffAllocation = tmsize_t{256} << 20;

// The encoded file as libtiff reads it. The bytes are borrowed and must outlive the stream, and
// position never goes beyond length.
struct MemoryStream {
    const BYTE* bytes;
    std::size_t length;
    std::size_t position = 0;
};

tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t size)
{
    auto* stream = static_cast<MemoryStream*>(handle);
    if (size <= 0 || stream->position >= stream->length)
        return 0;
    // A read over the end is cut short, and libtiff sees the smaller count.
    const std::size_t count = std::min(static_cast<std::size_t>(size), stream->length - stream->position);
    std::memcpy(buffer, stream->bytes + stream->position, count);
    stream->position += count;
    return static_cast<tmsize_t>(count);
}

// The input is read-only; this exists because libtiff wants a full set of callbacks.
tmsize_t WriteProc(thandle_t, void*, tmsize_t) { return 0; }

// A growing buffer that libtiff writes the encoded file into.
struct OutputStream {
    std::vector<BYTE>* bytes;
    std::size_t position = 0;
};

// Gives no bytes, so a step that had to read back what was already written would see the end of
// the file.
tmsize_t OutputRead(thandle_t, void*, tmsize_t) { return 0; }

// Writes at the stream's position, replacing what is there and growing the buffer as needed, since
// libtiff goes back to patch the header. Growing past kMaxFileBytes fails with -1, which libtiff
// takes as a write error.
tmsize_t OutputWrite(thandle_t handle, void* buffer, tmsize_t size)
{
    auto* stream = static_cast<OutputStream*>(handle);
    if (size < 0 || stream->position + static_cast<std::size_t>(size) > kMaxFileBytes)
        return -1;
    const auto* bytes = static_cast<const BYTE*>(buffer);
    std::vector<BYTE>& out = *stream->bytes;
    // Most writes append: they need no zeroed room first.
    const std::size_t overlap = std::min(out.size() - std::min(out.size(), stream->position), static_cast<std::size_t>(size));
    // A seek may have gone past the end; the gap is filled with zeros.
    if (stream->position > out.size())
        out.resize(stream->position);
    std::memcpy(out.data() + stream->position, bytes, overlap);
    out.insert(out.end(), bytes + overlap, bytes + size);
    stream->position += static_cast<std::size_t>(size);
    return size;
}

toff_t OutputSeek(thandle_t handle, toff_t offset, int whence)
{
    auto* stream = static_cast<OutputStream*>(handle);
    std::uint64_t base = whence == SEEK_CUR ? stream->position : (whence == SEEK_END ? stream->bytes->size() : 0);
    // The offset is unsigned, so a backward seek arrives as a huge number and the sum wraps to the
    // right place: from 100, a move of -20 gives 80. One that goes below zero ends up enormous and
    // fails the limit.
    const std::uint64_t target = base + offset;
    if (target > kMaxFileBytes)
        return static_cast<toff_t>(-1);
    stream->position = static_cast<std::size_t>(target);
    return target;
}

toff_t OutputSize(thandle_t handle) { return static_cast<OutputStream*>(handle)->bytes->size(); }

// Seeks within the input, up to its very end but not beyond. That limit keeps the subtraction in
// ReadProc from wrapping.
toff_t SeekProc(thandle_t handle, toff_t offset, int whence)
{
    auto* stream = static_cast<MemoryStream*>(handle);
    std::uint64_t base = 0;
    if (whence == SEEK_CUR)
        base = stream->position;
    else if (whence == SEEK_END)
        base = stream->length;
    const std::uint64_t target = base + offset;
    if (target > stream->length)
        return static_cast<toff_t>(-1);
    stream->position = static_cast<std::size_t>(target);
    return target;
}

// Nothing to close: the streams and their buffers belong to the code that opened them.
int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t handle) { return static_cast<MemoryStream*>(handle)->length; }
// Returning 0 says that mapping isn't offered, so libtiff goes through the read callback.
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}

// The result 1 marks the message as handled, which keeps libtiff from passing it on to its global
// handlers.
int SilentHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Opens a TIFF for reading and closes it at the end of the scope. libtiff keeps the address of the
// stream member, so the object must stay where it was built. A null tiff means the data couldn't
// be opened, and callers test for it.
struct Tiff {
    MemoryStream stream;
    TIFF* tiff = nullptr;
    Tiff(const BYTE* bytes, std::size_t length) : stream{bytes, length}
    {
        TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
        TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxTiffAllocation);
        TIFFOpenOptionsSetErrorHandlerExtR(options, SilentHandler, nullptr);
        TIFFOpenOptionsSetWarningHandlerExtR(options, SilentHandler, nullptr);
        // The m in the mode turns memory mapping off.
        tiff = TIFFClientOpenExt("memory", "rm", &stream, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
                                 MapProc, UnmapProc, options);
        TIFFOpenOptionsFree(options);
    }
    ~Tiff()
    {
        if (tiff)
            TIFFClose(tiff);
    }
};

// Reads the size of the current page, and fails if a side is missing or the size is refused. Width
// and height are set only on success.
bool PageSize(TIFF* tiff, int& width, int& height)
{
    std::uint32_t w = 0, h = 0;
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &h) ||
        !IsAcceptableSize(w, h))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Steps through the directories to count them, stopping at kMaxPages. It leaves the file on the
// last page it reached, so fields of the first page have to be read before the call.
int CountPages(TIFF* tiff)
{
    int count = 1;
    while (count < kMaxPages && TIFFReadDirectory(tiff))
        ++count;
    return count;
}

} // namespace

namespace Detail {

bool TiffInfo(const BYTE* bytes, std::size_t length, RasterFileInfo& info)
{
    Tiff file(bytes, length);
    if (!file.tiff || !PageSize(file.tiff, info.width, info.height))
        return false;
    std::uint16_t samples = 1, bits = 8;
    TIFFGetFieldDefaulted(file.tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(file.tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    float xres = 0, yres = 0;
    // Used only when both values are present and in range; otherwise the info keeps the resolution
    // it had. The limits also keep the conversion to int within bounds, and adding a half rounds
    // 299.99 to 300.
    if (TIFFGetField(file.tiff, TIFFTAG_XRESOLUTION, &xres) && TIFFGetField(file.tiff, TIFFTAG_YRESOLUTION, &yres) &&
        xres > 0 && yres > 0 && xres < 100000 && yres < 100000) {
        info.xResolution = static_cast<int>(xres + 0.5f);
        info.yResolution = static_cast<int>(yres + 0.5f);
    }
    info.format = kFormatTiff;
    // Capped because deep pages exceed what is decoded to: three samples of 16 bits make 48 and
    // are reported as 32.
    info.bitsPerPixel = std::min(32, samples * bits);
    info.pageCount = CountPages(file.tiff);
    return true;
}

std::vector<Page> DecodeTiff(const BYTE* bytes, std::size_t length, const DecodeRequest& request)
{
    std::vector<Page> pages;
    Tiff file(bytes, length);
    if (!file.tiff)
        return pages;
    int index = 0;
    // A continue in this loop jumps to its condition, so a page that is unwanted or can't be read
    // still moves the index and the directory on together. The result may hold fewer pages than
    // were asked for.
    do {
        if (IsCancelled(request))
            return {};
        int width = 0, height = 0;
        if (!IsWanted(request, index) || !PageSize(file.tiff, width, height))
            continue;
        std::uint16_t samples = 1, extra = 0;
        std::uint16_t* extraTypes = nullptr;
        // The defaulted form supplies the standard's value when the tag is absent.
        TIFFGetFieldDefaulted(file.tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
        TIFFGetFieldDefaulted(file.tiff, TIFFTAG_EXTRASAMPLES, &extra, &extraTypes);
        const bool alpha = extra > 0;
        auto page = std::make_unique<LtBitmapHandle>();
        if (!page->Allocate(width, height, alpha ? 32 : 24))
            continue;
        std::vector<std::uint32_t> rgba(static_cast<std::size_t>(width) * height);
        // Lets libtiff convert whatever the page's layout is to 32-bit pixels, top row first. The
        // final 0 asks it to carry on past errors in the data.
        if (!TIFFReadRGBAImageOriented(file.tiff, width, height, rgba.data(), ORIENTATION_TOPLEFT, 0))
            continue;
        const int bytesPerPixel = alpha ? 4 : 3;
        for (int y = 0; y < height; ++y) {
            BYTE* row = page->Row(y);
            const std::uint32_t* source = rgba.data() + static_cast<std::size_t>(y) * width;
            for (int x = 0; x < width; ++x, row += bytesPerPixel) {
                // libtiff packs the channels into an integer, so its macros pick them out whatever
                // the machine's byte order; the page's rows take blue first.
                const std::uint32_t pixel = source[x];
                row[0] = static_cast<BYTE>(TIFFGetB(pixel));
                row[1] = static_cast<BYTE>(TIFFGetG(pixel));
                row[2] = static_cast<BYTE>(TIFFGetR(pixel));
                if (alpha)
                    row[3] = static_cast<BYTE>(TIFFGetA(pixel));
            }
        }
        // libtiff hands back premultiplied colour; our 32-bit pixels carry straight alpha.
        if (alpha)
            for (int y = 0; y < height; ++y) {
                // Divides by alpha with rounding: a colour of 64 at alpha 128 gives (16320 + 64) /
                // 128 = 128. Alpha 0 is left out as it can't divide, 255 because nothing would
                // change, and the cap catches colours larger than their alpha.
                BYTE* row = page->Row(y);
                for (int x = 0; x < width; ++x, row += 4)
                    if (row[3] != 0 && row[3] != 255)
                        for (int c = 0; c < 3; ++c)
                            row[c] = static_cast<BYTE>(std::min(255, (row[c] * 255 + row[3] / 2) / row[3]));
            }
        pages.push_back(std::move(page));
    } while (++index < kMaxPages && TIFFReadDirectory(file.tiff));
    return pages;
}

} // namespace Detail

namespace {

// The stream and its buffer must stay in place until TIFFClose, which may still write to them.
// Returns null when libtiff can't open the output.
TIFF* OpenOutput(OutputStream& stream)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, SilentHandler, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, SilentHandler, nullptr);
    TIFF* tiff = TIFFClientOpenExt("memory", "w", &stream, OutputRead, OutputWrite, OutputSeek, CloseProc, OutputSize,
                                   MapProc, UnmapProc, options);
    TIFFOpenOptionsFree(options);
    return tiff;
}

// Describes one page to libtiff and must run before its first row is written. The height is passed
// apart from the bitmap because CompressStrips describes only a part of the picture. Both ways
// share this function so that their strips are encoded alike.
void SetPageFields(TIFF* tiff, const LtBitmapHandle& bitmap, int height, std::uint32_t rowsPerStrip)
{
    const int samples = bitmap.bitsPerPixel / 8;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, bitmap.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<float>(bitmap.xResolution));
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<float>(bitmap.yResolution));
    if (samples == 4) {
        // Marks the fourth sample as straight alpha, which is how the bitmap's bytes are written.
        const std::uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
}

// Rows first to first + count of the picture, top first, as the page's scanlines.
bool WriteRows(TIFF* tiff, const LtBitmapHandle& bitmap, int first, int count)
{
    const int samples = bitmap.bitsPerPixel / 8;
    std::vector<BYTE> row(static_cast<std::size_t>(bitmap.width) * samples);
    const bool rgb = bitmap.colourOrder == kOrderRGB;
    for (int y = 0; y < count; ++y) {
        const int picture = first + y;
        // Turns a picture row into a memory row: in a bottom-left bitmap 100 high, picture row 42
        // is Row(57).
        const BYTE* source = bitmap.Row(bitmap.viewPerspective == kBottomLeft ? bitmap.height - 1 - picture : picture);
        for (int x = 0; x < bitmap.width; ++x) {
            const BYTE* p = source + x * samples;
            BYTE* q = row.data() + x * samples;
            q[0] = rgb ? p[0] : p[2];
            q[1] = p[1];
            q[2] = rgb ? p[2] : p[0];
            if (samples == 4)
                q[3] = p[3];
        }
        // Rows are numbered from the page's own top, not the picture's, and go in ascending order,
        // as a compressed strip can only be built from its start.
        if (TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0) != 1)
            return false;
    }
    return true;
}

// The compressed strips of rows first to first + count (whole strips, the last maybe short),
// made as a page of their own: every strip starts its compression afresh, so they are the very
// bytes the whole page's encoding gives them.
bool CompressStrips(const LtBitmapHandle& bitmap, int first, int count, std::uint32_t rowsPerStrip,
                    std::vector<std::vector<BYTE>>& strips)
{
    std::vector<BYTE> page;
    OutputStream stream{&page};
    TIFF* tiff = OpenOutput(stream);
    if (!tiff)
        return false;
    SetPageFields(tiff, bitmap, count, rowsPerStrip);
    bool ok = WriteRows(tiff, bitmap, first, count) && TIFFWriteDirectory(tiff);
    // Closing comes before the buffer is opened again, and on failure too: it writes out what is
    // pending and frees the handle. Only then are the buffer's address and size final.
    TIFFClose(tiff);
    Tiff written(page.data(), page.size());
    ok = ok && written.tiff;
    const std::uint32_t stripCount = ok ? TIFFNumberOfStrips(written.tiff) : 0;
    for (std::uint32_t strip = 0; strip < stripCount && ok; ++strip) {
        const tmsize_t size = TIFFRawStripSize(written.tiff, strip);
        std::vector<BYTE>& bytes = strips.emplace_back(static_cast<std::size_t>(std::max<tmsize_t>(size, 0)));
        // Takes the bytes as stored, without decoding. An empty strip or a short read fails the
        // whole part.
        ok = size > 0 && TIFFReadRawStrip(written.tiff, strip, bytes.data(), size) == size;
    }
    return ok;
}

// The classic header, and what the page's own tags other than the strip tables take at most.
constexpr std::size_t kHeaderBytes = 8;
// Independent of the picture's height, since the strip tables, which grow with it, are counted
// separately in EncodeTiff.
constexpr std::size_t kTagsRoom = 1024;

// Pictures below this many bytes are compressed on the calling thread alone.
constexpr std::size_t kParallelTiffBytes = std::size_t{8} << 20;

} // namespace

// Writes the bitmap as a single LZW page, either row by row or from strips compressed on several
// threads. A result of false always leaves out empty.
bool EncodeTiff(const LtBitmapHandle& bitmap, std::vector<BYTE>& out, std::size_t metaDataRoom)
{
    out.clear();
    if (!bitmap.data || (bitmap.bitsPerPixel != 24 && bitmap.bitsPerPixel != 32))
        return false;
    OutputStream stream{&out};
    TIFF* tiff = OpenOutput(stream);
    if (!tiff)
        return false;
    // The strip size libtiff gives depends on the row's size, so it is asked once the page's
    // fields are set: asked before, it made the whole picture one strip, which no thread can share.
    SetPageFields(tiff, bitmap, bitmap.height, static_cast<std::uint32_t>(bitmap.height));
    const std::uint32_t rowsPerStrip = TIFFDefaultStripSize(tiff, 0);
    // Replaces the whole-height value from before. The parts below must use this same number, or
    // their strips would not fit the page's tables.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    const std::size_t bytes = static_cast<std::size_t>(bitmap.width) * bitmap.height * (bitmap.bitsPerPixel / 8);
    // Rounded up for a short last strip: 100 rows at 8 to a strip make 13.
    const int strips = static_cast<int>((static_cast<std::uint32_t>(bitmap.height) + rowsPerStrip - 1) / rowsPerStrip);
    if (metaDataRoom > 0) {
        // libtiff puts each strip at the end of what it has written: the zeros after the header
        // keep the room free, for the picture's tags (strip tables included) and the metadata.
        const std::size_t room = kHeaderBytes + metaDataRoom + kTagsRoom + std::size_t{8} * strips;
        if (room > kMaxFileBytes) {
            TIFFClose(tiff);
            out.clear();
            return false;
        }
        out.resize(std::max(out.size(), room), 0);
    }
    // Never more threads than strips, nor more than 8. The thread count may be reported as 0 when
    // unknown, which the clamp turns into 1.
    const int parts = bytes < kParallelTiffBytes ? 1
                                                 : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1,
                                                              std::min(8, strips));
    bool ok = true;
    if (parts == 1) {
        ok = WriteRows(tiff, bitmap, 0, bitmap.height);
    } else {
        // The strips are compressed side by side, each part's run of them on a thread, and then
        // written in order.
        std::vector<std::vector<std::vector<BYTE>>> compressed(static_cast<std::size_t>(parts));
        // Plain chars and not bool, because a vector of bool packs its elements into shared bytes,
        // and threads writing neighbouring ones would race.
        std::vector<char> done(static_cast<std::size_t>(parts), 0);
        std::vector<std::thread> threads;
        // Rounded up, so fewer parts than planned may be enough: 9 strips over 8 parts give 2
        // each, and the fifth part takes the last one. The next has no rows left and ends the
        // loop, which is why threads.size() and not parts counts below.
        const int perPart = (strips + parts - 1) / parts;
        for (int part = 0; part < parts; ++part) {
            // Each part starts on a strip boundary; otherwise its strips would cover other rows
            // than the page's own.
            const int first = part * perPart * static_cast<int>(rowsPerStrip);
            const int count = std::min(bitmap.height - first, perPart * static_cast<int>(rowsPerStrip));
            if (count <= 0)
                break;
            // Part, first and count are copied because they change or vanish while the thread
            // runs. Each thread writes only its own slots, in vectors sized beforehand that don't
            // move, and merely reads the bitmap.
            threads.emplace_back([&, part, first, count] {
                done[static_cast<std::size_t>(part)] =
                    CompressStrips(bitmap, first, count, rowsPerStrip, compressed[static_cast<std::size_t>(part)]);
            });
        }
        // All threads are joined before any result is looked at, failed or not, since they refer
        // to locals of this function.
        for (std::thread& thread : threads)
            thread.join();
        std::uint32_t strip = 0;
        for (std::size_t part = 0; part < threads.size() && ok; ++part) {
            ok = done[part] != 0;
            for (std::size_t i = 0; ok && i < compressed[part].size(); ++i, ++strip)
                ok = TIFFWriteRawStrip(tiff, strip, compressed[part][i].data(),
                                       static_cast<tmsize_t>(compressed[part][i].size())) >= 0;
        }
        // The strip number runs on across the parts, so a part that yielded too few strips shows
        // up here as a wrong total.
        ok = ok && strip == static_cast<std::uint32_t>(strips);
    }
    ok = ok && TIFFWriteDirectory(tiff);
    // Closing can still write into out, so the buffer is cleared only after it.
    TIFFClose(tiff);
    if (!ok)
        out.clear();
    return ok;
}

} // namespace Imaging
