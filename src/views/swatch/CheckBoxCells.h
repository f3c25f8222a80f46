#pragma once
// What the swatch modes with check boxes share. CheckBoxContentHelper loads the ticked and empty
// box with the photowell's pictures; CheckBoxRenderer paints the box over the place of the notes
// badge, after the photowell's content. CheckBoxItemLayout is a cell layout with a check
// box in the right-hand 22 pixels of the top strip, in place of the notes badge; it exists only
// at level of detail 2, since a cell of level 1 has no top strip. CheckBoxPictures is what such a
// mode's content helper offers: the ticked and empty box. A check set must never name a cell its
// mode deleted: the modes drop removed cells with ForgetCheckedCells from their OnItemsRemoved,
// and clear the set before clearing the album (hint 258) deletes every cell.
#include "src/imaging/LtUserMemBitmap.h"
#include "src/views/Selection.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeContentHelper.h"
#include "src/views/photowell/PhotowellModeItemLayout.h"
#include "src/views/photowell/PhotowellModeRenderer.h"

class CheckBoxPictures {
public:
    virtual ~CheckBoxPictures() = default;
    // The size of the ticked box; (0, 0) until the pictures are there.
    virtual CSize GetCheckBoxSize() const = 0;
    virtual LtUserMemBitmapPtr GetCheckPicture(BOOL checked) const = 0;
};

class CheckBoxContentHelper : public PhotowellModeContentHelper, public CheckBoxPictures {
public:
    static constexpr UINT UncheckedPictureId = 435;
    static constexpr UINT CheckedPictureId = 436;

    void LoadPictures() override;
    void ReleasePictures() override;
    // Binds the helper to the mode, pictures included, and takes the box's size.
    virtual void AttachCheckBoxes(PhotowellMode* mode);

    CSize GetCheckBoxSize() const override { return m_checkBoxSize; }
    LtUserMemBitmapPtr GetCheckPicture(BOOL checked) const override
    {
        return checked ? m_checkedPicture : m_uncheckedPicture;
    }

protected:
    PhotowellMode* m_checkMode = nullptr;
    CSize m_checkBoxSize{0, 0};
    LtUserMemBitmapPtr m_checkedPicture;
    LtUserMemBitmapPtr m_uncheckedPicture;
};

class CheckBoxRenderer : public PhotowellModeRenderer {
public:
    using PhotowellModeRenderer::PhotowellModeRenderer;

    void DrawItemContent(PhotowellModeItem* item, const CRect& cell, const CRect& update,
                         LtUserMemBitmapPtr target) override;
    virtual void DrawCheckBox(PhotowellModeItem* item, const CRect& cell, const CRect& update,
                              LtUserMemBitmapPtr target);
    // Whether the cell is in the mode's check set.
    virtual BOOL IsChecked(PhotowellModeItem* item) const = 0;
};

class CheckBoxItemLayoutDynamicDimOffsets : public PhotowellModeItemLayoutDynamicDimOffsets {
public:
    CRect m_checkBoxRect{0, 0, 0, 0};
};

class CheckBoxItemLayout : public PhotowellModeItemLayout {
public:
    void PreRecalculate() override;
    PhotowellModeItemLayoutDynamicDimOffsets* CreateDimOffsets() override;
    void ApplyDimOffsets(const PhotowellModeItemLayoutDynamicDimOffsets& offsets) override;
    void LayoutContentArea(int area, CSize cellSize, int levelOfDetail,
                           PhotowellModeItemLayoutDynamicDimOffsets& offsets) override;
    virtual void SetCheckItem(PhotowellModeItem* item) { SetItem(item); }

    // Relative to the cell; empty when the cell shows no check box.
    CRect m_checkBoxRect{0, 0, 0, 0};
    CSize m_checkBoxSize{0, 0};
};

template <class Item>
void ForgetCheckedCells(Selection<Item>& checks, const PhotowellModeItemArray& removed)
{
    for (INT_PTR i = 0; i < removed.GetSize(); ++i)
        checks.Remove(static_cast<const Item*>(removed[i]));
}
