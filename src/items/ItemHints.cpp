/*
 * Copies item and status hints and broadcasts item hints; the item list is copied as pointers, not
 * as new items.
 */
#include "src/items/ItemHints.h"

IMPLEMENT_DYNCREATE(AlbumItemHint, Hint)
IMPLEMENT_DYNCREATE(AlbumItemStatusHint, Hint)

void AlbumItemHint::CopyFrom(const AlbumItemHint& other)
{
    if (this == &other)
        return;
    Hint::CopyFrom(other);
    m_writeBack = other.m_writeBack;
    m_items.Copy(other.m_items);
}

void AlbumItemStatusHint::CopyFrom(const AlbumItemStatusHint& other)
{
    if (this == &other)
        return;
    // The two bases are copied separately: Hint::CopyFrom for the hint, CopyPayload for the
    // payload. The watcher is copied as a plain pointer.
    Hint::CopyFrom(other);
    CopyPayload(other);
    m_watcher = other.m_watcher;
}

void BroadcastItemsHint(int hintId, int step, int receivers, int modeMask, const CPtrArray& items, BOOL writeBack)
{
    AlbumItemHint hint(hintId, step, receivers, modeMask);
    hint.SetItems(items);
    hint.SetWriteBack(writeBack);
    BroadcastToAlbum(hint);
}
