/*
 * Init takes a snapshot of the item's pending changes, and the queries read only those stored
 * flags, so a later change to the item shows only after another Init.
 */
#include "src/archive/SyncItem.h"

#include "src/archive/MetaDataSyncItem.h"
#include "src/items/AlbumItem.h"

void SyncItem::Init(AlbumItem* item)
{
    m_item = item;
    const AlbumItemStatus* status = item != nullptr ? item->GetStatus() : nullptr;
    m_path = status != nullptr ? status->GetFileName(FALSE) : CString();
    DWORD fields = item != nullptr ? item->GetModifiedMetaDataFields() : 0;
    m_ratingChanged = (fields & MetaDataSyncItem::Rating) != 0;
    m_tagsChanged = (fields & MetaDataSyncItem::Tags) != 0;
    // Rating and tags have flags of their own, so their bits go before the rest is tested: with
    // only Rating set, fields becomes 0 and m_metadataChanged stays FALSE.
    fields &= ~static_cast<DWORD>(MetaDataSyncItem::Rating | MetaDataSyncItem::Tags);
    m_metadataChanged = fields != 0;
    m_transformChanged = item != nullptr && item->TransformsDiffer();
}

BOOL SyncItem::IsOutOfSync() const
{
    return m_ratingChanged || m_tagsChanged || m_transformChanged || m_metadataChanged;
}

BOOL SyncItem::GetColumnFlag(int column) const
{
    switch (column) {
    case 0: return m_ratingChanged;
    case 1: return m_tagsChanged;
    case 2: return m_transformChanged;
    case 3: return m_metadataChanged;
    default: return FALSE;
    }
}
