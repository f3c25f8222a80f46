// Arbitrary bytes read as an XML album catalogue: loaded, copied, turned into album records
// and merged into an album's tags.
#include "src/document/LumivaultDoc.h"
#include "src/import/XmlLumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/tags/AlbumItemTag.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static LumivaultDoc* album = [] {
        auto* doc = new LumivaultDoc;
        doc->DeleteContents();
        return doc;
    }();
    static const std::string file = "/tmp/fuzz_xml_catalogue." + std::to_string(getpid()) + ".xml";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const CString path = CString::FromUtf8(file);

    XmlLumivaultDoc catalogue;
    if (catalogue.Load(path)) {
        XmlLumivaultDoc copy(catalogue);
        catalogue.Clear();
        XmlTagIdMap map;
        copy.ImportTags(map);
    }
    CPtrArray items, tags;
    ReadCatalogueItemsAndTags(path, items, tags);
    for (void* item : items)
        static_cast<AlbumItem*>(item)->Release();
    for (void* tag : tags)
        static_cast<AlbumItemTag*>(tag)->Release();
    album->DeleteContents();
    return 0;
}
