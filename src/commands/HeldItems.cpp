#include "src/commands/HeldItems.h"

#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"

void HeldItems::Assign(const CPtrArray& items)
{
    CPtrArray previous;
    previous.Copy(m_items);
    m_items.RemoveAll();
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        Add(static_cast<AlbumItem*>(items[i]));
    for (INT_PTR i = 0; i < previous.GetSize(); ++i)
        static_cast<AlbumItem*>(previous[i])->Release();
}

void HeldItems::Add(AlbumItem* item)
{
    if (!item)
        return;
    item->AddRef();
    m_items.Add(item);
}

void HeldItems::RemoveAll()
{
    CPtrArray previous;
    previous.Copy(m_items);
    m_items.RemoveAll();
    for (INT_PTR i = 0; i < previous.GetSize(); ++i)
        static_cast<AlbumItem*>(previous[i])->Release();
}

void SendItemsHint(int hintId, int step, const CPtrArray& items)
{
    if (!g_pAlbumDoc)
        return;
    AlbumItemHint hint(hintId, step, HintReceiverAll, 0);
    hint.SetItems(items);
    g_pAlbumDoc->BroadcastHint(HintBroadcastCode, &hint);
}
