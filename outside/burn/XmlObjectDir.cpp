/*
 * Finds objects and folders in a tree of directories, each owning its children and holding
 * references on its objects. The searches go depth first: a directory looks at itself, then hands
 * the same question to its children in order. Folder lookup compares normalised path text and does
 * not touch the disk.
 */
#include "outside/burn/XmlObjectDir.h"

#include <filesystem>

XmlObjectDir::XmlObjectDir(const CString& name, const CString& literalPath) : m_name(name), m_literalPath(literalPath) {}

XmlObjectDir::~XmlObjectDir() = default;

XmlObject* XmlObjectDir::GetObjectFromIndex(int index) const
{
    return index >= 0 && index < GetNumObjects() ? m_objects[static_cast<std::size_t>(index)].GetPtr() : nullptr;
}

XmlObjectDir* XmlObjectDir::GetChild(int index) const
{
    return index >= 0 && index < GetNumChildren() ? m_children[static_cast<std::size_t>(index)].get() : nullptr;
}

XmlObject* XmlObjectDir::GetObjectFromName(const CString& name) const
{
    for (const auto& object : m_objects) {
        if (object->GetName() == name)
            return object.GetPtr();
    }
    for (const auto& child : m_children) {
        if (XmlObject* object = child->GetObjectFromName(name))
            return object;
    }
    return nullptr;
}

std::vector<XmlObject*> XmlObjectDir::GetObjects(const CRuntimeClass* runtimeClass) const
{
    std::vector<XmlObject*> objects;
    // One list is passed down the whole tree, so the matches of each level end up in it in
    // visiting order.
    CollectObjects(runtimeClass, objects);
    return objects;
}

void XmlObjectDir::CollectObjects(const CRuntimeClass* runtimeClass, std::vector<XmlObject*>& objects) const
{
    for (const auto& object : m_objects) {
        if (!runtimeClass || object->IsKindOf(runtimeClass))
            objects.push_back(object.GetPtr());
    }
    for (const auto& child : m_children)
        child->CollectObjects(runtimeClass, objects);
}

void XmlObjectDir::AddObject(XmlObject* object)
{
    if (object)
        m_objects.emplace_back(object);
}

void XmlObjectDir::AddChild(std::unique_ptr<XmlObjectDir> child)
{
    // No null child is stored, so the recursive walks use the children without a test.
    if (child)
        m_children.push_back(std::move(child));
}

namespace {

std::filesystem::path NormalFolder(const CString& path)
{
    // Works on the text only: "a/b/../c/" becomes "a/c/", which has no file name after its last
    // slash, so the parent path "a/c" is returned.
    std::filesystem::path folder = std::filesystem::path(path.ToUtf8()).lexically_normal();
    return folder.has_filename() ? folder : folder.parent_path();
}

const XmlObjectDir* FindFolder(const XmlObjectDir& directory, const std::filesystem::path& folder)
{
    if (NormalFolder(directory.GetLiteralPath()) == folder)
        return &directory;
    for (int i = 0; i < directory.GetNumChildren(); ++i)
        if (const XmlObjectDir* found = FindFolder(*directory.GetChild(i), folder))
            return found;
    return nullptr;
}

} // namespace

const XmlObjectDir* XmlObjectDir::GetLiteralDirContents(const CString& literalPath) const
{
    // An empty path would otherwise match a directory whose own path is empty.
    if (literalPath.IsEmpty())
        return nullptr;
    return FindFolder(*this, NormalFolder(literalPath));
}
