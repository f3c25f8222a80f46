/*
 * Registers the hint classes for creation at run time and defines CopyFrom for three of them. Each
 * CopyFrom skips a copy onto itself, lets the base copy its part, then copies its own fields.
 */
#include "src/views/ViewHints.h"

// The second argument has to name the direct base, since IsKindOf climbs that chain: a
// PhotowellModeSelectionSetHint also counts as a PhotowellModeItemHint.
IMPLEMENT_DYNCREATE(PhotowellModeItemHint, Hint)
IMPLEMENT_DYNCREATE(PhotowellModeSelectionSetHint, PhotowellModeItemHint)
IMPLEMENT_DYNCREATE(USBThumbnailModeItemHint, Hint)
IMPLEMENT_DYNCREATE(PhotowellSwatchModeItemHint, Hint)
IMPLEMENT_DYNCREATE(MonthModeItemDayHint, Hint)
IMPLEMENT_DYNCREATE(PhotowellModeItemTagHint, ItemTagHint)
IMPLEMENT_DYNCREATE(SelectItemSwatchModeItemHint, Hint)
IMPLEMENT_DYNCREATE(AlbumItemTagCtrlItemHint, Hint)
IMPLEMENT_DYNCREATE(TimelineDateCtrlItemHint, Hint)
IMPLEMENT_DYNCREATE(FolderTreeCtrlItemHint, Hint)

void PhotowellModeSelectionSetHint::CopyFrom(const PhotowellModeSelectionSetHint& other)
{
    if (this == &other)
        return;
    PhotowellModeItemHint::CopyFrom(other);
    m_value = other.m_value;
}

void PhotowellModeItemTagHint::CopyFrom(const PhotowellModeItemTagHint& other)
{
    if (this == &other)
        return;
    ItemTagHint::CopyFrom(other);
    m_mode = other.m_mode;
}

void SelectItemSwatchModeItemHint::CopyFrom(const SelectItemSwatchModeItemHint& other)
{
    if (this == &other)
        return;
    Hint::CopyFrom(other);
    m_mode = other.m_mode;
    m_items.Copy(other.m_items);
    m_albumItems.Copy(other.m_albumItems);
}
