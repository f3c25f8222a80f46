/*
 * Turns colour formulas of x and y into complete files in memory, so that a test can decode the
 * bytes and compare them with a bitmap made from the same formula. The indexed fixtures and their
 * expected bitmap share one table of four colours. Paintbrush and Targa files are laid out
 * directly, while JPEG 2000 files pass through the library's encoder into a growable buffer. The
 * digital negative is built with TiffWriter, which writes a directory first and fills in offsets
 * once the data they point to has been appended.
 */
#pragma once
// Small files in the further still formats, written byte by byte or with the format library's
// own encoder. Pixels follow ImageFixtures::PixelColour unless said otherwise.
#include "platform/imaging/RasterFile.h"
#include "tests/platform/imaging/ImageFixtures.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace StillFixtures {

using Bytes = std::vector<std::uint8_t>;

// Overwrites two existing bytes, low byte first, and drops higher bits; the vector must already
// reach at + 1. For example, 300 is stored as 0x2C, 0x01.
inline void Put16(Bytes& bytes, std::size_t at, unsigned value)
{
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// The four colours of the indexed fixtures, as blue, green, red; pixel (x, y) takes (x + y) % 4.
inline const std::uint8_t* IndexedColour(int index)
{
    static const std::uint8_t colours[4][3] = {{0, 0, 0}, {255, 0, 0}, {0, 200, 0}, {10, 20, 250}};
    // The mask repeats the four colours, which lets callers pass x + y directly and lets MakePcx
    // fill a palette of 256 entries.
    return colours[index & 3];
}

// The bitmap that the indexed fixtures decode to.
inline void MakeIndexedPattern(Imaging::LtBitmapHandle& bitmap, int width, int height)
{
    // The result has 24 bits whatever the depth of the indices in the file, because the decoders
    // are expected to resolve the palette.
    bitmap.Allocate(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::memcpy(bitmap.Row(y) + x * 3, IndexedColour(x + y), 3);
}

// Run-length codes one plane line as paintbrush files do.
inline void PcxRuns(const Bytes& line, Bytes& out)
{
    for (std::size_t i = 0; i < line.size();) {
        // A run stops at 63 because the count has only the low six bits of its byte. The caller
        // passes one plane line at a time, so runs do not cross lines or planes.
        std::size_t run = 1;
        while (i + run < line.size() && line[i + run] == line[i] && run < 63)
            ++run;
        // A byte with both top bits set would be read as a count, so even a single one needs a
        // count before it: 0xC8 becomes 0xC1, 0xC8. A single 0x05 is written as it is, and three
        // of them become 0xC3, 0x05.
        if (run > 1 || line[i] >= 0xC0)
            out.push_back(static_cast<std::uint8_t>(0xC0 | run));
        out.push_back(line[i]);
        i += run;
    }
}

enum class PcxKind { Rgb, Indexed256, Planes16 };

// Rgb: the pattern as three 8-bit planes; Indexed256: 8-bit indices and the tail palette;
// Planes16: four 1-bit planes and the header palette.
inline Bytes MakePcx(int width, int height, PcxKind kind)
{
    const int planes = kind == PcxKind::Rgb ? 3 : (kind == PcxKind::Planes16 ? 4 : 1);
    const int bits = kind == PcxKind::Planes16 ? 1 : 8;
    // Rounds up to whole bytes and then to an even number: 13 pixels of 8 bits take 14 bytes, and
    // 13 pixels of 1 bit take 2. The extra byte stays zero and is coded with the line.
    const int lineBytes = ((width * bits + 7) / 8 + 1) & ~1;
    Bytes bytes(128, 0);
    bytes[0] = 0x0A;
    bytes[1] = 5;
    bytes[2] = 1;
    bytes[3] = static_cast<std::uint8_t>(bits);
    // The header holds the last column and row rather than the size, so a width of 13 is stored as
    // 12; the first column and row stay zero.
    Put16(bytes, 8, static_cast<unsigned>(width - 1));
    Put16(bytes, 10, static_cast<unsigned>(height - 1));
    Put16(bytes, 12, 300);
    Put16(bytes, 14, 300);
    // Four entries are enough because the indices run from 0 to 3. The palette is stored red
    // first, so the blue-first table is read backwards.
    if (kind == PcxKind::Planes16)
        for (int i = 0; i < 4; ++i)
            for (int c = 0; c < 3; ++c)
                bytes[16 + i * 3 + c] = IndexedColour(i)[2 - c];
    bytes[65] = static_cast<std::uint8_t>(planes);
    Put16(bytes, 66, static_cast<unsigned>(lineBytes));
    for (int y = 0; y < height; ++y) {
        for (int plane = 0; plane < planes; ++plane) {
            Bytes line(static_cast<std::size_t>(lineBytes), 0);
            for (int x = 0; x < width; ++x) {
                const int index = (x + y) & 3;
                if (kind == PcxKind::Rgb) {
                    std::uint8_t bgr[3];
                    ImageFixtures::PixelColour(x, y, 0, bgr);
                    // The planes come in the order red, green, blue, so plane 0 takes bgr[2].
                    line[x] = bgr[2 - plane];
                } else if (kind == PcxKind::Indexed256) {
                    line[x] = static_cast<std::uint8_t>(index);
                } else if ((index >> plane) & 1) {
                    // Plane p holds bit p of the index, with the leftmost pixel in the top bit.
                    // Pixel (9, 0) has index 1, so it sets 0x40 in byte 1 of plane 0 and nothing
                    // in the other planes.
                    line[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
                }
            }
            PcxRuns(line, bytes);
        }
    }
    if (kind == PcxKind::Indexed256) {
        // The marker and the 768 palette bytes must be the last thing in the file, because readers
        // look for them by counting back from its end.
        bytes.push_back(0x0C);
        for (int i = 0; i < 256; ++i)
            for (int c = 0; c < 3; ++c)
                bytes.push_back(IndexedColour(i)[2 - c]);
    }
    return bytes;
}

enum class TgaKind { TrueColour24, TrueColour32Rle, Mapped, Grey };

// TrueColour24: bottom-up rows; TrueColour32Rle: top-down rows, alpha 128, run-length coded one
// pixel per packet; Mapped: indices into a 24-bit colour map; Grey: the green of the pattern.
inline Bytes MakeTga(int width, int height, TgaKind kind)
{
    Bytes bytes(18, 0);
    const bool mapped = kind == TgaKind::Mapped;
    bytes[1] = mapped ? 1 : 0;
    bytes[2] = mapped ? 1 : (kind == TgaKind::Grey ? 3 : (kind == TgaKind::TrueColour32Rle ? 10 : 2));
    if (mapped) {
        // The colour map has four entries of 24 bits, and its first index stays zero. The entries
        // follow the header directly, blue first, so they are copied without reordering.
        Put16(bytes, 5, 4);
        bytes[7] = 24;
    }
    Put16(bytes, 12, static_cast<unsigned>(width));
    Put16(bytes, 14, static_cast<unsigned>(height));
    bytes[16] = kind == TgaKind::TrueColour32Rle ? 32 : (kind == TgaKind::TrueColour24 ? 24 : 8);
    bytes[17] = kind == TgaKind::TrueColour32Rle ? 0x28 : 0;
    if (mapped)
        for (int i = 0; i < 4; ++i)
            bytes.insert(bytes.end(), IndexedColour(i), IndexedColour(i) + 3);
    const bool topDown = kind == TgaKind::TrueColour32Rle;
    for (int row = 0; row < height; ++row) {
        // In a bottom-up file the first row written is the last of the picture: with a height of
        // 7, row 0 takes y = 6.
        const int y = topDown ? row : height - 1 - row;
        for (int x = 0; x < width; ++x) {
            std::uint8_t bgr[3];
            ImageFixtures::PixelColour(x, y, 0, bgr);
            switch (kind) {
            case TgaKind::TrueColour24: bytes.insert(bytes.end(), bgr, bgr + 3); break;
            case TgaKind::TrueColour32Rle:
                // The top bit marks a repeated pixel and the low seven bits hold the count less
                // one, so this packet stands for a single pixel and takes five bytes in all.
                bytes.push_back(0x80);
                bytes.insert(bytes.end(), bgr, bgr + 3);
                bytes.push_back(128);
                break;
            case TgaKind::Mapped: bytes.push_back(static_cast<std::uint8_t>((x + y) & 3)); break;
            case TgaKind::Grey: bytes.push_back(bgr[1]); break;
            }
        }
    }
    return bytes;
}

// A lossless JPEG 2000 file (boxed or a bare codestream) of the pattern, made by libopenjp2.
inline Bytes MakeJpeg2000(int width, int height, bool boxed, int resolutions = 4)
{
    // Each level halves the picture, which must keep at least a pixel.
    while (resolutions > 1 && (1 << (resolutions - 1)) > std::min(width, height))
        --resolutions;
    // Starts from zeros, so the components have no offset and unsigned samples.
    opj_image_cmptparm_t parameters[3] = {};
    for (auto& component : parameters) {
        component.dx = component.dy = 1;
        component.w = static_cast<OPJ_UINT32>(width);
        component.h = static_cast<OPJ_UINT32>(height);
        component.prec = 8;
    }
    opj_image_t* image = opj_image_create(3, parameters, OPJ_CLRSPC_SRGB);
    // The extent of the image is separate from the component sizes and has to be set here as well;
    // its origin stays at zero.
    image->x1 = static_cast<OPJ_UINT32>(width);
    image->y1 = static_cast<OPJ_UINT32>(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t bgr[3];
            ImageFixtures::PixelColour(x, y, 0, bgr);
            // Component 0 is red. The library keeps each component as a packed array, so the index
            // uses the width without padding.
            for (int c = 0; c < 3; ++c)
                image->comps[c].data[y * width + x] = bgr[2 - c];
        }
    opj_cparameters_t settings;
    opj_set_default_encoder_parameters(&settings);
    // Must follow the call that sets the defaults, which would overwrite it. For 13 x 7 the
    // default of 4 has been lowered to 3 above, since 1 << 3 = 8 exceeds the height of 7 and 1 <<
    // 2 = 4 does not.
    settings.numresolution = resolutions;
    opj_codec_t* codec = opj_create_compress(boxed ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
    opj_setup_encoder(codec, &settings, image);
    // Stands in for a file: position can lie before the end of bytes, because the encoder may go
    // back to fill in a length it learns later.
    struct Output {
        Bytes bytes;
        std::size_t position = 0;
    } output;
    opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE);
    // The stream only borrows output; with no release function given, the library does not free
    // it.
    opj_stream_set_user_data(stream, &output, nullptr);
    opj_stream_set_write_function(stream, [](void* buffer, OPJ_SIZE_T size, void* user) -> OPJ_SIZE_T {
        // Grows the buffer only for the part beyond its end, so writing 4 bytes at position 40 of
        // 100 replaces them and leaves the size at 100.
        auto* out = static_cast<Output*>(user);
        if (out->bytes.size() < out->position + size)
            out->bytes.resize(out->position + size);
        std::memcpy(out->bytes.data() + out->position, buffer, size);
        out->position += size;
        return size;
    });
    opj_stream_set_skip_function(stream, [](OPJ_OFF_T size, void* user) -> OPJ_OFF_T {
        auto* out = static_cast<Output*>(user);
        // A skip past the end fills the gap with zeros, so the positions that follow stay true.
        out->position += static_cast<std::size_t>(size);
        if (out->bytes.size() < out->position)
            out->bytes.resize(out->position);
        return size;
    });
    opj_stream_set_seek_function(stream, [](OPJ_OFF_T offset, void* user) -> OPJ_BOOL {
        static_cast<Output*>(user)->position = static_cast<std::size_t>(offset);
        return OPJ_TRUE;
    });
    // The steps must run in this order, and the first failure skips the rest. The objects are
    // released either way, and a failure is reported as an empty result.
    const bool ok = opj_start_compress(codec, image, stream) && opj_encode(codec, stream) &&
                    opj_end_compress(codec, stream);
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    return ok ? output.bytes : Bytes{};
}

// Little-endian TIFF directories written one after the other; each entry's value is placed
// after its directory when it does not fit in the entry.
class TiffWriter {
public:
    // The header names offset 8 as the first directory, so EndDirectory has to be called before
    // anything is appended.
    TiffWriter() : m_file{'I', 'I', 42, 0, 8, 0, 0, 0} {}

    // The count passed on is the number of values, not of bytes: three shorts give a count of 3
    // with 6 bytes of data.
    void Shorts(std::uint16_t tag, std::initializer_list<unsigned> values)
    {
        Bytes data;
        for (unsigned v : values)
            data.insert(data.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)});
        Add(tag, 3, static_cast<std::uint32_t>(values.size()), std::move(data));
    }
    // The four bytes always fit in the entry itself, which is what allows Patch to replace the
    // value later.
    void Long(std::uint16_t tag, std::uint32_t value)
    {
        Add(tag, 4, 1, {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                        static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)});
    }
    void Text(std::uint16_t tag, const std::string& value)
    {
        // The terminating zero belongs to the text and is counted, so "Maker" has a count of 6.
        Add(tag, 2, static_cast<std::uint32_t>(value.size() + 1), Bytes(value.c_str(), value.c_str() + value.size() + 1));
    }
    // Takes data that is already little-endian; the count has to agree with the type and the data,
    // as nothing here compares them.
    void Add(std::uint16_t tag, std::uint16_t type, std::uint32_t count, Bytes data)
    {
        m_entries.push_back(Entry{tag, type, count, std::move(data)});
    }

    // Writes the entries added so far (in tag order) as a directory; returns its offset.
    std::uint32_t EndDirectory()
    {
        // TIFF requires ascending tags, so callers may add entries in any order, as MakeDng does
        // with the camera's name.
        std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
        const std::size_t start = m_file.size();
        // Space is reserved for the entry count, 12 bytes per entry and the link to the next
        // directory, so larger values land behind it. With 15 entries that is 186 bytes. The link
        // stays zero, which ends the chain.
        m_file.resize(start + 2 + m_entries.size() * 12 + 4, 0);
        Put16(m_file, start, static_cast<unsigned>(m_entries.size()));
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            const Entry& entry = m_entries[i];
            const std::size_t at = start + 2 + i * 12;
            Put16(m_file, at, entry.tag);
            Put16(m_file, at + 2, entry.type);
            Put32(at + 4, entry.count);
            // A later directory with the same tag replaces this position, so an entry must be
            // patched before another directory with its tag is written.
            m_valueAt[entry.tag] = at + 8;
            // Short values sit at the start of the field and the rest stays zero from the resize.
            if (entry.data.size() <= 4) {
                std::copy(entry.data.begin(), entry.data.end(), m_file.begin() + static_cast<std::ptrdiff_t>(at + 8));
            } else {
                // The offset is the size before the insertion. The padding after the data keeps
                // the next value on an even offset.
                Put32(at + 8, static_cast<std::uint32_t>(m_file.size()));
                m_file.insert(m_file.end(), entry.data.begin(), entry.data.end());
                if (m_file.size() & 1)
                    m_file.push_back(0);
            }
        }
        m_entries.clear();
        return static_cast<std::uint32_t>(start);
    }
    // Sets the value of a one-long entry of the last directory written with that tag.
    void Patch(std::uint16_t tag, std::uint32_t value) { Put32(m_valueAt.at(tag), value); }
    // Returns the offset where the data begins, ready to be passed to Patch.
    std::uint32_t Append(const Bytes& data)
    {
        const auto at = static_cast<std::uint32_t>(m_file.size());
        m_file.insert(m_file.end(), data.begin(), data.end());
        return at;
    }
    const Bytes& File() const { return m_file; }

private:
    struct Entry {
        std::uint16_t tag, type;
        std::uint32_t count;
        Bytes data;
    };
    void Put32(std::size_t at, std::uint32_t value)
    {
        for (int b = 0; b < 4; ++b)
            m_file[at + b] = static_cast<std::uint8_t>(value >> (8 * b));
    }
    Bytes m_file;
    std::vector<Entry> m_entries;
    std::map<std::uint16_t, std::size_t> m_valueAt;
};

// The colour of the digital negative's embedded preview, as blue, green, red.
constexpr std::uint8_t kPreviewColour[3] = {50, 100, 200};

// A minimal uncompressed digital negative: a 16-bit colour filter array of width x height whose
// levels grow from left to right. With a preview size, the first directory holds a JPEG preview
// of kPreviewColour and the filter array is its sub-directory.
inline Bytes MakeDng(int width, int height, int previewWidth = 0, int previewHeight = 0)
{
    constexpr std::uint16_t kSubFileType = 254, kWidth = 256, kHeight = 257, kBits = 258, kCompression = 259,
                            kPhotometric = 262, kMake = 271, kModel = 272, kStrips = 273, kSamples = 277,
                            kRowsPerStrip = 278, kStripBytes = 279, kSubDirectories = 330, kPatternSize = 33421,
                            kPattern = 33422, kDngVersion = 50706, kCameraModel = 50708;
    TiffWriter tiff;
    // Goes into the first directory of the file, whichever that is, and so is called once per
    // file: with a preview here, without one further down.
    auto identity = [&] {
        tiff.Text(kMake, "Maker");
        tiff.Text(kModel, "Model");
        tiff.Add(kDngVersion, 1, 4, {1, 4, 0, 0});
        tiff.Text(kCameraModel, "Maker Model");
    };
    Bytes preview;
    if (previewWidth > 0) {
        Imaging::LtBitmapHandle bitmap;
        bitmap.Allocate(previewWidth, previewHeight, 24);
        for (int y = 0; y < previewHeight; ++y)
            for (int x = 0; x < previewWidth; ++x)
                std::memcpy(bitmap.Row(y) + x * 3, kPreviewColour, 3);
        Imaging::EncodeJpeg(bitmap, 95, preview);
        tiff.Long(kSubFileType, 1);
        tiff.Long(kWidth, static_cast<std::uint32_t>(previewWidth));
        tiff.Long(kHeight, static_cast<std::uint32_t>(previewHeight));
        tiff.Shorts(kBits, {8, 8, 8});
        tiff.Shorts(kCompression, {7});
        tiff.Shorts(kPhotometric, {6});
        // The offset is not known until the directory has been written, so zero holds its place.
        // It has to be patched before the second directory, which has a strip entry of its own.
        tiff.Long(kStrips, 0);
        tiff.Shorts(kSamples, {3});
        tiff.Long(kRowsPerStrip, static_cast<std::uint32_t>(previewHeight));
        tiff.Long(kStripBytes, static_cast<std::uint32_t>(preview.size()));
        tiff.Long(kSubDirectories, 0);
        identity();
        tiff.EndDirectory();
        tiff.Patch(kStrips, tiff.Append(preview));
    }
    tiff.Long(kSubFileType, 0);
    tiff.Long(kWidth, static_cast<std::uint32_t>(width));
    tiff.Long(kHeight, static_cast<std::uint32_t>(height));
    tiff.Shorts(kBits, {16});
    tiff.Shorts(kCompression, {1});
    tiff.Shorts(kPhotometric, {32803});
    tiff.Long(kStrips, 0);
    tiff.Shorts(kSamples, {1});
    tiff.Long(kRowsPerStrip, static_cast<std::uint32_t>(height));
    // The whole filter array is one strip of two bytes per sample: 64 x 48 gives 6144 bytes.
    tiff.Long(kStripBytes, static_cast<std::uint32_t>(width * height * 2));
    tiff.Shorts(kPatternSize, {2, 2});
    tiff.Add(kPattern, 1, 4, {0, 1, 1, 2});
    if (previewWidth <= 0)
        identity();
    const std::uint32_t raw = tiff.EndDirectory();
    Bytes levels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Samples where both x and y are even get twice the level; these are the places of
            // colour 0 in the 2 x 2 pattern. Column 62 has 63 * 600 = 37800 on even rows. The
            // levels fit in 16 bits up to a width of 110.
            const unsigned level = static_cast<unsigned>((x + 1) * 300 * ((x | y) & 1 ? 1 : 2));
            levels.push_back(static_cast<std::uint8_t>(level));
            levels.push_back(static_cast<std::uint8_t>(level >> 8));
        }
    tiff.Patch(kStrips, tiff.Append(levels));
    // The filter array's directory is not linked from the first one, so this offset is the only
    // way to reach it.
    if (previewWidth > 0)
        tiff.Patch(kSubDirectories, raw);
    return tiff.File();
}

} // namespace StillFixtures
