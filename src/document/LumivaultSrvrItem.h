#pragma once
// CLumivaultSrvrItem: the item that stands for an album embedded in a container. It has no
// picture of its own; the container shows an empty area of the item's size.
#include "platform/ole/OleServer.h"

class CLumivaultSrvrItem : public COleServerItem {
    DECLARE_DYNAMIC(CLumivaultSrvrItem)
public:
    // The size of the item's content, in HIMETRIC.
    static constexpr int ContentExtent = 3000;

    explicit CLumivaultSrvrItem(COleServerDoc* document);

    // An embedded item carries the whole album; a linked one carries nothing.
    void Serialize(CArchive& ar) override;
    BOOL OnGetExtent(DVASPECT aspect, CSize& size) override;
    BOOL OnDraw(CDC* dc, CSize& size) override;
};
