#include "src/document/Hint.h"

#include "src/document/AlbumSorts.h"
#include "src/document/LumivaultDoc.h"

IMPLEMENT_DYNCREATE(Hint, CObject)
IMPLEMENT_DYNCREATE(AlbumItemHint, Hint)
IMPLEMENT_DYNCREATE(AlbumItemAddHint, AlbumItemHint)
IMPLEMENT_DYNCREATE(TransformAlbumItemHint, AlbumItemHint)
IMPLEMENT_DYNCREATE(PhotowellModeItemHint, Hint)
IMPLEMENT_DYNCREATE(PhotowellModeSelectionSetHint, PhotowellModeItemHint)
IMPLEMENT_DYNCREATE(USBThumbnailModeItemHint, Hint)
IMPLEMENT_DYNCREATE(PhotowellSwatchModeItemHint, Hint)
IMPLEMENT_DYNCREATE(MonthModeItemDayHint, Hint)
IMPLEMENT_DYNCREATE(ItemTagHint, Hint)
IMPLEMENT_DYNCREATE(PhotowellModeItemTagHint, ItemTagHint)
IMPLEMENT_DYNCREATE(ItemTagReParentHint, Hint)
IMPLEMENT_DYNCREATE(AlbumEventHint, Hint)
IMPLEMENT_DYNCREATE(AlbumDiaryEntryHint, Hint)
IMPLEMENT_DYNCREATE(AlbumItemTagCtrlItemHint, Hint)
IMPLEMENT_DYNCREATE(TimelineDateCtrlItemHint, Hint)
IMPLEMENT_DYNCREATE(FolderTreeCtrlItemHint, Hint)
IMPLEMENT_DYNCREATE(XmlDesignSwatchListItemHint, Hint)
IMPLEMENT_DYNCREATE(CompressedBitmapCacheHint, Hint)
IMPLEMENT_DYNCREATE(MemBitmapCacheHint, Hint)
IMPLEMENT_DYNCREATE(AlbumItemStatusHint, Hint)
IMPLEMENT_DYNCREATE(MetaDataSyncHint, Hint)
IMPLEMENT_DYNCREATE(USBThumbnailItemHint, Hint)
IMPLEMENT_DYNCREATE(RevertHistoryAlbumItemHint, Hint)
IMPLEMENT_DYNCREATE(SelectItemSwatchModeItemHint, Hint)
IMPLEMENT_DYNCREATE(FolderHint, Hint)
IMPLEMENT_DYNCREATE(SubFolderHint, FolderHint)
IMPLEMENT_DYNCREATE(RenameFolderHint, SubFolderHint)
IMPLEMENT_DYNCREATE(XmlDesignWizardHint, Hint)
IMPLEMENT_DYNCREATE(XmlDesignWizardPageHint, XmlDesignWizardHint)
IMPLEMENT_DYNCREATE(XmlDesignWizardInvalidatePageHint, XmlDesignWizardPageHint)
IMPLEMENT_DYNCREATE(XmlDesignWizardPageNudgeHint, XmlDesignWizardPageHint)

void Hint::CopyFrom(const Hint& other)
{
    m_id = other.m_id;
    m_step = other.m_step;
    m_receivers = other.m_receivers;
    m_modeMask = other.m_modeMask;
}

BOOL Hint::Concerns(int kind, int modeId) const
{
    if ((kind & m_receivers) == 0)
        return FALSE;
    if (kind != HintReceiverAlbumView || m_modeMask == 0)
        return TRUE;
    return (modeId & m_modeMask) != 0 ? TRUE : FALSE;
}

BOOL Hint::RepaintsReceiver(UINT code, int kind, int modeId) const
{
    if (code != HintBroadcastCode)
        return TRUE;
    return Concerns(kind, kind == HintReceiverAlbumView ? modeId : 1);
}

void AlbumItemHint::CopyFrom(const AlbumItemHint& other)
{
    if (this == &other)
        return;
    Hint::CopyFrom(other);
    m_writeBack = other.m_writeBack;
    m_items.Copy(other.m_items);
}

void AlbumItemAddHint::CopyFrom(const AlbumItemAddHint& other)
{
    if (this == &other)
        return;
    AlbumItemHint::CopyFrom(other);
    m_addOption = other.m_addOption;
}

void TransformAlbumItemHint::CopyFrom(const TransformAlbumItemHint& other)
{
    if (this == &other)
        return;
    AlbumItemHint::CopyFrom(other);
    m_reLayout = other.m_reLayout;
    m_transforms = other.m_transforms;
}

void PhotowellModeSelectionSetHint::CopyFrom(const PhotowellModeSelectionSetHint& other)
{
    if (this == &other)
        return;
    PhotowellModeItemHint::CopyFrom(other);
    m_value = other.m_value;
}

void ItemTagHint::SetTag(AlbumItemTag* tag)
{
    m_tags.RemoveAll();
    m_tags.Add(tag);
}

void ItemTagHint::CopyFrom(const ItemTagHint& other)
{
    if (this == &other)
        return;
    Hint::CopyFrom(other);
    m_writeBack = other.m_writeBack;
    m_option = other.m_option;
    m_tags.Copy(other.m_tags);
    m_items.Copy(other.m_items);
    m_secondOption = other.m_secondOption;
}

void PhotowellModeItemTagHint::CopyFrom(const PhotowellModeItemTagHint& other)
{
    if (this == &other)
        return;
    ItemTagHint::CopyFrom(other);
    m_mode = other.m_mode;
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

void AlbumItemStatusHint::CopyFrom(const AlbumItemStatusHint& other)
{
    if (this == &other)
        return;
    Hint::CopyFrom(other);
    CopyPayload(other);
    m_watcher = other.m_watcher;
}

void MetaDataSyncHint::CopyFrom(const MetaDataSyncHint& other)
{
    // Copying into itself must not release the entries it is about to copy.
    if (this == &other)
        return;
    Hint::CopyFrom(other);
    m_items = other.m_items;
}

void MetaDataSyncHint::Add(MetaDataSyncHintItem* item)
{
    m_items.Add(item);
}

void MetaDataSyncHint::SortByItemID()
{
    MetaDataSyncHintItemIDSort sort;
    sort.Sort(TRUE, m_items.Entries().GetData(), GetCount());
}

MetaDataSyncHintItem* MetaDataSyncHint::Find(const GUID& itemId) const
{
    MetaDataSyncHintItemIDSearch search;
    int index = -1;
    if (!search.FindKey(TRUE, m_items.GetData(), itemId, GetCount(), &index))
        return nullptr;
    return m_items[index];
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

void FolderHint::CopyFrom(const FolderHint& other)
{
    if (this == &other)
        return;
    Hint::CopyFrom(other);
    m_folders.Copy(other.m_folders);
}

void SubFolderHint::CopyFrom(const SubFolderHint& other)
{
    if (this == &other)
        return;
    FolderHint::CopyFrom(other);
    m_first = other.m_first;
    m_second = other.m_second;
}

void XmlDesignWizardPageHint::CopyFrom(const XmlDesignWizardPageHint& other)
{
    if (this == &other)
        return;
    XmlDesignWizardHint::CopyFrom(other);
    m_page = other.m_page;
}

void XmlDesignWizardInvalidatePageHint::CopyFrom(const XmlDesignWizardInvalidatePageHint& other)
{
    if (this == &other)
        return;
    XmlDesignWizardPageHint::CopyFrom(other);
    m_renderFirst = other.m_renderFirst;
    m_renderSecond = other.m_renderSecond;
}

void XmlDesignWizardPageNudgeHint::CopyFrom(const XmlDesignWizardPageNudgeHint& other)
{
    if (this == &other)
        return;
    XmlDesignWizardPageHint::CopyFrom(other);
    m_nudge = other.m_nudge;
}

void BroadcastToAlbum(Hint& hint)
{
    if (g_pAlbumDoc)
        g_pAlbumDoc->BroadcastHint(HintBroadcastCode, &hint);
}

void BroadcastItemsHint(int hintId, int step, int receivers, int modeMask, const CPtrArray& items, BOOL writeBack)
{
    AlbumItemHint hint(hintId, step, receivers, modeMask);
    hint.SetItems(items);
    hint.SetWriteBack(writeBack);
    BroadcastToAlbum(hint);
}
