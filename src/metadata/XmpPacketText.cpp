/*
 * Edits an XMP packet as text, so that what surrounds a changed property keeps its bytes. Load
 * checks the packet with the DOM parser; Scan then lists the elements with their byte offsets into
 * m_text, and the readers and writers work from those offsets. An edit makes them stale, so a
 * writer ends in Rescan, and element references and indexes taken earlier must not be used after
 * it. Write picks a writer by property and then lets AdjustPadding restore the length; NewPacket
 * runs the same writers on an empty packet.
 */
#include "src/metadata/XmpPacketText.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/xml/XmlDom.h"
#include "src/metadata/TextConversion.h"
#include "src/metadata/XmpParser.h"

namespace ImageMetaData {

namespace {

// Elements and properties are recognised by these exact strings rather than by prefix, because a
// packet may bind any prefix to them.
constexpr const char* RdfUri = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
constexpr const char* XmlUri = "http://www.w3.org/XML/1998/namespace";
constexpr const char* DublinCoreUri = "http://purl.org/dc/elements/1.1/";
constexpr const char* AlbumUri = "http://ns.adobe.com/album/1.0/";
constexpr const char* XmpBasicUri = "http://ns.adobe.com/xap/1.0/";
// Nesting deeper than this is refused, as the packet's reader refuses it.
constexpr size_t DeepestNesting = 256;

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts are needed because tolower is undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Writes the code point as UTF-8. For 0xE9 the second branch applies: 0xE9 >> 6 is 3, giving 0xC3,
// and the low six bits are 0x29, giving 0xA9.
void AppendCodePoint(std::string& out, unsigned long code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Decodes one reference at text[at] ('&'); false when it is none, and the '&' stays as it is.
bool DecodeReference(std::string_view text, size_t& at, std::string& out)
{
    // On failure neither at nor out has changed, so the caller can copy the ampersand literally.
    // On success at stands behind the semicolon: for &#x41; the name is #x41, the digits are 41,
    // and 0x41 appends the letter A.
    const size_t end = text.find(';', at);
    if (end == std::string_view::npos || end - at > 12)
        return false;
    const std::string_view name = text.substr(at + 1, end - at - 1);
    static const std::pair<std::string_view, char> named[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entity, character] : named) {
        if (name == entity) {
            out += character;
            at = end + 1;
            return true;
        }
    }
    if (name.size() < 2 || name[0] != '#')
        return false;
    const bool hex = name[1] == 'x';
    const std::string digits(name.substr(hex ? 2 : 1));
    // The digits are checked before the conversion because stoul would take a sign or leading
    // blanks and would stop without complaint at a foreign character.
    if (digits.empty() || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos)
        return false;
    const unsigned long code = std::stoul(digits, nullptr, hex ? 16 : 10);
    // XML has no character zero, and 0x10FFFF is the last Unicode code point.
    if (code == 0 || code > 0x10FFFF)
        return false;
    AppendCodePoint(out, code);
    at = end + 1;
    return true;
}

// In attribute mode both kinds of quote are escaped, because WriteSimple puts the result between
// whichever quotes the packet already uses. In element content quotes, tabs and line feeds stay as
// they are.
std::string EscapeText(const std::string& text, bool attribute)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // A reader would turn these into other characters unless they are written as references.
        case '\r': out += "&#xD;"; break;
        case '\n': out += attribute ? "&#xA;" : "\n"; break;
        case '\t': out += attribute ? "&#x9;" : "\t"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        case '\'': out += attribute ? "&apos;" : "'"; break;
        // Bytes of multi-byte UTF-8 characters can be negative as char; the cast keeps them from
        // being dropped along with the control characters.
        default:
            // Control characters have no place in XML 1.0.
            if (static_cast<unsigned char>(c) >= 0x20)
                out += c;
        }
    }
    return out;
}

// Gives 2048 bytes of white space with a line feed at 0, 100, 200 and so on up to 2000.
// AdjustPadding later takes from this room when a packet grows.
std::string Padding()
{
    std::string padding(2048, ' ');
    for (size_t at = 0; at < padding.size(); at += 100)
        padding[at] = '\n';
    return padding;
}

} // namespace

// Describes where a property lives. The flag is its bit in the masks, local is matched without
// regard to case but written as spelled here, and prefix is just a preference that PrefixFor may
// number or replace. The shape decides between Seq and Bag when WriteList makes a container.
struct XmpPacketText::Property {
    XmpProperty flag;
    const char* uri;
    const char* local;
    const char* prefix;
    enum Shape { Alternative, Sequence, Bag, Simple } shape;
};

// Lists are compared in order, so the same tags in another order count as a change.
unsigned ChangedXmpProperties(const XmpValues& before, const XmpValues& after)
{
    unsigned changed = 0;
    if (!(before.title == after.title))
        changed |= XmpTitle;
    if (!(before.subject == after.subject))
        changed |= XmpSubject;
    if (before.authors != after.authors)
        changed |= XmpAuthors;
    if (before.tags != after.tags)
        changed |= XmpTags;
    if (!(before.notes == after.notes))
        changed |= XmpNotes;
    if (before.rating != after.rating)
        changed |= XmpRating;
    return changed;
}

// Read picks rows by position and WriteValues goes through PropertyCount of them, so the order and
// number of rows must agree with both. The program's subject is stored as dc:description, while
// dc:subject holds the tags.
const XmpPacketText::Property* XmpPacketText::Properties()
{
    static const Property table[] = {
        {XmpTitle, DublinCoreUri, "title", "dc", Property::Alternative},
        {XmpSubject, DublinCoreUri, "description", "dc", Property::Alternative},
        {XmpAuthors, DublinCoreUri, "creator", "dc", Property::Sequence},
        {XmpTags, DublinCoreUri, "subject", "dc", Property::Bag},
        {XmpNotes, AlbumUri, "Notes", "album", Property::Simple},
        {XmpRating, XmpBasicUri, "Rating", "xmp", Property::Simple},
    };
    return table;
}
constexpr size_t PropertyCount = 6;

bool XmpPacketText::Load(const std::string& text)
{
    m_text = text;
    // The platform's parser decides well-formedness and refuses document types and entities.
    XmlDomDocumentPtr document = XmlDomDocument::Create();
    if (!document || !document->LoadBytes(text.data(), text.size()))
        return false;
    // Well-formed XML without an rdf:RDF element is refused too, since the readers and writers
    // start from that element. Later rescans rely on Scan alone and do not run the DOM parser
    // again.
    return Scan() && Rdf() >= 0;
}

bool XmpPacketText::Rescan() { return Scan() && Rdf() >= 0; }

// The first pass records tags and their offsets, with a stack of open elements; the second
// resolves namespaces. Take an element a with attribute b="c", content x and no spare blanks, 14
// bytes in all: start is 0, valueStart 6, valueEnd 7, attributesEnd 8, tagEnd 9, contentEnd 10 and
// end 14.
bool XmpPacketText::Scan()
{
    m_elements.clear();
    const std::string_view text(m_text);
    std::vector<int> open;
    size_t at = 0;
    auto nameEnd = [&](size_t from) {
        size_t end = from;
        while (end < text.size() && !IsBlank(text[end]) && text[end] != '>' && text[end] != '/' && text[end] != '='
               && text[end] != '<')
            ++end;
        return end;
    };
    while (at < text.size()) {
        if (text[at] != '<') {
            at = text.find('<', at);
            if (at == std::string_view::npos)
                break;
            continue;
        }
        const std::string_view rest = text.substr(at);
        // Instructions, comments and CDATA sections are stepped over whole, because a less-than
        // sign inside them does not begin a tag.
        if (rest.starts_with("<?") || rest.starts_with("<!--") || rest.starts_with("<![CDATA[")) {
            const std::string_view close = rest.starts_with("<?") ? "?>" : rest.starts_with("<!--") ? "-->" : "]]>";
            const size_t end = text.find(close, at + 2);
            if (end == std::string_view::npos)
                return false;
            at = end + close.size();
            continue;
        }
        // What remains after comments and CDATA is a document type or another declaration, which
        // this scanner does not read.
        if (rest.starts_with("<!"))
            return false;
        if (rest.starts_with("</")) {
            const size_t end = nameEnd(at + 2);
            const size_t close = text.find('>', end);
            // A closing tag has to name the innermost open element; with nothing open or another
            // name the scan fails.
            if (close == std::string_view::npos || open.empty()
                || m_elements[static_cast<size_t>(open.back())].name != text.substr(at + 2, end - at - 2))
                return false;
            Element& element = m_elements[static_cast<size_t>(open.back())];
            element.contentEnd = at;
            element.end = close + 1;
            open.pop_back();
            at = close + 1;
            continue;
        }
        Element element;
        element.start = at;
        const size_t end = nameEnd(at + 1);
        if (end == at + 1)
            return false;
        element.name = std::string(text.substr(at + 1, end - at - 1));
        element.attributesEnd = end;
        at = end;
        for (;;) {
            while (at < text.size() && IsBlank(text[at]))
                ++at;
            if (at >= text.size())
                return false;
            if (text[at] == '>' || text.substr(at).starts_with("/>")) {
                element.empty = text[at] == '/';
                element.tagEnd = at + (element.empty ? 2 : 1);
                break;
            }
            Attribute attribute;
            const size_t attributeEnd = nameEnd(at);
            if (attributeEnd == at)
                return false;
            attribute.name = std::string(text.substr(at, attributeEnd - at));
            at = attributeEnd;
            while (at < text.size() && IsBlank(text[at]))
                ++at;
            if (at >= text.size() || text[at] != '=')
                return false;
            ++at;
            while (at < text.size() && IsBlank(text[at]))
                ++at;
            if (at >= text.size() || (text[at] != '"' && text[at] != '\''))
                return false;
            attribute.quote = text[at];
            attribute.valueStart = at + 1;
            // The value runs to the next quote of the kind that opened it, so the other kind, a
            // slash or a greater-than sign inside the value does not end it.
            attribute.valueEnd = text.find(attribute.quote, attribute.valueStart);
            if (attribute.valueEnd == std::string_view::npos)
                return false;
            at = attribute.valueEnd + 1;
            // Ends up behind the last attribute, or behind the tag name when there is none. Insert
            // puts a new namespace declaration there.
            element.attributesEnd = at;
            element.attributes.push_back(std::move(attribute));
        }
        at = element.tagEnd;
        element.parent = open.empty() ? -1 : open.back();
        // A self-closed element has no closing tag, so its content ends where its tag ends and
        // Content reads zero bytes.
        if (element.empty) {
            element.contentEnd = element.tagEnd;
            element.end = element.tagEnd;
        }
        const int index = static_cast<int>(m_elements.size());
        // Children and parents are kept as indexes, because references into m_elements would break
        // when the vector grows.
        if (element.parent >= 0)
            m_elements[static_cast<size_t>(element.parent)].children.push_back(index);
        // Read before the move below, after which element should no longer be relied on.
        // Self-closed elements are not pushed, as no closing tag will take them off the stack.
        const bool empty = element.empty;
        m_elements.push_back(std::move(element));
        if (!empty) {
            open.push_back(index);
            if (open.size() > DeepestNesting)
                return false;
        }
    }
    if (!open.empty())
        return false;

    // Parents come before their children, so each element's scope is known when it is reached.
    for (size_t index = 0; index < m_elements.size(); ++index) {
        Element& element = m_elements[index];
        // Declarations are collected before any name is looked up, since an element may use a
        // prefix that it declares itself.
        for (const Attribute& attribute : element.attributes) {
            if (attribute.name == "xmlns")
                element.declarations.emplace_back(std::string(), AttributeValue(attribute));
            else if (attribute.name.starts_with("xmlns:"))
                element.declarations.emplace_back(attribute.name.substr(6), AttributeValue(attribute));
        }
        const size_t colon = element.name.find(':');
        element.prefix = colon == std::string::npos ? std::string() : element.name.substr(0, colon);
        element.local = colon == std::string::npos ? element.name : element.name.substr(colon + 1);
        element.uri = Lookup(static_cast<int>(index), element.prefix);
        // An attribute without a prefix keeps an empty uri, because a default namespace does not
        // apply to attributes.
        for (Attribute& attribute : element.attributes) {
            const size_t separator = attribute.name.find(':');
            if (separator != std::string::npos && !attribute.name.starts_with("xmlns:"))
                attribute.uri = Lookup(static_cast<int>(index), attribute.name.substr(0, separator));
        }
    }
    return true;
}

// Walks from the element up through its parents, so the nearest declaration wins. An empty prefix
// finds the default namespace, and an empty result means the prefix is not bound there. The prefix
// xml is bound by the XML standard without a declaration.
std::string XmpPacketText::Lookup(int element, const std::string& prefix) const
{
    if (prefix == "xml")
        return XmlUri;
    for (int at = element; at >= 0; at = m_elements[static_cast<size_t>(at)].parent) {
        for (const auto& [declared, uri] : m_elements[static_cast<size_t>(at)].declarations) {
            if (declared == prefix)
                return uri;
        }
    }
    return {};
}

int XmpPacketText::Rdf() const
{
    for (size_t index = 0; index < m_elements.size(); ++index) {
        if (m_elements[index].uri == RdfUri && m_elements[index].local == "RDF")
            return static_cast<int>(index);
    }
    return -1;
}

// Searches the Descriptions directly under rdf:RDF in document order and stops at the first match.
// Within one Description a child element wins over an attribute. The result holds either an
// element index or an attribute index, the other being -1; both are negative when nothing was
// found.
XmpPacketText::Found XmpPacketText::Find(const Property& property) const
{
    const int rdf = Rdf();
    if (rdf < 0)
        return {};
    for (const int description : m_elements[static_cast<size_t>(rdf)].children) {
        const Element& element = m_elements[static_cast<size_t>(description)];
        if (element.uri != RdfUri || element.local != "Description")
            continue;
        for (const int child : element.children) {
            const Element& candidate = m_elements[static_cast<size_t>(child)];
            if (candidate.uri == property.uri && SameLetters(candidate.local, property.local))
                return {description, child, -1};
        }
        for (size_t index = 0; index < element.attributes.size(); ++index) {
            const Attribute& attribute = element.attributes[index];
            const std::string_view name(attribute.name);
            // Without a colon find gives npos, and adding 1 wraps to 0, so the whole name is
            // compared.
            if (attribute.uri == property.uri && SameLetters(name.substr(name.find(':') + 1), property.local))
                return {description, -1, static_cast<int>(index)};
        }
    }
    return {};
}

// Takes any of the three container kinds, whatever shape the property table names, so a tag list
// stored as a Seq is still read and rewritten.
int XmpPacketText::ContainerOf(int element) const
{
    for (const int child : m_elements[static_cast<size_t>(element)].children) {
        const Element& candidate = m_elements[static_cast<size_t>(child)];
        if (candidate.uri == RdfUri && (candidate.local == "Alt" || candidate.local == "Seq" || candidate.local == "Bag"))
            return child;
    }
    return -1;
}

std::vector<int> XmpPacketText::Items(int container) const
{
    std::vector<int> items;
    for (const int child : m_elements[static_cast<size_t>(container)].children) {
        if (m_elements[static_cast<size_t>(child)].uri == RdfUri && m_elements[static_cast<size_t>(child)].local == "li")
            items.push_back(child);
    }
    return items;
}

// The text of an element's content, references decoded, comments and instructions left out.
std::string XmpPacketText::Content(int index) const
{
    const Element& element = m_elements[static_cast<size_t>(index)];
    // Tags of nested elements are dropped while their text stays, so an a followed by an element
    // holding c reads as ac. CDATA text is copied without decoding, so an &amp; inside it keeps
    // its five characters.
    const std::string_view text = std::string_view(m_text).substr(element.tagEnd, element.contentEnd - element.tagEnd);
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<![CDATA[")) {
            const size_t end = text.find("]]>", at + 9);
            if (end == std::string_view::npos)
                break;
            out += text.substr(at + 9, end - at - 9);
            at = end + 3;
        } else if (rest.starts_with("<")) {
            const std::string_view close = rest.starts_with("<!--") ? "-->" : rest.starts_with("<?") ? "?>" : ">";
            const size_t end = text.find(close, at + 1);
            at = end == std::string_view::npos ? text.size() : end + close.size();
        } else if (text[at] == '&' && DecodeReference(text, at, out)) {
        } else if (text[at] == '\r') {
            // Line ends are read as line feeds.
            out += '\n';
            // A carriage return and the line feed behind it are consumed together, so the pair
            // gives one line feed, as a lone return does.
            at += at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
        } else {
            out += text[at++];
        }
    }
    return out;
}

std::string XmpPacketText::AttributeValue(const Attribute& attribute) const
{
    const std::string_view text =
        std::string_view(m_text).substr(attribute.valueStart, attribute.valueEnd - attribute.valueStart);
    std::string out;
    for (size_t at = 0; at < text.size();) {
        if (text[at] == '&' && DecodeReference(text, at, out))
            continue;
        // White space written literally becomes a blank, as XML prescribes for attributes, while a
        // decoded reference skips this line. That is why EscapeText writes a line feed in an
        // attribute as &#xA;, which then reads back as a line feed.
        out += IsBlank(text[at]) ? ' ' : text[at];
        ++at;
    }
    return out;
}

// Tries the forms a text may have: an attribute, plain content without a container, the item
// marked x-default, and last the first item. With items for de and x-default the second is read;
// with de and fr alone it is de. An element that has children but no container gives an empty
// text.
CString XmpPacketText::ReadAlternative(const Property& property) const
{
    const Found found = Find(property);
    if (found.element < 0)
        return found.attribute < 0 ? CString() : FromUtf8(ReadSimple(property));
    const int container = ContainerOf(found.element);
    if (container < 0)
        return m_elements[static_cast<size_t>(found.element)].children.empty() ? FromUtf8(Content(found.element))
                                                                                 : CString();
    const std::vector<int> items = Items(container);
    for (const int item : items) {
        for (const Attribute& attribute : m_elements[static_cast<size_t>(item)].attributes) {
            if (attribute.name == "xml:lang" && SameLetters(AttributeValue(attribute), "x-default"))
                return FromUtf8(Content(item));
        }
    }
    return items.empty() ? CString() : FromUtf8(Content(items.front()));
}

// A property stored as an attribute or without a container gives an empty list, and items without
// text are left out.
std::vector<CString> XmpPacketText::ReadList(const Property& property) const
{
    std::vector<CString> values;
    const Found found = Find(property);
    if (found.element < 0)
        return values;
    const int container = ContainerOf(found.element);
    if (container < 0)
        return values;
    for (const int item : Items(container)) {
        const std::string text = Content(item);
        if (!text.empty())
            values.push_back(FromUtf8(text));
    }
    return values;
}

std::string XmpPacketText::ReadSimple(const Property& property) const
{
    const Found found = Find(property);
    if (found.element >= 0)
        return Content(found.element);
    if (found.attribute >= 0)
        return AttributeValue(m_elements[static_cast<size_t>(found.description)]
                                  .attributes[static_cast<size_t>(found.attribute)]);
    return {};
}

XmpValues XmpPacketText::Read() const
{
    const Property* table = Properties();
    XmpValues values;
    values.title = ReadAlternative(table[0]);
    values.subject = ReadAlternative(table[1]);
    values.authors = ReadList(table[2]);
    values.tags = ReadList(table[3]);
    values.notes = FromUtf8(ReadSimple(table[4]));
    values.rating = XmpParser::ReadRating(FromUtf8(ReadSimple(table[5])));
    return values;
}

// Changes the text alone. Offsets in m_elements at or behind the edit are stale until Rescan, so
// several edits in a row have to go from back to front.
void XmpPacketText::Replace(size_t from, size_t to, const std::string& text) { m_text.replace(from, to - from, text); }

void XmpPacketText::ReplaceContent(const Element& element, const std::string& content)
{
    if (!element.empty) {
        Replace(element.tagEnd, element.contentEnd, content);
        return;
    }
    // A self-closed element has to be opened before it can hold content. For one named a with a
    // blank before the slash, tagEnd is 5, so open starts at the slash, 3, and steps back over the
    // blank to 2. The first two bytes are kept, and the bracket, content and closing tag follow.
    size_t open = element.tagEnd - 2;
    while (open > element.start && IsBlank(m_text[open - 1]))
        --open;
    Replace(element.start, element.end,
            m_text.substr(element.start, open - element.start) + ">" + content + "</" + element.name + ">");
}

// Takes the element out with the white space that leads up to it.
void XmpPacketText::Remove(const Element& element)
{
    size_t from = element.start;
    while (from > 0 && IsBlank(m_text[from - 1]))
        --from;
    Replace(from, element.end, std::string());
}

// The text between two offsets when it is white space only, else nothing.
std::string XmpPacketText::Whitespace(size_t from, size_t to) const
{
    // Used to copy indentation. When a comment or text lies in between, the result is empty, so
    // that nothing but white space is duplicated.
    if (to <= from)
        return {};
    const std::string part = m_text.substr(from, to - from);
    return std::all_of(part.begin(), part.end(), IsBlank) ? part : std::string();
}

// Picks a prefix that means uri at the element and tells through declare whether the caller must
// add the declaration. A binding already in scope is reused as it is. The default namespace is
// passed over, because Insert writes names as prefix, colon and local name.
std::string XmpPacketText::PrefixFor(int element, const std::string& uri, const char* preferred, bool& declare) const
{
    declare = false;
    std::vector<std::pair<std::string, std::string>> bindings;
    for (const Element& each : m_elements)
        bindings.insert(bindings.end(), each.declarations.begin(), each.declarations.end());
    for (const auto& [prefix, bound] : bindings) {
        if (bound == uri && !prefix.empty() && Lookup(element, prefix) == uri)
            return prefix;
    }
    // A prefix the packet binds to any other namespace is never taken, nor one bound to this
    // namespace taken under a second name.
    auto usable = [&](const std::string& prefix) {
        return std::none_of(bindings.begin(), bindings.end(),
                            [&](const auto& binding) { return binding.first == prefix && binding.second != uri; })
            && Lookup(element, prefix).empty();
    };
    declare = true;
    // The namespace may be bound on a sibling, out of scope here; its prefix is then reused but
    // declared again.
    for (const auto& [prefix, bound] : bindings) {
        if (bound == uri && !prefix.empty() && usable(prefix))
            return prefix;
    }
    std::string candidate = preferred;
    // Numbers follow the preferred name until one is free: if the packet binds dc to another
    // namespace, dc1 is tried next, then dc2.
    for (int number = 1; !usable(candidate); ++number)
        candidate = std::string(preferred) + std::to_string(number);
    return candidate;
}

// Adds the property to the description that already holds its namespace, else to the first.
bool XmpPacketText::Insert(const Property& property, const std::string& body)
{
    const int rdf = Rdf();
    if (rdf < 0)
        return false;
    int target = -1;
    for (const int child : m_elements[static_cast<size_t>(rdf)].children) {
        const Element& description = m_elements[static_cast<size_t>(child)];
        if (description.uri != RdfUri || description.local != "Description")
            continue;
        // The first Description is kept as the fallback, while the search goes on for one that
        // already has a child or attribute in the property's namespace.
        if (target < 0)
            target = child;
        const bool holds = std::any_of(description.children.begin(), description.children.end(),
                                       [&](int index) { return m_elements[static_cast<size_t>(index)].uri == property.uri; })
            || std::any_of(description.attributes.begin(), description.attributes.end(),
                           [&](const Attribute& attribute) { return attribute.uri == property.uri; });
        if (holds) {
            target = child;
            break;
        }
    }
    bool declare = false;
    const int scope = target >= 0 ? target : rdf;
    const std::string prefix = PrefixFor(scope, property.uri, property.prefix, declare);
    const std::string rdfPrefix = m_elements[static_cast<size_t>(rdf)].prefix;
    const std::string rdfName = rdfPrefix.empty() ? std::string() : rdfPrefix + ":";
    const std::string name = prefix + ":" + property.local;
    const std::string element = "<" + name + ">" + body + "</" + name + ">";
    const std::string declaration = " xmlns:" + prefix + "=\"" + EscapeText(property.uri, true) + "\"";

    // With no Description present, one is built that carries the declaration itself. A self-closed
    // rdf:RDF has to be opened for it; otherwise it goes in just before the closing tag.
    if (target < 0) {
        const Element& holder = m_elements[static_cast<size_t>(rdf)];
        const std::string description = "<" + rdfName + "Description " + rdfName + "about=\"\"" + declaration + ">"
            + element + "</" + rdfName + "Description>";
        if (holder.empty)
            ReplaceContent(holder, description);
        else
            Replace(holder.contentEnd, holder.contentEnd, description);
        return Rescan();
    }
    const Element& description = m_elements[static_cast<size_t>(target)];
    // Copied for the declaration that goes in last. It lies in front of the new content, so the
    // content edit does not shift it; adding the declaration first would shift the content's
    // offsets instead.
    const size_t attributesEnd = description.attributesEnd;
    if (description.empty) {
        ReplaceContent(description, element);
    } else if (!description.children.empty()) {
        const Element& last = m_elements[static_cast<size_t>(description.children.back())];
        // The white space in front of the last child, measured from the end of the child before it
        // or from the opening tag, is repeated so that the new element lines up.
        const size_t previous = description.children.size() > 1
            ? m_elements[static_cast<size_t>(description.children[description.children.size() - 2])].end
            : description.tagEnd;
        Replace(last.end, last.end, Whitespace(previous, last.start) + element);
    } else {
        Replace(description.contentEnd, description.contentEnd, element);
    }
    if (declare)
        Replace(attributesEnd, attributesEnd, declaration);
    return Rescan();
}

// The value is written where the property already stands, as attribute or element, even when it is
// empty or zero. hasValue matters just for an absent property: a rating of 0 replaces an existing
// 5 with 0 but adds nothing to a packet without a rating.
bool XmpPacketText::WriteSimple(const Property& property, const std::string& text, bool hasValue)
{
    const Found found = Find(property);
    if (found.attribute >= 0) {
        const Attribute& attribute =
            m_elements[static_cast<size_t>(found.description)].attributes[static_cast<size_t>(found.attribute)];
        Replace(attribute.valueStart, attribute.valueEnd, EscapeText(text, true));
        return Rescan();
    }
    if (found.element >= 0) {
        ReplaceContent(m_elements[static_cast<size_t>(found.element)], EscapeText(text, false));
        return Rescan();
    }
    return hasValue ? Insert(property, EscapeText(text, false)) : true;
}

bool XmpPacketText::WriteAlternative(const Property& property, const std::string& text)
{
    const Found found = Find(property);
    if (found.element < 0) {
        if (found.attribute >= 0)
            return WriteSimple(property, text, true);
        // Insert adds an empty element, and the second call finds it and fills it through the
        // branch for a missing container. Asking Find again first keeps the call from repeating
        // without end if the new element cannot be found.
        return text.empty()
            || (Insert(property, std::string()) && Find(property).element >= 0 && WriteAlternative(property, text));
    }
    const Element& element = m_elements[static_cast<size_t>(found.element)];
    const int container = ContainerOf(found.element);
    if (container < 0) {
        // Content of a shape this writer does not know is left alone.
        if (!element.children.empty())
            return false;
        // Plain text in the element stays plain text; an element without content gets an Alt with
        // one x-default item. An empty text leaves an element without content as it is.
        if (element.tagEnd != element.contentEnd) {
            ReplaceContent(element, EscapeText(text, false));
        } else if (!text.empty()) {
            const std::string rdf = m_elements[static_cast<size_t>(found.description)].prefix;
            const std::string r = rdf.empty() ? std::string() : rdf + ":";
            ReplaceContent(element, "<" + r + "Alt><" + r + "li xml:lang=\"x-default\">" + EscapeText(text, false)
                                        + "</" + r + "li></" + r + "Alt>");
        }
        return Rescan();
    }
    const Element& alternatives = m_elements[static_cast<size_t>(container)];
    const std::vector<int> items = Items(container);
    int target = -1;
    for (const int item : items) {
        for (const Attribute& attribute : m_elements[static_cast<size_t>(item)].attributes) {
            if (target < 0 && attribute.name == "xml:lang" && SameLetters(AttributeValue(attribute), "x-default"))
                target = item;
        }
    }
    // Clearing takes out the item that ReadAlternative would show: x-default, else the first. If
    // it is the sole item the whole property goes, which avoids an empty Alt; with more items the
    // other languages stay.
    if (text.empty()) {
        const int removed = target >= 0 ? target : items.empty() ? -1 : items.front();
        if (removed < 0)
            return true;
        Remove(items.size() == 1 ? element : m_elements[static_cast<size_t>(removed)]);
        return Rescan();
    }
    if (target >= 0) {
        ReplaceContent(m_elements[static_cast<size_t>(target)], EscapeText(text, false));
        return Rescan();
    }
    const std::string li = alternatives.prefix.empty() ? "li" : alternatives.prefix + ":li";
    const std::string item = "<" + li + " xml:lang=\"x-default\">" + EscapeText(text, false) + "</" + li + ">";
    if (items.empty()) {
        ReplaceContent(alternatives, item);
    } else {
        const Element& first = m_elements[static_cast<size_t>(items.front())];
        // The new x-default item goes in front of the other languages, which are kept. The white
        // space that led to the old first item is repeated behind the new one, so both stand on
        // the same indentation.
        Replace(first.start, first.start, item + Whitespace(alternatives.tagEnd, first.start));
    }
    return Rescan();
}

// Replaces the whole list at once rather than single items. A list stored as an attribute is
// refused when items are to be written or removed, and the packet stays unchanged.
bool XmpPacketText::WriteList(const Property& property, const std::vector<std::string>& items)
{
    const Found found = Find(property);
    if (found.element < 0 && found.attribute >= 0)
        return false;
    if (items.empty()) {
        // An empty list is no list: other readers warn about an empty container.
        if (found.element < 0)
            return true;
        Remove(m_elements[static_cast<size_t>(found.element)]);
        return Rescan();
    }
    const char* kind = property.shape == Property::Sequence ? "Seq" : "Bag";
    // As in WriteAlternative, an empty element is inserted first and filled by a second call,
    // which then finds no container and builds one.
    if (found.element < 0)
        return Insert(property, std::string()) && Find(property).element >= 0 && WriteList(property, items);
    const Element& element = m_elements[static_cast<size_t>(found.element)];
    const int container = ContainerOf(found.element);
    // An existing container is kept with its kind and prefix, and just its content is exchanged.
    // Without one the property element itself is filled, and the Description's prefix serves for
    // the new names.
    const Element& holder = container < 0 ? element : m_elements[static_cast<size_t>(container)];
    const std::string prefix = container < 0 ? m_elements[static_cast<size_t>(found.description)].prefix : holder.prefix;
    const std::string li = prefix.empty() ? "li" : prefix + ":li";
    std::string separator, tail;
    if (container >= 0 && !holder.children.empty()) {
        // The layout is taken from the old list: the white space before its first child goes in
        // front of each new item, and that behind its last child goes before the closing tag.
        // Three items thus get three separators and one tail.
        separator = Whitespace(holder.tagEnd, m_elements[static_cast<size_t>(holder.children.front())].start);
        tail = Whitespace(m_elements[static_cast<size_t>(holder.children.back())].end, holder.contentEnd);
    }
    std::string content;
    for (const std::string& item : items)
        content += separator + "<" + li + ">" + EscapeText(item, false) + "</" + li + ">";
    content += tail;
    if (container < 0) {
        const std::string r = prefix.empty() ? std::string() : prefix + ":";
        content = "<" + r + kind + ">" + content + "</" + r + kind + ">";
    }
    ReplaceContent(holder, content);
    return Rescan();
}

bool XmpPacketText::WriteProperty(const Property& property, const XmpValues& values)
{
    switch (property.flag) {
    case XmpTitle: return WriteAlternative(property, ToUtf8(values.title));
    case XmpSubject: return WriteAlternative(property, ToUtf8(values.subject));
    case XmpAuthors:
    case XmpTags: {
        std::vector<std::string> items;
        for (const CString& item : property.flag == XmpAuthors ? values.authors : values.tags)
            items.push_back(ToUtf8(item));
        return WriteList(property, items);
    }
    case XmpNotes: return WriteSimple(property, ToUtf8(values.notes), !values.notes.IsEmpty());
    case XmpRating: return WriteSimple(property, std::to_string(values.rating), values.rating != 0);
    default: return false;
    }
}

// When this gives false, properties written before the failing one are already in the text and the
// padding has not been adjusted.
bool XmpPacketText::Write(const XmpValues& values, unsigned which)
{
    const size_t oldSize = m_text.size();
    if (!WriteValues(values, which))
        return false;
    AdjustPadding(oldSize);
    return true;
}

bool XmpPacketText::WriteValues(const XmpValues& values, unsigned which)
{
    const Property* table = Properties();
    for (size_t index = 0; index < PropertyCount; ++index) {
        const Property& property = table[index];
        // The packet is read anew for each selected property, so the comparison sees the edits
        // made so far. A property that already reads as the wanted value is skipped and keeps its
        // bytes, whatever form it is stored in.
        if (!(which & property.flag) || !(ChangedXmpProperties(Read(), values) & property.flag))
            continue;
        if (!WriteProperty(property, values))
            return false;
    }
    return true;
}

// The white space before the trailer grows or shrinks so that the packet keeps its length.
void XmpPacketText::AdjustPadding(size_t oldSize)
{
    if (m_text.size() == oldSize)
        return;
    const size_t header = m_text.find("<?xpacket");
    const size_t trailer = m_text.rfind("<?xpacket");
    // With no xpacket instruction, or a single one that is both first and last, there is no
    // trailer to pad against and the length stays as it came out.
    if (header == std::string::npos || trailer == header)
        return;
    size_t padding = trailer;
    while (padding > 0 && IsBlank(m_text[padding - 1]))
        --padding;
    if (m_text.size() > oldSize) {
        // A packet grown from 3000 to 3040 bytes loses 40 bytes of white space before the trailer.
        // If just 25 are there, 25 go and the packet ends up 15 bytes longer than before.
        const size_t excess = std::min(m_text.size() - oldSize, trailer - padding);
        m_text.erase(trailer - excess, excess);
    } else {
        m_text.insert(trailer, oldSize - m_text.size(), ' ');
    }
    // The padding edit moves the trailer and whatever follows the white space, so the offsets are
    // taken again.
    Rescan();
}

std::string XmpPacketText::NewPacket(const XmpValues& values, unsigned which)
{
    XmpPacketText packet;
    const std::string empty = "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                              "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                              " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                              "  <rdf:Description rdf:about=\"\"/>\n"
                              " </rdf:RDF>\n"
                              "</x:xmpmeta>\n"
        + Padding() + "<?xpacket end=\"w\"?>";
    // WriteValues is called directly, without AdjustPadding, so the new packet grows by its values
    // and keeps its full padding for later edits. Text equal to the empty packet means there was
    // nothing to store, and the result is then empty, as it is on failure.
    if (!packet.Load(empty) || !packet.WriteValues(values, which) || packet.Text() == empty)
        return {};
    return packet.Text();
}

} // namespace ImageMetaData
