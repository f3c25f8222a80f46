#pragma once
// USBThumbnailMode: the pictures found on a camera or card reader before they are imported
// (mode 1024), each with a check box; the USB dialog gets the checked ones. It runs in a
// USBThumbnailSwatch and shows the device items the dialog hands over, in the dialog's order.
// USBThumbnailModeItem: its cell, whose layout (USBThumbnailModeItemLayout) has the check box;
// USBThumbnailModeContentHelper and USBThumbnailModeRenderer give and draw the boxes.
#include "src/views/Selection.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/swatch/CheckBoxCells.h"
#include "src/views/swatch/HandedItemsMode.h"

class USBThumbnailMode;

class USBThumbnailModeItemLayout : public CheckBoxItemLayout {};

class USBThumbnailModeItem : public PhotowellModeItem {
public:
    PhotowellModeItemLayout* CreateLayout() override { return new USBThumbnailModeItemLayout; }
};

class USBThumbnailModeContentHelper : public CheckBoxContentHelper {};

class USBThumbnailModeRenderer : public CheckBoxRenderer {
public:
    USBThumbnailModeRenderer(CWnd* view, USBThumbnailMode* mode);
    BOOL IsChecked(PhotowellModeItem* item) const override;

private:
    USBThumbnailMode* m_usbMode;
};

class USBThumbnailMode : public HandedItemsMode {
public:
    USBThumbnailMode();
    ~USBThumbnailMode() override;

    BOOL OnHint(Hint* hint) override;
    AlbumModeRenderer* CreateRenderer() override;
    AlbumModeContentHelper* CreateContentHelper() override;
    void ToggleMaximised(PhotowellModeItem*) override {}
    int CreateItems(const CPtrArray& albumItems, PhotowellModeItemArray& items) override;
    AlbumModeTool* CreateSelectTool() override;
    void CreateLayout() override;
    // Cells show the device items' own thumbnails.
    BOOL WantsOwnBitmap(AlbumItem*) const override { return FALSE; }
    // Nothing can be dropped on the device's pictures.
    void RegisterDropTarget() override {}
    BOOL CanReorderByDrag() override { return FALSE; }
    BOOL AcceptsFileDrops() override { return FALSE; }
    void OnItemsRemoved(const PhotowellModeItemArray& items) override;

    // The cells whose pictures are to be imported.
    Selection<USBThumbnailModeItem>* GetCheckSelection() { return &m_checks; }

private:
    Selection<USBThumbnailModeItem> m_checks;
};
