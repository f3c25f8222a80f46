/*
 * Gives both payload hints run-time type information and creation through it.
 */
#include "src/document/CacheHints.h"

IMPLEMENT_DYNCREATE(CompressedBitmapCacheHint, Hint)
IMPLEMENT_DYNCREATE(MemBitmapCacheHint, Hint)

