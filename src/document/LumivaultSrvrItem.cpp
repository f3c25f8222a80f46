#include "src/document/LumivaultSrvrItem.h"

#include "platform/gdi/DC.h"

IMPLEMENT_DYNAMIC(CLumivaultSrvrItem, COleServerItem)

CLumivaultSrvrItem::CLumivaultSrvrItem(COleServerDoc* document) : COleServerItem(document, TRUE) {}

void CLumivaultSrvrItem::Serialize(CArchive& ar)
{
    if (!IsLinkedItem() && GetDocument())
        GetDocument()->Serialize(ar);
}

BOOL CLumivaultSrvrItem::OnGetExtent(DVASPECT aspect, CSize& size)
{
    if (aspect != DVASPECT_CONTENT)
        return COleServerItem::OnGetExtent(aspect, size);
    size = CSize(ContentExtent, ContentExtent);
    return TRUE;
}

BOOL CLumivaultSrvrItem::OnDraw(CDC* dc, CSize&)
{
    if (!dc)
        return FALSE;
    // The device context here has one fixed mapping, so only the origin is set; nothing is drawn
    // at any scale.
    dc->SetWindowOrg(0, 0);
    return TRUE;
}
