#include "src/commands/ItemCommandHints.h"

#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"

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
