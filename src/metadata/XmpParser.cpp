/*
 * Collects title, subject, authors, tags, notes and rating from an XMP document as its nodes are
 * visited one by one. VisitNode drives a state machine that expects parents before their children:
 * a property element starts a wait, its rdf container and li advance it, and the node below
 * supplies the value through SaveValue. The wait is tied to the element kept in m_property and is
 * dropped once the walk leaves that element. Ratings and notes are also taken from attributes,
 * which are looked at only while no wait is on.
 */
#include "src/metadata/XmpParser.h"

#include <climits>

#include "src/metadata/XmpNodeNames.h"

namespace ImageMetaData {

namespace {

// A nonzero check makes the match depend on the state as well as the name. This matters for li,
// which has the same name in all four lists; a check of 0 compares the name alone.
int ListNode(const XmlNode* node, const char16_t* name, XmpParser::State state, int check, XmpParser::State required)
{
    return Named(node, u"rdf", name) && (!check || state == required) ? 1 : 0;
}

// Strict: a node is not inside itself, and a null node is inside nothing. Ancestors are compared
// by pointer, so parentNode has to return the same object for the same element.
bool IsInside(const XmlDomNodePtr& node, const XmlDomNodePtr& ancestor)
{
    for (XmlDomNodePtr parent = node ? node->parentNode() : nullptr; parent; parent = parent->parentNode()) {
        if (parent.get() == ancestor.get())
            return true;
    }
    return false;
}

} // namespace

XmpParser::XmpParser() = default;

XmpParser::~XmpParser() = default;

int XmpParser::TitleNode(const XmlNode* node) { return Named(node, u"dc", u"title") ? 1 : 0; }
int XmpParser::AuthorsNode(const XmlNode* node) { return Named(node, u"dc", u"creator") ? 1 : 0; }
int XmpParser::SubjectNode(const XmlNode* node) { return Named(node, u"dc", u"description") ? 1 : 0; }
int XmpParser::TagsNode(const XmlNode* node) { return Named(node, u"dc", u"subject") ? 1 : 0; }
int XmpParser::NotesNode(const XmlNode* node) { return Named(node, u"album", u"notes") ? 1 : 0; }
int XmpParser::RatingNode(const XmlNode* node)
{
    return Named(node, u"xmp", u"rating") || Named(node, u"xap", u"rating") ? 1 : 0;
}

int XmpParser::AuthorsSeqNode(const XmlNode* node, State state, int check) { return ListNode(node, u"seq", state, check, AuthorsSeq); }
int XmpParser::AuthorsSeqLiNode(const XmlNode* node, State state, int check) { return ListNode(node, u"li", state, check, AuthorsSeqLi); }
int XmpParser::TitleAltNode(const XmlNode* node, State state, int check) { return ListNode(node, u"alt", state, check, TitleAlt); }
int XmpParser::TitleAltLiNode(const XmlNode* node, State state, int check) { return ListNode(node, u"li", state, check, TitleAltLi); }
int XmpParser::SubjectAltNode(const XmlNode* node, State state, int check) { return ListNode(node, u"alt", state, check, SubjectAlt); }
int XmpParser::SubjectAltLiNode(const XmlNode* node, State state, int check) { return ListNode(node, u"li", state, check, SubjectAltLi); }
int XmpParser::TagsBagNode(const XmlNode* node, State state, int check) { return ListNode(node, u"bag", state, check, TagsBag); }
int XmpParser::TagsBagLiNode(const XmlNode* node, State state, int check) { return ListNode(node, u"li", state, check, TagsBagLi); }

// Compares the prefix as literal text, ignoring case, so "xmp:Rating" matches but the same
// property under another prefix does not.
int XmpParser::RatingAttribute(const CString& name, const CString&)
{
    CString lower = name;
    lower.MakeLower();
    return lower == CString(u"xmp:rating") || lower == CString(u"xap:rating") ? 1 : 0;
}

int XmpParser::NotesAttribute(const CString& name, const CString&)
{
    CString lower = name;
    lower.MakeLower();
    return lower == CString(u"album:notes") ? 1 : 0;
}

// Skips leading whitespace, takes one optional sign, then reads digits up to the first other
// character: " 4.5" gives 4, "-1" gives -1, and text without digits gives 0.
int XmpParser::ReadRating(const CString& text)
{
    const std::u16string& units = text.Str();
    size_t at = 0;
    while (at < units.size() && (units[at] == u' ' || (units[at] >= u'\t' && units[at] <= u'\r')))
        ++at;
    bool negative = false;
    if (at < units.size() && (units[at] == u'-' || units[at] == u'+'))
        negative = units[at++] == u'-';
    long long value = 0;
    for (; at < units.size() && units[at] >= u'0' && units[at] <= u'9'; ++at) {
        value = value * 10 + (units[at] - u'0');
        // Testing after every digit keeps value small enough that the next multiplication cannot
        // overflow. Out-of-range input saturates: "2147483648" gives INT_MAX, and with a minus
        // sign INT_MIN.
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

// Steps through one list, relying on the container, li and value states being consecutive in
// State. With three li of which the second is empty, seen goes 1, 2, 3, two values are saved, and
// the state returns to Idle after the third.
void XmpParser::AdvanceList(XmlNode* node, bool isContainer, bool isItem, int& count, int& seen, State container)
{
    if (m_state == container) {
        if (isContainer) {
            // Counts all children, while seen counts only li. If the container has other children
            // seen may never reach count, and EndWaitOutsideProperty then ends the wait.
            count = node->GetNumChildren();
            seen = 0;
            m_state = count > 0 ? State(container + 1) : Idle;
        }
    } else if (m_state == container + 1) {
        if (isItem) {
            ++seen;
            if (node->GetNumChildren() > 0)
                m_state = State(container + 2);
            else if (seen == count)
                m_state = Idle;
        }
    } else {
        SaveValue(node);
        m_state = seen == count ? Idle : State(container + 1);
    }
}

int XmpParser::VisitNode(const XmlDomNodePtr& node)
{
    if (!XmlParser::VisitNode(node))
        return 0;
    XmlNode* wrapper = GetNode(node);
    if (!wrapper)
        return 0;
    // Has to come before the switch, so that the node that ends one wait can itself start the
    // next. A title without a container followed directly by an authors element depends on this.
    EndWaitOutsideProperty(node);
    switch (m_state) {
    case Idle: {
        State next = Idle;
        if (SubjectNode(wrapper))
            next = SubjectAlt;
        if (TagsNode(wrapper))
            next = TagsBag;
        // Notes and rating hold their text directly, so they go straight to the value state and
        // need a child to read.
        if (NotesNode(wrapper) && wrapper->GetNumChildren() > 0)
            next = NotesValue;
        if (RatingNode(wrapper) && wrapper->GetNumChildren() > 0)
            next = RatingValue;
        if (TitleNode(wrapper))
            next = TitleAlt;
        if (AuthorsNode(wrapper))
            next = AuthorsSeq;
        m_state = next;
        if (next != Idle)
            m_property = node;
        DecodeRdfDescriptionAtts(wrapper);
        break;
    }
    case AuthorsSeq:
    case AuthorsSeqLi:
    case AuthorsValue:
        AdvanceList(wrapper, AuthorsSeqNode(wrapper, m_state, 1), AuthorsSeqLiNode(wrapper, m_state, 1),
                    m_authorCount, m_authorsSeen, AuthorsSeq);
        break;
    case TagsBag:
    case TagsBagLi:
    case TagsValue:
        AdvanceList(wrapper, TagsBagNode(wrapper, m_state, 1), TagsBagLiNode(wrapper, m_state, 1), m_tagCount,
                    m_tagsSeen, TagsBag);
        break;
    case TitleAlt:
    case SubjectAlt:
        // Title and subject share these cases because each node test also requires its own state,
        // so only the matching one can succeed.
        if (TitleAltNode(wrapper, m_state, 1) || SubjectAltNode(wrapper, m_state, 1))
            m_state = wrapper->GetNumChildren() > 0 ? State(m_state + 1) : Idle;
        break;
    case TitleAltLi:
    case SubjectAltLi:
        // Only the first li counts, whatever its language. If it is empty the state goes to Idle
        // and later alternatives are not read.
        if (TitleAltLiNode(wrapper, m_state, 1) || SubjectAltLiNode(wrapper, m_state, 1))
            m_state = wrapper->GetNumChildren() > 0 ? State(m_state + 1) : Idle;
        break;
    case TitleValue:
    case SubjectValue:
    case NotesValue:
    case RatingValue:
        SaveValue(wrapper);
        m_state = Idle;
        break;
    }
    return 1;
}

// Without this, a property lacking the expected container or li would keep waiting and could take
// its value from a later, unrelated element. While Idle, m_property may still hold the previous
// element, so it is not consulted.
void XmpParser::EndWaitOutsideProperty(const XmlDomNodePtr& node)
{
    if (m_state != Idle && !IsInside(node, m_property))
        m_state = Idle;
}

// The visited node is the one below the li or property, and its text comes from GetNodeName.
// Authors and tags accumulate, whereas a later title, subject, notes or rating replaces the
// earlier one.
void XmpParser::SaveValue(XmlNode* node)
{
    if (!node)
        return;
    const CString& text = node->GetNodeName();
    switch (m_state) {
    case AuthorsValue: m_authors.push_back(text); break;
    case TitleValue: m_title = text; break;
    case SubjectValue: m_subject = text; break;
    case TagsValue: m_tags.push_back(text); break;
    case NotesValue: m_notes = text; break;
    case RatingValue: m_rating = ReadRating(text); break;
    default: break;
    }
}

// Handles properties written as attributes instead of child elements. They fill the same members,
// so whichever form is visited last wins.
void XmpParser::DecodeRdfDescriptionAtts(XmlNode* node)
{
    ForEachDescriptionAttribute(node, [this](const CString& name, const CString& value) {
        if (RatingAttribute(name, value))
            m_rating = ReadRating(value);
        else if (NotesAttribute(name, value))
            m_notes = value;
    });
}

// A complete packet whose single property is notes, in element form. Just a line break separates
// the metadata from the trailer, so there is no padding to absorb a longer value.
CString XmpParser::CreateExampleXmp()
{
    return CString(u"<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
                   u"<x:xmpmeta xmlns:x=\"adobe:ns:meta/\" x:xmptk=\"3.1-066\">"
                   u"\t<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                   u"\t\t<rdf:Description rdf:about=\"\" xmlns:album=\"http://ns.adobe.com/album/1.0/\">"
                   u"\t\t\t<album:Notes>XMPe are some user comments</album:Notes>"
                   u"\t\t</rdf:Description>"
                   u"\t</rdf:RDF>"
                   u"</x:xmpmeta>"
                   u"\r\n"
                   u"<?xpacket end=\"w\"?>");
}

} // namespace ImageMetaData
