// The album document's broadcast of hints, its own reaction to them and the metadata write-back
// queue it feeds.
#include "src/document/LumivaultDoc.h"

#include "src/document/CacheHints.h"
#include "src/document/Hint.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemHints.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/TagHints.h"

#include <vector>

// Does nothing when the document has no metadata queue, so callers need not test for one. Unlike
// QueueMetaDataFields this passes only the items and names no changed fields.
void LumivaultDoc::QueueMetaDataRefresh(const CPtrArray& items)
{
    if (m_metaDataQueue)
        m_metaDataQueue->UpdateItems(items);
}

// Queues the same bit mask of changed fields for each item. Without a queue the request is dropped
// and not kept for later.
void LumivaultDoc::QueueMetaDataFields(const CPtrArray& items, DWORD fields)
{
    if (!m_metaDataQueue)
        return;
    // The queue takes two parallel arrays: entry i of the list is the mask for item i, so both
    // must have the same length.
    CDWordArray list;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        list.Add(fields);
    m_metaDataQueue->Queue(items, list);
}

// Delivers a hint synchronously in a fixed order: views, then the frame's panes, observers and
// context bar, and last the document itself through OnHint. Write-back is therefore queued only
// after the receivers have seen the hint. Views that are not a HintReceiver are passed over.
void LumivaultDoc::BroadcastHint(UINT code, Hint* hint)
{
    // Copies of the lists, so a receiver that adds or removes receivers does not upset the walk.
    const std::vector<CView*> views = GetViews();
    for (CView* view : views) {
        if (auto* receiver = dynamic_cast<HintReceiver*>(view))
            receiver->OnBroadcast(code, hint);
    }
    if (HintFrame* frame = m_frame) {
        std::vector<HintReceiver*> receivers;
        frame->GetHintPanes(receivers);
        for (HintReceiver* pane : receivers)
            pane->OnBroadcast(code, hint);
        // The vector is used twice; emptying it keeps the panes from being told a second time
        // along with the observers.
        receivers.clear();
        frame->GetHintObservers(receivers);
        for (HintReceiver* observer : receivers)
            observer->OnBroadcast(code, hint);
        if (HintReceiver* contextBar = frame->GetHintContextBar())
            contextBar->OnBroadcast(code, hint);
    }
    OnHint(code, hint);
}

// Picks the hint class that fits the id, since receivers tell hints apart by dynamic type as
// HandleHint does. An id outside the four cache ids sends nothing. The hint lives on the stack and
// ends with the call, so a receiver must not keep the pointer.
void LumivaultDoc::BroadcastCacheHint(int hintId, const CArray<GUID>& guids)
{
    if (hintId == HintCompressedCacheLoaded || hintId == HintCompressedCacheFailed) {
        CompressedBitmapCacheHint hint(hintId, HintStepNone, 0, 0);
        hint.SetGuids(guids);
        BroadcastHint(HintBroadcastCode, &hint);
    } else if (hintId == HintMemCacheLoaded || hintId == HintMemCacheFailed) {
        MemBitmapCacheHint hint(hintId, HintStepNone, 0, 0);
        hint.SetGuids(guids);
        BroadcastHint(HintBroadcastCode, &hint);
    }
}

void LumivaultDoc::OnHint(UINT code, Hint* hint)
{
    if (code == HintBroadcastCode && hint)
        HandleHint(hint);
}

// Turns hints about changed items and tags into work for the metadata queue. Both the id and the
// dynamic type must match; a hint that fails either test is ignored, and the answer is TRUE in
// every case.
BOOL LumivaultDoc::HandleHint(Hint* hint)
{
    const int id = hint->GetHintId();
    // Indexed by the distance of the id from HintItemNotes, so the table must keep the order of
    // those six consecutive ids. For example, HintItemNotes + 2 gives field 4, and HintItemNotes +
    // 5 gives field 1.
    static constexpr DWORD itemFields[] = {16, 32, 4, 2, 8, 1};
    if (id >= HintItemNotes && id <= HintItemNotes + 5) {
        if (auto* h = dynamic_cast<AlbumItemHint*>(hint); h && h->GetWriteBack()) {
            CPtrArray items;
            h->GetItems(items);
            QueueMetaDataFields(items, itemFields[id - HintItemNotes]);
        }
    } else if (id == HintTagAttach || id == HintTagDetach) {
        if (auto* h = dynamic_cast<ItemTagHint*>(hint); h && h->GetWriteBack()) {
            CPtrArray items;
            h->GetItems(items);
            QueueMetaDataFields(items, 64);
        }
    } else if (id == HintTagName) {
        if (auto* h = dynamic_cast<ItemTagHint*>(hint); h && h->GetWriteBack()) {
            CPtrArray tags, items;
            h->GetTags(tags);
            // Renaming a tag changes the metadata of the items that carry it, and the hint names
            // only tags, so the whole album is searched.
            for (int i = 0; i < GetItemCount(); ++i) {
                for (INT_PTR j = 0; j < tags.GetSize(); ++j) {
                    if (m_items[i]->FindTag(static_cast<AlbumItemTag*>(tags[j])) >= 0) {
                        items.Add(m_items[i]);
                        // One match is enough; an item carrying two of the renamed tags is still
                        // queued once.
                        break;
                    }
                }
            }
            QueueMetaDataFields(items, 64);
        }
    } else if (id == HintItemRefreshStatus || id == HintItemRefreshPath || id == HintItemLock) {
        // These hints ask for a refresh of the items rather than a write of named fields, so
        // GetWriteBack is not consulted.
        if (auto* h = dynamic_cast<AlbumItemHint*>(hint)) {
            CPtrArray items;
            h->GetItems(items);
            QueueMetaDataRefresh(items);
        }
    }
    return TRUE;
}
