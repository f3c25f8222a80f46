/*
 * Pairs a DOM node with string copies of its details and lower-case twins of three of them, so
 * that callers can compare names without regard to case. Create comes first: before it the node is
 * null and the strings are empty. Apart from GetNumChildren, which counts, the int results are 1
 * for success and 0 for failure.
 */
#pragma once
// A cached view of one DOM node: its name, type text, prefix and attributes as strings, with
// the few edits the XMP writer makes.
#include <vector>

#include "platform/core/CString.h"
#include "platform/xml/XmlDom.h"
#include "src/metadata/ImageMetaDataApi.h"

namespace ImageMetaData {

class IMAGEMETADATA_API XmlNode {
public:
    XmlNode();
    virtual ~XmlNode();
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;

    int Create(const XmlDomNodePtr& node);

    void GetAtts(std::vector<CString>& names, std::vector<CString>& values) const;
    // Searches the cached attributes, comparing names with case; value is emptied first, so it is
    // empty when 0 comes back.
    int GetAttValue(const CString& name, CString& value) const;
    int GetAttribute(const CString& name, CString& value);
    int SetAttribute(const CString& name, const CString& value);
    int SetNodeName(const CString& text);
    int GetNumChildren() const;
    XmlDomNodePtr GetChildFromIndex(int index);
    int AddChildNodeFront(const CString& name, int type);
    int AddChildNodeBack(const CString& name, int type);
    int DeleteChildNodes();

    XmlDomNodePtr GetNode() const { return m_node; }
    const CString& GetNodeName() const { return m_name; }
    const CString& GetNodeNameType() const { return m_type; }
    const CString& GetNodePrefix() const { return m_prefix; }
    const CString& GetNodeNameLC() const { return m_nameLower; }
    const CString& GetNodeNameTypeLC() const { return m_typeLower; }
    const CString& GetNodePrefixLC() const { return m_prefixLower; }

protected:
    static int LoadNodeDetails(const XmlDomNodePtr& node, CString& name, CString& type, CString& prefix);
    static int LoadNodeAttributes(const XmlDomNodePtr& node, std::vector<CString>& names, std::vector<CString>& values);
    // A nonzero front puts the new node before the first child; the result is the new node, or
    // null when it could not be inserted.
    XmlDomNodePtr CreateNode(const CString& name, int type, int front);

private:
    bool IsElement() const { return m_node && m_node->nodeType() == NODE_ELEMENT; }

    XmlDomNodePtr m_node;
    CString m_name;
    CString m_type;
    CString m_prefix;
    CString m_nameLower;
    CString m_typeLower;
    CString m_prefixLower;
    // Parallel lists: the value of the name at an index stands at the same index below.
    std::vector<CString> m_attributeNames;
    std::vector<CString> m_attributeValues;
};

} // namespace ImageMetaData
