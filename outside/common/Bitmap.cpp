/*
 * Decodes a picture resource through QImage and copies it row by row into tightly packed 32-bit
 * pixels, in the colour order and row order chosen at construction.
 */
#include "outside/common/Bitmap.h"

#include <QImage>

#include <cstring>

#include "platform/ui/Resources.h"

OCBitmap::OCBitmap(int colourOrder, int origin) : m_colourOrder(colourOrder), m_origin(origin) {}

BOOL OCBitmap::Create(HINSTANCE module, UINT resourceId, LPCTSTR type, int size)
{
    // Emptied first, so each failing return leaves no old picture behind.
    m_width = m_height = 0;
    m_pixels.clear();
    HRSRC found = ::FindResource(module, MAKEINTRESOURCE(resourceId), type);
    if (found == nullptr) {
        // The module itself is switched, because LoadResource and SizeofResource below must use
        // the one where the resource was found.
        module = AfxGetInstanceHandle();
        found = ::FindResource(module, MAKEINTRESOURCE(resourceId), type);
    }
    if (found == nullptr)
        return FALSE;
    const auto* bytes = static_cast<const uchar*>(::LockResource(::LoadResource(module, found)));
    QImage image;
    if (bytes == nullptr || !image.loadFromData(bytes, static_cast<int>(::SizeofResource(module, found))))
        return FALSE;
    // The aspect ratio is kept, so size is a bounding box: 64 x 32 with size 16 becomes 16 x 8.
    if (size > 0 && (image.width() != size || image.height() != size))
        image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Format_ARGB32 lies in memory as blue, green, red, alpha on little-endian machines.
    image = image.convertToFormat(m_colourOrder == Kernel::kColourOrderBGR ? QImage::Format_ARGB32
                                                                             : QImage::Format_RGBA8888);
    m_width = image.width();
    m_height = image.height();
    m_pixels.resize(static_cast<size_t>(m_width) * m_height * 4);
    for (int y = 0; y < m_height; ++y) {
        // With a bottom-left origin and height 3, picture row 0 goes to memory row 2 and row 2 to
        // row 0.
        const int row = m_origin == Kernel::kOriginBottomLeft ? m_height - 1 - y : y;
        std::memcpy(m_pixels.data() + static_cast<size_t>(row) * m_width * 4, image.constScanLine(y),
                    static_cast<size_t>(m_width) * 4);
    }
    return TRUE;
}
