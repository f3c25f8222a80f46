// Arbitrary bytes as the ".ar" file of a Radadodi brush stroke, read for the 32-bit and the
// 24-bit stroke rectangles of the seeds, and what is read XORed into a surface of that size.
#include "platform/archive/File.h"
#include "src/fixphoto/commands/CmdRadaDodiSurfaceArchive.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    struct Stroke {
        CSize size;
        int bitsPerPixel;
    };
    for (const Stroke& stroke : {Stroke{CSize(16, 8), 32}, Stroke{CSize(13, 8), 24}}) {
        CMemFile file;
        file.Write(data, UINT(size));
        file.SeekToBegin();
        const Kernel::CPtr<LtUserMemBitmap> difference =
            CmdRadaDodiSurfaceArchive::ReadDifference(file, stroke.size, stroke.bitsPerPixel, 0, 1);
        if (!difference)
            continue;
        LtUserMemBitmap surface;
        if (surface.Create(stroke.size, stroke.bitsPerPixel, 0, 1))
            CmdRadaDodiSurfaceArchive::XorInto(&surface, difference.GetPtr(), CPoint(0, 0));
    }
    return 0;
}
