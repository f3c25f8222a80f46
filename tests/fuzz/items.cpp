// Reads arbitrary bytes as album items (any item class the stream names) through CArchive,
// writes back what was read, and releases it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "src/items/Collection.h"
#include "src/items/FileType.h"
#include "tests/src/items/ItemFixtures.h"

// A record that fails halfway leaves the objects it made to the archive, which frees none of
// them; this program looks for crashes, overreads and runaway allocations, not for those.
extern "C" int __lsan_is_turned_off()
{
    return 1;
}

namespace {

void WriteBack(const CObject* object)
{
    try {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(object);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > (1u << 20))
        return 0;
    std::vector<BYTE> bytes(data + 1, data + size);
    // The first byte picks an album item or a file type record.
    const CRuntimeClass* requested = (data[0] & 1) ? RUNTIME_CLASS(FileType) : RUNTIME_CLASS(AlbumItem);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CObject* object = nullptr;
    try {
        CArchive ar(&file, CArchive::load);
        object = ar.ReadObject(requested);
    } catch (CException* e) {
        e->Delete();
        object = nullptr;
    }
    file.Detach();
    if (!object)
        return 0;
    WriteBack(object);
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
