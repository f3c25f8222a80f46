#pragma once
// SyncItem: one photo of "Sync Photos" and in what it differs from its file: a pending rating,
// tags, orientation or other metadata, and whether the user marked it to be written.
#include "platform/core/CString.h"
#include "src/base/RefCount.h"

class AlbumItem;

class SyncItem : public RefCount {
public:
    SyncItem() = default;

    // Takes the item's pending changes; the item stays the caller's.
    void Init(AlbumItem* item);
    BOOL IsOutOfSync() const;
    // 0 rating, 1 tags, 2 transform, 3 other metadata; 0 for any other index.
    BOOL GetColumnFlag(int column) const;

    AlbumItem* GetItem() const { return m_item; }
    const CString& GetPath() const { return m_path; }
    BOOL IsMarked() const { return m_marked; }
    void SetMarked(BOOL marked) { m_marked = marked ? TRUE : FALSE; }

private:
    AlbumItem* m_item = nullptr;
    CString m_path;
    BOOL m_ratingChanged = FALSE;
    BOOL m_tagsChanged = FALSE;
    BOOL m_transformChanged = FALSE;
    BOOL m_metadataChanged = FALSE;
    BOOL m_marked = TRUE;
};
