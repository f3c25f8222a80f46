/*
 * Loads XML from bytes or a file and walks it depth first from the document element. LoadEx hands
 * a node to VisitNode and then lets ParseChildren call LoadEx for its children, so a subclass
 * steers the walk through VisitNode's result and m_descend. Wrappers from GetNode belong to the
 * parser and die with it.
 */
#include "src/metadata/XmlParser.h"

#include "src/metadata/TextConversion.h"

namespace ImageMetaData {

namespace {

// Walks nested deeper than this are refused, so hostile input cannot exhaust the stack.
constexpr int DeepestWalk = 256;
// Counted per thread and shared by the parsers on it, so a walk started from inside another walk's
// visit adds to the same depth.
thread_local int walkDepth = 0;

struct DepthGuard {
    DepthGuard() { ++walkDepth; }
    ~DepthGuard() { --walkDepth; }
};

} // namespace

XmlParser::XmlParser() = default;

XmlParser::~XmlParser() = default;

int XmlParser::Parse(const XmlDomNodePtr& node) { return ParseChildren(node); }

int XmlParser::ParseChildren(const XmlDomNodePtr& node)
{
    if (!node)
        return 0;
    DepthGuard depth;
    // The guard has already counted this call, so 256 nested calls pass and the 257th gives 0; its
    // destructor takes the count back on each return path.
    if (walkDepth > DeepestWalk)
        return 0;
    for (XmlDomNodePtr child = node->firstChild(); child; child = child->nextSibling()) {
        if (!LoadEx(child))
            return 0;
    }
    return 1;
}

int XmlParser::LoadEx(const XmlDomNodePtr& node)
{
    if (!VisitNode(node))
        return 0;
    // m_descend is read after the visit, so VisitNode can decide whether this node's children are
    // walked.
    return m_descend ? ParseChildren(node) : 1;
}

int XmlParser::VisitNode(const XmlDomNodePtr& node) { return node ? 1 : 0; }

int XmlParser::Parse(const char* data, int length)
{
    if (!data || length <= 0)
        return 0;
    XmlDomDocumentPtr document = XmlDomDocument::Create();
    if (!document || !document->LoadBytes(data, static_cast<size_t>(length)))
        return 0;
    return Parse(document, CString());
}

int XmlParser::Parse(const CString& path)
{
    if (path.GetLength() < 4)
        return 0;
    CString extension = path.Right(4);
    extension.MakeLower();
    if (!(extension == CString(u".xml")))
        return 0;
    XmlDomDocumentPtr document = XmlDomDocument::Create();
    if (!document)
        return 0;
    return Parse(document, path);
}

int XmlParser::Parse(XmlDomDocumentPtr document, const CString& path)
{
    if (!document || (!path.IsEmpty() && !document->Load(path)))
        return 0;
    const XmlDomNodePtr root = document->documentElement();
    if (!root)
        return 0;
    // The walk's result is not passed on: 1 means that the document was loaded and has a root,
    // even when a visit stopped early.
    LoadEx(root);
    return 1;
}

int XmlParser::Format(XmlDomDocumentPtr document, std::vector<char>& out)
{
    if (!document)
        return 0;
    const std::string text = ToUtf8(document->xml());
    out.assign(text.begin(), text.end());
    return 1;
}

int XmlParser::Format(const char* data, int length, std::vector<char>& out)
{
    XmlDomDocumentPtr document = XmlDomDocument::Create();
    if (!document || !data || length <= 0 || !document->LoadBytes(data, static_cast<size_t>(length)))
        return 0;
    return Format(document, out);
}

XmlNode* XmlParser::CreateNode(const XmlDomNodePtr& node)
{
    auto wrapper = std::make_unique<XmlNode>();
    if (!wrapper->Create(node))
        return nullptr;
    // Ownership goes to the caller; GetNode puts the pointer straight into a unique_ptr.
    return wrapper.release();
}

XmlNode* XmlParser::GetNode(const XmlDomNodePtr& node)
{
    if (!node)
        return nullptr;
    // The same node gives the same wrapper on later calls, found by the node's address.
    if (const auto found = m_index.find(node.get()); found != m_index.end())
        return found->second;
    std::unique_ptr<XmlNode> wrapper(CreateNode(node));
    if (!wrapper)
        return nullptr;
    XmlNode* result = wrapper.get();
    m_nodes.push_back(std::move(wrapper));
    m_index.emplace(node.get(), result);
    return result;
}

} // namespace ImageMetaData
