/*
 * Keeps the tags of an album as a forest in which a parent holds a counted reference to each child
 * and a child points back without one. AddChild, RemoveChild and SetParent call each other so that
 * both ends of a link change together, and each stops when it finds its part already done. Loading
 * cannot use them, because records nest and refer to each other before they are complete. It
 * therefore only notes the recorded parents and children, and links them in one step when the
 * outermost record ends.
 */
#include "src/tags/AlbumItemTag.h"

#include "outside/common/SerializeSchema.h"
#include "src/base/NewGuid.h"
#include "src/document/AlbumSorts.h"
#include "src/document/Hint.h"
#include "src/items/AlbumItem.h"
#include "src/tags/AlbumRecordHost.h"
#include "src/tags/RecordCount.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

IMPLEMENT_SERIAL(AlbumItemTag, CObject, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_SERIAL(UnassignedAlbumItemTag, AlbumItemTag, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr UINT TagSchema = 3;
constexpr UINT UnassignedSchema = 1;

void ThrowBadRecord(CArchive& ar)
{
    AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
}

} // namespace

// The tag records read on one archive since its outermost tag record began. A record lists its
// children before their own records are done (an item's tag opens its parent's record, which
// lists that very tag), so the links wait until the outermost record is complete, and they are
// made only when they form a forest: each child named by exactly the parent that lists it.
class TagRecordBatch {
public:
    // The first record on an archive creates the batch and is the outermost; records opened while
    // it is being read find the list filled and join it. The reference in m_tags stays good when
    // other archives add entries, because unordered_map does not move its elements.
    TagRecordBatch(CArchive& ar, AlbumItemTag* tag) : m_archive(ar), m_tags(Batches()[&ar])
    {
        m_outermost = m_tags.empty();
        m_tags.push_back(tag);
    }
    // Runs on success and on failure alike. The recorded children are bare pointers needed only
    // for linking, so they are dropped before the batch is erased.
    ~TagRecordBatch()
    {
        if (m_outermost) {
            for (AlbumItemTag* tag : m_tags)
                tag->m_recordChildren.RemoveAll();
            Batches().erase(&m_archive);
        }
    }
    TagRecordBatch(const TagRecordBatch&) = delete;
    TagRecordBatch& operator=(const TagRecordBatch&) = delete;

    // A record that failed takes no part: nobody may link it, and it links nobody.
    static void Forget(CArchive& ar, AlbumItemTag* tag)
    {
        // The batch may be gone already: if the outermost record fails, its destructor has erased
        // the entry before the cleanup runs.
        auto found = Batches().find(&ar);
        if (found == Batches().end())
            return;
        std::vector<AlbumItemTag*>& tags = found->second;
        tags.erase(std::remove(tags.begin(), tags.end(), tag), tags.end());
        tag->m_recordChildren.RemoveAll();
        // With this cleared, a parent in the batch that still lists the failed tag does not pass
        // the parent check in LinkWhenOutermost.
        tag->m_recordParent = nullptr;
    }

    // Links the batch when this is its outermost record; a link that would give a tag a second
    // parent, a parent its record does not name or a cycle makes the stream damaged.
    void LinkWhenOutermost()
    {
        if (!m_outermost)
            return;
        // All links are collected and checked before the first is made, so a damaged stream leaves
        // no tag half linked.
        std::vector<std::pair<AlbumItemTag*, AlbumItemTag*>> links; // parent, child
        for (AlbumItemTag* parent : m_tags) {
            for (int i = 0; i < parent->m_recordChildren.GetSize(); ++i) {
                AlbumItemTag* child = parent->m_recordChildren[i];
                if (child == parent || child->m_parent != nullptr || child->m_recordParent != parent)
                    ThrowBadRecord(m_archive);
                links.emplace_back(parent, child);
            }
        }
        std::unordered_map<const AlbumItemTag*, AlbumItemTag*> parentOf;
        for (auto& [parent, child] : links) {
            // The check above already ties a child to the one parent it names, so a repeat here
            // means that the same parent listed it twice.
            if (!parentOf.emplace(child, parent).second)
                ThrowBadRecord(m_archive);
        }
        // A record that names a parent whose record does not list it would leave that parent
        // to nobody: no list holds a tag that is only named.
        for (const AlbumItemTag* tag : m_tags) {
            if (tag->m_recordParent && parentOf.find(tag) == parentOf.end())
                ThrowBadRecord(m_archive);
        }
        RefuseCycles(parentOf);
        // Links are made directly and not through AddChild, which could sort: the children keep
        // the order of the record.
        for (auto& [parent, child] : links) {
            child->AddRef();
            parent->m_children.Add(child);
            child->m_parent = parent;
        }
    }

private:
    using Batch = std::vector<AlbumItemTag*>;
    static std::unordered_map<const CArchive*, Batch>& Batches()
    {
        thread_local std::unordered_map<const CArchive*, Batch> batches;
        return batches;
    }

    // If A names B as parent and B names A, the walk marks A and B with 1 and then meets A again,
    // which throws. A walk that reaches a tag marked 2 joins a path already checked and stops, so
    // each tag is walked once.
    void RefuseCycles(const std::unordered_map<const AlbumItemTag*, AlbumItemTag*>& parentOf)
    {
        // Each tag has one parent at most, so a walk up either ends or meets its own trail.
        std::unordered_map<const AlbumItemTag*, int> state; // 1 on the current walk, 2 done
        for (const auto& entry : parentOf) {
            std::vector<const AlbumItemTag*> trail;
            const AlbumItemTag* tag = entry.first;
            while (tag && state[tag] == 0) {
                state[tag] = 1;
                trail.push_back(tag);
                auto up = parentOf.find(tag);
                tag = up == parentOf.end() ? nullptr : up->second;
            }
            if (tag && state[tag] == 1)
                ThrowBadRecord(m_archive);
            for (const AlbumItemTag* walked : trail)
                state[walked] = 2;
        }
    }

    CArchive& m_archive;
    Batch& m_tags;
    bool m_outermost = false;
};

AlbumItemTag::AlbumItemTag() : m_guid(NewGuid()) {}

AlbumItemTag::~AlbumItemTag()
{
    Clear();
}

void AlbumItemTag::Clear()
{
    // RemoveChild shortens the list, so the first child is taken again and again until none is
    // left.
    while (GetChildCount() > 0)
        RemoveChild(GetChild(0));
    if (m_parent)
        m_parent->RemoveChild(this);
    m_name.Empty();
    m_icon = nullptr;
}

BOOL AlbumItemTag::Init(AlbumItemTag* parent, const CString& name, Kernel::CPtr<AlbumItemTagIcon> icon)
{
    // The tag is emptied before the arguments are checked, so a FALSE result still leaves it
    // without name, icon, parent and children.
    Clear();
    if (name.IsEmpty() || parent == this)
        return FALSE;
    // The name is set before AddChild because adding may sort the siblings by name.
    m_name = name;
    m_parent = parent;
    m_icon = icon;
    if (parent)
        parent->AddChild(this);
    return TRUE;
}

// Without a host the order counts as manual, and the children stay where they were put.
void AlbumItemTag::SortUnlessManual()
{
    AlbumRecordHost* host = GetAlbumRecordHost();
    const int order = host ? host->GetTagSortOrder() : TagSortManual;
    if (order != TagSortManual)
        SortChildren(order == TagSortAscending, FALSE);
}

// A tag that is already a child gives TRUE with no second reference; SetParent depends on this
// when it calls back here.
BOOL AlbumItemTag::AddChild(AlbumItemTag* tag)
{
    int index = -1;
    if (!tag || tag == this)
        return FALSE;
    if (FindChild(tag, index))
        return TRUE;
    // The new reference is taken before SetParent makes the former parent drop its own, so a tag
    // moved between parents stays alive.
    tag->AddRef();
    m_children.Add(tag);
    SortUnlessManual();
    tag->SetParent(this);
    return TRUE;
}

BOOL AlbumItemTag::RemoveChild(AlbumItemTag* tag)
{
    int index = -1;
    if (!FindChild(tag, index))
        return FALSE;
    // The tag leaves the list first, so the call that SetParent makes back to RemoveChild finds
    // nothing and ends there. Release comes last because it may destroy the tag.
    m_children.RemoveAt(index);
    tag->SetParent(nullptr);
    tag->Release();
    return TRUE;
}

BOOL AlbumItemTag::InsertChild(AlbumItemTag* tag, int index)
{
    if (!tag || tag == this)
        return FALSE;
    if (index < 0)
        return FALSE;
    int current = -1;
    // For a tag that is already a child, index is its place after it has been taken out. With A,
    // B, C, moving A to 2 leaves B, C and gives B, C, A; index 3 is refused before anything
    // changes.
    if (FindChild(tag, current)) {
        if (index == current)
            return TRUE;
        if (index > GetChildCount() - 1)
            return FALSE;
        // The caller's reference keeps the tag alive while it is out of the list.
        m_children.RemoveAt(current);
        tag->Release();
    }
    if (index > GetChildCount())
        return FALSE;
    tag->AddRef();
    m_children.InsertAt(index, tag);
    tag->SetParent(this);
    // Unless the host's order is manual, this sort overrides the index asked for.
    SortUnlessManual();
    return TRUE;
}

int AlbumItemTag::GetChildCount() const
{
    return static_cast<int>(m_children.GetSize());
}

AlbumItemTag* AlbumItemTag::GetChild(int index) const
{
    return index >= 0 && index < GetChildCount() ? m_children[index] : nullptr;
}

void AlbumItemTag::GetChildren(CPtrArray& out) const
{
    out.RemoveAll();
    for (int i = 0; i < GetChildCount(); ++i)
        out.Add(m_children[i]);
}

BOOL AlbumItemTag::FindChild(AlbumItemTag* tag, int& index) const
{
    for (int i = 0; i < GetChildCount(); ++i) {
        if (m_children[i] == tag) {
            index = i;
            return TRUE;
        }
    }
    index = -1;
    return FALSE;
}

// The result counts the direct children, not the tags in out. With children A and B and a child A1
// under A, out receives A, A1, B and the result is 2.
int AlbumItemTag::GetDescendants(CPtrArray& out) const
{
    out.RemoveAll();
    // Depth first without recursion: each tag before its own children, children in order.
    std::vector<AlbumItemTag*> pending;
    const auto pushChildren = [&pending](const AlbumItemTag* tag) {
        // Pushed from last to first, so that the first child is popped first.
        for (INT_PTR i = tag->m_children.GetSize() - 1; i >= 0; --i)
            pending.push_back(tag->m_children[i]);
    };
    pushChildren(this);
    while (!pending.empty()) {
        AlbumItemTag* tag = pending.back();
        pending.pop_back();
        out.Add(tag);
        pushChildren(tag);
    }
    return GetChildCount();
}

// The walk starts at the parent, so a tag is not its own descendant; a null tag gives FALSE.
BOOL AlbumItemTag::IsDescendantOf(AlbumItemTag* tag) const
{
    for (const AlbumItemTag* above = m_parent; above; above = above->m_parent) {
        if (above == tag)
            return TRUE;
    }
    return FALSE;
}

BOOL AlbumItemTag::IsAncestorOf(AlbumItemTag* tag) const
{
    return tag && tag->IsDescendantOf(const_cast<AlbumItemTag*>(this));
}

void AlbumItemTag::GetAncestors(CPtrArray& out) const
{
    out.RemoveAll();
    for (AlbumItemTag* above = m_parent; above; above = above->m_parent)
        out.Add(above);
}

// Gives null for a tag that has no parent, not the tag itself.
AlbumItemTag* AlbumItemTag::GetTopLevelAncestor() const
{
    AlbumItemTag* top = m_parent;
    while (top && top->m_parent)
        top = top->m_parent;
    return top;
}

void AlbumItemTag::SortChildren(BOOL ascending, BOOL recursive)
{
    AlbumItemTagNameSort sort;
    sort.Sort(ascending, m_children.GetData(), GetChildCount());
    if (!recursive)
        return;
    for (int i = 0; i < GetChildCount(); ++i)
        m_children[i]->SortChildren(ascending, TRUE);
}

// Moves the tag, or detaches it when parent is null. Detaching gives up the reference of the
// former parent, so a caller that goes on using the tag needs its own.
void AlbumItemTag::SetParent(AlbumItemTag* parent)
{
    if (parent == m_parent)
        return;
    AlbumItemTag* old = m_parent;
    // Cleared before RemoveChild, whose call back to SetParent(nullptr) then returns at once.
    m_parent = nullptr;
    if (old)
        old->RemoveChild(this);
    if (parent) {
        m_parent = parent;
        parent->AddChild(this);
    }
}

BOOL AlbumItemTag::Matches(AlbumItem* item)
{
    return item ? ItemCarriesTag(item, this) : FALSE;
}

BOOL AlbumItemTag::IsAffectedByHint(int)
{
    return FALSE;
}

void AlbumItemTag::Serialize(CArchive& ar)
{
    SerializeTag(ar);
}

void AlbumItemTag::SerializeTag(CArchive& ar)
{
    if (ar.IsStoring()) {
        OCFF::SerializeSchema(ar, TagSchema);
        ar.WriteObject(m_parent);
        ar << DWORD(m_children.GetSize());
        for (int i = 0; i < GetChildCount(); ++i)
            ar.WriteObject(m_children[i]);
        ar << m_name << DWORD(m_smart) << DWORD(m_dynamic) << DWORD(m_unassigned) << m_guid;
        ar.WriteObject(m_icon.GetPtr());
        return;
    }
    LoadOrDrop(
        [&] {
            TagRecordBatch batch(ar, this);
            const UINT schema = OCFF::SerializeSchema(ar, TagSchema);
            // Reading the parent may open its whole record, and with it those of the siblings,
            // before the count below is read. The result is only noted, and is null for a tag
            // without a parent.
            m_recordParent = dynamic_cast<AlbumItemTag*>(ar.ReadObject(RUNTIME_CLASS(AlbumItemTag)));
            DWORD count = 0;
            ar >> count;
            ar.RequireBytes(count, 2);
            for (DWORD i = 0; i < count; ++i) {
                auto* child = dynamic_cast<AlbumItemTag*>(ar.ReadObject(RUNTIME_CLASS(AlbumItemTag)));
                if (!child)
                    ThrowBadRecord(ar);
                m_recordChildren.Add(child);
            }
            DWORD smart = 0, dynamic = 0, unassigned = 0;
            ar >> m_name >> smart >> dynamic >> unassigned;
            m_smart = smart != 0 ? TRUE : FALSE;
            m_dynamic = dynamic != 0 ? TRUE : FALSE;
            m_unassigned = unassigned != 0 ? TRUE : FALSE;
            // A schema 1 record has no GUID, so the tag keeps the one its constructor made.
            if (schema > 1)
                ar >> m_guid;
            if (schema > 2) {
                auto* icon = dynamic_cast<AlbumItemTagIcon*>(ar.ReadObject(RUNTIME_CLASS(AlbumItemTagIcon)));
                if (icon)
                    m_icon = icon;
            }
            // Must come after the last field is read; in a nested record it does nothing and
            // leaves the links to the outermost one.
            batch.LinkWhenOutermost();
        },
        [&] {
            TagRecordBatch::Forget(ar, this);
            Clear();
        });
}

UnassignedAlbumItemTag::UnassignedAlbumItemTag()
{
    m_dynamic = TRUE;
    m_unassigned = TRUE;
}

// Its own schema number goes before the tag record in both directions, so storing and loading
// share these two lines.
void UnassignedAlbumItemTag::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, UnassignedSchema);
    SerializeTag(ar);
}

BOOL UnassignedAlbumItemTag::Matches(AlbumItem* item)
{
    return item && ItemTagCount(item) == 0 ? TRUE : FALSE;
}

// Attaching or detaching a tag can change whether an item has none, which is what Matches tests
// here.
BOOL UnassignedAlbumItemTag::IsAffectedByHint(int hintId)
{
    if (hintId == HintTagAttach || hintId == HintTagDetach)
        return TRUE;
    return AlbumItemTag::IsAffectedByHint(hintId);
}
