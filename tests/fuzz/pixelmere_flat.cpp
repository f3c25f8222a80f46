// Arbitrary bytes as the "Flat" stream of a photo-editor project file (schema number, then the
// serialised bitmap), read back through the resource.
#include "ScratchFile.h"
#include "outside/common/FFStorage.h"
#include "src/imaging/PixelmereResource.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CString& path = FuzzScratch::ScratchPath();
    {
        OCFFStorage storage(path, OCFFStorage::modeCreate);
        CArchive* ar = storage.OpenArchive(u"Flat", nullptr, 2, FALSE);
        if (!ar)
            __builtin_trap();
        ar->Write(data, UINT(size));
        storage.CloseArchive(ar);
        storage.Commit(1);
    }
    PixelmereResource resource;
    if (resource.Load(path) && resource.GetBitmap() && resource.GetBitmap()->IsValid()) {
        const auto& bitmap = resource.GetBitmap();
        if (bitmap->GetWidth() <= 0 || bitmap->GetHeight() <= 0)
            __builtin_trap();
        volatile BYTE last = bitmap->GetScanLine(bitmap->GetHeight() - 1)[0];
        (void)last;
    }
    return 0;
}
