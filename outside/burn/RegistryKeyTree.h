#pragma once
// RegistryKeyTree: a registry key with its sub-keys at any depth, as the design library files its
// categories: each node has its key's name, the literal path of a library folder (the value
// "Path"; a relative path is taken against the base folder given) and the kinds filed there
// (the value "Type": 1 backgrounds, 0x40 layouts, 0x400 templates).
#include "outside/common/RegistryKeyTree.h"
#include "platform/core/CString.h"

#include <memory>
#include <vector>

class RegistryKeyTree {
public:
    // Reads the open key (the caller keeps and closes it); the top node has no name.
    RegistryKeyTree(HKEY key, RegistryKeyTree* parent, const CString& baseFolder);
    ~RegistryKeyTree();
    RegistryKeyTree(const RegistryKeyTree&) = delete;
    RegistryKeyTree& operator=(const RegistryKeyTree&) = delete;

    // The tree of root \ keyPath, or null when that key is missing.
    static std::unique_ptr<RegistryKeyTree> Open(HKEY root, const CString& keyPath, const CString& baseFolder);

    const CString& GetName() const { return m_name; }
    const CString& GetLiteralPath() const { return m_literalPath; }
    DWORD GetType() const { return m_type; }
    RegistryKeyTree* GetParent() const { return m_parent; }
    int GetNumChildren() const { return static_cast<int>(m_children.size()); }
    // Null outside the range.
    RegistryKeyTree* GetChild(int index) const;

private:
    RegistryKeyTree(RegistryKeyTree* parent, const CString& name) : m_parent(parent), m_name(name) {}
    void ReadValues(HKEY key, const CString& baseFolder);
    void ReadChildren(HKEY key, const OCRegistryKeyTree& shape, const CString& baseFolder);

    RegistryKeyTree* m_parent = nullptr;
    CString m_name;
    CString m_literalPath;
    DWORD m_type = 0;
    std::vector<std::unique_ptr<RegistryKeyTree>> m_children;
};
