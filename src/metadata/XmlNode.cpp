/*
 * Keeps a snapshot of a DOM node's name, type, prefix and attributes as strings, next to the live
 * node. Create fills the snapshot, and the getters and GetAttValue read it, while GetAttribute,
 * the child count and the child edits go to the node itself. SetAttribute and SetNodeName change
 * the node and then run Create again, so the snapshot follows those edits but not changes made
 * straight on the DOM.
 */
#include "src/metadata/XmlNode.h"

namespace ImageMetaData {

namespace {

CString Lower(const CString& text)
{
    CString lower = text;
    lower.MakeLower();
    return lower;
}

} // namespace

XmlNode::XmlNode() = default;

XmlNode::~XmlNode() = default;

int XmlNode::Create(const XmlDomNodePtr& node)
{
    // A null node is turned away before anything is assigned, so an earlier snapshot survives the
    // call.
    if (!node)
        return 0;
    m_node = node;
    if (!LoadNodeDetails(node, m_name, m_type, m_prefix))
        return 0;
    m_nameLower = Lower(m_name);
    m_typeLower = Lower(m_type);
    m_prefixLower = Lower(m_prefix);
    m_attributeNames.clear();
    m_attributeValues.clear();
    return LoadNodeAttributes(node, m_attributeNames, m_attributeValues);
}

int XmlNode::LoadNodeDetails(const XmlDomNodePtr& node, CString& name, CString& type, CString& prefix)
{
    if (!node)
        return 0;
    type = node->nodeTypeString();
    prefix = node->prefix();
    // An element goes by its local name without the prefix; for any other node type the name is
    // the node's text.
    name = type == CString(u"element") ? node->baseName() : node->text();
    return 1;
}

int XmlNode::LoadNodeAttributes(const XmlDomNodePtr& node, std::vector<CString>& names, std::vector<CString>& values)
{
    names.clear();
    values.clear();
    if (!node)
        return 0;
    const XmlDomNamedNodeMapPtr attributes = node->attributes();
    // A node without an attribute map is a success with both lists empty.
    if (!attributes)
        return 1;
    for (long index = 0; index < attributes->length(); ++index) {
        const XmlDomNodePtr attribute = attributes->item(index);
        const bool isAttribute = attribute && attribute->nodeType() == NODE_ATTRIBUTE;
        // An item that is not an attribute still adds an empty pair, so the same index keeps
        // meaning the same attribute in both lists.
        names.push_back(isAttribute ? attribute->nodeName() : CString());
        values.push_back(isAttribute ? attribute->text() : CString());
    }
    return 1;
}

void XmlNode::GetAtts(std::vector<CString>& names, std::vector<CString>& values) const
{
    names = m_attributeNames;
    values = m_attributeValues;
}

int XmlNode::GetAttValue(const CString& name, CString& value) const
{
    value = CString();
    for (size_t index = 0; index < m_attributeNames.size() && index < m_attributeValues.size(); ++index) {
        if (m_attributeNames[index] == name) {
            value = m_attributeValues[index];
            return 1;
        }
    }
    return 0;
}

int XmlNode::GetAttribute(const CString& name, CString& value)
{
    if (!IsElement())
        return 0;
    return m_node->getAttribute(name, value) ? 1 : 0;
}

int XmlNode::SetAttribute(const CString& name, const CString& value)
{
    if (!IsElement() || !m_node->setAttribute(name, value))
        return 0;
    // A temporary copy is passed because Create assigns m_node while its argument is a reference.
    return Create(XmlDomNodePtr(m_node));
}

int XmlNode::SetNodeName(const CString& text)
{
    if (!m_node || !m_node->put_text(text))
        return 0;
    return Create(XmlDomNodePtr(m_node));
}

int XmlNode::GetNumChildren() const
{
    if (!m_node)
        return 0;
    const XmlDomNodeListPtr children = m_node->childNodes();
    return children ? static_cast<int>(children->length()) : 0;
}

XmlDomNodePtr XmlNode::GetChildFromIndex(int index)
{
    if (!m_node || index < 0 || index >= GetNumChildren())
        return nullptr;
    return m_node->childNodes()->item(index);
}

int XmlNode::AddChildNodeFront(const CString& name, int type) { return CreateNode(name, type, 1) ? 1 : 0; }

int XmlNode::AddChildNodeBack(const CString& name, int type) { return CreateNode(name, type, 0) ? 1 : 0; }

XmlDomNodePtr XmlNode::CreateNode(const CString& name, int type, int front)
{
    if (!m_node)
        return nullptr;
    const XmlDomDocumentPtr document = m_node->ownerDocument();
    if (!document)
        return nullptr;
    const XmlDomNodePtr created =
        type == NODE_ELEMENT ? document->createElement(name) : document->createNode(type, name, CString());
    if (!created)
        return nullptr;
    const XmlDomNodePtr first = m_node->firstChild();
    // insertBefore needs a child to stand before, so a front insert into a childless node becomes
    // an append.
    const XmlDomNodePtr inserted =
        front && first ? m_node->insertBefore(created, first) : m_node->appendChild(created);
    return inserted ? created : nullptr;
}

int XmlNode::DeleteChildNodes()
{
    if (!m_node)
        return 0;
    // The count taken up front bounds the loop; the result then comes from counting again, so a
    // removal that failed midway gives 0.
    const int count = GetNumChildren();
    for (int removed = 0; removed < count; ++removed) {
        const XmlDomNodePtr first = m_node->firstChild();
        if (!first || !m_node->removeChild(first))
            break;
    }
    return GetNumChildren() == 0 ? 1 : 0;
}

} // namespace ImageMetaData
