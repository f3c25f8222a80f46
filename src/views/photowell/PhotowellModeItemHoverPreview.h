#pragma once
// PhotowellModeItemHoverPreview: the preview that plays a cell's sound or video in place over
// its picture in the photowell-family modes, after the pointer has rested there for the delay.
#include "src/views/ItemHoverPreview.h"

class PhotowellModeItem;

class PhotowellModeItemHoverPreview : public ItemHoverPreview {
    DECLARE_DYNAMIC(PhotowellModeItemHoverPreview)
public:
    PhotowellModeItemHoverPreview() = default;
    ~PhotowellModeItemHoverPreview() override;

    // Arms the preview for the item; a null item closes it. 1 when armed or unchanged.
    int ShowForItem(CWnd* view, PhotowellModeItem* item);
    PhotowellModeItem* GetItem() const { return m_item; }

protected:
    AlbumItem* CurrentAlbumItem() override;
    void ClearTarget() override { m_item = nullptr; }
    DWORD GetEraseColour() const override;

private:
    PhotowellModeItem* m_item = nullptr;
};
