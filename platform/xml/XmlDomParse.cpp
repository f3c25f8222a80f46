// Loading: libxml2 reads the bytes and reports them to XmlDomBuilder, which grows our tree.
#include "platform/xml/XmlDom.h"

#include "platform/core/Unicode.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// libxml2 2.9 has no code of its own for input over our limits.
constexpr long kErrorTooLarge = XML_ERR_NO_MEMORY;

const char16_t* Utf16(const xmlChar* text, std::u16string& buffer)
{
    buffer = text ? Unicode::Utf8ToUtf16(reinterpret_cast<const char*>(text)) : std::u16string();
    return buffer.c_str();
}

CString ToCString(const xmlChar* text)
{
    std::u16string buffer;
    Utf16(text, buffer);
    return CString(buffer);
}

// libxml2 leaves references in attribute values for a tree builder to resolve: a literal '&'
// arrives as "&#38;" and an entity reference as "&name;". Entities are never expanded here, so
// their references are left out.
CString AttributeValue(const xmlChar* raw)
{
    std::string value = raw ? reinterpret_cast<const char*>(raw) : "";
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '&') {
            out += value[i];
        } else if (value.compare(i, 5, "&#38;") == 0) {
            out += '&';
            i += 4;
        } else {
            const auto end = value.find(';', i);
            if (end == std::string::npos)
                break;
            i = end;
        }
    }
    return CString(Unicode::Utf8ToUtf16(out));
}

bool IsWhiteSpaceOnly(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The first characters of the input as UTF-16, enough to read an XML declaration.
std::u16string Opening(const unsigned char* data, std::size_t length)
{
    const std::size_t take = std::min<std::size_t>(length, 1024);
    const bool littleEndian = take >= 2 && ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == '<' && data[1] == 0));
    const bool bigEndian = take >= 2 && ((data[0] == 0xFE && data[1] == 0xFF) || (data[0] == 0 && data[1] == '<'));
    std::u16string text;
    if (littleEndian || bigEndian) {
        for (std::size_t i = 0; i + 1 < take; i += 2)
            text += static_cast<char16_t>(littleEndian ? data[i] | (data[i + 1] << 8) : (data[i] << 8) | data[i + 1]);
    } else {
        text = Unicode::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), take));
    }
    if (!text.empty() && text.front() == 0xFEFF)
        text.erase(0, 1);
    return text;
}

// The text between "<?xml" and "?>" when the input starts with an XML declaration.
bool ReadDeclaration(const std::u16string& opening, std::u16string& data)
{
    if (opening.size() < 6 || opening.compare(0, 5, u"<?xml") != 0)
        return false;
    const char16_t next = opening[5];
    if (next != u' ' && next != u'\t' && next != u'\r' && next != u'\n')
        return false;
    const auto end = opening.find(u"?>");
    if (end == std::u16string::npos)
        return false;
    data = opening.substr(6, end - 6);
    const auto first = data.find_first_not_of(u" \t\r\n");
    const auto last = data.find_last_not_of(u" \t\r\n");
    data = first == std::u16string::npos ? std::u16string() : data.substr(first, last - first + 1);
    return true;
}

void NoOutput(void*, const char*, ...) {}

void InitLibxml()
{
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
    // Encoding errors are reported through this thread's generic channel as well as to us;
    // bad input must not write to the console.
    xmlSetGenericErrorFunc(nullptr, &NoOutput);
}

} // namespace

// Receives libxml2's parse events and builds the document's nodes from them. The events are
// libxml2's first-generation ones because they give an element's attributes in document order
// with the namespace declarations among them; namespaces are resolved by the DOM itself.
class XmlDomBuilder {
public:
    explicit XmlDomBuilder(XmlDomDocument& document) : m_document(document), m_current(&document) {}

    bool Run(const char* data, std::size_t length, bool textIsUtf8)
    {
        xmlSAXHandler handler{};
        handler.initialized = 1;
        handler.startElement = &StartElement;
        handler.endElement = &EndElement;
        handler.characters = &Characters;
        handler.ignorableWhitespace = &Characters;
        handler.cdataBlock = &CData;
        handler.comment = &Comment;
        handler.processingInstruction = &ProcessingInstruction;
        handler.warning = &Ignore;
        handler.error = &Error;
        handler.fatalError = &Error;
        // No getEntity, entityDecl or resolveEntity: entities declared in a DTD are never
        // looked up, so nothing outside the input is read and nothing is expanded.

        m_context = xmlCreateMemoryParserCtxt(data, static_cast<int>(length));
        if (!m_context) {
            m_document.Fail(XML_ERR_NO_MEMORY, CString(u"The parser could not be created."));
            return false;
        }
        xmlSAXHandlerPtr original = m_context->sax;
        m_context->sax = &handler;
        m_context->userData = this;
        xmlCtxtUseOptions(m_context, XML_PARSE_NONET
                                         | (textIsUtf8 ? XML_PARSE_IGNORE_ENC : 0));
        xmlParseDocument(m_context);
        const bool wellFormed = m_context->wellFormed != 0;
        m_context->sax = original;
        // libxml2 keeps the entity declarations of an internal subset in a document of its own.
        if (m_context->myDoc)
            xmlFreeDoc(m_context->myDoc);
        m_context->myDoc = nullptr;
        xmlFreeParserCtxt(m_context);
        m_context = nullptr;

        if (!wellFormed && m_document.m_parseError.errorCode == 0)
            m_document.Fail(XML_ERR_INTERNAL_ERROR, CString(u"The document is not well formed."));
        return wellFormed && m_document.m_parseError.errorCode == 0;
    }

private:
    static XmlDomBuilder& Of(void* context) { return *static_cast<XmlDomBuilder*>(context); }

    bool InSubset() const { return m_context->inSubset != 0; }

    XmlDomNode* Add(DOMNodeType type, CString name, CString value)
    {
        if (++m_nodeCount > XmlDomDocument::kMaxParsedNodes) {
            Stop(kErrorTooLarge, CString(u"The document holds too many nodes."));
            return nullptr;
        }
        return m_document.NewNode(type, std::move(name), std::move(value));
    }

    void Stop(long code, const CString& reason)
    {
        if (m_document.m_parseError.errorCode == 0)
            m_document.Fail(code, reason, xmlSAX2GetLineNumber(m_context), xmlSAX2GetColumnNumber(m_context));
        xmlStopParser(m_context);
    }

    void FlushText()
    {
        if (m_text.empty())
            return;
        if (!IsWhiteSpaceOnly(m_text) && m_current->m_type == NODE_ELEMENT) {
            if (XmlDomNode* node = Add(NODE_TEXT, CString(), CString(Unicode::Utf8ToUtf16(m_text))))
                m_current->InsertAt(m_current->m_children.size(), node);
        }
        m_text.clear();
    }

    void AddChild(DOMNodeType type, CString name, CString value)
    {
        FlushText();
        if (XmlDomNode* node = Add(type, std::move(name), std::move(value)))
            m_current->InsertAt(m_current->m_children.size(), node);
    }

    static void StartElement(void* context, const xmlChar* name, const xmlChar** attributes)
    {
        XmlDomBuilder& self = Of(context);
        self.FlushText();
        XmlDomNode* element = self.Add(NODE_ELEMENT, ToCString(name), CString());
        if (!element)
            return;
        for (const xmlChar** pair = attributes; pair && pair[0]; pair += 2) {
            XmlDomNode* attribute = self.Add(NODE_ATTRIBUTE, ToCString(pair[0]), AttributeValue(pair[1]));
            if (!attribute)
                return;
            attribute->m_parent = element;
            element->m_attributes.push_back(attribute);
        }
        self.m_current->InsertAt(self.m_current->m_children.size(), element);
        self.m_current = element;
    }

    static void EndElement(void* context, const xmlChar*)
    {
        XmlDomBuilder& self = Of(context);
        self.FlushText();
        if (self.m_current->m_parent)
            self.m_current = self.m_current->m_parent;
    }

    static void Characters(void* context, const xmlChar* text, int length)
    {
        XmlDomBuilder& self = Of(context);
        if (!self.InSubset() && length > 0)
            self.m_text.append(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
    }

    static void CData(void* context, const xmlChar* text, int length)
    {
        XmlDomBuilder& self = Of(context);
        if (length >= 0)
            self.AddChild(NODE_CDATA_SECTION, CString(),
                          CString(Unicode::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(text),
                                                                        static_cast<std::size_t>(length)))));
    }

    static void Comment(void* context, const xmlChar* text)
    {
        XmlDomBuilder& self = Of(context);
        if (!self.InSubset())
            self.AddChild(NODE_COMMENT, CString(), ToCString(text));
    }

    static void ProcessingInstruction(void* context, const xmlChar* target, const xmlChar* data)
    {
        XmlDomBuilder& self = Of(context);
        if (!self.InSubset())
            self.AddChild(NODE_PROCESSING_INSTRUCTION, ToCString(target), ToCString(data));
    }

    static void Ignore(void*, const char*, ...) {}

    // libxml2 has filled in its last error before it calls here; the first one is kept.
    static void Error(void* context, const char*, ...)
    {
        XmlDomBuilder& self = Of(context);
        if (self.m_document.m_parseError.errorCode != 0)
            return;
        const xmlError& error = self.m_context->lastError;
        std::u16string reason;
        Utf16(reinterpret_cast<const xmlChar*>(error.message), reason);
        while (!reason.empty() && (reason.back() == u'\n' || reason.back() == u' '))
            reason.pop_back();
        self.m_document.Fail(error.code ? error.code : XML_ERR_INTERNAL_ERROR,
                             CString(reason.empty() ? u"The document is not well formed." : reason), error.line,
                             error.int2);
    }

    XmlDomDocument& m_document;
    XmlDomNode* m_current;
    xmlParserCtxtPtr m_context = nullptr;
    std::string m_text;  // character data not yet made a node, as UTF-8
    std::size_t m_nodeCount = 0;
};

void XmlDomDocument::Fail(long code, const CString& reason, long line, long linepos)
{
    m_parseError.errorCode = code;
    m_parseError.reason = reason;
    m_parseError.line = line;
    m_parseError.linepos = linepos;
}

bool XmlDomDocument::Parse(const char* data, std::size_t length, bool textIsUtf8)
{
    Clear();
    if (length == 0) {
        Fail(XML_ERR_DOCUMENT_EMPTY, CString(u"The document is empty."));
        return false;
    }
    if (length > kMaxInputBytes || length > static_cast<std::size_t>(INT_MAX)) {
        Fail(kErrorTooLarge, CString(u"The document is too large."));
        return false;
    }
    InitLibxml();
    XmlDomBuilder builder(*this);
    if (!builder.Run(data, length, textIsUtf8)) {
        const XmlDomParseError error = m_parseError;
        Clear();
        m_parseError = error;
        return false;
    }
    // libxml2 reads the XML declaration without reporting it; the DOM shows it as the
    // document's first processing instruction.
    std::u16string declaration;
    if (ReadDeclaration(Opening(reinterpret_cast<const unsigned char*>(data), length), declaration)) {
        XmlDomNode* node = NewNode(NODE_PROCESSING_INSTRUCTION, CString(u"xml"), CString(declaration));
        InsertAt(0, node);
    }
    return true;
}

bool XmlDomDocument::LoadXml(const CString& text)
{
    const std::string bytes = Unicode::Utf16ToUtf8(text.Str());
    return Parse(bytes.data(), bytes.size(), true);
}

bool XmlDomDocument::LoadBytes(const void* data, std::size_t length)
{
    return Parse(static_cast<const char*>(data), length, false);
}

bool XmlDomDocument::Load(const CString& path)
{
    Clear();
    // Non-blocking, so that a named pipe given as the path cannot stall the open.
    const int fd = ::open(Unicode::Utf16ToUtf8(path.Str()).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        Fail(XML_IO_ENOENT, CString(u"The file could not be opened."));
        return false;
    }
    struct stat status {};
    std::string bytes;
    bool readable = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    if (readable && static_cast<std::size_t>(status.st_size) > kMaxInputBytes) {
        ::close(fd);
        Fail(kErrorTooLarge, CString(u"The document is too large."));
        return false;
    }
    if (readable) {
        bytes.resize(static_cast<std::size_t>(status.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        bytes.resize(done);  // a file that shrank while being read is parsed as it was read
    }
    ::close(fd);
    if (!readable) {
        Fail(XML_IO_EIO, CString(u"The path does not name a readable file."));
        return false;
    }
    return Parse(bytes.data(), bytes.size(), false);
}
