/*
 * Inverts the area in place, row by row; running it twice restores the picture.
 */
#include "outside/raster/InvertEffect.h"

int CInvertEffect::Run(Kernel::CBaseBitmap& bitmap, const CRect& area)
{
    const PixelLayout layout = LayoutOf(bitmap);
    return ForEachRow(bitmap, area, [&](BYTE* row, int width) {
        if (!layout.alpha) {
            for (int i = 0; i < width * layout.bytes; ++i)
                row[i] = BYTE(255 - row[i]);
            return;
        }
        // A pixel is four bytes here, and the fourth, its alpha, is stepped over.
        for (int x = 0; x < width; ++x, row += 4) {
            row[0] = BYTE(255 - row[0]);
            row[1] = BYTE(255 - row[1]);
            row[2] = BYTE(255 - row[2]);
        }
    });
}
