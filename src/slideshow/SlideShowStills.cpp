/*
 * Tells the render engine how large a still picture is, from the file's information alone, and
 * hands it the decoded picture as opaque 32-bit pixels, row by row from the top.
 */
#include "src/slideshow/SlideShowStills.h"

#include "src/imaging/ImageFileInfo.h"
#include "src/imaging/ImageLoader.h"

// On false, size is left as it was.
bool SlideShowStills::Probe(const CString& path, CSize& size)
{
    ImageFileInfo info;
    if (!GetImageFileInfo(path, info) || info.width <= 0 || info.height <= 0)
        return false;
    size = CSize(info.width, info.height);
    return true;
}

// The outputs count only after true: width and height are set before the pixel format is checked,
// and a missing row ends the copy halfway.
bool SlideShowStills::Load(const CString& path, CSize size, int& width, int& height, std::vector<std::uint32_t>& pixels)
{
    ImageLoader loader;
    // A damaged photo's slide stays empty, as an unreadable one's does, never its made-up part.
    loader.SetFileName(path).SetUseFile(TRUE).SetPageLimit(TRUE, 1).SetMakeTopDown(TRUE).SetWholeOnly(TRUE);
    if (size.cx > 0 && size.cy > 0)
        loader.SetResizeOptions(TRUE, 0).SetTargetSize(size);
    LtUserMemBitmapArray bitmaps;
    if (!loader.Load(bitmaps) || bitmaps.IsEmpty() || !bitmaps[0])
        return false;
    const LtUserMemBitmap& bitmap = *bitmaps[0];
    // Pixels of 24 or 32 bits pass; 8 bits give 1 byte and are refused below.
    const int bytes = bitmap.GetBitsPerPixel() / 8;
    width = bitmap.GetWidth();
    height = bitmap.GetHeight();
    if ((bytes != 3 && bytes != 4) || width <= 0 || height <= 0)
        return false;
    const bool bgr = bitmap.GetColourOrder() == 1;
    const bool bottomUp = bitmap.GetViewPerspective() == 4;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // In a bottom-up bitmap of 3 rows, y 0 reads row 2, so the result starts at the top either
        // way.
        const BYTE* row = bitmap.GetScanLine(bottomUp ? height - 1 - y : y);
        if (!row)
            return false;
        std::uint32_t* target = pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x, row += bytes) {
            const std::uint32_t red = bgr ? row[2] : row[0], blue = bgr ? row[0] : row[2];
            // Red 0x12, green 0x34 and blue 0x56 give 0xFF123456. A fourth source byte is skipped,
            // so its alpha has no effect.
            target[x] = 0xFF000000u | (red << 16) | (std::uint32_t(row[1]) << 8) | blue;
        }
    }
    return true;
}
