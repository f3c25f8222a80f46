/*
 * Creates documents and the nodes that belong to them. The public factories go through NewNode,
 * which stores each node in m_nodes, and hand out the result as a handle; the node joins the tree
 * only when it is inserted later.
 */
#include "platform/xml/XmlDom.h"

#include "platform/xml/XmlName.h"

// The document is its own m_document, so Handle() works on it as on other nodes. The base class
// only stores the pointer, as the document is not yet constructed here.
XmlDomDocument::XmlDomDocument(Token) : XmlDomNode(this, NODE_DOCUMENT, CString(), CString()) {}

XmlDomDocument::~XmlDomDocument() = default;

XmlDomDocumentPtr XmlDomDocument::Create()
{
    return std::make_shared<XmlDomDocument>(Token{});
}

XmlDomNode* XmlDomDocument::NewNode(DOMNodeType type, CString name, CString value)
{
    // Nodes are allocated one by one, so their addresses stay the same when the vector grows.
    m_nodes.push_back(std::unique_ptr<XmlDomNode>(new XmlDomNode(this, type, std::move(name), std::move(value))));
    return m_nodes.back().get();
}

// Only the top-level children are detached; each keeps its own subtree. The parse error is reset
// too, so Parse saves it before clearing after a failed load.
void XmlDomDocument::Clear()
{
    // The old nodes stay allocated: handles to them may still be held.
    while (!m_children.empty())
        m_children.back()->Detach();
    m_parseError = XmlDomParseError();
}

XmlDomNodePtr XmlDomDocument::documentElement() const
{
    for (XmlDomNode* child : m_children) {
        if (child->m_type == NODE_ELEMENT)
            return child->Handle();
    }
    return nullptr;
}

XmlDomNodePtr XmlDomDocument::createElement(const CString& tagName)
{
    return createNode(NODE_ELEMENT, tagName, CString());
}

XmlDomNodePtr XmlDomDocument::createAttribute(const CString& name)
{
    return createNode(NODE_ATTRIBUTE, name, CString());
}

XmlDomNodePtr XmlDomDocument::createTextNode(const CString& data)
{
    return NewNode(NODE_TEXT, CString(), data)->Handle();
}

XmlDomNodePtr XmlDomDocument::createCDATASection(const CString& data)
{
    return NewNode(NODE_CDATA_SECTION, CString(), data)->Handle();
}

XmlDomNodePtr XmlDomDocument::createComment(const CString& data)
{
    return NewNode(NODE_COMMENT, CString(), data)->Handle();
}

XmlDomNodePtr XmlDomDocument::createProcessingInstruction(const CString& target, const CString& data)
{
    if (!XmlName::IsValid(target.Str()))
        return nullptr;
    return NewNode(NODE_PROCESSING_INSTRUCTION, target, data)->Handle();
}

// An empty namespace counts as none given, so the node then resolves its own from declarations in
// scope. For types other than element and attribute the namespace is ignored.
XmlDomNodePtr XmlDomDocument::createNode(int type, const CString& name, const CString& namespaceURI)
{
    switch (type) {
    case NODE_ELEMENT:
    case NODE_ATTRIBUTE: {
        if (!XmlName::IsValid(name.Str()))
            return nullptr;
        XmlDomNode* node = NewNode(static_cast<DOMNodeType>(type), name, CString());
        node->m_namespaceURI = namespaceURI;
        return node->Handle();
    }
    case NODE_TEXT: return createTextNode(CString());
    case NODE_CDATA_SECTION: return createCDATASection(CString());
    case NODE_COMMENT: return createComment(CString());
    case NODE_PROCESSING_INSTRUCTION: return createProcessingInstruction(name, CString());
    default: return nullptr;
    }
}
