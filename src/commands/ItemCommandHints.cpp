#include "src/commands/ItemCommandHints.h"

#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"

void SendTransformHint(int id, int step, const CPtrArray& items, BOOL animate,
                       const std::vector<O2DLtGeneral>& previous)
{
    TransformAlbumItemHint hint(id, step, HintReceiverAll, HintModesAny);
    hint.SetItems(items);
    hint.SetReLayout(animate);
    hint.SetTransforms(previous);
    BroadcastToAlbum(hint);
}
