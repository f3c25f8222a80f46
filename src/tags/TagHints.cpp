/*
 * Copies hints field by field, the base part first, and wraps a single tag as a list. Copying
 * duplicates the pointers and not the tags, items or entries behind them.
 */
#include "src/tags/TagHints.h"

IMPLEMENT_DYNCREATE(ItemTagHint, Hint)
IMPLEMENT_DYNCREATE(ItemTagReParentHint, Hint)
IMPLEMENT_DYNCREATE(AlbumEventHint, Hint)
IMPLEMENT_DYNCREATE(AlbumDiaryEntryHint, Hint)

void ItemTagHint::SetTag(AlbumItemTag* tag)
{
    // Clearing first makes this replace earlier tags instead of adding to them.
    m_tags.RemoveAll();
    m_tags.Add(tag);
}

void ItemTagHint::CopyFrom(const ItemTagHint& other)
{
    if (this == &other)
        return;
    // The base copies its own fields; those below belong to this class.
    Hint::CopyFrom(other);
    m_writeBack = other.m_writeBack;
    m_option = other.m_option;
    m_tags.Copy(other.m_tags);
    m_items.Copy(other.m_items);
    m_secondOption = other.m_secondOption;
}

void ItemTagReParentHint::CopyFrom(const ItemTagReParentHint& other)
{
    if (this == &other)
        return;
    Hint::CopyFrom(other);
    m_tag = other.m_tag;
    m_previousParent = other.m_previousParent;
}

void AlbumDiaryEntryHint::CopyFrom(const AlbumDiaryEntryHint& other)
{
    if (this == &other)
        return;
    Hint::CopyFrom(other);
    m_entry = other.m_entry;
    m_date = other.m_date;
}
