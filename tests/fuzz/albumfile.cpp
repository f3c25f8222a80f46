// Arbitrary bytes as a whole album file, opened as the user opens one: the compound file, its
// summary and preview, the compressed content stream into the document, and the thumbnail cache
// beside it; then as an album whose items and tags are imported into another. The settings and
// the cache live in a folder of the process's own.
// Reaches: LumivaultDoc::ReadFile
#include "ImportedRecords.h"
#include "ScratchFile.h"
#include "src/document/LumivaultDoc.h"

#include <cstddef>
#include <cstdint>

namespace {

// Album files of a few thousand items are a few megabytes; the seeds are kilobytes.
constexpr std::size_t LargestInput = 4u << 20;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzScratch::UseScratchHome();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > LargestInput)
        return 0;
    static LumivaultDoc* doc = [] {
        auto* d = new LumivaultDoc;
        d->DeleteContents();
        return d;
    }();
    const CString path = FuzzScratch::WriteScratchFile("album.lmv", data, size);
    doc->OnOpenDocument(path);
    doc->OnNewDocument();
    CPtrArray items, tags;
    ReadAlbumItemsAndTags(path, items, tags);
    FuzzImported::Release(items, tags);
    return 0;
}
