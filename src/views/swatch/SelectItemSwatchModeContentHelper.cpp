/*
 * Adds the ticked and empty check box pictures to those the base class loads and releases, and
 * gives the helper its mode and the size of a box.
 */
#include "src/views/swatch/SelectItemSwatchModeContentHelper.h"

#include "resources/ResourceIds.h"

SelectItemSwatchModeContentHelper::~SelectItemSwatchModeContentHelper()
{
    m_checkedPicture = nullptr;
    m_uncheckedPicture = nullptr;
}

void SelectItemSwatchModeContentHelper::LoadPictures()
{
    PhotowellModeContentHelper::LoadPictures();
    m_checkedPicture = LoadPicture(IDB_CHECK_BOX_CHECKED);
    m_uncheckedPicture = LoadPicture(IDB_CHECK_BOX_UNCHECKED);
}

void SelectItemSwatchModeContentHelper::ReleasePictures()
{
    PhotowellModeContentHelper::ReleasePictures();
    m_checkedPicture = nullptr;
    m_uncheckedPicture = nullptr;
}

void SelectItemSwatchModeContentHelper::AttachCheckBoxes(AlbumViewMode* mode)
{
    Bind(mode);
    m_mode = mode;
    // The ticked picture sets the size for both states; without it the box is 0 by 0.
    m_checkBoxSize = m_checkedPicture ? CSize(m_checkedPicture->GetWidth(), m_checkedPicture->GetHeight()) : CSize(0, 0);
}
