// Arbitrary bytes as a photo-editor project file of the newer form (a zip archive whose entry
// "flattened.png" holds the picture), read through the resource.
#include "ScratchFile.h"
#include "src/imaging/PixelmereResource.h"

#include <cstddef>
#include <cstdint>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CString& path = FuzzScratch::ScratchPath();
    {
        std::ofstream out(path.ToUtf8(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    PixelmereResource resource;
    if (resource.Load(path) && resource.GetBitmap() && resource.GetBitmap()->IsValid()) {
        const auto& bitmap = resource.GetBitmap();
        volatile BYTE last = bitmap->GetScanLine(bitmap->GetHeight() - 1)[0];
        (void)last;
    }
    return 0;
}
