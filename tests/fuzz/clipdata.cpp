// Clipboard and drag blocks: file lists and packed bitmaps, read within their bounds.
#include "platform/ole/ClipboardFormats.h"
#include "platform/ole/GlobalMemory.h"
#include "platform/ole/MimeData.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    HGLOBAL block = GlobalAllocCopy(data, size);
    if (!block)
        return 0;
    const CStringArray names = ReadDropFilesBlock(block);
    TCHAR name[16];
    DragQueryFile(block, 0, name, 16);
    GlobalFree(block);
    const QImage image = DibBlockToImage(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return names.GetSize() >= 0 && image.width() >= 0 ? 0 : 0;
}
