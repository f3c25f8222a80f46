// The catalogue in memory, and its reader.
#include "src/import/XmlLumivaultDoc.h"

#include "outside/kernel/RefCount.h"
#include "platform/xml/XmlDom.h"
#include "src/metadata/XmpParser.h"

#include <map>
#include <new>
#include <string>
#include <utility>

namespace {

// Deeper than any catalogue element can sit; the XML parser's own limit lies below it.
constexpr int MaxNodeDepth = 512;

// baseName leaves out a namespace prefix, so "x:Tag" counts as "Tag"; letter case must match.
bool IsElement(const XmlDomNodePtr& node, const char16_t* name)
{
    return node && node->nodeType() == NODE_ELEMENT && node->baseName() == name;
}

// A tag element's name and id are its first and second attribute, whatever their names; the id
// reads as a C integer and a missing second attribute gives 0. False without attributes.
bool ReadTagAttributes(const XmlDomNodePtr& node, CString& name, int& id)
{
    const XmlDomNamedNodeMapPtr attributes = node->attributes();
    if (!attributes || attributes->length() < 1)
        return false;
    name = attributes->item(0)->nodeValue();
    // With a single attribute, item(1) gives null and the id falls back to 0.
    const XmlDomNodePtr second = attributes->item(1);
    id = second ? ImageMetaData::XmpParser::ReadRating(second->nodeValue()) : 0;
    return true;
}

} // namespace

// Walks a parsed document into the catalogue, counting what it takes so that a file beyond
// the limits is refused; references are resolved through an index of the current hierarchy
// that keeps, for each name and id, the first tag in tree order.
class XmlLumivaultDoc::Parser {
public:
    explicit Parser(XmlLumivaultDoc& doc) : m_doc(doc) {}

    bool Run(const XmlDomNodePtr& root)
    {
        ParseNode(root, 0);
        return !m_refused;
    }

private:
    using TagKey = std::pair<std::u16string, int>;

    // Searches depth first and in document order for hierarchies and photos at any level, and
    // hands each to its own method without descending further. The order matters: a photo finds
    // only the tags of the hierarchy read last before it.
    void ParseNode(const XmlDomNodePtr& node, int depth)
    {
        if (!node || m_refused)
            return;
        // The root has depth 0, so depth 512 is still read and 513 refuses the whole file; this
        // bounds the recursion.
        if (depth > MaxNodeDepth) {
            m_refused = true;
            return;
        }
        if (IsElement(node, u"TagHierarchy")) {
            ParseTagHierarchy(node);
            return;
        }
        if (IsElement(node, u"Photo")) {
            ParsePhoto(node);
            return;
        }
        for (XmlDomNodePtr child = node->firstChild(); child && !m_refused; child = child->nextSibling())
            ParseNode(child, depth + 1);
    }

    void ParseTagHierarchy(const XmlDomNodePtr& node)
    {
        // A later hierarchy replaces an earlier one. The index must be emptied with it, since its
        // plain pointers lead to tags the old hierarchy held; photos already read keep theirs
        // through their own references.
        m_doc.m_hierarchy = std::make_unique<XmlTagHierarchy>();
        m_index.clear();
        for (XmlDomNodePtr child = node->firstChild(); child && !m_refused; child = child->nextSibling())
            ParseTag(child, nullptr, 0);
    }

    void ParseTag(const XmlDomNodePtr& node, XmlTag* parent, int depth)
    {
        CString name;
        int id = 0;
        // An element that is not a tag, or a tag without attributes, is skipped together with all
        // it contains.
        if (!IsElement(node, u"Tag") || !ReadTagAttributes(node, name, id))
            return;
        const int siblings = parent ? parent->GetChildCount() : m_doc.m_hierarchy->GetRootCount();
        // The siblings are counted before this tag joins them, and depth starts at 0, so exactly
        // MaxSiblingTags and MaxTagDepth levels pass. m_tagCount is not reset for a second
        // hierarchy, so MaxTags holds for the whole file.
        if (depth >= MaxTagDepth || siblings >= MaxSiblingTags || ++m_tagCount > MaxTags) {
            m_refused = true;
            return;
        }
        Kernel::CPtr<XmlTag> tag(new XmlTag);
        tag->Init(parent, name, id);
        if (!parent)
            m_doc.m_hierarchy->AddRoot(tag.GetPtr());
        // emplace leaves an existing key alone, and a tag enters before its children; so of two
        // tags with the same name and id, the first in tree order is the one photos get.
        m_index.emplace(TagKey(name.Str(), id), tag.GetPtr());
        for (XmlDomNodePtr child = node->firstChild(); child && !m_refused; child = child->nextSibling())
            ParseTag(child, tag.GetPtr(), depth + 1);
    }

    void ParsePhoto(const XmlDomNodePtr& node)
    {
        if (++m_itemCount > MaxItems) {
            m_refused = true;
            return;
        }
        auto* item = new XmlAlbumItem;
        // The catalogue takes the item before it is filled, so if reading is refused or memory
        // runs out later, Clear in Load deletes it with the rest.
        m_doc.AddItem(item);
        const XmlDomNamedNodeMapPtr attributes = node->attributes();
        // Attributes may come in any order and unknown ones are ignored; a missing one leaves the
        // item's default, such as rating 0. SetRating clamps what it is given.
        for (long i = 0; attributes && i < attributes->length(); ++i) {
            const XmlDomNodePtr attribute = attributes->item(i);
            const CString attributeName = attribute->nodeName();
            if (attributeName == u"Path")
                item->SetPath(attribute->nodeValue());
            else if (attributeName == u"Rating")
                item->SetRating(ImageMetaData::XmpParser::ReadRating(attribute->nodeValue()));
            else if (attributeName == u"Comments")
                item->SetComments(attribute->nodeValue());
        }
        for (XmlDomNodePtr child = node->firstChild(); child && !m_refused; child = child->nextSibling())
            ParsePhotoChild(child, *item);
    }

    // Only a photo's tag list is read; anything else in a photo, another photo too, is not.
    void ParsePhotoChild(const XmlDomNodePtr& node, XmlAlbumItem& item)
    {
        if (!IsElement(node, u"Tags"))
            return;
        for (XmlDomNodePtr entry = node->firstChild(); entry && !m_refused; entry = entry->nextSibling())
            ParsePhotoTag(entry, item);
    }

    void ParsePhotoTag(const XmlDomNodePtr& node, XmlAlbumItem& item)
    {
        CString name;
        int id = 0;
        if (!IsElement(node, u"Tag") || !ReadTagAttributes(node, name, id))
            return;
        // References are counted before the lookup, so those that match no tag use up the limit
        // too.
        if (++m_referenceCount > MaxTagReferences) {
            m_refused = true;
            return;
        }
        // Name and id must both match. A reference without a match is dropped and the photo is
        // kept.
        const auto found = m_index.find(TagKey(name.Str(), id));
        if (found != m_index.end())
            item.AddTag(found->second);
    }

    XmlLumivaultDoc& m_doc;
    std::map<TagKey, XmlTag*> m_index;  // the tags are held by the current hierarchy
    int m_tagCount = 0;
    int m_itemCount = 0;
    int m_referenceCount = 0;
    bool m_refused = false;
};

XmlLumivaultDoc::XmlLumivaultDoc(const XmlLumivaultDoc& other)
{
    CopyFrom(other);
}

XmlLumivaultDoc& XmlLumivaultDoc::operator=(const XmlLumivaultDoc& other)
{
    CopyFrom(other);
    return *this;
}

XmlLumivaultDoc::~XmlLumivaultDoc()
{
    Clear();
}

void XmlLumivaultDoc::CopyFrom(const XmlLumivaultDoc& other)
{
    // Clear would otherwise delete the items that are about to be copied.
    if (&other == this)
        return;
    Clear();
    // Each photo becomes a new object owned by this catalogue, but it shares its tags with the
    // source photo by reference. GetItem cannot give null here, because the index is in range and
    // AddItem takes no null.
    for (int i = 0; i < other.GetItemCount(); ++i)
        AddItem(new XmlAlbumItem(*other.GetItem(i)));
    if (other.m_hierarchy)
        m_hierarchy = std::make_unique<XmlTagHierarchy>(*other.m_hierarchy);
}

BOOL XmlLumivaultDoc::Load(const CString& path)
{
    // Emptied first, so the early return for a file that cannot be read also leaves an empty
    // catalogue.
    Clear();
    try {
        const XmlDomDocumentPtr document = XmlDomDocument::Create();
        if (!document || !document->Load(path))
            return FALSE;
        // The parser fills this catalogue directly, not a spare one, which is why a failed run has
        // to be cleared away below.
        Parser parser(*this);
        if (parser.Run(document->documentElement()))
            return TRUE;
    } catch (const std::bad_alloc&) {
    }
    // Reached when the parser refused the file or memory ran out; the part already read is
    // dropped, so FALSE goes with an empty catalogue.
    Clear();
    return FALSE;
}

void XmlLumivaultDoc::Clear()
{
    DeleteItems();
    m_hierarchy.reset();
}

void XmlLumivaultDoc::DeleteItems()
{
    // The list holds plain pointers and the catalogue owns what they point to, so each item is
    // deleted before the list is emptied.
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        delete m_items[i];
    m_items.RemoveAll();
}

XmlAlbumItem* XmlLumivaultDoc::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[index] : nullptr;
}

void XmlLumivaultDoc::AddItem(XmlAlbumItem* item)
{
    // The catalogue owns the item from here on. Null is ignored because RemoveItemsIf and CopyFrom
    // dereference entries without a check.
    if (item)
        m_items.Add(item);
}

void XmlLumivaultDoc::RemoveItemsIf(const std::function<bool(const XmlAlbumItem&)>& drop)
{
    // Closes the gaps in place and keeps the order: from A, B, C, D with B dropped, C moves to
    // slot 1 and D to slot 2, and kept ends at 3. kept never runs ahead of i, so no unread entry
    // is overwritten.
    INT_PTR kept = 0;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        if (drop(*m_items[i]))
            delete m_items[i];
        else
            m_items[kept++] = m_items[i];
    }
    // The slots past kept still hold old pointers, to moved or deleted items; left in the list,
    // they would be deleted again by DeleteItems.
    m_items.SetSize(kept);
}
