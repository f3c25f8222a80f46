#pragma once
// AlbumItemTag: one node of the album's tag forest, with its name, icon, parent and ordered
// children; UnassignedAlbumItemTag stands for the items that carry no tag.
#include "outside/kernel/RefCount.h"
#include "platform/archive/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/Guid.h"
#include "platform/core/Object.h"
#include "src/base/RefCount.h"
#include "src/tags/AlbumItemTagIcon.h"

class AlbumItem;

enum AlbumTagSortOrder { TagSortAscending = 0, TagSortDescending = 1, TagSortManual = 2 };

class AlbumItemTag : public CObject, public RefCount {
    DECLARE_SERIAL(AlbumItemTag)

public:
    AlbumItemTag();
    ~AlbumItemTag() override;
    AlbumItemTag(const AlbumItemTag&) = delete;
    AlbumItemTag& operator=(const AlbumItemTag&) = delete;

    void Serialize(CArchive& ar) override;

    virtual BOOL Init(AlbumItemTag* parent, const CString& name, Kernel::CPtr<AlbumItemTagIcon> icon);
    virtual BOOL AddChild(AlbumItemTag* tag);
    virtual BOOL RemoveChild(AlbumItemTag* tag);
    // FALSE, changing nothing, for an index outside 0..count (0..count - 1 for a tag that is
    // already a child).
    virtual BOOL InsertChild(AlbumItemTag* tag, int index);
    virtual int GetChildCount() const;
    virtual AlbumItemTag* GetChild(int index) const;
    virtual void GetChildren(CPtrArray& out) const;
    virtual BOOL FindChild(AlbumItemTag* tag, int& index) const;
    virtual int GetDescendants(CPtrArray& out) const;
    virtual BOOL IsDescendantOf(AlbumItemTag* tag) const;
    virtual void SortChildren(BOOL ascending, BOOL recursive);
    virtual BOOL IsAncestorOf(AlbumItemTag* tag) const;
    virtual void GetAncestors(CPtrArray& out) const;
    virtual BOOL Matches(AlbumItem* item);
    virtual BOOL IsAffectedByHint(int hintId);

    void Clear();
    void SetIcon(Kernel::CPtr<AlbumItemTagIcon> icon) { m_icon = icon; }
    void ClearIcon() { m_icon = nullptr; }
    Kernel::CPtr<AlbumItemTagIcon> GetIcon() const { return m_icon; }
    void SetParent(AlbumItemTag* parent);
    AlbumItemTag* GetParent() const { return m_parent; }
    AlbumItemTag* GetTopLevelAncestor() const;
    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    const GUID& GetGuid() const { return m_guid; }
    BOOL IsSmart() const { return m_smart; }
    BOOL IsDynamic() const { return m_dynamic; }
    BOOL IsUnassigned() const { return m_unassigned; }

protected:
    // Writes or reads the tag record itself; subclasses put their own schema before it.
    void SerializeTag(CArchive& ar);
    void SortUnlessManual();

    AlbumItemTag* m_parent = nullptr;
    CTypedPtrArray<CPtrArray, AlbumItemTag*> m_children;
    Kernel::CPtr<AlbumItemTagIcon> m_icon;
    CString m_name;
    BOOL m_smart = FALSE;
    BOOL m_dynamic = FALSE;
    BOOL m_unassigned = FALSE;
    GUID m_guid;

private:
    friend class TagRecordBatch;

    // The parent a record named, compared only: the link is made when that parent's record
    // lists this tag among its children, so no tag can point to a parent that does not hold it.
    const AlbumItemTag* m_recordParent = nullptr;
    // The children a record listed, linked once every record read with it is complete: a child's
    // own record may still be open when its parent lists it.
    CTypedPtrArray<CPtrArray, AlbumItemTag*> m_recordChildren;
};

class UnassignedAlbumItemTag : public AlbumItemTag {
    DECLARE_SERIAL(UnassignedAlbumItemTag)

public:
    UnassignedAlbumItemTag();

    void Serialize(CArchive& ar) override;
    BOOL Matches(AlbumItem* item) override;
    BOOL IsAffectedByHint(int hintId) override;
};

// Whether the item carries the tag, and how many tags it carries, through the item's own tag
// list; an item type without one carries none.
template <class Item>
BOOL ItemCarriesTag(Item* item, AlbumItemTag* tag)
{
    if constexpr (requires(Item* i, AlbumItemTag* t, int& n) { i->FindTag(t, n); }) {
        int index = -1;
        return item->FindTag(tag, index) ? TRUE : FALSE;
    } else {
        return FALSE;
    }
}

template <class Item>
int ItemTagCount(Item* item)
{
    if constexpr (requires(Item* i) { i->GetTagCount(); })
        return item->GetTagCount();
    else
        return 0;
}
