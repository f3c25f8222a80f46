// Reads arbitrary bytes as one album record (the first byte picks its class) through CArchive,
// writes back what was read, and frees it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "src/archive/ArchiveHistory.h"
#include "src/archive/WatchedFolders.h"
#include "src/import/ImportSession.h"
#include "src/tags/AlbumDiary.h"
#include "src/tags/AlbumEvent.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/AlbumItemTagIconCache.h"
#include "tests/fuzz/RecordRoundTrip.h"

namespace {

const CRuntimeClass* const kClasses[] = {
    RUNTIME_CLASS(AlbumItemTag),      RUNTIME_CLASS(UnassignedAlbumItemTag), RUNTIME_CLASS(AlbumItemTagIcon),
    RUNTIME_CLASS(AlbumItemTagIconCache), RUNTIME_CLASS(AlbumEvents),         RUNTIME_CLASS(AlbumEvent),
    RUNTIME_CLASS(AlbumDiary),        RUNTIME_CLASS(AlbumDiaryEntry),        RUNTIME_CLASS(ImportSession),
    RUNTIME_CLASS(ImportSessionInfo), RUNTIME_CLASS(ArchiveHistory),         RUNTIME_CLASS(ArchiveSession),
    RUNTIME_CLASS(ArchiveSessionItem), RUNTIME_CLASS(WatchedFolders),
};

void Free(CObject* object)
{
    // A tag read with its parent belongs to the parent's tree, which the album's list of tags
    // would hold: the tree goes from its root.
    if (auto* tag = dynamic_cast<AlbumItemTag*>(object)) {
        while (tag->GetParent())
            tag = tag->GetParent();
        object = tag;
    }
    if (auto* counted = dynamic_cast<RefCount*>(object)) {
        counted->AddRef();
        counted->Release();
    } else {
        delete object;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const CRuntimeClass* requested = kClasses[data[0] % (sizeof kClasses / sizeof kClasses[0])];
    std::vector<BYTE> bytes(data + 1, data + size);
    if (CObject* object = FuzzRecords::ReadRecord(bytes, requested)) {
        FuzzRecords::WriteBack(object);
        Free(object);
    }
    return 0;
}
