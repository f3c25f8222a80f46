#pragma once
// Small pictures made by the tests themselves: a bitmap with a colour per pixel or in four flat
// quarters, and files in the formats that our own encoders do not write (TIFF pages, GIF
// frames, BMP).
#include "platform/imaging/RasterBitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gif_lib.h>
#include <string>
#include <tiffio.h>
#include <vector>

namespace ImageFixtures {

// The first pixel where two bitmaps differ by more than the tolerance, as text; empty when none.
inline std::string FirstDifference(const Imaging::LtBitmapHandle& a, const Imaging::LtBitmapHandle& b, int tolerance)
{
    if (a.width != b.width || a.height != b.height || a.bitsPerPixel != b.bitsPerPixel)
        return "geometry differs";
    const int bytes = a.bitsPerPixel / 8;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int c = 0; c < bytes; ++c)
                if (std::abs(static_cast<int>(a.Row(y)[x * bytes + c] - b.Row(y)[x * bytes + c])) > tolerance)
                    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") channel " + std::to_string(c) +
                           ": " + std::to_string(a.Row(y)[x * bytes + c]) + " vs " +
                           std::to_string(b.Row(y)[x * bytes + c]);
    return {};
}

// Blue = x * 16, green = y * 16, red = page * 40 (+ alpha = 255 or the given value).
inline void PixelColour(int x, int y, int page, std::uint8_t out[3])
{
    out[0] = static_cast<std::uint8_t>(x * 16);
    out[1] = static_cast<std::uint8_t>(y * 16);
    out[2] = static_cast<std::uint8_t>(page * 40);
}

// A bitmap whose pixel (x, y) gets colour(x, y, out) and full alpha.
template <class Colour>
bool MakeColoured(Imaging::LtBitmapHandle& bitmap, int width, int height, int bitsPerPixel, Colour colour)
{
    if (!bitmap.Allocate(width, height, bitsPerPixel))
        return false;
    const int bytes = bitsPerPixel / 8;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = bitmap.Row(y) + x * bytes;
            colour(x, y, p);
            if (bytes == 4)
                p[3] = 255;
        }
    return true;
}

inline bool MakePattern(Imaging::LtBitmapHandle& bitmap, int width, int height, int bitsPerPixel, int page = 0)
{
    return MakeColoured(bitmap, width, height, bitsPerPixel,
                        [page](int x, int y, std::uint8_t* p) { PixelColour(x, y, page, p); });
}

// The four colours of MakeQuadrants, top left, top right, bottom left, bottom right (B, G, R).
constexpr std::uint8_t kQuadrantColours[4][3] = {{200, 40, 0}, {0, 200, 40}, {40, 0, 200}, {120, 120, 120}};

// A picture in four flat quarters, so any turn or mirror of it shows at its corners.
inline bool MakeQuadrants(Imaging::LtBitmapHandle& bitmap, int width, int height, int bitsPerPixel)
{
    return MakeColoured(bitmap, width, height, bitsPerPixel, [width, height](int x, int y, std::uint8_t* p) {
        const std::uint8_t* colour = kQuadrantColours[(y * 2 >= height ? 2 : 0) + (x * 2 >= width ? 1 : 0)];
        std::copy(colour, colour + 3, p);
    });
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// A TIFF of pages width x height, RGB, page p coloured by PixelColour.
inline bool WriteTiff(const std::filesystem::path& path, int width, int height, int pages)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff)
        return false;
    for (int page = 0; page < pages; ++page) {
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                std::uint8_t bgr[3];
                PixelColour(x, y, page, bgr);
                row[x * 3] = bgr[2];
                row[x * 3 + 1] = bgr[1];
                row[x * 3 + 2] = bgr[0];
            }
            TIFFWriteScanline(tiff, row.data(), y, 0);
        }
        TIFFWriteDirectory(tiff);
    }
    TIFFClose(tiff);
    return true;
}

// A GIF of frames width x height; frame f is filled with palette entry f (red = f * 40), and
// the pixel (0, 0) of every frame is transparent.
inline bool WriteGif(const std::filesystem::path& path, int width, int height, int frames)
{
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (!gif)
        return false;
    GifColorType colours[8] = {};
    for (int i = 0; i < 8; ++i)
        colours[i].Red = static_cast<GifByteType>(i * 40);
    ColorMapObject* map = GifMakeMapObject(8, colours);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, 3, 0, map);
    for (int f = 0; f < frames; ++f) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.TransparentColor = 7;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
        EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
        std::vector<GifByteType> line(static_cast<std::size_t>(width), static_cast<GifByteType>(f));
        for (int y = 0; y < height; ++y) {
            std::vector<GifByteType> row = line;
            if (y == 0)
                row[0] = 7;
            EGifPutLine(gif, row.data(), width);
        }
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return true;
}

// A bottom-up 24-bit BMP coloured by PixelColour.
inline std::vector<std::uint8_t> MakeBmp(int width, int height)
{
    const int stride = ((width * 3 + 3) / 4) * 4;
    const std::uint32_t size = 54 + stride * height;
    std::vector<std::uint8_t> bytes(size, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            PixelColour(x, y, 0, &bytes[54 + static_cast<std::size_t>(height - 1 - y) * stride + x * 3]);
    return bytes;
}

} // namespace ImageFixtures
