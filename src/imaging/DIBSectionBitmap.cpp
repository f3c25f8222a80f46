/*
 * Describes a DIB section as a kernel bitmap that points straight at the section's own pixels,
 * without copying them.
 */
#include "src/imaging/DIBSectionBitmap.h"

#include "platform/gdi/Gdi.h"

Kernel::CPtr<Kernel::CBaseBitmap> DIBSectionBitmap::FromSection(HBITMAP section)
{
    DIBSECTION description{};
    // GetObject fills the larger structure only for a DIB section; a device-dependent bitmap
    // returns a smaller size and is refused.
    if (!section || GetObject(section, sizeof(DIBSECTION), &description) != static_cast<int>(sizeof(DIBSECTION)))
        return nullptr;
    Kernel::CPtr<DIBSectionBitmap> bitmap(new DIBSectionBitmap);
    bitmap->m_width = description.dsBm.bmWidth;
    bitmap->m_height = description.dsBm.bmHeight;
    bitmap->m_bitsPerPixel = description.dsBm.bmBitsPixel;
    bitmap->m_bytesPerLine = description.dsBm.bmWidthBytes;
    bitmap->m_bits = static_cast<BYTE*>(description.dsBm.bmBits);
    // A negative header height marks rows stored from the top down.
    bitmap->m_origin = description.dsBmih.biHeight < 0 ? Kernel::kOriginTopLeft : Kernel::kOriginBottomLeft;
    if (!bitmap->HasConsistentPixels())
        return nullptr;
    return Kernel::CPtr<Kernel::CBaseBitmap>(bitmap);
}
