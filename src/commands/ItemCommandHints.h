#pragma once
// What the item commands share: sending their transform hints.
#include "outside/2d/O2DLt.h"
#include "platform/core/Collections.h"

#include <vector>

class AlbumItem;

// A TransformAlbumItemHint with each item's transform before the step.
void SendTransformHint(int id, int step, const CPtrArray& items, BOOL animate,
                       const std::vector<O2DLtGeneral>& previous);
