#pragma once
// SelectItemSwatchModeContentHelper: the photowell family's pictures and colours, and the ticked
// and empty check boxes that every picker cell carries in its top strip.
#include "src/views/photowell/PhotowellModeContentHelper.h"
#include "src/views/swatch/CheckBoxCells.h"

class SelectItemSwatchModeContentHelper : public PhotowellModeContentHelper, public CheckBoxPictures {
public:
    SelectItemSwatchModeContentHelper() = default;
    ~SelectItemSwatchModeContentHelper() override;

    void LoadPictures() override;
    void ReleasePictures() override;
    // Binds the photowell's colours, texts and pictures (the check boxes with them) to the mode,
    // then takes the check-box size from the ticked picture.
    virtual void AttachCheckBoxes(AlbumViewMode* mode);

    CSize GetCheckBoxSize() const override { return m_checkBoxSize; }
    LtUserMemBitmapPtr GetCheckPicture(BOOL checked) const override
    {
        return checked ? m_checkedPicture : m_uncheckedPicture;
    }
    AlbumViewMode* GetCheckMode() const { return m_mode; }

private:
    AlbumViewMode* m_mode = nullptr;
    CSize m_checkBoxSize{0, 0};
    LtUserMemBitmapPtr m_checkedPicture;
    LtUserMemBitmapPtr m_uncheckedPicture;
};
