/*
 * Rewrites six properties of an XMP packet to the values given by the setters and turns the result
 * into UTF-8 bytes. Parse loads the document and walks it; VisitNode replaces the values it meets
 * in place and sets a bit for each in m_written. ValidateXmpDoc then accepts the document or swaps
 * it for a bare packet, and the Create functions add the properties whose bit is still clear.
 * GetXmp makes text of the document, adds line breaks and padding, and leaves the bytes in
 * m_modifiedXmp. The walk has to come before the Create functions, because its bits decide which
 * of them run.
 */
#include "src/metadata/XmpSaver.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "src/metadata/TextConversion.h"
#include "src/metadata/XmpNodeNames.h"

namespace ImageMetaData {

namespace {

// One bit per property, so WrittenAll is their sum: 1 + 2 + 4 + 8 + 16 + 32 = 63 = 0x3F. A further
// property needs its own bit, a wider WrittenAll and a row in the table in Parse, or it is never
// added to a packet that lacks it.
enum Written { WrittenSubject = 0x01, WrittenTags = 0x02, WrittenNotes = 0x04, WrittenRating = 0x08,
               WrittenAuthors = 0x10, WrittenTitle = 0x20, WrittenAll = 0x3F };

const char16_t RdfNamespace[] = u"http://www.w3.org/1999/02/22-rdf-syntax-ns#";
const char16_t DublinCoreNamespace[] = u"http://purl.org/dc/elements/1.1/";
const char16_t AlbumNamespace[] = u"http://ns.adobe.com/album/1.0/";
const char16_t XmpBasicNamespace[] = u"http://ns.adobe.com/xap/1.0/";
const char16_t HeaderData[] = u"begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"";
// The value w marks the packet as writable in place, which is the use of the padding put before
// this trailer.
const char16_t TrailerData[] = u"end=\"w\"";

// Looks for the declaration on the description itself and ignores the URI it is bound to. A prefix
// declared higher up, say on rdf:RDF, does not count, and the caller then appends a description of
// its own. The names tested are lower case while CreateDescription writes rdf:Description, so this
// relies on Named ignoring case.
bool DescriptionDeclaring(const XmlNode* node, const char16_t* declaration)
{
    CString value;
    return Named(node, u"rdf", u"description") && node->GetAttValue(CString(declaration), value);
}

CString RatingText(int rating)
{
    CString text;
    text.Format(u"%li", static_cast<long>(rating));
    return text;
}

XmlDomNodePtr NewProcessingInstruction(const XmlDomDocumentPtr& document, const char16_t* data)
{
    return document->createProcessingInstruction(CString(u"xpacket"), CString(data));
}

} // namespace

XmpSaver::XmpSaver() = default;

XmpSaver::~XmpSaver() = default;

// Left empty so that text met in the walk cannot replace the values given by the setters, which
// live in the same fields the parser fills.
void XmpSaver::SaveValue(XmlNode*) {}

int XmpSaver::Parse(const char* data, int length)
{
    XmlDomDocumentPtr document = XmlDomDocument::Create();
    if (!document)
        return 0;
    // A packet that does not load leaves the document empty, and a new packet is built.
    if (data && length > 0)
        document->LoadBytes(data, static_cast<size_t>(length));
    // The empty path tells the other overload that there is nothing more to load.
    return Parse(document, CString());
}

// The pointer is held by value: when ValidateXmpDoc swaps in a new packet, the caller's pointer
// still names the old document. The result is therefore to be taken from GetModifiedXmp.
int XmpSaver::Parse(XmlDomDocumentPtr document, const CString& path)
{
    if (!document)
        return 0;
    if (!path.IsEmpty())
        document->Load(path);
    // Updates in place what the packet already has. An empty document has no root, so nothing is
    // walked and no bit is set.
    if (const XmlDomNodePtr root = document->documentElement())
        LoadEx(root);
    if (!ValidateXmpDoc(document))
        return 0;
    // The order of the rows is the order in which missing properties are appended. Empty values
    // are not skipped: with no authors an empty rdf:Seq is still created, and a rating of 0 is
    // written as 0. The first failure ends Parse before GetXmp, so m_modifiedXmp keeps what it
    // held.
    if (m_written != WrittenAll) {
        const std::pair<int, int (XmpSaver::*)(const XmlDomDocumentPtr&)> additions[] = {
            {WrittenAuthors, &XmpSaver::CreateAuthors}, {WrittenTitle, &XmpSaver::CreateTitle},
            {WrittenSubject, &XmpSaver::CreateSubject}, {WrittenTags, &XmpSaver::CreateTags},
            {WrittenNotes, &XmpSaver::CreateNotes},     {WrittenRating, &XmpSaver::CreateRating}};
        for (const auto& [flag, create] : additions) {
            if (!(m_written & flag) && !(this->*create)(document))
                return 0;
        }
    }
    return GetXmp(document);
}

int XmpSaver::Format(XmlDomDocumentPtr document, std::vector<char>& out)
{
    if (!ValidateXmpDoc(document) || !XmlParser::Format(document, out))
        return 0;
    ValidateXmp(out);
    return 1;
}

// Writes according to the state left by the nodes before this one, then hands the node to the
// parser, which moves the state on. With the parser called first, the node would be tested against
// the state meant for the next one.
int XmpSaver::VisitNode(const XmlDomNodePtr& node)
{
    XmlNode* wrapper = GetNode(node);
    if (!wrapper)
        return 0;
    // Has to precede the switch: a property that ended without a value would otherwise keep its
    // state in force, and a container or item of a later property could receive its text.
    EndWaitOutsideProperty(node);
    switch (m_state) {
    case Idle:
        // Notes and rating are plain text directly in their element, so they are written as soon
        // as it is met. The other four properties sit in a container or item further down and are
        // written in a later state.
        if (NotesNode(wrapper)) {
            m_written |= WrittenNotes;
            SetFirstText(node, m_notes);
        }
        if (RatingNode(wrapper)) {
            m_written |= WrittenRating;
            SetFirstText(node, RatingText(m_rating));
        }
        EncodeRdfDescriptionAtts(wrapper);
        break;
    case AuthorsSeq:
        // The whole list is replaced at its container, so old and new counts need not match: three
        // old authors and one new one leave a single rdf:li.
        if (AuthorsSeqNode(wrapper, m_state, 1)) {
            m_written |= WrittenAuthors;
            WriteItems(node, m_authors);
        }
        break;
    case TitleAltLi:
        // Just the text below the rdf:li changes; attributes of the item, such as its language,
        // stay.
        if (TitleAltLiNode(wrapper, m_state, 1)) {
            m_written |= WrittenTitle;
            SetFirstText(node, m_title);
        }
        break;
    case SubjectAltLi:
        if (SubjectAltLiNode(wrapper, m_state, 1)) {
            m_written |= WrittenSubject;
            SetFirstText(node, m_subject);
        }
        break;
    case TagsBag:
        if (TagsBagNode(wrapper, m_state, 1)) {
            m_written |= WrittenTags;
            WriteItems(node, m_tags);
        }
        break;
    default:
        break;
    }
    return XmpParser::VisitNode(node);
}

// Sets the text of the element's first child, or of a new text node when it has none.
int XmpSaver::SetFirstText(const XmlDomNodePtr& element, const CString& text)
{
    XmlNode* wrapper = GetNode(element);
    if (!wrapper)
        return 0;
    // An empty element has no child to carry the text, so it first gets an empty text node.
    // Children after the first are left alone, unlike in SetOnlyText.
    if (wrapper->GetNumChildren() == 0 && !wrapper->AddChildNodeBack(CString(), NODE_TEXT))
        return 0;
    // SetNodeName sets the content of a text node here, despite its name.
    XmlNode* first = GetNode(element->firstChild());
    return first && first->SetNodeName(text) ? 1 : 0;
}

// Makes one text node holding the text the element's whole content.
int XmpSaver::SetOnlyText(const XmlDomNodePtr& element, const CString& text)
{
    XmlNode* wrapper = GetNode(element);
    // The chain stops at the first failure, so the text node is added only after the old children
    // are gone, and firstChild below is the new node.
    if (!wrapper || !wrapper->DeleteChildNodes() || !wrapper->AddChildNodeBack(CString(), NODE_TEXT))
        return 0;
    XmlNode* child = GetNode(element->firstChild());
    return child && child->SetNodeName(text) ? 1 : 0;
}

// Clears the container and appends one rdf:li with a text node per item, in vector order, keeping
// duplicates and empty strings. The tags sea and sun give two rdf:li elements; an empty vector
// leaves an empty container and still returns 1. A failure midway returns 0 and leaves the items
// written so far.
int XmpSaver::WriteItems(const XmlDomNodePtr& container, const std::vector<CString>& items)
{
    XmlNode* wrapper = GetNode(container);
    if (!wrapper || !wrapper->DeleteChildNodes())
        return 0;
    for (const CString& item : items) {
        if (!wrapper->AddChildNodeBack(CString(u"rdf:li"), NODE_ELEMENT))
            return 0;
        XmlNode* entry = GetNode(container->lastChild());
        if (!entry || !entry->AddChildNodeBack(CString(), NODE_TEXT))
            return 0;
        if (entry->GetNumChildren() == 1) {
            XmlNode* text = GetNode(entry->GetChildFromIndex(0));
            if (!text || !text->SetNodeName(item))
                return 0;
        }
    }
    return 1;
}

void XmpSaver::EncodeRdfDescriptionAtts(XmlNode* node)
{
    // Covers the short form in which a property is an attribute of the description instead of a
    // child element. Setting it under the name it was found by keeps the packet's own prefix: a
    // rating attribute of 3 with m_rating at 5 becomes 5, and the set bit keeps CreateRating from
    // adding an element beside it.
    ForEachDescriptionAttribute(node, [this, node](const CString& name, const CString& value) {
        if (RatingAttribute(name, value)) {
            node->SetAttribute(name, RatingText(m_rating));
            m_written |= WrittenRating;
        } else if (NotesAttribute(name, value)) {
            node->SetAttribute(name, m_notes);
            m_written |= WrittenNotes;
        }
    });
}

// These three names are the roots accepted for an existing packet. A document with another root,
// even rdf:RDF itself, is replaced in ValidateXmpDoc.
int XmpSaver::XmpMetaNode(const XmlNode* node)
{
    return Named(node, u"x", u"xmpmeta") || Named(node, u"xmp", u"xmpmeta") || Named(node, u"x", u"xapmeta") ? 1 : 0;
}

int XmpSaver::RdfNode(const XmlNode* node) { return Named(node, u"rdf", u"rdf") ? 1 : 0; }
int XmpSaver::DcNode(const XmlNode* node) { return DescriptionDeclaring(node, u"xmlns:dc") ? 1 : 0; }
int XmpSaver::AdobeNode(const XmlNode* node) { return DescriptionDeclaring(node, u"xmlns:album") ? 1 : 0; }
int XmpSaver::XmpNode(const XmlNode* node) { return DescriptionDeclaring(node, u"xmlns:xmp") ? 1 : 0; }

// Keeps the document when its root is a meta element whose very first child is rdf:RDF; otherwise
// builds a packet of header, meta element with an empty rdf:RDF, and trailer. The kept document
// must also pass ValidateProcessingInstructions, and failing there returns 0 instead of building a
// new packet.
int XmpSaver::ValidateXmpDoc(XmlDomDocumentPtr& document)
{
    if (!document)
        return 0;
    XmlNode root, first;
    const XmlDomNodePtr element = document->documentElement();
    if (element && root.Create(element) && XmpMetaNode(&root) && element->firstChild()
        && first.Create(element->firstChild()) && RdfNode(&first))
        return ValidateProcessingInstructions(document);

    XmlDomDocumentPtr created = XmlDomDocument::Create();
    if (!created)
        return 0;
    const XmlDomNodePtr header = NewProcessingInstruction(created, HeaderData);
    const XmlDomNodePtr meta = created->createElement(CString(u"x:xmpmeta"));
    const XmlDomNodePtr rdf = created->createElement(CString(u"rdf:RDF"));
    const XmlDomNodePtr trailer = NewProcessingInstruction(created, TrailerData);
    // The calls run from left to right, so their order is the order in the packet: header, meta
    // element, trailer. The caller's pointer changes only after all of them succeed, so a failure
    // leaves it on the old document.
    if (!header || !meta || !rdf || !trailer || !created->appendChild(header) || !created->appendChild(meta)
        || !meta->setAttribute(CString(u"xmlns:x"), CString(u"adobe:ns:meta/")) || !meta->appendChild(rdf)
        || !rdf->setAttribute(CString(u"xmlns:rdf"), CString(RdfNamespace)) || !created->appendChild(trailer))
        return 0;
    document = created;
    // Whatever the walk met belonged to the dropped document.
    m_written = 0;
    m_builtFromNothing = 1;
    return 1;
}

// Whatever processing instruction stands first is replaced by the fixed header. A document that
// starts with anything else, such as the root element, gives 0.
int XmpSaver::ValidateProcessingInstructions(XmlDomDocumentPtr& document)
{
    const XmlDomNodePtr first = document ? document->firstChild() : nullptr;
    if (!first || first->nodeType() != NODE_PROCESSING_INSTRUCTION)
        return 0;
    const XmlDomNodePtr header = NewProcessingInstruction(document, HeaderData);
    return header && document->replaceChild(header, first) ? 1 : 0;
}

// Tests direct children only, in document order, so the first of several matches is used.
XmlDomNodePtr XmpSaver::FirstChild(const XmlDomNodePtr& parent, const NodeTest& test)
{
    if (!parent)
        return nullptr;
    for (XmlDomNodePtr child = parent->firstChild(); child; child = child->nextSibling()) {
        if (test(GetNode(child)))
            return child;
    }
    return nullptr;
}

// A null parent gives null without touching anything. Callers can therefore nest these calls and
// check just the last result: when no description can be made, the property, its container and the
// final write all fail in turn.
XmlDomNodePtr XmpSaver::ChildOrAppend(const XmlDomNodePtr& parent, const NodeTest& test, const CString& name)
{
    if (XmlDomNodePtr found = FirstChild(parent, test))
        return found;
    XmlNode* wrapper = parent ? GetNode(parent) : nullptr;
    if (!wrapper || !wrapper->AddChildNodeBack(name, NODE_ELEMENT))
        return nullptr;
    return parent->lastChild();
}

XmlDomNodePtr XmpSaver::GetXmpMetaNode(const XmlDomDocumentPtr& document)
{
    const XmlDomNodePtr root = document ? document->documentElement() : nullptr;
    return root && XmpMetaNode(GetNode(root)) ? root : nullptr;
}

XmlDomNodePtr XmpSaver::GetRDFStart(const XmlDomDocumentPtr& document)
{
    return FirstChild(GetXmpMetaNode(document), [](const XmlNode* node) { return RdfNode(node) != 0; });
}

// Appends a description even if one with the same prefix exists; DescriptionStart is the one that
// looks first. In a bare packet CreateAuthors gets a new dc description, which title, subject and
// tags then find by its declaration, while notes and rating add one each: three descriptions for
// six properties.
XmlDomNodePtr XmpSaver::CreateDescription(const XmlDomDocumentPtr& document, const char16_t* prefix)
{
    const XmlDomNodePtr rdf = GetRDFStart(document);
    XmlNode* wrapper = rdf ? GetNode(rdf) : nullptr;
    if (!wrapper || !wrapper->AddChildNodeBack(CString(u"rdf:Description"), NODE_ELEMENT))
        return nullptr;
    const XmlDomNodePtr description = rdf->lastChild();
    XmlNode* created = GetNode(description);
    const std::u16string_view name(prefix);
    // The string_view compares characters, where comparing the raw pointers would compare
    // addresses. A prefix other than dc or album is bound to the basic XMP namespace, so a new
    // prefix needs a branch here.
    const char16_t* uri = name == u"dc" ? DublinCoreNamespace : name == u"album" ? AlbumNamespace : XmpBasicNamespace;
    if (!created || !created->SetAttribute(CString(u"rdf:about"), CString())
        || !created->SetAttribute(CString(u"xmlns:") + CString(prefix), CString(uri)))
        return nullptr;
    return description;
}

XmlDomNodePtr XmpSaver::DescriptionStart(const XmlDomDocumentPtr& document, const NodeTest& test, const char16_t* prefix)
{
    if (XmlDomNodePtr found = FirstChild(GetRDFStart(document), test))
        return found;
    return CreateDescription(document, prefix);
}

XmlDomNodePtr XmpSaver::GetDublinCoreStart(const XmlDomDocumentPtr& document)
{
    return DescriptionStart(document, [](const XmlNode* node) { return DcNode(node) != 0; }, u"dc");
}
XmlDomNodePtr XmpSaver::CreateDublinCoreStart(const XmlDomDocumentPtr& document) { return CreateDescription(document, u"dc"); }
XmlDomNodePtr XmpSaver::GetAdobeStart(const XmlDomDocumentPtr& document)
{
    return DescriptionStart(document, [](const XmlNode* node) { return AdobeNode(node) != 0; }, u"album");
}
XmlDomNodePtr XmpSaver::CreateAdobeStart(const XmlDomDocumentPtr& document) { return CreateDescription(document, u"album"); }
XmlDomNodePtr XmpSaver::GetXmpStart(const XmlDomDocumentPtr& document)
{
    return DescriptionStart(document, [](const XmlNode* node) { return XmpNode(node) != 0; }, u"xmp");
}
XmlDomNodePtr XmpSaver::CreateXmpStart(const XmlDomDocumentPtr& document) { return CreateDescription(document, u"xmp"); }

// Builds property, rdf:Alt and a single rdf:li marked x-default, reusing the outer two when they
// exist.
int XmpSaver::CreateAlternative(const XmlDomDocumentPtr& document, const NodeTest& property,
                                const CString& propertyName, const CString& text)
{
    const XmlDomNodePtr element = ChildOrAppend(GetDublinCoreStart(document), property, propertyName);
    const XmlDomNodePtr alternatives = ChildOrAppend(
        element, [](const XmlNode* node) { return Named(node, u"rdf", u"alt"); }, CString(u"rdf:Alt"));
    XmlNode* wrapper = alternatives ? GetNode(alternatives) : nullptr;
    // Entries already in the alternative, other languages included, are dropped, so the new item
    // is its first and only child.
    if (!wrapper || !wrapper->DeleteChildNodes() || !wrapper->AddChildNodeFront(CString(u"rdf:li"), NODE_ELEMENT))
        return 0;
    const XmlDomNodePtr item = alternatives->firstChild();
    XmlNode* itemWrapper = GetNode(item);
    if (!itemWrapper || !itemWrapper->SetAttribute(CString(u"xml:lang"), CString(u"x-default")))
        return 0;
    return SetOnlyText(item, text);
}

int XmpSaver::CreateList(const XmlDomDocumentPtr& document, const NodeTest& property, const CString& propertyName,
                         const NodeTest& container, const CString& containerName, const std::vector<CString>& items)
{
    const XmlDomNodePtr element = ChildOrAppend(GetDublinCoreStart(document), property, propertyName);
    const XmlDomNodePtr list = ChildOrAppend(element, container, containerName);
    return list ? WriteItems(list, items) : 0;
}

int XmpSaver::CreateTitle(const XmlDomDocumentPtr& document)
{
    return CreateAlternative(document, [](const XmlNode* node) { return TitleNode(node) != 0; }, CString(u"dc:title"),
                             m_title);
}

// The subject is stored as dc:description; dc:subject holds the tags. Swapping the two names would
// mix up both properties.
int XmpSaver::CreateSubject(const XmlDomDocumentPtr& document)
{
    return CreateAlternative(document, [](const XmlNode* node) { return SubjectNode(node) != 0; },
                             CString(u"dc:description"), m_subject);
}

int XmpSaver::CreateAuthors(const XmlDomDocumentPtr& document)
{
    // No walk is under way here, so the container test gets Idle and a check of 0, where VisitNode
    // passes m_state and 1.
    return CreateList(
        document, [](const XmlNode* node) { return AuthorsNode(node) != 0; }, CString(u"dc:creator"),
        [](const XmlNode* node) { return AuthorsSeqNode(node, Idle, 0) != 0; }, CString(u"rdf:Seq"), m_authors);
}

int XmpSaver::CreateTags(const XmlDomDocumentPtr& document)
{
    return CreateList(
        document, [](const XmlNode* node) { return TagsNode(node) != 0; }, CString(u"dc:subject"),
        [](const XmlNode* node) { return TagsBagNode(node, Idle, 0) != 0; }, CString(u"rdf:Bag"), m_tags);
}

int XmpSaver::CreateNotes(const XmlDomDocumentPtr& document)
{
    const XmlDomNodePtr element = ChildOrAppend(
        GetAdobeStart(document), [](const XmlNode* node) { return NotesNode(node) != 0; }, CString(u"album:Notes"));
    return element ? SetOnlyText(element, m_notes) : 0;
}

int XmpSaver::CreateRating(const XmlDomDocumentPtr& document)
{
    const XmlDomNodePtr element = ChildOrAppend(
        GetXmpStart(document), [](const XmlNode* node) { return RatingNode(node) != 0; }, CString(u"xmp:Rating"));
    return element ? SetOnlyText(element, RatingText(m_rating)) : 0;
}

int XmpSaver::GetXmp(const XmlDomDocumentPtr& document)
{
    if (!document)
        return 0;
    // The text becomes UTF-8 before it is laid out, because ValidateXmp works on single bytes.
    const std::string text = ToUtf8(document->xml());
    m_modifiedXmp.assign(text.begin(), text.end());
    ValidateXmp(m_modifiedXmp);
    return 1;
}

// Checks nothing; it lays out the text. Inside a start tag it puts a line break before each
// namespace declaration that follows a space or tab, which XML allows between attributes, then
// inserts the padding. A declaration already at the start of a line follows a newline, so it gets
// no second break.
void XmpSaver::ValidateXmp(std::vector<char>& bytes) const
{
    const std::string_view declaration = "xmlns:";
    std::string laidOut;
    laidOut.reserve(bytes.size() + 4096);
    bool inTag = false;
    char quote = 0;
    for (size_t at = 0; at < bytes.size(); ++at) {
        const char c = bytes[at];
        // Inside a quoted value neither a > nor the text xmlns: has a meaning, so the bytes are
        // copied until the same kind of quote closes it.
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (inTag) {
            if (c == '"' || c == '\'')
                quote = c;
            else if (c == '>')
                inTag = false;
            else if (std::string_view(bytes.data() + at, bytes.size() - at).starts_with(declaration) && at > 0
                     && (bytes[at - 1] == ' ' || bytes[at - 1] == '\t'))
                laidOut += "\r\n";
        } else if (c == '<' && at + 1 < bytes.size() && bytes[at + 1] != '?' && bytes[at + 1] != '!'
                   && bytes[at + 1] != '/') {
            inTag = true;
        }
        laidOut += c;
    }
    // The padding goes before the trailer, the second "<?xpacket".
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    // The folded copy has the same length as laidOut, so a position found in it is valid in the
    // real text. The cast in lower is needed because tolower must not be given the negative values
    // that UTF-8 bytes can have as char.
    std::string folded(laidOut.size(), '\0');
    std::transform(laidOut.begin(), laidOut.end(), folded.begin(), lower);
    const size_t header = folded.find("<?xpacket");
    // Searching from header + 1 skips the header itself. With fewer than two instructions there is
    // no trailer and no padding is added.
    const size_t trailer = header == std::string::npos ? header : folded.find("<?xpacket", header + 1);
    if (trailer != std::string::npos)
        laidOut.insert(trailer, GetPadding());
    bytes.assign(laidOut.begin(), laidOut.end());
}

// Room for later edits that keep the packet's size. Newlines fall at 0, 100 and so on up to 2000,
// which makes 21 of them, with 99 spaces between two and 47 after the last.
std::string XmpSaver::GetPadding()
{
    std::string padding(2048, ' ');
    for (size_t at = 0; at < padding.size(); at += 100)
        padding[at] = '\n';
    return padding;
}

} // namespace ImageMetaData
