#pragma once
// CmdInsertXmlDoc: adds the photos of an XML album catalogue and gives the new items the
// catalogue's ratings, tags and notes before they enter the album.
#include "src/import/CmdItemAdd.h"
#include "src/import/XmlLumivaultDoc.h"

class AlbumItemTag;

class CmdInsertXmlDoc : public CmdItemAdd {
    DECLARE_DYNAMIC(CmdInsertXmlDoc)

public:
    // Loads the catalogue's entries in its order; the catalogue is copied.
    CmdInsertXmlDoc(UINT undoTextId, BOOL modifiesDocument, const XmlLumivaultDoc& catalogue,
                    const ImportSessionInfo& info);
    ~CmdInsertXmlDoc() override;

    void AddItems(const CPtrArray& items) override;
    // The catalogue is the metadata: nothing is read from the files.
    void ApplyItemMetadata(const ImportSessionInfo& info, const CPtrArray& items,
                           const ItemMetaDataArray& metaData) override;

    // The entry of the item's stored path, spelled exactly as the loader was given it; null when none.
    XmlAlbumItem* FindCatalogueItem(AlbumItem* item);
    void ApplyRatings(const CPtrArray& items);
    void ApplyTags(const CPtrArray& items, const XmlTagIdMap& tagMap);
    void ApplyNotes(const CPtrArray& items);
    // The album tag of the catalogue tag's name at its depth: the one the map links to the
    // catalogue tag, else the first; null when the album has none.
    AlbumItemTag* FindAlbumTag(XmlTag* catalogueTag, const XmlTagIdMap& tagMap);

    const XmlLumivaultDoc& GetCatalogue() const { return m_catalogue; }

private:
    static CStringArray CataloguePaths(const XmlLumivaultDoc& catalogue);

    XmlLumivaultDoc m_catalogue;
    // Built on first use: one lookup an item instead of a walk of the catalogue.
    CMap<CString, LPCTSTR, XmlAlbumItem*, XmlAlbumItem*> m_entriesByPath;
};
