/*
 * Records the shape of the ordinary tag forest and puts it back later. The root node has no tag
 * and lists the top-level tags, while each node below stands for one tag and lists its children.
 * Build takes a reference on every recorded tag, so tags removed in the meantime can still be
 * restored. Names and icons are not recorded.
 */
#include "src/tags/AlbumItemTagHierarchy.h"

#include "src/tags/AlbumItemTag.h"
#include "src/tags/AlbumRecordHost.h"

void GetOrdinaryTopLevelTags(CPtrArray& out)
{
    out.RemoveAll();
    AlbumRecordHost* host = GetAlbumRecordHost();
    if (!host)
        return;
    CPtrArray all;
    host->GetTopLevelTags(all);
    for (void* entry : all) {
        auto* tag = static_cast<AlbumItemTag*>(entry);
        if (!tag->IsSmart() && !tag->IsUnassigned())
            out.Add(tag);
    }
}

AlbumItemTagHierarchy::~AlbumItemTagHierarchy()
{
    m_childNodes.clear();
    for (int i = 0; i < GetTagCount(); ++i)
        m_tags[i]->Release();
}

void AlbumItemTagHierarchy::Snapshot()
{
    CPtrArray tags;
    GetOrdinaryTopLevelTags(tags);
    // Build appends to the node's lists, so a snapshot belongs on a fresh object.
    Build(nullptr, nullptr, tags);
}

void AlbumItemTagHierarchy::Build(AlbumItemTagHierarchy* parentNode, AlbumItemTag* tag, const CPtrArray& tags)
{
    m_parentNode = parentNode;
    m_tag = tag;
    for (void* entry : tags) {
        auto* recorded = static_cast<AlbumItemTag*>(entry);
        recorded->AddRef();
        m_tags.Add(recorded);
        CPtrArray children;
        recorded->GetChildren(children);
        auto node = std::make_unique<AlbumItemTagHierarchy>();
        node->Build(this, recorded, children);
        m_childNodes.push_back(std::move(node));
    }
}

// Restore cuts the links of the whole recorded tree before it makes any. If A held B at the
// snapshot and B holds A now, attaching at once would put each under the other.
void AlbumItemTagHierarchy::DetachChildren() const
{
    if (m_tag) {
        while (m_tag->GetChildCount() > 0)
            m_tag->RemoveChild(m_tag->GetChild(0));
    }
    for (const auto& node : m_childNodes)
        node->DetachChildren();
}

void AlbumItemTagHierarchy::AttachChildren() const
{
    if (m_tag) {
        // Children are added in recorded order, though AddChild sorts them unless the host's order
        // is manual.
        for (int i = 0; i < GetTagCount(); ++i)
            m_tag->AddChild(m_tags[i]);
    }
    for (const auto& node : m_childNodes)
        node->AttachChildren();
}

void AlbumItemTagHierarchy::Restore()
{
    AlbumRecordHost* host = GetAlbumRecordHost();
    if (!host)
        return;
    CPtrArray current;
    GetOrdinaryTopLevelTags(current);
    for (void* entry : current)
        host->RemoveTopLevelTag(static_cast<AlbumItemTag*>(entry));
    for (const auto& node : m_childNodes)
        node->DetachChildren();
    // A recorded top-level tag may now lie under a tag made after the snapshot; the document
    // only takes back tags without a parent.
    for (int i = 0; i < GetTagCount(); ++i) {
        if (AlbumItemTag* parent = m_tags[i]->GetParent())
            parent->RemoveChild(m_tags[i]);
    }
    for (const auto& node : m_childNodes)
        node->AttachChildren();
    // Top-level tags return last, when their subtrees are complete again.
    for (int i = 0; i < GetTagCount(); ++i)
        host->AddTopLevelTag(m_tags[i]);
}
