/*
 * Turns a parsed XML document into objects, children before parents. The three public loads differ
 * only in where the text comes from and meet in LoadDocument, which calls Build on the root
 * element. Build makes the child objects, puts them in a loader node and then calls the object's
 * Load, which comes back through GetNode for its attributes and children. A node stays in the map
 * only for that call; m_root and m_error carry the result until the next load.
 */
#include "outside/burn/XmlObjectLoader.h"

#include "outside/burn/XmlObjectCollection.h"
#include "outside/burn/XmlObjectLibrary.h"

XmlObjectLoader::XmlObjectLoader()
{
    AddClass(RUNTIME_CLASS(XmlObjectCollection));
}

XmlObjectLoader::~XmlObjectLoader() = default;

void XmlObjectLoader::AddClass(const CRuntimeClass* runtimeClass)
{
    // Build casts what the class creates to XmlObject, which the derivation test makes valid; a
    // class without a create function cannot be made by name.
    if (runtimeClass && runtimeClass->IsDerivedFrom(RUNTIME_CLASS(XmlObject)) && runtimeClass->m_pfnCreateObject)
        m_classes.push_back(runtimeClass);
}

BOOL XmlObjectLoader::Load(const CString& path)
{
    XmlDomDocumentPtr document = XmlDomDocument::Create();
    const bool parsed = document->Load(path);
    return LoadDocument(document, parsed);
}

BOOL XmlObjectLoader::LoadXml(const CString& text)
{
    XmlDomDocumentPtr document = XmlDomDocument::Create();
    const bool parsed = document->LoadXml(text);
    return LoadDocument(document, parsed);
}

BOOL XmlObjectLoader::LoadBytes(const void* data, std::size_t length)
{
    XmlDomDocumentPtr document = XmlDomDocument::Create();
    const bool parsed = document->LoadBytes(data, length);
    return LoadDocument(document, parsed);
}

XmlLoaderNode* XmlObjectLoader::GetNode(const XmlDomNodePtr& node)
{
    const auto found = m_nodes.find(node.get());
    return found == m_nodes.end() ? nullptr : found->second.get();
}

BOOL XmlObjectLoader::LoadDocument(const XmlDomDocumentPtr& document, bool parsed)
{
    m_root = nullptr;
    m_error.Empty();
    if (!parsed) {
        const XmlDomParseError& error = document->parseError();
        m_error.Format(u"The XML cannot be read (line %ld, column %ld): %s", error.line, error.linepos,
                       error.reason);
        return FALSE;
    }
    try {
        m_root = Build(document->documentElement(), 0);
    } catch (const DepthExceeded&) {
        m_error.Format(u"The XML nests objects more than %d deep.", XmlObjectLibrary::kMaxObjectDepth);
    }
    m_nodes.clear();
    // Also reached when the root is of a known class but its own Load fails.
    if (!m_root && m_error.IsEmpty())
        m_error = u"The XML holds no object this program knows at its root.";
    return m_root ? TRUE : FALSE;
}

const CRuntimeClass* XmlObjectLoader::FindClass(const CString& elementName) const
{
    const std::string name = elementName.ToUtf8();
    for (const CRuntimeClass* runtimeClass : m_classes) {
        if (name == runtimeClass->m_lpszClassName)
            return runtimeClass;
    }
    return nullptr;
}

Kernel::CPtr<XmlObject> XmlObjectLoader::Build(const XmlDomNodePtr& element, int depth)
{
    const CRuntimeClass* runtimeClass = element ? FindClass(element->nodeName()) : nullptr;
    if (!runtimeClass)
        return nullptr;
    // The root is depth 0, so known classes at depths 0 to 31 are built and one at 32 throws;
    // unknown elements have already returned null.
    if (depth >= XmlObjectLibrary::kMaxObjectDepth)
        throw DepthExceeded{};
    auto node = std::make_unique<XmlLoaderNode>();
    node->Create(element);
    for (XmlDomNodePtr child = element->firstChild(); child; child = child->nextSibling()) {
        if (child->nodeType() == NODE_ELEMENT)
            node->AddObject(Build(child, depth + 1));
    }
    Kernel::CPtr<XmlObject> object(static_cast<XmlObject*>(runtimeClass->CreateObject()));
    // Must be in the map before Load, which looks the node up by the element's address.
    m_nodes[element.get()] = std::move(node);
    const BOOL loaded = object->Load(this, element);
    // The children's objects now belong to the object, or to nobody.
    m_nodes.erase(element.get());
    // A failed object loses this reference on return, and its parent is handed null for it.
    return loaded ? object : nullptr;
}
