#pragma once
// AlbumItemTagHierarchy: a snapshot of the ordinary tag tree's structure (who is under whom,
// in which order), taken before a re-parent so that its undo can put every tag back.
#include "platform/core/Collections.h"

#include <memory>
#include <vector>

class AlbumItemTag;

class AlbumItemTagHierarchy {
public:
    AlbumItemTagHierarchy() = default;
    virtual ~AlbumItemTagHierarchy();
    AlbumItemTagHierarchy(const AlbumItemTagHierarchy&) = delete;
    AlbumItemTagHierarchy& operator=(const AlbumItemTagHierarchy&) = delete;

    // On a fresh root node: records the document's ordinary top-level tags and everything below.
    void Snapshot();
    // On the root node: gives every recorded tag its recorded parent and place again.
    void Restore();

    AlbumItemTag* GetTag() const { return m_tag; }
    int GetTagCount() const { return static_cast<int>(m_tags.GetSize()); }
    AlbumItemTag* GetRecordedTag(int index) const { return m_tags[index]; }
    int GetChildNodeCount() const { return static_cast<int>(m_childNodes.size()); }
    const AlbumItemTagHierarchy* GetChildNode(int index) const { return m_childNodes[static_cast<std::size_t>(index)].get(); }

private:
    void Build(AlbumItemTagHierarchy* parentNode, AlbumItemTag* tag, const CPtrArray& tags);
    void DetachChildren() const;
    void AttachChildren() const;

    AlbumItemTagHierarchy* m_parentNode = nullptr;
    AlbumItemTag* m_tag = nullptr;
    CTypedPtrArray<CPtrArray, AlbumItemTag*> m_tags;
    std::vector<std::unique_ptr<AlbumItemTagHierarchy>> m_childNodes;
};

// The document's top-level tags without the smart tags and the unassigned tag, in list order.
void GetOrdinaryTopLevelTags(CPtrArray& out);
