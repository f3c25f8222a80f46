#pragma once
// XmlLumivaultDoc: an XML album catalogue in memory (its photos and its tag tree), read from a
// file, written from album items and tags, and the source of album tags for an import.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "src/import/XmlAlbumItem.h"
#include "src/import/XmlTag.h"

#include <functional>
#include <memory>

class AlbumItemTag;
class XmlDomNode;

// Album tag created by an import -> id of the catalogue tag it came from.
using XmlTagIdMap = CMap<AlbumItemTag*, AlbumItemTag*, int, int>;

class XmlLumivaultDoc {
public:
    // A catalogue beyond these is refused as a whole: tags nested deeper (a root is at depth
    // 0), more tags under one parent (or roots), more tree tags, photos or tag references in
    // all. Album tags keep their children sorted on every insert, so the sibling and tag limits
    // also bound the time an import spends creating them.
    static constexpr int MaxTagDepth = 128;
    static constexpr int MaxSiblingTags = 1000;
    static constexpr int MaxTags = 10000;
    static constexpr int MaxItems = 1000000;
    static constexpr int MaxTagReferences = 1000000;

    XmlLumivaultDoc() = default;
    XmlLumivaultDoc(const XmlLumivaultDoc& other);
    XmlLumivaultDoc& operator=(const XmlLumivaultDoc& other);
    virtual ~XmlLumivaultDoc();

    // Clears, then holds copies of the other catalogue's items and a hierarchy sharing its roots.
    virtual void CopyFrom(const XmlLumivaultDoc& other);

    // Reads the catalogue, which always starts empty; FALSE, and empty, when the file cannot
    // be parsed as XML or goes beyond the limits.
    BOOL Load(const CString& path);
    // Writes album items (AlbumItem) and the album's top-level tags (AlbumItemTag) as a
    // catalogue; the catalogue itself is not used.
    BOOL SaveCatalogue(const CString& path, const CPtrArray& items, const CPtrArray& rootTags);
    // Creates in the open album, depth by depth, the catalogue tags it lacks; the map receives
    // each new album tag with its catalogue id. TRUE when a tag was created.
    BOOL ImportTags(XmlTagIdMap& map);
    // Loads the catalogue and appends its photos as new album items (path, rating, notes and
    // tags) and its tag tree as new top-level album tags, one reference each; FALSE when the
    // catalogue cannot be loaded.
    int ReadItemsAndTags(const CString& path, CPtrArray& items, CPtrArray& tags);

    void Clear();
    int GetItemCount() const { return static_cast<int>(m_items.GetSize()); }
    XmlAlbumItem* GetItem(int index) const;
    // The catalogue takes ownership.
    void AddItem(XmlAlbumItem* item);
    // Deletes the photos the test picks; the others keep their order.
    void RemoveItemsIf(const std::function<bool(const XmlAlbumItem&)>& drop);
    // Null until a tag hierarchy was read.
    XmlTagHierarchy* GetTagHierarchy() const { return m_hierarchy.get(); }

private:
    class Parser;

    void DeleteItems();

    std::unique_ptr<XmlTagHierarchy> m_hierarchy;
    CTypedPtrArray<CPtrArray, XmlAlbumItem*> m_items;
};
