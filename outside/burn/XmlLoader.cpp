/*
 * Walks the elements of an XML file and passes each to VisitNode, which a subclass overrides to
 * collect what it needs. XmlLoaderNode holds one such element, looks up its attributes and keeps
 * the objects attached to it.
 */
#include "outside/burn/XmlLoader.h"

#include <vector>

BOOL XmlLoader::Load(const CString& path)
{
    XmlDomDocumentPtr document = XmlDomDocument::Create();
    if (!document->Load(path))
        return FALSE;
    // A stack rather than recursion, so that the depth of the file does not matter.
    std::vector<XmlDomNodePtr> pending;
    if (XmlDomNodePtr root = document->documentElement())
        pending.push_back(root);
    while (!pending.empty()) {
        XmlDomNodePtr node = std::move(pending.back());
        pending.pop_back();
        if (!VisitNode(node))
            return FALSE;
        // Pushed last to first, so that the first child is popped next: for R with children A and
        // B, and A1 inside A, the visits run R, A, A1, B.
        for (XmlDomNodePtr child = node->lastChild(); child; child = child->previousSibling()) {
            if (child->nodeType() == NODE_ELEMENT)
                pending.push_back(child);
        }
    }
    return TRUE;
}

BOOL XmlLoader::VisitNode(const XmlDomNodePtr& node)
{
    return node ? TRUE : FALSE;
}

XmlLoaderNode* XmlLoader::GetNode(const XmlDomNodePtr& node)
{
    (void)node;
    return nullptr;
}

XmlLoaderNode::~XmlLoaderNode() = default;

BOOL XmlLoaderNode::Create(const XmlDomNodePtr& node)
{
    if (!node)
        return FALSE;
    m_node = node;
    m_name = node->nodeName();
    return TRUE;
}

BOOL XmlLoaderNode::GetAttValue(const CString& name, CString& value) const
{
    const XmlDomNamedNodeMapPtr attributes = m_node ? m_node->attributes() : nullptr;
    for (long i = 0; attributes && i < attributes->length(); ++i) {
        const XmlDomNodePtr attribute = attributes->item(i);
        if (attribute && attribute->nodeName().CompareNoCase(name) == 0) {
            value = attribute->nodeValue();
            return TRUE;
        }
    }
    // The value is untouched here, so a caller can pass in its present value as the default, as
    // XmlObject::Load does with the name.
    return FALSE;
}

std::vector<XmlObject*> XmlLoaderNode::GetObjects() const
{
    std::vector<XmlObject*> objects;
    objects.reserve(m_objects.size());
    for (const auto& object : m_objects)
        objects.push_back(object.GetPtr());
    return objects;
}

void XmlLoaderNode::AddObject(XmlObject* object)
{
    // Nulls are dropped, so GetObjects lists none; an object added twice is listed twice.
    if (object)
        m_objects.emplace_back(object);
}
