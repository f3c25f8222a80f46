// Reads arbitrary bytes as album items (any item class the stream names) through CArchive,
// writes back what was read, and releases it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "src/items/Collection.h"
#include "src/items/FileType.h"
#include "src/output/PrintInfo.h"
#include "src/slideshow/SlideShow.h"
#include "src/tags/AlbumItemTag.h"
#include "tests/fuzz/RecordRoundTrip.h"
#include "tests/src/items/ItemFixtures.h"

// Items carry tags, slideshow items their definitions and print projects their jobs: those
// classes are linked in, so that their records read as they do in an album.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const CRuntimeClass* volatile tagClass = RUNTIME_CLASS(AlbumItemTag);
    const CRuntimeClass* volatile slideShowClass = RUNTIME_CLASS(SlideShow);
    const CRuntimeClass* volatile printClass = RUNTIME_CLASS(PrintInfo);
    return tagClass != nullptr && slideShowClass != nullptr && printClass != nullptr ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > (1u << 20))
        return 0;
    std::vector<BYTE> bytes(data + 1, data + size);
    // The first byte picks an album item or a file type record.
    const CRuntimeClass* requested = (data[0] & 1) ? RUNTIME_CLASS(FileType) : RUNTIME_CLASS(AlbumItem);
    CObject* object = FuzzRecords::ReadRecord(bytes, requested);
    if (!object)
        return 0;
    FuzzRecords::WriteBack(object);
    if (auto* item = DYNAMIC_DOWNCAST(AlbumItem, object)) {
        auto* collection = DYNAMIC_DOWNCAST(Collection, item);
        if (collection)
            collection->GetMemberCount(TRUE);
        item->AddRef();
        item->Release();
    } else if (auto* type = DYNAMIC_DOWNCAST(FileType, object)) {
        type->AddRef();
        type->Release();
    }
    return 0;
}
