/*
 * Saves a disc project's chapters and settings as two separate XML texts and reads them back. Both
 * readers go through RootOf, which accepts only the expected root element and version, and through
 * ReadNumber for their numeric attributes. They check everything first and change the caller's
 * object only once the whole text has passed.
 */
#include "outside/burn/BurnProjectXml.h"

#include "platform/xml/XmlDom.h"

#include <cerrno>
#include <cstdlib>

namespace {

constexpr const char16_t* kContent = u"discContent";
constexpr const char16_t* kChapter = u"chapter";
constexpr const char16_t* kSettings = u"discSettings";
// Readers compare this for equality, so changing it makes them refuse projects saved before.
constexpr const char16_t* kVersion = u"1";

CString Number(LONGLONG value) { return FormatString(u"%lld", value); }

// A whole number, or FALSE for anything else.
BOOL ReadNumber(const XmlDomNodePtr& element, const CString& name, LONGLONG& value)
{
    CString text;
    if (!element->getAttribute(name, text) || text.IsEmpty())
        return FALSE;
    const std::string digits = text.ToUtf8();
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    const long long read = std::strtoll(digits.c_str(), &end, 10);
    // Text with no digits leaves end at the start, and "12x" leaves it at the x; both are refused,
    // and value keeps what it had.
    if (errno != 0 || end == digits.c_str() || *end != '\0')
        return FALSE;
    value = read;
    return TRUE;
}

OrvelAV::CTPos Milliseconds(LONGLONG ms)
{
    OrvelAV::CTPos position = OrvelAV::CTBase::FromMilliseconds(ms);
    return position;
}

// Hands the document back through the parameter so that the caller holds it while walking the
// nodes. Null stands alike for empty text, malformed XML, another root name and another version.
XmlDomNodePtr RootOf(const CString& xml, const char16_t* name, XmlDomDocumentPtr& document)
{
    document = XmlDomDocument::Create();
    if (xml.IsEmpty() || !document->LoadXml(xml))
        return nullptr;
    XmlDomNodePtr root = document->documentElement();
    CString version;
    if (!root || root->nodeName() != name || !root->getAttribute(u"version", version) || version != kVersion)
        return nullptr;
    return root;
}

} // namespace

namespace BurnProjectXml {

// The second position is not written; ReadContent gives chapters zero for it.
CString WriteContent(const ChapterPointList& chapters)
{
    XmlDomDocumentPtr document = XmlDomDocument::Create();
    XmlDomNodePtr root = document->createElement(kContent);
    root->setAttribute(u"version", kVersion);
    document->appendChild(root);
    for (const auto& chapter : chapters) {
        XmlDomNodePtr element = document->createElement(kChapter);
        element->setAttribute(u"position", Number(chapter->GetPosition().GetMilliseconds()));
        element->setAttribute(u"posterFrame", Number(chapter->GetPosterFramePosition().GetMilliseconds()));
        element->setAttribute(u"progress", Number(chapter->GetProgress()));
        element->setAttribute(u"title", chapter->GetText());
        root->appendChild(element);
    }
    return root->xml();
}

CString WriteSettings(const BurnInfo& info)
{
    XmlDomDocumentPtr document = XmlDomDocument::Create();
    XmlDomNodePtr root = document->createElement(kSettings);
    root->setAttribute(u"version", kVersion);
    root->setAttribute(u"format", Number(info.GetDocSize()));
    root->setAttribute(u"endTime", Number(info.GetEndTime().GetMilliseconds()));
    root->setAttribute(u"minChapterLength", Number(info.GetPrefs().GetMinChapterLength()));
    document->appendChild(root);
    return root->xml();
}

BOOL ReadContent(const CString& xml, ChapterPointList& chapters)
{
    XmlDomDocumentPtr document;
    XmlDomNodePtr root = RootOf(xml, kContent, document);
    if (!root)
        return FALSE;
    // Chapters gather in a local list, so a bad one halfway through leaves the caller's list as it
    // was.
    ChapterPointList read;
    for (XmlDomNodePtr node = root->firstChild(); node; node = node->nextSibling()) {
        if (node->nodeType() != NODE_ELEMENT || node->nodeName() != kChapter)
            continue;
        LONGLONG position = 0, poster = 0, progress = 0;
        CString title;
        // Progress is held to the range of int because it is narrowed below. The title's result is
        // not checked, so a chapter without one does not fail the read.
        if (!ReadNumber(node, u"position", position) || position < 0 || !ReadNumber(node, u"posterFrame", poster) ||
            poster < 0 || !ReadNumber(node, u"progress", progress) || progress < INT_MIN || progress > INT_MAX)
            return FALSE;
        node->getAttribute(u"title", title);
        read.emplace_back(new ChapterPoint(Milliseconds(position), Milliseconds(0), title, Milliseconds(poster),
                                           static_cast<int>(progress)));
    }
    chapters = std::move(read);
    return TRUE;
}

BOOL ReadSettings(const CString& xml, BurnInfo& info)
{
    XmlDomDocumentPtr document;
    XmlDomNodePtr root = RootOf(xml, kSettings, document);
    LONGLONG format = 0, end = 0, shortest = 0;
    if (!root || !ReadNumber(root, u"format", format) || !ReadNumber(root, u"endTime", end) || end < 0 ||
        !ReadNumber(root, u"minChapterLength", shortest) || shortest < 0)
        return FALSE;
    // A number outside the formats, such as 9, leaves the present format in place while the other
    // settings are still taken; a format that is no number has already failed the read above.
    if (format >= DocSize::kFirst && format <= DocSize::kLast)
        info.SetDocSize(static_cast<int>(format));
    info.SetEndTime(Milliseconds(end));
    info.GetPrefs().SetMinChapterLength(shortest);
    return TRUE;
}

} // namespace BurnProjectXml
