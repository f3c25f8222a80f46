#pragma once
// Walks an XML document depth first and lets a subclass look at every node; loads documents
// from files or bytes and gives their XML text back as bytes.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/CString.h"
#include "platform/xml/XmlDom.h"
#include "src/metadata/ImageMetaDataApi.h"
#include "src/metadata/XmlNode.h"

namespace ImageMetaData {

class IMAGEMETADATA_API XmlParser {
public:
    XmlParser();
    virtual ~XmlParser();
    // Copies would share the cached wrappers.
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    // Walks the children of the node.
    virtual int Parse(const XmlDomNodePtr& node);
    // Parses XML bytes held in memory.
    virtual int Parse(const char* data, int length);
    // Parses a file whose extension is ".xml".
    virtual int Parse(const CString& path);
    // Loads the file into the document and walks it; with an empty path the document is taken
    // as already loaded.
    virtual int Parse(XmlDomDocumentPtr document, const CString& path);
    virtual int Format(XmlDomDocumentPtr document, std::vector<char>& out);
    virtual int Format(const char* data, int length, std::vector<char>& out);

    static XmlNode* CreateNode(const XmlDomNodePtr& node);
    XmlNode* GetNode(const XmlDomNodePtr& node);

protected:
    virtual int LoadEx(const XmlDomNodePtr& node);
    virtual int VisitNode(const XmlDomNodePtr& node);

    int m_descend = 1;

private:
    int ParseChildren(const XmlDomNodePtr& node);

    std::vector<std::unique_ptr<XmlNode>> m_nodes;
    std::unordered_map<const XmlDomNode*, XmlNode*> m_index;
};

} // namespace ImageMetaData
