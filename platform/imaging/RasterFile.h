#pragma once
// Reading and writing picture files: what a file holds, decoding it at a requested size, and
// encoding bitmaps as JPEG or PNG.
#include "platform/imaging/RasterBitmap.h"

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Imaging {

// Format codes, the first word of a file's information.
constexpr int kFormatUnknown = -2;
constexpr int kFormatGif = 2;
constexpr int kFormatTiff = 4;
constexpr int kFormatBmp = 6;
constexpr int kFormatJpeg = 10;
constexpr int kFormatPng = 75;
constexpr int kFormatPcx = 5;
constexpr int kFormatTga = 7;
constexpr int kFormatIco = 12;
// Portable bit, grey and pixel maps.
constexpr int kFormatPnm = 13;
// JPEG 2000 in its box file, and as a bare codestream.
constexpr int kFormatJp2 = 163;
constexpr int kFormatJ2k = 164;
constexpr int kFormatCameraRaw = -8;

// Encoded files larger than this are not read.
constexpr std::size_t kMaxFileBytes = std::size_t{512} << 20;
// A progressive JPEG with more scans than this is treated as damaged.
constexpr int kMaxJpegScans = 500;
// Frames or pages read from one file at most.
constexpr int kMaxPages = 4096;

struct RasterFileInfo {
    int format = kFormatUnknown;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int pageCount = 0;
    int xResolution = 96;
    int yResolution = 96;
};

// Which JPEG decoder does the work: the libjpeg interface or the TurboJPEG one.
enum class JpegEngine { Libjpeg, Turbo };

struct DecodeRequest {
    // The decoded picture should be at least this large; a decoder that can reduce while it
    // decodes (JPEG) picks the smallest reduction at or above it. 0 means full size.
    int minWidth = 0;
    int minHeight = 0;
    // Pages or frames wanted, in file order; empty means every page.
    std::vector<int> pages;
    JpegEngine jpegEngine = JpegEngine::Libjpeg;
    // The libjpeg engine then gives colour JPEGs as 32-bit BGRA, alpha 255, for callers that work
    // in 32 bits; other decoders give their usual depth.
    bool wantAlpha = false;
    // Polled between rows and pages; true stops the decode.
    std::function<bool()> cancelled;
};

using Page = std::unique_ptr<LtBitmapHandle>;

// Format from the first bytes of a file.
int DetectFormat(const BYTE* bytes, std::size_t length);
bool ReadFileBytes(const std::filesystem::path& path, std::vector<BYTE>& bytes);
// The same into a buffer that is not zeroed first, as the read fills every byte it keeps.
using UnfilledBytes = std::vector<BYTE, UnfilledAllocator<BYTE>>;
bool ReadFileBytes(const std::filesystem::path& path, UnfilledBytes& bytes);

bool ReadRasterInfo(const BYTE* bytes, std::size_t length, RasterFileInfo& info);
bool ReadRasterInfo(const std::filesystem::path& path, RasterFileInfo& info);

// Decodes the requested pages as top-down 24-bit BGR or 32-bit BGRA bitmaps (8-bit with a
// palette is expanded). Returns what could be decoded; an empty list is a failure.
std::vector<Page> DecodeRaster(const BYTE* bytes, std::size_t length, const DecodeRequest& request);
std::vector<Page> DecodeRaster(const std::filesystem::path& path, const DecodeRequest& request);

// Scale numerator (over 8) that libjpeg's DCT reduction would use for a picture of width x height
// so that it stays at least minWidth x minHeight.
int ChooseJpegScale(int width, int height, int minWidth, int minHeight);

// Encoders: quality 1..100 for JPEG; 24 or 32-bit bitmaps in either view perspective.
// SaveRaster writes JPEG, PNG, BMP and TIFF.
// A camera-sized picture is encoded in bands of rows side by side, joined by restart markers
// into one baseline file.
bool EncodeJpeg(const LtBitmapHandle& bitmap, int quality, std::vector<BYTE>& out);
// An intermediate PNG (a copy the program writes for itself and reads back) is written with
// speed before size: unfiltered and lightly deflated.
enum class PngCompression { Distributed, Intermediate };
bool EncodePng(const LtBitmapHandle& bitmap, std::vector<BYTE>& out,
               PngCompression compression = PngCompression::Distributed);
// 24-bit bottom-up BMP; the alpha of 32-bit bitmaps is dropped.
bool EncodeBmp(const LtBitmapHandle& bitmap, std::vector<BYTE>& out);
// One-page RGB or RGBA (unassociated alpha) TIFF, LZW-compressed. With metaDataRoom the strips
// start that many bytes (and the room the page's own tags take) after the header, left zero, so
// that metadata written in afterwards can take the place of the tags without moving the picture.
bool EncodeTiff(const LtBitmapHandle& bitmap, std::vector<BYTE>& out, std::size_t metaDataRoom = 0);
// The bytes of a JPEG, PNG, BMP or TIFF file; false for another format. metaDataRoom is for TIFF
// (EncodeTiff).
bool EncodeRaster(const LtBitmapHandle& bitmap, int format, int quality, std::vector<BYTE>& out,
                  PngCompression compression = PngCompression::Distributed, std::size_t metaDataRoom = 0);
// Writes through a temporary file that replaces the old one.
bool SaveRaster(const std::filesystem::path& path, const LtBitmapHandle& bitmap, int format, int quality);

// Lossless JPEG operations.
enum class JpegTransform { None, Rotate90, Rotate180, Rotate270, FlipHorizontal, FlipVertical, Transpose, Transverse };
// Applies the operation to the compressed data; with trimPartialBlocks false it fails when the
// picture's edges are not whole blocks.
bool TransformJpeg(const BYTE* bytes, std::size_t length, JpegTransform transform, bool trimPartialBlocks,
                   std::vector<BYTE>& out);

// Individual decoders, for the dispatcher.
namespace Detail {
// How an encoded JPEG samples its colour; EncodeJpeg writes Colour420.
enum class JpegSampling { Colour420, Colour422, Colour444, Grey };
// EncodeJpeg's work with the sampling and bands chosen: bandMcuRows 0 encodes on the calling
// thread alone, a larger count in bands of that many MCU rows (a band whose restart interval
// would pass the marker's limit is made smaller).
bool EncodeJpeg(const LtBitmapHandle& bitmap, int quality, JpegSampling sampling, int bandMcuRows,
                std::vector<BYTE>& out);
bool JpegInfo(const BYTE* bytes, std::size_t length, RasterFileInfo& info);
std::vector<Page> DecodeJpeg(const BYTE* bytes, std::size_t length, const DecodeRequest& request);
bool PngInfo(const BYTE* bytes, std::size_t length, RasterFileInfo& info);
std::vector<Page> DecodePng(const BYTE* bytes, std::size_t length, const DecodeRequest& request);
bool TiffInfo(const BYTE* bytes, std::size_t length, RasterFileInfo& info);
std::vector<Page> DecodeTiff(const BYTE* bytes, std::size_t length, const DecodeRequest& request);
bool GifInfo(const BYTE* bytes, std::size_t length, RasterFileInfo& info);
std::vector<Page> DecodeGif(const BYTE* bytes, std::size_t length, const DecodeRequest& request);
bool BmpInfo(const BYTE* bytes, std::size_t length, RasterFileInfo& info);
std::vector<Page> DecodeBmp(const BYTE* bytes, std::size_t length, const DecodeRequest& request);
bool PcxInfo(const BYTE* bytes, std::size_t length, RasterFileInfo& info);
std::vector<Page> DecodePcx(const BYTE* bytes, std::size_t length, const DecodeRequest& request);
bool TgaInfo(const BYTE* bytes, std::size_t length, RasterFileInfo& info);
std::vector<Page> DecodeTga(const BYTE* bytes, std::size_t length, const DecodeRequest& request);
bool IcoInfo(const BYTE* bytes, std::size_t length, RasterFileInfo& info);
std::vector<Page> DecodeIco(const BYTE* bytes, std::size_t length, const DecodeRequest& request);
bool PnmInfo(const BYTE* bytes, std::size_t length, RasterFileInfo& info);
std::vector<Page> DecodePnm(const BYTE* bytes, std::size_t length, const DecodeRequest& request);
bool Jp2Info(const BYTE* bytes, std::size_t length, RasterFileInfo& info);
std::vector<Page> DecodeJp2(const BYTE* bytes, std::size_t length, const DecodeRequest& request);
bool RawInfo(const BYTE* bytes, std::size_t length, RasterFileInfo& info);
std::vector<Page> DecodeRaw(const BYTE* bytes, std::size_t length, const DecodeRequest& request);
// Whether TIFF-structured bytes are a camera's raw file rather than an ordinary picture.
bool IsTiffCameraRaw(const BYTE* bytes, std::size_t length);
// Whether bytes without a signature have a plausible Targa header.
bool LooksLikeTga(const BYTE* bytes, std::size_t length);
bool IsWanted(const DecodeRequest& request, int page);
bool IsCancelled(const DecodeRequest& request);
} // namespace Detail

} // namespace Imaging
