// Arbitrary bytes as a .bmp file loaded into a DIB bitmap.
#include "ScratchFile.h"
#include "src/drawengine/LockedDIB.h"

#include <cstddef>
#include <cstdint>
#include <fstream>

// Loads the input through a scratch file, then touches the bitmap's last pixel byte.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CString& path = FuzzScratch::ScratchPath();
    {
        // The inner scope closes and flushes the stream before Load opens the path.
        std::ofstream out(path.ToUtf8(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    LockedDIB dib;
    if (dib.Load(path) && dib.GetBits() && dib.Height() > 0) {
        // Volatile keeps this read from being optimised away; 10 pixels of 3 bytes give index 29.
        volatile BYTE last = dib.Row(dib.Height() - 1)[dib.Width() * dib.GetBytesPerPixel() - 1];
        (void)last;
    }
    return 0;
}
