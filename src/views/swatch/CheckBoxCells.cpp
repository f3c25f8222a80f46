#include "src/views/swatch/CheckBoxCells.h"

#include "src/views/AlbumModeContentHelper.h"
#include "src/views/photowell/PhotowellModeItem.h"

void CheckBoxItemLayout::PreRecalculate()
{
    PhotowellModeItemLayout::PreRecalculate();
    PhotowellMode* mode = m_item != nullptr ? m_item->GetMode() : nullptr;
    if (const auto* pictures = dynamic_cast<const CheckBoxPictures*>(mode != nullptr ? mode->GetContentHelper() : nullptr))
        m_checkBoxSize = pictures->GetCheckBoxSize();
}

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
    CRect check(CPoint(0, 0), m_checkBoxSize);
    const CPoint from = check.CenterPoint(), to = box.CenterPoint();
    check.OffsetRect(to.x - from.x, to.y - from.y);
    own->m_checkBoxRect = check;
}
