/*
 * Copies a registry key and its subkeys into a tree of nodes holding each key's resolved Path and
 * its Type. Open reads the root, and ReadChildren recurses with an OCRegistryKeyTree of the same
 * key supplying the child names. Child handles are closed once read, and the root's when Open
 * returns.
 */
#include "outside/burn/RegistryKeyTree.h"

#include "outside/burn/Registry.h"
#include "outside/common/Registry.h"

#include <filesystem>

namespace {

CString ResolvePath(const CString& path, const CString& baseFolder)
{
    const std::filesystem::path given(path.ToUtf8());
    // An empty path stays empty instead of turning into the base folder.
    if (path.IsEmpty() || baseFolder.IsEmpty() || given.is_absolute())
        return path;
    // Normalising works on the text alone, so the file need not exist: "../img/a.bin" under
    // "/data/app" becomes "/data/img/a.bin".
    return CString::FromUtf8((std::filesystem::path(baseFolder.ToUtf8()) / given).lexically_normal().string());
}

} // namespace

RegistryKeyTree::RegistryKeyTree(HKEY key, RegistryKeyTree* parent, const CString& baseFolder) : m_parent(parent)
{
    ReadValues(key, baseFolder);
    ReadChildren(key, OCRegistryKeyTree(key), baseFolder);
}

RegistryKeyTree::~RegistryKeyTree() = default;

std::unique_ptr<RegistryKeyTree> RegistryKeyTree::Open(HKEY root, const CString& keyPath, const CString& baseFolder)
{
    const BurnUI::Registry key(root, keyPath);
    if (key.GetHKey() == nullptr)
        return nullptr;
    return std::make_unique<RegistryKeyTree>(key.GetHKey(), nullptr, baseFolder);
}

RegistryKeyTree* RegistryKeyTree::GetChild(int index) const
{
    return index >= 0 && index < GetNumChildren() ? m_children[static_cast<std::size_t>(index)].get() : nullptr;
}

void RegistryKeyTree::ReadValues(HKEY key, const CString& baseFolder)
{
    const OCRegistry values(key);
    CString path;
    values.Get(nullptr, u"Path", path);
    m_literalPath = ResolvePath(path, baseFolder);
    unsigned long type = 0;
    values.Get(nullptr, u"Type", type);
    m_type = static_cast<DWORD>(type);
}

void RegistryKeyTree::ReadChildren(HKEY key, const OCRegistryKeyTree& shape, const CString& baseFolder)
{
    for (int i = 0; i < shape.GetChildCount(); ++i) {
        const OCRegistryKeyTree* childShape = shape.GetChild(i);
        HKEY childKey = nullptr;
        // A subkey that cannot be opened is left out with everything below it, so child indexes
        // here can differ from those of the shape.
        if (RegOpenKeyExW(key, childShape->GetName(), 0, KEY_READ, &childKey) != ERROR_SUCCESS)
            continue;
        std::unique_ptr<RegistryKeyTree> child(new RegistryKeyTree(this, childShape->GetName()));
        child->ReadValues(childKey, baseFolder);
        child->ReadChildren(childKey, *childShape, baseFolder);
        RegCloseKey(childKey);
        m_children.push_back(std::move(child));
    }
}
