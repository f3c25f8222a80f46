/*
 * Keeps an ordered list of counted objects and carries it between memory, archive records and XML.
 * On reading XML the members are already built when Load runs: it takes them from the loader's
 * node for this element. On writing, Save lets the base write its part and then passes the members
 * in order to SaveObject. Copying and cloning share the members, so a change made to one shows in
 * both collections.
 */
#include "outside/burn/XmlObjectCollection.h"

#include "outside/burn/XmlLoader.h"
#include "outside/burn/XmlObjectLibrary.h"
#include "outside/common/SerializeSchema.h"
#include "platform/archive/Archive.h"

IMPLEMENT_SERIAL(XmlObjectCollection, XmlObject, VERSIONABLE_SCHEMA | XmlObjectLibrary::kCollectionSchema)

XmlObjectCollection::~XmlObjectCollection()
{
    XmlObjectCollection::TidyUp();
}

void XmlObjectCollection::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, XmlObjectLibrary::kCollectionSchema);
    XmlObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_objects.size());
        for (const auto& object : m_objects)
            ar.WriteObject(object.GetPtr());
        return;
    }
    int count = 0;
    ar >> count;
    // Every reference takes at least a two-byte tag.
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // Done before the loop, so that a damaged count is tested before any member is read; 1000
    // members ask for 1000 times 2 bytes.
    ar.RequireBytes(static_cast<ULONGLONG>(count), 2);
    // Members gather in a local list, so an exception part way leaves the old ones in place. Null
    // references are dropped, and the new list can be shorter than the count.
    std::vector<Kernel::CPtr<XmlObject>> objects;
    for (int i = 0; i < count; ++i) {
        // A collection holds its members: one that held itself could never be freed.
        if (CObject* object = ar.ReadHeldObject(RUNTIME_CLASS(XmlObject)))
            objects.emplace_back(static_cast<XmlObject*>(object));
    }
    m_objects = std::move(objects);
}

XmlObject* XmlObjectCollection::Clone() const
{
    return new XmlObjectCollection(*this);
}

BOOL XmlObjectCollection::Load(XmlLoader* loader, const XmlDomNodePtr& node)
{
    if (!XmlObject::Load(loader, node))
        return FALSE;
    // Adds to what is already there, so loading twice without TidyUp lists both sets. AddObject is
    // virtual, and a derived class that overrides it sees each member here.
    for (XmlObject* object : loader->GetNode(node)->GetObjects())
        AddObject(object);
    return TRUE;
}

BOOL XmlObjectCollection::Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const
{
    if (!XmlObject::Save(document, node, saveType))
        return FALSE;
    // The first failure ends the loop; the elements of earlier members stay in the node.
    for (const auto& object : m_objects) {
        if (!SaveObject(document, node, *object, saveType))
            return FALSE;
    }
    return TRUE;
}

void XmlObjectCollection::TidyUp()
{
    XmlObject::TidyUp();
    m_objects.clear();
}

void XmlObjectCollection::AddObject(XmlObject* object)
{
    if (object)
        m_objects.emplace_back(object);
}

XmlObjectCollection& XmlObjectCollection::operator=(const XmlObjectCollection& other)
{
    XmlObject::operator=(other);
    if (this != &other)
        m_objects = other.m_objects;
    return *this;
}

BOOL XmlObjectCollection::SaveObject(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node,
                                     const XmlObject& object, int saveType) const
{
    const XmlDomNodePtr element = document->createElement(object.GetRootName());
    if (!element)
        return FALSE;
    const BOOL saved = object.Save(document, element, saveType);
    node->appendChild(element);
    return saved;
}

XmlObject* XmlObjectCollection::GetObjectFromIndex(int index) const
{
    if (index < 0 || index >= GetNumObjects())
        return nullptr;
    return m_objects[static_cast<std::size_t>(index)].GetPtr();
}

std::vector<XmlObject*> XmlObjectCollection::GetObjects(const CRuntimeClass* runtimeClass) const
{
    std::vector<XmlObject*> objects;
    for (const auto& object : m_objects) {
        // A null class takes in every member.
        if (!runtimeClass || object->IsKindOf(runtimeClass))
            objects.push_back(object.GetPtr());
    }
    return objects;
}
