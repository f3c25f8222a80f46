/*
 * Shows one bitmap in a child window and loads such bitmaps from the program's image resources.
 */
#include "src/controls/PictureWnd.h"

#include "platform/gdi/DC.h"
#include "src/imaging/ImageLoader.h"

BEGIN_MESSAGE_MAP(PictureWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL PictureWnd::Create(Kernel::CPtr<LtUserMemBitmap> bitmap, CPoint topLeft, CWnd* pParentWnd, UINT nID)
{
    // Checked before the member is assigned, so a refused bitmap leaves the current one in place.
    if (!bitmap || !bitmap->IsValid())
        return FALSE;
    m_bitmap = std::move(bitmap);
    // The right and bottom edges are exclusive: a 32 by 16 bitmap at (10, 20) gives {10, 20, 42,
    // 36}.
    const RECT rect{topLeft.x, topLeft.y, topLeft.x + m_bitmap->GetWidth(), topLeft.y + m_bitmap->GetHeight()};
    return CWnd::Create(AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, rect, pParentWnd, nID);
}

void PictureWnd::OnPaint()
{
    CPaintDC dc(this);
    // The paint DC comes before the null check because its construction validates the update
    // region; without it Windows would keep sending WM_PAINT to an empty window.
    if (!m_bitmap)
        return;
    const RECT destination{0, 0, m_bitmap->GetWidth(), m_bitmap->GetHeight()};
    m_bitmap->Paint(dc.m_hDC, &destination, SRCCOPY);
}

Kernel::CPtr<LtUserMemBitmap> LoadResourcePicture(UINT resourceId, const CString& resourceType, BOOL keepAlpha)
{
    if (resourceId == 0)
        return nullptr;
    ImageLoader loader;
    loader.SetUseResource(TRUE).SetResource(resourceId, resourceType).SetKeepAlpha(keepAlpha);
    LtUserMemBitmapArray bitmaps;
    // A load that succeeds can still yield an empty array or an unusable first entry, so each is
    // checked before the first picture is returned.
    if (!loader.Load(bitmaps) || bitmaps.GetSize() == 0 || !bitmaps[0] || !bitmaps[0]->IsValid())
        return nullptr;
    return bitmaps[0];
}
