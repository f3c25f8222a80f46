/*
 * Runs the inherited add with the paths of a catalogue and steps in when the loaded items are
 * handed to AddItems. There it looks up each item's catalogue entry by path and applies ratings,
 * tags and notes through commands run outside the undo stack. Only then does the base class put
 * the items into the album, so undoing the add is one step.
 */
#include "src/import/CmdInsertXmlDoc.h"

#include "platform/uihost/host/WaitCursor.h"
#include "resources/ResourceIds.h"
#include "src/commands/CmdAlbumItemRating.h"
#include "src/commands/CmdAlbumItemText.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/CmdItemTag.h"

IMPLEMENT_DYNAMIC(CmdInsertXmlDoc, CmdItemAdd)

namespace {

// Runs a command once, outside the undo stack.
void RunOnce(Cmd* command)
{
    command->AddRef();
    command->Do();
    command->Release();
}

} // namespace

// Static and given the catalogue, because the constructor calls it for the base class before
// m_catalogue exists.
CStringArray CmdInsertXmlDoc::CataloguePaths(const XmlLumivaultDoc& catalogue)
{
    CStringArray paths;
    for (int i = 0; i < catalogue.GetItemCount(); ++i)
        paths.Add(catalogue.GetItem(i)->GetPath());
    return paths;
}

CmdInsertXmlDoc::CmdInsertXmlDoc(UINT undoTextId, BOOL modifiesDocument, const XmlLumivaultDoc& catalogue,
                                 const ImportSessionInfo& info)
    : CmdItemAdd(undoTextId, modifiesDocument, CataloguePaths(catalogue), FALSE, CString(), FALSE, FALSE, TRUE, info,
                 TRUE),
      m_catalogue(catalogue)
{
}

CmdInsertXmlDoc::~CmdInsertXmlDoc()
{
    // The loader holds a pointer to this command, so it goes while this class's members still
    // exist; the base destructor would be too late for that.
    ReleaseWorker();
}

void CmdInsertXmlDoc::AddItems(const CPtrArray& items)
{
    CWaitCursor wait;
    ApplyRatings(items);
    XmlTagIdMap tagMap;
    // Fills the map that ApplyTags uses to tell album tags of the same name apart, so it must run
    // first.
    m_catalogue.ImportTags(tagMap);
    ApplyTags(items, tagMap);
    ApplyNotes(items);
    // Last, because this appends the items to the album and broadcasts them.
    CmdItemAdd::AddItems(items);
}

// Empty on purpose: CmdItemAdd::Complete calls this after AddItems, when the catalogue's values
// are already set.
void CmdInsertXmlDoc::ApplyItemMetadata(const ImportSessionInfo&, const CPtrArray&, const ItemMetaDataArray&) {}

XmlAlbumItem* CmdInsertXmlDoc::FindCatalogueItem(AlbumItem* item)
{
    // Walks backwards so that the first entry wins when a path occurs twice: of entries 0 and 2
    // with one path, 2 is stored first and then replaced by 0. The map keeps the pointers that
    // m_catalogue gives out, so the catalogue must not change afterwards.
    if (m_entriesByPath.IsEmpty())
        for (int i = m_catalogue.GetItemCount() - 1; i >= 0; --i)
            m_entriesByPath.SetAt(m_catalogue.GetItem(i)->GetPath(), m_catalogue.GetItem(i));
    XmlAlbumItem* entry = nullptr;
    return item && item->GetStatus() && m_entriesByPath.Lookup(item->GetStatus()->GetFileName(FALSE), entry) ? entry
                                                                                                       : nullptr;
}

void CmdInsertXmlDoc::ApplyRatings(const CPtrArray& items)
{
    CPtrArray rated;
    CArray<int, int> ratings;
    for (void* pointer : items) {
        auto* item = static_cast<AlbumItem*>(pointer);
        if (XmlAlbumItem* entry = FindCatalogueItem(item)) {
            rated.Add(item);
            // A catalogue rating of 0 is passed on as -1, others unchanged. Ratings and items are
            // paired by index.
            ratings.Add(entry->GetRating() == 0 ? -1 : entry->GetRating());
        }
    }
    RunOnce(new CmdAlbumItemRating(IDS_ALBUM_ITEM_RATING, TRUE, rated, ratings, FALSE));
}

void CmdInsertXmlDoc::ApplyTags(const CPtrArray& items, const XmlTagIdMap& tagMap)
{
    for (void* pointer : items) {
        auto* item = static_cast<AlbumItem*>(pointer);
        XmlAlbumItem* entry = FindCatalogueItem(item);
        if (!entry)
            continue;
        std::vector<XmlTag*> tags;
        for (int i = 0; i < entry->GetTagCount(); ++i)
            tags.push_back(entry->GetTag(i));
        // A tag listed again keeps its last place only.
        for (std::size_t last = tags.size(); last-- > 0;)
            for (std::size_t earlier = last; earlier-- > 0;)
                if (tags[earlier] == tags[last]) {
                    tags.erase(tags.begin() + std::ptrdiff_t(earlier));
                    // The erase moved the kept tag one place down, so its index follows. A, B, A
                    // becomes B, A.
                    --last;
                }
        CPtrArray current;
        item->GetTags(current);
        // Drops tags the item already carries, compared by name alone, whatever their depth.
        std::erase_if(tags, [&current](XmlTag* tag) {
            for (void* own : current)
                if (static_cast<AlbumItemTag*>(own)->GetName() == tag->GetName())
                    return true;
            return false;
        });
        CPtrArray found;
        for (XmlTag* tag : tags)
            if (AlbumItemTag* albumTag = FindAlbumTag(tag, tagMap))
                found.Add(albumTag);
        if (found.GetSize() == 0)
            continue;
        CPtrArray one;
        one.Add(item);
        // One command for each item, as each has its own set of tags.
        RunOnce(new CmdItemTagAttach(IDS_ITEM_TAG_ATTACH, TRUE, one, found, TRUE, FALSE));
    }
}

AlbumItemTag* CmdInsertXmlDoc::FindAlbumTag(XmlTag* catalogueTag, const XmlTagIdMap& tagMap)
{
    if (!catalogueTag || !g_pAlbumDoc)
        return nullptr;
    CPtrArray atDepth;
    g_pAlbumDoc->GetTagsAtDepth(atDepth, catalogueTag->GetDepth());
    AlbumItemTag* first = nullptr;
    for (void* pointer : atDepth) {
        auto* tag = static_cast<AlbumItemTag*>(pointer);
        if (tag->GetName() != catalogueTag->GetName())
            continue;
        int id = 0;
        // The map is keyed by album tag and yields the catalogue tag's ID; a match here beats an
        // earlier tag of the same name.
        if (tagMap.Lookup(tag, id) && id == catalogueTag->GetID())
            return tag;
        if (!first)
            first = tag;
    }
    return first;
}

void CmdInsertXmlDoc::ApplyNotes(const CPtrArray& items)
{
    for (void* pointer : items) {
        auto* item = static_cast<AlbumItem*>(pointer);
        if (XmlAlbumItem* entry = FindCatalogueItem(item)) {
            CPtrArray one;
            one.Add(item);
            // The entry's comments are passed on even when they are empty.
            RunOnce(new CmdAlbumItemNotes(IDS_ALBUM_ITEM_COMMENT, TRUE, one, entry->GetComments(), FALSE));
        }
    }
}
