#pragma once
// SelectItemSwatchMode: the item pickers' swatch mode. Every cell carries a check box in its top
// strip, and the picker dialogs read the checked cells. It is never made itself: the four pickers
// below differ from it only in their mode ids.
// SelectItemSwatchModeItem: its cell, laid out with the check box.
#include "src/views/Selection.h"
#include "src/views/swatch/CheckBoxCells.h"
#include "src/views/swatch/PhotowellSwatchMode.h"

class SelectItemSwatchModeItemLayout : public CheckBoxItemLayout {};

class SelectItemSwatchModeItem : public PhotowellSwatchModeItem {
public:
    PhotowellModeItemLayout* CreateLayout() override { return new SelectItemSwatchModeItemLayout; }
};

class SelectItemSwatchMode : public PhotowellSwatchMode {
public:
    ~SelectItemSwatchMode() override;

    BOOL OnHint(Hint* hint) override;
    AlbumModeRenderer* CreateRenderer() override;
    AlbumModeContentHelper* CreateContentHelper() override;
    int CreateItems(const CPtrArray& albumItems, PhotowellModeItemArray& items) override;
    AlbumModeTool* CreateSelectTool() override;
    void CreateLayout() override;
    void OnItemsRemoved(const PhotowellModeItemArray& items) override;

    Selection<SelectItemSwatchModeItem>* GetCheckSelection() { return &m_checks; }

protected:
    explicit SelectItemSwatchMode(int modeId);

private:
    Selection<SelectItemSwatchModeItem> m_checks;
};

// The pickers of slideshows, designs, print jobs and Flash slideshows.
template <int ModeId>
class PickerSwatchMode : public SelectItemSwatchMode {
public:
    PickerSwatchMode() : SelectItemSwatchMode(ModeId) {}
};
using SlideShowSwatchMode = PickerSwatchMode<ViewModeId::SlideShowSwatch>;
using XmlDesignSwatchMode = PickerSwatchMode<ViewModeId::XmlDesignSwatch>;
using PrintJobSwatchMode = PickerSwatchMode<ViewModeId::PrintJobSwatch>;
using FlashSlideShowSwatchMode = PickerSwatchMode<ViewModeId::FlashSlideShowSwatch>;

// A picker cell: the photowell's cell, then its check box over the place of the notes badge.
class SelectItemSwatchModeRenderer : public CheckBoxRenderer {
public:
    SelectItemSwatchModeRenderer(CWnd* view, SelectItemSwatchMode* mode) : CheckBoxRenderer(view, mode), m_pickerMode(mode) {}
    BOOL IsChecked(PhotowellModeItem* item) const override;

private:
    SelectItemSwatchMode* m_pickerMode;
};
