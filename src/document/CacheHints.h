#pragma once
// The hints of the thumbnail caches: the entries whose asynchronous load completed or failed. The
// document sends them when a cache reports, so they live with it, above the caches.
#include "src/document/Hint.h"

LUMIVAULT_PAYLOAD_HINT(CompressedBitmapCacheHint, GuidPayload);
LUMIVAULT_PAYLOAD_HINT(MemBitmapCacheHint, GuidPayload);
