#include "outside/common/RegistryKeyTree.h"

OCRegistryKeyTree::OCRegistryKeyTree(HKEY key)
{
    ReadSubkeys(key);
}

void OCRegistryKeyTree::ReadSubkeys(HKEY key)
{
    WCHAR name[Registry::MaxKeyNameLength + 1];
    for (DWORD index = 0;; ++index) {
        DWORD length = Registry::MaxKeyNameLength + 1;
        if (RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        HKEY subkey = nullptr;
        if (RegOpenKeyExW(key, name, 0, KEY_READ, &subkey) != ERROR_SUCCESS)
            continue;
        auto* child = new OCRegistryKeyTree;
        child->SetData(new CString(name));
        AddChild(child);
        child->ReadSubkeys(subkey);
        RegCloseKey(subkey);
    }
}

CString OCRegistryKeyTree::GetName() const
{
    return GetData() ? *GetData() : CString();
}

OCRegistryKeyTree* OCRegistryKeyTree::GetChild(int index) const
{
    return static_cast<OCRegistryKeyTree*>(OCTreeNode<CString>::GetChild(index));
}

OCRegistryKeyTree* OCRegistryKeyTree::GetParent() const
{
    return static_cast<OCRegistryKeyTree*>(OCTreeNode<CString>::GetParent());
}
