#pragma once
// XmlTag: one tag of an XML album catalogue's tag tree; XmlTagHierarchy: the tree's roots.
// Copies share tags through their reference counts instead of copying them.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "src/base/CountedList.h"
#include "src/base/RefCount.h"

class XmlTag : public RefCount {
public:
    XmlTag() = default;
    XmlTag(const XmlTag& other);
    XmlTag& operator=(const XmlTag&) = delete;
    ~XmlTag() override;

    // Clears, then takes the id, the parent pointer and the name and shares the children.
    virtual void CopyFrom(const XmlTag& other);

    // With a parent the tag also becomes that parent's child.
    void Init(XmlTag* parent, const CString& name, int id);
    // Takes a reference on the child; null and the tag itself are refused.
    BOOL AddChild(XmlTag* tag);
    // Releases the children and forgets parent, name and id.
    void Clear();

    // The number of ancestors: 0 for a root.
    int GetDepth() const;
    int GetChildCount() const { return static_cast<int>(m_children.GetSize()); }
    XmlTag* GetChild(int index) const;
    const CString& GetName() const { return m_name; }
    int GetID() const { return m_id; }
    XmlTag* GetParent() const { return m_parent; }

private:
    XmlTag* m_parent = nullptr;  // not counted: the parent holds the child
    CString m_name;
    int m_id = 0;
    CountedList<XmlTag> m_children;
};

class XmlTagHierarchy {
public:
    XmlTagHierarchy() = default;
    XmlTagHierarchy(const XmlTagHierarchy& other);
    XmlTagHierarchy& operator=(const XmlTagHierarchy&) = delete;
    virtual ~XmlTagHierarchy();

    // Clears, then shares the other hierarchy's roots.
    virtual void CopyFrom(const XmlTagHierarchy& other);
    void Clear();
    // Adds the tag with a reference only when it has no parent.
    BOOL AddRoot(XmlTag* tag);

    int GetRootCount() const { return static_cast<int>(m_roots.GetSize()); }
    XmlTag* GetRoot(int index) const;
    // The greatest depth of any tag, roots at 0; 0 when empty.
    int GetMaxDepth() const;
    // Appends the tags of that depth in tree order.
    void GetTagsAtDepth(CPtrArray& out, int depth) const;
    // The first tag in tree order (each root followed depth-first by its descendants) with
    // exactly that name and id; null when there is none.
    XmlTag* FindTag(const CString& name, int id) const;

private:
    CountedList<XmlTag> m_roots;
};
