#pragma once
// The hints about album items: which items changed, and whose file status the watcher found
// changed.
#include "platform/core/Collections.h"
#include "src/document/Hint.h"

class AlbumItemWatcher;

class AlbumItemHint : public Hint {
    DECLARE_DYNCREATE(AlbumItemHint)

public:
    using Hint::Hint;
    using Hint::CopyFrom;
    virtual void CopyFrom(const AlbumItemHint& other);

    void SetItems(const CPtrArray& items) { m_items.Copy(items); }
    void GetItems(CPtrArray& items) const { items.Copy(m_items); }
    const CPtrArray& Items() const { return m_items; }
    void SetWriteBack(BOOL writeBack) { m_writeBack = writeBack; }
    BOOL GetWriteBack() const { return m_writeBack; }

private:
    BOOL m_writeBack = FALSE;
    CPtrArray m_items;
};

// An AlbumItemHint naming the items, with its write-back flag, broadcast to the open album.
void BroadcastItemsHint(int hintId, int step, int receivers, int modeMask, const CPtrArray& items,
                        BOOL writeBack = FALSE);

class AlbumItemStatusHint : public Hint, public GuidPayload {
    DECLARE_DYNCREATE(AlbumItemStatusHint)

public:
    using Hint::Hint;
    using Hint::CopyFrom;
    virtual void CopyFrom(const AlbumItemStatusHint& other);

    void SetWatcher(AlbumItemWatcher* watcher) { m_watcher = watcher; }
    AlbumItemWatcher* GetWatcher() const { return m_watcher; }

private:
    AlbumItemWatcher* m_watcher = nullptr;
};
