/*
 * Decodes one file in two steps: a reader picked by the request's video flag yields a bitmap,
 * which then becomes a two-colour mask or is brought to the requested depth. An empty pointer is
 * the failure signal at each step, so no half-converted picture gets out. The mask case is decided
 * first, so a mask request's bit depth plays no part.
 */
#include "src/design/render/DesignBitmapDecode.h"

#include "outside/av/RenderEngine.h"
#include "src/imaging/ImageLoader.h"

#include <cstring>
#include <vector>

namespace DesignBitmapDecode {

namespace {

Kernel::CPtr<LtUserMemBitmap> FirstVideoFrame(const CString& path, OrvelAV::CRenderEngine* engine)
{
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    // The size test keeps the row copies below from reading past the end of the engine's pixels.
    if (engine == nullptr || !engine->GetFirstFrame(path, width, height, pixels) ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return nullptr;
    Kernel::CPtr<LtUserMemBitmap> frame(new LtUserMemBitmap);
    if (!frame->Create(CSize(width, height), 32, 1, 1))
        return nullptr;
    // The engine's pixels are packed, width times four bytes to a row, while the bitmap gives the
    // address of each of its rows, so the copy goes row by row.
    for (int y = 0; y < height; ++y)
        std::memcpy(frame->GetScanLine(y), &pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)],
                    static_cast<std::size_t>(width) * 4);
    return frame;
}

Kernel::CPtr<LtUserMemBitmap> FirstPicture(const CString& path, HANDLE cancelEvent)
{
    ImageLoader loader;
    loader.SetFileName(path)
        .SetUseFile(TRUE)
        .SetUsePageList(TRUE)
        .SetPageList({0})
        .SetScaleToMaxDim(TRUE)
        .SetMaxDim(MaxDecodeDim)
        .SetKeepAlpha(TRUE)
        .SetCancelEvent(cancelEvent != nullptr ? TRUE : FALSE, cancelEvent)
        // A damaged photo is left out of the design as an unreadable one is.
        .SetWholeOnly(TRUE);
    LtUserMemBitmapArray pictures;
    if (!loader.Load(pictures) || pictures.GetSize() == 0)
        return nullptr;
    return pictures[0];
}

} // namespace

Kernel::CPtr<LtUserMemBitmap> Decode(const Request& request, OrvelAV::CRenderEngine* engine, HANDLE cancelEvent)
{
    Kernel::CPtr<LtUserMemBitmap> picture =
        request.video ? FirstVideoFrame(request.path, engine) : FirstPicture(request.path, cancelEvent);
    // Polls without waiting. The video reader is not handed the event, so for a video this is
    // where a cancel takes effect.
    if (!picture || (cancelEvent != nullptr && WaitForSingleObject(cancelEvent, 0) == WAIT_OBJECT_0))
        return nullptr;
    if (request.maskMode)
        return MakeTwoColourMask(*picture);
    if (request.bitsPerPixel != -1 && picture->GetBitsPerPixel() != request.bitsPerPixel &&
        !picture->ChangeBitsPerPixel(request.bitsPerPixel, CRF_QUALITY))
        return nullptr;
    return picture;
}

Kernel::CPtr<LtUserMemBitmap> MakeTwoColourMask(LtUserMemBitmap& source)
{
    // Converts the caller's own bitmap, which stays at 24 bits afterwards; the loop below relies
    // on three bytes a pixel.
    if (!source.IsValid() || !source.ChangeBitsPerPixel(24, CRF_QUALITY))
        return nullptr;
    const int width = source.GetWidth(), height = source.GetHeight();
    Kernel::CPtr<LtUserMemBitmap> mask(new LtUserMemBitmap);
    const DWORD blackWhite[2] = {0x000000, 0xFFFFFF};
    if (!mask->Create(CSize(width, height), 8, 1, 1) || !mask->SetPalette(blackWhite, 2))
        return nullptr;
    for (int y = 0; y < height; ++y) {
        const BYTE* from = source.GetScanLine(y);
        BYTE* to = mask->GetScanLine(y);
        // The plain sum of the channels is compared with 384: 127 + 128 + 128 = 383 gives index 0,
        // black, and 128 three times gives index 1, white.
        for (int x = 0; x < width; ++x, from += 3)
            to[x] = from[0] + from[1] + from[2] < 3 * 128 ? 0 : 1;
    }
    return mask;
}

} // namespace DesignBitmapDecode
