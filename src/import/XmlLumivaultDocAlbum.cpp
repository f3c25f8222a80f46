// The catalogue's meeting points with the album: writing album items and tags as a catalogue,
// creating the catalogue's tags in the open album, and turning a catalogue into album records.
#include "resources/ResourceIds.h"
#include "src/import/XmlLumivaultDoc.h"

#include "outside/kernel/RefCount.h"
#include "platform/xml/XmlDom.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/CmdItemTag.h"

#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Every tag below the roots in pre-order, each root followed depth-first by its descendants,
// without recursion; a tag met a second time (a damaged forest) is not entered again. The visit
// gets the tag and what its parent's visit returned (`top` for a root).
template <class Value, class Visit>
void WalkAlbumTags(const CPtrArray& roots, Value top, Visit visit)
{
    std::unordered_set<const AlbumItemTag*> seen;
    std::vector<std::pair<AlbumItemTag*, Value>> pending;
    for (INT_PTR i = roots.GetSize(); i-- > 0;)
        pending.emplace_back(static_cast<AlbumItemTag*>(roots[i]), top);
    while (!pending.empty()) {
        auto [tag, above] = pending.back();
        pending.pop_back();
        if (!tag || !seen.insert(tag).second)
            continue;
        Value own = visit(tag, above);
        for (int i = tag->GetChildCount(); i-- > 0;)
            pending.emplace_back(tag->GetChild(i), own);
    }
}

using TagNumbers = std::unordered_map<const AlbumItemTag*, int>;

// Every tag of the forest numbered 0, 1, 2, ... in pre-order, also those that are not written,
// so the numbers follow the album's whole forest.
TagNumbers CollectTags(const CPtrArray& rootTags)
{
    TagNumbers numbers;
    WalkAlbumTags(rootTags, 0, [&](AlbumItemTag* tag, int) {
        numbers.emplace(tag, static_cast<int>(numbers.size()));
        return 0;
    });
    return numbers;
}

CString Decimal(int value)
{
    return FormatString(u"%d", value);
}

XmlDomNodePtr TagElement(XmlDomDocument& document, const CString& name, int number)
{
    XmlDomNodePtr element = document.createElement(u"Tag");
    if (element) {
        element->setAttribute(u"Name", name);
        element->setAttribute(u"Id", Decimal(number));
    }
    return element;
}

// An unrated item is written as 0, which an import reads as "no rating"; its stored value
// (1 by default) would otherwise turn into a rating.
int WrittenRating(AlbumItem& item)
{
    const AlbumItemRating* rating = item.GetRating();
    return rating && rating->HasRating() ? rating->GetValue() : 0;
}

int NumberOf(const AlbumItemTag* tag, const TagNumbers& numbers)
{
    const auto found = numbers.find(tag);
    return found != numbers.end() ? found->second : 0;
}

// The tag and its branch below the parent element, each tag with its name and number.
void WriteTag(XmlDomDocument& document, AlbumItemTag* tag, const XmlDomNodePtr& parent, const TagNumbers& numbers)
{
    CPtrArray branch;
    branch.Add(tag);
    WalkAlbumTags(branch, parent, [&](AlbumItemTag* at, const XmlDomNodePtr& above) {
        XmlDomNodePtr element = TagElement(document, at->GetName(), NumberOf(at, numbers));
        if (element && above)
            above->appendChild(element);
        return element;
    });
}

XmlDomNodePtr PhotoElement(XmlDomDocument& document, AlbumItem& item, const TagNumbers& numbers)
{
    XmlDomNodePtr photo = document.createElement(u"Photo");
    if (!photo)
        return nullptr;
    const AlbumItemStatus* status = item.GetStatus();
    photo->setAttribute(u"Path", status ? status->GetFileName(FALSE) : CString());
    photo->setAttribute(u"Rating", Decimal(WrittenRating(item)));
    if (const AlbumItemNotes* notes = item.GetNotes())
        photo->setAttribute(u"Comments", notes->GetText());
    if (item.GetTagCount() > 0) {
        XmlDomNodePtr tags = document.createElement(u"Tags");
        for (int i = 0; tags && i < item.GetTagCount(); ++i) {
            const AlbumItemTag* tag = item.GetTagAt(i);
            if (!tag)
                continue;
            tags->appendChild(TagElement(document, tag->GetName(), NumberOf(tag, numbers)));
        }
        photo->appendChild(tags);
    }
    return photo;
}

} // namespace

BOOL XmlLumivaultDoc::SaveCatalogue(const CString& path, const CPtrArray& items, const CPtrArray& rootTags)
{
    try {
        const TagNumbers numbers = CollectTags(rootTags);
        const XmlDomDocumentPtr document = XmlDomDocument::Create();
        const XmlDomNodePtr album = document->createElement(u"PhotoAlbum");
        const XmlDomNodePtr hierarchy = document->createElement(u"TagHierarchy");
        if (!album || !hierarchy)
            return FALSE;
        for (INT_PTR i = 0; i < rootTags.GetSize(); ++i) {
            auto* root = static_cast<AlbumItemTag*>(rootTags[i]);
            if (root && !root->IsSmart() && !root->IsUnassigned())
                WriteTag(*document, root, hierarchy, numbers);
        }
        album->appendChild(hierarchy);
        for (INT_PTR i = 0; i < items.GetSize(); ++i)
            if (auto* item = static_cast<AlbumItem*>(items[i]))
                album->appendChild(PhotoElement(*document, *item, numbers));
        document->appendChild(album);
        return document->save(path) ? TRUE : FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
}

BOOL XmlLumivaultDoc::ImportTags(XmlTagIdMap& map)
{
    LumivaultDoc* doc = g_pAlbumDoc;
    if (!m_hierarchy || m_hierarchy->GetRootCount() == 0 || !doc)
        return FALSE;
    BOOL created = FALSE;
    const int deepest = m_hierarchy->GetMaxDepth();
    for (int depth = 0; depth <= deepest; ++depth) {
        CPtrArray albumHere, albumAbove, candidates;
        doc->GetTagsAtDepth(albumHere, depth);
        if (depth > 0)
            doc->GetTagsAtDepth(albumAbove, depth - 1);
        m_hierarchy->GetTagsAtDepth(candidates, depth);

        std::unordered_set<std::u16string> present;
        for (void* tag : albumHere)
            present.insert(static_cast<AlbumItemTag*>(tag)->GetName().Str());
        // Of catalogue tags with equal names the last one is created.
        std::unordered_map<std::u16string, INT_PTR> last;
        for (INT_PTR i = 0; i < candidates.GetSize(); ++i)
            last[static_cast<XmlTag*>(candidates[i])->GetName().Str()] = i;
        std::unordered_map<std::u16string, AlbumItemTag*> parents;
        for (void* tag : albumAbove)
            parents.emplace(static_cast<AlbumItemTag*>(tag)->GetName().Str(), static_cast<AlbumItemTag*>(tag));

        for (INT_PTR i = 0; i < candidates.GetSize(); ++i) {
            auto* tag = static_cast<XmlTag*>(candidates[i]);
            const std::u16string& name = tag->GetName().Str();
            if (present.count(name) || last[name] != i)
                continue;
            AlbumItemTag* parent = nullptr;
            if (const XmlTag* catalogueParent = tag->GetParent()) {
                const auto found = parents.find(catalogueParent->GetName().Str());
                parent = found != parents.end() ? found->second : nullptr;
            }
            // A nameless catalogue tag makes no album tag.
            Kernel::CPtr<CmdItemTagAdd> add(new CmdItemTagAdd(IDS_ADD_ITEM_TAG, TRUE, parent, tag->GetName(), nullptr));
            if (!add->GetTag())
                continue;
            map.SetAt(add->GetTag(), tag->GetID());
            add->Do();
            created = TRUE;
        }
    }
    return created;
}

int XmlLumivaultDoc::ReadItemsAndTags(const CString& path, CPtrArray& items, CPtrArray& tags)
{
    if (!Load(path))
        return FALSE;
    // Each catalogue tag becomes an album tag under the album tag of its parent; a nameless
    // tag cannot be one, and its branch is left out with it.
    std::unordered_map<const XmlTag*, AlbumItemTag*> made;
    for (int depth = 0; m_hierarchy && depth <= m_hierarchy->GetMaxDepth(); ++depth) {
        CPtrArray level;
        m_hierarchy->GetTagsAtDepth(level, depth);
        for (void* entry : level) {
            auto* tag = static_cast<XmlTag*>(entry);
            AlbumItemTag* parent = nullptr;
            if (tag->GetParent()) {
                const auto found = made.find(tag->GetParent());
                if (found == made.end())
                    continue;
                parent = found->second;
            }
            Kernel::CPtr<AlbumItemTag> albumTag(new AlbumItemTag);
            if (!albumTag->Init(parent, tag->GetName(), nullptr))
                continue;
            made.emplace(tag, albumTag.GetPtr());
            if (!parent) {
                albumTag->AddRef();
                tags.Add(albumTag.GetPtr());
            }
        }
    }
    for (int i = 0; i < GetItemCount(); ++i) {
        const XmlAlbumItem& entry = *GetItem(i);
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        item->CreateStatus();
        item->SetFilePath(entry.GetPath());
        if (entry.GetRating() > 0) {
            AlbumItemRating* rating = item->CreateRating();
            rating->SetRating(entry.GetRating());
            rating->SetHasRating(TRUE);
        }
        if (!entry.GetComments().IsEmpty())
            item->CreateNotes()->SetText(entry.GetComments());
        CPtrArray albumTags;
        for (int t = 0; t < entry.GetTagCount(); ++t) {
            const auto found = made.find(entry.GetTag(t));
            if (found != made.end())
                albumTags.Add(found->second);
        }
        item->AttachTags(albumTags);
        item->AddRef();
        items.Add(item.GetPtr());
    }
    return TRUE;
}
