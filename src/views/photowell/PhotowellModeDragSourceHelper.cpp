/*
 * Copies a bitmap pixel by pixel into an opaque 32-bit buffer and attaches it to a drag's data
 * source as the drag image, with the offset as its hot spot. Init reports whether the image was
 * taken.
 */
#include "src/views/photowell/PhotowellModeDragSourceHelper.h"

#include "platform/ole/DataSource.h"
#include "platform/ui/Wnd.h"
#include "src/imaging/BitmapRect.h"
#include "src/views/photowell/PhotowellMode.h"

#include <vector>

BOOL PhotowellModeDragSourceHelper::Init(COleDataSource* data, LtUserMemBitmapPtr bitmap, const CPoint& point,
                                         const CPoint& offset)
{
    m_point = point;
    if (data == nullptr || !bitmap || !bitmap->IsValid())
        return FALSE;
    const int width = bitmap->GetWidth();
    const int height = bitmap->GetHeight();
    std::vector<DWORD> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // COLORREF has red lowest and the drag image has blue lowest, so the channels are
            // reordered: RGB(49, 106, 197) becomes 0xFF316AC5.
            COLORREF colour = 0;
            GetPixel24(bitmap.GetPtr(), CPoint(x, y), colour);
            // The drag's picture is opaque 0xAARRGGBB.
            pixels[static_cast<std::size_t>(y) * width + x] =
                0xFF000000u | (DWORD(GetRValue(colour)) << 16) | (DWORD(GetGValue(colour)) << 8) | GetBValue(colour);
        }
    data->SetDragImage(width, height, pixels.data(), POINT{offset.x, offset.y});
    return data->HasDragImage();
}

void PhotowellModeDragSourceHelper::Show(int show)
{
    // Pending painting is finished at once when the image is to appear.
    if (show != 0 && m_mode != nullptr && m_mode->GetView() != nullptr && m_mode->GetView()->GetSafeHwnd() != nullptr)
        m_mode->GetView()->UpdateWindow();
}
