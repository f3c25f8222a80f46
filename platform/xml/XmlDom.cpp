/*
 * Implements the tree operations of the DOM: names and values, navigation, editing, cloning and
 * attribute access. Nodes link to each other through plain pointers, since the document owns them,
 * and Handle() turns such a pointer into the counted handle that callers receive. Inserting and
 * replacing first ask CanAdopt whether the move is allowed, then use Detach and InsertAt, which
 * keep m_parent, m_index and the child vector in step. An attribute has m_parent set too but sits
 * in m_attributes, so code that relies on m_index or m_children must first rule attributes out.
 */
#include "platform/xml/XmlDom.h"

#include "platform/xml/XmlName.h"

#include <algorithm>

namespace {

// The prefixes xml and xmlns are bound by the namespaces standard itself, so namespaceURI()
// answers them without a declaration in the document.
const char16_t kXmlNamespace[] = u"http://www.w3.org/XML/1998/namespace";
const char16_t kXmlnsNamespace[] = u"http://www.w3.org/2000/xmlns/";

// The result points into the given string and must not outlive it. "dc:title" gives "dc"; "title"
// gives an empty view, and so does a name that starts with a colon.
std::u16string_view PrefixOf(const std::u16string& name)
{
    const auto colon = name.find(u':');
    return colon == std::u16string::npos ? std::u16string_view() : std::u16string_view(name).substr(0, colon);
}

bool IsNamed(DOMNodeType type)
{
    return type == NODE_ELEMENT || type == NODE_ATTRIBUTE;
}

} // namespace

XmlDomNode::XmlDomNode(XmlDomDocument* document, DOMNodeType type, CString name, CString value)
    : m_document(document), m_type(type), m_name(std::move(name)), m_value(std::move(value))
{
}

XmlDomNode::~XmlDomNode() = default;

// The handle shares the document's reference count but points at this node, so no node has a count
// of its own. The document must already be held by a shared_ptr, or shared_from_this() throws.
XmlDomNodePtr XmlDomNode::Handle() const
{
    return XmlDomNodePtr(m_document->shared_from_this(), const_cast<XmlDomNode*>(this));
}

CString XmlDomNode::nodeTypeString() const
{
    switch (m_type) {
    case NODE_ELEMENT: return CString(u"element");
    case NODE_ATTRIBUTE: return CString(u"attribute");
    case NODE_TEXT: return CString(u"text");
    case NODE_CDATA_SECTION: return CString(u"cdatasection");
    case NODE_ENTITY_REFERENCE: return CString(u"entityreference");
    case NODE_ENTITY: return CString(u"entity");
    case NODE_PROCESSING_INSTRUCTION: return CString(u"processinginstruction");
    case NODE_COMMENT: return CString(u"comment");
    case NODE_DOCUMENT: return CString(u"document");
    case NODE_DOCUMENT_TYPE: return CString(u"documenttype");
    case NODE_DOCUMENT_FRAGMENT: return CString(u"documentfragment");
    case NODE_NOTATION: return CString(u"notation");
    default: return CString();
    }
}

CString XmlDomNode::nodeName() const
{
    switch (m_type) {
    case NODE_TEXT: return CString(u"#text");
    case NODE_CDATA_SECTION: return CString(u"#cdata-section");
    case NODE_COMMENT: return CString(u"#comment");
    case NODE_DOCUMENT: return CString(u"#document");
    case NODE_DOCUMENT_FRAGMENT: return CString(u"#document-fragment");
    default: return m_name;
    }
}

CString XmlDomNode::baseName() const
{
    if (!IsNamed(m_type) && m_type != NODE_PROCESSING_INSTRUCTION)
        return CString();
    const std::u16string& name = m_name.Str();
    const auto colon = name.find(u':');
    return colon == std::u16string::npos ? m_name : CString(name.substr(colon + 1));
}

CString XmlDomNode::prefix() const
{
    if (!IsNamed(m_type))
        return CString();
    return CString(std::u16string(PrefixOf(m_name.Str())));
}

// A namespace given at creation wins; otherwise the answer is looked up afresh on each call, so it
// can change when the node is moved or a declaration is edited.
CString XmlDomNode::namespaceURI() const
{
    if (!IsNamed(m_type))
        return CString();
    if (!m_namespaceURI.IsEmpty())
        return m_namespaceURI;
    const std::u16string& name = m_name.Str();
    const std::u16string_view prefix = PrefixOf(name);
    if (m_type == NODE_ATTRIBUTE) {
        // This test must come before the one for an empty prefix: a plain "xmlns" attribute has no
        // prefix either and would otherwise be reported as being in no namespace.
        if (name == u"xmlns" || prefix == u"xmlns")
            return CString(kXmlnsNamespace);
        if (prefix.empty())
            return CString();  // unprefixed attributes are in no namespace
    }
    if (prefix == u"xml")
        return CString(kXmlNamespace);
    // For "dc:title" the attribute sought is "xmlns:dc"; for an unprefixed element it is "xmlns".
    const std::u16string declaration = prefix.empty() ? std::u16string(u"xmlns") : u"xmlns:" + std::u16string(prefix);
    // The nearest declaration wins, even one with an empty value, so xmlns="" on an inner element
    // hides an outer default. An attribute starts at the element that holds it; without one the
    // loop does not run and the result is empty.
    for (const XmlDomNode* scope = m_type == NODE_ATTRIBUTE ? m_parent : this; scope; scope = scope->m_parent) {
        if (const XmlDomNode* attribute = scope->FindAttribute(CString(declaration)))
            return attribute->m_value;
    }
    return CString();
}

CString XmlDomNode::nodeValue() const
{
    return CanHaveChildren() ? CString() : m_value;
}

bool XmlDomNode::put_nodeValue(const CString& value)
{
    if (CanHaveChildren())
        return false;
    m_value = value;
    return true;
}

// Comments and processing instructions add nothing. The recursion goes as deep as the elements are
// nested.
void XmlDomNode::AppendText(std::u16string& out) const
{
    for (const XmlDomNode* child : m_children) {
        if (child->m_type == NODE_TEXT || child->m_type == NODE_CDATA_SECTION)
            out += child->m_value.Str();
        else if (child->m_type == NODE_ELEMENT)
            child->AppendText(out);
    }
}

CString XmlDomNode::text() const
{
    if (!CanHaveChildren())
        return m_value;
    std::u16string out;
    AppendText(out);
    return CString(out);
}

// Attributes, text and the other childless nodes just take the new value; a document refuses.
bool XmlDomNode::put_text(const CString& text)
{
    if (m_type == NODE_DOCUMENT)
        return false;
    if (m_type != NODE_ELEMENT)
        return put_nodeValue(text);
    // Taking children from the back leaves no later siblings to renumber. The removed nodes stay
    // owned by the document, so handles to them remain valid.
    while (!m_children.empty())
        m_children.back()->Detach();
    // Empty text leaves the element with no children rather than with an empty text node.
    if (!text.IsEmpty())
        InsertAt(0, m_document->NewNode(NODE_TEXT, CString(), text));
    return true;
}

XmlDomNodePtr XmlDomNode::parentNode() const
{
    return m_type == NODE_ATTRIBUTE || !m_parent ? nullptr : m_parent->Handle();
}

XmlDomNodePtr XmlDomNode::firstChild() const
{
    return m_children.empty() ? nullptr : m_children.front()->Handle();
}

XmlDomNodePtr XmlDomNode::lastChild() const
{
    return m_children.empty() ? nullptr : m_children.back()->Handle();
}

// Restores the rule that m_children[i]->m_index equals i, for the positions from the given one on.
// Every change to m_children has to be followed by this unless it only drops the last child.
void XmlDomNode::Renumber(std::size_t from)
{
    for (std::size_t i = from; i < m_children.size(); ++i)
        m_children[i]->m_index = i;
}

XmlDomNode* XmlDomNode::Sibling(int offset) const
{
    // An attribute's m_index is not a position among its element's children, so it must not be
    // used to look up a sibling.
    if (!m_parent || m_type == NODE_ATTRIBUTE)
        return nullptr;
    const auto& siblings = m_parent->m_children;
    // For the first child, 0 plus -1 becomes the largest size_t, which fails the range test below
    // and gives null, just as running past the last child does.
    const std::size_t index = m_index + static_cast<std::size_t>(offset);  // wraps below 0
    return index < siblings.size() ? siblings[index] : nullptr;
}

XmlDomNodePtr XmlDomNode::nextSibling() const
{
    const XmlDomNode* sibling = Sibling(1);
    return sibling ? sibling->Handle() : nullptr;
}

XmlDomNodePtr XmlDomNode::previousSibling() const
{
    const XmlDomNode* sibling = Sibling(-1);
    return sibling ? sibling->Handle() : nullptr;
}

XmlDomDocumentPtr XmlDomNode::ownerDocument() const
{
    return m_document->shared_from_this();
}

XmlDomNodeListPtr XmlDomNode::childNodes() const
{
    return std::make_shared<XmlDomNodeList>(Handle());
}

XmlDomNamedNodeMapPtr XmlDomNode::attributes() const
{
    return m_type == NODE_ELEMENT ? std::make_shared<XmlDomNamedNodeMap>(Handle()) : nullptr;
}

// Checks a move without changing anything, so a refused edit leaves both places as they were. The
// replacing argument is the child about to be removed, or null for a plain insertion.
bool XmlDomNode::CanAdopt(const XmlDomNode* child, const XmlDomNode* replacing) const
{
    if (!child || child->m_document != m_document || !CanHaveChildren())
        return false;
    switch (child->m_type) {
    case NODE_ELEMENT:
        // A document holds one element at most.
        if (m_type == NODE_DOCUMENT) {
            for (const XmlDomNode* existing : m_children) {
                // The child itself is not counted, so the root element can be moved among the
                // document's comments, and the element being replaced is not counted because it
                // makes room for the new one.
                if (existing->m_type == NODE_ELEMENT && existing != child && existing != replacing)
                    return false;
            }
        }
        break;
    case NODE_TEXT:
    case NODE_CDATA_SECTION:
        if (m_type == NODE_DOCUMENT)
            return false;
        break;
    case NODE_COMMENT:
    case NODE_PROCESSING_INSTRUCTION:
        break;
    default:
        return false;
    }
    // Putting a node below itself would make a cycle, and the recursive walks over the tree would
    // not end.
    for (const XmlDomNode* ancestor = this; ancestor; ancestor = ancestor->m_parent) {
        if (ancestor == child)
            return false;
    }
    return true;
}

// Leaves the node without a parent but still owned by the document, ready to be inserted again.
// Does nothing for a node that has no parent.
void XmlDomNode::Detach()
{
    if (!m_parent)
        return;
    if (m_type == NODE_ATTRIBUTE) {
        auto& attributes = m_parent->m_attributes;
        attributes.erase(std::find(attributes.begin(), attributes.end(), this));
    } else {
        m_parent->m_children.erase(m_parent->m_children.begin() + static_cast<std::ptrdiff_t>(m_index));
        // After the erase the next sibling sits at the old m_index, so numbering restarts there:
        // with A, B, C, detaching B moves C from 2 to 1.
        m_parent->Renumber(m_index);
    }
    m_parent = nullptr;
}

// Makes no checks: the index must be at most the number of children, and the child must already be
// detached, or it would stay listed under its old parent as well.
void XmlDomNode::InsertAt(std::size_t index, XmlDomNode* child)
{
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->m_parent = this;
    Renumber(index);
}

XmlDomNodePtr XmlDomNode::appendChild(const XmlDomNodePtr& newChild)
{
    return insertBefore(newChild, nullptr);
}

// A null refChild means append.
XmlDomNodePtr XmlDomNode::insertBefore(const XmlDomNodePtr& newChild, const XmlDomNodePtr& refChild)
{
    if (refChild && (refChild->m_parent != this || refChild->m_type == NODE_ATTRIBUTE))
        return nullptr;
    // A node placed before itself stays where it is. Two null handles also compare equal, so
    // appending null returns null here.
    if (refChild == newChild)
        return newChild;
    if (!CanAdopt(newChild.get(), nullptr))
        return nullptr;
    // Detach first and read the index afterwards, because both may share this parent. With A, B,
    // C, putting A before C moves C to index 1, and inserting there gives B, A, C; the earlier
    // index 2 would put A after C.
    newChild->Detach();
    InsertAt(refChild ? refChild->m_index : m_children.size(), newChild.get());
    return newChild;
}

XmlDomNodePtr XmlDomNode::removeChild(const XmlDomNodePtr& oldChild)
{
    if (!oldChild || oldChild->m_parent != this || oldChild->m_type == NODE_ATTRIBUTE)
        return nullptr;
    oldChild->Detach();
    return oldChild;
}

XmlDomNodePtr XmlDomNode::replaceChild(const XmlDomNodePtr& newChild, const XmlDomNodePtr& oldChild)
{
    if (!oldChild || oldChild->m_parent != this || oldChild->m_type == NODE_ATTRIBUTE)
        return nullptr;
    if (newChild == oldChild)
        return oldChild;
    if (!CanAdopt(newChild.get(), oldChild.get()))
        return nullptr;
    // The order matters as in insertBefore: with A, B, C, replacing C by A first shifts C to index
    // 1, and A then goes in at 1, giving B, A.
    newChild->Detach();
    const std::size_t index = oldChild->m_index;
    oldChild->Detach();
    InsertAt(index, newChild.get());
    return oldChild;
}

// Copies the node into the same document and appends it to parent, or leaves it loose when parent
// is null. A loose copy without a namespace of its own resolves prefixes only from declarations it
// carries, until it is inserted somewhere.
XmlDomNode* XmlDomNode::CloneInto(XmlDomNode* parent, bool deep) const
{
    XmlDomNode* copy = m_document->NewNode(m_type, m_name, m_value);
    copy->m_namespaceURI = m_namespaceURI;
    for (const XmlDomNode* attribute : m_attributes) {
        // The attribute is cloned with no parent and linked by hand, since passing the element as
        // parent would put it among the children.
        XmlDomNode* attributeCopy = attribute->CloneInto(nullptr, false);
        attributeCopy->m_parent = copy;
        copy->m_attributes.push_back(attributeCopy);
    }
    if (deep) {
        for (const XmlDomNode* child : m_children)
            child->CloneInto(copy, true);
    }
    if (parent)
        parent->InsertAt(parent->m_children.size(), copy);
    return copy;
}

XmlDomNodePtr XmlDomNode::cloneNode(bool deep) const
{
    if (m_type == NODE_DOCUMENT)
        return nullptr;
    return CloneInto(nullptr, deep)->Handle();
}

// Compares qualified names as written, so two prefixes bound to the same namespace still name
// different attributes.
XmlDomNode* XmlDomNode::FindAttribute(const CString& name) const
{
    for (XmlDomNode* attribute : m_attributes) {
        if (attribute->m_name.Str() == name.Str())
            return attribute;
    }
    return nullptr;
}

// On failure the caller's value is left untouched.
bool XmlDomNode::getAttribute(const CString& name, CString& value) const
{
    const XmlDomNode* attribute = m_type == NODE_ELEMENT ? FindAttribute(name) : nullptr;
    if (!attribute)
        return false;
    value = attribute->m_value;
    return true;
}

XmlDomNodePtr XmlDomNode::getAttributeNode(const CString& name) const
{
    const XmlDomNode* attribute = m_type == NODE_ELEMENT ? FindAttribute(name) : nullptr;
    return attribute ? attribute->Handle() : nullptr;
}

bool XmlDomNode::setAttribute(const CString& name, const CString& value)
{
    if (m_type != NODE_ELEMENT || !XmlName::IsValid(name.Str()))
        return false;
    // Changing the node in place keeps its position and lets handles already taken to it see the
    // new value.
    if (XmlDomNode* attribute = FindAttribute(name)) {
        attribute->m_value = value;
        return true;
    }
    XmlDomNode* attribute = m_document->NewNode(NODE_ATTRIBUTE, name, value);
    attribute->m_parent = this;
    m_attributes.push_back(attribute);
    return true;
}

bool XmlDomNode::removeAttribute(const CString& name)
{
    XmlDomNode* attribute = m_type == NODE_ELEMENT ? FindAttribute(name) : nullptr;
    if (attribute)
        attribute->Detach();
    return attribute != nullptr;
}

long XmlDomNodeList::length() const
{
    return static_cast<long>(m_owner->m_children.size());
}

XmlDomNodePtr XmlDomNodeList::item(long index) const
{
    const auto& children = m_owner->m_children;
    if (index < 0 || static_cast<std::size_t>(index) >= children.size())
        return nullptr;
    return children[static_cast<std::size_t>(index)]->Handle();
}

long XmlDomNamedNodeMap::length() const
{
    return static_cast<long>(m_owner->m_attributes.size());
}

XmlDomNodePtr XmlDomNamedNodeMap::item(long index) const
{
    const auto& attributes = m_owner->m_attributes;
    if (index < 0 || static_cast<std::size_t>(index) >= attributes.size())
        return nullptr;
    return attributes[static_cast<std::size_t>(index)]->Handle();
}

XmlDomNodePtr XmlDomNamedNodeMap::getNamedItem(const CString& name) const
{
    return m_owner->getAttributeNode(name);
}

// An attribute held by another element is refused and must be removed from there first; one
// already held by this element is returned unchanged.
XmlDomNodePtr XmlDomNamedNodeMap::setNamedItem(const XmlDomNodePtr& attribute)
{
    if (!attribute || attribute->m_type != NODE_ATTRIBUTE || attribute->m_document != m_owner->m_document
        || (attribute->m_parent && attribute->m_parent != m_owner.get()))
        return nullptr;
    if (attribute->m_parent == m_owner.get())
        return attribute;
    auto& attributes = m_owner->m_attributes;
    // The new node takes over the position of the one it replaces, which is left without an
    // element and can be used again.
    if (XmlDomNode* existing = m_owner->FindAttribute(attribute->m_name)) {
        *std::find(attributes.begin(), attributes.end(), existing) = attribute.get();
        existing->m_parent = nullptr;
    } else {
        attributes.push_back(attribute.get());
    }
    attribute->m_parent = m_owner.get();
    return attribute;
}

XmlDomNodePtr XmlDomNamedNodeMap::removeNamedItem(const CString& name)
{
    XmlDomNodePtr attribute = m_owner->getAttributeNode(name);
    if (attribute)
        attribute->Detach();
    return attribute;
}
