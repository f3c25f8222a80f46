#include "outside/burn/XmlObjectDir.h"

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
    if (child)
        m_children.push_back(std::move(child));
}
