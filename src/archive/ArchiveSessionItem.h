#pragma once
// ArchiveSessionItem: one album item whose files a backup put in its archive set: the item's
// GUID and its stored file path.
#include "platform/archive/Archive.h"
#include "platform/core/CString.h"
#include "platform/core/Guid.h"
#include "platform/core/Object.h"
#include "src/base/ArraySort.h"

class ArchiveSessionItem : public CObject {
    DECLARE_SERIAL(ArchiveSessionItem)

public:
    ArchiveSessionItem() = default;
    ArchiveSessionItem(const GUID& itemId, const CString& path) : m_itemId(itemId), m_path(path) {}
    ~ArchiveSessionItem() override = default;
    ArchiveSessionItem(const ArchiveSessionItem&) = delete;
    ArchiveSessionItem& operator=(const ArchiveSessionItem&) = delete;

    void Serialize(CArchive& ar) override;
    virtual void CopyFrom(const ArchiveSessionItem& other);

    const GUID& GetItemId() const { return m_itemId; }
    const CString& GetPath() const { return m_path; }

private:
    friend class ArchiveSession;

    GUID m_itemId = GUID_NULL;
    CString m_path;
    // Set while a session owns the item, so a damaged stream cannot hand it to two owners.
    bool m_owned = false;
};

class ArchiveSessionItemSort : public ArraySort<ArchiveSessionItem*> {
public:
    BOOL IsLess(ArchiveSessionItem* const* a, ArchiveSessionItem* const* b) override
    {
        return (*a)->GetItemId() < (*b)->GetItemId();
    }
    BOOL IsGreater(ArchiveSessionItem* const* a, ArchiveSessionItem* const* b) override
    {
        return (*a)->GetItemId() > (*b)->GetItemId();
    }
};

class ArchiveSessionItemSearch : public ArraySearch<ArchiveSessionItem*, GUID> {
public:
    BOOL IsLess(ArchiveSessionItem* const* element, const GUID& key) override { return (*element)->GetItemId() < key; }
    BOOL IsGreater(ArchiveSessionItem* const* element, const GUID& key) override
    {
        return (*element)->GetItemId() > key;
    }
};
