// Giving 10,000 new items a catalogue's ratings, tags (three of forty, in two levels) and notes,
// as the catalogue add does before the items enter the album.
#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/CmdInsertXmlDoc.h"
#include "src/import/ImportSessionInfo.h"
#include "src/items/AlbumItem.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kEntries = 10000;
// Four groups of ten give tag Ids 0 to 39; the draw of three tags per photo takes its remainder by
// the same product.
constexpr int kGroups = 4;
constexpr int kTagsPerGroup = 10;

// Both the catalogue's Photo entries and the new items take their paths from here, so entry i and
// item i carry the same path.
std::string Path(int i)
{
    return "/photos/set" + std::to_string(i % 50) + "/photo" + std::to_string(i) + ".jpg";
}

// The catalogue's text: four groups of ten tags, each photo rated, noted and given three tags.
std::string CatalogueText()
{
    std::string xml = "<PhotoAlbum><TagHierarchy>";
    for (int g = 0; g < kGroups; ++g) {
        // Group Ids start at 1000 to stay clear of the tags' 0 to 39. Tag names repeat in each
        // group, so the Id tells them apart.
        xml += "<Tag Name='Group " + std::to_string(g) + "' Id='" + std::to_string(1000 + g) + "'>";
        for (int t = 0; t < kTagsPerGroup; ++t)
            xml += "<Tag Name='Tag " + std::to_string(t) + "' Id='" + std::to_string(g * kTagsPerGroup + t) + "'/>";
        xml += "</Tag>";
    }
    xml += "</TagHierarchy>";
    for (int i = 0; i < kEntries; ++i) {
        xml += "<Photo Path='" + Path(i) + "' Rating='" + std::to_string(i % 6) + "' Comments='Note " +
               std::to_string(i) + "'><Tags>";
        for (int k = 0; k < 3; ++k) {
            // The offsets 0, 13 and 26 differ modulo 40, so a photo never gets the same tag twice.
            // Photo 1 gets 7, 20 and 33: Tag 7 of group 0, Tag 0 of group 2 and Tag 3 of group 3.
            const int tag = (i * 7 + k * 13) % (kGroups * kTagsPerGroup);
            xml += "<Tag Name='Tag " + std::to_string(tag % kTagsPerGroup) + "' Id='" + std::to_string(tag) + "'/>";
        }
        xml += "</Tags></Photo>";
    }
    return xml + "</PhotoAlbum>";
}

void BM_ApplyCatalogueToNewItems(benchmark::State& state)
{
    CWinApp app;
    app.AttachCurrentThread();
    LumivaultDoc doc;
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "lumivault-bench-catalogue.xml";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(file) << CatalogueText();
    XmlLumivaultDoc catalogue;
    if (!catalogue.Load(CString::FromUtf8(file.string())))
        std::abort();
    std::filesystem::remove(file);
    XmlTagIdMap tagMap;
    catalogue.ImportTags(tagMap);
    // The command is not executed here; the loop calls its three steps directly, on items that are
    // never appended to the document.
    Kernel::CPtr<CmdInsertXmlDoc> insert =
        new CmdInsertXmlDoc(IDS_INSERT_XML_DOCUMENT, TRUE, catalogue, ImportSessionInfo());
    for (auto _ : state) {
        // Each pass builds fresh items off the clock, since those of the last pass already have
        // their ratings, tags and notes.
        state.PauseTiming();
        CPtrArray items;
        for (int i = 0; i < kEntries; ++i) {
            auto* item = new AlbumItem;
            // The array holds bare pointers, so this reference keeps the item alive until the
            // matching Release after the timed steps.
            item->AddRef();
            item->CreateStatus();
            item->SetFilePath(CString::FromUtf8(Path(i)));
            items.Add(item);
        }
        state.ResumeTiming();
        insert->ApplyRatings(items);
        insert->ApplyTags(items, tagMap);
        insert->ApplyNotes(items);
        state.PauseTiming();
        for (void* item : items)
            static_cast<AlbumItem*>(item)->Release();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_ApplyCatalogueToNewItems)->Unit(benchmark::kMillisecond);

} // namespace
