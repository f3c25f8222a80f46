#pragma once
// What the photowell family's tests share: a photowell mode of their own with a grid layout, a
// bound content helper, a scroll position it maps by, and album items made in the test.
#include <memory>
#include <vector>

#include "src/imaging/LtUserMemBitmap.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/ViewModes.h"
#include "src/views/photowell/PhotowellModeContentHelper.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeLayout.h"

namespace PhotowellTests {

// A 16 x 16 opaque tag picture of one colour, as the PNG an icon stores.
inline CByteArray TagIconPng(COLORREF colour = RGB(200, 30, 30))
{
    LtUserMemBitmap bitmap;
    bitmap.Create(CSize(16, 16), 32, 1, 1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            BYTE* p = bitmap.GetScanLine(y) + x * 4;
            p[0] = GetBValue(colour);
            p[1] = GetGValue(colour);
            p[2] = GetRValue(colour);
            p[3] = 255;
        }
    CByteArray out;
    if (const auto png = bitmap.CreateCommonBitmap())
        for (BYTE b : *png)
            out.Add(b);
    return out;
}

// Holds one reference on an album item made in the test.
struct AlbumItemRef {
    void operator()(AlbumItem* item) const { item->Release(); }
};
using AlbumItemPtr = std::unique_ptr<AlbumItem, AlbumItemRef>;

inline AlbumItemPtr MakeAlbumItem(int position, const COleDateTime& taken = COleDateTime(2009, 5, 1, 12, 0, 0),
                                  const CString& path = u"/photos/Holiday.jpeg")
{
    auto* item = new AlbumItem;
    item->AddRef();
    item->SetAlbumPosition(position);
    AlbumItemStatus* status = item->CreateStatus();
    status->SetPath(path);
    status->SetKind(0x4);
    status->SetPixelSize(CSize(400, 300));
    status->SetLocalDate(AlbumItemDateTaken, taken);
    return AlbumItemPtr(item);
}

// A photowell whose shown items the test sets; client space is mode space moved by the scroll.
class TestPhotowellMode : public PhotowellMode {
public:
    TestPhotowellMode()
    {
        m_layout = new PhotowellModeLayout;
        m_layout->SetCellSize(CSize(135, 135));
        m_layout->SetLevelOfDetail(2);
        m_layout->SetMode(this);
        auto* helper = new PhotowellModeContentHelper;
        m_contentHelper = helper;
        helper->Bind(this);
    }
    // The mode deletes its layout and its listed items; the test's own items leave the list first.
    ~TestPhotowellMode() override
    {
        m_shownItems.RemoveAll();
        items.clear();
    }

    // Shown items for the album items, in the order given.
    void Show(const std::vector<AlbumItem*>& albumItems)
    {
        m_shownItems.RemoveAll();
        items.clear();
        for (AlbumItem* albumItem : albumItems) {
            auto item = std::make_unique<PhotowellModeItem>();
            item->Init(this, albumItem);
            item->SetIndex(static_cast<int>(items.size()));
            m_shownItems.Add(item.get());
            items.push_back(std::move(item));
        }
    }
    // Shown places without items, for the geometry alone.
    void ShowCount(int count)
    {
        items.clear();
        m_shownItems.RemoveAll();
        m_shownItems.SetSize(count);
    }
    void SetMaximised(BOOL maximised) { m_maximised = maximised; }

    void ClientToModePoint(CPoint& point) override { point.Offset(scroll); }
    void ModeToClientRect(CRect& rect) override { rect.OffsetRect(-scroll.x, -scroll.y); }

    CPoint scroll{0, 0};
    std::vector<std::unique_ptr<PhotowellModeItem>> items;

protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

} // namespace PhotowellTests
