// Arbitrary bytes as a stored memory bitmap, as an album file may hold one.
#include "StoredBitmapRead.h"
#include "src/drawengine/CMemoryBitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzStoredBitmap::Read<CMemoryBitmap>(data, size);
    return 0;
}
