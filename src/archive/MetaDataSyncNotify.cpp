#include "src/archive/MetaDataSyncNotify.h"

#include "src/archive/MetaDataSync.h"
#include "src/archive/MetaDataSyncHint.h"
#include "src/items/AlbumItem.h"
#include "src/metadata/MetaDataCollection.h"

#include <map>

BEGIN_MESSAGE_MAP(MetaDataSyncNotify, NotifyWnd)
ON_MESSAGE(WM_METADATASYNC_NOTIFY, OnMetaDataWritten)
END_MESSAGE_MAP()

LRESULT MetaDataSyncNotify::OnMetaDataWritten(WPARAM, LPARAM)
{
    CArray<GUID> ids;
    MetaDataSync::Results data;
    CDWordArray fields;
    m_owner->TakeResults(ids, data, fields);
    LumivaultDoc* doc = m_owner->GetDocument();
    if (doc == nullptr)
        return 0;
    // An item written twice since the last report counts with its first write.
    std::map<GUID, DWORD> written;
    for (INT_PTR i = 0; i < ids.GetSize() && i < fields.GetSize(); ++i)
        written.emplace(ids[i], fields[i]);
    CPtrArray items;
    doc->FindItemsByGuid(ids, items);
    CArray<unsigned long, unsigned long> masks;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        masks.Add(written[static_cast<AlbumItem*>(items[i])->GetID()]);
    MetaDataSync::MarkItems(items, masks, FALSE);
    MetaDataSyncHint hint(HintMetaDataSync, HintStepDo, HintReceiverAll, 0);
    hint.SetItems(ids, data);
    doc->BroadcastHint(HintBroadcastCode, &hint);
    return 0;
}
