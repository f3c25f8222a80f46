#pragma once
// OCTreeNode: a node that owns its data and its children, base of the registry key trees;
// OCRegistryKeyTree: the subkeys below an open key, read whole into such a tree.
#include "platform/core/CString.h"
#include "platform/registry/WinReg.h"

#include <algorithm>
#include <vector>

template <typename T>
class OCTreeNode {
public:
    OCTreeNode() = default;
    virtual ~OCTreeNode()
    {
        for (OCTreeNode* child : m_children)
            delete child;
        delete m_data;
    }
    OCTreeNode(const OCTreeNode&) = delete;
    OCTreeNode& operator=(const OCTreeNode&) = delete;

    // Fills the node's children; a tree that is filled by its constructor does nothing here.
    virtual void Populate() = 0;

    // Takes ownership of child and puts it last.
    void AddChild(OCTreeNode* child)
    {
        child->m_parent = this;
        m_children.push_back(child);
    }
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    // Null for an index out of range.
    OCTreeNode* GetChild(int index) const
    {
        return index >= 0 && index < GetChildCount() ? m_children[static_cast<std::size_t>(index)] : nullptr;
    }
    OCTreeNode* GetParent() const { return m_parent; }
    // Takes ownership of data; the previous data is deleted first.
    void SetData(T* data)
    {
        delete m_data;
        m_data = data;
    }
    T* GetData() const { return m_data; }

    // Orders the children with less(a, b) on the nodes (not a stable sort).
    template <typename Less>
    void SortChildren(Less less)
    {
        std::sort(m_children.begin(), m_children.end(), less);
    }

private:
    T* m_data = nullptr;
    OCTreeNode* m_parent = nullptr;
    std::vector<OCTreeNode*> m_children;
};

// Each node below the top one carries the name of its key; children come in the registry's order.
class OCRegistryKeyTree : public OCTreeNode<CString> {
public:
    // Reads every subkey below key, at any depth; the caller keeps and closes key.
    explicit OCRegistryKeyTree(HKEY key);

    void Populate() override {}

    // The key's name; empty for the top node.
    CString GetName() const;
    OCRegistryKeyTree* GetChild(int index) const;
    OCRegistryKeyTree* GetParent() const;

private:
    OCRegistryKeyTree() = default;
    void ReadSubkeys(HKEY key);
};
