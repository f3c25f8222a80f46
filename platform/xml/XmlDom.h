#pragma once
// The XML document object model the program walks and edits: documents, elements, attributes,
// text, CDATA sections, comments and processing instructions, with the member names and
// semantics of the Windows DOM the program was written against. Parsing is done by libxml2
// (no network, no external entities, no DTD loading, bounded size); serialising is our own.
//
// Nodes are reached through counted handles (XmlDomNodePtr). Every node belongs to one
// document and every handle keeps that whole document alive, so a handle taken during a walk
// stays valid, and the same node always gives the same pointer value.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <cstddef>
#include <memory>
#include <vector>

enum DOMNodeType {
    NODE_INVALID = 0,
    NODE_ELEMENT = 1,
    NODE_ATTRIBUTE = 2,
    NODE_TEXT = 3,
    NODE_CDATA_SECTION = 4,
    NODE_ENTITY_REFERENCE = 5,
    NODE_ENTITY = 6,
    NODE_PROCESSING_INSTRUCTION = 7,
    NODE_COMMENT = 8,
    NODE_DOCUMENT = 9,
    NODE_DOCUMENT_TYPE = 10,
    NODE_DOCUMENT_FRAGMENT = 11,
    NODE_NOTATION = 12
};

class XmlDomNode;
class XmlDomDocument;
class XmlDomNodeList;
class XmlDomNamedNodeMap;
using XmlDomNodePtr = std::shared_ptr<XmlDomNode>;
using XmlDomDocumentPtr = std::shared_ptr<XmlDomDocument>;
using XmlDomNodeListPtr = std::shared_ptr<XmlDomNodeList>;
using XmlDomNamedNodeMapPtr = std::shared_ptr<XmlDomNamedNodeMap>;

// Why the last load failed: errorCode 0 means it did not.
struct XmlDomParseError {
    long errorCode = 0;
    CString reason;
    long line = 0;
    long linepos = 0;
};

// One node of a document. Operations that do not apply to the node's type fail: they return
// false, a null handle or an empty string.
class XmlDomNode {
public:
    virtual ~XmlDomNode();
    XmlDomNode(const XmlDomNode&) = delete;
    XmlDomNode& operator=(const XmlDomNode&) = delete;

    DOMNodeType nodeType() const { return m_type; }
    // "element", "attribute", "text", "cdatasection", "processinginstruction", "comment", "document".
    CString nodeTypeString() const;
    // The qualified name of an element or attribute, the target of a processing instruction,
    // "#text", "#cdata-section", "#comment" or "#document" for the others.
    CString nodeName() const;
    // The name without its prefix ("title" of "dc:title"); empty for unnamed nodes.
    CString baseName() const;
    // The prefix of the name ("dc" of "dc:title"), empty when it has none.
    CString prefix() const;
    // The namespace the node's prefix is bound to, from the declarations in scope (or the one
    // given to createNode).
    CString namespaceURI() const;

    // The value of an attribute, text, CDATA section, comment or processing instruction;
    // empty for elements and documents, whose value cannot be set.
    CString nodeValue() const;
    bool put_nodeValue(const CString& value);
    // For elements and documents the text of all descendant text and CDATA nodes in document
    // order; for the other nodes their value. Setting it on an element replaces all its
    // content by one text node.
    CString text() const;
    bool put_text(const CString& text);
    // The node and its descendants as XML text. Characters that XML 1.0 does not allow are
    // left out.
    CString xml() const;

    XmlDomNodePtr parentNode() const;
    XmlDomNodePtr firstChild() const;
    XmlDomNodePtr lastChild() const;
    XmlDomNodePtr nextSibling() const;
    XmlDomNodePtr previousSibling() const;
    XmlDomDocumentPtr ownerDocument() const;
    XmlDomNodeListPtr childNodes() const;
    bool hasChildNodes() const { return !m_children.empty(); }
    // The attributes of an element (namespace declarations among them, in document order);
    // null for every other node.
    XmlDomNamedNodeMapPtr attributes() const;

    // Tree editing. The new child must belong to the same document and must not be this node
    // or one of its ancestors; a child that has a parent is first taken from it. Each returns
    // the node inserted or removed, null on failure.
    XmlDomNodePtr appendChild(const XmlDomNodePtr& newChild);
    XmlDomNodePtr insertBefore(const XmlDomNodePtr& newChild, const XmlDomNodePtr& refChild);
    XmlDomNodePtr removeChild(const XmlDomNodePtr& oldChild);
    XmlDomNodePtr replaceChild(const XmlDomNodePtr& newChild, const XmlDomNodePtr& oldChild);
    // A copy without a parent; an element's attributes are always copied, its children when
    // deep is true. Documents are not cloned.
    XmlDomNodePtr cloneNode(bool deep) const;

    // Attributes of an element by qualified name. getAttribute fails when the attribute is
    // absent; setAttribute changes an existing attribute in place or appends a new one.
    bool getAttribute(const CString& name, CString& value) const;
    bool setAttribute(const CString& name, const CString& value);
    bool removeAttribute(const CString& name);
    XmlDomNodePtr getAttributeNode(const CString& name) const;

protected:
    XmlDomNode(XmlDomDocument* document, DOMNodeType type, CString name, CString value);
    XmlDomNodePtr Handle() const;

private:
    friend class XmlDomDocument;
    friend class XmlDomNodeList;
    friend class XmlDomNamedNodeMap;
    friend class XmlDomBuilder;
    friend class XmlDomWriter;

    bool CanHaveChildren() const { return m_type == NODE_ELEMENT || m_type == NODE_DOCUMENT; }
    bool CanAdopt(const XmlDomNode* child, const XmlDomNode* replacing) const;
    void Detach();
    void InsertAt(std::size_t index, XmlDomNode* child);
    void Renumber(std::size_t from);
    XmlDomNode* FindAttribute(const CString& name) const;
    XmlDomNode* Sibling(int offset) const;
    void AppendText(std::u16string& out) const;
    XmlDomNode* CloneInto(XmlDomNode* parent, bool deep) const;

    XmlDomDocument* m_document;
    DOMNodeType m_type;
    CString m_name;          // qualified name, or the target of a processing instruction
    CString m_value;         // value of everything but elements and documents
    CString m_namespaceURI;  // given at creation; otherwise resolved from the declarations in scope
    XmlDomNode* m_parent = nullptr;  // for an attribute, the element that holds it
    std::size_t m_index = 0;         // position among the parent's children
    std::vector<XmlDomNode*> m_children;
    std::vector<XmlDomNode*> m_attributes;
};

// A live view of a node's children.
class XmlDomNodeList {
public:
    explicit XmlDomNodeList(XmlDomNodePtr owner) : m_owner(std::move(owner)) {}
    long length() const;
    // Null when the index is outside 0 .. length - 1.
    XmlDomNodePtr item(long index) const;

private:
    XmlDomNodePtr m_owner;
};

// A live view of an element's attributes, in document order.
class XmlDomNamedNodeMap {
public:
    explicit XmlDomNamedNodeMap(XmlDomNodePtr owner) : m_owner(std::move(owner)) {}
    long length() const;
    XmlDomNodePtr item(long index) const;
    XmlDomNodePtr getNamedItem(const CString& name) const;
    // Adds an attribute node without an element, or replaces the one of the same name;
    // returns the node added.
    XmlDomNodePtr setNamedItem(const XmlDomNodePtr& attribute);
    XmlDomNodePtr removeNamedItem(const CString& name);

private:
    XmlDomNodePtr m_owner;
};

// A whole document: the node factory, the loader and the saver.
class XmlDomDocument : public XmlDomNode, public std::enable_shared_from_this<XmlDomDocument> {
public:
    // Files and texts larger than this, or holding more nodes than kMaxParsedNodes, are refused.
    static constexpr std::size_t kMaxInputBytes = 64u * 1024u * 1024u;
    static constexpr std::size_t kMaxParsedNodes = 2u * 1000u * 1000u;

    static XmlDomDocumentPtr Create();
    ~XmlDomDocument() override;

    // Each load first empties the document. On failure the document stays empty and
    // parseError() says why.
    bool Load(const CString& path);
    bool LoadXml(const CString& text);
    // Bytes as a file holds them: the byte-order mark and the XML declaration give the encoding.
    bool LoadBytes(const void* data, std::size_t length);
    const XmlDomParseError& parseError() const { return m_parseError; }

    // Writes the document as UTF-8 through a temporary file in the same folder that replaces
    // the old file only once it is complete on disk.
    bool save(const CString& path) const;

    XmlDomNodePtr documentElement() const;

    // Factories: the new node belongs to this document and has no parent yet. Names must be
    // XML names; null on failure.
    XmlDomNodePtr createElement(const CString& tagName);
    XmlDomNodePtr createAttribute(const CString& name);
    XmlDomNodePtr createTextNode(const CString& data);
    XmlDomNodePtr createCDATASection(const CString& data);
    XmlDomNodePtr createComment(const CString& data);
    XmlDomNodePtr createProcessingInstruction(const CString& target, const CString& data);
    // Types NODE_ELEMENT, NODE_ATTRIBUTE, NODE_TEXT, NODE_CDATA_SECTION,
    // NODE_PROCESSING_INSTRUCTION and NODE_COMMENT; the name is ignored for text, CDATA and
    // comments.
    XmlDomNodePtr createNode(int type, const CString& name, const CString& namespaceURI);

private:
    friend class XmlDomNode;
    friend class XmlDomBuilder;
    struct Token {};

public:
    explicit XmlDomDocument(Token);

private:
    XmlDomNode* NewNode(DOMNodeType type, CString name, CString value);
    void Clear();
    bool Parse(const char* data, std::size_t length, bool textIsUtf8);
    void Fail(long code, const CString& reason, long line = 0, long linepos = 0);

    // Nodes live as long as the document, so handles to detached nodes stay valid.
    std::vector<std::unique_ptr<XmlDomNode>> m_nodes;
    XmlDomParseError m_parseError;
};
