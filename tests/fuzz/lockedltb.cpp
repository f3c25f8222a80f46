// Arbitrary bytes as a stored toolkit bitmap: the raw rows, the older raw form and the embedded
// picture file.
#include "StoredBitmapRead.h"
#include "src/drawengine/LockedLTB.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzStoredBitmap::Read<LockedLTB>(data, size);
    return 0;
}
