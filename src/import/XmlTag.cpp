#include "src/import/XmlTag.h"

#include <utility>
#include <vector>

namespace {

// Visits every tag below the roots in tree order with its depth below them, without recursion,
// so a deep tree cannot exhaust the stack; the visit returns false to stop.
template <class Visit>
void WalkTree(const CountedList<XmlTag>& roots, Visit visit)
{
    std::vector<std::pair<XmlTag*, int>> pending;
    for (INT_PTR i = roots.GetSize(); i-- > 0;)
        pending.emplace_back(roots[i], 0);
    while (!pending.empty()) {
        const auto [tag, depth] = pending.back();
        pending.pop_back();
        if (!visit(tag, depth))
            return;
        for (int i = tag->GetChildCount(); i-- > 0;)
            pending.emplace_back(tag->GetChild(i), depth + 1);
    }
}

} // namespace

XmlTag::XmlTag(const XmlTag& other) : RefCount()
{
    CopyFrom(other);
}

XmlTag::~XmlTag() = default;

void XmlTag::CopyFrom(const XmlTag& other)
{
    if (&other == this)
        return;
    Clear();
    m_id = other.m_id;
    m_parent = other.m_parent;
    m_name = other.m_name;
    m_children.Append(other.m_children.Items());
}

void XmlTag::Init(XmlTag* parent, const CString& name, int id)
{
    m_parent = parent == this ? nullptr : parent;
    m_name = name;
    m_id = id;
    if (m_parent)
        m_parent->AddChild(this);
}

BOOL XmlTag::AddChild(XmlTag* tag)
{
    if (!tag || tag == this)
        return FALSE;
    m_children.Add(tag);
    return TRUE;
}

void XmlTag::Clear()
{
    m_children.RemoveAll();
    m_parent = nullptr;
    m_name.Empty();
    m_id = 0;
}

int XmlTag::GetDepth() const
{
    int depth = 0;
    for (const XmlTag* up = m_parent; up && up != this; up = up->m_parent)
        ++depth;
    return depth;
}

XmlTag* XmlTag::GetChild(int index) const
{
    return index >= 0 && index < GetChildCount() ? m_children[index] : nullptr;
}

XmlTagHierarchy::XmlTagHierarchy(const XmlTagHierarchy& other)
{
    CopyFrom(other);
}

XmlTagHierarchy::~XmlTagHierarchy()
{
    Clear();
}

void XmlTagHierarchy::CopyFrom(const XmlTagHierarchy& other)
{
    if (&other == this)
        return;
    Clear();
    m_roots.Append(other.m_roots.Items());
}

void XmlTagHierarchy::Clear()
{
    m_roots.RemoveAll();
}

BOOL XmlTagHierarchy::AddRoot(XmlTag* tag)
{
    if (!tag || tag->GetParent())
        return FALSE;
    m_roots.Add(tag);
    return TRUE;
}

XmlTag* XmlTagHierarchy::GetRoot(int index) const
{
    return index >= 0 && index < GetRootCount() ? m_roots[index] : nullptr;
}

int XmlTagHierarchy::GetMaxDepth() const
{
    int deepest = 0;
    WalkTree(m_roots, [&](XmlTag*, int depth) {
        deepest = depth > deepest ? depth : deepest;
        return true;
    });
    return deepest;
}

void XmlTagHierarchy::GetTagsAtDepth(CPtrArray& out, int depth) const
{
    WalkTree(m_roots, [&](XmlTag* tag, int at) {
        if (at == depth)
            out.Add(tag);
        return true;
    });
}

XmlTag* XmlTagHierarchy::FindTag(const CString& name, int id) const
{
    XmlTag* found = nullptr;
    WalkTree(m_roots, [&](XmlTag* tag, int) {
        if (tag->GetID() == id && tag->GetName() == name)
            found = tag;
        return found == nullptr;
    });
    return found;
}
