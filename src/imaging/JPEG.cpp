/*
 * Encodes, decodes and losslessly turns JPEG data. JPEG only forwards to the implementation picked
 * in its constructor, and the shared work is in the JPEGImpl base, where UseFastDecoder selects
 * the decoding engine. Encoding is the same for all kinds. TransformFile works on the compressed
 * bytes and makes no bitmap, so it accepts just the eight matrices that LosslessOperation knows.
 */
#include "src/imaging/JPEG.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Sync.h"
#include "platform/imaging/RasterFile.h"

#include <cmath>
#include <cstring>

namespace {

// Matrices built from sines and cosines miss whole numbers slightly, such as 6e-17 in place of 0,
// so exact comparison would refuse real quarter turns.
constexpr double kTolerance = 1e-6;

bool Near(double value, double target) { return std::abs(value - target) <= kTolerance; }

// The lossless operation whose matrix the transform has, or false.
bool LosslessOperation(const O2DLtBase& t, Imaging::JpegTransform& operation)
{
    // The eight entries are the four quarter turns, each with and without a mirror. A scale of 2
    // or a 45 degree turn, with terms near 0.707, matches none, and operation is then left unset.
    // Translation is not looked at here; IsLosslessJpegTransform tests it itself.
    struct Entry {
        double m11, m12, m21, m22;
        Imaging::JpegTransform operation;
    };
    static const Entry kEntries[] = {
        {1, 0, 0, 1, Imaging::JpegTransform::None},          {0, -1, 1, 0, Imaging::JpegTransform::Rotate90},
        {-1, 0, 0, -1, Imaging::JpegTransform::Rotate180},    {0, 1, -1, 0, Imaging::JpegTransform::Rotate270},
        {-1, 0, 0, 1, Imaging::JpegTransform::FlipHorizontal}, {1, 0, 0, -1, Imaging::JpegTransform::FlipVertical},
        {0, 1, 1, 0, Imaging::JpegTransform::Transpose},      {0, -1, -1, 0, Imaging::JpegTransform::Transverse},
    };
    for (const Entry& e : kEntries)
        if (Near(t.GetM11(), e.m11) && Near(t.GetM12(), e.m12) && Near(t.GetM21(), e.m21) && Near(t.GetM22(), e.m22)) {
            operation = e.operation;
            return true;
        }
    return false;
}

std::filesystem::path PathOf(const CString& path) { return std::filesystem::path(path.ToUtf8()); }

} // namespace

BOOL IsLosslessJpegTransform(CSize pixelSize, const O2DLtBase& transform, BOOL flag)
{
    Imaging::JpegTransform operation;
    if (!Near(transform.GetM13(), 0) || !Near(transform.GetM23(), 0) || !LosslessOperation(transform, operation))
        return FALSE;
    // JPEG blocks move whole, and with halved colour resolution a unit covers 16 x 16 pixels.
    // Without the flag 4000 x 3008 passes, but 4000 x 3000 does not, as 3000 leaves 8 over.
    return flag || (pixelSize.cx % 16 == 0 && pixelSize.cy % 16 == 0);
}

BOOL JPEGImpl::SaveToMemory(const LtUserMemBitmap* bitmap, int quality, std::vector<BYTE>& bytes)
{
    // Emptied before the checks, so a bad bitmap or a quality outside 1 to 100 leaves no bytes of
    // an earlier save.
    bytes.clear();
    if (!bitmap || !bitmap->IsValid() || quality < 1 || quality > 100)
        return 0;
    return Imaging::EncodeJpeg(*bitmap->GetHandle(), quality, bytes) ? 1 : 0;
}

BOOL JPEGImpl::LoadFromMemory(const BYTE* source, std::size_t length, BYTE* pixels, std::size_t bufferLength,
                              int width, int height, int bytesPerLine, int bitsPerPixel)
{
    // A row must hold its pixels, so 100 pixels of 24 bits need 300 bytes or more, and all rows
    // together must fit the buffer; the copy below relies on both.
    if (!source || !pixels || (bitsPerPixel != 24 && bitsPerPixel != 32) || width <= 0 || height <= 0 ||
        bytesPerLine < width * (bitsPerPixel / 8) || static_cast<std::size_t>(bytesPerLine) * height > bufferLength)
        return 0;
    Imaging::DecodeRequest request;
    request.jpegEngine = UseFastDecoder() ? Imaging::JpegEngine::Turbo : Imaging::JpegEngine::Libjpeg;
    std::vector<Imaging::Page> pages = Imaging::Detail::DecodeJpeg(source, length, request);
    // Another size is refused, not scaled, because the rows are copied by the caller's width and
    // height.
    if (pages.empty() || pages[0]->width != width || pages[0]->height != height)
        return 0;
    const Imaging::LtBitmapHandle& page = *pages[0];
    for (int y = 0; y < height; ++y) {
        BYTE* target = pixels + static_cast<std::size_t>(y) * bytesPerLine;
        if (bitsPerPixel == 24) {
            // Copies the pixel bytes alone, so any padding at the end of the caller's rows keeps
            // its content.
            std::memcpy(target, page.Row(y), static_cast<std::size_t>(width) * 3);
            continue;
        }
        // The decoded page has three bytes a pixel, so each pixel is widened and gets an opaque
        // alpha.
        for (int x = 0; x < width; ++x) {
            std::memcpy(target + x * 4, page.Row(y) + x * 3, 3);
            target[x * 4 + 3] = 255;
        }
    }
    return 1;
}

BOOL JPEGImpl::LoadFile(const CString& path, Kernel::CPtr<LtUserMemBitmap>& bitmap, CSize& size, BOOL& error)
{
    // Stays TRUE until the bitmap is ready; on each failure bitmap and size keep the caller's
    // values.
    error = TRUE;
    Imaging::DecodeRequest request;
    request.jpegEngine = UseFastDecoder() ? Imaging::JpegEngine::Turbo : Imaging::JpegEngine::Libjpeg;
    std::vector<BYTE> bytes;
    if (!Imaging::ReadFileBytes(PathOf(path), bytes))
        return 0;
    std::vector<Imaging::Page> pages = Imaging::Detail::DecodeJpeg(bytes.data(), bytes.size(), request);
    if (pages.empty())
        return 0;
    Kernel::CPtr<LtUserMemBitmap> result(new LtUserMemBitmap);
    result->Adopt(*pages[0]);
    size = CSize(result->GetWidth(), result->GetHeight());
    bitmap = result;
    error = FALSE;
    return 1;
}

BOOL JPEGImpl::TransformFile(const CString& source, const CString& target, const O2DLtGeneral& transform,
                             BOOL losslessFlag, HANDLE stopEvent)
{
    Imaging::JpegTransform operation;
    // The stop event is looked at once, before any reading; a transform that has begun runs to its
    // end.
    if ((stopEvent && WaitForSingleObject(stopEvent, 0) == WAIT_OBJECT_0) || !LosslessOperation(transform, operation))
        return FALSE;
    std::vector<BYTE> bytes, turned;
    // The source is read in full and turned in memory before the target is written, so a failure
    // up to here leaves the target untouched.
    if (!Imaging::ReadFileBytes(PathOf(source), bytes) ||
        !Imaging::TransformJpeg(bytes.data(), bytes.size(), operation, losslessFlag != FALSE, turned))
        return FALSE;
    const std::string_view view(reinterpret_cast<const char*>(turned.data()), turned.size());
    // Replace reports success as 0, hence the comparison.
    return AtomicFile::Replace(PathOf(target), view) == 0;
}

// A kind outside the three leaves m_impl null, and the calls below then return 0 or FALSE.
JPEG::JPEG(int kind)
{
    if (kind == JPEGImplIJG)
        m_impl = std::make_unique<IJGImpl>();
    else if (kind == JPEGImplIJL)
        m_impl = std::make_unique<IJLImpl>();
    else if (kind == JPEGImplLT)
        m_impl = std::make_unique<LTImpl>();
}

JPEG::~JPEG() = default;

BOOL JPEG::SaveToMemory(const LtUserMemBitmap* bitmap, int quality, std::vector<BYTE>& bytes)
{
    return m_impl ? m_impl->SaveToMemory(bitmap, quality, bytes) : 0;
}

// The two unnamed numbers are ignored; the geometry that counts is that of the caller's buffer.
BOOL JPEG::LoadFromMemory(const BYTE* source, std::size_t length, int, int, BYTE* pixels, std::size_t bufferLength,
                          int width, int height, int bytesPerLine, int bitsPerPixel)
{
    return m_impl ? m_impl->LoadFromMemory(source, length, pixels, bufferLength, width, height, bytesPerLine,
                                           bitsPerPixel)
                  : 0;
}

BOOL JPEG::LoadFile(const CString& path, int, void*, Kernel::CPtr<LtUserMemBitmap>& bitmap, CSize& size, BOOL& error)
{
    // Set here as well, because without an implementation nothing else would write it.
    error = TRUE;
    return m_impl ? m_impl->LoadFile(path, bitmap, size, error) : 0;
}

// The virtual call decides: IJLImpl refuses each transform, while the other two kinds use the
// shared code.
BOOL JPEG::TransformFile(const CString& source, const CString& target, const O2DLtGeneral& transform,
                         BOOL losslessFlag, HANDLE stopEvent)
{
    return m_impl ? m_impl->TransformFile(source, target, transform, losslessFlag, stopEvent) : FALSE;
}
