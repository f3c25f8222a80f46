#include "src/commands/ItemCommandHints.h"

#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/tags/AlbumItemTag.h"

void HoldItems(const CPtrArray& items, CPtrArray& out)
{
    for (void* entry : items) {
        if (auto* item = static_cast<AlbumItem*>(entry)) {
            item->AddRef();
            out.Add(item);
        }
    }
}

void ReleaseItems(CPtrArray& items)
{
    for (void* entry : items)
        static_cast<AlbumItem*>(entry)->Release();
    items.RemoveAll();
}

void SendItemHint(int id, int step, int receivers, int modeMask, const CPtrArray& items, BOOL writeBack)
{
    AlbumItemHint hint(id, step, receivers, modeMask);
    hint.SetItems(items);
    hint.SetWriteBack(writeBack);
    if (g_pAlbumDoc)
        g_pAlbumDoc->BroadcastHint(HintBroadcastCode, &hint);
}

void SendTransformHint(int id, int step, const CPtrArray& items, BOOL animate,
                       const std::vector<O2DLtGeneral>& previous)
{
    TransformAlbumItemHint hint(id, step, HintReceiverAll, HintModesAny);
    hint.SetItems(items);
    hint.SetReLayout(animate);
    hint.SetTransforms(previous);
    if (g_pAlbumDoc)
        g_pAlbumDoc->BroadcastHint(HintBroadcastCode, &hint);
}

DWORD WriteBackFieldOfHint(int hintId)
{
    switch (hintId) {
    case HintItemNotes: return MetaDataSyncItem::Notes;
    case HintItemRating: return MetaDataSyncItem::Rating;
    case HintItemTitle: return MetaDataSyncItem::Title;
    case HintItemSubject: return MetaDataSyncItem::Subject;
    case HintItemAuthors: return MetaDataSyncItem::Authors;
    case HintItemCopyright: return MetaDataSyncItem::Copyright;
    case HintTagAttach:
    case HintTagDetach:
    case HintTagName: return MetaDataSyncItem::Tags;
    default: return 0;
    }
}

void MetaDataWriteBackQueue::OnBroadcast(UINT code, Hint* hint)
{
    if (code != HintBroadcastCode || !hint)
        return;
    const int id = hint->GetHintId();
    const DWORD field = WriteBackFieldOfHint(id);
    if (!field)
        return;
    CPtrArray items;
    if (auto* itemHint = dynamic_cast<AlbumItemHint*>(hint)) {
        if (!itemHint->GetWriteBack())
            return;
        itemHint->GetItems(items);
    } else if (auto* tagHint = dynamic_cast<ItemTagHint*>(hint)) {
        if (!tagHint->GetWriteBack())
            return;
        if (id == HintTagName) {
            CPtrArray tags, all;
            tagHint->GetTags(tags);
            if (m_albumItems)
                m_albumItems(all);
            for (void* entry : all) {
                auto* item = static_cast<AlbumItem*>(entry);
                for (void* tag : tags) {
                    if (item && tag && static_cast<AlbumItemTag*>(tag)->Matches(item)) {
                        items.Add(item);
                        break;
                    }
                }
            }
        } else {
            tagHint->GetItems(items);
        }
    } else {
        return;
    }
    for (void* item : items)
        Queue(static_cast<AlbumItem*>(item), field);
}

MetaDataWriteBackQueue::~MetaDataWriteBackQueue()
{
    for (auto& [item, fields] : m_fields)
        item->Release();
}

void MetaDataWriteBackQueue::Queue(AlbumItem* item, DWORD fields)
{
    fields &= MetaDataSyncItem::AllFields;
    if (!item || !fields)
        return;
    const auto [entry, added] = m_fields.try_emplace(item, 0);
    if (added)
        item->AddRef();
    entry->second |= fields;
}

DWORD MetaDataWriteBackQueue::GetQueuedFields(AlbumItem* item) const
{
    const auto found = m_fields.find(item);
    return found == m_fields.end() ? 0 : found->second;
}

std::map<AlbumItem*, DWORD> MetaDataWriteBackQueue::TakeAll()
{
    std::map<AlbumItem*, DWORD> taken;
    taken.swap(m_fields);
    return taken;
}
