/*
 * Lays out and paints a check box in each cell's top strip. The size of the ticked picture passes
 * from the content helper to the cell layout before a recalculation; the layout centres a box of
 * that size and keeps its rectangle in the dimension offsets, from which it is applied to the
 * cell. The renderer then reads that rectangle and asks the helper for the picture that fits the
 * cell's checked state.
 */
#include "src/views/swatch/CheckBoxCells.h"

#include "src/imaging/BitmapFill.h"
#include "src/views/AlbumModeContentHelper.h"
#include "src/views/photowell/PhotowellModeItem.h"

void CheckBoxItemLayout::PreRecalculate()
{
    PhotowellModeItemLayout::PreRecalculate();
    PhotowellMode* mode = m_item != nullptr ? m_item->GetMode() : nullptr;
    // A missing item or mode, or a helper that offers no check box pictures, leaves the size as it
    // was.
    if (const auto* pictures = dynamic_cast<const CheckBoxPictures*>(mode != nullptr ? mode->GetContentHelper() : nullptr))
        m_checkBoxSize = pictures->GetCheckBoxSize();
}

// LayoutContentArea and ApplyDimOffsets look for this type by dynamic_cast; with plain base
// offsets they would skip the check box.
PhotowellModeItemLayoutDynamicDimOffsets* CheckBoxItemLayout::CreateDimOffsets()
{
    return new CheckBoxItemLayoutDynamicDimOffsets;
}

void CheckBoxItemLayout::ApplyDimOffsets(const PhotowellModeItemLayoutDynamicDimOffsets& offsets)
{
    PhotowellModeItemLayout::ApplyDimOffsets(offsets);
    if (const auto* own = dynamic_cast<const CheckBoxItemLayoutDynamicDimOffsets*>(&offsets))
        m_checkBoxRect = own->m_checkBoxRect;
}

void CheckBoxItemLayout::LayoutContentArea(int area, CSize cellSize, int levelOfDetail,
                                           PhotowellModeItemLayoutDynamicDimOffsets& offsets)
{
    PhotowellModeItemLayout::LayoutContentArea(area, cellSize, levelOfDetail, offsets);
    auto* own = dynamic_cast<CheckBoxItemLayoutDynamicDimOffsets*>(&offsets);
    if (own == nullptr || levelOfDetail != 2 || area != TopStrip)
        return;
    const CRect strip = GetAreaRect(area, cellSize, levelOfDetail);
    // The same box that holds the notes badge in the photowell.
    const CRect box(strip.right - m_notesBoxWidth, strip.top, strip.right, strip.bottom);
    // The box is moved by the distance between the two centres. With a strip from 0 to 20 ending
    // at x 200, a 22 pixel notes box has its centre at (189, 10); a 13 by 13 check box has its own
    // at (6, 6), moves by (183, 4) and ends at 183 to 196 by 4 to 17.
    CRect check(CPoint(0, 0), m_checkBoxSize);
    const CPoint from = check.CenterPoint(), to = box.CenterPoint();
    check.OffsetRect(to.x - from.x, to.y - from.y);
    own->m_checkBoxRect = check;
}

void CheckBoxContentHelper::LoadPictures()
{
    PhotowellModeContentHelper::LoadPictures();
    m_checkedPicture = LoadPicture(CheckedPictureId);
    m_uncheckedPicture = LoadPicture(UncheckedPictureId);
}

void CheckBoxContentHelper::ReleasePictures()
{
    PhotowellModeContentHelper::ReleasePictures();
    m_checkedPicture = nullptr;
    m_uncheckedPicture = nullptr;
}

void CheckBoxContentHelper::AttachCheckBoxes(PhotowellMode* mode)
{
    // Binding comes first because it brings in the pictures, and the size is read from the ticked
    // one.
    Bind(mode);
    m_checkMode = mode;
    m_checkBoxSize = m_checkedPicture ? CSize(m_checkedPicture->GetWidth(), m_checkedPicture->GetHeight()) : CSize(0, 0);
}

void CheckBoxRenderer::DrawItemContent(PhotowellModeItem* item, const CRect& cell, const CRect& update,
                                       LtUserMemBitmapPtr target)
{
    // The photowell's content goes first, since the check box is painted over it.
    PhotowellModeRenderer::DrawItemContent(item, cell, update, target);
    DrawCheckBox(item, cell, update, target);
}

void CheckBoxRenderer::DrawCheckBox(PhotowellModeItem* item, const CRect& cell, const CRect& update,
                                    LtUserMemBitmapPtr target)
{
    const auto* layout = dynamic_cast<const CheckBoxItemLayout*>(item->GetLayout());
    auto* helper = dynamic_cast<CheckBoxContentHelper*>(GetPhotowellMode()->GetContentHelper());
    if (layout == nullptr || helper == nullptr || !target)
        return;
    // The box takes the notes badge's place, which the photowell may have painted already.
    CRect notes = layout->m_notesRect;
    notes.OffsetRect(cell.left, cell.top);
    CRect clipped;
    // Only the part inside the update rectangle is erased, so pixels outside the area being
    // repainted stay as they are.
    if (clipped.IntersectRect(&notes, &update))
        FillRect24(target.GetPtr(), &clipped, helper->m_face);
    CRect box = layout->m_checkBoxRect;
    // The layout's rectangles are relative to the cell, so they are moved to the cell's place in
    // the target.
    box.OffsetRect(cell.left, cell.top);
    LtUserMemBitmapPtr picture = helper->GetCheckPicture(IsChecked(item));
    DrawBadge(target.GetPtr(), picture.GetPtr(), box, update);
}
