/*
 * Copies the base hint's part, then the add option; self-copy does nothing.
 */
#include "src/import/AlbumItemAddHint.h"

IMPLEMENT_DYNCREATE(AlbumItemAddHint, AlbumItemHint)

void AlbumItemAddHint::CopyFrom(const AlbumItemAddHint& other)
{
    if (this == &other)
        return;
    AlbumItemHint::CopyFrom(other);
    m_addOption = other.m_addOption;
}
