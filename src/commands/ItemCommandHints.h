#pragma once
// What the item commands share: holding their items and sending their item hints.
#include "outside/2d/O2DLt.h"
#include "platform/core/Collections.h"

#include <vector>

class AlbumItem;

// Releases the reference held on every item and empties the list.
void ReleaseItems(CPtrArray& items);

// An AlbumItemHint broadcast to the album document, when there is one.
void SendItemHint(int id, int step, int receivers, int modeMask, const CPtrArray& items, BOOL writeBack);
// A TransformAlbumItemHint with each item's transform before the step.
void SendTransformHint(int id, int step, const CPtrArray& items, BOOL animate,
                       const std::vector<O2DLtGeneral>& previous);
