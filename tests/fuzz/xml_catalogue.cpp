// Arbitrary bytes read as an XML album catalogue: loaded, copied, turned into album records
// and merged into an album's tags.
// Reaches: XmlLumivaultDoc::ReadItemsAndTags, XmlDomDocument::Load
#include "ImportedRecords.h"
#include "ScratchFile.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/XmlLumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/tags/AlbumItemTag.h"

#include <cstddef>
#include <cstdint>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static LumivaultDoc* album = [] {
        auto* doc = new LumivaultDoc;
        doc->DeleteContents();
        return doc;
    }();
    const CString& path = FuzzScratch::ScratchPath();
    {
        std::ofstream out(path.ToUtf8(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    XmlLumivaultDoc catalogue;
    if (catalogue.Load(path)) {
        XmlLumivaultDoc copy(catalogue);
        catalogue.Clear();
        XmlTagIdMap map;
        copy.ImportTags(map);
    }
    CPtrArray items, tags;
    ReadCatalogueItemsAndTags(path, items, tags);
    FuzzImported::Release(items, tags);
    album->DeleteContents();
    return 0;
}
